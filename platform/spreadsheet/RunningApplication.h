#pragma once
// The running spreadsheet application of this process: the engine plays the running, visible
// spreadsheet program the system drives. The command line names the workbooks it has open;
// at the end of the run, changed workbooks are written back (a batch run) or the user is asked
// about each (a window run).
//
// Start-up order: takeApplicationOptions() takes the engine's own options out of the command
// line before Main looks for its switches; startApplication() opens the workbooks in the
// running application; the run goes on; saveBackAtEndOfBatch(), askToSaveBeforeQuitting() (the
// window closed) or askToSaveAtEndOfWindowRun() ends it.

#include <QString>
#include <QStringList>

#include <functional>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Application.h"

namespace xl {

struct ApplicationOptions {
  QStringList workbooks;  // absolute paths, in command-line order; the last one is the active one
  QString sheet;          // the active worksheet of the active workbook; empty: as the file stores it
  QString select;         // the selection on that sheet (A1 text); empty: as the file stores it
  bool operator==(const ApplicationOptions&) const = default;
};

// Takes "--workbook FILE" (repeatable), "--sheet NAME" and "--select A1REF" (each also as
// "--option=value") out of `arguments`, and a workbook named alone (an argument that does not
// begin with "-" and ends in .xlsx, .xlsm, .xltx, .xltm, .xls or .xlsb, as a file manager passes
// it), leaving every other argument where it was: a path such as "cable-rd.xlsx" never reaches
// the search for switches. Throws
// platform::Error, leaving `arguments` as they were, for an option without its value, a repeated
// --sheet or --select, --sheet or --select without --workbook, and a --workbook file that does
// not exist (the message names it). With no option the result is empty: no workbook is open.
ApplicationOptions takeApplicationOptions(QStringList& arguments);

// The application of this process: what a lookup of the running spreadsheet application
// ("Excel.Application" among the running objects, a visible instance) finds. Created on first
// use, with no workbook open.
Application runningApplication();
// The lookup by class name: the running application for "Excel.Application" (any letter case);
// throws platform::Error (429) for any other name.
Application getRunningApplication(const QString& className);

// How a run opens the workbooks it may write back: under the workbook lock
// (platform/system/WorkbookLock.h), held until each workbook is closed.
enum class FileLocking {
  None,      // no lock
  Refuse,    // a workbook someone else holds is not opened: WorkbookHeld names the holder
  ReadOnly,  // a workbook someone else holds opens read-only, the holder named (Workbook::heldBy);
             // so does, unlocked and with no holder named, a file this user may not write
};

// A workbook someone else holds, refused: the message names the holder and says what to do.
class WorkbookHeld : public platform::Error {
 public:
  explicit WorkbookHeld(const QString& message) : platform::Error(message, 1004) {}
};

// Opens a workbook file (Application::openWorkbook) under its lock as `locking` says: the lock is
// taken before the file is read and held until the workbook closes; once it is taken, what writes
// of the file left when they were cut short is removed (xlsx::removeStagingLeftovers). Throws
// WorkbookHeld (Refuse) before anything is read when someone else holds the file; a batch run
// opens a file it may not write as any other, and its save then fails. A file open already in the
// application (the same file under another name or through a link) gives that workbook, active.
Workbook openWorkbookFile(const Application& app, const QString& path, FileLocking locking);

// Opens the option's workbooks in `app`, in order (openWorkbookFile); the last becomes the active
// one, with the --sheet activated and the --select selected there. Under a lock (`locking` not
// None) the workbooks the run makes take the lock of the file they are first saved as
// (Application::setLocksNewWorkbooks). Throws platform::Error naming
// the file, sheet or address that fails; workbooks opened before the failure stay open.
void startApplication(const Application& app, const ApplicationOptions& options,
                      FileLocking locking = FileLocking::None);

// What the end of a run did with each workbook.
struct EndOfRunReport {
  QStringList saved;    // full names written back
  QStringList refused;  // changed, but the program refused their save in this run: not written
  QStringList skipped;  // changed, not written: no file (batch), read-only, or the user said no
  QStringList failed;   // "name: reason" of saves that failed (the old file is whole)
  bool empty() const { return saved.isEmpty() && refused.isEmpty() && skipped.isEmpty() && failed.isEmpty(); }
  // Lines for the log or the terminal; empty when nothing happened.
  QString text() const;
};

// End of a batch run: every changed workbook that has a file is saved back in place (whole or
// not at all); an unchanged one is not rewritten; a refused one is never written.
EndOfRunReport saveBackAtEndOfBatch(const Application& app);

// One question per changed workbook, through the message service: "Сохранить изменения в книге
// "<name>"?" with Yes, No and Cancel; Yes saves it at once. A workbook without a file, or opened
// read-only, gets a file name from `chooseFileName` (an empty name: not saved); for a read-only
// one the question says that it is read-only and offers another file ("Книга "<name>" открыта
// только для чтения: сохранить изменения в ней нельзя. Сохранить их в другом файле?"). A refused
// one is not offered (the report names it). A save the user calls off when its file was changed
// by another program (Workbook::save) is Cancel.

// One changed workbook that is being closed: false when the user cancels (the workbook stays open
// and unsaved); otherwise the report says what was done. An unchanged one is not asked about.
bool askToSaveBeforeClosing(const Workbook& book, const FileNameChooser& chooseFileName,
                            EndOfRunReport& report);
// The application is being quit (its window closed): each changed workbook in order; false on
// Cancel, the workbooks not yet asked about left as they are.
bool askToSaveBeforeQuitting(const Application& app, const FileNameChooser& chooseFileName,
                             EndOfRunReport& report);
// The end of a window run that no window outlives: the same questions; after a Cancel the rest
// is not written (skipped).
EndOfRunReport askToSaveAtEndOfWindowRun(const Application& app, const FileNameChooser& chooseFileName);

}  // namespace xl
