#pragma once
// The executable's own assembly in the test process, over a program folder of the test's with a
// copy of the sample database beside it, a settings folder of its own and scripted answers to the
// message box; everything before it comes back when it goes. Start-up and Main then run as in
// the program (frame::Main, frame::RunSwitches).

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

class InProcessRun {
 public:
  explicit InProcessRun(const QString& programFolder) : m_folder(programFolder) {
    EXPECT_TRUE(m_store.isValid());
    EXPECT_TRUE(QFile::copy(testsupport::binDir() + QStringLiteral("/BAZA.sqlite"), DbPath()));
    QFile::setPermissions(DbPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    platform::settings::setFolder(m_store.path());
    m_previousInfo = frame::appInfo();
    SetExeName(QStringLiteral("ostrim"));
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    messages = scripted.get();
    m_previousService = platform::ui::setMessageService(std::move(scripted));
    m_previousAssembly = frame::SetRunAssembly(std::make_shared<app::OstrimAssembly>());
    frame::ClearRun();
    frame::ResetSettings();
  }
  ~InProcessRun() {
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    frame::SetRunAssembly(std::move(m_previousAssembly));
    platform::ui::setMessageService(std::move(m_previousService));
    frame::setAppInfo(m_previousInfo);
    platform::settings::setFolder(QString());
    frame::ResetSettings();
  }
  InProcessRun(const InProcessRun&) = delete;
  InProcessRun& operator=(const InProcessRun&) = delete;

  QString DbPath() const { return m_folder + QStringLiteral("/BAZA.sqlite"); }
  // The program as an executable of another name, in the same folder.
  void SetExeName(const QString& name) {
    frame::AppInfo info = m_previousInfo;
    info.folder = m_folder;
    info.exeName = name;
    frame::setAppInfo(info);
  }

  platform::ui::ScriptedMessageService* messages = nullptr;

 private:
  QString m_folder;
  QTemporaryDir m_store;
  frame::AppInfo m_previousInfo;
  std::unique_ptr<platform::ui::MessageService> m_previousService;
  std::shared_ptr<frame::RunAssembly> m_previousAssembly;
};

}  // namespace ostrim_test
