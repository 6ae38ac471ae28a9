#include "windows/picker/PickerSheetOfRun.h"

#include "documents/Ostrim.h"
#include "frame/RunObjects.h"
#include "specification/Specification.h"
#include "windows/picker/PickerPick.h"
#include "windows/picker/PickerServicesOfRun.h"

namespace picker {

namespace {

// The run's objects an operation needs; false when one is missing.
bool Ready() { return frame::gSpecification && frame::gOstrim && frame::gActiveSheet; }

}  // namespace

bool PickerSheetOfRun::TakesEntries() { return PickerServicesOfRun().SheetTakesEntries(); }

QString PickerSheetOfRun::ObozBySheetName() {
  return frame::gSpecification ? frame::gSpecification->ObozBySheetName(frame::gActiveSheet) : QString();
}

bool PickerSheetOfRun::DocumentAdd(const QString& format, const CacheTable& types, int row,
                                   const QString& luUd, bool notFindVE) {
  if (!frame::gSpecification || !frame::gOstrim) return false;
  return frame::gSpecification->DocumentAdd(frame::gActiveSheet, *frame::gOstrim, CyrillicFormat(format),
                                            types, row, luUd, notFindVE);
}

void PickerSheetOfRun::DocumentDel(const QString& section, const QString& oboz, const QString& luUd) {
  if (frame::gSpecification && frame::gOstrim)
    frame::gSpecification->DocumentDel(frame::gActiveSheet, *frame::gOstrim, section, oboz, luUd);
}

void PickerSheetOfRun::KomsSborDetaAdd(const QString& section, const QString& format, const QString& obozNaim,
                                       const QString& qty) {
  if (Ready())
    frame::gSpecification->KomsSborDetaAdd(*frame::gActiveSheet, *frame::gOstrim, section,
                                           CyrillicFormat(format), obozNaim, qty);
}

void PickerSheetOfRun::StanPrchMateAdd(const QString& section, const QString& text, const QString& qty,
                                       const QString& unit) {
  if (Ready())
    frame::gSpecification->StanPrchMateAdd(*frame::gActiveSheet, *frame::gOstrim, section, text, qty, unit);
}

bool PickerSheetOfRun::StanPrchMateDelete(const QString& text) {
  return Ready() && frame::gSpecification->StanPrchMateDelete(*frame::gActiveSheet, *frame::gOstrim, text);
}

bool PickerSheetOfRun::LuExist(const QString& code) {
  return frame::gSpecification && frame::gSpecification->LuExist(frame::gActiveSheet, code);
}

QString PickerSheetOfRun::SizeFromSpec(const QString& section, const QString& oboz, const QString& code) {
  if (!frame::gSpecification) return QString();
  QString designation = oboz;
  return frame::gSpecification->SizeFromSpec(frame::gActiveSheet, section, designation, code);
}

QString PickerSheetOfRun::UnitFromSpec(const QString& section, const QString& name) {
  if (!frame::gSpecification || !frame::gActiveSheet) return QString();
  return frame::gSpecification->UnitFromSpec(*frame::gActiveSheet, section, name);
}

}  // namespace picker
