#pragma once
// The value of one cell, as a spreadsheet holds it: empty, text, number, boolean or an
// error value (#VALUE!, #REF!, ...). Errors inside cells are values, never exceptions.

#include <QString>

#include <variant>

namespace xl {

enum class ErrorValue { Null, Div0, Value, Ref, Name, Num, NA };

// The text a cell shows for an error value ("#DIV/0!", "#N/A", ...).
QString errorText(ErrorValue e);
// The error value named by a text such as "#REF!"; false when the text names none.
bool parseErrorText(const QString& text, ErrorValue* out);

class Value {
 public:
  enum class Type { Empty, Text, Number, Boolean, Error };

  Value() = default;
  Value(const QString& text) : m_v(text) {}
  Value(const char* text) : m_v(QString::fromUtf8(text)) {}
  Value(double number) : m_v(number) {}
  Value(int number) : m_v(static_cast<double>(number)) {}
  Value(bool b) : m_v(b) {}
  Value(ErrorValue e) : m_v(e) {}

  Type type() const { return static_cast<Type>(m_v.index()); }
  bool isEmpty() const { return type() == Type::Empty; }
  bool isText() const { return type() == Type::Text; }
  bool isNumber() const { return type() == Type::Number; }
  bool isBoolean() const { return type() == Type::Boolean; }
  bool isError() const { return type() == Type::Error; }

  // Typed reads; each is valid only for its own type (checked by the caller with isX()).
  const QString& text() const { return std::get<QString>(m_v); }
  double number() const { return std::get<double>(m_v); }
  bool boolean() const { return std::get<bool>(m_v); }
  ErrorValue error() const { return std::get<ErrorValue>(m_v); }

  bool operator==(const Value& other) const = default;

 private:
  std::variant<std::monostate, QString, double, bool, ErrorValue> m_v;
};

}  // namespace xl
