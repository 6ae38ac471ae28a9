// CONCATENATE, UPPER, LOWER, LEFT, RIGHT, MID, FIND, SEARCH, LEN, TRIM, VALUE, TEXT.
// Texts count UTF-16 code units, as the spreadsheet counts characters; positions start at 1.

#include <cmath>

#include "platform/spreadsheet/formula/Coerce.h"
#include "platform/spreadsheet/formula/FunctionsImpl.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::formula::fn {

namespace {

bool textArg(FunctionArgs& a, int i, QString* out, ErrorValue* error) {
  return toText(a.value(i), out, error);
}

// A count or position argument, truncated toward zero.
bool intArg(FunctionArgs& a, int i, double* out, ErrorValue* error) {
  if (!toNumber(a.value(i), out, error)) return false;
  *out = std::trunc(*out);
  return true;
}

Operand textResult(QString s) {
  if (s.size() > kMaxTextLength) return ErrorValue::Value;
  return Value(std::move(s));
}

// LEFT and RIGHT: the count defaults to 1; a negative count is #VALUE!.
Operand side(FunctionArgs& a, bool left) {
  QString s;
  double n = 1;
  ErrorValue error{};
  if (!textArg(a, 0, &s, &error)) return error;
  if (a.count() > 1 && !intArg(a, 1, &n, &error)) return error;
  if (n < 0) return ErrorValue::Value;
  const qsizetype k = static_cast<qsizetype>(std::min<double>(n, static_cast<double>(s.size())));
  return Value(left ? s.left(k) : s.right(k));
}

// Does `pattern` (with ? for one character, * for any run, ~ escaping the next) match a prefix
// of `text` from `from`? Letter case ignored.
bool wildcardPrefix(const QString& pattern, const QString& text, qsizetype from) {
  qsizetype p = 0, t = from, starP = -1, starT = 0;
  auto same = [](QChar x, QChar y) { return x.toCaseFolded() == y.toCaseFolded(); };
  for (;;) {
    if (p == pattern.size()) return true;  // the rest of the text is free
    const QChar pc = pattern.at(p);
    if (pc == u'*') {
      starP = p++;
      starT = t;
      continue;
    }
    if (t < text.size()) {
      if (pc == u'?') {
        ++p;
        ++t;
        continue;
      }
      const bool escaped = pc == u'~' && p + 1 < pattern.size();
      const QChar want = escaped ? pattern.at(p + 1) : pc;
      if (same(want, text.at(t))) {
        p += escaped ? 2 : 1;
        ++t;
        continue;
      }
    }
    if (starP < 0 || starT >= text.size()) return false;
    p = starP + 1;
    t = ++starT;
  }
}

Operand findText(FunctionArgs& a, bool search) {
  QString what, within;
  double start = 1;
  ErrorValue error{};
  if (!textArg(a, 0, &what, &error) || !textArg(a, 1, &within, &error)) return error;
  if (a.count() > 2 && !intArg(a, 2, &start, &error)) return error;
  if (start < 1 || start > static_cast<double>(within.size()) + 1) return ErrorValue::Value;
  const qsizetype from = static_cast<qsizetype>(start) - 1;
  if (what.isEmpty()) return Value(start);
  if (!search) {
    const qsizetype at = within.indexOf(what, from, Qt::CaseSensitive);
    return at < 0 ? Operand(ErrorValue::Value) : Operand(Value(static_cast<double>(at + 1)));
  }
  for (qsizetype at = from; at < within.size(); ++at)
    if (wildcardPrefix(what, within, at)) return Value(static_cast<double>(at + 1));
  return ErrorValue::Value;
}

}  // namespace

Operand Concatenate(FunctionArgs& a) {
  QString out;
  ErrorValue error{};
  for (int i = 0; i < a.count(); ++i) {
    QString part;
    if (!textArg(a, i, &part, &error)) return error;
    out += part;
    if (out.size() > kMaxTextLength) return ErrorValue::Value;
  }
  return Value(out);
}

Operand Upper(FunctionArgs& a) {
  QString s;
  ErrorValue error{};
  if (!textArg(a, 0, &s, &error)) return error;
  return Value(s.toUpper());
}

Operand Lower(FunctionArgs& a) {
  QString s;
  ErrorValue error{};
  if (!textArg(a, 0, &s, &error)) return error;
  return Value(s.toLower());
}

Operand Left(FunctionArgs& a) { return side(a, true); }
Operand Right(FunctionArgs& a) { return side(a, false); }

// MID(text, start, count): start below 1 or a negative count is #VALUE!; past the end is "".
Operand Mid(FunctionArgs& a) {
  QString s;
  double start = 0, n = 0;
  ErrorValue error{};
  if (!textArg(a, 0, &s, &error) || !intArg(a, 1, &start, &error) || !intArg(a, 2, &n, &error)) return error;
  if (start < 1 || n < 0) return ErrorValue::Value;
  if (start > static_cast<double>(s.size())) return Value(QString());
  const qsizetype from = static_cast<qsizetype>(start) - 1;
  const qsizetype k = static_cast<qsizetype>(std::min<double>(n, static_cast<double>(s.size() - from)));
  return Value(s.mid(from, k));
}

Operand Find(FunctionArgs& a) { return findText(a, false); }
Operand Search(FunctionArgs& a) { return findText(a, true); }

Operand Len(FunctionArgs& a) {
  QString s;
  ErrorValue error{};
  if (!textArg(a, 0, &s, &error)) return error;
  return Value(static_cast<double>(s.size()));
}

// Blanks (code 32 only) cut at both ends and runs of them inside made one.
Operand Trim(FunctionArgs& a) {
  QString s;
  ErrorValue error{};
  if (!textArg(a, 0, &s, &error)) return error;
  QString out;
  out.reserve(s.size());
  bool blank = false;
  for (const QChar c : s) {
    if (c == u' ') {
      blank = !out.isEmpty();
      continue;
    }
    if (blank) out += u' ';
    blank = false;
    out += c;
  }
  return Value(out);
}

Operand ValueOf(FunctionArgs& a) {
  const Value v = a.value(0);
  switch (v.type()) {
    case Value::Type::Number:
      return v;
    case Value::Type::Empty:
      return Value(0.0);
    case Value::Type::Error:
      return v;
    case Value::Type::Text:
      if (const auto n = values::textToNumber(v.text())) return Value(*n);
      return ErrorValue::Value;
    case Value::Type::Boolean:
      return ErrorValue::Value;
  }
  return ErrorValue::Value;
}

// TEXT(value, format): the value as the format shows it in a cell; a numeric text is formatted as
// its number, other text stays as it is.
Operand Text(FunctionArgs& a) {
  Value v = a.value(0);
  QString format;
  ErrorValue error{};
  if (v.isError()) return v;
  if (!textArg(a, 1, &format, &error)) return error;
  if (v.isEmpty()) v = Value(0.0);
  if (v.isText()) {
    if (const auto n = values::textToNumber(v.text())) v = Value(*n);
  }
  return textResult(values::displayText(v, format));
}

}  // namespace xl::formula::fn
