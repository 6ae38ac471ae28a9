// The Font and Interior objects of a range: whole-cell fonts, fonts of character runs, fills.

#include <algorithm>

#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/model/FormatAccess.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

using detail::colorFromIndex;
using detail::editFormat;
using detail::firstFormat;
using detail::indexOfColor;
using store::SheetStore;
[[noreturn]] void refuse(const QString& property, const QString& object) {
  detail::refuseProperty(property, object);
}

// The runs of a text after giving characters [start, start+length) the font parts of `delta`.
store::Runs applyToRuns(const store::Runs& runs, int textLength, int start, int length,
                        const FontDelta& delta) {
  std::vector<FontDelta> perChar(static_cast<size_t>(textLength));
  for (const store::Run& run : runs)
    for (int i = std::max(0, run.start); i < std::min(textLength, run.start + run.length); ++i)
      perChar[static_cast<size_t>(i)] = run.font;
  for (int i = std::max(0, start); i < std::min(textLength, start + length); ++i)
    perChar[static_cast<size_t>(i)].merge(delta);
  store::Runs out;
  for (int i = 0; i < textLength; ++i) {
    const FontDelta& d = perChar[static_cast<size_t>(i)];
    if (d.isEmpty()) continue;
    if (!out.empty() && out.back().start + out.back().length == i && out.back().font == d)
      ++out.back().length;
    else
      out.push_back({i, 1, d});
  }
  return out;
}

}  // namespace

// --- Font ----------------------------------------------------------------------------------

FontFormat Font::format() const {
  auto book = m_range.lockedBook();
  SheetStore& s = m_range.sheetStore(*book);
  const RangeRect a = m_range.rect();
  FontFormat f = s.formatAt(a.top, a.left).font;
  if (m_start > 0)
    if (const store::Runs* runs = s.runs(a.top, a.left))
      for (const store::Run& run : *runs)
        if (m_start - 1 >= run.start && m_start - 1 < run.start + run.length) f = run.font.over(f);
  return f;
}

void Font::apply(const FontDelta& delta) const {
  auto book = m_range.lockedBook();
  SheetStore& s = m_range.sheetStore(*book);
  if (m_start <= 0) {
    for (const RangeRect& a : m_range.areas()) store::applyFont(s, a, delta);
    return;
  }
  const RangeRect a = m_range.rect();
  const int textLength = static_cast<int>(s.displayText(a.top, a.left).size());
  if (textLength == 0) return;
  const int length = m_length > 0 ? m_length : textLength - (m_start - 1);
  const store::Runs* old = s.runs(a.top, a.left);
  if (s.setRuns(a.top, a.left, applyToRuns(old ? *old : store::Runs(), textLength, m_start - 1, length, delta)))
    book->touchLayout();
}

QString Font::name() const { return format().name; }
void Font::setName(const QString& name) const {
  FontDelta d;
  d.name = name;
  apply(d);
}
double Font::size() const { return format().size; }
void Font::setSize(double points) const {
  if (points < 1 || points > 409) refuse(QStringLiteral("Size"), QStringLiteral("Font"));
  FontDelta d;
  d.size = points;
  apply(d);
}
bool Font::bold() const { return format().bold; }
void Font::setBold(bool on) const {
  FontDelta d;
  d.bold = on;
  apply(d);
}
bool Font::italic() const { return format().italic; }
void Font::setItalic(bool on) const {
  FontDelta d;
  d.italic = on;
  apply(d);
}
XlUnderlineStyle Font::underline() const { return format().underline; }
void Font::setUnderline(XlUnderlineStyle u) const {
  switch (u) {
    case XlUnderlineStyle::None:
    case XlUnderlineStyle::Single:
    case XlUnderlineStyle::Double:
    case XlUnderlineStyle::SingleAccounting:
    case XlUnderlineStyle::DoubleAccounting:
      break;
    default:
      refuse(QStringLiteral("Underline"), QStringLiteral("Font"));
  }
  FontDelta d;
  d.underline = u;
  apply(d);
}
bool Font::strikethrough() const { return format().strikethrough; }
void Font::setStrikethrough(bool on) const {
  FontDelta d;
  d.strikethrough = on;
  apply(d);
}
bool Font::superscript() const { return format().superscript; }
void Font::setSuperscript(bool on) const {
  FontDelta d;
  d.superscript = on;
  if (on) d.subscript = false;
  apply(d);
}
bool Font::subscript() const { return format().subscript; }
void Font::setSubscript(bool on) const {
  FontDelta d;
  d.subscript = on;
  if (on) d.superscript = false;
  apply(d);
}
long Font::color() const { return toVb(resolveRgb(format().color, 0x000000)); }
void Font::setColor(long vbColor) const {
  FontDelta d;
  d.color = Color::fromVb(vbColor);
  apply(d);
}
int Font::colorIndex() const { return indexOfColor(format().color, 0x000000); }
void Font::setColorIndex(int index) const {
  FontDelta d;
  d.color = index == static_cast<int>(XlColorIndex::None)
                ? Color::automatic()
                : colorFromIndex(index, QStringLiteral("ColorIndex"), QStringLiteral("Font"));
  apply(d);
}
int Font::themeColor() const {
  const Color c = format().color;
  return c.kind == Color::Kind::Theme ? c.number : 0;
}
void Font::setThemeColor(int themeColor) const {
  if (themeColor < 1 || themeColor > 12) refuse(QStringLiteral("ThemeColor"), QStringLiteral("Font"));
  FontDelta d;
  d.color = Color::theme(themeColor);
  apply(d);
}
double Font::tintAndShade() const { return format().color.tint; }
void Font::setTintAndShade(double tint) const {
  if (tint < -1 || tint > 1) refuse(QStringLiteral("TintAndShade"), QStringLiteral("Font"));
  Color c = format().color;
  c.tint = tint;
  FontDelta d;
  d.color = c;
  apply(d);
}

// --- Interior ------------------------------------------------------------------------------

long Interior::color() const {
  const FillFormat& f = firstFormat(m_range).fill;
  if (f.pattern == XlPattern::None) return 16777215;
  return toVb(resolveRgb(f.color, 0xFFFFFF));
}
void Interior::setColor(long vbColor) const {
  editFormat(m_range, [vbColor](CellFormat& f) {
    if (f.fill.pattern == XlPattern::None) f.fill.pattern = XlPattern::Solid;
    f.fill.color = Color::fromVb(vbColor);
  });
}
int Interior::colorIndex() const {
  const FillFormat& f = firstFormat(m_range).fill;
  if (f.pattern == XlPattern::None) return static_cast<int>(XlColorIndex::None);
  return indexOfColor(f.color, 0xFFFFFF);
}
void Interior::setColorIndex(int index) const {
  if (index == static_cast<int>(XlColorIndex::None) || index == static_cast<int>(XlColorIndex::Automatic)) {
    editFormat(m_range, [](CellFormat& f) { f.fill = FillFormat(); });
    return;
  }
  const Color c = colorFromIndex(index, QStringLiteral("ColorIndex"), QStringLiteral("Interior"));
  editFormat(m_range, [c](CellFormat& f) {
    if (f.fill.pattern == XlPattern::None) f.fill.pattern = XlPattern::Solid;
    f.fill.color = c;
  });
}
XlPattern Interior::pattern() const { return firstFormat(m_range).fill.pattern; }
void Interior::setPattern(XlPattern p) const {
  editFormat(m_range, [p](CellFormat& f) {
    if (p == XlPattern::None)
      f.fill = FillFormat();
    else
      f.fill.pattern = p == XlPattern::Automatic ? XlPattern::Solid : p;
  });
}
long Interior::patternColor() const {
  return toVb(resolveRgb(firstFormat(m_range).fill.patternColor, 0x000000));
}
void Interior::setPatternColor(long vbColor) const {
  editFormat(m_range, [vbColor](CellFormat& f) { f.fill.patternColor = Color::fromVb(vbColor); });
}
int Interior::patternColorIndex() const {
  return indexOfColor(firstFormat(m_range).fill.patternColor, 0x000000);
}
void Interior::setPatternColorIndex(int index) const {
  const Color c = colorFromIndex(index, QStringLiteral("PatternColorIndex"), QStringLiteral("Interior"));
  editFormat(m_range, [c](CellFormat& f) { f.fill.patternColor = c; });
}
int Interior::themeColor() const {
  const Color c = firstFormat(m_range).fill.color;
  return c.kind == Color::Kind::Theme ? c.number : 0;
}
void Interior::setThemeColor(int themeColor) const {
  if (themeColor < 1 || themeColor > 12) refuse(QStringLiteral("ThemeColor"), QStringLiteral("Interior"));
  editFormat(m_range, [themeColor](CellFormat& f) {
    if (f.fill.pattern == XlPattern::None) f.fill.pattern = XlPattern::Solid;
    f.fill.color = Color::theme(themeColor);
  });
}
double Interior::tintAndShade() const { return firstFormat(m_range).fill.color.tint; }
void Interior::setTintAndShade(double tint) const {
  if (tint < -1 || tint > 1) refuse(QStringLiteral("TintAndShade"), QStringLiteral("Interior"));
  editFormat(m_range, [tint](CellFormat& f) { f.fill.color.tint = tint; });
}

}  // namespace xl
