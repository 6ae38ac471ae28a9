// The workbook lock: LibreOffice's lock file beside the workbook, held with an operating-system
// lock; a stale lock of this program taken over, anyone else's never.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"

namespace {

using platform::system::LockHolder;
using platform::system::LockIdentity;
using platform::system::WorkbookLock;

class WorkbookLockTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dir.isValid());
    m_book = m_dir.filePath(QStringLiteral("БП-24.xlsx"));
    QFile f(m_book);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QString LockFile() const { return m_dir.filePath(QStringLiteral(".~lock.БП-24.xlsx#")); }
  void WriteLockFile(const QByteArray& content) const {
    QFile f(LockFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
  }
  QByteArray LockFileContent() const {
    QFile f(LockFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static LockIdentity Someone(const QString& host, const QString& profile) {
    return {QStringLiteral("Иван Петров"), QStringLiteral("ivan"), host, QStringLiteral("05.03.2025 10:15"),
            profile};
  }

  QTemporaryDir m_dir;
  QString m_book;
};

TEST(WorkbookLockLine, IsLibreOfficesLineWithItsEscapes) {
  const LockIdentity who{QStringLiteral("Петров, Иван"), QStringLiteral("ivan"), QStringLiteral("ws-12"),
                         QStringLiteral("05.03.2025 10:15"),
                         QStringLiteral("file:///home/ivan/.config/ostrim")};
  const QByteArray line = WorkbookLock::lockLine(who);
  EXPECT_EQ(QString::fromUtf8(line),
            QStringLiteral("Петров\\, Иван,ivan,ws-12,05.03.2025 10:15,file:///home/ivan/.config/ostrim;"));
  const std::optional<LockIdentity> back = WorkbookLock::parseLockLine(line);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->author, who.author);
  EXPECT_EQ(back->profileUrl, who.profileUrl);
  // LibreOffice leaves the author empty when its profile has no name.
  const auto lo =
      WorkbookLock::parseLockLine(",ivan,ws-12,05.03.2025 10:15,file:///home/ivan/.config/libreoffice/4;");
  ASSERT_TRUE(lo);
  EXPECT_EQ(lo->user, u"ivan");
  EXPECT_FALSE(WorkbookLock::parseLockLine("no line"));
}

TEST_F(WorkbookLockTest, IsHeldFromTakingToReleaseAndSeenByASecondHolder) {
  const LockIdentity me = LockIdentity::ofThisRun();
  {
    WorkbookLock lock(m_book, me);
    ASSERT_TRUE(lock.tryAcquire());
    EXPECT_TRUE(lock.isHeld());
    EXPECT_EQ(LockFileContent(), WorkbookLock::lockLine(me));
    // No private file of the making is left beside it.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    // Another holder (another run: the operating-system lock is held) is refused and told who.
    WorkbookLock second(m_book, me);
    EXPECT_FALSE(second.tryAcquire());
    ASSERT_TRUE(second.holder());
    EXPECT_EQ(second.holder()->kind, LockHolder::Kind::Run);
    EXPECT_EQ(second.holder()->who.user, me.user);
    EXPECT_TRUE(platform::system::heldMessage(m_book, *second.holder()).contains(me.author));
    EXPECT_EQ(LockFileContent(), WorkbookLock::lockLine(me));  // untouched
  }
  EXPECT_FALSE(QFile::exists(LockFile()));
  WorkbookLock again(m_book, me);
  EXPECT_TRUE(again.tryAcquire());
}

TEST_F(WorkbookLockTest, StaleLockOfThisProgramIsTakenOverOthersNever) {
  const LockIdentity me = LockIdentity::ofThisRun();
  struct Case {
    const char* name;
    QByteArray content;
    bool taken;
    LockHolder::Kind kind;
    const char* messagePart;
  } cases[] = {
      {"this program, this host, nobody holding it (a killed run)",
       WorkbookLock::lockLine(Someone(me.host, me.profileUrl)), true, LockHolder::Kind::Run, ""},
      {"this program on another host",
       WorkbookLock::lockLine(Someone(QStringLiteral("ws-99"), me.profileUrl)), false, LockHolder::Kind::Run,
       "ws-99"},
      {"LibreOffice Calc",
       WorkbookLock::lockLine(Someone(me.host, QStringLiteral("file:///home/ivan/.config/libreoffice/4"))),
       false, LockHolder::Kind::OtherProgram, "LibreOffice"},
      {"an unreadable line", QByteArray("garbage"), false, LockHolder::Kind::OtherProgram, "удалите"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLockFile(c.content);
    WorkbookLock lock(m_book, me);
    EXPECT_EQ(lock.tryAcquire(), c.taken);
    if (c.taken) {
      EXPECT_EQ(LockFileContent(), WorkbookLock::lockLine(me));
      lock.release();
      EXPECT_FALSE(QFile::exists(LockFile()));
      continue;
    }
    ASSERT_TRUE(lock.holder());
    EXPECT_EQ(lock.holder()->kind, c.kind);
    EXPECT_EQ(LockFileContent(), c.content);  // never taken over
    const QString message = platform::system::heldMessage(m_book, *lock.holder());
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.messagePart))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("БП-24.xlsx")));
    QFile::remove(LockFile());
  }
}

// Whatever stands under the lock file's name and is no file holds nothing: a link (whether it
// leads anywhere or not) is replaced by our lock file, never written through; a folder, which
// cannot be, is named in the message.
TEST_F(WorkbookLockTest, WhatIsNoLockFileIsReplacedWhereItCanBe) {
  const QString elsewhere = m_dir.filePath(QStringLiteral("чужой файл"));
  {
    QFile f(elsewhere);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("чужое");
  }
  for (const QString& target : {m_dir.filePath(QStringLiteral("нет такого")), elsewhere}) {
    SCOPED_TRACE(target.toStdString());
    ASSERT_TRUE(QFile::link(target, LockFile()));
    WorkbookLock lock(m_book);
    ASSERT_TRUE(lock.tryAcquire());
    EXPECT_FALSE(QFileInfo(LockFile()).isSymLink());
    EXPECT_EQ(LockFileContent(), WorkbookLock::lockLine(LockIdentity::ofThisRun()));
    lock.release();
    EXPECT_FALSE(QFile::exists(LockFile()));
  }
  QFile f(elsewhere);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("чужое"));

  ASSERT_TRUE(QDir().mkdir(LockFile()));
  WorkbookLock lock(m_book);
  EXPECT_FALSE(lock.tryAcquire());
  ASSERT_TRUE(lock.holder());
  EXPECT_EQ(lock.holder()->kind, LockHolder::Kind::NotAFile);
  const QString message = platform::system::heldMessage(m_book, *lock.holder());
  EXPECT_TRUE(message.contains(QDir::toNativeSeparators(LockFile()))) << message.toStdString();
  EXPECT_TRUE(QFileInfo(LockFile()).isDir());
}

// A workbook name that leaves no room for ".~lock." and "#" within the file system's 255 bytes
// cannot be held against a second writer: it is refused, and the message says why.
TEST_F(WorkbookLockTest, ANameWithNoRoomForTheLockFileIsRefusedSayingSo) {
  const QString name = QString(245, u'к').left(122) + QStringLiteral(".xlsx");  // 249 bytes
  const QString book = m_dir.filePath(name);
  ASSERT_EQ(QFile::encodeName(name).size(), 249);
  {
    QFile f(book);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  WorkbookLock lock(book);
  EXPECT_FALSE(lock.tryAcquire());
  ASSERT_TRUE(lock.holder());
  EXPECT_EQ(lock.holder()->kind, LockHolder::Kind::NameTooLong);
  const QString message = platform::system::heldMessage(book, *lock.holder());
  EXPECT_TRUE(message.contains(QStringLiteral("(249 байт)"))) << message.toStdString();
  // No private file of the attempt is left.
  EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(WorkbookLockTest, ExcelsOwnerFileHoldsTheWorkbook) {
  // The user's name as Excel writes it: length, the name in the code page, then as UTF-16.
  QByteArray owner(54, ' ');
  owner[0] = 5;
  owner.replace(1, 5, "Ivan.");
  const QString name = QStringLiteral("Иван П");
  owner.append(static_cast<char>(name.size()));
  owner.append('\0');
  owner.append(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
  QFile f(m_dir.filePath(QStringLiteral("~$БП-24.xlsx")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(owner);
  f.close();
  WorkbookLock lock(m_book);
  EXPECT_FALSE(lock.tryAcquire());
  ASSERT_TRUE(lock.holder());
  EXPECT_EQ(lock.holder()->kind, LockHolder::Kind::Excel);
  EXPECT_EQ(lock.holder()->who.author, name);
  EXPECT_TRUE(platform::system::heldMessage(m_book, *lock.holder()).contains(QStringLiteral("Excel")));
  EXPECT_FALSE(QFile::exists(LockFile()));
}

}  // namespace
