// Two processes writing to one database file at once: every write lands.
//
// The test starts this test program twice more as writers (the test DbConcurrencyChild.Writer,
// which does nothing unless the environment names a file and a tag). Each writer runs many
// small transactions that read the current count and then insert, the pattern that loses or
// doubles rows when two users interleave without a write lock.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestSupport.h"

using namespace platform::db;
using namespace Qt::StringLiterals;

namespace {

constexpr int kRowsPerWriter = 400;

TEST(DbConcurrencyChild, Writer) {
  const QString file = qEnvironmentVariable("OSTRIM_DB_WRITER_FILE");
  const QString tag = qEnvironmentVariable("OSTRIM_DB_WRITER_TAG");
  if (file.isEmpty() || tag.isEmpty()) GTEST_SKIP() << "runs only as a writer started by DbConcurrency";
  // Start together: announce readiness, then wait until the other writer is ready too.
  QFile(file + u'.' + tag).open(QIODevice::WriteOnly);
  QElapsedTimer waited;
  waited.start();
  while (!(QFile::exists(file + u".A"_s) && QFile::exists(file + u".B"_s)) && waited.elapsed() < 30000)
    QThread::msleep(5);
  Connection conn;
  conn.open(file, QString(), {.busyTimeoutMs = 60000});
  for (int i = 0; i < kRowsPerWriter; ++i) {
    Transaction tx(conn);
    const int seen = conn.scalar(u"SELECT count(*) FROM T WHERE WRITER = :w"_s, {{u":w"_s, tag}}).toInt();
    conn.execute(u"INSERT INTO T (WRITER, SEQ, TOTAL) VALUES (:w, :s, (SELECT count(*) FROM T))"_s,
                 {{u":w"_s, tag}, {u":s"_s, seen}});
    tx.commit();
  }
}

TEST(DbConcurrency, TwoProcessesWritingAtOnceLoseNothing) {
  QTemporaryDir dir(testsupport::sandboxDir() + u"/conc-XXXXXX"_s);
  const QString file = dir.filePath(u"shared.sqlite"_s);
  {
    Connection conn;
    conn.open(file, QString(), {.create = true});
    conn.execute(
        u"CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, WRITER TEXT, SEQ INTEGER, TOTAL INTEGER)"_s);
  }
  QProcess writers[2];
  const QString tags[2] = {u"A"_s, u"B"_s};
  for (int i = 0; i < 2; ++i) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"OSTRIM_DB_WRITER_FILE"_s, file);
    env.insert(u"OSTRIM_DB_WRITER_TAG"_s, tags[i]);
    writers[i].setProcessEnvironment(env);
    writers[i].setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writers[i].start(QCoreApplication::applicationFilePath(),
                     {u"--gtest_filter=DbConcurrencyChild.Writer"_s});
  }
  for (QProcess& w : writers) {
    ASSERT_TRUE(w.waitForFinished(120000));
    EXPECT_EQ(w.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(w.exitCode(), 0) << w.readAllStandardOutput().toStdString();
  }
  Connection conn;
  conn.open(file);
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM T"_s).toInt(), 2 * kRowsPerWriter);
  for (const QString& tag : tags) {
    SCOPED_TRACE(tag.toStdString());
    // Each writer saw each of its own rows exactly once: 0, 1, 2, ... without gaps or repeats.
    EXPECT_EQ(conn.scalar(u"SELECT count(DISTINCT SEQ) FROM T WHERE WRITER = :w"_s, {{u":w"_s, tag}}).toInt(),
              kRowsPerWriter);
    EXPECT_EQ(conn.scalar(u"SELECT max(SEQ) FROM T WHERE WRITER = :w"_s, {{u":w"_s, tag}}).toInt(),
              kRowsPerWriter - 1);
  }
  // The count read inside each transaction is never stale: every TOTAL is distinct.
  EXPECT_EQ(conn.scalar(u"SELECT count(DISTINCT TOTAL) FROM T"_s).toInt(), 2 * kRowsPerWriter);
}

}  // namespace
