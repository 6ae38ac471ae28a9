#pragma once
// A fresh run for each test: the program fixture with an assembly of fakes, and everything of the
// previous run cleared (objects, values, edition flags, settings, the single-instance lock).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <optional>

#include "frame/AppInfo.h"
#include "frame/AttribCatalog.h"
#include "frame/DatabaseStartup.h"
#include "frame/EditionProfiles.h"
#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/RunAssembly.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/Startup.h"
#include "frame/tests/ProgramFixture.h"
#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/MessageService.h"

namespace runtest {

// The database at start-up, answered from plain fields; every call is recorded.
class FakeDatabase : public frame::DatabaseStartup {
 public:
  bool opens = true;
  QString fileName = QStringLiteral("BAZA.sqlite");
  QString fullName;  // set by the fixture: the program folder and the file name
  std::optional<QStringList> admins = QStringList{QString()};
  bool throwInThisAppPath = false;

  QStringList calls;
  QString askedColumn;
  bool connectionOpen = false;

  void ThisAppPath(const QString& folder) override {
    calls << QStringLiteral("ThisAppPath ") + folder;
    if (throwInThisAppPath) throw platform::Error(QStringLiteral("сбой поиска"));
  }
  bool ConnIsExist(bool& bConn, QString& fnMDB, QString& ffnMDB) override {
    calls << QStringLiteral("ConnIsExist");
    if (!opens) {
      bConn = false;
      return false;
    }
    bConn = true;
    connectionOpen = true;
    fnMDB = fileName;
    ffnMDB = fullName;
    return true;
  }
  void ConnEnd(bool& bConn) override {
    calls << QStringLiteral("ConnEnd");
    if (bConn) connectionOpen = false;
    bConn = false;
  }
  std::optional<QStringList> AdminsFromDB(const QString& sAdminField) override {
    calls << QStringLiteral("AdminsFromDB ") + sAdminField;
    askedColumn = sAdminField;
    return admins;
  }
  std::shared_ptr<Commun::CatalogueServices> CatalogueServices() override { return nullptr; }
};

class FakeAssembly : public frame::RunAssembly {
 public:
  FakeDatabase database;
  bool hasDatabase = true;
  QStringList created;  // the objects in the order they were asked for

  std::shared_ptr<clsDesiDocDB> NewDesiDocDB() override {
    created << QStringLiteral("DesiDocDB");
    return nullptr;
  }
  std::shared_ptr<clsAttDoc> NewAttDoc() override {
    created << QStringLiteral("AttDoc");
    return nullptr;
  }
  std::shared_ptr<clsAttrECO> NewAttrECO() override {
    created << (frame::gFunc ? QStringLiteral("AttrECO after Func") : QStringLiteral("AttrECO"));
    return nullptr;
  }
  std::shared_ptr<clsOstrim> NewOstrim() override {
    created << QStringLiteral("Ostrim");
    return nullptr;
  }
  std::shared_ptr<clsSpecification> NewSpecification() override {
    created << QStringLiteral("Specification");
    return nullptr;
  }
  frame::DatabaseStartup* Database() override { return hasDatabase ? &database : nullptr; }
  frame::DocumentClass* Documents() override { return documents; }
  frame::DocumentOperations* Operations() override { return operations; }
  frame::TitleWindow* Title() override { return title; }
  frame::PickerWindow* Picker() override { return picker; }
  frame::SpreadsheetHost* Spreadsheet() override { return spreadsheet; }

  // Null: the subsystem is not in the build.
  frame::DocumentClass* documents = nullptr;
  frame::DocumentOperations* operations = nullptr;
  frame::TitleWindow* title = nullptr;
  frame::PickerWindow* picker = nullptr;
  frame::SpreadsheetHost* spreadsheet = nullptr;
};

using frametest::ClearEditionFlags;

class RunFixture : public frametest::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    m_assembly = std::make_shared<FakeAssembly>();
    m_assembly->database.fullName = m_program.path() + QStringLiteral("/BAZA.sqlite");
    m_previousAssembly = frame::SetRunAssembly(m_assembly);
    m_previousEnder = frame::SetRunEnder([this](int code) { m_endedWith << code; });
    Reset();
  }
  void TearDown() override {
    Reset();
    frame::SetRunAssembly(std::move(m_previousAssembly));
    frame::SetRunEnder(std::move(m_previousEnder));
    ProgramFixture::TearDown();
  }
  static void Reset() {
    frame::UnloadAllForms();
    frame::ResetExitCode();
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    frametest::ClearSharedValues();
  }

  // The text of a file of the log subfolder of the program folder; "<none>" when missing.
  QString LogFile(const QString& name) const {
    QFile f(m_program.path() + QStringLiteral("/Log/ostrim/") + name);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    return QString::fromUtf8(f.readAll());
  }
  QString CommonLog() const { return LogFile(QStringLiteral("ostrim.log")); }
  QString UserLog() const {
    return LogFile(QStringLiteral("ostrim_") + frame::gUserName + QStringLiteral(".log"));
  }
  QStringList Messages() const { return m_messages->texts(); }

  std::shared_ptr<FakeAssembly> m_assembly;
  QList<int> m_endedWith;  // each end of the run, with its exit code

 private:
  frame::RunEnder m_previousEnder;
  std::shared_ptr<frame::RunAssembly> m_previousAssembly;
};

}  // namespace runtest
