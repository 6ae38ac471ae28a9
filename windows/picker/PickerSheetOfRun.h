#pragma once
// The picker's worksheet operations over the run's objects: clsSpecification's (frame::
// gSpecification) on the picker's worksheet (picker::Worksheet) with the document class
// (frame::gOstrim). Without them nothing is written and nothing is found.

#include <optional>

#include "platform/spreadsheet/Worksheet.h"
#include "windows/picker/PickerPick.h"

namespace picker {

// The worksheet the picker works on, taken as it opens: the title-block window's document (the
// window loaded), else the command line's worksheet ("-db") or the active sheet; kept until it closes;
// none once its workbook is closed. The picker never hands it to the title-block window, which
// keeps its own document.
std::optional<xl::Worksheet> Worksheet();
// The picker took a worksheet as it opened whose workbook is closed since: it serves none.
bool WorksheetGone();
void TakeWorksheet();
void DropWorksheet();

class PickerSheetOfRun : public PickerSheet {
 public:
  bool TakesEntries() override;
  QString ObozBySheetName() override;
  bool DocumentAdd(const QString& format, const CacheTable& types, int row, const QString& luUd,
                   bool notFindVE) override;
  void DocumentDel(const QString& section, const QString& oboz, const QString& luUd) override;
  void KomsSborDetaAdd(const QString& section, const QString& format, const QString& obozNaim,
                       const QString& qty) override;
  void StanPrchMateAdd(const QString& section, const QString& text, const QString& qty,
                       const QString& unit) override;
  bool StanPrchMateDelete(const QString& text) override;
  bool LuExist(const QString& code) override;
  QString SizeFromSpec(const QString& section, const QString& oboz, const QString& code) override;
  QString UnitFromSpec(const QString& section, const QString& name) override;
};

}  // namespace picker
