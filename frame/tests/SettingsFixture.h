#pragma once
// The program fixture with the settings store read and written as the program's own.

#include <gtest/gtest.h>

#include <QFile>

#include <variant>

#include "frame/SettingsTable.h"
#include "frame/tests/ProgramFixture.h"

namespace settings_test {

using frametest::ClearEditionFlags;

class SettingsFixture : public frametest::ProgramFixture {
 protected:
  void Store(const QString& key, const QString& value) {
    platform::settings::write(QStringLiteral("ostrim"), QStringLiteral("Settings"), key, value);
  }
  QString Stored(const QString& key) {
    return platform::settings::read(QStringLiteral("ostrim"), QStringLiteral("Settings"), key,
                                    QStringLiteral("<absent>"));
  }
  QByteArray StoreBytes() {
    QFile f(platform::settings::filePath(QStringLiteral("ostrim")));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<no file>");
    return f.readAll();
  }
};

// The value a key holds now, as text: flags "true"/"false", numbers in decimal, text lists joined
// by "|", number lists joined by ",".
inline QString Held(const QString& key) {
  const std::vector<frame::SettingDef> table = frame::SettingsTable();
  const frame::SettingDef* row = frame::findSetting(table, key);
  if (!row) return QStringLiteral("<no key>");
  return std::visit(
      [](auto slot) -> QString {
        using T = decltype(slot);
        if constexpr (std::is_same_v<T, bool*>) {
          return *slot ? QStringLiteral("true") : QStringLiteral("false");
        } else if constexpr (std::is_same_v<T, QString*>) {
          return *slot;
        } else if constexpr (std::is_same_v<T, qint32*>) {
          return QString::number(*slot);
        } else if constexpr (std::is_same_v<T, double*>) {
          return QString::number(*slot);
        } else if constexpr (std::is_same_v<T, QStringList*>) {
          return slot->join(u'|');
        } else {
          QStringList parts;
          for (qint32 v : slot) parts << QString::number(v);
          return parts.join(u',');
        }
      },
      row->slot);
}

}  // namespace settings_test
