#pragma once
// The document operations the switches run (frame::DocumentOperations), answered by the
// commands of the specification layer on the run's active worksheet. An operation not
// overridden here keeps the frame's answer that it is not available.

#include "frame/DocumentServices.h"
#include "specification/FormCommands.h"
#include "specification/PdfExport.h"

namespace app {

class SpecificationOperations : public frame::DocumentOperations {
 public:
  bool StartForm(platform::ui::StatusPanel* sbPanel) override { return CommunOstrimAndMcad::StartForm(sbPanel); }
  bool Disband() override { return CommunOstrimAndMcad::Disband(); }
  bool NewSpecification(bool bSpa, bool bSpb) override { return CommunOstrimAndMcad::NewSpecification(bSpa, bSpb); }
  // The window that calls it prints on a PDF printer itself when no file results.
  bool CreatePdfWithDuplicate(QWidget*, bool bAddSheetsSizes, QString& sText,
                              const frame::PdfDates& dates) override {
    return CommunOstrimAndMcad::ExcelToPDF(bAddSheetsSizes, sText, dates);
  }
};

}  // namespace app
