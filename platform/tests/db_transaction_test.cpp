// Transactions of the db stand-in: owned by scopes, nested ones joining through savepoints, and
// the write lock taken at the start so that two users wait for each other.

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestSupport.h"

using namespace platform::db;
using namespace Qt::StringLiterals;

namespace {

class DbTransaction : public ::testing::Test {
 protected:
  void SetUp() override {
    path = dir.filePath(u"t.sqlite"_s);
    conn.open(path, QString(), {.busyTimeoutMs = 200, .create = true});
    conn.execute(u"CREATE TABLE T (V TEXT)"_s);
  }
  void add(Connection& c, const QString& v) { c.execute(u"INSERT INTO T (V) VALUES (:v)"_s, {{u":v"_s, v}}); }
  int count() { return conn.scalar(u"SELECT count(*) FROM T"_s).toInt(); }

  QTemporaryDir dir{testsupport::sandboxDir() + u"/tx-XXXXXX"_s};
  QString path;
  Connection conn;
};

TEST_F(DbTransaction, CommitKeepsAndLeavingWithoutCommitUndoes) {
  {
    Transaction tx(conn);
    EXPECT_TRUE(tx.isOutermost());
    EXPECT_EQ(conn.transactionDepth(), 1);
    add(conn, u"kept"_s);
    tx.commit();
  }
  {
    Transaction tx(conn);
    add(conn, u"undone"_s);
  }
  EXPECT_EQ(conn.transactionDepth(), 0);
  EXPECT_EQ(count(), 1);
}

TEST_F(DbTransaction, NestedScopeJoinsAndItsFailureUndoesOnlyItsPart) {
  Transaction outer(conn);
  add(conn, u"outer"_s);
  try {
    Transaction inner(conn);
    EXPECT_FALSE(inner.isOutermost());
    EXPECT_EQ(conn.transactionDepth(), 2);
    add(conn, u"inner"_s);
    throw std::runtime_error("inner operation fails");
  } catch (const std::runtime_error&) {
  }
  {
    Transaction inner(conn);
    add(conn, u"second inner"_s);
    inner.commit();
  }
  EXPECT_EQ(conn.transactionDepth(), 1);
  outer.commit();
  EXPECT_EQ(count(), 2);
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM T WHERE V = 'inner'"_s).toInt(), 0);
}

TEST_F(DbTransaction, OuterRollbackUndoesCommittedInnerScopes) {
  {
    Transaction outer(conn);
    {
      Transaction inner(conn);
      add(conn, u"inner"_s);
      inner.commit();
    }
    outer.rollback();
  }
  EXPECT_EQ(count(), 0);
}

TEST_F(DbTransaction, ClosingTheConnectionRollsBackAndEndsTheScope) {
  Transaction tx(conn);
  add(conn, u"lost"_s);
  conn.close();
  EXPECT_THROW(tx.commit(), platform::Error);
  conn.open(path);
  EXPECT_EQ(count(), 0);
}

TEST_F(DbTransaction, SecondWriterWaitsForTheFirstAndFailsOnlyAfterItsTimeout) {
  Connection other;
  other.open(path, QString(), {.busyTimeoutMs = 100});
  {
    Transaction tx(conn);
    add(conn, u"first"_s);
    // The other user cannot begin its write while this one holds the lock ...
    EXPECT_THROW(Transaction{other}, platform::Error);
    EXPECT_EQ(other.transactionDepth(), 0);
    tx.commit();
  }
  // ... and can as soon as it is released.
  Transaction tx(other);
  add(other, u"second"_s);
  tx.commit();
  EXPECT_EQ(count(), 2);
}

}  // namespace
