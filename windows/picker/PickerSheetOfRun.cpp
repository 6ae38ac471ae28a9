/*
 * Forwards the picker's worksheet operations to the run's specification object, passing it the
 * worksheet held in one static slot. TakeWorksheet fills the slot, Worksheet() reads it with a
 * validity test, and DropWorksheet empties it; before the first or after the last, the operations
 * get no worksheet. The class itself keeps no state of its own.
 */
#include "windows/picker/PickerSheetOfRun.h"

#include "documents/Ostrim.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/WindowServices.h"
#include "specification/Specification.h"
#include "windows/picker/PickerPick.h"
#include "windows/picker/PickerServicesOfRun.h"

namespace picker {

namespace {

std::optional<xl::Worksheet>& Taken() {
  static std::optional<xl::Worksheet> sheet;
  return sheet;
}

// The run's objects an operation needs; false when one is missing.
bool Ready() { return frame::gSpecification && frame::gOstrim && Worksheet(); }

}  // namespace

std::optional<xl::Worksheet> Worksheet() {
  // Validity is tested at every read, since the workbook may be closed while the picker is open.
  // The slot keeps the dead worksheet, which is how WorksheetGone tells a closed one from none
  // taken.
  const std::optional<xl::Worksheet>& sheet = Taken();
  if (sheet && sheet->isValid()) return sheet;
  return std::nullopt;
}

bool WorksheetGone() {
  const std::optional<xl::Worksheet>& sheet = Taken();
  return sheet && !sheet->isValid();
}

void TakeWorksheet() {
  // Opened from the title-block window: its document's worksheet; from the command line ("-db"):
  // the worksheet it set; else the active one.
  std::optional<xl::Worksheet> sheet =
      frame::Title().IsLoaded() ? frame::Title().DocumentSheet() : std::optional<xl::Worksheet>();
  if (!sheet) sheet = frame::gActiveSheet;
  // A worksheet found but no longer valid is dropped before the last choice, so the active sheet
  // replaces it. A dead title-block sheet does not fall back to gActiveSheet, which is tried when
  // the title-block window gave none.
  if (sheet && !sheet->isValid()) sheet.reset();
  if (!sheet && frame::gExcel) sheet = frame::gExcel->activeSheet();
  // Assigned even when nothing was found, so a worksheet from an earlier opening cannot live on.
  Taken() = sheet;
}

void DropWorksheet() { Taken().reset(); }

bool PickerSheetOfRun::TakesEntries() { return PickerServicesOfRun().SheetTakesEntries(); }

QString PickerSheetOfRun::ObozBySheetName() {
  return frame::gSpecification ? frame::gSpecification->ObozBySheetName(Worksheet()) : QString();
}

bool PickerSheetOfRun::DocumentAdd(const QString& format, const CacheTable& types, int row,
                                   const QString& luUd, bool notFindVE) {
  // The worksheet is not tested here: it goes on as an optional, whereas the operations that
  // dereference it need Ready() first.
  if (!frame::gSpecification || !frame::gOstrim) return false;
  return frame::gSpecification->DocumentAdd(Worksheet(), *frame::gOstrim, CyrillicFormat(format), types, row,
                                            luUd, notFindVE);
}

void PickerSheetOfRun::DocumentDel(const QString& section, const QString& oboz, const QString& luUd) {
  if (frame::gSpecification && frame::gOstrim)
    frame::gSpecification->DocumentDel(Worksheet(), *frame::gOstrim, section, oboz, luUd);
}

void PickerSheetOfRun::KomsSborDetaAdd(const QString& section, const QString& format, const QString& obozNaim,
                                       const QString& qty) {
  if (Ready())
    frame::gSpecification->KomsSborDetaAdd(*Worksheet(), *frame::gOstrim, section, CyrillicFormat(format),
                                           obozNaim, qty);
}

void PickerSheetOfRun::StanPrchMateAdd(const QString& section, const QString& text, const QString& qty,
                                       const QString& unit) {
  if (Ready())
    frame::gSpecification->StanPrchMateAdd(*Worksheet(), *frame::gOstrim, section, text, qty, unit);
}

bool PickerSheetOfRun::StanPrchMateDelete(const QString& text) {
  return Ready() && frame::gSpecification->StanPrchMateDelete(*Worksheet(), *frame::gOstrim, text);
}

bool PickerSheetOfRun::LuExist(const QString& code) {
  return frame::gSpecification && frame::gSpecification->LuExist(Worksheet(), code);
}

QString PickerSheetOfRun::SizeFromSpec(const QString& section, const QString& oboz, const QString& code) {
  if (!frame::gSpecification) return QString();
  QString designation = oboz;
  return frame::gSpecification->SizeFromSpec(Worksheet(), section, designation, code);
}

QString PickerSheetOfRun::UnitFromSpec(const QString& section, const QString& name) {
  // One read serves both the test and the dereference.
  const std::optional<xl::Worksheet> sheet = Worksheet();
  if (!frame::gSpecification || !sheet) return QString();
  return frame::gSpecification->UnitFromSpec(*sheet, section, name);
}

}  // namespace picker
