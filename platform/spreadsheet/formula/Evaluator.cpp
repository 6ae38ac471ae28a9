#include "platform/spreadsheet/formula/Evaluator.h"

#include <cmath>

#include "platform/spreadsheet/formula/Coerce.h"
#include "platform/spreadsheet/formula/Functions.h"
#include "platform/spreadsheet/formula/TableRefs.h"

namespace xl::formula {

Value Evaluator::run() {
  Value v = scalar(eval(m_body.root));
  if (v.isEmpty()) return Value(0.0);
  if (v.isNumber()) return numberResult(v.number());
  return v;
}

Value Evaluator::scalar(const Operand& o) {
  switch (o.kind) {
    case Operand::Kind::Value:
      return o.value;
    case Operand::Kind::Missing:
      return Value();
    case Operand::Kind::Range:
      break;
  }
  const RangeRect& r = o.rect;
  if (r.top == r.bottom && r.left == r.right) return m_context.cellValue(o.sheet, r.top, r.left);
  if (r.left == r.right && m_host.row >= r.top && m_host.row <= r.bottom)
    return m_context.cellValue(o.sheet, m_host.row, r.left);
  if (r.top == r.bottom && m_host.col >= r.left && m_host.col <= r.right)
    return m_context.cellValue(o.sheet, r.top, m_host.col);
  return Value(ErrorValue::Value);
}

Operand Evaluator::reference(const RefItem& r) {
  if (r.deleted) return ErrorValue::Ref;
  SheetId sheet;
  switch (r.sheet.kind) {
    case SheetRef::Kind::Host:
      sheet = m_hostSheet;
      break;
    case SheetRef::Kind::Sheet:
      sheet = r.sheet.id;
      break;
    default:
      return ErrorValue::Ref;
  }
  RangeRect rect;
  if (!resolveAddress(r.address, m_host, &rect)) return ErrorValue::Ref;
  return Operand::range(sheet, rect);
}

Operand Evaluator::tableReference(const TableRef& r) {
  const TableShape* table = m_context.sheets().table(r.table);
  if (!table) return ErrorValue::Ref;
  RangeRect rect;
  ErrorValue error = ErrorValue::Ref;
  if (!resolveTableRef(r, *table, m_hostSheet, m_host, &rect, &error)) return error;
  return Operand::range(table->sheet, rect);
}

// The operators are applied from stacks of the evaluator's own: a chain "1+1+…+1" or a nest
// "((((1))))" thousands deep takes no machine stack. Only a function call recurses (into its
// arguments, which it evaluates on demand), and calls nest as deep as the parser lets them.
Operand Evaluator::eval(int index) {
  const size_t base = m_work.size();
  const size_t results = m_results.size();
  m_work.push_back({index, 0});
  while (m_work.size() > base) {
    const Step step = m_work.back();
    const Expr& e = m_body.exprs[static_cast<size_t>(step.expr)];
    const int children = e.kind == ExprKind::Binary ? 2
                         : (e.kind == ExprKind::Paren || e.kind == ExprKind::Negate ||
                            e.kind == ExprKind::Plus || e.kind == ExprKind::Percent)
                             ? 1
                             : 0;
    if (step.stage < children) {
      // Its next operand first, left to right.
      m_work.back().stage = step.stage + 1;
      m_work.push_back({m_body.childIndex(e, step.stage), 0});
      continue;
    }
    m_work.pop_back();
    switch (e.kind) {
      case ExprKind::Paren:
        break;  // the operand's result is the result
      case ExprKind::Negate:
      case ExprKind::Plus:
      case ExprKind::Percent:
        m_results.back() = unary(e, std::move(m_results.back()));
        break;
      case ExprKind::Binary: {
        Operand right = std::move(m_results.back());
        m_results.pop_back();
        m_results.back() = binary(e, scalar(m_results.back()), scalar(right));
        break;
      }
      default:
        m_results.push_back(leaf(step.expr, e));
        break;
    }
  }
  Operand result = std::move(m_results.back());
  m_results.resize(results);
  return result;
}

Operand Evaluator::leaf(int index, const Expr& e) {
  switch (e.kind) {
    case ExprKind::Number:
      return Value(e.number);
    case ExprKind::Text:
      return Value(m_body.textOf(e.text));
    case ExprKind::Boolean:
      return Value(e.op != 0);
    case ExprKind::Error:
      return static_cast<ErrorValue>(e.op);
    case ExprKind::Missing:
      return Operand::missing();
    case ExprKind::Ref:
      return reference(m_refs[static_cast<size_t>(e.index)]);
    case ExprKind::Table:
      return tableReference(m_body.tables[static_cast<size_t>(e.index)]);
    case ExprKind::Name:
      return ErrorValue::Name;  // defined names are not resolved by the engine
    case ExprKind::Raw:
      return ErrorValue::Value;
    case ExprKind::Call: {
      if (e.op == kUnknownFunction) return ErrorValue::Name;
      FunctionArgs args(*this, index, e.argc);
      return functionInfo(e.op).impl(args);
    }
    default:
      break;
  }
  return ErrorValue::Value;
}

Operand Evaluator::unary(const Expr& e, Operand o) {
  if (e.kind == ExprKind::Plus) return o;  // unary plus changes nothing, not even the type
  const Value v = scalar(o);
  double x = 0;
  ErrorValue err{};
  if (!toNumber(v, &x, &err)) return err;
  return numberResult(e.kind == ExprKind::Negate ? -x : x / 100.0);
}

Operand Evaluator::binary(const Expr& e, const Value& a, const Value& b) {
  if (a.isError()) return a;
  if (b.isError()) return b;
  const auto op = static_cast<BinaryOp>(e.op);
  ErrorValue err{};
  switch (op) {
    case BinaryOp::Concat: {
      QString x, y;
      toText(a, &x, &err);
      toText(b, &y, &err);
      if (x.size() + y.size() > kMaxTextLength) return ErrorValue::Value;
      return Value(x + y);
    }
    case BinaryOp::Eq:
      return Value(compareForOperator(a, b) == 0);
    case BinaryOp::Ne:
      return Value(compareForOperator(a, b) != 0);
    case BinaryOp::Lt:
      return Value(compareForOperator(a, b) < 0);
    case BinaryOp::Gt:
      return Value(compareForOperator(a, b) > 0);
    case BinaryOp::Le:
      return Value(compareForOperator(a, b) <= 0);
    case BinaryOp::Ge:
      return Value(compareForOperator(a, b) >= 0);
    default:
      break;
  }
  double x = 0, y = 0;
  if (!toNumber(a, &x, &err) || !toNumber(b, &y, &err)) return err;
  switch (op) {
    case BinaryOp::Add:
      return numberResult(x + y);
    case BinaryOp::Sub:
      return numberResult(x - y);
    case BinaryOp::Mul:
      return numberResult(x * y);
    case BinaryOp::Div:
      if (y == 0) return ErrorValue::Div0;
      return numberResult(x / y);
    case BinaryOp::Pow:
      if (x == 0 && y == 0) return ErrorValue::Num;
      if (x == 0 && y < 0) return ErrorValue::Div0;
      return numberResult(std::pow(x, y));
    default:
      return ErrorValue::Value;
  }
}

Operand FunctionArgs::operand(int i) {
  if (i < 0 || i >= m_count) return Operand::missing();
  const Expr& call = m_ev.body().exprs[static_cast<size_t>(m_call)];
  return m_ev.eval(m_ev.body().childIndex(call, i));
}

Value FunctionArgs::value(int i) { return m_ev.scalar(operand(i)); }

Value Formula::evaluate(EvalContext& context, SheetId hostSheet, CellPos host) const {
  if (!m_root) return Value();
  return Evaluator(*m_root, context, hostSheet, host).run();
}

}  // namespace xl::formula
