#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "frame/ActivityLog.h"
#include "frame/tests/RunFixture.h"
#include "testsupport/TestSupport.h"

namespace {

using runtest::RunFixture;

const QDateTime kMoment(QDate(2024, 12, 10), QTime(22, 15, 3));

TEST(LogLines, TabsAndEmptyLines) {
  struct Case {
    const char* text;
    const char* user;
    const char* common;
  } cases[] = {
      {"открыто Острим 2.05.31", "10.12.2024  22:15:03  Пользователем user01  открыто Острим 2.05.31\r\n",
       "10.12.2024  22:15:03  Пользователем user01  открыто Острим 2.05.31\r\n"},
      {"закрыто Острим 2.05.31", "10.12.2024  22:15:03  Пользователем user01  закрыто Острим 2.05.31\r\n\r\n",
       "10.12.2024  22:15:03  Пользователем user01  закрыто Острим 2.05.31\r\n\r\n"},
      {"закрыто Острим 2.05.31  Не удалось подключиться к Excel",
       "10.12.2024  22:15:03  Пользователем user01  закрыто Острим 2.05.31  Не удалось подключиться к "
       "Excel\r\n\r\n",
       "10.12.2024  22:15:03  Пользователем user01  закрыто Острим 2.05.31  Не удалось подключиться к "
       "Excel\r\n\r\n"},
      {"создана спецификация А (лист: А файл: Б.xlsx)",
       "\t10.12.2024  22:15:03  Пользователем user01  создана спецификация А (лист: А файл: Б.xlsx)\r\n",
       "10.12.2024  22:15:03  Пользователем user01  создана спецификация А (лист: А файл: Б.xlsx)\r\n"},
      {"Закрыто", "\t10.12.2024  22:15:03  Пользователем user01  Закрыто\r\n",
       "10.12.2024  22:15:03  Пользователем user01  Закрыто\r\n"},
      {"загружено окно Основная надпись ",
       "\t10.12.2024  22:15:03  Пользователем user01  загружено окно Основная надпись \r\n",
       "10.12.2024  22:15:03  Пользователем user01  загружено окно Основная надпись\r\n"},
      {"a\tb", "\t10.12.2024  22:15:03  Пользователем user01  a\tb\r\n",
       "10.12.2024  22:15:03  Пользователем user01  ab\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const frame::LogLines lines =
        frame::BuildLogLines(QString::fromUtf8(c.text), kMoment, QStringLiteral("user01"));
    EXPECT_EQ(lines.user, QString::fromUtf8(c.user));
    EXPECT_EQ(lines.common, QString::fromUtf8(c.common));
  }
}

class ActivityLogTest : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    frame::gAppPath = ProgramFolder();
    frame::gExeName = QStringLiteral("ostrim");
    frame::gUserName = QStringLiteral("user01");
  }
  static QString Read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
    return QString::fromUtf8(f.readAll());
  }
};

TEST_F(ActivityLogTest, CreatesTheFoldersAndAppendsToBothFiles) {
  ASSERT_FALSE(QDir(ProgramFolder() + QStringLiteral("/Log")).exists());
  Commun::WriteLog(QStringLiteral("открыто Острим 2.05.31"));
  Commun::WriteLog(QStringLiteral("создана спецификация X"));
  Commun::WriteLog(QStringLiteral("закрыто Острим 2.05.31"));
  const QRegularExpression line(
      QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}  \\d{1,2}:\\d\\d:\\d\\d  Пользователем user01  "));
  const QStringList common = CommonLog().split(QStringLiteral("\r\n"));
  ASSERT_EQ(common.size(), 5) << CommonLog().toStdString();
  EXPECT_TRUE(line.match(common[0]).hasMatch()) << common[0].toStdString();
  EXPECT_TRUE(common[0].endsWith(QStringLiteral("открыто Острим 2.05.31")));
  EXPECT_TRUE(common[1].endsWith(QStringLiteral("создана спецификация X")));
  EXPECT_FALSE(common[1].startsWith(u'\t'));
  EXPECT_TRUE(common[2].endsWith(QStringLiteral("закрыто Острим 2.05.31")));
  EXPECT_EQ(common[3], QString());
  EXPECT_EQ(common[4], QString());

  const QStringList user = UserLog().split(QStringLiteral("\r\n"));
  ASSERT_EQ(user.size(), 5);
  EXPECT_FALSE(user[0].startsWith(u'\t'));
  EXPECT_TRUE(user[1].startsWith(u'\t'));
  EXPECT_FALSE(user[2].startsWith(u'\t'));
  EXPECT_EQ(user[3], QString());
  // Exactly one LF per line, each after its CR.
  EXPECT_EQ(UserLog().count(u'\n'), UserLog().count(QStringLiteral("\r\n")));
}

TEST_F(ActivityLogTest, TwoLoginsShareTheCommonFile) {
  Commun::WriteLog(QStringLiteral("открыто A"));
  frame::gUserName = QStringLiteral("user02");
  Commun::WriteLog(QStringLiteral("открыто B"));
  const QString folder = ProgramFolder() + QStringLiteral("/Log/ostrim/");
  EXPECT_EQ(Read(folder + QStringLiteral("ostrim.log")).count(QStringLiteral("открыто")), 2);
  EXPECT_EQ(Read(folder + QStringLiteral("ostrim_user01.log")).count(QStringLiteral("открыто")), 1);
  EXPECT_EQ(Read(folder + QStringLiteral("ostrim_user02.log")).count(QStringLiteral("открыто")), 1);
}

TEST_F(ActivityLogTest, EditionProfilesLogBesideTheDatabase) {
  QTemporaryDir db;
  frame::gDbFullName = db.path() + QStringLiteral("/DATABASE_SULMA.sqlite");
  frame::gEditionSulma = true;
  Commun::WriteLog(QStringLiteral("открыто A"));
  EXPECT_NE(Read(db.path() + QStringLiteral("/Log/ostrim/ostrim.log")), u"<none>");
  EXPECT_EQ(CommonLog(), u"<none>");
}

TEST_F(ActivityLogTest, EditionProfileWithoutDatabaseLogsInTheCurrentFolder) {
  QTemporaryDir cwd;
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(cwd.path()));
  frame::gEditionQuend = true;
  Commun::WriteLog(QStringLiteral("открыто A"));
  QDir::setCurrent(previous);
  EXPECT_NE(Read(cwd.path() + QStringLiteral("/Log/ostrim/ostrim.log")), u"<none>");
}

TEST_F(ActivityLogTest, FolderThatCannotBeWrittenFallsBackToTheStateFolder) {
  // A file named "Log" stands in the way, so the folder cannot be made (whoever runs the test).
  {
    QFile blocker(ProgramFolder() + QStringLiteral("/Log"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  QTemporaryDir state;
  const QByteArray previous = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
  Commun::WriteLog(QStringLiteral("закрыто A"));
  qputenv("XDG_STATE_HOME", previous);
  EXPECT_TRUE(Read(state.path() + QStringLiteral("/ostrim/Log/ostrim/ostrim.log"))
                  .endsWith(QStringLiteral("закрыто A\r\n\r\n")));
  EXPECT_NE(Read(state.path() + QStringLiteral("/ostrim/Log/ostrim/ostrim_user01.log")), u"<none>");
}

}  // namespace
