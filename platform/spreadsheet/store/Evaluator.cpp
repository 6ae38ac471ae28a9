#include "platform/spreadsheet/store/Evaluator.h"

#include "platform/spreadsheet/store/WorkbookStore.h"

#include <algorithm>

namespace xl::store {

Value Evaluator::valueOf(SheetStore& sheet, quint32 slot) {
  std::vector<std::pair<formula::SheetId, quint32>> pending{{sheet.id, slot}};
  while (!pending.empty()) {
    const auto [sheetId, slotIndex] = pending.back();
    SheetStore* s = m_book.sheet(sheetId);
    m_depth = 0;
    m_deferred = false;
    if (s) evaluateSlot(*s, slotIndex);
    if (m_deferred) {
      if (std::find(pending.begin(), pending.end(), m_deferredSlot) == pending.end()) {
        pending.push_back(m_deferredSlot);
        continue;
      }
      // A chain that comes back to a cell still waiting for its value is a cycle longer than
      // the depth limit: that cell's value is the cycle's error, and the pass is repeated.
      if (SheetStore* ds = m_book.sheet(m_deferredSlot.first)) {
        FormulaSlot& cyc = ds->grid.formula(m_deferredSlot.second);
        cyc.cached = Value(ErrorValue::Ref);
        cyc.generation = m_book.generation;
      }
      continue;
    }
    pending.pop_back();
  }
  const FormulaSlot& fs = sheet.grid.formula(slot);
  return fs.cached;
}

Value Evaluator::evaluateSlot(SheetStore& sheet, quint32 slot) {
  FormulaSlot& fs = sheet.grid.formula(slot);
  if (fs.fileValueOnly || fs.formula.isNull()) return fs.cached;
  if (fs.generation == m_book.generation) return fs.cached;
  if (fs.computing) return Value(ErrorValue::Ref);
  if (m_depth >= kMaxDepth) {
    if (!m_deferred) {
      m_deferred = true;
      m_deferredSlot = {sheet.id, slot};
    }
    return Value(ErrorValue::NA);
  }
  fs.computing = true;
  ++m_depth;
  const formula::Formula f = fs.formula;
  const CellPos pos = fs.pos;
  Value v = f.evaluate(*this, sheet.id, pos);
  --m_depth;
  // The slot table does not grow during evaluation, but take the reference again for clarity.
  FormulaSlot& done = sheet.grid.formula(slot);
  done.computing = false;
  if (!m_deferred) {
    done.cached = v;
    done.generation = m_book.generation;
  }
  return v;
}

Value Evaluator::cellValue(formula::SheetId sheetId, int row, int col) {
  SheetStore* s = m_book.sheet(sheetId);
  if (!s || row < 1 || col < 1 || row > kMaxRows || col > kMaxColumns) return Value(ErrorValue::Ref);
  const Cell* c = s->grid.cell(row, col);
  if (!c) return Value();
  if (c->kind == CellKind::Formula) return evaluateSlot(*s, c->slot);
  return s->grid.constantValue(*c);
}

std::optional<RangeRect> Evaluator::contentRect(formula::SheetId sheetId) {
  SheetStore* s = m_book.sheet(sheetId);
  if (!s) return std::nullopt;
  return s->contentRect();
}

const formula::SheetDirectory& Evaluator::sheets() const { return m_book; }

}  // namespace xl::store
