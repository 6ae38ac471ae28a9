#include "platform/spreadsheet/pdf/CellText.h"

#include <QPainter>

#include <cmath>
#include <numbers>

namespace xl::pdf {

namespace {

// Height of the lines from the first ascent to the last descent (the last line's leading
// does not count).
double inkHeight(const TextBlock& block) {
  if (block.lines.empty()) return 0;
  const TextLine& last = block.lines.back();
  return block.height - (last.height - last.ascent - last.descent);
}

}  // namespace

CellText::CellText(PrintFonts& fonts, const QString& text, const CellFormat& format, const store::Runs* runs,
                   Value::Type type, double indentUnit)
    : m_fonts(fonts), m_text(text), m_format(format), m_runs(runs), m_type(type), m_indentUnit(indentUnit) {
  if (!format.alignment.wrapText && format.alignment.rotation != kVerticalText)
    m_oneLine = layoutText(fonts, text, format.font, runs, LayoutOptions());
}

CellText::H CellText::horizontal() const {
  switch (m_format.alignment.horizontal) {
    case XlHAlign::General:
      if (m_type == Value::Type::Number) return H::Right;
      if (m_type == Value::Type::Boolean || m_type == Value::Type::Error) return H::Center;
      return H::Left;
    case XlHAlign::Right:
      return H::Right;
    case XlHAlign::Center:
    case XlHAlign::CenterAcrossSelection:
    case XlHAlign::Distributed:
      return H::Center;
    case XlHAlign::Left:
    case XlHAlign::Fill:
    case XlHAlign::Justify:
      return H::Left;
  }
  return H::Left;
}

CellText::V CellText::vertical() const {
  switch (m_format.alignment.vertical) {
    case XlVAlign::Top:
    case XlVAlign::Justify:
      return V::Top;
    case XlVAlign::Center:
    case XlVAlign::Distributed:
      return V::Center;
    case XlVAlign::Bottom:
      return V::Bottom;
  }
  return V::Bottom;
}

double CellText::indent() const {
  if (horizontal() == H::Center) return 0;
  return std::max(0, m_format.alignment.indentLevel) * m_indentUnit;
}

const TextBlock& CellText::layoutFor(double width, TextBlock& scratch) const {
  LayoutOptions o;
  if (m_format.alignment.wrapText) {
    o.wrapWidth = std::max(0.0, width);
  } else if (m_format.alignment.shrinkToFit && width > 0 && m_oneLine.width > width) {
    o.scale = width / m_oneLine.width;
  } else {
    return m_oneLine;
  }
  scratch = layoutText(m_fonts, m_text, m_format.font, m_runs, o);
  return scratch;
}

CellText::Spill CellText::spill(const QRectF& box) const {
  const AlignmentFormat& a = m_format.alignment;
  if (a.rotation != 0 || a.wrapText || a.shrinkToFit || m_type != Value::Type::Text) return {};
  const double need = m_oneLine.width + 2 * kPadX + indent();
  if (need <= box.width()) return {};
  const double extra = need - box.width();
  switch (horizontal()) {
    case H::Left:
      return {0, extra};
    case H::Right:
      return {extra, 0};
    case H::Center:
      return {extra / 2, extra / 2};
  }
  return {};
}

void CellText::drawBlock(QPainter& painter, const TextBlock& block, const QRectF& box, H h, V v,
                         double indent, bool centredLines, GlyphBatch* batch) const {
  const double height = inkHeight(block);
  double y = box.top() + kPadY;
  if (v == V::Center) y = box.center().y() - height / 2;
  if (v == V::Bottom) y = box.bottom() - kPadY - height;
  auto startOf = [&](double width) {
    switch (h) {
      case H::Left:
        return box.left() + kPadX + indent;
      case H::Right:
        return box.right() - kPadX - indent - width;
      case H::Center:
        break;
    }
    return box.center().x() - width / 2;
  };
  const double blockLeft = startOf(block.width);
  for (const TextLine& line : block.lines) {
    const double x = centredLines ? blockLeft + (block.width - line.width) / 2 : startOf(line.width);
    drawTextLine(painter, line, QPointF(x, y + line.ascent), batch);
    y += line.height;
  }
}

void CellText::draw(QPainter& painter, const QRectF& box, const QRectF& clip, GlyphBatch& batch) const {
  const AlignmentFormat& a = m_format.alignment;
  const H h = horizontal();
  const V v = vertical();
  const double in = indent();

  if (a.rotation == kVerticalText) {
    LayoutOptions o;
    o.stacked = true;
    const TextBlock block = layoutText(m_fonts, m_text, m_format.font, m_runs, o);
    const bool overflow =
        inkHeight(block) + 2 * kPadY > box.height() || block.width + 2 * kPadX > box.width();
    painter.save();
    if (overflow) painter.setClipRect(clip, Qt::IntersectClip);
    drawBlock(painter, block, box, h, v, in, true, overflow ? nullptr : &batch);
    painter.restore();
    return;
  }

  if (a.rotation == 0) {
    const double width = box.width() - 2 * kPadX - in;
    TextBlock scratch;
    const TextBlock* chosen = &layoutFor(width, scratch);
    if (m_type == Value::Type::Number && !a.wrapText && chosen->width > width + 1e-6) {
      // A number too wide for its cell shows "#" across it, never some of its digits.
      scratch = layoutText(m_fonts, QStringLiteral("#"), m_format.font, nullptr, LayoutOptions());
      const int count = scratch.width > 0 ? static_cast<int>(std::max(0.0, width) / scratch.width) : 0;
      scratch = layoutText(m_fonts, QString(count, u'#'), m_format.font, nullptr, LayoutOptions());
      chosen = &scratch;
    }
    const TextBlock& block = *chosen;
    const bool overflow = block.width > width + 1e-6 || inkHeight(block) + 2 * kPadY > box.height() + 1e-6 ||
                          !clip.contains(box);
    if (overflow) {
      painter.save();
      painter.setClipRect(clip, Qt::IntersectClip);
    }
    drawBlock(painter, block, box, h, v, in, false, overflow ? nullptr : &batch);
    if (overflow) painter.restore();
    return;
  }

  painter.save();
  if (a.rotation == 90 || a.rotation == -90) {
    // A frame turned with the text: its x runs along the reading direction, its y across.
    const QRectF frame(0, 0, box.height(), box.width());
    TextBlock scratch;
    const TextBlock& block = layoutFor(frame.width() - 2 * kPadX - in, scratch);
    if (block.width > frame.width() - 2 * kPadX - in + 1e-6 || inkHeight(block) + 2 * kPadY > frame.height())
      painter.setClipRect(clip, Qt::IntersectClip);
    H along = H::Center;
    V across = V::Center;
    if (a.rotation == 90) {
      painter.translate(box.left(), box.bottom());
      painter.rotate(-90);
      along = v == V::Bottom ? H::Left : v == V::Top ? H::Right : H::Center;
      across = h == H::Left ? V::Top : h == H::Right ? V::Bottom : V::Center;
    } else {
      painter.translate(box.right(), box.top());
      painter.rotate(90);
      along = v == V::Top ? H::Left : v == V::Bottom ? H::Right : H::Center;
      across = h == H::Right ? V::Top : h == H::Left ? V::Bottom : V::Center;
    }
    drawBlock(painter, block, frame, along, across, in, false, nullptr);
  } else {
    const TextBlock& block = m_oneLine;
    if (!block.lines.empty()) {
      const TextLine& line = block.lines.front();
      const double w = line.width, t = line.ascent + line.descent;
      const double angle = a.rotation * std::numbers::pi / 180;
      const double bw = w * std::abs(std::cos(angle)) + t * std::abs(std::sin(angle));
      const double bh = w * std::abs(std::sin(angle)) + t * std::abs(std::cos(angle));
      double cx = box.center().x(), cy = box.center().y();
      if (h == H::Left) cx = box.left() + kPadX + in + bw / 2;
      if (h == H::Right) cx = box.right() - kPadX - in - bw / 2;
      if (v == V::Top) cy = box.top() + kPadY + bh / 2;
      if (v == V::Bottom) cy = box.bottom() - kPadY - bh / 2;
      if (bw + 2 * kPadX > box.width() || bh + 2 * kPadY > box.height())
        painter.setClipRect(clip, Qt::IntersectClip);
      painter.translate(cx, cy);
      painter.rotate(-a.rotation);
      drawTextLine(painter, line, QPointF(-w / 2, -t / 2 + line.ascent));
    }
  }
  painter.restore();
}

}  // namespace xl::pdf
