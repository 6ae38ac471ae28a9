// IF, IFERROR, AND, OR, NOT, TRUE, FALSE and the IS functions.

#include "platform/spreadsheet/formula/Coerce.h"
#include "platform/spreadsheet/formula/FunctionsImpl.h"

namespace xl::formula::fn {

namespace {

// An omitted branch gives 0: IF(c,,x) is 0 when c holds.
Operand branch(FunctionArgs& a, int i) {
  Operand o = a.operand(i);
  return o.isMissing() ? Operand(Value(0.0)) : o;
}

// AND and OR: references give their booleans and numbers (texts and empty cells count for
// nothing); direct values convert ("TRUE" as text too); no truth value at all is #VALUE!.
Operand combine(FunctionArgs& a, bool isAnd) {
  bool result = isAnd, any = false;
  ErrorValue error{};
  bool failed = false;
  auto take = [&](bool b) {
    any = true;
    result = isAnd ? (result && b) : (result || b);
  };
  for (int i = 0; i < a.count() && !failed; ++i) {
    const Operand o = a.operand(i);
    if (o.isRange()) {
      a.evaluator().forEachCell(o, [&](const Value& v) {
        if (v.isError()) {
          error = v.error();
          failed = true;
          return false;
        }
        if (v.isBoolean()) take(v.boolean());
        if (v.isNumber()) take(v.number() != 0);
        return true;
      });
    } else if (o.isMissing()) {
      take(false);
    } else {
      bool b = false;
      if (!toBool(o.value, &b, &error)) return error;
      take(b);
    }
  }
  if (failed) return error;
  if (!any) return ErrorValue::Value;
  return Value(result);
}

}  // namespace

Operand If(FunctionArgs& a) {
  bool condition = false;
  ErrorValue error{};
  if (!toBool(a.value(0), &condition, &error)) return error;
  if (condition) return branch(a, 1);
  if (a.count() < 3) return Value(false);
  return branch(a, 2);
}

Operand IfError(FunctionArgs& a) {
  const Value v = a.value(0);
  if (v.isError()) return branch(a, 1);
  return v;
}

Operand And(FunctionArgs& a) { return combine(a, true); }
Operand Or(FunctionArgs& a) { return combine(a, false); }

Operand Not(FunctionArgs& a) {
  bool b = false;
  ErrorValue error{};
  if (!toBool(a.value(0), &b, &error)) return error;
  return Value(!b);
}

Operand True(FunctionArgs&) { return Value(true); }
Operand False(FunctionArgs&) { return Value(false); }

// Only a reference to an empty cell is blank; the text "" is not.
Operand IsBlank(FunctionArgs& a) {
  const Operand o = a.operand(0);
  if (!o.isRange()) return Value(false);
  return Value(a.evaluator().scalar(o).isEmpty());
}

Operand IsNumber(FunctionArgs& a) { return Value(a.value(0).isNumber()); }
Operand IsError(FunctionArgs& a) { return Value(a.value(0).isError()); }

}  // namespace xl::formula::fn
