#include <gtest/gtest.h>

#include "frame/Administrators.h"
#include "frame/Func.h"
#include "frame/Startup.h"
#include "frame/tests/RunFixture.h"
#include "platform/system/InstanceLock.h"
#include "platform/system/System.h"

namespace {

using runtest::RunFixture;

class PrimarySubTest : public RunFixture {};

TEST_F(PrimarySubTest, WithDatabaseReadsAdminsFillsCatalogueAndLogsOpening) {
  ASSERT_TRUE(Commun::PrimarySub(true));
  EXPECT_EQ(m_assembly->created, (QStringList{"DesiDocDB", "AttDoc", "AttrECO after Func"}));
  EXPECT_EQ(frame::gUserName, platform::system::loginName());
  EXPECT_EQ(frame::gComputerName, platform::system::computerName());
  EXPECT_EQ(frame::gAppVersion, u"2.5");
  EXPECT_EQ(frame::gAppTitle, u"Острим");
  EXPECT_EQ(frame::gAppPath, ProgramFolder());
  EXPECT_EQ(frame::gExeName, u"ostrim");
  EXPECT_EQ(frame::gDbFileName, u"BAZA.sqlite");
  EXPECT_EQ(frame::gDbFullName, ProgramFolder() + QStringLiteral("/BAZA.sqlite"));
  EXPECT_TRUE(frame::gFunc);
  EXPECT_EQ(m_assembly->database.calls, (QStringList{"ThisAppPath " + ProgramFolder(), "ConnIsExist",
                                                     "AdminsFromDB OSTRIM_ADMIN", "ConnEnd"}));
  EXPECT_FALSE(m_assembly->database.connectionOpen);
  EXPECT_EQ(frame::gAdmins, QStringList{QString()});
  EXPECT_TRUE(frame::gIsAdmin);
  EXPECT_EQ(gAttribCatalog[0].Code, u"PROJ");
  EXPECT_TRUE(Messages().isEmpty());
  EXPECT_TRUE(CommonLog().endsWith(QStringLiteral("  открыто Острим 2.05.31\r\n")))
      << CommonLog().toStdString();
  EXPECT_TRUE(UserLog().endsWith(QStringLiteral("  открыто Острим 2.05.31\r\n")));
}

TEST_F(PrimarySubTest, WithoutDatabaseGoesOnWithoutListCatalogueAndLogLine) {
  m_assembly->database.opens = false;
  ASSERT_TRUE(Commun::PrimarySub(true));
  EXPECT_EQ(Messages(), QStringList{"Не удалось поключиться к базе данных"});
  EXPECT_TRUE(frame::gAdmins.isEmpty());
  EXPECT_FALSE(frame::gIsAdmin);
  EXPECT_TRUE(frame::gDbFileName.isEmpty());
  EXPECT_TRUE(gAttribCatalog[0].Code.isEmpty());
  EXPECT_EQ(CommonLog(), u"<none>");
  EXPECT_TRUE(frame::gFunc);
}

TEST_F(PrimarySubTest, Administrators) {
  struct Case {
    const char* name;
    std::optional<QStringList> stored;
    QString exe;
    bool asked;
    bool admin;
  } cases[] = {
      {"first use, nobody stored", QStringList{QString()}, "ostrim", true, true},
      {"the user, upper case", QStringList{platform::system::loginName().toUpper()}, "ostrim", true, true},
      {"another user only", QStringList{"someone-else"}, "ostrim", true, false},
      {"list not read", std::nullopt, "ostrim", true, false},
      {"renamed program has no column", QStringList{QString()}, "ostrim-copy", false, false},
      {"upper-case executable", QStringList{QString()}, "OSTRIM", true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    frame::AppInfo info = frame::appInfo();
    info.exeName = c.exe;
    frame::setAppInfo(info);
    m_assembly->database.calls.clear();
    m_assembly->database.askedColumn.clear();
    m_assembly->database.admins = c.stored;
    ASSERT_TRUE(Commun::PrimarySub(true));
    EXPECT_EQ(!m_assembly->database.askedColumn.isEmpty(), c.asked);
    EXPECT_EQ(frame::gIsAdmin, c.admin);
  }
  // One login, compared ignoring letter case, makes that user an administrator and nobody else.
  const QStringList one{QStringLiteral("User01")};
  EXPECT_TRUE(Commun::UserIsAdmin(one, QStringLiteral("user01")));
  EXPECT_FALSE(Commun::UserIsAdmin(one, QStringLiteral("user02")));
  EXPECT_TRUE(Commun::UserIsAdmin(QStringList{QStringLiteral("Иванов"), QStringLiteral("петров")},
                                  QStringLiteral("ПЕТРОВ")));
  EXPECT_FALSE(Commun::UserIsAdmin(QStringList{}, QStringLiteral("user01")));
  EXPECT_FALSE(Commun::UserIsAdmin(QStringList{QString(), QString()}, QStringLiteral("user01")));
}

TEST(Administrators, ColumnOfEachProgram) {
  struct Case {
    const char* exe;
    const char* column;
  } cases[] = {
      {"ostrim", "OSTRIM_ADMIN"},
      {"Pelna", "PELNA_ADMIN"},
      {"MUROK", "MUROK_ADMIN"},
      {"lisk", "LISK_ADMIN"},
      {"vemb", "VEMB_ADMIN"},
      {"sodal", "SODAL_ADMIN"},
      {"kintor", "KINTOR_ADMIN"},
      {"farvel", "FARVEL_ADMIN"},
      {"ostrim2", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exe);
    EXPECT_EQ(Commun::AdminFieldName(QString::fromLatin1(c.exe)), QString::fromLatin1(c.column));
  }
}

TEST_F(PrimarySubTest, SecondInstanceRefusedOutsideBatchMode) {
  platform::system::SingleInstanceLock first(QStringLiteral("ostrim"));
  ASSERT_TRUE(first.tryAcquire());

  EXPECT_FALSE(Commun::PrimarySub(false));
  EXPECT_EQ(Messages(), QStringList{"Программа уже стартовала или не закончила работу"});
  EXPECT_EQ(m_messages->shown().first().caption, u"Острим 2.05.31");
  EXPECT_EQ(m_assembly->database.calls, QStringList{});  // nothing after the test, nothing logged
  EXPECT_EQ(CommonLog(), u"<none>");

  Reset();
  EXPECT_TRUE(Commun::PrimarySub(true));  // batch mode skips the test
}

TEST_F(PrimarySubTest, FirstInstanceHoldsTheLockForTheRun) {
  ASSERT_TRUE(Commun::PrimarySub(false));
  platform::system::SingleInstanceLock second(QStringLiteral("ostrim"));
  EXPECT_FALSE(second.tryAcquire());
  frame::ReleaseInstanceLock();
  EXPECT_TRUE(second.tryAcquire());
}

TEST_F(PrimarySubTest, MarkerFilesSetEditionFlags) {
  Touch(QStringLiteral("quend045.txt"));
  Touch(QStringLiteral("sulma.txt"));
  ASSERT_TRUE(Commun::PrimarySub(true));
  EXPECT_TRUE(frame::gEditionQuend045);
  EXPECT_TRUE(frame::gEditionQuend);
  EXPECT_TRUE(frame::gEditionSulma);
  EXPECT_FALSE(frame::gEditionTelbisd);
}

TEST_F(PrimarySubTest, FailingStepIsReportedAndEndsWithTheResultSoFar) {
  m_assembly->database.throwInThisAppPath = true;
  EXPECT_TRUE(Commun::PrimarySub(true));
  EXPECT_EQ(Messages(), QStringList{"PrimarySub: сбой поиска"});
  EXPECT_EQ(m_assembly->database.calls, QStringList{"ThisAppPath " + ProgramFolder()});
  EXPECT_FALSE(frame::gIsAdmin);
}

TEST_F(PrimarySubTest, FailingStepIsTriedOnceMoreInDeveloperMode) {
  Touch(QStringLiteral("ostrim.pro"));
  m_assembly->database.throwInThisAppPath = true;
  EXPECT_TRUE(Commun::PrimarySub(true));
  EXPECT_EQ(Messages(), (QStringList{"PrimarySub: сбой поиска", "PrimarySub: сбой поиска"}));
}

TEST_F(PrimarySubTest, ClearsTheObjectsOfAnEarlierRun) {
  frame::gExcelHost = true;
  auto earlier = std::make_shared<clsFunc>();
  frame::gFunc = earlier;
  ASSERT_TRUE(Commun::PrimarySub(true));
  EXPECT_FALSE(frame::gExcelHost);
  EXPECT_NE(frame::gFunc, earlier);
}

}  // namespace
