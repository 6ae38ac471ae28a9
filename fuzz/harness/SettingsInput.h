#pragma once
// The settings file under hostile input: the fuzz target "settings" and the test that reads its
// kept inputs run every input through SettingsInput::run.
//
// An input is the bytes of the settings file of the program (<folder>/<executable>.ini, the
// store's own format); the start-up reading of every setting (Commun::GetSettingReg, with its
// conversions and repairs) runs over it.
//
// What must hold: the reading ends and every setting holds a value (a value that fails its
// conversion is told in one message, which is allowed); each value the store gives back is
// written to a fresh store and read again as the same text. Anything else is a finding.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QString>

#include <memory>

#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageService.h"

namespace fuzzing {

class SettingsInput {
 public:
  explicit SettingsInput(QString folder) : m_folder(std::move(folder)) { QDir().mkpath(m_folder); }

  QString run(const QByteArray& input) {
    auto recorded = std::make_unique<platform::ui::ScriptedMessageService>();
    platform::ui::ScriptedMessageService* messages = recorded.get();
    std::unique_ptr<platform::ui::MessageService> previousBox =
        platform::ui::setMessageService(std::move(recorded));
    const QString previousFolder = platform::settings::folder();
    const QString previousExe = frame::gExeName;
    platform::settings::setFolder(m_folder);
    frame::gExeName = QStringLiteral("ostrim");
    const QString application = frame::SettingsApplication(), section = frame::SettingsSection();

    QString finding;
    QFile file(platform::settings::filePath(application));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      file.write(input);
      // A time of its own for each input: the settings' cache of files knows a file changed by
      // its size and time, and two inputs of one size may come within one millisecond.
      file.setFileTime(QDateTime::fromMSecsSinceEpoch(++m_inputs * 1000), QFileDevice::FileModificationTime);
      file.close();
      frame::ResetSettings();
      Commun::GetSettingReg();
      if (messages->texts().size() > 1)
        finding = QStringLiteral("more than one message: ") + messages->texts().join(u'|');
      // Every value the file holds goes into a fresh store and comes back the same.
      const QString echo = QStringLiteral("echo");
      for (const frame::SettingDef& row : frame::SettingsTable()) {
        if (!finding.isEmpty() || !platform::settings::contains(application, section, row.key)) continue;
        const QString value = frame::ReadStoreText(row.key);
        platform::settings::write(echo, section, row.key, value);
        const QString again = platform::settings::read(echo, section, row.key);
        if (again != value)
          finding = QStringLiteral("%1: \"%2\" is read back as \"%3\"").arg(row.key, value, again);
      }
    }
    frame::ResetSettings();
    frame::gExeName = previousExe;
    platform::settings::setFolder(previousFolder);
    platform::ui::setMessageService(std::move(previousBox));
    return finding;
  }

 private:
  QString m_folder;
  qint64 m_inputs = 0;
};

}  // namespace fuzzing
