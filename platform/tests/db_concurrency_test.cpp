// Two processes writing to one database file at once: every write lands. Another user holding the
// file: a statement waits for it on its own, the statements of one command wait once in all.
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

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

#include "platform/db/CommandWait.h"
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

// Twenty writes while another user holds the file's write lock for 2.5 s, the busy timeout 300 ms:
// each write on its own waits its 300 ms, so the later ones wait until the lock is let go and are
// written; in one command the first write's wait is the command's, and once it has run out every
// write fails at once, long before the lock is let go.
TEST(DbCommandWait, TheWritesOfOneCommandWaitOnceInAll) {
  QTemporaryDir dir(testsupport::sandboxDir() + u"/wait-XXXXXX"_s);
  const QString file = dir.filePath(u"shared.sqlite"_s);
  {
    Connection conn;
    conn.open(file, QString(), {.create = true});
    conn.execute(u"CREATE TABLE T (X INTEGER)"_s);
  }
  const int previous = setBusyTimeout(300);
  for (const bool command : {false, true}) {
    SCOPED_TRACE(command ? "one command" : "each write on its own");
    std::atomic<int> held = 0;  // 1 held, -1 not had
    std::thread holder([&] {
      sqlite3* other = nullptr;
      sqlite3_open_v2(QFile::encodeName(file).constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
      held = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK ? 1 : -1;
      QThread::msleep(2500);
      sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(other);
    });
    while (held == 0) QThread::msleep(1);
    EXPECT_EQ(held, 1);
    int written = 0;
    {
      std::optional<CommandWait> wait;
      if (command) wait.emplace();
      Connection conn;
      conn.open(file);
      for (int i = 0; i < 20; ++i) {
        try {
          conn.execute(u"INSERT INTO T (X) VALUES (:i)"_s, {{u":i"_s, i}});
          ++written;
        } catch (const std::exception&) {
        }
      }
    }
    holder.join();
    EXPECT_EQ(written > 0, !command) << written << " written";
  }
  setBusyTimeout(previous);
}

}  // namespace
