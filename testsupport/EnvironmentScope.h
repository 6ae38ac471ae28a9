#pragma once
// Variables of the test process's environment set, or unset, for a scope: the code under test and
// the programs the test starts see them; each comes back as it was when the scope ends.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace testsupport {

class EnvironmentScope {
 public:
  // A variable given no value is unset.
  EnvironmentScope(std::initializer_list<std::pair<const char*, std::optional<QString>>> values) {
    for (const auto& [name, value] : values) {
      m_previous.push_back(
          {name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
      if (value)
        qputenv(name, QFile::encodeName(*value));
      else
        qunsetenv(name);
    }
  }
  ~EnvironmentScope() {
    for (const auto& [name, value] : m_previous)
      if (value)
        qputenv(name, *value);
      else
        qunsetenv(name);
  }
  EnvironmentScope(const EnvironmentScope&) = delete;
  EnvironmentScope& operator=(const EnvironmentScope&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<QByteArray>>> m_previous;
};

}  // namespace testsupport
