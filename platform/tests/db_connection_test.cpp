// The connection of the db stand-in: opening, statements with bound values, schema lists.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextInterner.h"
#include "testsupport/TestSupport.h"

using platform::db::Connection;

using namespace Qt::StringLiterals;

namespace {

class DbConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    path = dir.filePath(QStringLiteral("Тест база.sqlite"));
    conn.open(path, QString(), {.busyTimeoutMs = 1000, .create = true});
    conn.execute(
        QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "TXT TEXT COLLATE UNICODE_NOCASE, N INTEGER)"));
  }

  QTemporaryDir dir{testsupport::sandboxDir() + QStringLiteral("/db-XXXXXX")};
  QString path;
  Connection conn;
};

TEST(DbConnectionOpen, MissingFileIsAFailureAndNothingIsCreated) {
  QTemporaryDir dir(testsupport::sandboxDir() + QStringLiteral("/db-XXXXXX"));
  const QString path = dir.filePath(QStringLiteral("BAZA.sqlite"));
  Connection conn;
  EXPECT_THROW(conn.open(path), platform::Error);
  EXPECT_FALSE(conn.isOpen());
  EXPECT_FALSE(QFile::exists(path));
}

TEST(DbConnectionOpen, PathsWithCharactersThatMeanSomethingInAddresses) {
  QTemporaryDir dir(testsupport::sandboxDir() + u"/db-XXXXXX"_s);
  const QString folder = dir.filePath(u"Проекты #1 50%?x=y"_s);
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + u"/BAZA.sqlite"_s;
  {
    Connection conn;
    conn.open(path, QString(), {.create = true});
    conn.execute(u"CREATE TABLE T (V TEXT)"_s);
  }
  Connection conn;
  conn.open(path);
  EXPECT_EQ(conn.filePath(), path);
  EXPECT_EQ(conn.tables(), QStringList{u"T"_s});
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{u"BAZA.sqlite"_s});
}

TEST(DbConnectionOpen, FileThatIsNotADatabaseFailsAtOpening) {
  QTemporaryDir dir(testsupport::sandboxDir() + QStringLiteral("/db-XXXXXX"));
  const QString path = dir.filePath(QStringLiteral("BAZA.sqlite"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(4096, 'x'));
  f.close();
  Connection conn;
  try {
    conn.open(path);
    FAIL() << "opened a file that is not a database";
  } catch (const platform::Error& e) {
    EXPECT_FALSE(e.description().isEmpty());
  }
  EXPECT_FALSE(conn.isOpen());
  EXPECT_EQ(QFile(path).size(), 4096) << "the file is left as it was";
}

TEST_F(DbConnection, ExecuteCountsTheRowsItChanged) {
  EXPECT_EQ(
      conn.execute(QStringLiteral("INSERT INTO T (TXT, N) VALUES (:t, 1)"), {{QStringLiteral(":t"), u"a"_s}}),
      1);
  conn.execute(QStringLiteral("INSERT INTO T (TXT, N) VALUES ('b', 1)"));
  conn.execute(QStringLiteral("INSERT INTO T (TXT, N) VALUES ('c', 2)"));
  EXPECT_EQ(conn.execute(QStringLiteral("UPDATE T SET N = 3 WHERE N = :n"), {{QStringLiteral(":n"), 1}}), 2);
  EXPECT_EQ(conn.execute(QStringLiteral("DELETE FROM T WHERE N = 99")), 0);
  EXPECT_EQ(conn.execute(QStringLiteral("ALTER TABLE T ADD X TEXT")), 0);
  EXPECT_EQ(conn.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 3);
}

TEST_F(DbConnection, OutsideTextsAreStoredAndFoundLiterally) {
  const QString texts[] = {u"O'Brien"_s, u"50% скидка"_s, u"x'; DROP TABLE T; --"_s, u"a_b"_s,
                           u"\"в кавычках\""_s};
  for (const QString& t : texts)
    conn.execute(QStringLiteral("INSERT INTO T (TXT) VALUES (:t)"), {{QStringLiteral(":t"), t}});
  for (const QString& t : texts) {
    SCOPED_TRACE(t.toStdString());
    EXPECT_EQ(
        conn.scalar(QStringLiteral("SELECT count(*) FROM T WHERE TXT = :t"), {{QStringLiteral(":t"), t}})
            .toInt(),
        1);
    auto rs =
        conn.openRecordset(QStringLiteral("SELECT TXT FROM T WHERE TXT = :t"), {{QStringLiteral(":t"), t}});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.field(u"TXT"_s).text(), t);
  }
  EXPECT_TRUE(conn.tables().contains(u"T"_s));
  EXPECT_EQ(conn.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 5);
}

TEST_F(DbConnection, NullTextIsBoundAsEmptyTextAndInvalidVariantAsNull) {
  conn.execute(QStringLiteral("INSERT INTO T (TXT, N) VALUES (:t, 1)"), {{QStringLiteral(":t"), QString()}});
  conn.execute(QStringLiteral("INSERT INTO T (TXT, N) VALUES (:t, 2)"), {{QStringLiteral(":t"), QVariant()}});
  EXPECT_EQ(conn.scalar(QStringLiteral("SELECT N FROM T WHERE TXT = :t"), {{QStringLiteral(":t"), QString()}})
                .toInt(),
            1);
  EXPECT_EQ(conn.scalar(QStringLiteral("SELECT N FROM T WHERE TXT IS NULL")).toInt(), 2);
}

TEST_F(DbConnection, FailingStatementThrowsTheDriversDescription) {
  try {
    conn.execute(QStringLiteral("SELECT * FROM NOWHERE"));
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_TRUE(e.description().contains(u"NOWHERE"_s)) << e.description().toStdString();
  }
  EXPECT_THROW(conn.execute(QStringLiteral("UPDATE T SET NOCOLUMN = 1")), platform::Error);
}

TEST_F(DbConnection, SchemaListsTablesAndColumns) {
  conn.execute(QStringLiteral("CREATE TABLE U (A TEXT, B INTEGER)"));
  EXPECT_EQ(conn.tables(), (QStringList{u"T"_s, u"U"_s}));
  EXPECT_EQ(conn.columns(u"T"_s), (QStringList{u"ID"_s, u"TXT"_s, u"N"_s}));
  EXPECT_EQ(conn.columns(u"u"_s), (QStringList{u"A"_s, u"B"_s}));
  EXPECT_TRUE(conn.columns(u"NOWHERE"_s).isEmpty());
  EXPECT_TRUE(conn.columns(u"T; DROP TABLE U"_s).isEmpty());
  EXPECT_TRUE(conn.tables().contains(u"U"_s));

  // A table is found in the schema SQLite holds, without a statement; a view and a missing name
  // through the list.
  conn.execute(QStringLiteral("CREATE VIEW V AS SELECT A FROM U"));
  const quint64 before = platform::db::statementCount();
  EXPECT_TRUE(conn.hasTable(u"u"_s));
  EXPECT_TRUE(conn.hasTable(u"T"_s));
  EXPECT_EQ(platform::db::statementCount(), before);
  EXPECT_TRUE(conn.hasTable(u"v"_s));
  EXPECT_FALSE(conn.hasTable(u"NOWHERE"_s));
  EXPECT_FALSE(conn.hasTable(u"T; DROP TABLE U"_s));
  EXPECT_EQ(platform::db::statementCount(), before + 3);
  conn.close();
  EXPECT_THROW(conn.hasTable(u"T"_s), platform::Error);
}

TEST_F(DbConnection, EveryStatementRunIsCounted) {
  const quint64 before = platform::db::statementCount();
  conn.execute(QStringLiteral("INSERT INTO T (TXT) VALUES ('a'), ('b')"));
  conn.scalar(QStringLiteral("SELECT count(*) FROM T"));
  auto rs = conn.openRecordset(QStringLiteral("SELECT TXT FROM T ORDER BY TXT"));
  rs.moveNext();
  EXPECT_EQ(platform::db::statementCount(), before + 3) << "the rows of a recordset are no statements";
  rs.moveFirst();
  EXPECT_EQ(platform::db::statementCount(), before + 4) << "a recordset run again from its first row";
  EXPECT_THROW(conn.execute(QStringLiteral("SELECT * FROM NOWHERE")), platform::Error);
  EXPECT_EQ(platform::db::statementCount(), before + 5) << "a statement refused counts too";
}

// A read of many rows gives each value as a recordset gives it, binds as a statement binds, a
// text met again shared from the pool, and fails as a statement fails.
TEST_F(DbConnection, ReadRowsGivesTheValuesARecordsetGives) {
  conn.execute(QStringLiteral("CREATE TABLE V (K INTEGER, X)"));
  const QVariant values[] = {QVariant(), qlonglong(-7), 2.5, u"Болт"_s, u""_s, QByteArray("\x00b", 2), u"Болт"_s};
  for (int i = 0; i < int(std::size(values)); ++i)
    conn.execute(QStringLiteral("INSERT INTO V (K, X) VALUES (:k, :x)"), {{u":k"_s, i}, {u":x"_s, values[i]}});
  const QString sql = QStringLiteral("SELECT X FROM V WHERE K >= :from ORDER BY K");
  const platform::db::Binds from{{u":from"_s, 0}};
  QVariantList byRecordset;
  for (auto rs = conn.openRecordset(sql, from); !rs.eof(); rs.moveNext()) byRecordset << rs.field(0).value();
  platform::db::TextInterner pool;
  QVariantList read, pooled;
  QList<std::optional<QString>> texts;
  const quint64 before = platform::db::statementCount();
  conn.readRows(sql, from, [&](const Connection::Row& row) {
    ASSERT_EQ(row.columns(), 1);
    read << row.value(0);
    pooled << row.value(0, pool);
    texts << row.text(0, pool);
  });
  EXPECT_EQ(platform::db::statementCount(), before + 1);
  ASSERT_EQ(read.size(), byRecordset.size());
  for (int i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].isNull(), byRecordset[i].isNull());
    EXPECT_EQ(read[i].typeId(), byRecordset[i].typeId());
    EXPECT_EQ(read[i], byRecordset[i]);
    EXPECT_EQ(pooled[i], read[i]);
    // A text as the value gives it, nothing for a value of another kind.
    EXPECT_EQ(texts[i].has_value(), read[i].typeId() == QMetaType::QString);
    if (texts[i]) {
      EXPECT_EQ(*texts[i], read[i].toString());
    }
  }
  EXPECT_EQ(pooled[3].toString().constData(), pooled[6].toString().constData()) << "one text for both rows";

  // A null text binds an empty text, an invalid value NULL.
  int rows = 0;
  conn.readRows(QStringLiteral("SELECT K FROM V WHERE X = :x"), {{u":x"_s, QString()}},
                [&](const Connection::Row&) { ++rows; });
  EXPECT_EQ(rows, 1);
  conn.readRows(QStringLiteral("SELECT K FROM V WHERE X IS :x"), {{u":x"_s, QVariant()}},
                [&](const Connection::Row&) { ++rows; });
  EXPECT_EQ(rows, 2);

  const quint64 failures = platform::db::failureCount();
  EXPECT_THROW(conn.readRows(QStringLiteral("SELECT * FROM NOWHERE"), {}, [](const Connection::Row&) {}),
               platform::Error);
  EXPECT_THROW(conn.readRows(sql, {{u":other"_s, 1}}, [](const Connection::Row&) {}), platform::Error);
  EXPECT_EQ(platform::db::failureCount(), failures + 2);
}

TEST_F(DbConnection, ClosingEndsItsRecordsets) {
  conn.execute(QStringLiteral("INSERT INTO T (TXT) VALUES ('a'), ('b')"));
  auto rs = conn.openRecordset(QStringLiteral("SELECT TXT FROM T ORDER BY TXT"));
  ASSERT_TRUE(rs.isOpen());
  conn.close();
  EXPECT_FALSE(conn.isOpen());
  EXPECT_FALSE(rs.isOpen());
  EXPECT_THROW(rs.moveNext(), platform::Error);
  EXPECT_THROW(conn.execute(QStringLiteral("SELECT 1")), platform::Error);
  // The file can be opened again afterwards.
  conn.open(path);
  EXPECT_EQ(conn.scalar(QStringLiteral("SELECT count(*) FROM T")).toInt(), 2);
}

}  // namespace
