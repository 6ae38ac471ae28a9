// Start-up with the executable's own assembly over a copy of the sample database: the objects of
// the run and the administrators' list in its safe form.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/run/OstrimAssembly.h"
#include "app/tests/InProcessRun.h"
#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "documents/RunningExcel.h"
#include "frame/AppInfo.h"
#include "frame/CatalogueServices.h"
#include "frame/EditionProfiles.h"
#include "frame/EventSink.h"
#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
#include "frame/SpreadsheetHost.h"
#include "frame/Startup.h"
#include "frame/WindowServices.h"
#include "platform/db/Connection.h"
#include "platform/settings/SettingsStore.h"
#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "testsupport/TestSupport.h"

namespace {

class AssemblyTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_program.isValid());
    m_run = std::make_unique<ostrim_test::InProcessRun>(m_program.path());
    m_messages = m_run->messages;
  }
  void TearDown() override { m_run.reset(); }

  QString DbPath() const { return m_run->DbPath(); }
  void SetExeName(const QString& name) { m_run->SetExeName(name); }
  void Sql(const QString& statement, const platform::db::Binds& binds = {}) {
    platform::db::Connection c;
    c.open(DbPath());
    c.execute(statement, binds);
  }

  QTemporaryDir m_program;
  platform::ui::ScriptedMessageService* m_messages = nullptr;

 private:
  std::unique_ptr<ostrim_test::InProcessRun> m_run;
};

TEST_F(AssemblyTest, CreatesTheObjectsAndOpensTheDatabase) {
  Sql(QStringLiteral("UPDATE USERS SET OSTRIM_ADMIN = 0"));
  ASSERT_TRUE(Commun::PrimarySub(true));
  EXPECT_TRUE(frame::gDesiDocDB);
  EXPECT_TRUE(frame::gAttDoc);
  EXPECT_TRUE(frame::gFunc);
  EXPECT_TRUE(frame::gAttrECO);
  EXPECT_EQ(frame::gDbFileName, u"BAZA.sqlite");
  EXPECT_EQ(frame::gDbFullName, DbPath());
  EXPECT_EQ(frame::gDesiDocDB->Connection(), nullptr);  // closed again after start-up
  EXPECT_EQ(frame::gAttDoc->aPage(), u"1");             // a cleared record
  // Nobody flagged: a first use, everybody administers.
  EXPECT_EQ(frame::gAdmins, QStringList{QString()});
  EXPECT_TRUE(frame::gIsAdmin);
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
  // The database object answers the catalogue services of the helpers.
  EXPECT_TRUE(Commun::catalogueServices());
}

// Main over the real document class: the application is found in the table of running
// applications, and the picker's section follows the recognised document.
TEST_F(AssemblyTest, PickerSectionFromTheRecognisedDocument) {
  struct Case {
    const char* name;
    bool specification;
    const char* section;
  } cases[] = {
      {"specification A in data entry", true, "Документация"},
      {"plain worksheet", false, "Прочие изделия"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frame::ClearRun();
    frame::ReleaseInstanceLock();
    m_messages->clear();
    frame::Spreadsheet().Open({});
    const xl::Workbook book = frame::Spreadsheet().Application()->addWorkbook();
    if (c.specification) {
      clsOstrim layout;
      ASSERT_TRUE(layout.DocumentBlank(book.activeSheet().value(), DocumentState::SPA_EDIT,
                                       QStringLiteral("Arial"), false));
    }
    EXPECT_EQ(frame::Main(QStringLiteral("-db")), frame::kExitOk);
    EXPECT_TRUE(frame::gExcelHost);
    EXPECT_EQ(frame::gExcel, RunningExcel::GetObject());
    // The picker of the run is open on that section.
    QStringList forms;
    for (const QWidget* w : frame::LoadedForms()) forms << w->objectName() + u':' + w->windowTitle();
    EXPECT_EQ(forms, QStringList{QStringLiteral("frmDB:") + QString::fromUtf8(c.section)});
    EXPECT_EQ(frame::gPickerSection, QString::fromUtf8(c.section));
    frame::UnloadAllForms();
  }
  frame::ClearRun();
  EXPECT_FALSE(RunningExcel::GetObject());  // the run's application left the table
}

TEST_F(AssemblyTest, TheTitleSwitchLoadsTheTitleBlockWindowOfTheRun) {
  frame::ClearRun();
  frame::ReleaseInstanceLock();
  frame::Spreadsheet().Open({});
  const xl::Workbook book = frame::Spreadsheet().Application()->addWorkbook();
  EXPECT_EQ(frame::Main(QStringLiteral("-tit")), frame::kExitOk);
  EXPECT_TRUE(frame::Title().IsLoaded());
  QStringList forms;
  for (const QWidget* w : frame::LoadedForms()) forms << w->objectName();
  EXPECT_TRUE(forms.contains(u"frmTitle1")) << forms.join(u',').toStdString();
  EXPECT_TRUE(forms.contains(u"frmEnd")) << forms.join(u',').toStdString();
  // Its load pointed the workbook events at the active workbook.
  ASSERT_TRUE(frame::gExcelEvents);
  EXPECT_EQ(frame::gExcelEvents->ExcelBook(), book);
  QFile log(m_program.path() + QStringLiteral("/Log/ostrim/ostrim.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"загружено окно Основная надпись"));
  // Shown, it read the active worksheet: no list row, so a new document, which a workbook never
  // saved cannot take.
  EXPECT_EQ(m_messages->texts(),
            QStringList{QStringLiteral("Для продолжения сохраните один раз файл для спецификаций")});
  frame::UnloadAllForms();
  EXPECT_FALSE(frame::Title().IsLoaded());
  frame::ClearRun();
}

TEST_F(AssemblyTest, AdministratorsList) {
  const QString me = platform::system::loginName();
  struct Case {
    const char* name;
    QString flagged;  // the login flagged as administrator; empty: none
    QString exe;
    bool dropColumn;
    bool admin;
  } cases[] = {
      {"another user only", QStringLiteral("someone-else"), QStringLiteral("ostrim"), false, false},
      {"this user, other letter case", me.toUpper(), QStringLiteral("ostrim"), false, true},
      {"renamed program", QString(), QStringLiteral("ostrim-copy"), false, false},
      {"list cannot be read", QString(), QStringLiteral("ostrim"), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(DbPath());
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + QStringLiteral("/BAZA.sqlite"), DbPath()));
    QFile::setPermissions(DbPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The sample names the login that built it its administrator; each case names its own.
    Sql(QStringLiteral("DELETE FROM USERS WHERE WORKER = 0"));
    Sql(QStringLiteral("UPDATE USERS SET OSTRIM_ADMIN = 0"));
    if (!c.flagged.isEmpty())
      Sql(QStringLiteral("INSERT INTO USERS (LOGIN, OSTRIM_ADMIN) VALUES (:login, 1)"),
          {{QStringLiteral(":login"), c.flagged}});
    if (c.dropColumn) Sql(QStringLiteral("ALTER TABLE USERS DROP COLUMN OSTRIM_ADMIN"));
    SetExeName(c.exe);
    frame::ClearRun();
    m_messages->clear();
    ASSERT_TRUE(Commun::PrimarySub(true));
    EXPECT_EQ(frame::gIsAdmin, c.admin);
  }
}

}  // namespace
