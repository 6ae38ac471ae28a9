// A database file that cannot serve the run (empty, no database at all, damaged, read-only):
// the run says so, writes nothing into the file, and a batch run ends with exit code 1. An empty
// file is never taken for a database.

#include "app/tests/ProgramRun.h"

#include <unistd.h>

#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"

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
      {"an empty file", QByteArray(), false, u"пуст: это не база данных"_s},
      {"a file that is no database", "не база данных, а заметки\n", false, u"не является базой данных"_s},
      {"a damaged database", damaged, false, u"malformed"_s},
      {"a read-only database", good, true, u"readonly"_s},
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
    EXPECT_EQ(Bytes(Database()), c.content);
    QFile::setPermissions(Database(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  }
}

}  // namespace
