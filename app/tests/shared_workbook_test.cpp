// Two designers on one workbook: a run that may write a workbook back holds it under the lock
// LibreOffice uses, so a second run (or LibreOffice Calc, or Excel) is seen. A batch run that
// finds the workbook held ends with exit code 1 naming the holder and changes nothing; a lock
// left by a run of this program that was killed is taken over, a lock of LibreOffice or Excel
// never.

#include "app/tests/ProgramRun.h"

#include <QDeadlineTimer>
#include <QThread>

#include "app/tests/ProjectWorkbook.h"
#include "documents/Ostrim.h"
#include "frame/Main.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"
#include "testsupport/SameBytes.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Bytes;
using ostrim_test::Outcome;
using ostrim_test::ProjectWorkbook;

class SharedWorkbook : public ostrim_test::ProgramRun {
 protected:
  SharedWorkbook() : ProgramRun(u"shared-workbook"_s, ostrim_test::Stdin::Null) {}
  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, m_folder + u"/BAZA.sqlite"_s));
    m_project.Make(m_root.path());
    m_lock = platform::system::WorkbookLock::lockFileOf(m_project.workbook);
  }

  QStringList Pdf(const QString& sheet) {
    return {u"-pdf"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, sheet};
  }
  // A run that holds the workbook until it is answered on its terminal: "-del" asks first.
  std::unique_ptr<QProcess> StartHolder(ostrim_test::PseudoTerminal& terminal) {
    auto process = Start(
        {u"-del"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec}, &terminal);
    const QDeadlineTimer deadline(60000);
    while (!QFile::exists(m_lock) && !deadline.hasExpired() && process->state() != QProcess::NotRunning)
      QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(m_lock));
    return process;
  }
  QStringList SheetNames() const {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(m_project.workbook);
    QStringList names;
    for (int i = 1; i <= book.sheetsCount(); ++i) names << book.sheets(i).name();
    return names;
  }

  ProjectWorkbook m_project;
  QString m_lock;
};

TEST_F(SharedWorkbook, ASecondRunIsRefusedNamingTheHolderAndTheFirstKeepsItsWork) {
  const QByteArray before = Bytes(m_project.workbook);
  ostrim_test::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isValid());
  const std::unique_ptr<QProcess> first = StartHolder(terminal);

  const Outcome second = Run(Pdf(ProjectWorkbook::kSpec));
  EXPECT_EQ(second.exitCode, frame::kExitFailed) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains(platform::system::loginName())) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains(u"другом запуске программы"_s)) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains(u"Книга не изменена"_s)) << second.err.toStdString();
  EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files), QStringList());
  EXPECT_TRUE(testsupport::SameBytes(Bytes(m_project.workbook), before));

  // The first run is answered and ends: its work is in the file, its lock gone.
  ASSERT_TRUE(terminal.type("o\n"));
  const Outcome done = Wait(*first);
  EXPECT_EQ(done.exitCode, frame::kExitOk) << done.err.toStdString();
  EXPECT_FALSE(SheetNames().contains(ProjectWorkbook::kSpec));
  EXPECT_FALSE(QFile::exists(m_lock));
}

TEST_F(SharedWorkbook, ALockOfAnotherProgramIsNeverTakenOver) {
  const QString host = platform::system::computerName();
  const QString excelOwner = QFileInfo(m_project.workbook).dir().filePath(u"~$Изделие.xlsx"_s);
  QByteArray excel(54, ' ');
  excel[0] = 4;
  excel.replace(1, 4, "ivan");
  struct Case {
    const char* name;
    QString file;
    QByteArray content;
    QString said;
  } cases[] = {
      {"LibreOffice Calc", m_lock,
       platform::system::WorkbookLock::lockLine({u"Иван Петров"_s, u"ivan"_s, host, u"05.03.2025 10:15"_s,
                                                 u"file:///home/ivan/.config/libreoffice/4"_s}),
       u"LibreOffice"_s},
      {"Excel", excelOwner, excel, u"Закройте книгу в Excel"_s},
  };
  const QByteArray before = Bytes(m_project.workbook);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile f(c.file);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    const Outcome o =
        Run({u"-fpdf"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec});
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(c.said)) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"удалите"_s)) << o.err.toStdString();  // once that program has ended
    EXPECT_TRUE(testsupport::SameBytes(Bytes(c.file), c.content));
    EXPECT_TRUE(testsupport::SameBytes(Bytes(m_project.workbook), before));
    EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files), QStringList());
    QFile::remove(c.file);
  }
}

TEST_F(SharedWorkbook, TheLockOfAKilledRunIsTakenOver) {
  ostrim_test::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isValid());
  const std::unique_ptr<QProcess> first = StartHolder(terminal);
  first->kill();  // kill -9: the run ends without releasing anything
  first->waitForFinished();
  ASSERT_TRUE(QFile::exists(m_lock));

  const Outcome o = Run(Pdf(ProjectWorkbook::kSpec));
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files).size(), 1);
  EXPECT_FALSE(QFile::exists(m_lock));  // released at the end of the run
}

// Another program puts a copy in the workbook's place (a rename over it, as a sync tool does) while
// a batch run works on it: the run does not write over it, says why and ends with exit code 1; the
// copy stays byte for byte.
TEST_F(SharedWorkbook, ABatchRunNeverWritesOverAFileReplacedUnderIt) {
  ostrim_test::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isValid());
  const std::unique_ptr<QProcess> first = StartHolder(terminal);
  ProjectWorkbook copy;
  copy.Make(m_root.path() + u"/коллега"_s);
  ASSERT_EQ(::rename(QFile::encodeName(copy.workbook).constData(),
                     QFile::encodeName(m_project.workbook).constData()),
            0);
  const QByteArray replaced = Bytes(m_project.workbook);
  ASSERT_TRUE(terminal.type("o\n"));  // the sheet deleted: a change to write back
  const Outcome done = Wait(*first);
  EXPECT_EQ(done.exitCode, frame::kExitFailed) << done.err.toStdString();
  EXPECT_TRUE(
      done.err.contains(u"Файл \"%1\" изменён другой программой после открытия"_s.arg(m_project.workbook)))
      << done.err.toStdString();
  EXPECT_TRUE(testsupport::SameBytes(Bytes(m_project.workbook), replaced));
  EXPECT_FALSE(QFile::exists(m_lock));
}

// A test process holds the workbook, as a run elsewhere on this computer would: a batch run on it
// ends with exit code 1 naming the holder, its file byte for byte as it was.
TEST_F(SharedWorkbook, ABatchRunOnAWorkbookSomeoneHoldsChangesNothing) {
  const QByteArray before = Bytes(m_project.workbook);
  platform::system::WorkbookLock holder(
      m_project.workbook, {u"Мария Соколова"_s, u"maria"_s, platform::system::computerName(),
                           u"05.03.2025 10:15"_s, platform::system::LockIdentity::ofThisRun().profileUrl});
  ASSERT_TRUE(holder.tryAcquire());
  const Outcome o =
      Run({u"-form"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec});
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(u"Мария Соколова"_s)) << o.err.toStdString();
  EXPECT_TRUE(testsupport::SameBytes(Bytes(m_project.workbook), before));
}

// One file is one workbook of the run, however the command line names it: twice, or through a
// link beside it. The run ends as with one: formed, saved once, its lock released.
TEST_F(SharedWorkbook, OneFileNamedTwiceOrThroughALinkIsOneWorkbook) {
  const QString link = QFileInfo(m_project.workbook).dir().filePath(u"Ссылка.xlsx"_s);
  ASSERT_TRUE(QFile::link(m_project.workbook, link));
  const QStringList files = QFileInfo(m_project.workbook).dir().entryList(QDir::Files | QDir::Hidden);
  for (const QString& second : {m_project.workbook, link}) {
    SCOPED_TRACE(second.toStdString());
    const Outcome o = Run({u"-form"_s, u"--workbook"_s, m_project.workbook, u"--workbook"_s, second,
                           u"--sheet"_s, ProjectWorkbook::kSpec});
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_FALSE(o.err.contains(u"другом запуске"_s)) << o.err.toStdString();
    EXPECT_FALSE(QFile::exists(m_lock));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(m_project.workbook).dir().entryList(QDir::Files | QDir::Hidden), files);
    xl::Application app;
    EXPECT_EQ(
        clsOstrim().StateOfDocument(app.openWorkbook(m_project.workbook).sheets(ProjectWorkbook::kSpec)),
        DocumentState::SPA_FORM);
  }
}

// What stands in the lock file's place and holds nothing: a dangling link is replaced and the run
// goes on; a folder cannot be, and the message names it (exit code 1, nothing done).
TEST_F(SharedWorkbook, ALinkOrAFolderInTheLocksPlace) {
  const QByteArray before = Bytes(m_project.workbook);
  ASSERT_TRUE(QFile::link(m_root.path() + u"/нет такого"_s, m_lock));
  Outcome o = Run(Pdf(ProjectWorkbook::kSpec));
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_FALSE(QFileInfo(m_lock).exists() || QFileInfo(m_lock).isSymLink());
  EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files).size(), 1);

  ASSERT_TRUE(QDir().mkdir(m_lock));
  o = Run({u"-form"_s, u"--workbook"_s, m_project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec});
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(QDir::toNativeSeparators(m_lock))) << o.err.toStdString();
  EXPECT_FALSE(o.err.contains(u"пользователь неизвестен"_s)) << o.err.toStdString();
  EXPECT_TRUE(testsupport::SameBytes(Bytes(m_project.workbook), before));
  EXPECT_TRUE(QFileInfo(m_lock).isDir());
}

// A lock of this program that nobody holds any more, left on this computer by another user (root's
// file, which the user may not write): taken over where the folder lets the user replace it; in a
// folder that keeps each user's files (the sticky bit) it cannot be, and the message names the
// file to delete. So it does for a lock the user may not even read: whose it is, is unknown.
TEST_F(SharedWorkbook, AStaleLockOfAnotherUserIsTakenOverWhereTheFolderAllows) {
  if (const QString why = AsAnotherUser(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  const QString folder = QFileInfo(m_project.workbook).absolutePath();
  for (const QString& f : {m_root.path() + u"/РАЗРАБОТКА"_s, QFileInfo(folder).absolutePath()})
    ::chmod(QFile::encodeName(f).constData(), 0755);
  ::chmod(QFile::encodeName(m_project.duplicates).constData(), 0777);
  const QByteArray line =
      platform::system::WorkbookLock::lockLine({u"root"_s, u"root"_s, platform::system::computerName(),
                                                u"05.03.2025 10:15"_s, u"file:///root/.config/ostrim"_s});
  struct Case {
    const char* name;
    mode_t folderMode, lockMode;
    int exitCode;
  } cases[] = {
      {"a folder the user may write", 0777, 0644, frame::kExitOk},
      {"a folder that keeps each user's files", 01777, 0644, frame::kExitFailed},
      {"a lock the user may not read", 0777, 0600, frame::kExitFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::chmod(QFile::encodeName(folder).constData(), c.folderMode);
    {
      QFile f(m_lock);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(line);
    }
    ::chmod(QFile::encodeName(m_lock).constData(), c.lockMode);
    const Outcome o = Run(Pdf(ProjectWorkbook::kSpec));
    EXPECT_EQ(o.exitCode, c.exitCode) << o.err.toStdString();
    if (c.exitCode == frame::kExitOk) {
      EXPECT_FALSE(QFile::exists(m_lock));  // taken over, released at the end
      EXPECT_EQ(QDir(m_project.duplicates).entryList(QDir::Files).size(), 1);
    } else {
      EXPECT_TRUE(o.err.contains(u"удалите файл блокировки \""_s + QDir::toNativeSeparators(m_lock)))
          << o.err.toStdString();
      EXPECT_FALSE(o.err.contains(u"пользователь неизвестен"_s)) << o.err.toStdString();
      EXPECT_EQ(Bytes(m_lock), line);
    }
    QFile::remove(m_lock);
  }
}

// A workbook whose name leaves no room for its lock file's within the file system's 255 bytes:
// refused with a message that says so and names the length, never an unknown error.
TEST_F(SharedWorkbook, AWorkbookNamedNearTheLimitIsRefusedSayingWhy) {
  const QString name = QString(124, u'ж') + u".xlsx"_s;  // 253 bytes
  const QString longName = QFileInfo(m_project.workbook).dir().filePath(u"z"_s + name);
  ASSERT_EQ(QFile::encodeName(QFileInfo(longName).fileName()).size(), 254);
  ASSERT_TRUE(QFile::copy(m_project.workbook, longName));
  const QByteArray before = Bytes(longName);
  const Outcome o = Run({u"-form"_s, u"--workbook"_s, longName, u"--sheet"_s, ProjectWorkbook::kSpec});
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(u"(254 байт)"_s)) << o.err.toStdString();
  EXPECT_FALSE(o.err.contains(u"Unknown error"_s)) << o.err.toStdString();
  EXPECT_TRUE(testsupport::SameBytes(Bytes(longName), before));
}

}  // namespace
