// Two copies of the program writing to one shared database at once, through the database class:
// every write lands, and the one-row-per-text lists and the documents of a specification get no
// duplicates.
//
// A test starts this test program twice more as users (DatabaseUserChild.Writes,
// DocsToDBUserChild.Writes, which do nothing unless the environment names a program folder and a
// tag).

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kTexts = 120;

QString sharedText(int i) { return u"Общий текст %1 'в кавычках'"_s.arg(i); }

// The program folder and tag of a user this test program was started as; empty when it was not.
struct User {
  QString program = qEnvironmentVariable("OSTRIM_DB_USER_PROGRAM");
  QString tag = qEnvironmentVariable("OSTRIM_DB_USER_TAG");
  bool started() const { return !program.isEmpty() && !tag.isEmpty(); }
  // Says this user is ready and waits for the other one, so that both start together.
  void waitForTheOther() const {
    QFile(program + u"/ready."_s + tag).open(QIODevice::WriteOnly);
    QElapsedTimer waited;
    waited.start();
    while (!(QFile::exists(program + u"/ready.A"_s) && QFile::exists(program + u"/ready.B"_s)) &&
           waited.elapsed() < 30000)
      QThread::msleep(5);
  }
};

// Runs the test `child` of this program as two users A and B at once on the blank database
// "BAZA.sqlite" of the folder `program`, until both end.
void runTwoUsers(const QString& program, const QString& child) {
  dbtest::makeBlank(program + u"/BAZA.sqlite"_s);
  QProcess users[2];
  const QString tags[2] = {u"A"_s, u"B"_s};
  for (int i = 0; i < 2; ++i) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"OSTRIM_DB_USER_PROGRAM"_s, program);
    env.insert(u"OSTRIM_DB_USER_TAG"_s, tags[i]);
    users[i].setProcessEnvironment(env);
    users[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
    users[i].start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + child});
  }
  for (QProcess& u : users) {
    ASSERT_TRUE(u.waitForFinished(120000));
    EXPECT_EQ(u.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(u.exitCode(), 0) << u.readAllStandardOutput().toStdString();
  }
}

TEST(DatabaseUserChild, Writes) {
  const User user;
  if (!user.started()) GTEST_SKIP() << "runs only as a user started by DatabaseUsers";
  const QString& tag = user.tag;
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  db.ThisAppPath(user.program);
  user.waitForTheOther();
  for (int i = 0; i < kTexts; ++i) {
    // Texts of this user alone, and texts both users write.
    EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, tag + u"-"_s + QString::number(i)), 1);
    EXPECT_GE(db.TextInToDB(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, sharedText(i), tag, u"PC-"_s + tag, tag), 1);
    EXPECT_GE(db.AttrToDB(u"FAMIS"_s, u"FAM1"_s, sharedText(i)), 0);
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST(DatabaseUsers, TwoProgramsWritingAtOnceLoseNothingAndDuplicateNothing) {
  QTemporaryDir root(testsupport::sandboxDir() + u"/users-XXXXXX"_s);
  const QString program = root.path();
  const QString file = program + u"/BAZA.sqlite"_s;
  runTwoUsers(program, u"DatabaseUserChild.Writes"_s);
  if (HasFatalFailure()) return;
  platform::db::Connection conn;
  conn.open(file);
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM PROJS"_s).toInt(), 2 * kTexts) << "every own write landed";
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM NAIMS"_s).toInt(), kTexts) << "one row per shared text";
  EXPECT_EQ(conn.scalar(u"SELECT count(DISTINCT NAIM) FROM NAIMS"_s).toInt(), kTexts);
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM FAMIS"_s).toInt(), kTexts)
      << "a value list without duplicates";
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM NAIMS WHERE NAIM = :t"_s, {{u":t"_s, sharedText(7)}}).toInt(),
            1);
}

// The lists both users write in turn: each a specification's documents, the first of a list
// perhaps written by one user and the next by the other.
constexpr int kLists = 4, kDocuments = 40;

CacheTable documentList(int list) {
  CacheTable docs(2, kDocuments);
  for (int r = 0; r < kDocuments; ++r) {
    docs(0, r) = u"АБВГ.%1.%2"_s.arg(500000 + list).arg(r + 1, 3, 10, QChar(u'0'));
    docs(1, r) = u"Сборка %1"_s.arg(r + 1);
  }
  return docs;
}

// A user that takes a moment before each transaction (as over a slow share): the other user's
// turn comes between two of its groups of documents. Set on every connection opened after it.
int pauseBeforeTransaction(unsigned, void*, void* statement, void*) {
  if (qstrcmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "BEGIN IMMEDIATE") == 0) QThread::msleep(5);
  return 0;
}
int installPause(sqlite3* handle, char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, pauseBeforeTransaction, nullptr);
  return SQLITE_OK;
}

TEST(DocsToDBUserChild, Writes) {
  const User user;
  if (!user.started()) GTEST_SKIP() << "runs only as a user started by DocsToDBUsers";
  sqlite3_auto_extension(reinterpret_cast<void (*)()>(installPause));
  // Groups of a few documents: a list takes several turns of its user.
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  db.SetDocumentGroups({4, 1 << 30});
  db.ThisAppPath(user.program);
  user.waitForTheOther();
  for (int list = 0; list < kLists; ++list) db.DocsToDB(documentList(list), u"PC-"_s + user.tag, user.tag);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

// Two users closing the database picker on the same specifications at once: each document and
// each register number is written once.
TEST(DocsToDBUsers, TwoUsersWritingTheSameListsAtOnceAddNothingTwice) {
  QTemporaryDir root(testsupport::sandboxDir() + u"/docs-users-XXXXXX"_s);
  const QString program = root.path();
  const QString file = program + u"/BAZA.sqlite"_s;
  runTwoUsers(program, u"DocsToDBUserChild.Writes"_s);
  if (HasFatalFailure()) return;
  platform::db::Connection conn;
  conn.open(file);
  QStringList twice;
  for (auto rs = conn.openRecordset(u"SELECT OBOZ FROM DOCUS GROUP BY OBOZ HAVING COUNT(*) > 1"_s); !rs.eof();
       rs.moveNext())
    twice << rs.field(0).text();
  for (
      auto rs = conn.openRecordset(
          u"SELECT FIRM || '.' || CODE || '.' || NUMB FROM REGISTRY GROUP BY FIRM, CODE, NUMB HAVING COUNT(*) > 1"_s);
      !rs.eof(); rs.moveNext())
    twice << rs.field(0).text();
  EXPECT_TRUE(twice.isEmpty()) << "held twice: " << twice.join(u", "_s).toStdString();
  EXPECT_EQ(conn.scalar(u"SELECT COUNT(DISTINCT OBOZ) FROM DOCUS"_s).toInt(), kLists * kDocuments);
  EXPECT_EQ(conn.scalar(u"SELECT COUNT(*) FROM REGISTRY"_s).toInt(), kLists * kDocuments);
}

}  // namespace
