#pragma once
// The picker's worksheet operations over the run's objects: clsSpecification's (frame::
// gSpecification) on the worksheet being worked on (frame::gActiveSheet) with the document class
// (frame::gOstrim). Without them nothing is written and nothing is found.

#include "windows/picker/PickerPick.h"

namespace picker {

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
