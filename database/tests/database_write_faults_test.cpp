// The database's writes when the disk fails under them, and when another user holds the file:
// the write is undone as a whole, the member shows its message and answers its failure value, and
// the file keeps every record written before. The disk's faults come from a layer under SQLite
// (platform/db/DiskFaults.h) that fails every write from the chosen one on, as a full disk or a
// failing one; each member is failed at every write it makes. The holder of the file is another
// process (Debian's python3 with its sqlite3 module) in a transaction begun with BEGIN IMMEDIATE
// or BEGIN EXCLUSIVE, held longer than the connection's busy timeout, which the test shortens; a
// command of the user waits for it until its one deadline and says in one line what it kept and
// what not, as it says a full disk.

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"
#include "platform/db/Connection.h"
#include "platform/db/DiskFaults.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

clsAttDoc Document(const QString& oboz, const QString& naim) {
  clsAttDoc d;
  d.aObozFirst(oboz);
  d.aNaimFirst(naim);
  d.aProjFirst(u"ПР-1"_s);
  d.aDesiFirst(u"Иванов"_s);
  d.aMateFirst(u"Сталь 45 ГОСТ 1050-88"_s);
  return d;
}

// Every row of the tables a write touches, as text, to find the earlier records after it: a
// document's row whole; of the value lists the key and the value only, since the lists are
// written before the document's own transaction and a value met again gets a fresh stamp.
const QStringList kTables = {u"DOCUS"_s, u"PROJS"_s, u"FAMIS"_s, u"NAIMS"_s,
                             u"MATES"_s, u"PRCHS"_s, u"FIRMS"_s};

QStringList Rows(const QString& file) {
  platform::db::Connection c;
  c.open(file);
  QStringList rows;
  for (const QString& table : kTables)
    for (auto rs = c.openRecordset(u"SELECT * FROM "_s + table); !rs.eof(); rs.moveNext()) {
      QStringList fields;
      const int count = table == u"DOCUS"_s ? rs.fieldCount() : std::min(rs.fieldCount(), 2);
      for (int i = 0; i < count; ++i) fields << rs.field(i).text();
      rows << table + u": "_s + fields.join(u'|');
    }
  return rows;
}

// A write of a member and how to see its record in the file.
struct Write {
  const char* name;
  std::function<bool(clsDesiDocDB&)> run;  // the member's answer: true when it did its work
  const char* record;                      // a query counting the rows of its record
};

const Write kWrites[] = {
    {"AttribsToDB",
     [](clsDesiDocDB& db) {
       return db.AttribsToDB(Document(u"АБВГ.301261.007"_s, u"Плата"_s), u"PC-1"_s, {});
     },
     "SELECT count(*) FROM DOCUS WHERE OBOZ = 'АБВГ.301261.007'"},
    {"PrchMateTransfer",
     [](clsDesiDocDB& db) {
       qint64 removed = 0, rid = 0;
       return db.PrchMateTransfer(u"Лента ЛЭС"_s, QString(), removed, rid);
     },
     "SELECT count(*) FROM MATES WHERE MATE = 'Лента ЛЭС'"},
};

class DatabaseWriteFaults : public DesiDocDBTest {
 protected:
  void SetUp() override {
    DesiDocDBTest::SetUp();
    // Records written before: a document and a purchased item to be moved.
    ASSERT_TRUE(db.AttribsToDB(Document(u"АБВГ.301261.001"_s, u"Корпус"_s), u"PC-0"_s, {}));
    exec(u"INSERT INTO PRCHS (PRCH, SP) VALUES ('Лента ЛЭС', '')"_s);
    ASSERT_TRUE(QFile::copy(file, root.filePath(u"before.sqlite"_s)));
    messages.clear();
  }
  void TearDown() override { platform::db::setDiskFaults({}); }

  // The file as it was before the write (and no journal a failed write left).
  void Restore() {
    QFile::remove(file + u"-journal"_s);
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(root.filePath(u"before.sqlite"_s), file));
  }
};

TEST_F(DatabaseWriteFaults, AWriteFailedAtAnyPointLeavesNoPartOfItAndKeepsEveryEarlierRecord) {
  const QStringList before = Rows(file);
  for (const Write& w : kWrites) {
    SCOPED_TRACE(w.name);
    // The writes the member makes on a sound disk.
    Restore();
    platform::db::setDiskFaults({});
    ASSERT_TRUE(w.run(db));
    const qint64 writes = platform::db::diskWrites();
    ASSERT_GT(writes, 0);
    for (const auto kind : {platform::db::DiskFaults::Full, platform::db::DiskFaults::IoError})
      for (qint64 n = 0; n < writes; ++n) {
        SCOPED_TRACE(testing::Message()
                     << (kind == platform::db::DiskFaults::Full ? "full disk" : "I/O error") << " at write "
                     << n << " of " << writes);
        Restore();
        messages.clear();
        platform::db::setDiskFaults({n, kind});
        const bool done = w.run(db);
        platform::db::setDiskFaults({});
        EXPECT_FALSE(done);
        const QStringList shown = messages.texts();
        ASSERT_FALSE(shown.isEmpty());
        if (kind == platform::db::DiskFaults::Full) {
          EXPECT_TRUE(shown.join(u'|').contains(u"Нет места на диске"_s)) << shown.join(u'|').toStdString();
        }
        // Opened again (a journal left hot by the failed rollback is played back): nothing of the
        // write, every earlier record.
        EXPECT_EQ(scalar(QString::fromUtf8(w.record)).toInt(), 0);
        const QStringList after = Rows(file);
        for (const QString& row : before) EXPECT_TRUE(after.contains(row)) << row.toStdString();
        // And the database takes the write once the disk does.
        messages.clear();
        EXPECT_TRUE(w.run(db)) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(scalar(QString::fromUtf8(w.record)).toInt(), 1);
      }
  }
}

using dbtest::Holder;

TEST_F(DatabaseWriteFaults, AFileHeldLongerThanTheBusyTimeoutIsSaidAndNoWriteReportedAsDoneIsLost) {
  const int previous = platform::db::setBusyTimeout(300);
  Holder holder(file);
  ASSERT_TRUE(holder.Held());
  // While it is held: each write is refused, said, and leaves nothing.
  EXPECT_FALSE(db.AttribsToDB(Document(u"АБВГ.301261.002"_s, u"Крышка"_s), u"PC-1"_s, {}));
  const QString shown = messages.texts().join(u'|');
  EXPECT_TRUE(shown.contains(u"AttribsToDB:"_s)) << shown.toStdString();
  EXPECT_TRUE(shown.contains(u"База данных занята"_s)) << shown.toStdString();
  qint64 removed = 0, rid = 0;
  messages.clear();
  EXPECT_FALSE(db.PrchMateTransfer(u"Лента ЛЭС"_s, QString(), removed, rid));
  EXPECT_TRUE(messages.texts().join(u'|').contains(u"База данных занята"_s));
  ASSERT_TRUE(holder.Release());

  // Once it is let go: the writes go through, and the file holds every one reported as done.
  messages.clear();
  EXPECT_TRUE(db.AttribsToDB(Document(u"АБВГ.301261.003"_s, u"Основание"_s), u"PC-1"_s, {}));
  EXPECT_TRUE(db.PrchMateTransfer(u"Лента ЛЭС"_s, QString(), removed, rid));
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
  platform::db::setBusyTimeout(previous);
  EXPECT_EQ(column(u"SELECT OBOZ FROM DOCUS ORDER BY OBOZ"_s),
            (QStringList{u"АБВГ.301261.001"_s, u"АБВГ.301261.003"_s}));
  EXPECT_EQ(scalar(u"SELECT count(*) FROM MATES WHERE MATE = 'Лента ЛЭС'"_s).toInt(), 1);
  EXPECT_EQ(scalar(u"SELECT count(*) FROM PRCHS WHERE PRCH = 'Лента ЛЭС'"_s).toInt(), 0);
  EXPECT_EQ(scalar(u"SELECT count(*) FROM PROJS WHERE PROJ = 'другой пользователь'"_s).toInt(), 1);
}

// A command whose writes find the file held longer than the wait, by a writer (readers still
// read) or by a holder that keeps readers out too (an exclusive lock, a VACUUM, a long commit):
// no member writes or says anything, nothing of the command reaches the file (not even once the
// holder lets go), and the command's end says so once, in the same words for every holder, with
// what it kept elsewhere when it kept anything.
TEST_F(DatabaseWriteFaults, ACommandOnAHeldFileWritesNothingAndSaysOnceWhatItKept) {
  const int previous = platform::db::setBusyTimeout(300);
  const QString busy =
      u"база данных занята: её держит другой пользователь дольше, чем программа ждёт; повторите позже"_s;
  const struct Case {
    const char* what;
    QString begin;
    QString kept;
    QString said;
  } cases[] = {
      {"a writer, the workbook kept", u"BEGIN IMMEDIATE"_s, u"Книга сохранена"_s,
       u"Книга сохранена; в базу данных изменения не записаны: "_s + busy},
      {"a writer, nothing kept", u"BEGIN IMMEDIATE"_s, QString(),
       u"Содержание основной надписи «Лист1» не записано в базу данных: "_s + busy},
      {"readers kept out, the workbook kept", u"BEGIN EXCLUSIVE"_s, u"Книга сохранена"_s,
       u"Книга сохранена; в базу данных изменения не записаны: "_s + busy},
      {"readers kept out, nothing kept", u"BEGIN EXCLUSIVE"_s, QString(),
       u"Содержание основной надписи «Лист1» не записано в базу данных: "_s + busy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QStringList before = Rows(file);
    Holder holder(file, c.begin);
    ASSERT_TRUE(holder.Held());
    messages.clear();
    {
      clsDesiDocDB::CommandWrites writes(db, u"Содержание основной надписи «Лист1»"_s);
      EXPECT_FALSE(db.AttribsToDB(Document(u"АБВГ.301261.002"_s, u"Крышка"_s), u"PC-1"_s, {}));
      EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"П-9"_s), 0);
      EXPECT_EQ(db.ExtractFromField(u"PROJS"_s, u"PROJ"_s), QStringList{QString()});
      writes.setKept(c.kept);
    }
    EXPECT_EQ(messages.texts(), QStringList{c.said});
    ASSERT_TRUE(holder.Release());
    // The holder's own row, and nothing else.
    EXPECT_EQ(dbtest::integrityCheck(file), u"ok"_s);
    QStringList added = Rows(file);
    for (const QString& row : before) EXPECT_TRUE(added.removeOne(row)) << row.toStdString();
    ASSERT_EQ(added.size(), 1) << added.join(u'\n').toStdString();
    EXPECT_TRUE(added.first().endsWith(u"другой пользователь"_s)) << added.first().toStdString();
  }
  platform::db::setBusyTimeout(previous);
}

// A command has one deadline for its waits, the busy timeout after it began: one that worked a
// while before it met the held file ends then and says so, not a whole wait later.
TEST_F(DatabaseWriteFaults, ACommandThatMeetsAHeldFileLateEndsAtItsDeadline) {
  constexpr int kWaitMs = 2000, kWorkMs = 1500;
  const int previous = platform::db::setBusyTimeout(kWaitMs);
  Holder holder(file);
  ASSERT_TRUE(holder.Held());
  QElapsedTimer command;
  command.start();
  {
    clsDesiDocDB::CommandWrites writes(db, u"Содержание основной надписи «Лист1»"_s);
    QThread::msleep(kWorkMs);  // the command's work before it reaches the database
    EXPECT_FALSE(db.AttribsToDB(Document(u"АБВГ.301261.002"_s, u"Крышка"_s), u"PC-1"_s, {}));
  }
  const qint64 took = command.elapsed();
  ASSERT_TRUE(holder.Release());
  platform::db::setBusyTimeout(previous);
  ASSERT_EQ(messages.texts().size(), 1) << messages.texts().join(u'|').toStdString();
  EXPECT_TRUE(messages.texts().first().contains(u"база данных занята"_s));
  EXPECT_GE(took, kWaitMs);
  // Well short of the work and a whole wait after it.
  EXPECT_LT(took, kWorkMs + kWaitMs - 500);
}

// A full disk under a command's writes: no member says it, nothing of the record is in the file,
// and the command's end says once what the workbook keeps and that the database took nothing.
TEST_F(DatabaseWriteFaults, AFullDiskUnderACommandIsSaidOnceWithWhatWasKept) {
  const QString full = u"на диске базы данных нет места; освободите место и повторите"_s;
  const struct Case {
    const char* what;
    QString kept;
    QString said;
  } cases[] = {
      {"the workbook kept", u"Основная надпись записана в книгу, книга не сохранена"_s,
       u"Основная надпись записана в книгу, книга не сохранена; в базу данных изменения не записаны: "_s +
           full},
      {"nothing kept", QString(),
       u"Содержание основной надписи «Лист1» не записано в базу данных: "_s + full},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restore();
    messages.clear();
    {
      clsDesiDocDB::CommandWrites writes(db, u"Содержание основной надписи «Лист1»"_s);
      const platform::db::DiskFaults before =
          platform::db::setDiskFaults({0, platform::db::DiskFaults::Full});
      EXPECT_FALSE(db.AttribsToDB(Document(u"АБВГ.301261.007"_s, u"Плата"_s), u"PC-1"_s, {}));
      platform::db::setDiskFaults(before);
      writes.setKept(c.kept);
    }
    EXPECT_EQ(messages.texts(), QStringList{c.said});
    EXPECT_EQ(dbtest::integrityCheck(file), u"ok"_s);
    EXPECT_EQ(scalar(u"SELECT count(*) FROM DOCUS WHERE OBOZ = 'АБВГ.301261.007'"_s).toInt(), 0);
  }
}

}  // namespace
