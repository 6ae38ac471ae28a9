#include "platform/spreadsheet/formula/Coerce.h"

#include <cmath>

#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::formula {

bool toNumber(const Value& v, double* out, ErrorValue* error) {
  switch (v.type()) {
    case Value::Type::Number:
      *out = v.number();
      return true;
    case Value::Type::Boolean:
      *out = v.boolean() ? 1 : 0;
      return true;
    case Value::Type::Empty:
      *out = 0;
      return true;
    case Value::Type::Text:
      if (const auto n = values::textToNumber(v.text())) {
        *out = *n;
        return true;
      }
      *error = ErrorValue::Value;
      return false;
    case Value::Type::Error:
      *error = v.error();
      return false;
  }
  return false;
}

bool toText(const Value& v, QString* out, ErrorValue* error) {
  switch (v.type()) {
    case Value::Type::Text:
      *out = v.text();
      return true;
    case Value::Type::Number:
      *out = values::numberToText(v.number());
      return true;
    case Value::Type::Boolean:
      *out = values::booleanText(v.boolean());
      return true;
    case Value::Type::Empty:
      out->clear();
      return true;
    case Value::Type::Error:
      *error = v.error();
      return false;
  }
  return false;
}

bool toBool(const Value& v, bool* out, ErrorValue* error) {
  switch (v.type()) {
    case Value::Type::Boolean:
      *out = v.boolean();
      return true;
    case Value::Type::Number:
      *out = v.number() != 0;
      return true;
    case Value::Type::Empty:
      *out = false;
      return true;
    case Value::Type::Text:
      if (v.text().compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0) {
        *out = true;
        return true;
      }
      if (v.text().compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0) {
        *out = false;
        return true;
      }
      *error = ErrorValue::Value;
      return false;
    case Value::Type::Error:
      *error = v.error();
      return false;
  }
  return false;
}

Value numberResult(double v) {
  if (!std::isfinite(v)) return Value(ErrorValue::Num);
  return Value(v == 0 ? 0.0 : v);
}

namespace {

int rankOf(Value::Type t) {
  switch (t) {
    case Value::Type::Number:
      return 0;
    case Value::Type::Text:
      return 1;
    default:
      return 2;
  }
}

Value emptyLike(const Value& other) {
  switch (other.type()) {
    case Value::Type::Text:
      return Value(QString());
    case Value::Type::Boolean:
      return Value(false);
    default:
      return Value(0.0);
  }
}

int compareNumbers(double a, double b) {
  if (a == b) return 0;
  const double scale = std::max(std::fabs(a), std::fabs(b));
  if (std::fabs(a - b) <= scale * 5e-16) return 0;
  return a < b ? -1 : 1;
}

}  // namespace

int compareForOperator(const Value& a0, const Value& b0) {
  const Value a = a0.isEmpty() ? emptyLike(b0) : a0;
  const Value b = b0.isEmpty() ? emptyLike(a0) : b0;
  const int ra = rankOf(a.type()), rb = rankOf(b.type());
  if (ra != rb) return ra < rb ? -1 : 1;
  switch (a.type()) {
    case Value::Type::Number:
      return compareNumbers(a.number(), b.number());
    case Value::Type::Text:
      return values::compareText(a.text(), b.text());
    case Value::Type::Boolean:
      return static_cast<int>(a.boolean()) - static_cast<int>(b.boolean());
    default:
      return 0;
  }
}

}  // namespace xl::formula
