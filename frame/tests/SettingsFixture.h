#pragma once
// A settings store and a program folder of their own for each test, the edition flags cleared,
// the shared settings back at their initial values, and message boxes recorded.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <variant>

#include "frame/AppInfo.h"
#include "frame/AttribCatalog.h"
#include "frame/EditionProfiles.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageService.h"

// Failure messages show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace settings_test {

inline void ClearEditionFlags() {
  using namespace frame;
  gEditionVarnok = gEditionTelbisd = gEditionMorvad = gEditionQuend015 = gEditionQuend045 = gEditionQuend =
      gEditionSulma = false;
}

class SettingsFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_store.isValid());
    ASSERT_TRUE(m_program.isValid());
    platform::settings::setFolder(m_store.path());
    frame::AppInfo info;
    info.title = QStringLiteral("Острим");
    info.major = 2;
    info.minor = 5;
    info.revision = 31;
    info.folder = m_program.path();
    info.exeName = QStringLiteral("ostrim");
    m_previousInfo = frame::setAppInfo(info);
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    m_messages = scripted.get();
    m_previousService = platform::ui::setMessageService(std::move(scripted));
    ClearEditionFlags();
    frame::ResetSettings();
    gAttribCatalog.fill(TitleAttrRecord{});
  }
  void TearDown() override {
    platform::ui::setMessageService(std::move(m_previousService));
    frame::setAppInfo(m_previousInfo);
    platform::settings::setFolder(QString());
    ClearEditionFlags();
    frame::ResetSettings();
    gAttribCatalog.fill(TitleAttrRecord{});
  }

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
  // An empty file in the program folder (marker files).
  void Touch(const QString& name) {
    QFile f(m_program.path() + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString ProgramFolder() const { return m_program.path(); }

  QTemporaryDir m_store;
  QTemporaryDir m_program;
  platform::ui::ScriptedMessageService* m_messages = nullptr;
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  frame::AppInfo m_previousInfo;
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
