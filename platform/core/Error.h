#pragma once
// The one exception type of the program's own failures. Platform calls and the helpers
// report a failure by throwing it; the shared error handler of the frame catches it once,
// shows "Procedure:" and the description, and returns the procedure's failure value.

#include <QString>

#include <exception>
#include <string>

namespace platform {

class Error : public std::exception {
 public:
  explicit Error(QString description, int number = 0)
      : m_description(std::move(description)), m_number(number), m_what(m_description.toStdString()) {}

  const QString& description() const noexcept { return m_description; }
  // The error number where one is defined (the conversions use the classic numbers:
  // 6 overflow, 13 type mismatch); 0 when the failure has none.
  int number() const noexcept { return m_number; }
  const char* what() const noexcept override { return m_what.c_str(); }

 private:
  QString m_description;
  int m_number;
  std::string m_what;
};

// The description of any caught exception, as the error handler shows it.
QString describe(const std::exception& e);

}  // namespace platform
