#pragma once
// The document operations the switches run (frame::DocumentOperations), answered by the
// commands of the specification layer on the run's active worksheet. An operation not
// overridden here keeps the frame's answer that it is not available.

#include "attributes/clsAttDoc.h"
#include "frame/DocumentServices.h"
#include "frame/RunObjects.h"
#include "specification/RowCommands.h"
#include "specification/FormCommands.h"
#include "specification/PdfExport.h"

namespace app {

class SpecificationOperations : public frame::DocumentOperations {
 public:
  bool RowsAdd() override { return CommunOstrimAndMcad::RowsAdd(); }
  bool RowsDelete() override { return CommunOstrimAndMcad::RowsDelete(); }
  bool RenumberItems() override { return CommunOstrimAndMcad::RenumberItems(); }
  bool StartForm(platform::ui::StatusPanel* sbPanel) override { return CommunOstrimAndMcad::StartForm(sbPanel); }
  bool Disband() override { return CommunOstrimAndMcad::Disband(); }
  bool NewSpecification(bool bSpa, bool bSpb, QString& sheetName) override {
    if (!CommunOstrimAndMcad::NewSpecification(bSpa, bSpb)) return false;
    sheetName = frame::gAttDoc->aShee();
    return true;
  }
  // The window that calls it prints on a PDF printer itself when no file results.
  bool CreatePdfWithDuplicate(QWidget*, bool bAddSheetsSizes, QString& sText,
                              const frame::PdfDates& dates) override {
    return CommunOstrimAndMcad::ExcelToPDF(bAddSheetsSizes, sText, dates);
  }
};

}  // namespace app
