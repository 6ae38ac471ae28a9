/*
 * Reads and writes the cells of one sheet and keeps the figures derived from them in step. Content
 * writers share one order: keep the row for undo, release the old text or formula slot, store the
 * new content, note the row as changed, adjust the content rectangle, then touch the workbook. The
 * used range is settled late, from the rows noted as changed and a count of how many rows end in
 * each column. The content rectangle instead holds only while its epoch equals the workbook's. Row
 * and column sizes are worked out on request from the records and the defaults.
 */
#include "platform/spreadsheet/store/SheetStore.h"

#include <algorithm>

#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::store {

SheetStore::SheetStore(WorkbookStore& b, SheetId sheetId, QString sheetName, SheetKind k)
    : book(b), id(sheetId), name(std::move(sheetName)), kind(k), grid(b.texts) {}

Value SheetStore::value(int row, int col) {
  const Cell* c = grid.cell(row, col);
  if (!c) return Value();
  if (c->kind == CellKind::Formula) return book.formulaValue(*this, c->slot);
  return grid.constantValue(*c);
}

bool SheetStore::hasFormula(int row, int col) const {
  const Cell* c = grid.cell(row, col);
  return c && c->kind == CellKind::Formula;
}

// The kind tells which store the slot belongs to, so the slot is given back before the kind is
// reset. The flag for character fonts stays set, and callers that replace the content clear it
// through setRuns.
void SheetStore::releaseSlots(Cell& cell) {
  if (cell.kind == CellKind::Text) {
    grid.releaseText(cell.slot);
  } else if (cell.kind == CellKind::Formula) {
    // Unregistered while the slot still holds its formula, so the workbook's index is not left
    // naming a freed slot.
    book.unregisterFormula(id, cell.slot);
    grid.releaseFormula(cell.slot);
  }
  cell.kind = CellKind::Empty;
  cell.number = 0;
}

void SheetStore::setConstant(int row, int col, const Value& v) {
  if (v.isEmpty()) {
    clearContent(row, col);
    return;
  }
  if (holdsConstant(row, col, v)) return;
  // Kept before ensureCell, which may create the record, so that undo gets the row as it stood.
  keepRows(row, row);
  Cell& c = grid.ensureCell(row, col);
  releaseSlots(c);
  switch (v.type()) {
    case Value::Type::Number:
      c.kind = CellKind::Number;
      c.number = v.number();
      break;
    case Value::Type::Text:
      c.kind = CellKind::Text;
      c.slot = grid.addText(v.text());
      break;
    case Value::Type::Boolean:
      c.kind = CellKind::Boolean;
      c.code = v.boolean() ? 1 : 0;
      break;
    case Value::Type::Error:
      c.kind = CellKind::Error;
      c.code = static_cast<quint32>(v.error());
      break;
    case Value::Type::Empty:
      break;
  }
  // A new value replaces the per-character fonts of the old text.
  if (c.hasRuns()) setRuns(row, col, {});
  noteRowsChanged(row, row);
  // Comes before the workbook is touched: followContent does nothing once the rectangle's epoch
  // differs from the workbook's.
  followContent(row, col, true);
  book.touchFollowed();
}

void SheetStore::setSharedText(int row, int col, TextPool::Id text) {
  if (holdsConstant(row, col, Value(grid.text(text).toString()))) return;
  keepRows(row, row);
  Cell& c = grid.ensureCell(row, col);
  grid.holdText(text);  // first: the cell may hold this very text already
  releaseSlots(c);
  c.kind = CellKind::Text;
  c.slot = text;
  if (c.hasRuns()) setRuns(row, col, {});
  noteRowsChanged(row, row);
  followContent(row, col, true);
  book.touchFollowed();
}

void SheetStore::setFormula(int row, int col, const formula::Formula& f) {
  if (const Cell* c = grid.cell(row, col); c && c->kind == CellKind::Formula && !c->hasRuns()) {
    const FormulaSlot& now = grid.formula(c->slot);
    // Compared as R1C1 text seen from this cell, so a formula parsed anew from the same text
    // counts as the same. A slot that has no parsed formula or shows only a file's value is
    // rewritten.
    if (!now.formula.isNull() && !now.fileValueOnly &&
        now.formula.toR1C1(id, {row, col}, book) == f.toR1C1(id, {row, col}, book))
      return;
  }
  keepRows(row, row);
  Cell& c = grid.ensureCell(row, col);
  releaseSlots(c);
  FormulaSlot slot;
  slot.formula = f;
  slot.pos = {row, col};
  // Reads slot.pos, so the position has to be set first.
  slot.rowReach = f.lastRowOn(id, id, slot.pos);
  c.kind = CellKind::Formula;
  c.slot = grid.addFormula(std::move(slot));
  book.registerFormula(id, c.slot);
  if (c.hasRuns()) setRuns(row, col, {});
  noteRowsChanged(row, row);
  followContent(row, col, true);
  book.touchFollowed();
}

void SheetStore::setFileFormula(int row, int col, const formula::Formula& f, const Value& cached) {
  setFormula(row, col, f);
  // The cell holds a formula at this point even when setFormula returned early, so the lookup
  // finds a record; in that case the existing slot takes the cached value.
  FormulaSlot& slot = grid.formula(grid.cell(row, col)->slot);
  slot.cached = cached;
  slot.fileValueOnly = !f.isEvaluable();
}

void SheetStore::setUnreadableFormula(int row, int col, const QString& text, const Value& cached) {
  keepRows(row, row);
  Cell& c = grid.ensureCell(row, col);
  releaseSlots(c);
  FormulaSlot slot;
  // slot.formula stays null, which is the sign formulaA1 and formulaR1C1 go by when they return
  // this text instead.
  slot.rawText = grid.addText(text);
  slot.cached = cached;
  slot.fileValueOnly = true;
  slot.pos = {row, col};
  c.kind = CellKind::Formula;
  c.slot = grid.addFormula(std::move(slot));
  noteRowsChanged(row, row);
  followContent(row, col, true);
  book.touchFollowed();
}

bool SheetStore::holdsConstant(int row, int col, const Value& v) const {
  const Cell* c = grid.cell(row, col);
  // A cell with character fonts does not match, so writing the same text again still removes them.
  return c && !c->hasRuns() && c->kind != CellKind::Empty && c->kind != CellKind::Formula &&
         grid.constantValue(*c) == v;
}

void SheetStore::clearContent(int row, int col) {
  Cell* c = grid.cell(row, col);
  // A cell with only a format leaves here, with no undo step and its format untouched.
  if (!c || c->kind == CellKind::Empty) return;
  keepRows(row, row);
  releaseSlots(*c);
  if (c->hasRuns()) setRuns(row, col, {});
  noteRowsChanged(row, row);
  followContent(row, col, false);
  book.touchFollowed();
}

QString SheetStore::formulaA1(int row, int col) const {
  const Cell* c = grid.cell(row, col);
  if (!c || c->kind != CellKind::Formula) return QString();
  const FormulaSlot& s = grid.formula(c->slot);
  if (s.formula.isNull()) return grid.text(s.rawText).toString();
  return s.formula.toA1(id, {row, col}, book);
}

QString SheetStore::formulaR1C1(int row, int col) const {
  const Cell* c = grid.cell(row, col);
  if (!c || c->kind != CellKind::Formula) return QString();
  const FormulaSlot& s = grid.formula(c->slot);
  if (s.formula.isNull()) return grid.text(s.rawText).toString();
  return s.formula.toR1C1(id, {row, col}, book);
}

QString SheetStore::displayText(int row, int col) {
  const Cell* c = grid.cell(row, col);
  if (!c || c->kind == CellKind::Empty) return QString();
  const Value v = value(row, col);
  // Goes by the value, not the text: 0.001 rounded to 0 by its number format still shows, and so
  // does a text "0".
  if (!view.displayZeros && v.isNumber() && v.number() == 0) return QString();
  return values::displayText(v, formatAt(row, col).numberFormat);
}

const CellFormat& SheetStore::formatAt(int row, int col) const { return book.styles.get(styleAt(row, col)); }

void SheetStore::setCellStyle(int row, int col, StyleId style) {
  // Only a format of the cell's own counts as already set. A cell that merely inherits this style
  // from its row or column still gets a record with it.
  if (const Cell* c = grid.cell(row, col); c && c->hasStyle() && c->style == style) return;
  keepRows(row, row);
  Cell& c = grid.ensureCell(row, col);
  c.style = style;
  c.flags |= Cell::kHasStyle;
  noteRowsChanged(row, row);
}

const Runs* SheetStore::runs(int row, int col) const {
  const Row* r = grid.row(row);
  if (!r || !r->runs) return nullptr;
  auto it = r->runs->find(col);
  return it == r->runs->end() ? nullptr : &it->second;
}

// Fonts live in two places that must agree: the row's map by column and a flag on the cell. Both
// are set together and cleared together.
bool SheetStore::setRuns(int row, int col, Runs runs) {
  const Runs* now = this->runs(row, col);
  if (runs.empty()) {
    Row* r = grid.row(row);
    const Cell* c = r ? r->find(col) : nullptr;
    // Either trace is enough to go on, and either needs a row record, so `r` is not null below.
    if (!now && !(c && c->hasRuns())) return false;
    keepRows(row, row);
    if (r->runs) r->runs->erase(col);
    if (Cell* cell = r->find(col)) cell->flags &= static_cast<quint8>(~Cell::kHasRuns);
    return true;
  }
  if (now && *now == runs) return false;
  keepRows(row, row);
  Row& r = grid.ensureRow(row);
  if (!r.runs) r.runs = std::make_unique<std::map<int, Runs>>();
  (*r.runs)[col] = std::move(runs);
  // Creates the cell record when there is none, so the flag has a place to stand.
  r.ensure(col).flags |= Cell::kHasRuns;
  return true;
}

double SheetStore::defaultRowHeight() const {
  return customDefaultRowHeight ? *customDefaultRowHeight : book.metrics.defaultRowHeightPt;
}

double SheetStore::rowHeight(int row) const {
  const Row* r = grid.row(row);
  if (!r) return defaultRowHeight();
  // Hiding wins over a recorded height, which stays in the record.
  if (r->hidden) return 0;
  return r->height >= 0 ? r->height : defaultRowHeight();
}

bool SheetStore::rowHidden(int row) const {
  const Row* r = grid.row(row);
  // A height of 0 counts as hidden even without the flag.
  return r && (r->hidden || r->height == 0);
}

double SheetStore::columnWidthChars(int col) const {
  const ColumnInfo* c = grid.column(col);
  if (!c) return standardWidth;
  if (c->hidden) return 0;
  return c->width >= 0 ? c->width : standardWidth;
}

double SheetStore::columnWidth(int col) const {
  return columnWidthToPoints(columnWidthChars(col), book.metrics.maxDigitWidthPx);
}

bool SheetStore::columnHidden(int col) const {
  const ColumnInfo* c = grid.column(col);
  return c && (c->hidden || c->width == 0);
}

double SheetStore::rowsHeight(int first, int last) const {
  if (last < first) return 0;
  const double def = defaultRowHeight();
  double sum = 0;
  const int recorded = std::min(last, grid.rowLimit());
  for (int r = first; r <= recorded; ++r) sum += rowHeight(r);
  // Rows past the recorded ones are multiplied, not walked. With rowLimit 10, rows 8..20 add up 8,
  // 9 and 10 singly and then 20 - 11 + 1 = 10 default heights; rows 15..20 skip the loop and take
  // 6.
  if (last > recorded) sum += def * (last - std::max(recorded + 1, first) + 1);
  return sum;
}

double SheetStore::columnsWidth(int first, int last) const {
  if (last < first) return 0;
  double sum = 0;
  const int recorded = std::min(last, grid.columnLimit());
  for (int c = first; c <= recorded; ++c) sum += columnWidth(c);
  // The trailing columns are all alike.
  if (last > recorded) sum += columnWidth(recorded + 1) * (last - std::max(recorded + 1, first) + 1);
  return sum;
}

// Walks from the right and stops at the first cell that counts, giving its column; 0 means the row
// adds nothing to the used range.
int SheetStore::usedColumnOf(const Row& row) const {
  for (int i = static_cast<int>(row.cells.size()) - 1; i >= 0; --i) {
    const Cell& c = row.cells[static_cast<size_t>(i)];
    const int col = row.firstCol + i;
    if (c.kind == CellKind::Empty) {
      if (!c.hasStyle()) continue;
      // A cell's format counts only when it differs from what the place would show anyway, the
      // row's format going before the column's.
      const StyleId inherited = row.hasStyle ? row.style : grid.columnStyle(col);
      if (c.style == inherited) continue;
    }
    return col;
  }
  // A formatted row counts with its row, from column A.
  return row.hasStyle && row.style != kDefaultStyle ? 1 : 0;
}

// Keeps m_rowsEndingAt[c] equal to the number of rows whose usedTo is c; rows at 0 are not
// counted. Moving a row from 3 to 5 takes one from entry 3 and adds one to entry 5. m_usedCol is
// only raised here; settleUsed and noteRowEdit lower it past columns whose count has reached 0.
void SheetStore::setUsedTo(Row& row, int col) const {
  if (row.usedTo == col) return;
  if (row.usedTo > 0) --m_rowsEndingAt[static_cast<size_t>(row.usedTo)];
  if (col > 0) {
    if (static_cast<size_t>(col) >= m_rowsEndingAt.size())
      m_rowsEndingAt.resize(static_cast<size_t>(col) + 1, 0);
    ++m_rowsEndingAt[static_cast<size_t>(col)];
    m_usedCol = std::max(m_usedCol, col);
  }
  row.usedTo = col;
}

// Trusts the cached usedTo of each row, so the rows noted as changed have to be counted first.
int SheetStore::lastUsedRowFrom(int row) const {
  for (int r = std::min(row, grid.rowLimit()); r >= 1; --r)
    if (const Row* rw = grid.row(r); rw && rw->usedTo > 0) return r;
  return 0;
}

void SheetStore::noteRowsChanged(int first, int last) {
  if (m_usedDirty) return;
  if (!m_changedRows.empty()) {
    auto& [lo, hi] = m_changedRows.back();
    // Joins only the latest interval, when the rows overlap or touch it: after 5..7, row 8 makes
    // it 5..8, while row 10 starts a new one. A row named in two intervals is merely counted
    // twice, as setUsedTo ignores an unchanged column.
    if (first <= hi + 1 && last >= lo - 1) {
      lo = std::min(lo, first);
      hi = std::max(hi, last);
      return;
    }
  }
  // Writes scattered over very many places are cheaper counted all at once.
  if (m_changedRows.size() >= 4096) {
    noteAllRowsChanged();
    return;
  }
  m_changedRows.emplace_back(first, last);
}

void SheetStore::noteAllRowsChanged() {
  m_usedDirty = true;
  m_changedRows.clear();
}

void SheetStore::noteRowEdit(const SheetEdit& e) {
  // Rows noted earlier go by their present numbers, which the edit is about to shift, so they are
  // counted first.
  settleUsed();
  if (e.insert()) {
    // With the last used row at 10, inserting 3 rows at 5 makes it 13; inserting at 11 leaves it.
    if (m_usedRow >= e.first) m_usedRow = std::min(kMaxRows, m_usedRow + e.count);
    return;
  }
  const int last = e.first + e.count - 1;
  // Deleted rows give up their place in the column counts while their records can still be
  // reached.
  for (int r = e.first; r <= std::min(last, grid.rowLimit()); ++r)
    if (Row* row = grid.row(r)) setUsedTo(*row, 0);
  // With the last used row at 10, deleting rows 3..5 makes it 7. Deleting 8..12 takes the row
  // itself away, so the search goes upward from 7.
  if (m_usedRow > last)
    m_usedRow -= e.count;
  else if (m_usedRow >= e.first)
    m_usedRow = lastUsedRowFrom(e.first - 1);
  while (m_usedCol > 0 && m_rowsEndingAt[static_cast<size_t>(m_usedCol)] == 0) --m_usedCol;
}

void SheetStore::settleUsed() const {
  if (m_usedDirty) {
    recountUsed();
    return;
  }
  if (m_changedRows.empty()) return;
  for (const auto& [first, last] : m_changedRows)
    for (int r = first; r <= std::min(last, grid.rowLimit()); ++r) {
      // The cache of a row is the sheet's own; the row's content stays as it is.
      Row* row = const_cast<Row*>(grid.row(r));
      if (!row) continue;
      ++book.work.rowsCounted;
      setUsedTo(*row, usedColumnOf(*row));
      if (row->usedTo > 0) m_usedRow = std::max(m_usedRow, r);
    }
  m_changedRows.clear();
  // The loop above only raises m_usedRow. When the row it names no longer counts, the next used
  // row above it takes its place.
  if (m_usedRow > 0) {
    const Row* last = grid.row(m_usedRow);
    if (!last || last->usedTo == 0) m_usedRow = lastUsedRowFrom(m_usedRow);
  }
  while (m_usedCol > 0 && m_rowsEndingAt[static_cast<size_t>(m_usedCol)] == 0) --m_usedCol;
}

void SheetStore::recountUsed() const {
  m_rowsEndingAt.clear();
  m_usedRow = 0;
  m_usedCol = 0;
  for (int r = 1; r <= grid.rowLimit(); ++r) {
    Row* row = const_cast<Row*>(grid.row(r));
    if (!row) continue;
    ++book.work.rowsCounted;
    // Reset directly, not through setUsedTo, which would subtract the old column from counts that
    // were just cleared.
    row->usedTo = 0;
    setUsedTo(*row, usedColumnOf(*row));
    if (row->usedTo > 0) m_usedRow = r;
  }
  m_changedRows.clear();
  m_usedDirty = false;
}

std::optional<RangeRect> SheetStore::usedRect() const {
  settleUsed();
  if (m_usedRow == 0) return std::nullopt;
  return RangeRect{1, 1, m_usedRow, std::max(m_usedCol, 1)};
}

std::optional<RangeRect> SheetStore::contentRect() {
  // The answer also holds when it is none: an empty sheet is not walked again until the epoch
  // changes.
  if (m_contentEpoch == book.contentEpoch) return m_contentRect;
  // Rows and columns start at 1, so 0 stands for nothing found yet. Formats do not count here,
  // unlike in usedRect.
  int top = 0, left = 0, bottom = 0, right = 0;
  for (int r = 1; r <= grid.rowLimit(); ++r) {
    const Row* rw = grid.row(r);
    if (!rw) continue;
    for (size_t i = 0; i < rw->cells.size(); ++i) {
      if (rw->cells[i].kind == CellKind::Empty) continue;
      const int col = rw->firstCol + static_cast<int>(i);
      if (top == 0) top = r;
      bottom = r;
      left = left == 0 ? col : std::min(left, col);
      right = std::max(right, col);
    }
  }
  m_contentRect = top == 0 ? std::nullopt : std::optional<RangeRect>(RangeRect{top, left, bottom, right});
  m_contentEpoch = book.contentEpoch;
  return m_contentRect;
}

void SheetStore::followContent(int row, int col, bool filled) {
  // A rectangle already out of date is left so, and contentRect counts it anew.
  if (m_contentEpoch != book.contentEpoch) return;
  if (filled && !m_contentRect) {
    m_contentRect = RangeRect{row, col, row, col};
  } else if (filled) {
    RangeRect& r = *m_contentRect;
    r = {std::min(r.top, row), std::min(r.left, col), std::max(r.bottom, row), std::max(r.right, col)};
  } else if (m_contentRect) {
    const RangeRect& r = *m_contentRect;
    // Only a cell on the edge can shrink the rectangle. For B2:D5, clearing C3 changes nothing,
    // while clearing B3 sets the epoch to 0 and so forces a count.
    if (row == r.top || row == r.bottom || col == r.left || col == r.right) m_contentEpoch = 0;
  }
}

void SheetStore::followEdit(const SheetEdit& e) {
  if (m_contentEpoch != book.contentEpoch || !m_contentRect) return;
  RangeRect& r = *m_contentRect;
  // The references pick the axis of the edit, so one set of rules serves rows and columns.
  int& low = e.rows() ? r.top : r.left;
  int& high = e.rows() ? r.bottom : r.right;
  const int limit = e.rows() ? kMaxRows : kMaxColumns;
  if (e.insert()) {
    // For rows 3..8, inserting 2 at row 5 gives 3..10, and inserting 2 at row 2 gives 5..10.
    if (low >= e.first) low = std::min(limit, low + e.count);
    if (high >= e.first) high = std::min(limit, high + e.count);
    return;
  }
  const int last = e.first + e.count - 1;
  if (high < e.first) return;
  // Deleted wholly before the rectangle, it only moves: rows 3..8 become 1..6 when rows 1..2 go.
  if (low > last) {
    low -= e.count;
    high -= e.count;
    return;
  }
  // The deleted part cuts into the rectangle, and its new edges depend on which cells remain, so
  // it is counted again.
  m_contentEpoch = 0;
}

void SheetStore::keepRows(int first, int last) { book.undo.keepRows(*this, first, last); }

void SheetStore::keepColumns() { book.undo.keepColumns(*this); }

void SheetStore::keepPart(SheetPart part) { book.undo.keepPart(*this, part); }

void SheetStore::putRowRecord(int row, std::unique_ptr<Row> record, std::vector<FormulaSlot> formulas) {
  // The row being replaced first gives up its slots and its place in the column counts, or both
  // would go on counting a record that is gone.
  if (Row* current = grid.row(row)) {
    for (Cell& c : current->cells) releaseSlots(c);
    setUsedTo(*current, 0);
  }
  if (record) {
    // The kept record may carry an old column that the counts no longer include; 0 lets the next
    // count add it afresh.
    record->usedTo = 0;
    for (size_t i = 0; i < record->cells.size(); ++i) {
      Cell& c = record->cells[i];
      if (c.kind != CellKind::Formula) continue;
      // In a kept record a formula cell's slot is an index into `formulas`. Each formula moves
      // back into the grid and the cell takes the new slot number, so `formulas` needs an entry
      // for each formula cell.
      FormulaSlot f = std::move(formulas[c.slot]);
      f.pos = {row, record->firstCol + static_cast<int>(i)};
      f.generation = 0;
      c.slot = grid.addFormula(std::move(f));
      book.registerFormula(id, c.slot);
    }
  }
  grid.putRow(row, std::move(record));
  // Noted once the new record is in place, so the row is counted by its restored content.
  noteRowsChanged(row, row);
  // The content rectangle was not followed here, hence touch() and not touchFollowed() as in the
  // writers of one cell.
  book.touch();
}

}  // namespace xl::store
