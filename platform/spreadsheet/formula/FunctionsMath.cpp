// SUM, MAX, MIN, COUNT, COUNTA, ROUND, INT, ABS, ROW, COLUMN.

#include <cmath>
#include <limits>

#include "platform/spreadsheet/formula/Coerce.h"
#include "platform/spreadsheet/formula/FunctionsImpl.h"
#include "platform/spreadsheet/values/NumberText.h"

namespace xl::formula::fn {

namespace {

// The numbers SUM, MAX and MIN work on: in references only the numbers (texts, booleans and
// empty cells count for nothing); direct arguments convert (TRUE is 1, "5" is 5, "x" is
// #VALUE!); an omitted argument adds nothing. The first error met is the result.
template <typename F>
bool eachNumber(FunctionArgs& a, F f, ErrorValue* error) {
  bool failed = false;
  for (int i = 0; i < a.count() && !failed; ++i) {
    const Operand o = a.operand(i);
    if (o.isRange()) {
      a.evaluator().forEachCell(o, [&](const Value& v) {
        if (v.isError()) {
          *error = v.error();
          failed = true;
          return false;
        }
        if (v.isNumber()) f(v.number());
        return true;
      });
    } else if (!o.isMissing()) {
      double x = 0;
      if (!toNumber(o.value, &x, error)) return false;
      f(x);
    }
  }
  return !failed;
}

bool numberArg(FunctionArgs& a, int i, double* out, ErrorValue* error) {
  return toNumber(a.value(i), out, error);
}

Operand lineOf(FunctionArgs& a, bool row) {
  const CellPos host = a.evaluator().host();
  if (a.count() == 0) return Value(static_cast<double>(row ? host.row : host.col));
  const Operand o = a.operand(0);
  if (o.isMissing()) return Value(static_cast<double>(row ? host.row : host.col));
  if (o.isError()) return o;
  if (!o.isRange()) return ErrorValue::Value;
  return Value(static_cast<double>(row ? o.rect.top : o.rect.left));
}

}  // namespace

Operand Sum(FunctionArgs& a) {
  double sum = 0;
  ErrorValue error{};
  if (!eachNumber(
          a, [&sum](double x) { sum += x; }, &error))
    return error;
  return numberResult(sum);
}

Operand Max(FunctionArgs& a) {
  double best = -std::numeric_limits<double>::infinity();
  ErrorValue error{};
  if (!eachNumber(
          a, [&best](double x) { best = std::max(best, x); }, &error))
    return error;
  return Value(std::isinf(best) ? 0.0 : best);
}

Operand Min(FunctionArgs& a) {
  double best = std::numeric_limits<double>::infinity();
  ErrorValue error{};
  if (!eachNumber(
          a, [&best](double x) { best = std::min(best, x); }, &error))
    return error;
  return Value(std::isinf(best) ? 0.0 : best);
}

// Numbers in references; numbers, booleans and numeric texts given directly. Errors are not
// counted and do not stop the count.
Operand Count(FunctionArgs& a) {
  double n = 0;
  for (int i = 0; i < a.count(); ++i) {
    const Operand o = a.operand(i);
    if (o.isRange()) {
      a.evaluator().forEachCell(o, [&n](const Value& v) {
        if (v.isNumber()) ++n;
        return true;
      });
    } else if (!o.isMissing()) {
      double x = 0;
      ErrorValue ignored{};
      if (toNumber(o.value, &x, &ignored)) ++n;
    }
  }
  return Value(n);
}

// Cells holding anything (errors and "" from formulas included); every direct value.
Operand CountA(FunctionArgs& a) {
  double n = 0;
  for (int i = 0; i < a.count(); ++i) {
    const Operand o = a.operand(i);
    if (o.isRange()) {
      a.evaluator().forEachCell(o, [&n](const Value& v) {
        if (!v.isEmpty()) ++n;
        return true;
      });
    } else if (!o.isMissing()) {
      ++n;
    }
  }
  return Value(n);
}

Operand Round(FunctionArgs& a) {
  double x = 0, digits = 0;
  ErrorValue error{};
  if (!numberArg(a, 0, &x, &error) || !numberArg(a, 1, &digits, &error)) return error;
  const int d = static_cast<int>(std::clamp(std::trunc(digits), -400.0, 400.0));
  return numberResult(values::detail::roundHalfAway(x, d));
}

Operand Int(FunctionArgs& a) {
  double x = 0;
  ErrorValue error{};
  if (!numberArg(a, 0, &x, &error)) return error;
  return numberResult(std::floor(x));
}

Operand Abs(FunctionArgs& a) {
  double x = 0;
  ErrorValue error{};
  if (!numberArg(a, 0, &x, &error)) return error;
  return numberResult(std::fabs(x));
}

Operand Row(FunctionArgs& a) { return lineOf(a, true); }
Operand Column(FunctionArgs& a) { return lineOf(a, false); }

}  // namespace xl::formula::fn
