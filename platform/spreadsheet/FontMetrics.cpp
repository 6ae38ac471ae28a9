#include "platform/spreadsheet/FontMetrics.h"

#include <algorithm>
#include <cmath>

namespace xl {

namespace {

struct KnownFont {
  const char16_t* name;
  double digitAdvanceEm;  // advance of the digits, in em, from the font's design
  double lineHeightEm;    // default row height per point of size, before pixel rounding
  const char16_t* substitute;
};

// Arial's digits are 1139/2048 em wide, Calibri's 1038/2048, Times New Roman's 1024/2048,
// Arial Narrow's 934/2048, Courier New's 1229/2048.
constexpr KnownFont kFonts[] = {
    {u"Arial", 1139.0 / 2048, 1.275, u"Liberation Sans"},
    {u"Arial Narrow", 934.0 / 2048, 1.275, u"Liberation Sans Narrow"},
    {u"Calibri", 1038.0 / 2048, 1.3636, u"Carlito"},
    {u"Times New Roman", 1024.0 / 2048, 1.275, u"Liberation Serif"},
    {u"Courier New", 1229.0 / 2048, 1.275, u"Liberation Mono"},
};

const KnownFont* find(const QString& name) {
  for (const auto& f : kFonts)
    if (name.compare(QString::fromUtf16(f.name), Qt::CaseInsensitive) == 0) return &f;
  return nullptr;
}

}  // namespace

StandardFontMetrics standardFontMetrics(const QString& fontName, double sizePt) {
  const KnownFont* f = find(fontName);
  if (!f) f = &kFonts[0];
  const double mdw = f->digitAdvanceEm * sizePt * 96.0 / 72.0;
  // Heights are whole pixels at 96 dpi: multiples of 0.75 pt (Arial 10: 12.75 pt).
  const double height = std::ceil(f->lineHeightEm * sizePt / 0.75 - 1e-9) * 0.75;
  return {mdw, height};
}

double columnWidthToPoints(double characters, double maxDigitWidthPx) {
  if (characters <= 0) return 0;
  return (characters * maxDigitWidthPx + 5.0) * 0.75;
}

double pointsToColumnWidth(double points, double maxDigitWidthPx) {
  if (points <= 0) return 0;
  return std::max(0.0, (points / 0.75 - 5.0) / maxDigitWidthPx);
}

QString substituteFamily(const QString& fontName) {
  if (const KnownFont* f = find(fontName)) return QString::fromUtf16(f->substitute);
  return fontName;
}

}  // namespace xl
