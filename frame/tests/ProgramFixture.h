#pragma once
// What every frame test of the program's start-up and settings needs: a program folder and a
// settings store of its own, the application information of version 2.5.31 named "ostrim",
// recorded message boxes, and the edition flags, the shared settings and the attribute catalogue
// back at their initial values before and after the test.

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

#include "frame/AppInfo.h"
#include "frame/AttribCatalog.h"
#include "frame/EditionProfiles.h"
#include "frame/Settings.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageService.h"
#include "testsupport/QStringPrinting.h"

namespace frametest {

inline void ClearEditionFlags() {
  using namespace frame;
  gEditionVarnok = gEditionTelbisd = gEditionMorvad = gEditionQuend015 = gEditionQuend045 = gEditionQuend =
      gEditionSulma = false;
}

// The shared values of a run that tests change: edition flags, settings, attribute catalogue.
inline void ClearSharedValues() {
  ClearEditionFlags();
  frame::ResetSettings();
  gAttribCatalog.fill(TitleAttrRecord{});
}

class ProgramFixture : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_program.isValid());
    ASSERT_TRUE(m_store.isValid());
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
    ClearSharedValues();
  }
  void TearDown() override {
    ClearSharedValues();
    platform::ui::setMessageService(std::move(m_previousService));
    frame::setAppInfo(m_previousInfo);
    platform::settings::setFolder(QString());
  }

  QString ProgramFolder() const { return m_program.path(); }
  // An empty file in the program folder (marker files).
  void Touch(const QString& name) {
    QFile f(m_program.path() + u'/' + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }

  QTemporaryDir m_program;
  QTemporaryDir m_store;
  platform::ui::ScriptedMessageService* m_messages = nullptr;

 private:
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  frame::AppInfo m_previousInfo;
};

}  // namespace frametest
