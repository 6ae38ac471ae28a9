#include "platform/spreadsheet/Value.h"

namespace xl {

namespace {
struct ErrorName {
  ErrorValue value;
  const char* text;
};
constexpr ErrorName kErrorNames[] = {
    {ErrorValue::Null, "#NULL!"}, {ErrorValue::Div0, "#DIV/0!"}, {ErrorValue::Value, "#VALUE!"},
    {ErrorValue::Ref, "#REF!"},   {ErrorValue::Name, "#NAME?"},  {ErrorValue::Num, "#NUM!"},
    {ErrorValue::NA, "#N/A"},
};
}  // namespace

QString errorText(ErrorValue e) {
  for (const auto& n : kErrorNames)
    if (n.value == e) return QString::fromLatin1(n.text);
  return QStringLiteral("#VALUE!");
}

bool parseErrorText(const QString& text, ErrorValue* out) {
  for (const auto& n : kErrorNames) {
    if (text.compare(QLatin1String(n.text), Qt::CaseInsensitive) == 0) {
      if (out) *out = n.value;
      return true;
    }
  }
  return false;
}

}  // namespace xl
