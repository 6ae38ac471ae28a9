#include "platform/spreadsheet/store/FormatWriter.h"

#include <algorithm>
#include <unordered_map>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

namespace {

using Memo = std::unordered_map<StyleId, StyleId>;

void giveStyle(Cell& c, StyleId s) {
  c.style = s;
  c.flags |= Cell::kHasStyle;
}

void applyWholeSheet(SheetGrid& g, StylePool& pool, const FormatEdit& edit, Memo& memo) {
  auto derive = [&](StyleId id) { return pool.derive(id, edit, &memo); };
  g.sheetStyle = derive(g.sheetStyle);
  for (int c = 1; c <= g.columnLimit(); ++c) {
    ColumnInfo& ci = g.ensureColumn(c);
    if (ci.hasStyle) ci.style = derive(ci.style);
  }
  for (int r = 1; r <= g.rowLimit(); ++r) {
    Row* row = g.row(r);
    if (!row) continue;
    if (row->hasStyle) row->style = derive(row->style);
    for (Cell& c : row->cells)
      if (c.hasStyle()) c.style = derive(c.style);
  }
}

void applyWholeColumns(SheetGrid& g, StylePool& pool, const RangeRect& rc, const FormatEdit& edit,
                       Memo& memo) {
  auto derive = [&](StyleId id) { return pool.derive(id, edit, &memo); };
  for (int c = rc.left; c <= rc.right; ++c) {
    ColumnInfo& ci = g.ensureColumn(c);
    ci.style = derive(ci.hasStyle ? ci.style : g.sheetStyle);
    ci.hasStyle = true;
  }
  for (int r = 1; r <= g.rowLimit(); ++r) {
    Row* row = g.row(r);
    if (!row) continue;
    if (row->hasStyle) {
      // The crossing shows the row format today; it becomes a cell format of its own.
      row->ensure(rc.right);
      row->ensure(rc.left);
      for (int c = rc.left; c <= rc.right; ++c) {
        Cell& cell = *row->find(c);
        giveStyle(cell, derive(cell.hasStyle() ? cell.style : row->style));
      }
    } else {
      for (int c = std::max(rc.left, row->firstCol); c <= std::min(rc.right, row->lastCol()); ++c) {
        Cell& cell = *row->find(c);
        if (cell.hasStyle()) cell.style = derive(cell.style);
      }
    }
  }
}

void applyWholeRows(SheetGrid& g, StylePool& pool, const RangeRect& rc, const FormatEdit& edit, Memo& memo) {
  auto derive = [&](StyleId id) { return pool.derive(id, edit, &memo); };
  std::vector<int> styledColumns;
  for (int c = 1; c <= g.columnLimit(); ++c)
    if (g.column(c)->hasStyle) styledColumns.push_back(c);
  for (int r = rc.top; r <= rc.bottom; ++r) {
    Row& row = g.ensureRow(r);
    const bool had = row.hasStyle;
    for (Cell& c : row.cells)
      if (c.hasStyle()) c.style = derive(c.style);
    if (!had) {
      // Crossings with formatted columns showed the column format; they keep it, changed.
      for (int col : styledColumns) {
        Cell& cell = row.ensure(col);
        if (!cell.hasStyle()) giveStyle(cell, derive(g.column(col)->style));
      }
    }
    row.style = derive(had ? row.style : g.sheetStyle);
    row.hasStyle = true;
  }
}

void applyBlock(SheetGrid& g, StylePool& pool, const RangeRect& rc, const FormatEdit& edit, Memo& memo) {
  for (int r = rc.top; r <= rc.bottom; ++r) {
    Row& row = g.ensureRow(r);
    row.ensure(rc.right);
    row.ensure(rc.left);
    for (int c = rc.left; c <= rc.right; ++c) {
      Cell& cell = *row.find(c);
      const StyleId base = cell.hasStyle() ? cell.style : (row.hasStyle ? row.style : g.columnStyle(c));
      giveStyle(cell, pool.derive(base, edit, &memo));
    }
  }
}

Edge opposite(Edge e) {
  switch (e) {
    case Edge::Left:
      return Edge::Right;
    case Edge::Right:
      return Edge::Left;
    case Edge::Top:
      return Edge::Bottom;
    case Edge::Bottom:
      return Edge::Top;
    default:
      return e;
  }
}

// Clears `edge` on the cells of a strip that show a line there (the outer side of a range's
// border), without giving a format to cells that have no such line.
void clearEdge(SheetStore& s, const RangeRect& strip, Edge edge) {
  auto clear = [edge](CellFormat& f) { f.border(edge) = BorderLine(); };
  if (isWholeRows(strip) || isWholeColumns(strip)) {
    applyFormat(s, strip, clear);
    return;
  }
  Memo memo;
  for (int r = strip.top; r <= strip.bottom; ++r)
    for (int c = strip.left; c <= strip.right; ++c) {
      const StyleId eff = s.styleAt(r, c);
      if (s.book.styles.get(eff).border(edge).isNone()) continue;
      s.setCellStyle(r, c, s.book.styles.derive(eff, clear, &memo));
    }
}

void editEdge(SheetStore& s, const RangeRect& rc, Edge edge, const BorderEdit& edit) {
  if (rc.top > rc.bottom || rc.left > rc.right) return;
  applyFormat(s, rc, [&](CellFormat& f) { edit(f.border(edge)); });
}

// Calls f(row, col) for the cells of a rectangle that can differ. Rows more than one past the
// last row record show the same formats and neighbours, and so do columns past every record:
// the first of each such run stands for all of them.
template <typename F>
void forEachDistinctCell(const SheetStore& s, const RangeRect& rc, F f) {
  const SheetGrid& g = s.grid;
  int maxCol = g.columnLimit();
  for (int r = rc.top; r <= std::min(rc.bottom, g.rowLimit()); ++r)
    if (const Row* row = g.row(r)) maxCol = std::max(maxCol, row->lastCol());
  const int lastRow = std::min(rc.bottom, g.rowLimit() + 2);
  const int lastCol = std::min(rc.right, maxCol + 2);
  for (int r = rc.top; r <= lastRow; ++r)
    for (int c = rc.left; c <= lastCol; ++c) f(r, c);
}

// Whether the edit changes the format of a cell of the rectangle, or of a row, a column or the
// sheet it covers whole (the format new cells there take). Rows and columns past the last record
// show the same formats: the first of each such run stands for the rest.
bool changesFormat(const SheetStore& s, const RangeRect& rc, const FormatEdit& edit, Memo& memo) {
  const SheetGrid& g = s.grid;
  const auto differs = [&](StyleId id) { return s.book.styles.derive(id, edit, &memo) != id; };
  const bool allColumns = isWholeRows(rc), allRows = isWholeColumns(rc);
  if (allColumns && allRows && differs(g.sheetStyle)) return true;
  const int lastRow = std::min(rc.bottom, std::max(rc.top, g.rowLimit() + 1));
  const int recordsRight = std::min(rc.right, std::max(rc.left, g.columnLimit() + 1));
  if (allRows)
    for (int c = rc.left; c <= recordsRight; ++c)
      if (differs(g.columnStyle(c))) return true;
  for (int r = rc.top; r <= lastRow; ++r) {
    const Row* row = g.row(r);
    if (allColumns && differs(row && row->hasStyle ? row->style : g.sheetStyle)) return true;
    const int right = std::min(rc.right, std::max(recordsRight, row ? row->lastCol() + 1 : 0));
    for (int c = rc.left; c <= right; ++c)
      if (differs(g.effectiveStyle(r, c))) return true;
  }
  return false;
}

// Before an edit of whole columns or of the whole sheet: the rows whose records it changes are
// kept, not every row. A row of a format of its own changes where it crosses the columns (the
// crossings take a format of their own; over the whole sheet, only when the edit changes the
// row's format), and so does a row with a cell of a format of its own that the edit changes.
void keepChangedRows(SheetStore& s, const RangeRect& rc, bool wholeSheet, const FormatEdit& edit,
                     Memo& memo) {
  const SheetGrid& g = s.grid;
  const auto differs = [&](StyleId id) { return s.book.styles.derive(id, edit, &memo) != id; };
  for (int r = 1; r <= g.rowLimit(); ++r) {
    const Row* row = g.row(r);
    if (!row) continue;
    bool changes = row->hasStyle && (!wholeSheet || differs(row->style));
    for (int c = std::max(rc.left, row->firstCol); !changes && c <= std::min(rc.right, row->lastCol()); ++c) {
      const Cell& cell = *row->find(c);
      changes = cell.hasStyle() && differs(cell.style);
    }
    if (changes) s.keepRows(r, r);
  }
}

}  // namespace

void applyFormat(SheetStore& s, const RangeRect& rc, const FormatEdit& edit) {
  SheetGrid& g = s.grid;
  StylePool& pool = s.book.styles;
  Memo memo;
  // A format the cells show already is no change (and no undo step).
  if (!changesFormat(s, rc, edit, memo)) return;
  const bool allColumns = isWholeRows(rc), allRows = isWholeColumns(rc);
  if (allRows) {
    s.keepColumns();
    if (s.book.undo.keeping()) keepChangedRows(s, rc, allColumns, edit, memo);
  } else {
    s.keepRows(rc.top, rc.bottom);
  }
  if (allColumns && allRows) {
    applyWholeSheet(g, pool, edit, memo);
    s.noteAllRowsChanged();
  } else if (allRows) {
    applyWholeColumns(g, pool, rc, edit, memo);
    s.noteAllRowsChanged();
  } else if (allColumns) {
    applyWholeRows(g, pool, rc, edit, memo);
    s.noteRowsChanged(rc.top, rc.bottom);
  } else {
    applyBlock(g, pool, rc, edit, memo);
    s.noteRowsChanged(rc.top, rc.bottom);
  }
  s.book.touchLayout();
}

void applyFont(SheetStore& s, const RangeRect& rc, const FontDelta& delta) {
  applyFormat(s, rc, [&](CellFormat& f) { f.font = delta.over(f.font); });
  bool runsChanged = false;
  for (int r = rc.top; r <= std::min(rc.bottom, s.grid.rowLimit()); ++r) {
    Row* row = s.grid.row(r);
    if (!row || !row->runs) continue;
    std::vector<int> cols;
    for (const auto& [col, runs] : *row->runs)
      if (col >= rc.left && col <= rc.right) cols.push_back(col);
    for (int col : cols) {
      Runs runs = (*row->runs)[col];
      for (Run& run : runs) run.font.clear(delta);
      runs.erase(std::remove_if(runs.begin(), runs.end(), [](const Run& x) { return x.font.isEmpty(); }),
                 runs.end());
      runsChanged = s.setRuns(r, col, std::move(runs)) || runsChanged;
    }
  }
  if (runsChanged) s.book.touchLayout();
}

void applyBorder(SheetStore& s, const RangeRect& rc, XlBordersIndex which, const BorderEdit& edit) {
  const bool allRows = isWholeColumns(rc), allColumns = isWholeRows(rc);
  switch (which) {
    case XlBordersIndex::EdgeLeft:
      editEdge(s, {rc.top, rc.left, rc.bottom, rc.left}, Edge::Left, edit);
      if (rc.left > 1) clearEdge(s, {rc.top, rc.left - 1, rc.bottom, rc.left - 1}, Edge::Right);
      break;
    case XlBordersIndex::EdgeRight:
      editEdge(s, {rc.top, rc.right, rc.bottom, rc.right}, Edge::Right, edit);
      if (rc.right < kMaxColumns) clearEdge(s, {rc.top, rc.right + 1, rc.bottom, rc.right + 1}, Edge::Left);
      break;
    case XlBordersIndex::EdgeTop:
      editEdge(s, {rc.top, rc.left, rc.top, rc.right}, Edge::Top, edit);
      if (rc.top > 1) clearEdge(s, {rc.top - 1, rc.left, rc.top - 1, rc.right}, Edge::Bottom);
      break;
    case XlBordersIndex::EdgeBottom:
      editEdge(s, {rc.bottom, rc.left, rc.bottom, rc.right}, Edge::Bottom, edit);
      if (rc.bottom < kMaxRows) clearEdge(s, {rc.bottom + 1, rc.left, rc.bottom + 1, rc.right}, Edge::Top);
      break;
    case XlBordersIndex::InsideVertical:
      if (rc.left == rc.right) break;
      if (allColumns) {
        // Whole rows: the sheet's first and last column edges are the sheet's own border,
        // so setting both edges of every column is the same line and stays cheap.
        editEdge(s, rc, Edge::Left, edit);
        editEdge(s, rc, Edge::Right, edit);
      } else {
        editEdge(s, {rc.top, rc.left, rc.bottom, rc.right - 1}, Edge::Right, edit);
        editEdge(s, {rc.top, rc.left + 1, rc.bottom, rc.right}, Edge::Left, edit);
      }
      break;
    case XlBordersIndex::InsideHorizontal:
      if (rc.top == rc.bottom) break;
      if (allRows) {
        editEdge(s, rc, Edge::Top, edit);
        editEdge(s, rc, Edge::Bottom, edit);
      } else {
        editEdge(s, {rc.top, rc.left, rc.bottom - 1, rc.right}, Edge::Bottom, edit);
        editEdge(s, {rc.top + 1, rc.left, rc.bottom, rc.right}, Edge::Top, edit);
      }
      break;
    case XlBordersIndex::DiagonalDown:
      editEdge(s, rc, Edge::DiagonalDown, edit);
      break;
    case XlBordersIndex::DiagonalUp:
      editEdge(s, rc, Edge::DiagonalUp, edit);
      break;
  }
}

BorderLine effectiveBorder(const SheetStore& s, int row, int col, Edge edge) {
  const BorderLine& own = s.formatAt(row, col).border(edge);
  if (!own.isNone()) return own;
  int r = row, c = col;
  switch (edge) {
    case Edge::Left:
      --c;
      break;
    case Edge::Right:
      ++c;
      break;
    case Edge::Top:
      --r;
      break;
    case Edge::Bottom:
      ++r;
      break;
    default:
      return own;
  }
  if (r < 1 || c < 1 || r > kMaxRows || c > kMaxColumns) return own;
  return s.formatAt(r, c).border(opposite(edge));
}

BorderQuery queryBorder(const SheetStore& s, const RangeRect& rc, XlBordersIndex which) {
  RangeRect cells = rc;
  Edge edge = Edge::Left;
  switch (which) {
    case XlBordersIndex::EdgeLeft:
      cells.right = rc.left;
      edge = Edge::Left;
      break;
    case XlBordersIndex::EdgeRight:
      cells.left = rc.right;
      edge = Edge::Right;
      break;
    case XlBordersIndex::EdgeTop:
      cells.bottom = rc.top;
      edge = Edge::Top;
      break;
    case XlBordersIndex::EdgeBottom:
      cells.top = rc.bottom;
      edge = Edge::Bottom;
      break;
    case XlBordersIndex::InsideVertical:
      cells.right = rc.right - 1;
      edge = Edge::Right;
      break;
    case XlBordersIndex::InsideHorizontal:
      cells.bottom = rc.bottom - 1;
      edge = Edge::Bottom;
      break;
    case XlBordersIndex::DiagonalDown:
      edge = Edge::DiagonalDown;
      break;
    case XlBordersIndex::DiagonalUp:
      edge = Edge::DiagonalUp;
      break;
  }
  BorderQuery q;
  if (cells.left > cells.right || cells.top > cells.bottom) return q;
  bool first = true, anyLine = false, mixed = false;
  forEachDistinctCell(s, cells, [&](int r, int c) {
    if (mixed) return;
    const BorderLine line = effectiveBorder(s, r, c, edge);
    if (first) {
      q.line = line;
      first = false;
    } else if (!(line == q.line) && !(line.isNone() && q.line.isNone())) {
      mixed = true;
    }
    anyLine = anyLine || !line.isNone();
  });
  if (mixed)
    q.kind = BorderQuery::Kind::Mixed;
  else if (anyLine)
    q.kind = BorderQuery::Kind::Uniform;
  else
    q.kind = BorderQuery::Kind::None;
  return q;
}

}  // namespace xl::store
