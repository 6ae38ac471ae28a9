#include "platform/spreadsheet/pdf/PageRegion.h"

#include "platform/spreadsheet/store/SheetStore.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::pdf {

bool RegionCell::hasContent() const { return cell && cell->kind != store::CellKind::Empty; }

PageRegion::PageRegion(const store::SheetStore& sheet, const RangeRect& rect, QPointF at)
    : m_sheet(sheet), m_rect(rect), m_at(at) {
  double y = at.y();
  m_rowIndex.assign(static_cast<size_t>(rect.rows()), -1);
  for (int r = rect.top; r <= rect.bottom; ++r) {
    const double h = sheet.rowHeight(r);
    if (h <= 0) continue;
    m_rowIndex[static_cast<size_t>(r - rect.top)] = static_cast<int>(m_rows.size());
    m_rows.push_back(r);
    m_ys.push_back(y);
    y += h;
  }
  m_ys.push_back(y);
  double x = at.x();
  m_colIndex.assign(static_cast<size_t>(rect.columns()), -1);
  for (int c = rect.left; c <= rect.right; ++c) {
    const double w = sheet.columnWidth(c);
    if (w <= 0) continue;
    m_colIndex[static_cast<size_t>(c - rect.left)] = static_cast<int>(m_cols.size());
    m_cols.push_back(c);
    m_xs.push_back(x);
    x += w;
  }
  m_xs.push_back(x);

  m_cells.resize(m_rows.size() * m_cols.size());
  const StylePool& styles = sheet.book.styles;
  for (size_t i = 0; i < m_rows.size(); ++i) {
    const int r = m_rows[i];
    const store::Row* row = sheet.grid.row(r);
    for (size_t j = 0; j < m_cols.size(); ++j) {
      RegionCell& rc = m_cells[i * m_cols.size() + j];
      const int c = m_cols[j];
      rc.cell = row ? row->find(c) : nullptr;
      rc.style = sheet.grid.effectiveStyle(r, c);
      rc.format = &styles.get(rc.style);
    }
  }
  for (const RangeRect& m : sheet.merges.intersecting(rect)) {
    const int index = static_cast<int>(m_merges.size());
    m_merges.push_back(m);
    for (int r = std::max(m.top, rect.top); r <= std::min(m.bottom, rect.bottom); ++r) {
      const int i = rowIndex(r);
      if (i < 0) continue;
      for (int c = std::max(m.left, rect.left); c <= std::min(m.right, rect.right); ++c) {
        const int j = columnIndex(c);
        if (j >= 0) m_cells[static_cast<size_t>(i) * m_cols.size() + static_cast<size_t>(j)].merge = index;
      }
    }
  }
}

QRectF PageRegion::area() const {
  return QRectF(QPointF(m_xs.front(), m_ys.front()), QPointF(m_xs.back(), m_ys.back()));
}

int PageRegion::rowIndex(int row) const {
  if (row < m_rect.top || row > m_rect.bottom) return -1;
  return m_rowIndex[static_cast<size_t>(row - m_rect.top)];
}

int PageRegion::columnIndex(int col) const {
  if (col < m_rect.left || col > m_rect.right) return -1;
  return m_colIndex[static_cast<size_t>(col - m_rect.left)];
}

double PageRegion::rowEdge(int row) const {
  if (row >= m_rect.top && row <= m_rect.bottom + 1) {
    // The top of the first shown row from `row` on (a hidden row's edge is where the next begins).
    for (int r = row; r <= m_rect.bottom; ++r)
      if (const int i = rowIndex(r); i >= 0) return m_ys[static_cast<size_t>(i)];
    return m_ys.back();
  }
  if (row > m_rect.bottom) return m_ys.back() + m_sheet.rowsHeight(m_rect.bottom + 1, row - 1);
  return m_at.y() - m_sheet.rowsHeight(row, m_rect.top - 1);
}

double PageRegion::columnEdge(int col) const {
  if (col >= m_rect.left && col <= m_rect.right + 1) {
    for (int c = col; c <= m_rect.right; ++c)
      if (const int j = columnIndex(c); j >= 0) return m_xs[static_cast<size_t>(j)];
    return m_xs.back();
  }
  if (col > m_rect.right) return m_xs.back() + m_sheet.columnsWidth(m_rect.right + 1, col - 1);
  return m_at.x() - m_sheet.columnsWidth(col, m_rect.left - 1);
}

QRectF PageRegion::rectOf(const RangeRect& cells) const {
  return QRectF(QPointF(columnEdge(cells.left), rowEdge(cells.top)),
                QPointF(columnEdge(cells.right + 1), rowEdge(cells.bottom + 1)));
}

}  // namespace xl::pdf
