#pragma once
// One rectangle of cells as a page prints it: the page's own cells, or the title rows or
// columns repeated on it. Only shown rows and columns take part (hidden ones measure 0 and
// print nothing); each has its edges in content points, and each cell its format, whether it
// holds content and the merged area it lies in.

#include <QRectF>

#include <vector>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/StylePool.h"

namespace xl::store {
class SheetStore;
struct Cell;
}  // namespace xl::store

namespace xl::pdf {

struct RegionCell {
  const store::Cell* cell = nullptr;  // null: no record (empty)
  StyleId style = kDefaultStyle;
  const CellFormat* format = nullptr;
  int merge = -1;  // index into PageRegion::merges
  bool hasContent() const;
};

class PageRegion {
 public:
  // The cells of `rect` placed with their top-left corner at `at`.
  PageRegion(const store::SheetStore& sheet, const RangeRect& rect, QPointF at);

  const RangeRect& rect() const { return m_rect; }
  QRectF area() const;  // in content points
  int rowCount() const { return static_cast<int>(m_rows.size()); }
  int columnCount() const { return static_cast<int>(m_cols.size()); }
  int row(int i) const { return m_rows[static_cast<size_t>(i)]; }     // sheet row of shown row i
  int column(int j) const { return m_cols[static_cast<size_t>(j)]; }  // sheet column of shown column j
  double top(int i) const { return m_ys[static_cast<size_t>(i)]; }    // i may be rowCount(): the bottom
  double left(int j) const { return m_xs[static_cast<size_t>(j)]; }   // j may be columnCount(): the right
  const RegionCell& cell(int i, int j) const { return m_cells[static_cast<size_t>(i * columnCount() + j)]; }
  // The shown index of a sheet row (column); -1 when hidden or outside.
  int rowIndex(int row) const;
  int columnIndex(int col) const;

  // Edges of any sheet row or column, also outside the region (a merged area or picture that
  // reaches beyond it): the top of `row`, the left of `col`.
  double rowEdge(int row) const;
  double columnEdge(int col) const;
  QRectF rectOf(const RangeRect& cells) const;

  const std::vector<RangeRect>& merges() const { return m_merges; }

 private:
  const store::SheetStore& m_sheet;
  RangeRect m_rect;
  QPointF m_at;
  std::vector<int> m_rows, m_cols;
  std::vector<double> m_ys, m_xs;
  std::vector<int> m_rowIndex, m_colIndex;  // by offset from the rect's top (left); -1 hidden
  std::vector<RegionCell> m_cells;
  std::vector<RangeRect> m_merges;
};

}  // namespace xl::pdf
