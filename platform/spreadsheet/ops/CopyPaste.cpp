// Range::copy (to a destination, or as the source of a later paste), pasteSpecial, and
// autoFill. A copy takes values, formulas (their relative references point the same way from
// the new cells: =A1 copied one row down becomes =A2), formats with borders, character runs,
// merged areas and links; copying whole rows takes their heights, whole columns their widths.
// The destination is the size of the source, from the destination's first cell.

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/store/CellMover.h"
#include "platform/spreadsheet/store/FormatWriter.h"
#include "platform/spreadsheet/store/TableEdits.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

using store::SheetStore;

// Which halves of a block putBlock writes. Merged areas go with the format; links need both
// halves.
struct Parts {
  bool content;
  bool format;
};

// A source block taken out before anything is written, so source and target may overlap.
struct Block {
  RangeRect area;  // cut to what the sheet uses when whole rows or columns
  // Indexed from 0 by row, then column, relative to the top left of area.
  std::vector<std::vector<store::CellSnapshot>> cells;
  std::vector<store::Row> rowRecords;      // whole rows: row formats and heights
  std::vector<store::ColumnInfo> columns;  // whole columns: widths and formats
  std::vector<RangeRect> merges;
  std::vector<store::Hyperlink> links;
  bool wholeRows = false;
  bool wholeColumns = false;
  // The source workbook's pool, not owned. Style ids in the block have meaning only with it, so
  // that workbook must stay open while the block is in use.
  const StylePool* styles = nullptr;
};

Block takeBlock(SheetStore& s, RangeRect a) {
  Block b;
  b.styles = &s.book.styles;
  // Both flags are read before the rectangle is cut, since afterwards it no longer spans the
  // sheet.
  b.wholeRows = isWholeRows(a);
  b.wholeColumns = isWholeColumns(a);
  // Whole rows or columns are cut at what the sheet uses.
  const auto used = b.wholeRows || b.wholeColumns ? s.usedRect() : std::nullopt;
  if (b.wholeRows) {
    // With B1:F9 in use, copying rows 2:3 takes A2:F3. An empty sheet still gives one column, so
    // the block is not empty.
    a.right = used ? std::max(used->right, 1) : 1;
    for (int r = a.top; r <= a.bottom; ++r) {
      const store::Row* row = s.grid.row(r);
      // A row the grid does not hold gets a default record, which keeps the records in step with
      // the row numbers.
      b.rowRecords.push_back(row ? row->clone() : store::Row());
    }
  }
  if (b.wholeColumns) {
    a.bottom = used ? std::max(used->bottom, 1) : 1;
    for (int c = a.left; c <= a.right; ++c) {
      const store::ColumnInfo* ci = s.grid.column(c);
      b.columns.push_back(ci ? *ci : store::ColumnInfo());
    }
  }
  b.area = a;
  for (int r = a.top; r <= a.bottom; ++r) {
    std::vector<store::CellSnapshot> row;
    for (int c = a.left; c <= a.right; ++c) row.push_back(store::takeSnapshot(s, r, c));
    b.cells.push_back(std::move(row));
  }
  // Merges that stick out of the block are left behind: copying A1:B2 does not take a merge over
  // B2:C2.
  for (const RangeRect& m : s.merges.intersecting(a))
    if (m.top >= a.top && m.bottom <= a.bottom && m.left >= a.left && m.right <= a.right)
      b.merges.push_back(m);
  // A link belongs to the block if its top left cell does, even when its anchor reaches further.
  for (const store::Hyperlink& h : s.hyperlinks)
    if (a.contains({h.anchor.top, h.anchor.left})) b.links.push_back(h);
  return b;
}

// An empty block with the same origin, for one row or column of a fill.
Block sliceOf(const Block& b) {
  // The caller fills in the area, cells and records. Merges and links stay empty, so a fill does
  // not repeat them.
  Block one;
  one.styles = b.styles;
  one.wholeRows = b.wholeRows;
  one.wholeColumns = b.wholeColumns;
  return one;
}

// Writes a block with its first cell at the given position. The order matters: bounds are checked,
// old state is kept for undo, sizes and row or column formats are set, old merges are removed,
// leftovers are cleared, cells are written, and then merges and links are added.
void putBlock(const Block& b, SheetStore& t, CellPos at, Parts parts) {
  // The shift for merges and links: a block from B2 put at D5 moves by 3 rows and 2 columns.
  const int dr = at.row - b.area.top, dc = at.col - b.area.left;
  const RangeRect target{at.row, at.col, at.row + b.area.rows() - 1, at.col + b.area.columns() - 1};
  // Tested before the first write, so a refused paste leaves the target unchanged. The cut area
  // counts here: a whole row cut to six columns and put at C ends at H.
  if (target.bottom > kMaxRows || target.right > kMaxColumns)
    throw platform::Error(QStringLiteral("Место вставки выходит за пределы листа"), 1004);
  if (b.wholeColumns) {
    t.keepColumns();
    // Clearing below the copied cells can reach any row in use, so these are kept too. The target
    // rows are kept separately, as they may lie past the row limit.
    t.keepRows(1, t.grid.rowLimit());
  }
  t.keepRows(target.top, target.bottom);
  if (parts.format) t.keepPart(store::SheetPart::Merges);
  if (parts.content && parts.format) t.keepPart(store::SheetPart::Links);
  if (parts.format) {
    // Rows and columns first: their formats and sizes, then the cells over them.
    for (size_t i = 0; i < b.rowRecords.size(); ++i) {
      const store::Row& src = b.rowRecords[i];
      store::Row& row = t.grid.ensureRow(at.row + static_cast<int>(i));
      row.height = src.height;
      row.hidden = src.hidden;
      row.hasStyle = src.hasStyle;
      // Within one workbook the style id can be used as it is. Between workbooks the format is
      // fetched from the source pool and interned in the target's, because ids of one pool mean
      // nothing in the other.
      row.style = src.hasStyle ? (b.styles == &t.book.styles ? src.style
                                                             : t.book.styles.intern(b.styles->get(src.style)))
                               : kDefaultStyle;
    }
    for (size_t i = 0; i < b.columns.size(); ++i) {
      const store::ColumnInfo& src = b.columns[i];
      store::ColumnInfo& col = t.grid.ensureColumn(at.col + static_cast<int>(i));
      col.width = src.width;
      col.hidden = src.hidden;
      col.hasStyle = src.hasStyle;
      col.style = src.hasStyle ? (b.styles == &t.book.styles ? src.style
                                                             : t.book.styles.intern(b.styles->get(src.style)))
                               : kDefaultStyle;
    }
    // A merge that overlaps the target even partly goes, making room for the block's own merges.
    t.merges.removeIntersecting(target);
  }
  // Pasting a row used to C over a row filled to H writes A:C and empties D:H. Without this the
  // old tail would remain beside the new cells.
  if (parts.content && (b.wholeRows || b.wholeColumns)) {
    // Whole rows (columns) replace whole rows (columns): what lies past the copied cells goes.
    for (int r = target.top; r <= std::min(b.wholeColumns ? kMaxRows : target.bottom, t.grid.rowLimit());
         ++r) {
      const store::Row* row = t.grid.row(r);
      if (!row) continue;
      // A row without cells has no positive firstCol, and the second condition then skips it.
      for (int c = row->firstCol; c <= row->lastCol() && row->firstCol > 0; ++c) {
        const bool inRows = r >= target.top && r <= target.bottom;
        const bool inCols = c >= target.left && c <= target.right;
        // Cells inside the target are left alone here, since the loop below writes them.
        const bool replaced = b.wholeRows ? inRows && !inCols : inCols && !inRows;
        if (replaced && t.grid.cell(r, c)->kind != store::CellKind::Empty) t.clearContent(r, c);
      }
    }
  }
  for (int i = 0; i < b.area.rows(); ++i)
    for (int j = 0; j < b.area.columns(); ++j) {
      const int r = at.row + i, c = at.col + j;
      // Character runs of the old text are dropped first, so they cannot stay on the new text.
      if (parts.content) t.setRuns(r, c, {});
      store::putSnapshot(t, r, c, b.cells[static_cast<size_t>(i)][static_cast<size_t>(j)], parts.content,
                         parts.format, *b.styles);
    }
  if (parts.format) {
    for (const RangeRect& m : b.merges) t.merges.add({m.top + dr, m.left + dc, m.bottom + dr, m.right + dc});
  }
  if (parts.content && parts.format) {
    auto& links = t.hyperlinks;
    // Old links go before the copied ones are added, otherwise a cell could end up with two. The
    // block holds its own copies, so an overlapping source loses nothing.
    links.erase(std::remove_if(links.begin(), links.end(),
                               [&](const store::Hyperlink& h) {
                                 return target.contains({h.anchor.top, h.anchor.left});
                               }),
                links.end());
    // Taken by value because the anchor is shifted and the block is const.
    for (store::Hyperlink h : b.links) {
      h.anchor = {h.anchor.top + dr, h.anchor.left + dc, h.anchor.bottom + dr, h.anchor.right + dc};
      links.push_back(h);
    }
  }
  if (b.columns.empty())
    t.noteRowsChanged(target.top, target.bottom);
  else
    t.noteAllRowsChanged();  // column formats changed under every row
  t.book.touchLayout();
}

}  // namespace

void Range::copy(const Range& destination) const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  // The first area alone is copied, and it is read in full before the target is touched. The
  // destination may be in another workbook and gives just its first cell.
  const Block block = takeBlock(s, m_areas.front());
  auto targetBook = destination.lockedBook();
  SheetStore& t = destination.sheetStore(*targetBook);
  const RangeRect d = destination.rect();
  putBlock(block, t, {d.top, d.left}, {true, true});
  detail::raiseChange(
      *targetBook, t.id,
      {RangeRect{d.top, d.left, d.top + block.area.rows() - 1, d.left + block.area.columns() - 1}});
}

namespace {

// The source of a move left empty and unformatted, its merges and links gone.
void emptyForMove(SheetStore& s, const RangeRect& a) {
  // Rows past the limit hold no cells, so there is no content to clear there; the format below is
  // still applied to the full rectangle.
  for (int r = a.top; r <= std::min(a.bottom, s.grid.rowLimit()); ++r)
    for (int c = a.left; c <= a.right; ++c)
      if (s.grid.cell(r, c)) {
        s.clearContent(r, c);
        s.setRuns(r, c, {});
      }
  // A copy rather than a reference into the pool, so it does not depend on the pool staying put
  // while formats are written.
  const CellFormat plain = s.book.styles.get(kDefaultStyle);
  store::applyFormat(s, a, [&plain](CellFormat& f) { f = plain; });
  s.keepPart(store::SheetPart::Merges);
  s.merges.removeIntersecting(a);
  s.keepPart(store::SheetPart::Links);
  auto& links = s.hyperlinks;
  links.erase(std::remove_if(links.begin(), links.end(),
                             [&](const store::Hyperlink& h) {
                               return a.contains({h.anchor.top, h.anchor.left});
                             }),
              links.end());
}

// Every formula and name of the workbook outside the moved cells, pointed where the move took
// the cells it refers to.
void followMove(store::WorkbookStore& book, const formula::CellMove& move) {
  const RangeRect target = move.target();
  for (SheetStore* s : book.tabOrder())
    for (int i = 0; i < s->grid.formulaSlotCount(); ++i) {
      const auto slot = static_cast<quint32>(i);
      store::FormulaSlot& f = s->grid.formula(slot);
      // Formulas inside the target were already adjusted by cut() while they sat in the block; a
      // second pass could shift them again.
      if (!f.live || f.formula.isNull() || (s->id == move.toSheet && target.contains(f.pos))) continue;
      // If A1:A3 moves to C1, =SUM(A1:A3) in E1 becomes =SUM(C1:C3). The formula's own cell does
      // not move, so its old and new positions are the same.
      formula::Formula after = f.formula.moved(move, s->id, f.pos, s->id, f.pos);
      // Formulas the move does not touch are skipped, which spares the undo record and the
      // registration.
      if (after.isSameAs(f.formula)) continue;
      s->keepRows(f.pos.row, f.pos.row);
      // Unregistering must happen while the slot still holds the old formula, and registering once
      // the new one is in with its row reach updated; otherwise the book would track the wrong
      // references.
      book.unregisterFormula(s->id, slot);
      f.formula = std::move(after);
      s->grid.setRowReach(slot, f.formula.lastRowOn(s->id, s->id, f.pos));
      book.registerFormula(s->id, slot);
    }
  for (store::DefinedName& n : book.names) {
    if (n.formula.isNull()) continue;
    // A name sits in no cell, so A1 of its host sheet serves as both the old and the new position.
    formula::Formula after = n.formula.moved(move, n.hostSheet, {1, 1}, n.hostSheet, {1, 1});
    if (after.isSameAs(n.formula)) continue;
    book.undo.keepNames();
    n.formula = std::move(after);
  }
  book.touch();
}

}  // namespace

// A move within one workbook: the block is taken and its formulas adjusted, the source is emptied,
// the block is put down, tables are moved, and the remaining formulas and names are redirected.
void Range::cut(const Range& destination) const {
  if (m_areas.size() != 1)
    throw platform::Error(QStringLiteral("Вырезать можно только один прямоугольник ячеек"), 1004);
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  auto targetBook = destination.lockedBook();
  // Between workbooks this is a copy followed by clearing the source; formulas elsewhere are not
  // redirected.
  if (targetBook != book) {
    copy(destination);
    clear();
    return;
  }
  SheetStore& t = destination.sheetStore(*book);
  Block block = takeBlock(s, m_areas.front());
  const RangeRect d = destination.rect();
  const formula::CellMove move{s.id, block.area, t.id, {d.top, d.left}};
  const RangeRect to = move.target();
  // putBlock makes the same test, but by then the source has been emptied. Testing here keeps the
  // cells in place when the move is refused.
  if (to.bottom > kMaxRows || to.right > kMaxColumns)
    throw platform::Error(QStringLiteral("Место вставки выходит за пределы листа"), 1004);
  // The cells move alone: rows and columns keep their sizes and formats.
  block.rowRecords.clear();
  block.columns.clear();
  // With the flags off, putBlock also leaves the cells beyond the moved ones alone.
  block.wholeRows = block.wholeColumns = false;
  for (int i = 0; i < block.area.rows(); ++i)
    for (int j = 0; j < block.area.columns(); ++j) {
      store::CellSnapshot& c = block.cells[static_cast<size_t>(i)][static_cast<size_t>(j)];
      // Unlike in a copy, references follow the move: with A1:A2 moved to C1, =A1+B1 in A2 becomes
      // =C1+B1 in C2. Both positions are passed because relative references depend on the cell
      // that holds them.
      if (c.kind == store::CellKind::Formula && !c.formula.isNull())
        c.formula = c.formula.moved(move, s.id, {block.area.top + i, block.area.left + j}, t.id,
                                    {to.top + i, to.left + j});
    }
  // Must come before putBlock, as the two areas may overlap: moving A1:A3 to A2 and emptying
  // afterwards would wipe A2:A3.
  emptyForMove(s, block.area);
  putBlock(block, t, move.to, {true, true});
  store::moveTables(s, block.area, t, move.to);
  // Runs after putBlock, because it tells moved formulas by their place in the target.
  followMove(*book, move);
  detail::raiseChange(*book, s.id, {block.area});
  detail::raiseChange(*book, t.id, {to});
}

// Records where the source is, not what it holds. The cells are read at paste time, so edits made
// in between are pasted too.
void Range::copy() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  store::ApplicationStore& app = detail::appOf(*book);
  app.cutCopyMode = XlCutCopyMode::Copy;
  app.copyBook = book;
  app.copySheet = s.id;
  app.copyRect = m_areas.front();
}

void Range::pasteSpecial(XlPasteType type) const {
  auto book = lockedBook();
  SheetStore& t = sheetStore(*book);
  store::ApplicationStore& app = detail::appOf(*book);
  auto sourceBook = app.copyBook.lock();
  // The source may have been closed or its sheet deleted since the copy, so both are looked up
  // again.
  if (app.cutCopyMode == XlCutCopyMode::None || !sourceBook || !sourceBook->sheet(app.copySheet))
    throw platform::Error(QStringLiteral("Нечего вставлять: сначала скопируйте диапазон"), 1004);
  Parts parts{true, true};
  switch (type) {
    case XlPasteType::All:
      break;
    case XlPasteType::Formats:
      parts = {false, true};
      break;
    // Both write content without formats; the step below that turns formulas into results sets
    // Values apart.
    case XlPasteType::Formulas:
    case XlPasteType::Values:
      parts = {true, false};
      break;
    default:
      throw platform::Error(QStringLiteral("Этот вид специальной вставки не поддерживается"), 1004);
  }
  Block block = takeBlock(*sourceBook->sheet(app.copySheet), app.copyRect);
  // A formula =A1*2 whose last result is 10 goes in as 10. The change is made in the block, so the
  // source keeps its formula.
  if (type == XlPasteType::Values) {
    for (auto& row : block.cells)
      for (auto& cell : row)
        if (cell.kind == store::CellKind::Formula) {
          cell.kind = store::CellKind::Number;  // any non-formula kind: the value goes in
          cell.value = cell.cached;
        }
  }
  const RangeRect d = m_areas.front();
  putBlock(block, t, {d.top, d.left}, parts);
  // Pasting formats alone changes no cell content, so no change is raised.
  if (parts.content)
    detail::raiseChange(
        *book, t.id,
        {RangeRect{d.top, d.left, d.top + block.area.rows() - 1, d.left + block.area.columns() - 1}});
}

void Range::autoFill(const Range& destination, XlAutoFillType type) const {
  if (type != XlAutoFillType::FillFormats && type != XlAutoFillType::FillCopy)
    throw platform::Error(QStringLiteral("Автозаполнение поддерживает только копирование и форматы"), 1004);
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect src = m_areas.front();
  const RangeRect dst = destination.rect();
  // Equal columns mean a fill up or down, equal rows a fill left or right. If the destination
  // equals the source, both hold and the loop skips every row.
  const bool alongRows = dst.left == src.left && dst.right == src.right;
  const bool alongColumns = dst.top == src.top && dst.bottom == src.bottom;
  if (destination.sheetId() != m_sheet || !dst.contains({src.top, src.left}) ||
      !dst.contains({src.bottom, src.right}) || (!alongRows && !alongColumns))
    throw platform::Error(
        QStringLiteral("Диапазон автозаполнения должен продолжать исходный в одном направлении"), 1004);
  // Taken once, so rows or columns already filled do not feed later ones.
  const Block block = takeBlock(s, src);
  const bool down = alongRows;
  const Parts parts{type == XlAutoFillType::FillCopy, true};
  // The source pattern repeats away from the source, keeping its alignment.
  if (down) {
    const int n = src.rows();
    for (int r = dst.top; r <= dst.bottom; ++r) {
      if (r >= src.top && r <= src.bottom) continue;
      // The remainder is made non-negative, since in C++ it takes the sign of the dividend. For
      // source rows 3:4, row 5 gives 0 and repeats row 3; row 2 gives -1, then 1, and repeats row
      // 4.
      const int k = ((r - src.top) % n + n) % n;
      Block one = sliceOf(block);
      // The slice keeps its true source row, so putBlock measures the shift from there. The
      // columns come from the block's area, which is cut for whole rows.
      one.area = {src.top + k, block.area.left, src.top + k, block.area.right};
      one.cells = {block.cells[static_cast<size_t>(k)]};
      if (!block.rowRecords.empty())
        one.rowRecords.push_back(block.rowRecords[static_cast<size_t>(k)].clone());
      putBlock(one, s, {r, block.area.left}, parts);
    }
  } else {
    const int n = src.columns();
    for (int c = dst.left; c <= dst.right; ++c) {
      if (c >= src.left && c <= src.right) continue;
      // The same wrap sideways: for source B:D, column A gives -1, then 2, and repeats D.
      const int k = ((c - src.left) % n + n) % n;
      Block one = sliceOf(block);
      one.area = {block.area.top, src.left + k, block.area.bottom, src.left + k};
      // Takes one cell from each source row, giving a block one column wide.
      for (const auto& row : block.cells) one.cells.push_back({row[static_cast<size_t>(k)]});
      if (!block.columns.empty()) one.columns = {block.columns[static_cast<size_t>(k)]};
      putBlock(one, s, {block.area.top, c}, parts);
    }
  }
  // The reported area is the full destination, including the source cells that were not rewritten.
  if (parts.content) detail::raiseChange(*book, s.id, {dst});
}

}  // namespace xl
