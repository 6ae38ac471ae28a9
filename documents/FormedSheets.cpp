/*
 * Stateless helpers that format the live sheet directly, so call order decides the result:
 * FormingA3 draws the full grid first, then reweights or removes single lines.
 */
#include "documents/FormedSheets.h"

#include "platform/ui/ScreenCatchUp.h"

namespace formed {

void Yield() { platform::ui::catchUpScreen(); }

xl::Range SideColumns(const xl::Worksheet& ws, const QString& fontName, float fontSize, bool shown) {
  ws.columns(QStringLiteral("A:B")).insert();
  // Fetched after the insert, so it covers the two new columns; what stood in A:B is now in C:D.
  const xl::Range side = ws.columns(QStringLiteral("A:B"));
  side.setNumberFormat(QStringLiteral("General"));
  side.font().setColor(shown ? 0 : 0xFFFFFF);
  side.font().setName(fontName);
  side.font().setSize(fontSize);
  side.setOrientation(90);
  side.setHorizontalAlignment(xl::XlHAlign::Center);
  side.setVerticalAlignment(xl::XlVAlign::Center);
  return side;
}

// RowsA1(36, 71) gives "36:71", the block FormingA3 lays sheet 2 on.
QString RowsA1(int first, int last) { return QString::number(first) + u':' + QString::number(last); }

void AllLines(const xl::Range& range, qint32 weight) {
  const xl::Borders b = range.borders();
  b.setLineStyle(xl::XlLineStyle::Continuous);
  b.setWeight(static_cast<xl::XlBorderWeight>(weight));
}

void InnerHorizontal(const xl::Range& range, qint32 weight) {
  // Call after AllLines, which would overwrite this weight.
  range.borders(xl::XlBordersIndex::InsideHorizontal).setWeight(static_cast<xl::XlBorderWeight>(weight));
}

void NoLine(const xl::Range& range, xl::XlBordersIndex index) {
  range.borders(index).setLineStyle(xl::XlLineStyle::None);
}

}  // namespace formed
