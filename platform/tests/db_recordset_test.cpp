// The forward-only recordset of the db stand-in: ends, moves and fields.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "testsupport/TestSupport.h"

using platform::db::Connection;
using platform::db::Recordset;

using namespace Qt::StringLiterals;

namespace {

class DbRecordset : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    conn.open(dir.filePath(u"r.sqlite"_s), QString(), {.create = true});
    conn.execute(u"CREATE TABLE T (ID INTEGER PRIMARY KEY, TXT TEXT, R REAL)"_s);
    conn.execute(u"INSERT INTO T VALUES (1, 'один', 1.5), (2, NULL, NULL), (3, 'три', 3)"_s);
  }
  QTemporaryDir dir{testsupport::sandboxDir() + u"/rs-XXXXXX"_s};
  Connection conn;
};

TEST_F(DbRecordset, EmptyResultHasBothEndsAndNoCurrentRow) {
  Recordset rs = conn.openRecordset(u"SELECT * FROM T WHERE ID > 10"_s);
  EXPECT_TRUE(rs.bof());
  EXPECT_TRUE(rs.eof());
  EXPECT_THROW(rs.moveFirst(), platform::Error);
  EXPECT_THROW(rs.moveNext(), platform::Error);
  EXPECT_THROW(rs.field(u"ID"_s), platform::Error);
  EXPECT_EQ(rs.fieldNames(), (QStringList{u"ID"_s, u"TXT"_s, u"R"_s}));
}

TEST_F(DbRecordset, WalksForwardAndStartsAgainFromTheFirstRow) {
  Recordset rs =
      conn.openRecordset(u"SELECT ID, TXT FROM T WHERE ID >= :from ORDER BY ID"_s, {{u":from"_s, 1}});
  EXPECT_FALSE(rs.bof());
  QList<qlonglong> ids;
  for (; !rs.eof(); rs.moveNext()) ids << rs.field(u"id"_s).value().toLongLong();
  EXPECT_EQ(ids, (QList<qlonglong>{1, 2, 3}));
  EXPECT_THROW(rs.moveNext(), platform::Error);
  EXPECT_THROW(rs.field(0), platform::Error);
  rs.moveFirst();
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs.field(u"TXT"_s).text(), u"один"_s);
  rs.moveFirst();  // standing on the first row already
  EXPECT_EQ(rs.field(0).value().toInt(), 1);
}

TEST_F(DbRecordset, FieldsGiveValuesNullsAndTheirNames) {
  Recordset rs = conn.openRecordset(u"SELECT * FROM T ORDER BY ID"_s);
  EXPECT_EQ(rs.fieldCount(), 3);
  EXPECT_EQ(rs.field(u"r"_s).name(), u"R"_s);
  EXPECT_DOUBLE_EQ(rs.field(u"R"_s).value().toDouble(), 1.5);
  EXPECT_THROW(rs.field(u"NOCOLUMN"_s), platform::Error);
  EXPECT_THROW(rs.field(3), platform::Error);
  rs.moveNext();
  EXPECT_TRUE(rs.field(u"TXT"_s).isNull());
  EXPECT_TRUE(rs.field(u"TXT"_s).text().isEmpty());
  EXPECT_FALSE(rs.field(u"ID"_s).isNull());
}

TEST_F(DbRecordset, ClosedRecordsetRefusesEveryUse) {
  Recordset rs = conn.openRecordset(u"SELECT * FROM T"_s);
  rs.close();
  EXPECT_FALSE(rs.isOpen());
  EXPECT_THROW(rs.eof(), platform::Error);
  EXPECT_THROW(rs.moveFirst(), platform::Error);
  EXPECT_THROW(rs.field(0), platform::Error);
  rs.close();  // twice is harmless
}

TEST_F(DbRecordset, FinishedRecordsetReleasesTheReadLock) {
  // A second connection can write once the first one's recordset has reached its end.
  Connection other;
  other.open(conn.filePath(), QString(), {.busyTimeoutMs = 100});
  Recordset rs = conn.openRecordset(u"SELECT * FROM T"_s);
  while (!rs.eof()) rs.moveNext();
  EXPECT_EQ(other.execute(u"DELETE FROM T WHERE ID = 2"_s), 1);
}

}  // namespace
