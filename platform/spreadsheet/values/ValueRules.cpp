#include "platform/spreadsheet/values/ValueRules.h"

#include "platform/spreadsheet/values/Dates.h"
#include "platform/spreadsheet/values/NumberFormat.h"
#include "platform/spreadsheet/values/NumberText.h"

namespace xl::values {

bool isTextFormat(const QString& numberFormat) { return numberFormat.trimmed() == u"@"; }

bool isDateFormat(const QString& numberFormat) { return detail::NumberFormat::get(numberFormat)->isDate(); }

Value fromInput(const QString& text, const QString& numberFormat) {
  if (text.isEmpty()) return Value();
  if (isTextFormat(numberFormat)) return Value(text);
  if (const auto number = detail::parseLocaleNumber(text)) return Value(*number);
  if (isDateFormat(numberFormat)) {
    if (const auto serial = detail::parseDateText(text)) return Value(*serial);
  }
  return Value(text);
}

Value fromFormulaInput(const QString& text, const QString& numberFormat) {
  if (text.isEmpty() || isTextFormat(numberFormat)) return fromInput(text, numberFormat);
  if (const auto number = detail::parsePointNumber(text)) return Value(*number);
  return fromInput(text, numberFormat);
}

QString displayText(const Value& value, const QString& numberFormat) {
  switch (value.type()) {
    case Value::Type::Empty:
      return QString();
    case Value::Type::Boolean:
      return booleanText(value.boolean());
    case Value::Type::Error:
      return errorText(value.error());
    default:
      return detail::NumberFormat::get(numberFormat)->format(value);
  }
}

std::optional<double> textToNumber(const QString& text) {
  if (const auto number = detail::parseLocaleNumber(text)) return number;
  return detail::parseDateText(text);
}

QString numberToText(double number) { return detail::formulaText(number); }

QString booleanText(bool b) { return b ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ"); }

}  // namespace xl::values
