#pragma once
// What the frame needs of the document class and of the document operations (the layers
// documents/ and specification/), declared here and implemented there. Start-up configures the
// document class and reaches the spreadsheet application through it, the command-line switches
// run the operations on the active worksheet, and the workbook event sink keeps the page-boundary
// marks of data-entry worksheets.
//
// The base classes stand for a subsystem that is not in the build: the settings are taken and
// dropped, and every operation throws frame::NotAvailable naming what the user asked for. A
// subsystem derives from its interface and overrides what it provides; the run's assembly
// (frame/RunAssembly.h) hands the object out.
//
// Worksheets: "none" is an invalid handle (xl::Worksheet{}), as when the application has no
// workbook open. Each operation acts on the worksheet it is given or, for those that take none,
// on the application's active worksheet, and reports its own failures through the message box.
// The result of an operation tells whether it did its work (false after a failure it reported,
// or when the user declined); start-up turns it into the exit code.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/Worksheet.h"
#include "platform/ui/StatusPanel.h"

class QWidget;
class clsFunc;

namespace frame {

// The document class clsOstrim (frame::gOstrim), as start-up, the switches and the event sink
// use it.
class DocumentClass {
 public:
  virtual ~DocumentClass() = default;

  // ---- given once by Main ----
  virtual void Func(std::shared_ptr<clsFunc> func) {}
  // The text of the setting "VerticalAlignment".
  virtual void VerticAlign(const QString& text) {}
  // "0", "1" or "2"; also given by the title-block window's load.
  virtual void IcusAlignIndex(const QString& text) {}
  virtual void IcusFontSize(const QString& text) {}

  // The running spreadsheet application, or none. Here the embedded engine is that
  // application: the base gives the spreadsheet host's (frame/SpreadsheetHost.h).
  virtual std::optional<xl::Application> GetVisibleObjectExcel();

  // 1 formed, 0 data-entry layout, -1 no document; *sod gets the document state code.
  virtual int DocumIsForm(const xl::Worksheet& oWorksheet, qint32* sod = nullptr);
  // The state codes of specifications of variants A and B in data-entry layout.
  static constexpr qint32 SPA_EDIT = 1;
  static constexpr qint32 SPB_EDIT = 3;

  // Asks for confirmation, then deletes the document's row of the list sheet and the worksheet;
  // true when the worksheet was deleted.
  virtual bool DocumentIsDelete(const xl::Worksheet& oWorksheet);
  // Rebuilds the tree sheet of the worksheet's workbook; raises bDisableEvents while it changes
  // worksheets and lowers it at the end; progress goes to sbPanel when given; imgTreeYellow, when
  // given, is shown in front once the tree has been collected.
  virtual bool UpdateTree(bool& bDisableEvents, const QString& sFontName, platform::ui::StatusPanel* sbPanel,
                          const xl::Worksheet& oActiveSheet, QWidget* imgTreeYellow);
  // Rebuilds the register of files on data carriers on the worksheet.
  virtual bool UpdateVN(const xl::Worksheet& oWorksheet);
  // Redraws the page-boundary marks of a data-entry document worksheet (nothing for any other
  // worksheet); nPagesCount gets the number of sheets, sod the state code.
  virtual bool PageSpliterUpdate(const xl::Worksheet& oWorksheet, bool bCarryRec, qint32& nPagesCount,
                                 qint32& sod, const QStringList& vArrTdocsMAD);
  // Removes the page-boundary marks of a data-entry document worksheet.
  virtual bool PageSpliterDelete(const xl::Worksheet& oWorksheet);
};

// The signature-date fields into which the PDF export puts today's date, in the order of the
// settings "IzmdToPdf", "DesdToPdf", "ChedToPdf", "AdddToPdf", "NcodToPdf", "AppdToPdf".
struct PdfDates {
  bool izmd = false;
  bool desd = false;
  bool ched = false;
  bool addd = false;
  bool ncod = false;
  bool appd = false;
};

// The document operations of the module CommunOstrimAndMcad that the switches run, each on the
// active worksheet of the spreadsheet application.
class DocumentOperations {
 public:
  virtual ~DocumentOperations() = default;

  // Forms (or re-forms) the document; progress texts to the panel when one is given.
  virtual bool StartForm(platform::ui::StatusPanel* sbPanel);
  // Disbands the document back into its data-entry layout.
  virtual bool Disband();
  // A new specification of variant A (bSpa) or B (bSpb) in the active workbook; true when made,
  // `sheetName` then naming its worksheet.
  virtual bool NewSpecification(bool bSpa, bool bSpb, QString& sheetName);
  // Rows inserted at, or deleted from, the selection of a data-entry document.
  virtual bool RowsAdd();
  virtual bool RowsDelete();
  // Positions of the specification renumbered with step 1.
  virtual bool RenumberItems();
  // The PDF of the document in the duplicates folder of its project; oForm is the calling window
  // (none from the switches); sText gets a text of the export's own. True when the file exists.
  virtual bool CreatePdfWithDuplicate(QWidget* oForm, bool bAddSheetsSizes, QString& sText,
                                      const PdfDates& dates);
};

}  // namespace frame
