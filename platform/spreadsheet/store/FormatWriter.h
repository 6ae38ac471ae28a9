#pragma once
// Writes formats over rectangles of a sheet with the spreadsheet's precedence, cheaply for whole
// rows, columns and sheets:
// - the whole sheet changes the sheet format and every row, column and cell format there is;
// - whole columns change their column formats, the cells of those columns that have a format of
//   their own, and the crossings with formatted rows (which would otherwise show the row format);
// - whole rows likewise with row formats and the crossings with formatted columns;
// - any other rectangle gives each of its cells a format of its own.
// So whatever was written last over a cell is what it shows, and a million-row column costs
// one column record plus the rows that have formats of their own.
//
// Borders live in cells as edges. An edge between two cells is set on both of them when both
// lie in the rectangle; at the rectangle's border the edge is set on the inner cell and cleared
// on the outer one, so the shared line has one value. effectiveBorder() reads an edge the way it
// shows: the cell's own edge, else the neighbour's opposite edge.

#include <functional>
#include <optional>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/store/SheetStore.h"

namespace xl::store {

using FormatEdit = std::function<void(CellFormat&)>;
using BorderEdit = std::function<void(BorderLine&)>;

void applyFormat(SheetStore& sheet, const RangeRect& rect, const FormatEdit& edit);

// Sets font parts on whole cells; the same parts are dropped from the cells' character runs,
// as a font given to a cell applies to all of its text.
void applyFont(SheetStore& sheet, const RangeRect& rect, const FontDelta& delta);

// Edits one border of a rectangle: an outer edge, the inside lines, or a diagonal.
void applyBorder(SheetStore& sheet, const RangeRect& rect, XlBordersIndex which, const BorderEdit& edit);

// The line shown on an edge of a cell.
BorderLine effectiveBorder(const SheetStore& sheet, int row, int col, Edge edge);

// What the lines of one border of a rectangle are: none, all the same, or mixed.
struct BorderQuery {
  enum class Kind { None, Uniform, Mixed };
  Kind kind = Kind::None;
  BorderLine line;  // the common line when Uniform
};
BorderQuery queryBorder(const SheetStore& sheet, const RangeRect& rect, XlBordersIndex which);

}  // namespace xl::store
