// The connection bracket: opening once per outermost bracket, nesting, the file the start-up found
// and no other, a missing file, a file that cannot be opened, a file that is not the program's
// database.

#include <QDir>
#include <QFile>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"
#include "platform/db/Connection.h"
#include "testsupport/SameBytes.h"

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
// (the administrator's rebuild) is the database from then on.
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
}

// A run whose start-up found no database (an office set up while its designers work): each
// outermost bracket searches again, quietly, and the first file found is the run's from then on,
// searched no more: a file a new search would prefer, put beside the program later, is not taken.
TEST_F(DesiDocDBTest, ARunWithoutADatabaseAtStartUpTakesTheFirstFileALaterBracketFinds) {
  const auto projects = [](const QString& path) {
    platform::db::Connection c;
    c.open(path);
    return c.scalar(u"SELECT count(*) FROM PROJS"_s).toInt();
  };
  ASSERT_TRUE(QFile::remove(file));
  db.ThisAppPath(program);
  bool bConn = true;
  EXPECT_FALSE(db.ConnIsExist(bConn));
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П0"_s), 0);

  const QString office = root.filePath(u"DATA/DATABASE.sqlite"_s);
  dbtest::makeBlank(office);
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П1"_s), 1);
  EXPECT_EQ(db.flDB, u"DATABASE.sqlite"_s);
  dbtest::makeBlank(file);  // BAZA.sqlite beside the program: a new search would take it
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П2"_s), 1);
  EXPECT_EQ(db.flDB, u"DATABASE.sqlite"_s);
  EXPECT_EQ(projects(office), 2);
  EXPECT_EQ(projects(file), 0);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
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
// command says so once, naming what it did not write and the file, and writes and creates nothing,
// nor takes the database in the search's next place. Writes outside a command and a file still
// there say nothing; a run that started without a database takes that one, quietly.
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
  const auto projects = [](const QString& path) {
    platform::db::Connection c;
    c.open(path);
    return c.scalar(u"SELECT count(*) FROM PROJS"_s).toInt();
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
      const bool written = c.atWrite || !c.atStartUp;
      EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П%1"_s.arg(n)), written ? 1 : 0);
      EXPECT_EQ(db.AttrToDB(u"JOBS"_s, u"JOB4"_s, u"Р%1"_s.arg(n)), written ? 1 : 0);
    }
    EXPECT_EQ(messages.texts().join(u'|').toStdString(), QStringList(c.said, gone).join(u'|').toStdString());
    EXPECT_EQ(QDir(program).entryList(QDir::Files), c.atWrite ? QStringList{u"BAZA.sqlite"_s} : QStringList())
        << "nothing is created in place of the file";
    if (c.atStartUp)
      EXPECT_TRUE(testsupport::SameBytes(bytes(), otherBytes)) << "the other database is left as it was";
    else
      EXPECT_EQ(projects(other), 2) << "the database found after start-up takes the writes";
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
  EXPECT_TRUE(testsupport::SameBytes(bytes(), before));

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
  EXPECT_TRUE(testsupport::SameBytes(bytes(), before));
}

// A file whose DOCUS is not the program's table of documents, a view of that name or a table
// without the columns the program writes, is another program's database: a command's writes name
// it once, in Russian, and write nothing into it, not even the value lists.
TEST_F(DesiDocDBTest, ADocusThatIsAViewOrLacksTheProgramsColumnsIsAnotherProgramsDatabase) {
  const struct Case {
    const char* what;
    QStringList change;  // made on a blank database
    QString why;
  } cases[] = {
      {"a view",
       {u"ALTER TABLE DOCUS RENAME TO DOCUS_ROWS"_s, u"CREATE VIEW DOCUS AS SELECT * FROM DOCUS_ROWS"_s},
       u"DOCUS в нём не таблица, а представление"_s},
      {"a table without two of the columns",
       {u"ALTER TABLE DOCUS DROP COLUMN FILEAI"_s, u"ALTER TABLE DOCUS DROP COLUMN NCOD"_s},
       u"в таблице DOCUS нет столбцов NCOD, FILEAI"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(QFile::remove(file));
    dbtest::makeBlank(file);
    {
      platform::db::Connection changed;
      changed.open(file);
      for (const QString& statement : c.change) changed.execute(statement);
    }
    const QByteArray before = dbtest::fileBytes(file);
    messages.clear();
    {
      const clsDesiDocDB::CommandWrites writes(db, u"Содержание основной надписи «Лист1»"_s);
      clsAttDoc document;
      document.aObozFirst(u"АБВГ.301261.001"_s);
      document.aProjFirst(u"ПР-1"_s);
      EXPECT_FALSE(db.AttribsToDB(document, u"PC-1"_s, {}));
    }
    EXPECT_EQ(messages.texts(),
              QStringList{u"Файл %1 не является базой данных программы: %2"_s.arg(file, c.why)});
    EXPECT_TRUE(testsupport::SameBytes(dbtest::fileBytes(file), before));
  }
}

// The folder of the file the start-up found, one the user may not enter (no right to search it):
// listed but not entered from the start, or closed while the program runs. A command's writes say
// that the user has no right to that folder, naming it and the file, not that the file is gone.
// Root enters every folder: the run is another user's, in a process of its own.
TEST_F(DesiDocDBTest, AFolderTheUserMayNotEnterIsNamedNotTheFileAsGone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root runs a process as another user";
  constexpr uid_t kNobody = 65534;
  for (const QString& folder : {testsupport::sandboxDir(), root.path()})
    ::chmod(QFile::encodeName(folder).constData(), 0755);
  ASSERT_TRUE(QFile::remove(file));
  const QString data = root.filePath(u"DATA"_s);
  const QString office = data + u"/DATABASE.sqlite"_s;
  dbtest::makeBlank(office);
  for (const QString& path : {data, office})
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
  const QString said =
      u"Содержание основной надписи «Лист1» не записано в базу данных: нет прав на доступ к папке %1 (файл "
      u"базы данных %2)."_s.arg(data, office);
  const struct Case {
    const char* what;
    mode_t atStartUp;  // the folder's rights when the run starts, then none
  } cases[] = {{"listed, not entered, from the start", 0400}, {"closed while the program runs", 0755}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(::chmod(QFile::encodeName(data).constData(), c.atStartUp), 0);
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const int child = testsupport::forkChild();
    if (child == 0) {
      ::close(out[0]);
      QByteArray texts = "no setuid";
      if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
        messages.clear();
        clsDesiDocDB run;
        run.ThisAppPath(program);
        ::chmod(QFile::encodeName(data).constData(), 0);
        {
          const clsDesiDocDB::CommandWrites writes(run, u"Содержание основной надписи «Лист1»"_s);
          run.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П1"_s);
          run.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П2"_s);
        }
        texts = messages.texts().join(u'|').toUtf8();
      }
      for (qsizetype at = 0; at < texts.size();) {
        const ssize_t n = ::write(out[1], texts.constData() + at, size_t(texts.size() - at));
        if (n <= 0) break;
        at += n;
      }
      ::_exit(0);
    }
    ::close(out[1]);
    ASSERT_GT(child, 0);
    QByteArray texts;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) texts.append(buffer, n);
    ::close(out[0]);
    const int status = testsupport::waitForChild(child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(QString::fromUtf8(texts), said);
    ::chmod(QFile::encodeName(data).constData(), 0755);
    platform::db::Connection written;
    written.open(office);
    EXPECT_EQ(written.scalar(u"SELECT count(*) FROM PROJS"_s).toInt(), 0);
  }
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
