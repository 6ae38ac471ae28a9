// The connection bracket: opening once per outermost bracket, nesting, the file the start-up found
// and no other, a missing file, a file that cannot be opened, a file that is not the program's
// database.

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

TEST_F(DesiDocDBTest, OutermostBracketOpensAndClosesInnerOnesJoin) {
  bool outer = false;
  QString fn, ffn;
  ASSERT_TRUE(db.ConnIsExist(outer, fn, ffn));
  EXPECT_TRUE(outer);
  EXPECT_EQ(fn, u"BAZA.sqlite"_s);
  EXPECT_EQ(ffn, file);
  platform::db::Connection* held = db.Connection();
  ASSERT_NE(held, nullptr);

  bool inner = true;
  QString innerFn = u"untouched"_s, innerFfn = u"untouched"_s;
  EXPECT_TRUE(db.ConnIsExist(inner, innerFn, innerFfn));
  EXPECT_FALSE(inner);
  EXPECT_EQ(innerFn, u"untouched"_s);
  EXPECT_EQ(innerFfn, u"untouched"_s);
  EXPECT_FALSE(db.ConnEnd(inner));
  EXPECT_EQ(db.Connection(), held) << "an inner ConnEnd leaves the connection open";

  db.ConnEnd(outer);
  EXPECT_FALSE(outer);
  EXPECT_EQ(db.Connection(), nullptr);
}

// The search runs at start-up. The program folder starts with DATABASE.sqlite only; then a
// BAZA.sqlite appears, which a new search would prefer.
class BracketSearch : public DesiDocDBTest {
 protected:
  void SetUp() override {
    DesiDocDBTest::SetUp();
    first = program + u"/DATABASE.sqlite"_s;
    ASSERT_TRUE(QFile::rename(file, first));
    db.ThisAppPath(program);
  }
  int projects(const QString& path) {
    platform::db::Connection c;
    c.open(path);
    return c.scalar(u"SELECT count(*) FROM PROJS"_s).toInt();
  }
  QString first;
};

TEST_F(BracketSearch, OperationsInsideOneBracketUseTheFileOpenedOnce) {
  {
    clsDesiDocDB::ConnBracket bracket(db);
    ASSERT_TRUE(bracket);
    dbtest::makeBlank(file);  // BAZA.sqlite now lies beside the program
    EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"ПРОЕКТ-1"_s), 1);
    EXPECT_EQ(db.RecordIsExist(u"PROJS"_s, u"PROJ"_s, u"проект-1"_s), 1);
    EXPECT_EQ(db.ExtractFromField(u"PROJS"_s, u"PROJ"_s), QStringList{u"ПРОЕКТ-1"_s});
    EXPECT_EQ(db.flDB, u"DATABASE.sqlite"_s) << "no search inside the bracket";
  }
  EXPECT_EQ(projects(first), 1);
  EXPECT_EQ(projects(file), 0);
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(BracketSearch, EveryBracketOpensTheFileTheStartUpFound) {
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П1"_s), 1);
  EXPECT_EQ(db.Connection(), nullptr);
  dbtest::makeBlank(file);
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П2"_s), 1);
  EXPECT_EQ(db.flDB, u"DATABASE.sqlite"_s);
  EXPECT_EQ(projects(first), 2);
  EXPECT_EQ(projects(file), 0);
  EXPECT_TRUE(messages.texts().isEmpty());
}

// The file the start-up found, gone: no connection and no word outside a command, and no other
// file taken (one beside the program, one in the data folder above it); a file put at its path
// (the administrator's rebuild) is the database from then on. A run that started without a
// database looks for none later.
TEST_F(DesiDocDBTest, AFileGoneIsSoughtNowhereElseAndOnePutInItsPlaceIsOpened) {
  const QStringList others = {program + u"/DATABASE.sqlite"_s, root.filePath(u"DATA/DATABASE.sqlite"_s)};
  for (const QString& other : others) dbtest::makeBlank(other);
  const auto bytes = dbtest::fileBytes;
  const QByteArray blank = bytes(others.at(0));
  ASSERT_TRUE(QFile::remove(file));
  bool bConn = true;
  EXPECT_FALSE(db.ConnIsExist(bConn));
  EXPECT_FALSE(bConn);
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П1"_s), 0);
  EXPECT_TRUE(messages.texts().isEmpty());
  for (const QString& other : others) EXPECT_EQ(bytes(other), blank) << other.toStdString();

  // Rebuilt in its place: a new file renamed over the path.
  const QString rebuilt = program + u"/.rebuilt.sqlite"_s;
  dbtest::makeBlank(rebuilt);
  ASSERT_TRUE(QFile::rename(rebuilt, file));
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П2"_s), 1);
  EXPECT_EQ(db.flDB, u"BAZA.sqlite"_s);
  EXPECT_EQ(db.ExtractFromField(u"PROJS"_s, u"PROJ"_s), QStringList{u"П2"_s});
  for (const QString& other : others) EXPECT_EQ(bytes(other), blank) << other.toStdString();

  ASSERT_TRUE(QFile::remove(file));
  for (const QString& other : others) ASSERT_TRUE(QFile::remove(other));
  db.ThisAppPath(program);
  dbtest::makeBlank(file);
  EXPECT_FALSE(db.ConnIsExist(bConn)) << "a run without a database at start-up";
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DesiDocDBTest, FileThatCannotBeOpenedIsReportedOnceAndTriedAgainNextTime) {
  ASSERT_TRUE(QFile::remove(file));
  dbtest::writeFile(file, QByteArray(2048, 'z'));

  bool bConn = true;
  EXPECT_FALSE(db.ConnIsExist(bConn));
  EXPECT_FALSE(bConn);
  EXPECT_EQ(db.Connection(), nullptr) << "a failed opening leaves nothing held";
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"ADODB_ConnectedODBC: \r\n\r\n"_s))
      << messages.texts().at(0).toStdString();
  EXPECT_GT(messages.texts().at(0).size(), 25) << "the description follows";

  // An operation on the bad file reports the opening, not itself, and returns its failure value.
  messages.clear();
  EXPECT_EQ(db.RecordIsExist(u"SETTS"_s, u"CMPU"_s, u"PC"_s), -1);
  EXPECT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"ADODB_ConnectedODBC:"_s));

  // Mended meanwhile: the next bracket opens it.
  messages.clear();
  dbtest::makeBlank(file);
  EXPECT_TRUE(db.ConnIsExist(bConn));
  EXPECT_TRUE(bConn);
  db.ConnEnd(bConn);
  EXPECT_TRUE(messages.texts().isEmpty());
}

// The file the start-up opened, gone when a command writes (a lost share, a file moved away): the
// command says so once, naming what it did not write and the file, and writes and creates nothing.
// Writes outside a command, a run that started without a database and a file still there say
// nothing.
TEST_F(DesiDocDBTest, AFileGoneSinceStartUpIsSaidOncePerCommand) {
  // Another database in the data folder above the program, the search's next place, once the
  // run has started: never written.
  const QString other = root.filePath(u"DATA/DATABASE.sqlite"_s);
  const auto bytes = [&] { return dbtest::fileBytes(other); };
  const struct Case {
    const char* name;
    bool atStartUp;  // the file is there when the run starts
    bool atWrite;    // and when the command writes
    bool command;    // the writes are a command's
    int said;        // messages for the two commands
  } cases[] = {
      {"gone since start-up", true, false, true, 2},
      {"gone, the writes no command's", true, false, false, 0},
      {"there all along", true, true, true, 0},
      {"a run started without a database", false, false, true, 0},
  };
  const QString gone =
      u"Содержание основной надписи «АБВГ.301261.001» не записано в базу данных: файл базы данных %1 не найден."_s
          .arg(file);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dbtest::makeBlank(file);
    const bool removedBefore = !c.atStartUp && QFile::remove(file);
    db.ThisAppPath(program);
    dbtest::makeBlank(other);
    const QByteArray otherBytes = bytes();
    const bool removedAfter = c.atStartUp && !c.atWrite && QFile::remove(file);
    ASSERT_EQ(removedBefore || removedAfter, !c.atWrite);
    messages.clear();
    for (int n = 0; n < 2; ++n) {
      std::optional<clsDesiDocDB::CommandWrites> writes;
      if (c.command) writes.emplace(db, u"Содержание основной надписи «АБВГ.301261.001»"_s);
      // Two writes, each in a bracket of its own.
      EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П%1"_s.arg(n)), c.atWrite ? 1 : 0);
      EXPECT_EQ(db.AttrToDB(u"JOBS"_s, u"JOB4"_s, u"Р%1"_s.arg(n)), c.atWrite ? 1 : 0);
    }
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), QStringList(c.said, gone).join(u'|').toStdString());
    EXPECT_EQ(QDir(program).entryList(QDir::Files), c.atWrite ? QStringList{u"BAZA.sqlite"_s} : QStringList())
        << "nothing is created in place of the file";
    EXPECT_EQ(bytes(), otherBytes) << "the other database is left as it was";
    ASSERT_TRUE(QFile::remove(other));
  }
}

// A database without the program's tables in the file's place (another program's file): named
// once for each command, and outside commands only when it was not said since a file last opened
// well; never written to. A start-up on such a file names it once and goes on without a database.
TEST_F(DesiDocDBTest, AFileWithoutTheProgramsTablesIsNamedOnceAndNeverWritten) {
  const QString foreign = root.filePath(u"foreign.sqlite"_s);
  dbtest::makeForeign(foreign);
  const auto bytes = [&] { return dbtest::fileBytes(file); };
  const auto putForeign = [&] {
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(foreign, file));
  };
  const QString named = u"Файл %1 не является базой данных программы: нет таблицы DOCUS"_s.arg(file);
  // Two writes, each in a bracket of its own, in a command or not.
  const auto twoWrites = [&](bool command) {
    std::optional<clsDesiDocDB::CommandWrites> writes;
    if (command) writes.emplace(db, u"Содержание спецификации «СП»"_s);
    EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П1"_s), 0);
    EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П2"_s), 0);
  };

  putForeign();
  const QByteArray before = bytes();
  twoWrites(false);
  twoWrites(false);
  EXPECT_EQ(messages.texts(), QStringList{named}) << "once outside commands";
  messages.clear();
  twoWrites(true);
  twoWrites(true);
  twoWrites(false);
  EXPECT_EQ(messages.texts(), QStringList(2, named)) << "once per command, then not outside";
  EXPECT_EQ(bytes(), before);

  // Said again once a good file has been opened between.
  dbtest::makeBlank(file);
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П3"_s), 1);
  putForeign();
  messages.clear();
  twoWrites(false);
  EXPECT_EQ(messages.texts(), QStringList{named});

  messages.clear();
  db.ThisAppPath(program);
  bool bConn = true;
  EXPECT_FALSE(db.ConnIsExist(bConn));
  EXPECT_EQ(messages.texts(), QStringList{named}) << "a start-up on it";
  EXPECT_EQ(bytes(), before);
}

TEST(DesiDocDBBracket, WithoutAProgramFolderThereIsNoDatabase) {
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  bool bConn = true;
  EXPECT_FALSE(db.ConnIsExist(bConn));
  EXPECT_FALSE(bConn);
  EXPECT_EQ(db.RecordsCount(u"NAIMS"_s, u"NAIM"_s, u"x"_s), -1);
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(DesiDocDBBracket, ScopeFormEndsWhatItOpened) {
  dbtest::RecordedMessages messages;
  QTemporaryDir root(testsupport::sandboxDir() + u"/bracket-XXXXXX"_s);
  dbtest::makeBlank(root.filePath(u"BAZA.sqlite"_s));
  clsDesiDocDB db;
  db.ThisAppPath(root.path());
  {
    clsDesiDocDB::ConnBracket outer(db);
    ASSERT_TRUE(outer);
    EXPECT_TRUE(outer.opened());
    {
      clsDesiDocDB::ConnBracket inner(db);
      EXPECT_TRUE(inner);
      EXPECT_FALSE(inner.opened());
    }
    EXPECT_NE(db.Connection(), nullptr);
  }
  EXPECT_EQ(db.Connection(), nullptr);
}

}  // namespace
