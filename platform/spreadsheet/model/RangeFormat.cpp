// Range formats: alignment, number format and protection on Range; the Font, Interior,
// Border, Borders and Characters objects.

#include "platform/spreadsheet/RangeFormat.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/FormatWriter.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

using store::SheetStore;

[[noreturn]] void refuse(const QString& property, const QString& object) {
  throw platform::Error(QStringLiteral("Не удаётся установить свойство %1 класса %2").arg(property, object),
                        1004);
}

const CellFormat& firstFormat(const Range& range) {
  auto book = range.lockedBook();
  SheetStore& s = range.sheetStore(*book);
  const RangeRect a = range.rect();
  return book->styles.get(s.styleAt(a.top, a.left));
}

void editFormat(const Range& range, const store::FormatEdit& edit) {
  auto book = range.lockedBook();
  SheetStore& s = range.sheetStore(*book);
  for (const RangeRect& a : range.areas()) store::applyFormat(s, a, edit);
}

Color colorFromIndex(int index, const QString& property, const QString& object) {
  if (index == static_cast<int>(XlColorIndex::Automatic)) return Color::automatic();
  if (index < 1 || index > 56) refuse(property, object);
  return Color::indexed(index);
}

int indexOfColor(const Color& c, quint32 automaticRgb) {
  if (c.isAutomatic()) return static_cast<int>(XlColorIndex::Automatic);
  if (c.kind == Color::Kind::Indexed && c.tint == 0) return c.number;
  return nearestPaletteIndex(resolveRgb(c, automaticRgb));
}

bool knownHAlign(XlHAlign a) {
  switch (a) {
    case XlHAlign::General:
    case XlHAlign::Left:
    case XlHAlign::Center:
    case XlHAlign::Right:
    case XlHAlign::Fill:
    case XlHAlign::Justify:
    case XlHAlign::CenterAcrossSelection:
    case XlHAlign::Distributed:
      return true;
  }
  return false;
}

bool knownVAlign(XlVAlign a) {
  switch (a) {
    case XlVAlign::Top:
    case XlVAlign::Center:
    case XlVAlign::Bottom:
    case XlVAlign::Justify:
    case XlVAlign::Distributed:
      return true;
  }
  return false;
}

bool knownLineStyle(XlLineStyle s) {
  switch (s) {
    case XlLineStyle::Continuous:
    case XlLineStyle::Dash:
    case XlLineStyle::DashDot:
    case XlLineStyle::DashDotDot:
    case XlLineStyle::Dot:
    case XlLineStyle::Double:
    case XlLineStyle::SlantDashDot:
    case XlLineStyle::None:
      return true;
  }
  return false;
}

bool knownWeight(XlBorderWeight w) {
  switch (w) {
    case XlBorderWeight::Hairline:
    case XlBorderWeight::Thin:
    case XlBorderWeight::Medium:
    case XlBorderWeight::Thick:
      return true;
  }
  return false;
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

// --- Range alignment, number format, protection -------------------------------------------

XlHAlign Range::horizontalAlignment() const { return firstFormat(*this).alignment.horizontal; }
void Range::setHorizontalAlignment(XlHAlign a) const {
  if (!knownHAlign(a)) refuse(QStringLiteral("HorizontalAlignment"), QStringLiteral("Range"));
  editFormat(*this, [a](CellFormat& f) { f.alignment.horizontal = a; });
}
XlVAlign Range::verticalAlignment() const { return firstFormat(*this).alignment.vertical; }
void Range::setVerticalAlignment(XlVAlign a) const {
  if (!knownVAlign(a)) refuse(QStringLiteral("VerticalAlignment"), QStringLiteral("Range"));
  editFormat(*this, [a](CellFormat& f) { f.alignment.vertical = a; });
}
bool Range::wrapText() const { return firstFormat(*this).alignment.wrapText; }
void Range::setWrapText(bool on) const {
  editFormat(*this, [on](CellFormat& f) { f.alignment.wrapText = on; });
}
bool Range::shrinkToFit() const { return firstFormat(*this).alignment.shrinkToFit; }
void Range::setShrinkToFit(bool on) const {
  editFormat(*this, [on](CellFormat& f) { f.alignment.shrinkToFit = on; });
}
int Range::indentLevel() const { return firstFormat(*this).alignment.indentLevel; }
void Range::setIndentLevel(int level) const {
  if (level < 0 || level > 250) refuse(QStringLiteral("IndentLevel"), QStringLiteral("Range"));
  editFormat(*this, [level](CellFormat& f) { f.alignment.indentLevel = level; });
}
bool Range::addIndent() const { return firstFormat(*this).alignment.addIndent; }
void Range::setAddIndent(bool on) const {
  editFormat(*this, [on](CellFormat& f) { f.alignment.addIndent = on; });
}

int Range::orientation() const {
  const int rot = firstFormat(*this).alignment.rotation;
  if (rot == kVerticalText) return static_cast<int>(XlOrientation::Vertical);
  if (rot == 0) return static_cast<int>(XlOrientation::Horizontal);
  return rot;
}

void Range::setOrientation(int v) const {
  int rot = v;
  switch (v) {
    case static_cast<int>(XlOrientation::Horizontal):
      rot = 0;
      break;
    case static_cast<int>(XlOrientation::Upward):
      rot = 90;
      break;
    case static_cast<int>(XlOrientation::Downward):
      rot = -90;
      break;
    case static_cast<int>(XlOrientation::Vertical):
      rot = kVerticalText;
      break;
    default:
      if (v < -90 || v > 90) refuse(QStringLiteral("Orientation"), QStringLiteral("Range"));
  }
  editFormat(*this, [rot](CellFormat& f) { f.alignment.rotation = rot; });
}

XlReadingOrder Range::readingOrder() const { return firstFormat(*this).alignment.readingOrder; }
void Range::setReadingOrder(XlReadingOrder order) const {
  if (order != XlReadingOrder::Context && order != XlReadingOrder::LeftToRight &&
      order != XlReadingOrder::RightToLeft)
    refuse(QStringLiteral("ReadingOrder"), QStringLiteral("Range"));
  editFormat(*this, [order](CellFormat& f) { f.alignment.readingOrder = order; });
}
QString Range::numberFormat() const { return firstFormat(*this).numberFormat; }
void Range::setNumberFormat(const QString& format) const {
  editFormat(*this, [format](CellFormat& f) {
    f.numberFormat = format.isEmpty() ? QStringLiteral("General") : format;
  });
}
bool Range::locked() const { return firstFormat(*this).protection.locked; }
void Range::setLocked(bool on) const {
  editFormat(*this, [on](CellFormat& f) { f.protection.locked = on; });
}

Font Range::font() const { return Font(*this); }
Interior Range::interior() const { return Interior(*this); }
Borders Range::borders() const { return Borders(*this); }
Border Range::borders(XlBordersIndex index) const { return Border(*this, index); }
Characters Range::characters(int start, int length) const { return Characters(*this, start, length); }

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
  s.setRuns(a.top, a.left, applyToRuns(old ? *old : store::Runs(), textLength, m_start - 1, length, delta));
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

// --- Border, Borders -----------------------------------------------------------------------

void Border::edit(const std::function<void(BorderLine&)>& e) const {
  auto book = m_range.lockedBook();
  SheetStore& s = m_range.sheetStore(*book);
  for (const RangeRect& a : m_range.areas()) store::applyBorder(s, a, m_index, e);
}

Border::State Border::state() const {
  auto book = m_range.lockedBook();
  SheetStore& s = m_range.sheetStore(*book);
  const store::BorderQuery q = store::queryBorder(s, m_range.rect(), m_index);
  State st{State::Kind::None, q.line};
  if (q.kind == store::BorderQuery::Kind::Uniform) st.kind = State::Kind::Uniform;
  if (q.kind == store::BorderQuery::Kind::Mixed) st.kind = State::Kind::Mixed;
  return st;
}

std::optional<XlLineStyle> Border::lineStyle() const {
  const State st = state();
  if (st.kind == State::Kind::Mixed) return std::nullopt;
  if (st.kind == State::Kind::None) return XlLineStyle::None;
  return st.line.style;
}

void Border::setLineStyle(XlLineStyle style) const {
  if (!knownLineStyle(style)) refuse(QStringLiteral("LineStyle"), QStringLiteral("Border"));
  edit([style](BorderLine& l) {
    if (style == XlLineStyle::None) {
      l = BorderLine();
      return;
    }
    if (l.isNone()) l.weight = XlBorderWeight::Thin;
    l.style = style;
  });
}

std::optional<XlBorderWeight> Border::weight() const {
  const State st = state();
  if (st.kind == State::Kind::Mixed) return std::nullopt;
  return st.kind == State::Kind::None ? XlBorderWeight::Thin : st.line.weight;
}

void Border::setWeight(XlBorderWeight weight) const {
  if (!knownWeight(weight)) refuse(QStringLiteral("Weight"), QStringLiteral("Border"));
  edit([weight](BorderLine& l) {
    if (l.isNone()) l.style = XlLineStyle::Continuous;
    l.weight = weight;
  });
}

std::optional<long> Border::color() const {
  const State st = state();
  if (st.kind == State::Kind::Mixed) return std::nullopt;
  return toVb(resolveRgb(st.line.color, 0x000000));
}

void Border::setColor(long vbColor) const {
  edit([vbColor](BorderLine& l) {
    if (l.isNone()) l.style = XlLineStyle::Continuous;
    l.color = Color::fromVb(vbColor);
  });
}

void Border::setColorIndex(int index) const {
  const Color c = colorFromIndex(index, QStringLiteral("ColorIndex"), QStringLiteral("Border"));
  edit([c](BorderLine& l) {
    if (l.isNone()) l.style = XlLineStyle::Continuous;
    l.color = c;
  });
}

void Border::setThemeColor(int themeColor) const {
  if (themeColor < 1 || themeColor > 12) refuse(QStringLiteral("ThemeColor"), QStringLiteral("Border"));
  edit([themeColor](BorderLine& l) {
    if (l.isNone()) l.style = XlLineStyle::Continuous;
    l.color = Color::theme(themeColor);
  });
}

namespace {
constexpr XlBordersIndex kAllBorders[] = {XlBordersIndex::EdgeLeft,       XlBordersIndex::EdgeTop,
                                          XlBordersIndex::EdgeBottom,     XlBordersIndex::EdgeRight,
                                          XlBordersIndex::InsideVertical, XlBordersIndex::InsideHorizontal};

// The borders a range has: the inside lines only where it has more than one row or column.
std::vector<XlBordersIndex> bordersOf(const Range& r) {
  std::vector<XlBordersIndex> out;
  const RangeRect a = r.rect();
  for (XlBordersIndex i : kAllBorders) {
    if (i == XlBordersIndex::InsideVertical && a.left == a.right) continue;
    if (i == XlBordersIndex::InsideHorizontal && a.top == a.bottom) continue;
    out.push_back(i);
  }
  return out;
}
}  // namespace

std::optional<XlLineStyle> Borders::lineStyle() const {
  std::optional<XlLineStyle> common;
  for (XlBordersIndex i : bordersOf(m_range)) {
    auto s = item(i).lineStyle();
    if (!s) return std::nullopt;
    if (common && *common != *s) return std::nullopt;
    common = s;
  }
  return common;
}

void Borders::setLineStyle(XlLineStyle style) const {
  if (!knownLineStyle(style)) refuse(QStringLiteral("LineStyle"), QStringLiteral("Borders"));
  for (XlBordersIndex i : kAllBorders) item(i).setLineStyle(style);
}

std::optional<XlBorderWeight> Borders::weight() const {
  std::optional<XlBorderWeight> common;
  for (XlBordersIndex i : bordersOf(m_range)) {
    auto w = item(i).weight();
    if (!w) return std::nullopt;
    if (common && *common != *w) return std::nullopt;
    common = w;
  }
  return common;
}

void Borders::setWeight(XlBorderWeight weight) const {
  if (!knownWeight(weight)) refuse(QStringLiteral("Weight"), QStringLiteral("Borders"));
  for (XlBordersIndex i : kAllBorders) item(i).setWeight(weight);
}

void Borders::setColor(long vbColor) const {
  for (XlBordersIndex i : kAllBorders) item(i).setColor(vbColor);
}

void Borders::setColorIndex(int index) const {
  colorFromIndex(index, QStringLiteral("ColorIndex"), QStringLiteral("Borders"));
  for (XlBordersIndex i : kAllBorders) item(i).setColorIndex(index);
}

// --- Characters ----------------------------------------------------------------------------

QString Characters::text() const {
  auto book = m_range.lockedBook();
  SheetStore& s = m_range.sheetStore(*book);
  const RangeRect a = m_range.rect();
  const QString t = s.displayText(a.top, a.left);
  return m_length > 0 ? t.mid(m_start - 1, m_length) : t.mid(m_start - 1);
}

}  // namespace xl
