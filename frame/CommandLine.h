#pragma once
// The command-line switches of the program: one table of the seventeen switches in the order in
// which they are tested, each with its batch flag, the operation it runs and who writes the
// closing log line. A switch counts only as a whole argument, compared ignoring case, so "-PDF"
// is "-pdf" while "notes-delivery", "cable-rd.xlsx" or "-pdf2x" are no switches at all; the first
// switch of the table that stands among the arguments wins. No switch means the title-block
// window.
//
// The command line here is what remains after the platform's own options (--workbook, --sheet,
// --select) were taken out (platform/spreadsheet/RunningApplication.h), so a workbook path holding "-db"
// picks no switch.

#include <QString>
#include <QStringList>

#include <span>

namespace frame {

enum class Operation {
  Title,         // "-tit", and no switch: the title-block window
  Picker,        // "-db": the database picker
  NewSpecA,      // "-newspa": a new specification of variant A, then the picker
  NewSpecB,      // "-newspb": the same for variant B
  Disband,       // "-disb"
  Form,          // "-form"
  Split,         // "-split": the page-boundary marks of the active worksheet
  RowsAdd,       // "-ra"
  RowsDelete,    // "-rd"
  Delete,        // "-del": the active document worksheet
  Renumber,      // "-renum"
  Tree,          // "-tree": the tree sheet, in its small progress window
  CarrierList,   // "-vn": the register of files on data carriers
  FormPdfDated,  // "-fpdf2": form, then PDF with today's date in the chosen date fields
  FormPdf,       // "-fpdf": form, then PDF
  PdfDated,      // "-pdf2": PDF with today's date in the chosen date fields
  Pdf,           // "-pdf"
};

// Who writes the closing log line "закрыто" of a switch.
enum class ClosingLine {
  ByEndWatcher,   // the end watcher, when the last window is gone
  None,           // nobody ("-db"; the row operations log their own line)
  BeforePicker,   // Main, once the new specification is made, before the picker opens
  AfterOperation  // Main, after the operation
};

struct SwitchDef {
  QString text;  // "-pdf"
  bool batch;    // batch mode: no single-instance test, no windows
  bool windows;  // opens the program's windows, so the spreadsheet window is shown for them to dock to
  Operation operation;
  ClosingLine closing;
};

// The seventeen switches, in the order in which they are tested.
std::span<const SwitchDef> SwitchTable();

// The first switch of the table that stands among the arguments; nullptr when none does.
const SwitchDef* FindSwitch(const QString& commandLine);
// The operation to run: that of FindSwitch, or the title-block window when there is no switch.
Operation SwitchOperation(const QString& commandLine);
// Batch mode: an argument is a switch whose batch flag is set ("-pdf", "-pdf2", "-ra", "-rd").
// It depends on the whole command line, not on the switch that runs: "-pdf -tit" opens the
// title-block window in batch mode.
bool IsBatch(const QString& commandLine);

// The run opens the program's windows ("-tit", "-db", "-newspa", "-newspb", or no switch) and is
// not in batch mode: the spreadsheet window is shown before the switch runs.
bool OpensWindows(const QString& commandLine);

// The command line as one text: the arguments after the program's name joined by blanks, an
// argument holding a blank or a double quote written in double quotes (a quote inside doubled).
QString CommandLineText(const QStringList& arguments);
// The arguments of a command line text again: words between blanks, a quoted part taken whole.
QStringList CommandLineArguments(const QString& commandLine);

}  // namespace frame
