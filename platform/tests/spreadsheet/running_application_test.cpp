// The running spreadsheet application: its options taken out of the command line, the
// workbooks it opens at start, and what the end of a batch or window run does with each.

#include <QFileInfo>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/xlsx/WorkbookReader.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "platform/ui/MessageService.h"
#include "testsupport/TestSupport.h"
#include "testsupport/SameBytes.h"

namespace {

using namespace xl;
using xltest::Folder;

// Two saved workbooks to name on command lines.
struct Files {
  Folder folder;
  QString first, second, cable;
  Files() {
    Application app;
    Workbook a = app.addWorkbook();
    a.sheets(1).setName(QStringLiteral("первый"));
    a.addWorksheet(std::nullopt, a.sheets(1)).setName(QStringLiteral("второй"));
    a.sheets(1).activate();
    first = a.saveAs(folder.file(QStringLiteral("первая.xlsx")));
    second = app.addWorkbook().saveAs(folder.file(QStringLiteral("вторая.xlsx")));
    cable = app.addWorkbook().saveAs(folder.file(QStringLiteral("cable-rd.xlsx")));
  }
};

TEST(ApplicationOptions, AreTakenOutOfTheCommandLine) {
  Files f;
  struct Case {
    QStringList args;
    QStringList rest;
    ApplicationOptions options;
  } cases[] = {
      {{"ostrim", "-batch"}, {"ostrim", "-batch"}, {}},
      {{"ostrim", "--workbook", f.first, "-x"}, {"ostrim", "-x"}, {{f.first}, {}, {}}},
      {{"ostrim", "--workbook=" + f.first, "--workbook", f.second, "--sheet", "второй", "--select=B2:C3",
        "-y"},
       {"ostrim", "-y"},
       {{f.first, f.second}, "второй", "B2:C3"}},
      {{"--select", "A1", "a", "--workbook", f.second, "b"}, {"a", "b"}, {{f.second}, {}, "A1"}},
      // A workbook named alone, as a file manager passes it; stray words stay.
      {{f.cable, "notes-delivery"}, {"notes-delivery"}, {{f.cable}, {}, {}}},
      {{"-pdf", f.first, "--workbook", f.cable}, {"-pdf"}, {{f.first, f.cable}, {}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    QStringList args = c.args;
    EXPECT_EQ(takeApplicationOptions(args), c.options);
    EXPECT_EQ(args, c.rest);
  }
}

TEST(ApplicationOptions, MistakesAreClearAndLeaveTheCommandLine) {
  Files f;
  const QString missing = f.folder.file(QStringLiteral("нет такой.xlsx"));
  struct Case {
    QStringList args;
    const char* message;
  } cases[] = {
      {{"ostrim", "--workbook", missing}, "нет такой.xlsx"},
      {{"ostrim", missing}, "нет такой.xlsx"},
      {{"ostrim", "--workbook"}, "без значения"},
      {{"ostrim", "--workbook="}, "без значения"},
      {{"ostrim", "--sheet", "лист"}, "--workbook"},
      {{"ostrim", "--workbook", f.first, "--sheet", "a", "--sheet", "b"}, "дважды"},
      {{"ostrim", "--workbook", f.folder.dir.path()}, "не является файлом"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    QStringList args = c.args;
    try {
      takeApplicationOptions(args);
      ADD_FAILURE() << "accepted";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.message))) << e.what();
    }
    EXPECT_EQ(args, c.args);
  }
}

TEST(RunningApplication, StartsWithTheWorkbooksOfTheCommandLine) {
  Files f;
  Application app;
  startApplication(app, {{f.first, f.second}, {}, {}});
  ASSERT_EQ(app.workbooksCount(), 2);
  EXPECT_EQ(app.activeWorkbook()->name(), QStringLiteral("вторая.xlsx"));

  Application other;
  startApplication(other, {{f.second, f.first}, QStringLiteral("ВТОРОЙ"), QStringLiteral("B2:C3")});
  EXPECT_EQ(other.activeWorkbook()->name(), QStringLiteral("первая.xlsx"));
  EXPECT_EQ(other.activeSheet()->name(), QStringLiteral("второй"));
  EXPECT_EQ(other.selection()->address(false, false), QStringLiteral("B2:C3"));

  Application stored;
  startApplication(stored, {{f.first}, {}, {}});
  EXPECT_EQ(stored.activeSheet()->name(), QStringLiteral("первый"));  // as the file keeps it

  Application none;
  startApplication(none, {});
  EXPECT_EQ(none.workbooksCount(), 0);

  for (const ApplicationOptions& bad : {ApplicationOptions{{f.first}, QStringLiteral("нет листа"), {}},
                                        ApplicationOptions{{f.first}, {}, QStringLiteral("не адрес")}}) {
    Application app2;
    EXPECT_THROW(startApplication(app2, bad), platform::Error);
  }
}

TEST(RunningApplication, IsWhatTheLookupOfTheSpreadsheetFinds) {
  EXPECT_EQ(getRunningApplication(QStringLiteral("Excel.Application")), runningApplication());
  EXPECT_EQ(getRunningApplication(QStringLiteral("excel.application")), runningApplication());
  try {
    getRunningApplication(QStringLiteral("Word.Application"));
    ADD_FAILURE() << "found";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 429);
  }
}

// What the reader finds beside the file when it first reads it: whether the lock file is there.
class ReadingWatch {
 public:
  ReadingWatch() {
    Application::setWorkbookReader([this](store::WorkbookStore& book, const QString& path) {
      reads.append(QFileInfo(path).fileName());
      lockedWhenRead.append(QFile::exists(platform::system::WorkbookLock::lockFileOf(path)));
      xlsx::readWorkbookFile(book, path);
    });
  }
  ~ReadingWatch() { Application::setWorkbookReader({}); }
  QStringList reads;
  QList<bool> lockedWhenRead;
};

TEST(RunningApplication, TakesTheLockBeforeTheFileIsReadAndKeepsIt) {
  Files f;
  for (const FileLocking locking : {FileLocking::Refuse, FileLocking::ReadOnly}) {
    SCOPED_TRACE(static_cast<int>(locking));
    ReadingWatch watch;
    Application app;
    startApplication(app, {{f.first}, {}, {}}, locking);
    EXPECT_EQ(watch.lockedWhenRead, QList<bool>{true});
    EXPECT_TRUE(app.activeWorkbook()->holdsFileLock());
    app.activeWorkbook()->close();
    EXPECT_FALSE(QFile::exists(platform::system::WorkbookLock::lockFileOf(f.first)));
  }
}

TEST(RunningApplication, AWorkbookSomeoneHoldsIsRefusedUnreadOrOpenedReadOnly) {
  Files f;
  const QByteArray bytes = xltest::fileBytes(f.first);
  platform::system::WorkbookLock holder(
      f.first, {QStringLiteral("Иван Петров"), QStringLiteral("ivan"), platform::system::computerName(),
                QStringLiteral("05.03.2025 10:15"), platform::system::LockIdentity::ofThisRun().profileUrl});
  ASSERT_TRUE(holder.tryAcquire());
  ReadingWatch watch;
  Application batch;
  try {
    startApplication(batch, {{f.first}, {}, {}}, FileLocking::Refuse);
    ADD_FAILURE() << "opened";
  } catch (const WorkbookHeld& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("Иван Петров"))) << e.what();
  }
  EXPECT_TRUE(watch.reads.isEmpty());
  EXPECT_EQ(batch.workbooksCount(), 0);

  Application window;
  startApplication(window, {{f.first}, {}, {}}, FileLocking::ReadOnly);
  EXPECT_TRUE(window.activeWorkbook()->readOnly());
  EXPECT_TRUE(window.activeWorkbook()->heldBy().contains(QStringLiteral("Иван Петров")));
  EXPECT_FALSE(window.activeWorkbook()->holdsFileLock());
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(f.first), bytes));
}

// A file the user may not write, in a folder they may (root's read-only file, opened by another
// user in a child process: root writes any file): a window run opens it read-only, naming nobody
// and holding no lock against others; a batch run opens it as any other, and its save is refused.
TEST(RunningApplication, AFileTheUserMayNotWriteOpensReadOnlyInAWindow) {
  Files f;
  const QByteArray file = QFile::encodeName(f.first);
  const QByteArray bytes = xltest::fileBytes(f.first);
  constexpr uid_t kNobody = 65534;
  if (::geteuid() == 0)
    for (const QString& folder : {testsupport::sandboxDir(), QFileInfo(f.folder.dir.path()).absolutePath()})
      ::chmod(QFile::encodeName(folder).constData(), 0755);
  ::chmod(QFile::encodeName(f.folder.dir.path()).constData(), 0777);
  ::chmod(file.constData(), 0444);
  // What went wrong in the child, one bit each.
  enum : int {
    kNotReadOnly = 1,
    kHolderNamed = 2,
    kLockHeld = 4,
    kBatchReadOnly = 8,
    kSaved = 16,
    kUnnamed = 32
  };
  const pid_t child = testsupport::forkChild();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
                             ::setresuid(kNobody, kNobody, kNobody) != 0))
      ::_exit(127);
    int wrong = 0;
    Application window;
    startApplication(window, {{f.first}, {}, {}}, FileLocking::ReadOnly);
    const Workbook viewed = *window.activeWorkbook();
    if (!viewed.readOnly()) wrong |= kNotReadOnly;
    if (!viewed.heldBy().isEmpty()) wrong |= kHolderNamed;
    if (viewed.holdsFileLock() || QFile::exists(platform::system::WorkbookLock::lockFileOf(f.first)))
      wrong |= kLockHeld;
    Application batch;
    startApplication(batch, {{f.first}, {}, {}}, FileLocking::Refuse);
    const Workbook book = *batch.activeWorkbook();
    if (book.readOnly() || !book.holdsFileLock()) wrong |= kBatchReadOnly;
    book.sheets(1).range(QStringLiteral("A1")).setValue(1);
    try {
      book.save();
      wrong |= kSaved;
    } catch (const platform::Error& e) {
      if (!e.description().contains(QStringLiteral("Нет прав на запись"))) wrong |= kUnnamed;
    }
    ::_exit(wrong);
  }
  ASSERT_GT(child, 0);
  const int status = testsupport::waitForChild(child);
  ASSERT_TRUE(status >= 0 && WIFEXITED(status)) << "status " << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "what went wrong, one bit each: not read-only 1, a holder named 2, "
                                       "the lock held 4, the batch's workbook read-only 8, saved 16, "
                                       "the refusal not named 32";
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(f.first), bytes));
}

// One file is one workbook of the run, however the command line names it: twice, through a
// symbolic link or through a second (hard) link.
TEST(RunningApplication, OneFileNamedTwiceOrThroughLinksOpensOnce) {
  Files f;
  const QString symbolic = f.folder.file(QStringLiteral("ссылка.xlsx"));
  const QString hard = f.folder.file(QStringLiteral("вторая ссылка.xlsx"));
  ASSERT_TRUE(QFile::link(f.first, symbolic));
  ASSERT_EQ(::link(QFile::encodeName(f.first).constData(), QFile::encodeName(hard).constData()), 0);
  for (const QString& again : {f.first, symbolic, hard}) {
    SCOPED_TRACE(again.toStdString());
    ReadingWatch watch;
    Application app;
    startApplication(app, {{f.first, f.second, again}, {}, {}}, FileLocking::Refuse);
    EXPECT_EQ(app.workbooksCount(), 2);
    EXPECT_EQ(watch.reads.size(), 2);
    EXPECT_EQ(app.activeWorkbook()->fullName(), f.first);
    EXPECT_TRUE(app.activeWorkbook()->holdsFileLock());
  }
}

TEST(EndOfBatchRun, SavesChangedWorkbooksBackAndNothingElse) {
  Files f;
  Folder more;
  const QString refusedPath = Application().addWorkbook().saveAs(more.file(QStringLiteral("запрещена.xlsx")));
  const QString readOnlyPath = Application().addWorkbook().saveAs(more.file(QStringLiteral("только.xlsx")));
  Application app;
  Workbook changed = app.openWorkbook(f.first);
  Workbook unchanged = app.openWorkbook(f.second);
  Workbook refused = app.openWorkbook(refusedPath);
  Workbook readOnly = app.openWorkbook(readOnlyPath, true);
  Workbook fresh = app.addWorkbook();
  changed.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("изменено"));
  refused.sheets(1).range(QStringLiteral("A1")).setValue(1);
  refused.setSaveRefused(true);
  readOnly.sheets(1).range(QStringLiteral("A1")).setValue(2);
  fresh.sheets(1).range(QStringLiteral("A1")).setValue(3);
  const QByteArray unchangedBytes = xltest::fileBytes(f.second);
  const QByteArray refusedBytes = xltest::fileBytes(refusedPath);
  const QByteArray readOnlyBytes = xltest::fileBytes(readOnlyPath);

  const EndOfRunReport report = saveBackAtEndOfBatch(app);
  EXPECT_EQ(report.saved, QStringList{changed.fullName()});
  EXPECT_EQ(report.refused, QStringList{refused.fullName()});
  EXPECT_EQ(report.skipped, (QStringList{readOnly.fullName(), fresh.fullName()}));
  EXPECT_TRUE(report.failed.isEmpty());
  EXPECT_TRUE(report.text().contains(QStringLiteral("запрещено программой")));
  EXPECT_EQ(Application().openWorkbook(f.first).sheets(1).range(QStringLiteral("A1")).value(),
            Value(QStringLiteral("изменено")));
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(f.second), unchangedBytes));
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(refusedPath), refusedBytes));
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(readOnlyPath), readOnlyBytes));
  EXPECT_TRUE(saveBackAtEndOfBatch(Application()).empty());
}

TEST(EndOfBatchRun, AFailedSaveIsReportedAndTheOthersGoOn) {
  Folder folder;
  const QString gone = folder.file(QStringLiteral("пропадёт/книга.xlsx"));
  QDir(folder.dir.path()).mkdir(QStringLiteral("пропадёт"));
  const QString kept = folder.file(QStringLiteral("останется.xlsx"));
  Application app;
  Workbook a = app.addWorkbook();
  a.saveAs(gone);
  Workbook b = app.addWorkbook();
  b.saveAs(kept);
  QDir(folder.file(QStringLiteral("пропадёт"))).removeRecursively();  // its folder is gone now
  a.sheets(1).range(QStringLiteral("A1")).setValue(1);
  b.sheets(1).range(QStringLiteral("A1")).setValue(2);
  const EndOfRunReport report = saveBackAtEndOfBatch(app);
  EXPECT_EQ(report.saved, QStringList{b.fullName()});
  ASSERT_EQ(report.failed.size(), 1);
  EXPECT_TRUE(report.failed.front().contains(QStringLiteral("пропадёт")));
}

class EndOfWindowRun : public ::testing::Test {
 protected:
  platform::ui::ScriptedMessages m_messages;
};

TEST_F(EndOfWindowRun, AsksAboutEachChangedWorkbook) {
  Files f;
  Application app;
  Workbook yes = app.openWorkbook(f.first);
  Workbook no = app.openWorkbook(f.second);
  Workbook fresh = app.addWorkbook();
  Workbook refused = app.addWorkbook();
  Workbook unchanged = app.addWorkbook();
  for (const Workbook& wb : {yes, no, fresh, refused})
    wb.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("правка"));
  refused.setSaveRefused(true);
  const QByteArray noBytes = xltest::fileBytes(f.second);
  const QString freshName = fresh.name();  // "Книга1" until it is saved
  m_messages->enqueue(platform::ui::kAnswerYes);
  m_messages->enqueue(platform::ui::kAnswerNo);
  m_messages->enqueue(platform::ui::kAnswerYes);
  QStringList offered;
  const QString freshTarget = f.folder.file(QStringLiteral("новая"));
  const EndOfRunReport report = askToSaveAtEndOfWindowRun(app, [&](const Workbook& wb) {
    offered.append(wb.name());
    return freshTarget;
  });
  EXPECT_EQ(m_messages->texts(),
            (QStringList{QStringLiteral("Сохранить изменения в книге \"первая.xlsx\"?"),
                         QStringLiteral("Сохранить изменения в книге \"вторая.xlsx\"?"),
                         QStringLiteral("Сохранить изменения в книге \"%1\"?").arg(freshName)}));
  // The question of closing a workbook, Cancel included.
  for (const platform::ui::Message& m : m_messages->shown()) EXPECT_EQ(m.buttons, platform::ui::kYesNoCancel);
  EXPECT_EQ(offered, QStringList{freshName});
  EXPECT_EQ(report.saved, (QStringList{yes.fullName(), f.folder.file(QStringLiteral("новая.xlsx"))}));
  EXPECT_EQ(report.skipped, QStringList{no.fullName()});
  EXPECT_EQ(report.refused, QStringList{refused.fullName()});
  EXPECT_TRUE(QFileInfo::exists(f.folder.file(QStringLiteral("новая.xlsx"))));
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(f.second), noBytes));
  EXPECT_TRUE(unchanged.saved());
}

// Cancel cannot keep a run that ends all the same: the workbooks not yet asked about stay unwritten.
TEST_F(EndOfWindowRun, CancelLeavesTheRestUnwritten) {
  Files f;
  Application app;
  Workbook first = app.openWorkbook(f.first);
  Workbook second = app.openWorkbook(f.second);
  for (const Workbook& wb : {first, second}) wb.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("правка"));
  const QByteArray firstBytes = xltest::fileBytes(f.first), secondBytes = xltest::fileBytes(f.second);
  m_messages->enqueue(platform::ui::kAnswerCancel);
  const EndOfRunReport report = askToSaveAtEndOfWindowRun(app, [](const Workbook&) { return QString(); });
  EXPECT_EQ(m_messages->texts().size(), 1);
  EXPECT_TRUE(report.saved.isEmpty());
  EXPECT_EQ(report.skipped, (QStringList{first.fullName(), second.fullName()}));
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(f.first), firstBytes));
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(f.second), secondBytes));
}

// Quitting the window: Cancel stops the questions and reports it, the workbooks as they were.
TEST_F(EndOfWindowRun, QuittingStopsAtCancel) {
  Files f;
  Application app;
  Workbook first = app.openWorkbook(f.first);
  Workbook second = app.openWorkbook(f.second);
  for (const Workbook& wb : {first, second}) wb.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("правка"));
  m_messages->enqueue(platform::ui::kAnswerNo);
  m_messages->enqueue(platform::ui::kAnswerCancel);
  EndOfRunReport report;
  EXPECT_FALSE(askToSaveBeforeQuitting(app, [](const Workbook&) { return QString(); }, report));
  EXPECT_EQ(m_messages->texts().size(), 2);
  EXPECT_FALSE(first.saved());
  EXPECT_FALSE(second.saved());
  m_messages->enqueue(platform::ui::kAnswerYes);
  m_messages->enqueue(platform::ui::kAnswerNo);
  report = {};
  EXPECT_TRUE(askToSaveBeforeQuitting(app, [](const Workbook&) { return QString(); }, report));
  EXPECT_EQ(report.saved, QStringList{first.fullName()});
  EXPECT_EQ(report.skipped, QStringList{second.fullName()});
}

// A read-only workbook is never written over: the question says it is read-only, and Yes saves the
// changes under another name or not at all.
TEST_F(EndOfWindowRun, AReadOnlyWorkbookIsSavedOnlyUnderAnotherName) {
  Files f;
  const QByteArray bytes = xltest::fileBytes(f.first);
  const QString copy = f.folder.file(QStringLiteral("копия.xlsx"));
  for (const QString& chosen : {QString(), copy}) {
    SCOPED_TRACE(chosen.toStdString());
    m_messages->clear();
    Application app;
    const Workbook book = app.openWorkbook(f.first, true);
    book.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("правка"));
    m_messages->enqueue(platform::ui::kAnswerYes);
    EndOfRunReport report;
    EXPECT_TRUE(askToSaveBeforeClosing(
        book, [&](const Workbook&) { return chosen; }, report));
    EXPECT_EQ(
        m_messages->texts(),
        QStringList{QStringLiteral("Книга \"первая.xlsx\" открыта только для чтения: сохранить изменения в "
                                   "ней нельзя. Сохранить их в другом файле?")});
    EXPECT_EQ(m_messages->shown().at(0).buttons, platform::ui::kYesNoCancel);
    EXPECT_EQ(report.saved, chosen.isEmpty() ? QStringList() : QStringList{copy});
    EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(f.first), bytes));
  }
  EXPECT_EQ(Application().openWorkbook(copy).sheets(1).range(QStringLiteral("A1")).value(),
            Value(QStringLiteral("правка")));
}

TEST_F(EndOfWindowRun, ANewWorkbookWithoutANameIsNotSaved) {
  Application app;
  Workbook fresh = app.addWorkbook();
  fresh.sheets(1).range(QStringLiteral("A1")).setValue(1);
  m_messages->enqueue(platform::ui::kAnswerYes);
  const EndOfRunReport report = askToSaveAtEndOfWindowRun(app, [](const Workbook&) { return QString(); });
  EXPECT_TRUE(report.saved.isEmpty());
  EXPECT_EQ(report.skipped, QStringList{fresh.fullName()});
}

}  // namespace
