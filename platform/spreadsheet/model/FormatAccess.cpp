#include "platform/spreadsheet/model/FormatAccess.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::detail {

void refuseProperty(const QString& property, const QString& object) {
  throw platform::Error(QStringLiteral("Не удаётся установить свойство %1 класса %2").arg(property, object),
                        1004);
}

const CellFormat& firstFormat(const Range& range) {
  auto book = range.lockedBook();
  store::SheetStore& s = range.sheetStore(*book);
  const RangeRect a = range.rect();
  return book->styles.get(s.styleAt(a.top, a.left));
}

void editFormat(const Range& range, const store::FormatEdit& edit) {
  auto book = range.lockedBook();
  store::SheetStore& s = range.sheetStore(*book);
  for (const RangeRect& a : range.areas()) store::applyFormat(s, a, edit);
}

Color colorFromIndex(int index, const QString& property, const QString& object) {
  if (index == static_cast<int>(XlColorIndex::Automatic)) return Color::automatic();
  if (index < 1 || index > 56) refuseProperty(property, object);
  return Color::indexed(index);
}

int indexOfColor(const Color& c, quint32 automaticRgb) {
  if (c.isAutomatic()) return static_cast<int>(XlColorIndex::Automatic);
  if (c.kind == Color::Kind::Indexed && c.tint == 0) return c.number;
  return nearestPaletteIndex(resolveRgb(c, automaticRgb));
}

}  // namespace xl::detail
