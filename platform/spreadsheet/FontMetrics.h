#pragma once
// The font facts the sheet geometry rests on. Column widths are kept in character units of the
// workbook's standard font and turn into points as
//   width = (characters x MDW + 5 px) x 0.75
// with MDW the unrounded maximum digit width of that font at 96 dpi (Arial 10: 7.415 px). The
// screen rounding of MDW to whole pixels (7 px) would make the 24 columns C:Z of an ESKD frame
// 176 mm wide instead of 185 mm; we keep the unrounded value so printed frames have true size.
// MDW comes from the digit advance of the font's design (a table of the fonts documents use),
// not from the fonts installed here, so widths are the same on every machine.

#include <QString>

namespace xl {

struct StandardFontMetrics {
  double maxDigitWidthPx;     // MDW at 96 dpi
  double defaultRowHeightPt;  // height of a row nobody has sized
};

// Arial 10 gives 7.415 px and 12.75 pt, Calibri 11 7.434 px and 15 pt; other fonts are scaled
// from the nearest known design, unknown families as Arial.
StandardFontMetrics standardFontMetrics(const QString& fontName, double sizePt);

// Character units to points and back; 0 characters is 0 points (a hidden column).
double columnWidthToPoints(double characters, double maxDigitWidthPx);
double pointsToColumnWidth(double points, double maxDigitWidthPx);

// The family installed here that stands in for a font name, for measuring and drawing text:
// Arial -> Liberation Sans, Arial Narrow -> Liberation Sans Narrow, Calibri -> Carlito,
// Times New Roman -> Liberation Serif, Courier New -> Liberation Mono; any other name as it is.
QString substituteFamily(const QString& fontName);

}  // namespace xl
