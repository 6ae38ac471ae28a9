// The backup copy of a database file: a consistent copy under the new name, also during an open
// transaction of another connection; an existing file is never overwritten; a failure leaves no
// file behind.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestSupport.h"

using platform::db::Connection;

using namespace Qt::StringLiterals;

namespace {

class DbBackup : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(u"БАЗА.sqlite"_s);
    conn.open(path, QString(), {.busyTimeoutMs = 1000, .create = true});
    conn.execute(u"CREATE TABLE T (ID INTEGER PRIMARY KEY, TXT TEXT COLLATE UNICODE_NOCASE)"_s);
    conn.execute(u"INSERT INTO T (TXT) VALUES ('Болт'), ('Гайка')"_s);
  }

  QStringList rows(const QString& file) {
    Connection copy;
    copy.open(file);
    QStringList out;
    for (auto rs = copy.openRecordset(u"SELECT TXT FROM T ORDER BY TXT"_s); !rs.eof(); rs.moveNext())
      out << rs.field(0).text();
    return out;
  }

  QTemporaryDir dir{testsupport::sandboxDir() + u"/backup-XXXXXX"_s};
  QString path;
  Connection conn;
};

TEST_F(DbBackup, TheCopyHoldsWhatWasCommitted) {
  // Another user's transaction in progress is not part of the copy.
  Connection other;
  other.open(path, QString(), {.busyTimeoutMs = 1000});
  platform::db::Transaction tx(other);
  other.execute(u"INSERT INTO T (TXT) VALUES ('Шайба')"_s);

  const QString target = dir.filePath(u"333/копия.sqlite"_s);
  ASSERT_TRUE(QDir().mkpath(dir.filePath(u"333"_s)));
  conn.backupTo(target);
  EXPECT_EQ(rows(target), (QStringList{u"Болт"_s, u"Гайка"_s}));
  EXPECT_FALSE(QFile::exists(target + u".part"_s));
  tx.rollback();
}

TEST_F(DbBackup, AnExistingFileIsNotOverwritten) {
  const QString target = dir.filePath(u"есть.sqlite"_s);
  {
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("чужой файл");
  }
  EXPECT_THROW(conn.backupTo(target), platform::Error);
  QFile f(target);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("чужой файл"));
}

TEST_F(DbBackup, AFailureLeavesNoFile) {
  const QString target = dir.filePath(u"нет папки/копия.sqlite"_s);
  EXPECT_THROW(conn.backupTo(target), platform::Error);
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_FALSE(QFile::exists(target + u".part"_s));

  Connection closed;
  EXPECT_THROW(closed.backupTo(dir.filePath(u"x.sqlite"_s)), platform::Error);
  EXPECT_FALSE(QFile::exists(dir.filePath(u"x.sqlite"_s)));
}

}  // namespace
