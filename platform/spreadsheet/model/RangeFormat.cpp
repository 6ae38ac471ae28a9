// Range formats: alignment, number format and protection on Range; the Border, Borders and
// Characters objects.

#include "platform/spreadsheet/RangeFormat.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/model/FormatAccess.h"
#include "platform/spreadsheet/store/FormatWriter.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

using detail::colorFromIndex;
using detail::editFormat;
using detail::firstFormat;
using detail::indexOfColor;
using store::SheetStore;
[[noreturn]] void refuseFormat(const QString& property, const QString& object) {
  detail::refuseProperty(property, object);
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

}  // namespace

// --- Range alignment, number format, protection -------------------------------------------

XlHAlign Range::horizontalAlignment() const { return firstFormat(*this).alignment.horizontal; }
void Range::setHorizontalAlignment(XlHAlign a) const {
  if (!knownHAlign(a)) refuseFormat(QStringLiteral("HorizontalAlignment"), QStringLiteral("Range"));
  editFormat(*this, [a](CellFormat& f) { f.alignment.horizontal = a; });
}
XlVAlign Range::verticalAlignment() const { return firstFormat(*this).alignment.vertical; }
void Range::setVerticalAlignment(XlVAlign a) const {
  if (!knownVAlign(a)) refuseFormat(QStringLiteral("VerticalAlignment"), QStringLiteral("Range"));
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
  if (level < 0 || level > 250) refuseFormat(QStringLiteral("IndentLevel"), QStringLiteral("Range"));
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
      if (v < -90 || v > 90) refuseFormat(QStringLiteral("Orientation"), QStringLiteral("Range"));
  }
  editFormat(*this, [rot](CellFormat& f) { f.alignment.rotation = rot; });
}

XlReadingOrder Range::readingOrder() const { return firstFormat(*this).alignment.readingOrder; }
void Range::setReadingOrder(XlReadingOrder order) const {
  if (order != XlReadingOrder::Context && order != XlReadingOrder::LeftToRight &&
      order != XlReadingOrder::RightToLeft)
    refuseFormat(QStringLiteral("ReadingOrder"), QStringLiteral("Range"));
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
  if (!knownLineStyle(style)) refuseFormat(QStringLiteral("LineStyle"), QStringLiteral("Border"));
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
  if (!knownWeight(weight)) refuseFormat(QStringLiteral("Weight"), QStringLiteral("Border"));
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
  if (themeColor < 1 || themeColor > 12) refuseFormat(QStringLiteral("ThemeColor"), QStringLiteral("Border"));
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
  if (!knownLineStyle(style)) refuseFormat(QStringLiteral("LineStyle"), QStringLiteral("Borders"));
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
  if (!knownWeight(weight)) refuseFormat(QStringLiteral("Weight"), QStringLiteral("Borders"));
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
