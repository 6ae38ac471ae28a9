#pragma once
// The fixture of the tests that run start-up or a whole command line inside the test process with
// the executable's own assembly (app/run): a program folder of its own holding a copy of the
// sample database, a settings store of its own, the program's name "ostrim", the scripted
// message box, and a fresh run before and after each test.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "app/run/OstrimAssembly.h"
#include "frame/AppInfo.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/Startup.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageService.h"
#include "testsupport/TestSupport.h"

namespace ostrim_test {

class AssemblyRun : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_program.isValid());
    ASSERT_TRUE(m_store.isValid());
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + QStringLiteral("/BAZA.sqlite"), DbPath()));
    QFile::setPermissions(DbPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    platform::settings::setFolder(m_store.path());
    m_previousInfo = frame::appInfo();
    SetExeName(QStringLiteral("ostrim"));
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    m_messages = scripted.get();
    m_previousService = platform::ui::setMessageService(std::move(scripted));
    m_previousAssembly = frame::SetRunAssembly(std::make_shared<app::OstrimAssembly>());
    frame::ClearRun();
    frame::ResetSettings();
  }
  void TearDown() override {
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    frame::SetRunAssembly(std::move(m_previousAssembly));
    platform::ui::setMessageService(std::move(m_previousService));
    frame::setAppInfo(m_previousInfo);
    platform::settings::setFolder(QString());
    frame::ResetSettings();
  }

  QString DbPath() const { return m_program.path() + QStringLiteral("/BAZA.sqlite"); }
  void SetExeName(const QString& name) {
    frame::AppInfo info = m_previousInfo;
    info.folder = m_program.path();
    info.exeName = name;
    frame::setAppInfo(info);
  }

  QTemporaryDir m_program;
  QTemporaryDir m_store;
  platform::ui::ScriptedMessageService* m_messages = nullptr;

 private:
  frame::AppInfo m_previousInfo;
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  std::shared_ptr<frame::RunAssembly> m_previousAssembly;
};

}  // namespace ostrim_test
