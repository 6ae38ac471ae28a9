#include "platform/spreadsheet/store/SheetGrid.h"

#include <algorithm>
#include <iterator>

namespace xl::store {

Cell& Row::ensure(int col) {
  if (cells.empty()) {
    firstCol = col;
    cells.resize(1);
    return cells[0];
  }
  if (col < firstCol) {
    cells.insert(cells.begin(), static_cast<size_t>(firstCol - col), Cell());
    firstCol = col;
    return cells[0];
  }
  const size_t i = static_cast<size_t>(col - firstCol);
  if (i >= cells.size()) cells.resize(i + 1);
  return cells[i];
}

bool Row::isBlank() const {
  if (hasStyle || hidden || height >= 0 || (runs && !runs->empty())) return false;
  for (const Cell& c : cells)
    if (!c.isVoid()) return false;
  return true;
}

Row Row::clone() const {
  Row r;
  r.firstCol = firstCol;
  r.cells = cells;
  r.height = height;
  r.style = style;
  r.hasStyle = hasStyle;
  r.hidden = hidden;
  if (runs) r.runs = std::make_unique<std::map<int, Runs>>(*runs);
  return r;
}

Row& SheetGrid::ensureRow(int r) {
  if (r > rowLimit()) m_rows.resize(static_cast<size_t>(r));
  auto& slot = m_rows[static_cast<size_t>(r - 1)];
  if (!slot) slot = std::make_unique<Row>();
  return *slot;
}

std::unique_ptr<Row> SheetGrid::takeRow(int r) {
  if (r < 1 || r > rowLimit()) return nullptr;
  std::unique_ptr<Row> record = std::move(m_rows[static_cast<size_t>(r - 1)]);
  while (!m_rows.empty() && !m_rows.back()) m_rows.pop_back();
  return record;
}

void SheetGrid::putRow(int r, std::unique_ptr<Row> record) {
  if (!record) {
    takeRow(r);
    return;
  }
  if (r > rowLimit()) m_rows.resize(static_cast<size_t>(r));
  m_rows[static_cast<size_t>(r - 1)] = std::move(record);
}

void SheetGrid::setColumnRecords(ColumnRecords records) {
  m_columns = std::move(records.columns);
  m_trailing = records.trailing;
  sheetStyle = records.sheetStyle;
}

ColumnInfo& SheetGrid::ensureColumn(int c) {
  if (c > columnLimit()) m_columns.resize(static_cast<size_t>(c), m_trailing);
  return m_columns[static_cast<size_t>(c - 1)];
}

void SheetGrid::setTrailingColumns(double width, bool hidden) {
  m_trailing.width = width;
  m_trailing.hidden = hidden;
}

template <typename F>
void SheetGrid::forColumns(int first, int last, F f) {
  if (last < kMaxColumns) {
    for (int c = first; c <= last; ++c) f(ensureColumn(c));
    return;
  }
  if (first > 1) ensureColumn(first - 1);
  for (int c = first; c <= columnLimit(); ++c) f(m_columns[static_cast<size_t>(c - 1)]);
  f(m_trailing);
}

void SheetGrid::setColumnsWidth(int first, int last, double width) {
  forColumns(first, last, [&](ColumnInfo& ci) {
    ci.width = width;
    ci.hidden = false;
  });
}

void SheetGrid::setColumnsHidden(int first, int last, bool hidden) {
  forColumns(first, last, [&](ColumnInfo& ci) {
    ci.hidden = hidden;
    if (!hidden && ci.width == 0) ci.width = -1;
  });
}

StyleId SheetGrid::effectiveStyle(int r, int c) const {
  const Row* rw = row(r);
  if (rw) {
    const Cell* cl = rw->find(c);
    if (cl && cl->hasStyle()) return cl->style;
    if (rw->hasStyle) return rw->style;
  }
  return columnStyle(c);
}

void SheetGrid::releaseTexts() {
  for (const auto& row : m_rows)
    if (row)
      for (const Cell& c : row->cells)
        if (c.kind == CellKind::Text) m_texts->release(c.slot);
  for (quint32 i = 0; i < m_formulaCount; ++i)
    if (const FormulaSlot& f = formula(i); f.live && f.rawText != FormulaSlot::kNoText)
      m_texts->release(f.rawText);
}

quint32 SheetGrid::addFormula(FormulaSlot slot) {
  slot.live = true;
  quint32 i;
  if (!m_freeFormulas.empty()) {
    i = m_freeFormulas.back();
    m_freeFormulas.pop_back();
  } else {
    if (m_formulaCount == m_formulas.size() * kSlotsPerChunk)
      m_formulas.push_back(std::make_unique<FormulaSlot[]>(kSlotsPerChunk));
    i = m_formulaCount++;
  }
  FormulaSlot& f = formula(i) = std::move(slot);
  m_formulaRows.add(f.pos.row, i);
  if (f.rowReach > f.pos.row) m_formulaRows.addReaching(i);
  return i;
}

void SheetGrid::releaseFormula(quint32 slot) {
  FormulaSlot& f = formula(slot);
  if (f.rawText != FormulaSlot::kNoText) releaseText(f.rawText);
  m_formulaRows.remove(f.pos.row, slot);
  f = FormulaSlot();
  m_freeFormulas.push_back(slot);
}

void SheetGrid::moveFormula(quint32 slot, CellPos pos) {
  FormulaSlot& f = formula(slot);
  m_formulaRows.remove(f.pos.row, slot);
  f.pos = pos;
  m_formulaRows.add(pos.row, slot);
}

void SheetGrid::setRowReach(quint32 slot, int reach) {
  FormulaSlot& f = formula(slot);
  f.rowReach = reach;
  if (reach > f.pos.row) m_formulaRows.addReaching(slot);
}

Value SheetGrid::constantValue(const Cell& c) const {
  switch (c.kind) {
    case CellKind::Number:
      return Value(c.number);
    case CellKind::Text:
      return Value(m_texts->text(c.slot));
    case CellKind::Boolean:
      return Value(c.code != 0);
    case CellKind::Error:
      return Value(static_cast<ErrorValue>(c.code));
    case CellKind::Formula:
      return formula(c.slot).cached;
    case CellKind::Empty:
      break;
  }
  return Value();
}

void SheetGrid::insertRows(int at, int n) {
  if (at > rowLimit()) return;
  std::vector<std::unique_ptr<Row>> blanks(static_cast<size_t>(n));
  m_rows.insert(m_rows.begin() + (at - 1), std::make_move_iterator(blanks.begin()),
                std::make_move_iterator(blanks.end()));
  if (rowLimit() > kMaxRows) m_rows.resize(kMaxRows);
}

void SheetGrid::removeRows(int at, int n) {
  if (at > rowLimit()) return;
  const int last = std::min(rowLimit(), at + n - 1);
  m_rows.erase(m_rows.begin() + (at - 1), m_rows.begin() + last);
  while (!m_rows.empty() && !m_rows.back()) m_rows.pop_back();
}

namespace {

void shiftRunKeys(Row& row, int at, int n, bool insert) {
  if (!row.runs) return;
  std::map<int, Runs> moved;
  for (auto& [col, runs] : *row.runs) {
    if (col < at)
      moved.emplace(col, std::move(runs));
    else if (insert)
      moved.emplace(col + n, std::move(runs));
    else if (col >= at + n)
      moved.emplace(col - n, std::move(runs));
  }
  *row.runs = std::move(moved);
}

}  // namespace

void SheetGrid::insertColumns(int at, int n) {
  for (auto& rp : m_rows) {
    if (!rp || rp->cells.empty()) continue;
    Row& r = *rp;
    shiftRunKeys(r, at, n, true);
    if (r.lastCol() < at) continue;
    if (r.firstCol >= at) {
      r.firstCol += n;
    } else {
      r.cells.insert(r.cells.begin() + (at - r.firstCol), static_cast<size_t>(n), Cell());
    }
    // Cells pushed past the last column fall off (the caller checked they were void).
    if (r.lastCol() > kMaxColumns) r.cells.resize(static_cast<size_t>(kMaxColumns - r.firstCol + 1));
  }
  // New columns are plain ones; among trailing columns of their own look, the columns before
  // them get records first.
  if (at > columnLimit() + 1 && !m_trailing.isDefault()) ensureColumn(at - 1);
  if (at <= columnLimit() || (at == columnLimit() + 1 && !m_trailing.isDefault())) {
    m_columns.insert(m_columns.begin() + (at - 1), static_cast<size_t>(n), ColumnInfo());
    if (columnLimit() > kMaxColumns) m_columns.resize(kMaxColumns);
  }
}

void SheetGrid::removeColumns(int at, int n) {
  const int last = at + n - 1;
  for (auto& rp : m_rows) {
    if (!rp || rp->cells.empty()) continue;
    Row& r = *rp;
    shiftRunKeys(r, at, n, false);
    const int first = r.firstCol, end = r.lastCol();
    if (end < at) continue;
    if (first > last) {
      r.firstCol -= n;
      continue;
    }
    const int eraseFrom = std::max(first, at), eraseTo = std::min(end, last);
    r.cells.erase(r.cells.begin() + (eraseFrom - first), r.cells.begin() + (eraseTo - first + 1));
    if (first > at) r.firstCol = at;
    if (r.cells.empty()) r.firstCol = 0;
  }
  if (at <= columnLimit()) {
    const int stop = std::min(columnLimit(), last);
    m_columns.erase(m_columns.begin() + (at - 1), m_columns.begin() + stop);
  }
}

}  // namespace xl::store
