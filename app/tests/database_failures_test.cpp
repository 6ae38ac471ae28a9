// A database file that cannot serve the run (empty, no database at all, damaged, read-only):
// the run says so, writes nothing into the file, and a batch run ends with exit code 1. An empty
// file is never taken for a database. A new specification that no database can record is made
// all the same, and the run says so.

#include "app/tests/ProgramRun.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"
#include "platform/db/Connection.h"
#include "testsupport/SameBytes.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Bytes;
using ostrim_test::Outcome;
using ostrim_test::ProjectWorkbook;

class DatabaseFailures : public ostrim_test::ProgramRun {
 protected:
  DatabaseFailures() : ProgramRun(u"database-failures"_s, ostrim_test::Stdin::Null) {}
  QString Database() const { return m_folder + u"/BAZA.sqlite"_s; }
};

TEST_F(DatabaseFailures, ARunOnADatabaseThatFailsEndsWithOneAndWritesNothing) {
  const QByteArray good = Bytes(testsupport::binDir() + u"/BAZA.sqlite"_s);
  ASSERT_GT(good.size(), 8192);
  QByteArray damaged = good;
  for (qsizetype i = 4096; i < damaged.size(); ++i) damaged[i] = static_cast<char>((i * 7919) % 251);
  struct Case {
    const char* name;
    QByteArray content;
    bool readOnly;
    QString said;
  } cases[] = {
      {"an empty file", QByteArray(), false, u"BAZA.sqlite\": файл пуст)"_s},
      {"a file that is no database", "не база данных, а заметки\n", false,
       u"Файл не является базой данных"_s},
      {"a damaged database", damaged, false,
       u"Файл базы данных повреждён (database disk image is malformed)"_s},
      {"a read-only database", good, true, u"Нет прав на запись в базу данных"_s},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.readOnly && geteuid() == 0) continue;  // root writes a read-only file
    QFile::remove(Database());
    {
      QFile f(Database());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    if (c.readOnly) QFile::setPermissions(Database(), QFileDevice::ReadOwner);
    ProjectWorkbook project;
    project.Make(m_root.path() + u"/%1"_s.arg(++n));
    const Outcome o = Run({u"-newspa"_s, u"--workbook"_s, project.workbook, u"--sheet"_s,
                           ProjectWorkbook::kSpec, u"--select"_s, u"D3"_s});
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(c.said, Qt::CaseInsensitive)) << o.err.toStdString();
    EXPECT_TRUE(testsupport::SameBytes(Bytes(Database()), c.content));
    QFile::setPermissions(Database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

// A new specification whose record no database can take, because none can be reached (no file,
// a folder in its place, a file the user may not read, a file that is no database): it is made
// and saved all the same, the run says that it is not recorded and ends with exit code 1. With
// the database beside the program the record is written and the run ends well.
TEST_F(DatabaseFailures, ANewSpecificationNoDatabaseTakesIsMadeAndSaidNotRecorded) {
  enum class Place { Nothing, Folder, Unreadable, NoDatabase, Database };
  const struct Case {
    const char* name;
    Place place;
  } cases[] = {
      {"no database", Place::Nothing},
      {"a folder in its place", Place::Folder},
      {"a database the user may not read", Place::Unreadable},
      {"a file that is no database", Place::NoDatabase},
      {"the database", Place::Database},
  };
  const QString made = ProjectWorkbook::Assembly(3);
  const QString notRecorded =
      u"Спецификация «%1» создана, но не записана в базу данных: база данных недоступна."_s.arg(made);
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(Database());
    QDir(Database()).removeRecursively();
    const QString root = m_root.path() + u"/new-%1"_s.arg(++n);
    ProjectWorkbook project;
    project.Make(root);
    if (c.place == Place::Unreadable && ::geteuid() == 0) {
      // Root reads every file: the run is another user's, who may write the workbook.
      ASSERT_EQ(AsAnotherUser().toStdString(), "");
      for (const QString& f : {root, root + u"/РАЗРАБОТКА"_s, root + u"/РАЗРАБОТКА/Изделие"_s})
        ::chmod(QFile::encodeName(f).constData(), 0755);
      ::chmod(QFile::encodeName(QFileInfo(project.workbook).absolutePath()).constData(), 0777);
      ::chmod(QFile::encodeName(project.workbook).constData(), 0666);
    }
    if (c.place == Place::Folder) {
      ASSERT_TRUE(QDir().mkpath(Database()));
    }
    if (c.place == Place::Unreadable || c.place == Place::Database) {
      ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, Database()));
    }
    if (c.place == Place::NoDatabase) {
      QFile f(Database());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("не база данных, а заметки\n");
    }
    if (c.place == Place::Unreadable) ::chmod(QFile::encodeName(Database()).constData(), 0);

    const Outcome o = Run({u"-newspa"_s, u"--workbook"_s, project.workbook, u"--sheet"_s,
                           ProjectWorkbook::kSpec, u"--select"_s, u"D3"_s});
    m_childSetup = {};
    AsThisUser();
    if (c.place == Place::Database) {
      EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
      EXPECT_FALSE(o.err.contains(notRecorded)) << o.err.toStdString();
      platform::db::Connection db;
      db.open(Database());
      EXPECT_EQ(
          db.scalar(u"SELECT COUNT(*) FROM DOCUS WHERE OBOZ = :oboz"_s, {{u":oboz"_s, made}}).toLongLong(),
          1);
    } else {
      EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
      EXPECT_TRUE(o.err.contains(notRecorded)) << o.err.toStdString();
    }
    xl::Application app;
    const std::optional<xl::Worksheet> sheet = app.openWorkbook(project.workbook).findSheet(made);
    ASSERT_TRUE(sheet);
    clsOstrim ostrim;
    EXPECT_EQ(ostrim.StateOfDocument(*sheet), DocumentState::SPA_EDIT);
  }
}

}  // namespace
