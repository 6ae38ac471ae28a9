#pragma once
// Evaluation of a workbook's formulas on read: the formula engine's EvalContext over the store.
//
// Each formula slot caches its value for one calculation generation. A slot asked for while it
// is being computed closes a cycle and yields #REF!, never a hang. Long chains of formulas
// (A2 = A1 + 1, A3 = A2 + 1, ...) are evaluated without deep recursion: past kMaxDepth nested
// evaluations the deepest cell is noted, the pass gives up without caching anything, that cell
// is evaluated first as a root of its own, and the pass is repeated; each repetition caches a
// stretch of the chain, so the total work stays linear.

#include <utility>
#include <vector>

#include "platform/spreadsheet/formula/Formula.h"

namespace xl::store {

class WorkbookStore;
class SheetStore;

class Evaluator final : public formula::EvalContext {
 public:
  static constexpr int kMaxDepth = 400;

  explicit Evaluator(WorkbookStore& book) : m_book(book) {}

  // The value of a formula slot, computing what it needs.
  Value valueOf(SheetStore& sheet, quint32 slot);

  Value cellValue(formula::SheetId sheet, int row, int col) override;
  std::optional<RangeRect> contentRect(formula::SheetId sheet) override;
  const formula::SheetDirectory& sheets() const override;

 private:
  Value evaluateSlot(SheetStore& sheet, quint32 slot);

  WorkbookStore& m_book;
  int m_depth = 0;
  bool m_deferred = false;
  std::pair<formula::SheetId, quint32> m_deferredSlot{0, 0};
};

}  // namespace xl::store
