// A batch run whose save at its end fails (a read-only workbook, a full disk, a file-size
// limit) ends with exit code 1, leaves the old file byte for byte, and leaves undone what holds
// only for the saved state: no PDF of "-fpdf", no database record of "-newspa". The disk's
// faults are made by the writer's fault hook in a run inside the test process, and by a file-size
// limit on a run of the real program; a run that can save keeps both.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/statvfs.h>

#include <csignal>
#include <memory>

#include "app/tests/InProcessRun.h"
#include "app/tests/ProgramRun.h"
#include "app/tests/ProjectWorkbook.h"
#include "frame/Main.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "testsupport/FailAfter.h"
#include "testsupport/SameBytes.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::ProjectWorkbook;

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What one run leaves behind, against what there was before it.
struct Before {
  QByteArray workbook;
  qint64 docus = 0;
};

// The switches whose work holds only for the saved state.
struct Switch {
  const char* name;
  QStringList arguments;  // after the workbook's options
};

const Switch kSwitches[] = {
    {"-fpdf", {u"-fpdf"_s, u"--sheet"_s, ProjectWorkbook::kSpec}},
    {"-newspa", {u"-newspa"_s, u"--sheet"_s, ProjectWorkbook::kSpec, u"--select"_s, u"D3"_s}},
};

// Runs of the whole program inside the test process, with the executable's own assembly, so that
// the writer's fault hook stands in the way of the save.
class FailedSaveInProcess : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_program.isValid());
    ASSERT_TRUE(m_root.isValid());
    m_run = std::make_unique<ostrim_test::InProcessRun>(m_program.path());
    m_messages = m_run->messages;
    // As the executable without a display: the database picker after "-newspa" is not shown.
    static_cast<app::OstrimAssembly&>(frame::Assembly()).WindowsNeedScreen(true);
  }
  void TearDown() override {
    xl::xlsx::setWriteFaults({});
    m_run.reset();
  }

  QString Database() const { return m_run->DbPath(); }
  Before Take(const ProjectWorkbook& project) const {
    return {ostrim_test::Bytes(project.workbook), ProjectWorkbook::Rows(Database(), u"DOCUS"_s)};
  }
  int Run(const ProjectWorkbook& project, const Switch& s) {
    return frame::RunArguments(QStringList{u"--workbook"_s, project.workbook} + s.arguments);
  }

  QTemporaryDir m_program;
  QTemporaryDir m_root{testsupport::sandboxDir() + u"/failed-save-XXXXXX"_s};
  platform::ui::ScriptedMessageService* m_messages = nullptr;

 private:
  std::unique_ptr<ostrim_test::InProcessRun> m_run;
};

TEST_F(FailedSaveInProcess, NothingThatHoldsForTheSavedStateIsDone) {
  struct Fault {
    const char* name;
    xl::xlsx::WriteFaults faults;
  } faults[] = {
      {"a full disk",
       {[](QIODevice& file) { return std::make_unique<testsupport::FailAfter>(file, 4000); }, {}}},
      {"a read-only workbook", {{}, [](const QString&) { return u"Отказано в доступе"_s; }}},
  };
  int n = 0;
  for (const Fault& f : faults)
    for (const Switch& s : kSwitches) {
      SCOPED_TRACE(std::string(f.name) + ", " + s.name);
      ProjectWorkbook project;
      project.Make(m_root.path() + u"/%1"_s.arg(++n));
      const Before before = Take(project);
      m_messages->clear();
      xl::xlsx::setWriteFaults(f.faults);
      EXPECT_EQ(Run(project, s), frame::kExitFailed) << m_messages->texts().join(u'|').toStdString();
      xl::xlsx::setWriteFaults({});
      EXPECT_TRUE(m_messages->texts().join(u'|').contains(u"Ошибка сохранения книги"_s))
          << m_messages->texts().join(u'|').toStdString();
      EXPECT_TRUE(testsupport::SameBytes(ostrim_test::Bytes(project.workbook), before.workbook));
      EXPECT_EQ(Entries(project.duplicates), QStringList());  // no PDF, nothing half-made
      EXPECT_EQ(ProjectWorkbook::Rows(Database(), u"DOCUS"_s), before.docus);
      EXPECT_FALSE(QFile::exists(QFileInfo(project.workbook).dir().filePath(u".~lock.Изделие.xlsx#"_s)));
    }
}

// The same runs with a disk that takes the save: the work is kept.
TEST_F(FailedSaveInProcess, ASavedStateKeepsItsPdfAndRecord) {
  ProjectWorkbook project;
  project.Make(m_root.path());
  const Before before = Take(project);
  EXPECT_EQ(Run(project, kSwitches[0]), frame::kExitOk) << m_messages->texts().join(u'|').toStdString();
  EXPECT_NE(ostrim_test::Bytes(project.workbook), before.workbook);
  const QStringList pdfs = Entries(project.duplicates);
  ASSERT_EQ(pdfs.size(), 1) << pdfs.join(u'|').toStdString();
  EXPECT_TRUE(pdfs[0].startsWith(ProjectWorkbook::kSpec) && pdfs[0].endsWith(u".pdf"_s))
      << pdfs[0].toStdString();
  // The specification is made, saved and recorded; the picker that would follow needs a screen,
  // and the run says it was not shown.
  ProjectWorkbook other;
  other.Make(m_root.path() + u"/другой"_s);
  EXPECT_EQ(Run(other, kSwitches[1]), frame::kExitOk) << m_messages->texts().join(u'|').toStdString();
  EXPECT_TRUE(m_messages->texts().contains(
      u"Спецификация «%1» создана; окно «База данных» не показано: нет экрана."_s.arg(
          ProjectWorkbook::Assembly(3))))
      << m_messages->texts().join(u'|').toStdString();
  EXPECT_EQ(ProjectWorkbook::Rows(Database(), u"DOCUS"_s), before.docus + 1);
}

// The real program under a file-size limit smaller than its workbook and larger than the PDF:
// the save fails as on a full disk, and the PDF that could be written is not kept.
class FailedSaveProgram : public ostrim_test::ProgramRun {
 protected:
  FailedSaveProgram() : ProgramRun(u"failed-save"_s, ostrim_test::Stdin::Null) {}
  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, Database()));
  }
  QString Database() const { return m_folder + u"/BAZA.sqlite"_s; }
};

constexpr rlim_t kFileSizeLimit = 400 * 1024;

TEST_F(FailedSaveProgram, AFileSizeLimitFailsTheSaveAndUndoesTheWork) {
  int n = 0;
  for (const Switch& s : kSwitches) {
    SCOPED_TRACE(s.name);
    ProjectWorkbook project;
    project.Make(m_root.path() + u"/%1"_s.arg(++n), 60000);
    const QByteArray old = ostrim_test::Bytes(project.workbook);
    ASSERT_GT(old.size(), qint64(kFileSizeLimit));
    const qint64 docus = ProjectWorkbook::Rows(Database(), u"DOCUS"_s);
    m_childSetup = [] {
      std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
      const rlimit limit{kFileSizeLimit, kFileSizeLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    };
    const ostrim_test::Outcome o = Run(QStringList{u"--workbook"_s, project.workbook} + s.arguments);
    m_childSetup = {};
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Ошибка сохранения книги"_s)) << o.err.toStdString();
    EXPECT_TRUE(testsupport::SameBytes(ostrim_test::Bytes(project.workbook), old));
    EXPECT_EQ(Entries(project.duplicates), QStringList());
    EXPECT_EQ(ProjectWorkbook::Rows(Database(), u"DOCUS"_s), docus);
  }
  // Without the limit the PDF of the same workbook is written, well under the limit.
  ProjectWorkbook project;
  project.Make(m_root.path() + u"/free"_s, 60000);
  const ostrim_test::Outcome o = Run(QStringList{u"--workbook"_s, project.workbook} + kSwitches[0].arguments);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  const QStringList pdfs = Entries(project.duplicates);
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_LT(QFileInfo(project.duplicates + u'/' + pdfs[0]).size(), qint64(kFileSizeLimit));
}

// A disk that is full for real, where the test may mount a small one (tmpfs; root in a machine
// that allows it): the workbook's save and the PDF fail naming it, exit code 1, the workbook byte
// for byte, nothing left beside it.
TEST_F(FailedSaveProgram, ARealFullDiskIsNamed) {
  const QString disk = m_root.path() + u"/диск"_s;
  ASSERT_TRUE(QDir().mkpath(disk));
  QProcess mount;
  mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=4m"_s, u"tmpfs"_s, disk});
  if (!mount.waitForFinished(20000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0)
    GTEST_SKIP() << "mount -t tmpfs is not allowed here: "
                 << mount.readAllStandardError().trimmed().toStdString() << mount.errorString().toStdString();
  const std::unique_ptr<QString, void (*)(QString*)> unmount(new QString(disk), [](QString* folder) {
    QProcess::execute(u"umount"_s, {u"-l"_s, *folder});
    delete folder;
  });
  int n = 0;
  for (const QString& sw : {u"-form"_s, u"-pdf"_s}) {
    SCOPED_TRACE(sw.toStdString());
    ProjectWorkbook project;
    project.Make(disk + u"/%1"_s.arg(++n), 20000);
    const QByteArray old = ostrim_test::Bytes(project.workbook);
    const QString folder = QFileInfo(project.workbook).absolutePath();
    // The disk filled up to a few kilobytes.
    struct statvfs space {};
    ASSERT_EQ(::statvfs(QFile::encodeName(disk).constData(), &space), 0);
    const qint64 free = qint64(space.f_bavail) * qint64(space.f_frsize);
    const QString filler = disk + u"/заполнитель"_s;
    {
      QFile f(filler);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(QByteArray(free - 8 * 1024, '\0')), free - 8 * 1024);
    }
    const ostrim_test::Outcome o =
        Run({sw, u"--workbook"_s, project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec});
    EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Нет места на диске"_s)) << o.err.toStdString();
    EXPECT_TRUE(testsupport::SameBytes(ostrim_test::Bytes(project.workbook), old));
    EXPECT_EQ(Entries(folder), QStringList{QFileInfo(project.workbook).fileName()});
    EXPECT_EQ(Entries(project.duplicates), QStringList());
    QFile::remove(filler);
    QDir(disk + u"/%1"_s.arg(n)).removeRecursively();
  }
}

}  // namespace
