#include "platform/spreadsheet/window/ViewPainter.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/pdf/PagePainter.h"
#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/spreadsheet/window/ViewLayout.h"

namespace xl::view {

namespace {

const QColor kGridline(0xD9, 0xD9, 0xD9);
const QColor kHeading(0xF2, 0xF2, 0xF2);
const QColor kHeadingSelected(0xD2, 0xD2, 0xD2);
const QColor kHeadingLine(0xBF, 0xBF, 0xBF);
const QColor kSelectionFill(0x21, 0x73, 0x46, 0x38);
const QColor kSelectionEdge(0x21, 0x73, 0x46);
const QColor kFreezeLine(0x80, 0x80, 0x80);
const QColor kNotPrinted(0x80, 0x80, 0x80, 0x60);
const QColor kPageEdge(0x1F, 0x4E, 0xD8);
const QColor kPageNumber(0xA0, 0xA0, 0xA0, 0x60);

bool intersects(const RangeRect& a, const RangeRect& b) {
  return a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right && b.left <= a.right;
}

RangeRect intersection(const RangeRect& a, const RangeRect& b) {
  return {std::max(a.top, b.top), std::max(a.left, b.left), std::min(a.bottom, b.bottom),
          std::min(a.right, b.right)};
}

bool isAutomaticBreak(const std::vector<print::PageBreakInfo>& breaks, int position) {
  for (const print::PageBreakInfo& b : breaks)
    if (b.position == position) return !b.manual;
  return false;
}

}  // namespace

ViewPainter::ViewPainter(store::SheetStore& sheet, pdf::PrintFonts& fonts, const ViewLayout& layout)
    : m_sheet(sheet), m_fonts(fonts), m_layout(layout) {}

void ViewPainter::paint(QPainter& painter, const Headings& headings, const print::Pagination* pages) {
  painter.fillRect(m_layout.area(), Qt::white);
  for (const Pane& pane : m_layout.panes()) {
    painter.save();
    painter.setClipRect(pane.rect);
    if (m_sheet.view.displayGridlines) paintGridlines(painter, pane.rect);
    if (!pages) {
      paintCells(painter, pane.cells);
    } else {
      // Each page is its own region, cut where the printed page is cut; the cells that do not
      // print are shown greyed.
      QPainterPath printed;
      for (const print::PrintPage& page : pages->pages)
        if (intersects(page.cells, pane.cells))
          if (const auto r = m_layout.rectOf(intersection(page.cells, pane.cells))) printed.addRect(*r);
      QPainterPath notPrinted;
      notPrinted.addRect(pane.rect);
      notPrinted = notPrinted.subtracted(printed);
      painter.save();
      painter.setClipPath(notPrinted, Qt::IntersectClip);
      paintCells(painter, pane.cells);
      painter.restore();
      painter.fillPath(notPrinted, kNotPrinted);
      for (const print::PrintPage& page : pages->pages)
        if (intersects(page.cells, pane.cells)) paintCells(painter, intersection(page.cells, pane.cells));
    }
    painter.restore();
  }
  if (pages) paintPages(painter, *pages);
  paintSelection(painter);

  // The line between frozen and scrolling panes.
  painter.setPen(QPen(kFreezeLine, 1));
  const QRectF area = m_layout.area();
  if (m_layout.frozenRows() > 0) {
    const double y = m_layout.rows()[static_cast<size_t>(m_layout.frozenRows() - 1)].end();
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
  }
  if (m_layout.frozenColumns() > 0) {
    const double x = m_layout.columns()[static_cast<size_t>(m_layout.frozenColumns() - 1)].end();
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }
  if (headings.shown) paintHeadings(painter, headings);
}

void ViewPainter::paintGridlines(QPainter& painter, const QRectF& clip) {
  painter.setPen(QPen(kGridline, 0));
  for (const Line& r : m_layout.rows())
    if (r.end() >= clip.top() && r.end() <= clip.bottom())
      painter.drawLine(QPointF(clip.left(), r.end() - 0.5), QPointF(clip.right(), r.end() - 0.5));
  for (const Line& c : m_layout.columns())
    if (c.end() >= clip.left() && c.end() <= clip.right())
      painter.drawLine(QPointF(c.end() - 0.5, clip.top()), QPointF(c.end() - 0.5, clip.bottom()));
}

void ViewPainter::paintCells(QPainter& painter, const RangeRect& cells) {
  const std::optional<QRectF> place = m_layout.rectOf(cells);
  if (!place) return;
  print::PrintPage region;
  region.cells = cells;
  region.scale = m_layout.scale();
  region.origin = place->topLeft();
  pdf::PagePainter(m_sheet, m_fonts).paint(painter, region);
}

void ViewPainter::paintPages(QPainter& painter, const print::Pagination& pages) {
  painter.save();
  painter.setClipRect(m_layout.area());
  const QRectF shown = m_layout.area();
  for (const print::PrintPage& page : pages.pages) {
    const RangeRect& c = page.cells;
    if (!m_layout.rectOf(c)) continue;  // none of it shown: its edges are not even measured
    const double top = m_layout.rowEdge(c.top), bottom = m_layout.rowEdge(c.bottom + 1);
    const double left = m_layout.columnEdge(c.left), right = m_layout.columnEdge(c.right + 1);
    const QRectF r(QPointF(left, top), QPointF(right, bottom));
    if (!r.intersects(shown)) continue;
    auto edgePen = [&](bool automatic) {
      QPen pen(kPageEdge, 2);
      if (automatic) pen.setStyle(Qt::DashLine);
      return pen;
    };
    painter.setPen(edgePen(isAutomaticBreak(pages.rowBreaks, c.top)));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.setPen(edgePen(isAutomaticBreak(pages.rowBreaks, c.bottom + 1)));
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.setPen(edgePen(isAutomaticBreak(pages.columnBreaks, c.left)));
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(edgePen(isAutomaticBreak(pages.columnBreaks, c.right + 1)));
    painter.drawLine(r.topRight(), r.bottomRight());

    const QRectF label = r.intersected(shown);
    QFont font = painter.font();
    font.setPixelSize(std::clamp(static_cast<int>(r.height() / 10), 10, 72));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kPageNumber);
    painter.drawText(label, Qt::AlignCenter, QStringLiteral("Страница %1").arg(page.number));
  }
  painter.restore();
}

void ViewPainter::paintSelection(QPainter& painter) {
  const store::SheetViewData& v = m_sheet.view;
  painter.save();
  painter.setClipRect(m_layout.area());
  const CellPos a = v.activeCell;
  RangeRect activeRect{a.row, a.col, a.row, a.col};
  for (const RangeRect& m : m_sheet.merges.intersecting(activeRect)) activeRect = m;
  const std::optional<QRectF> active = m_layout.rectOf(activeRect);
  QPainterPath fill;
  for (const RangeRect& area : v.selection)
    if (const auto r = m_layout.rectOf(area)) fill.addRect(*r);
  if (active) {
    QPainterPath cell;
    cell.addRect(*active);
    fill = fill.subtracted(cell);
  }
  painter.fillPath(fill, kSelectionFill);
  painter.setBrush(Qt::NoBrush);
  if (v.selection.size() == 1) {
    if (const auto r = m_layout.rectOf(v.selection.front())) {
      painter.setPen(QPen(kSelectionEdge, 2));
      painter.drawRect(r->adjusted(0, 0, -1, -1));
    }
  }
  if (active) {
    painter.setPen(QPen(kSelectionEdge, v.selection.size() == 1 ? 1 : 2));
    painter.drawRect(active->adjusted(1, 1, -2, -2));
  }
  painter.restore();
}

void ViewPainter::paintHeadings(QPainter& painter, const Headings& h) {
  const QRectF area = m_layout.area();
  const store::SheetViewData& v = m_sheet.view;
  auto selectedRow = [&](int row) {
    return std::any_of(v.selection.begin(), v.selection.end(),
                       [&](const RangeRect& r) { return row >= r.top && row <= r.bottom; });
  };
  auto selectedColumn = [&](int col) {
    return std::any_of(v.selection.begin(), v.selection.end(),
                       [&](const RangeRect& r) { return col >= r.left && col <= r.right; });
  };
  const QRectF columnBand(area.left(), area.top() - h.columnHeight, area.width(), h.columnHeight);
  const QRectF rowBand(area.left() - h.rowWidth, area.top(), h.rowWidth, area.height());
  painter.fillRect(columnBand, kHeading);
  painter.fillRect(rowBand, kHeading);
  painter.fillRect(QRectF(rowBand.left(), columnBand.top(), h.rowWidth, h.columnHeight), kHeading);

  painter.save();
  painter.setClipRect(columnBand);
  for (const Line& c : m_layout.columns()) {
    const QRectF box(c.start, columnBand.top(), c.size, columnBand.height());
    if (selectedColumn(c.index)) painter.fillRect(box, kHeadingSelected);
    painter.setPen(kHeadingLine);
    painter.drawLine(QPointF(box.right() - 0.5, box.top()), QPointF(box.right() - 0.5, box.bottom()));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, columnLetters(c.index));
  }
  painter.restore();
  painter.save();
  painter.setClipRect(rowBand);
  for (const Line& r : m_layout.rows()) {
    const QRectF box(rowBand.left(), r.start, rowBand.width(), r.size);
    if (selectedRow(r.index)) painter.fillRect(box, kHeadingSelected);
    painter.setPen(kHeadingLine);
    painter.drawLine(QPointF(box.left(), box.bottom() - 0.5), QPointF(box.right(), box.bottom() - 0.5));
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, QString::number(r.index));
  }
  painter.restore();
  painter.setPen(kHeadingLine);
  painter.drawLine(QPointF(columnBand.left() - h.rowWidth, columnBand.bottom() - 0.5),
                   QPointF(columnBand.right(), columnBand.bottom() - 0.5));
  painter.drawLine(QPointF(rowBand.right() - 0.5, columnBand.top()),
                   QPointF(rowBand.right() - 0.5, rowBand.bottom()));
}

}  // namespace xl::view
