#pragma once
// Where the cells of a worksheet's view lie on screen: the rows and columns the window shows, in
// pixels of the cells area, split into the frozen panes and the scrolling one.
//
// - Scale: points times zoom / 100 times the screen's logical dots per inch / 72.
// - Frozen panes (and a split, shown the same way): the first splitRow rows and splitColumn
//   columns of the sheet stay in place; the scrolling pane begins at the view's first row and
//   column shown (scrollRow, scrollColumn), never above the frozen ones.
// - Hidden rows and columns take no room and are not listed. Only what fits the area is listed,
//   the last row and column partly shown.

#include <QRectF>

#include <optional>
#include <vector>

#include "platform/spreadsheet/CellPos.h"

namespace xl::store {
class SheetStore;
}

namespace xl::view {

// One shown row or column: its number and its place in pixels along the area.
struct Line {
  int index = 0;
  double start = 0;
  double size = 0;
  double end() const { return start + size; }
};

// A pane: the cells it shows and where.
struct Pane {
  RangeRect cells;
  QRectF rect;  // pixels
};

class ViewLayout {
 public:
  // `area`: the cells' part of the window (pixels), right of the row headings and below the
  // column headings.
  ViewLayout(const store::SheetStore& sheet, const QRectF& area, double pixelsPerPoint);

  const QRectF& area() const { return m_area; }
  double scale() const { return m_scale; }
  const std::vector<Line>& rows() const { return m_rows; }
  const std::vector<Line>& columns() const { return m_cols; }
  int frozenRows() const { return m_frozenRows; }  // how many of rows() are frozen
  int frozenColumns() const { return m_frozenCols; }
  // The first row and column of the scrolling pane.
  int scrollRow() const { return m_scrollRow; }
  int scrollColumn() const { return m_scrollCol; }
  // Rows (columns) of the scrolling pane shown whole; at least 1.
  int wholeRows() const;
  int wholeColumns() const;

  // The panes with cells to show: the scrolling one, and the frozen ones when there are any.
  std::vector<Pane> panes() const;

  // The row (column) under a place along the area; the nearest shown one beyond either end.
  // None when nothing is shown.
  std::optional<int> rowAt(double y) const;
  std::optional<int> columnAt(double x) const;
  // The shown part of a rectangle of cells, in pixels; none when none of it is shown.
  std::optional<QRectF> rectOf(const RangeRect& cells) const;
  // The place of a shown row (column); none when it is not shown.
  const Line* row(int index) const;
  const Line* column(int index) const;
  // The top of any row (left of any column) in pixels, also outside the area: where it would be
  // were the scrolling pane long enough. A frozen row that is not shown counts from the top.
  double rowEdge(int row) const;
  double columnEdge(int col) const;

 private:
  const store::SheetStore& m_sheet;
  QRectF m_area;
  double m_scale = 1;
  std::vector<Line> m_rows, m_cols;
  int m_splitRows = 0, m_splitCols = 0;    // frozen rows and columns asked for
  int m_frozenRows = 0, m_frozenCols = 0;  // of them, laid
  int m_scrollRow = 1, m_scrollCol = 1;
};

}  // namespace xl::view
