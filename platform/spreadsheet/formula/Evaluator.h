#pragma once
// Last stage: a formula's tree evaluated for one host cell through the store's EvalContext.
// Expressions evaluate to Operands (values or references), so functions see references whole;
// a reference becomes one value only where one is needed, by the spreadsheet's implicit
// intersection (A1:A10 in a formula of row 5 means A5; anything else #VALUE!).

#include <algorithm>

#include "platform/spreadsheet/formula/Operand.h"
#include "platform/spreadsheet/formula/Tree.h"

namespace xl::formula {

class Evaluator {
 public:
  Evaluator(const Formula::Node& node, EvalContext& context, SheetId hostSheet, CellPos host)
      : m_body(*node.body), m_refs(node.refs), m_context(context), m_hostSheet(hostSheet), m_host(host) {}

  // The formula's value as the cell holds it: a reference to an empty cell gives 0, as the
  // spreadsheet shows "=A1" of an empty A1.
  Value run();

  Operand eval(int expr);
  // One value of an operand: a reference by implicit intersection, an omitted argument empty.
  Value scalar(const Operand& o);

  // Calls f(value) for each cell of a reference that holds anything (cut to the sheet's
  // content), row by row, until f returns false.
  template <typename F>
  void forEachCell(const Operand& range, F f) {
    const auto content = m_context.contentRect(range.sheet);
    if (!content) return;
    const int top = std::max(range.rect.top, content->top),
              bottom = std::min(range.rect.bottom, content->bottom);
    const int left = std::max(range.rect.left, content->left),
              right = std::min(range.rect.right, content->right);
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c)
        if (!f(m_context.cellValue(range.sheet, r, c))) return;
  }

  const Body& body() const { return m_body; }
  EvalContext& context() { return m_context; }
  SheetId hostSheet() const { return m_hostSheet; }
  CellPos host() const { return m_host; }

 private:
  // An expression on the evaluator's stack: `stage` counts the operands already evaluated.
  struct Step {
    int expr;
    int stage;
  };
  Operand leaf(int index, const Expr& e);
  Operand reference(const RefItem& r);
  Operand tableReference(const TableRef& r);
  Operand unary(const Expr& e, Operand o);
  Operand binary(const Expr& e, const Value& a, const Value& b);

  const Body& m_body;
  const std::vector<RefItem>& m_refs;
  EvalContext& m_context;
  SheetId m_hostSheet;
  CellPos m_host;
  std::vector<Step> m_work;        // expressions being evaluated, innermost last
  std::vector<Operand> m_results;  // their operands' results so far
};

}  // namespace xl::formula
