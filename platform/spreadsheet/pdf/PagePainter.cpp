#include "platform/spreadsheet/pdf/PagePainter.h"

#include <QPainter>

#include "platform/spreadsheet/Color.h"
#include "platform/spreadsheet/pdf/BorderPainter.h"
#include "platform/spreadsheet/pdf/CellText.h"
#include "platform/spreadsheet/pdf/PageRegion.h"
#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::pdf {

namespace {

constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kBlack = 0x000000;

// Qt's nearest brush for each of the spreadsheet's fill patterns.
Qt::BrushStyle brushOf(XlPattern p) {
  switch (p) {
    case XlPattern::Gray75:
    case XlPattern::SemiGray75:
      return Qt::Dense2Pattern;
    case XlPattern::Gray50:
    case XlPattern::Checker:
      return Qt::Dense4Pattern;
    case XlPattern::Gray25:
      return Qt::Dense5Pattern;
    case XlPattern::Gray16:
      return Qt::Dense6Pattern;
    case XlPattern::Gray8:
      return Qt::Dense7Pattern;
    case XlPattern::Horizontal:
    case XlPattern::LightHorizontal:
      return Qt::HorPattern;
    case XlPattern::Vertical:
    case XlPattern::LightVertical:
      return Qt::VerPattern;
    case XlPattern::Down:
    case XlPattern::LightDown:
      return Qt::FDiagPattern;
    case XlPattern::Up:
    case XlPattern::LightUp:
      return Qt::BDiagPattern;
    case XlPattern::Grid:
      return Qt::CrossPattern;
    case XlPattern::CrissCross:
      return Qt::DiagCrossPattern;
    default:
      return Qt::SolidPattern;
  }
}

void fillRect(QPainter& painter, const QRectF& r, const FillFormat& fill) {
  painter.fillRect(r, QColor::fromRgb(0xFF000000u | resolveRgb(fill.color, kWhite)));
  const Qt::BrushStyle style = brushOf(fill.pattern);
  if (style != Qt::SolidPattern)
    painter.fillRect(r, QBrush(QColor::fromRgb(0xFF000000u | resolveRgb(fill.patternColor, kBlack)), style));
}

bool hasFill(const FillFormat& f) { return f.pattern != XlPattern::None; }

Value::Type typeOf(store::SheetStore& sheet, const store::Cell& cell, int row, int col) {
  switch (cell.kind) {
    case store::CellKind::Number:
      return Value::Type::Number;
    case store::CellKind::Text:
      return Value::Type::Text;
    case store::CellKind::Boolean:
      return Value::Type::Boolean;
    case store::CellKind::Error:
      return Value::Type::Error;
    case store::CellKind::Formula:
      return sheet.value(row, col).type();
    case store::CellKind::Empty:
      break;
  }
  return Value::Type::Empty;
}

}  // namespace

PagePainter::PagePainter(store::SheetStore& sheet, PrintFonts& fonts) : m_sheet(sheet), m_fonts(fonts) {
  // An indent level is three blanks of the workbook's standard font.
  const FontFormat& standard = sheet.book.standardFont();
  m_indentUnit = 3 * fonts.face(standard).glyph(U' ').advance * standard.size;
}

void PagePainter::paint(QPainter& painter, const print::PrintPage& page) {
  painter.save();
  painter.translate(page.origin);
  painter.scale(page.scale, page.scale);
  double titleWidth = 0, titleHeight = 0;
  if (page.titleColumns) titleWidth = m_sheet.columnsWidth(page.titleColumns->left, page.titleColumns->right);
  if (page.titleRows) titleHeight = m_sheet.rowsHeight(page.titleRows->top, page.titleRows->bottom);
  if (page.titleRows && page.titleColumns) {
    const RangeRect corner{page.titleRows->top, page.titleColumns->left, page.titleRows->bottom,
                           page.titleColumns->right};
    paintRegion(painter, PageRegion(m_sheet, corner, QPointF(0, 0)));
  }
  if (page.titleRows) paintRegion(painter, PageRegion(m_sheet, *page.titleRows, QPointF(titleWidth, 0)));
  if (page.titleColumns)
    paintRegion(painter, PageRegion(m_sheet, *page.titleColumns, QPointF(0, titleHeight)));
  paintRegion(painter, PageRegion(m_sheet, page.cells, QPointF(titleWidth, titleHeight)));
  painter.restore();
}

void PagePainter::paintRegion(QPainter& painter, const PageRegion& region) {
  if (region.rowCount() == 0 || region.columnCount() == 0) return;
  paintFills(painter, region);
  paintTexts(painter, region);
  paintBorders(painter, region);
  paintPictures(painter, region);
}

void PagePainter::paintFills(QPainter& painter, const PageRegion& g) {
  for (int i = 0; i < g.rowCount(); ++i) {
    // Neighbours with the same fill are filled as one rectangle.
    int runStart = -1;
    const FillFormat* run = nullptr;
    for (int j = 0; j <= g.columnCount(); ++j) {
      const RegionCell* c = j < g.columnCount() ? &g.cell(i, j) : nullptr;
      const FillFormat* f = c && c->merge < 0 && hasFill(c->format->fill) ? &c->format->fill : nullptr;
      if (runStart >= 0 && (!f || !(*f == *run))) {
        fillRect(painter, QRectF(QPointF(g.left(runStart), g.top(i)), QPointF(g.left(j), g.top(i + 1))),
                 *run);
        runStart = -1;
      }
      if (runStart < 0 && f) {
        runStart = j;
        run = f;
      }
    }
  }
  for (const RangeRect& m : g.merges()) {
    const CellFormat& f = m_sheet.formatAt(m.top, m.left);
    if (hasFill(f.fill)) fillRect(painter, g.rectOf(m).intersected(g.area()), f.fill);
  }
}

void PagePainter::paintTexts(QPainter& painter, const PageRegion& g) {
  GlyphBatch batch;
  for (int i = 0; i < g.rowCount(); ++i)
    for (int j = 0; j < g.columnCount(); ++j) {
      const RegionCell& c = g.cell(i, j);
      if (c.merge >= 0 || !c.hasContent()) continue;
      const QRectF box(QPointF(g.left(j), g.top(i)), QPointF(g.left(j + 1), g.top(i + 1)));
      paintCellText(painter, g, g.row(i), g.column(j), box, i, j, batch);
    }
  for (const RangeRect& m : g.merges()) paintCellText(painter, g, m.top, m.left, g.rectOf(m), -1, -1, batch);
  batch.flush(painter);
}

// i, j: the cell's place in the region when it is a plain cell (its text may run into empty
// neighbours); -1 for a merged area.
void PagePainter::paintCellText(QPainter& painter, const PageRegion& g, int row, int col, QRectF box, int i,
                                int j, GlyphBatch& batch) {
  const store::Cell* cell = m_sheet.grid.cell(row, col);
  if (!cell || cell->kind == store::CellKind::Empty) return;
  const QString text = m_sheet.displayText(row, col);
  if (text.isEmpty()) return;
  const Value::Type type = typeOf(m_sheet, *cell, row, col);
  const CellFormat& format = m_sheet.formatAt(row, col);
  const store::Runs* runs =
      cell->hasRuns() && cell->kind == store::CellKind::Text ? m_sheet.runs(row, col) : nullptr;
  const CellText ct(m_fonts, text, format, runs, type, m_indentUnit);

  if (i >= 0) {
    auto isFree = [&](int k) {
      const RegionCell& n = g.cell(i, k);
      return n.merge < 0 && !n.hasContent();
    };
    if (format.alignment.horizontal == XlHAlign::CenterAcrossSelection) {
      for (int k = j + 1; k < g.columnCount() && isFree(k) &&
                          g.cell(i, k).format->alignment.horizontal == XlHAlign::CenterAcrossSelection;
           ++k)
        box.setRight(g.left(k + 1));
    }
    CellText::Spill spill = ct.spill(box);
    for (int k = j + 1; spill.right > 0 && k < g.columnCount() && isFree(k); ++k) {
      box.setRight(g.left(k + 1));
      spill.right -= g.left(k + 1) - g.left(k);
    }
    for (int k = j - 1; spill.left > 0 && k >= 0 && isFree(k); --k) {
      box.setLeft(g.left(k));
      spill.left -= g.left(k + 1) - g.left(k);
    }
  }
  ct.draw(painter, box, box.intersected(g.area()), batch);
}

const QImage& PagePainter::image(int index) {
  const store::Picture& p = m_sheet.pictures[static_cast<size_t>(index)];
  auto it = m_images.find(p.id);
  if (it != m_images.end()) return it->second;
  QImage img = QImage::fromData(p.data, p.format.toLatin1().constData());
  if (img.isNull()) img = QImage::fromData(p.data);
  return m_images.emplace(p.id, std::move(img)).first->second;
}

void PagePainter::paintPictures(QPainter& painter, const PageRegion& g) {
  const RangeRect& r = g.rect();
  for (size_t k = 0; k < m_sheet.pictures.size(); ++k) {
    const store::Picture& p = m_sheet.pictures[k];
    if (p.anchorRow > r.bottom || p.anchorCol > r.right || p.width <= 0 || p.height <= 0) continue;
    const QRectF place(g.columnEdge(p.anchorCol) + p.offsetX, g.rowEdge(p.anchorRow) + p.offsetY, p.width,
                       p.height);
    if (!place.intersects(g.area())) continue;
    const QImage& img = image(static_cast<int>(k));
    if (img.isNull()) continue;
    painter.save();
    painter.setClipRect(g.area(), Qt::IntersectClip);
    painter.drawImage(place, img);
    painter.restore();
  }
}

}  // namespace xl::pdf
