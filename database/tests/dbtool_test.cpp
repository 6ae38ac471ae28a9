// The administrator's tool, ostrim-dbtool, run as a program: its usage, the check of a database
// file, and a file replaced with --force keeping the rights an office gave it.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "database/tests/DbTestSupport.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace {

struct ToolRun {
  int code = -1;
  QString out, err;
};

ToolRun Tool(const QStringList& arguments) {
  QProcess p;
  p.start(testsupport::binDir() + u"/ostrim-dbtool"_s, arguments);
  ToolRun r;
  if (!p.waitForFinished(60000)) return r;
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
  r.out = QString::fromUtf8(p.readAllStandardOutput());
  r.err = QString::fromUtf8(p.readAllStandardError());
  return r;
}

TEST(DbTool, SaysHowItIsUsedAndChecksADatabaseFile) {
  QTemporaryDir root(testsupport::sandboxDir() + u"/dbtool-XXXXXX"_s);
  const QString good = root.filePath(u"good.sqlite"_s);
  database::MakeDatabase(good, database::DatabaseContent::Sample, false);
  // The same file with an index that does not hold what its table does (its definition changed
  // under it), and with every page after the first few overwritten.
  const QString damaged = root.filePath(u"damaged.sqlite"_s), ruined = root.filePath(u"ruined.sqlite"_s);
  ASSERT_TRUE(QFile::copy(good, damaged));
  {
    platform::db::Connection c;
    c.open(damaged);
    c.execute(u"CREATE INDEX DOCUS_OBOZ ON DOCUS (OBOZ)"_s);
    c.execute(u"PRAGMA writable_schema = ON"_s);
    c.execute(
        u"UPDATE sqlite_master SET sql = 'CREATE INDEX DOCUS_OBOZ ON DOCUS (NAIM)' WHERE name = 'DOCUS_OBOZ'"_s);
  }
  ASSERT_TRUE(QFile::copy(good, ruined));
  {
    QFile f(ruined);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    for (qsizetype i = 8 * 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>((i * 7919) % 251);
    f.seek(0);
    f.write(bytes);
  }
  const QString foreign = root.filePath(u"foreign.sqlite"_s);
  dbtest::makeForeign(foreign);
  const struct Case {
    const char* what;
    QStringList arguments;
    int code;
    QString out;  // the start of standard output
    QString err;  // the start of standard error
  } cases[] = {
      {"--help", {u"--help"_s}, 0, u"Использование: ostrim-dbtool"_s, QString()},
      {"no arguments", {}, 2, QString(), u"Использование: ostrim-dbtool"_s},
      {"a sound file", {u"check"_s, good}, 0, u"База данных в порядке: "_s + good, QString()},
      {"an index apart from its table",
       {u"check"_s, damaged},
       1,
       u"row 1 missing from index DOCUS_OBOZ"_s,
       u"ostrim-dbtool: база данных не в порядке: "_s + damaged},
      {"a ruined file", {u"check"_s, ruined}, 1, QString(), u"ostrim-dbtool: Файл базы данных повреждён"_s},
      {"another program's database",
       {u"check"_s, foreign},
       1,
       u"Файл %1 не является базой данных программы: нет таблицы DOCUS"_s.arg(foreign),
       u"ostrim-dbtool: "_s},
      {"no file", {u"check"_s, root.filePath(u"none.sqlite"_s)}, 1, QString(), u"ostrim-dbtool: "_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun r = Tool(c.arguments);
    EXPECT_EQ(r.code, c.code) << r.err.toStdString();
    EXPECT_TRUE(c.out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(c.out)) << r.out.toStdString();
    EXPECT_TRUE(c.err.isEmpty() ? r.err.isEmpty() : r.err.startsWith(c.err)) << r.err.toStdString();
  }
  EXPECT_FALSE(QFile::exists(root.filePath(u"none.sqlite"_s))) << "the check creates nothing";
}

// The rights an office gives its shared database: group-writable, of another owner and group for
// root, of this user's otherwise.
struct OfficeRights {
  uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
  gid_t group = ::geteuid() == 0 ? 1234 : ::getegid();
  bool giveTo(const QByteArray& path) const {
    return ::chown(path.constData(), owner, group) == 0 && ::chmod(path.constData(), 0664) == 0;
  }
};

// A database an office shares, group-writable for its designers: rebuilt with --force it keeps
// its mode and group, and, for root, its owner.
TEST(DbTool, AFileReplacedWithForceKeepsItsModeGroupAndOwner) {
  QTemporaryDir root(testsupport::sandboxDir() + u"/dbtool-XXXXXX"_s);
  const QString file = root.filePath(u"BAZA.sqlite"_s);
  const QByteArray path = QFile::encodeName(file);
  dbtest::makeBlank(file);
  const OfficeRights rights;
  ASSERT_TRUE(rights.giveTo(path));
  const uid_t owner = rights.owner;
  const gid_t group = rights.group;

  const ToolRun refused = Tool({u"blank"_s, file});
  EXPECT_EQ(refused.code, 1);
  const ToolRun r = Tool({u"sample"_s, u"--force"_s, file});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  struct stat st {};
  ASSERT_EQ(::stat(path.constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_TRUE(database::CheckDatabase(file).isEmpty());
}

// The shared database reached through a link (a chain of two, the first relative): the file the
// links lead to is rebuilt with its mode, group and owner, and the links stay links.
TEST(DbTool, ALinkWithForceRebuildsTheFileItLeadsTo) {
  QTemporaryDir root(testsupport::sandboxDir() + u"/dbtool-XXXXXX"_s);
  ASSERT_TRUE(QDir(root.path()).mkpath(u"office/shared"_s));
  const QString shared = root.filePath(u"office/shared/BAZA.sqlite"_s);
  const QByteArray sharedPath = QFile::encodeName(shared);
  dbtest::makeBlank(shared);
  const OfficeRights rights;
  ASSERT_TRUE(rights.giveTo(sharedPath));
  struct stat before {};
  ASSERT_EQ(::stat(sharedPath.constData(), &before), 0);
  const QString middle = root.filePath(u"office/BAZA.sqlite"_s), link = root.filePath(u"BAZA.sqlite"_s);
  ASSERT_EQ(::symlink("shared/BAZA.sqlite", QFile::encodeName(middle).constData()), 0);
  ASSERT_EQ(::symlink(QFile::encodeName(middle).constData(), QFile::encodeName(link).constData()), 0);

  const ToolRun r = Tool({u"sample"_s, u"--force"_s, link});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_TRUE(QFileInfo(middle).isSymLink());
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), middle);
  struct stat after {};
  ASSERT_EQ(::lstat(sharedPath.constData(), &after), 0);
  EXPECT_TRUE(S_ISREG(after.st_mode));
  EXPECT_NE(after.st_ino, before.st_ino) << "the file is made anew";
  EXPECT_EQ(after.st_mode & 07777, 0664u);
  EXPECT_EQ(after.st_gid, rights.group);
  EXPECT_EQ(after.st_uid, rights.owner);
  EXPECT_TRUE(database::CheckDatabase(shared).isEmpty());
  // The sample's catalogues are in the shared file itself.
  platform::db::Connection c;
  c.open(shared);
  int types = 0;
  c.readRows(u"SELECT COUNT(*) FROM DOCUS"_s, {},
             [&](const platform::db::Connection::Row& row) { types = row.value(0).toInt(); });
  EXPECT_GT(types, 0);
  // Nothing was left in the folders on the way.
  EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
  EXPECT_EQ(QDir(root.filePath(u"office"_s)).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
  EXPECT_EQ(QDir(root.filePath(u"office/shared"_s)).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

}  // namespace
