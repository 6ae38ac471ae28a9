// The single-instance lock of the real program, run as a separate process: a lock file left by a
// run that was killed (empty or garbage and older than a second, or naming a process that is gone)
// is taken over and the next run forms; a lock that cannot be made is said naming the file, and a
// runtime folder that cannot be trusted naming the folder, with exit code 2, never as a running
// instance, and nothing is made in the shared temporary folder instead. Without a runtime folder
// (a run from cron, su or ssh) the lock lives in a folder of the user's own under their folder of
// state.

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QThread>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

#include "app/tests/ProgramRun.h"
#include "app/tests/ProjectWorkbook.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "frame/Main.h"
#include "platform/system/System.h"
#include "testsupport/LockFiles.h"

namespace {

using namespace Qt::StringLiterals;
using ostrim_test::DeadPid;
using ostrim_test::Outcome;
using ostrim_test::ProjectWorkbook;
using ostrim_test::Put;

const QString kRunning = u"Программа уже стартовала или не закончила работу"_s;

QStringList EntryNames(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Mounts a small disk of the user's own (tmpfs, mode 0700) on `folder` for the scope; where the
// test may not mount, isMounted() is false.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& folder) : m_folder(folder) {
    QProcess mount;
    mount.start(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k,mode=0700"_s, u"tmpfs"_s, folder});
    m_mounted =
        mount.waitForFinished(20000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
  }
  ~SmallDisk() {
    if (m_mounted) QProcess::execute(u"umount"_s, {u"-l"_s, m_folder});
  }
  bool isMounted() const { return m_mounted; }

 private:
  QString m_folder;
  bool m_mounted = false;
};

class InstanceLockRun : public ostrim_test::ProgramRun {
 protected:
  InstanceLockRun() : ProgramRun(u"instance-lock"_s, ostrim_test::Stdin::Null) {}
  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    CopySampleDatabaseAndTemplate();
  }
  // A runtime folder of the user's (0700) for the next runs, and its lock file.
  QString UseRuntime(const QString& name) {
    const QString folder = m_root.path() + u'/' + name;
    EXPECT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    m_variables[u"XDG_RUNTIME_DIR"_s] = folder;
    return folder + u"/ostrim-"_s + platform::system::loginName() + u".lock"_s;
  }
  // Forms the specification of a new project.
  Outcome Form(const QString& name) {
    ProjectWorkbook project;
    project.Make(m_root.path() + u'/' + name);
    return Run({u"-form"_s, u"--workbook"_s, project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec});
  }

  std::optional<SmallDisk> m_disk;
};

TEST_F(InstanceLockRun, TheLockOfAKilledRunIsTakenOverAndTheNextRunForms) {
  const struct {
    const char* what;
    std::function<QByteArray()> content;
    int secondsBack;
  } cases[] = {
      {"an empty file two seconds old", [] { return QByteArray(); }, 2},
      {"garbage two seconds old", [] { return QByteArray("\x01\x02 garbage\n\n"); }, 2},
      {"a process that is gone",
       [] {
         return QByteArray::number(DeadPid()) + "\nostrim\n" + QSysInfo::machineHostName().toUtf8() + '\n';
       },
       0},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString lock = UseRuntime(u"runtime%1"_s.arg(++n));
    Put(lock, c.content(), c.secondsBack);
    const Outcome o = Form(u"project%1"_s.arg(n));
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_FALSE(o.err.contains(kRunning)) << o.err.toStdString();
    // The run's own lock went with it.
    EXPECT_EQ(EntryNames(QFileInfo(lock).absolutePath()), QStringList());
  }
}

TEST_F(InstanceLockRun, ALockThatCannotBeMadeIsSaidNamingTheFile) {
  const struct {
    const char* what;
    // Makes the place; false when this machine cannot make it.
    std::function<bool(const QString& lock)> make;
    const char* cause;
  } cases[] = {
      {"a folder in its place", [](const QString& lock) { return QDir().mkdir(lock); },
       "На месте файла папка"},
      {"a full runtime folder",
       [this](const QString& lock) {
         const QString folder = QFileInfo(lock).absolutePath();
         m_disk.emplace(folder);
         if (!m_disk->isMounted()) return false;
         QFile filler(folder + u"/заполнитель"_s);
         if (!filler.open(QIODevice::WriteOnly)) return false;
         while (filler.write(QByteArray(4096, 'x')) == 4096 && filler.flush()) {
         }
         return true;
       },
       "Нет места на диске"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString lock = UseRuntime(u"runtime%1"_s.arg(++n));
    if (!c.make(lock)) {
      std::printf("skipped: %s cannot be made here\n", c.what);
      continue;
    }
    const Outcome o = Form(u"project%1"_s.arg(n));
    EXPECT_EQ(o.exitCode, frame::kExitStartup) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Не могу создать файл блокировки программы:"_s)) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(lock)) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(QString::fromUtf8(c.cause))) << o.err.toStdString();
    EXPECT_FALSE(o.err.contains(kRunning)) << o.err.toStdString();
  }
  m_disk.reset();
}

// Run as another user (nobody), whose runtime folder is refused: said naming the folder, exit
// code 2, and no lock is made in the shared temporary folder in its stead.
TEST_F(InstanceLockRun, ARefusedRuntimeFolderIsSaidAndNoSharedFolderIsUsed) {
  if (const QString why = AsAnotherUser(); !why.isEmpty()) GTEST_SKIP() << why.toStdString();
  const QString shared = m_root.path() + u"/общая временная"_s;
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);
  m_variables[u"TMPDIR"_s] = shared;
  const struct {
    const char* what;
    std::function<void(const QString& folder)> make;
    const char* cause;
  } cases[] = {
      {"another user's folder",
       [](const QString& folder) { ::chmod(QFile::encodeName(folder).constData(), 0755); },
       "Папка принадлежит другому пользователю"},
      {"a folder others may write in",
       [](const QString& folder) {
         ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody);
         ::chmod(QFile::encodeName(folder).constData(), 0777);
       },
       "В папку могут записывать другие пользователи"},
      {"no folder", [](const QString& folder) { QDir(folder).removeRecursively(); }, "Папка не найдена"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString folder = m_root.path() + u"/runtime%1"_s.arg(++n);
    ASSERT_TRUE(QDir().mkpath(folder));
    c.make(folder);
    m_variables[u"XDG_RUNTIME_DIR"_s] = folder;
    const Outcome o = Form(u"project%1"_s.arg(n));
    EXPECT_EQ(o.exitCode, frame::kExitStartup) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Папка сеанса пользователя не годится для файла блокировки программы:\n"_s +
                               folder + u"\n\n"_s + QString::fromUtf8(c.cause)))
        << o.err.toStdString();
    EXPECT_FALSE(o.err.contains(kRunning)) << o.err.toStdString();
    // No file anywhere in the shared folder (the toolkit's own set-up makes an empty runtime
    // folder of its own there when it refuses the user's: the lock never goes into it).
    QStringList files;
    for (QDirIterator it(shared, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
      files << it.next();
    EXPECT_EQ(files, QStringList());
    if (QFileInfo(folder).isDir()) {
      EXPECT_EQ(EntryNames(folder), QStringList());
    }
  }
}

// No runtime folder, neither named nor made by the system at login (the system's folder of runtime
// folders pointed at an empty one of the test's): the lock goes into "ostrim/run" of the user's
// folder of state, made 0700. The switches that take it do their work and leave nothing there; a
// second run while one holds it is refused as a running instance.
TEST_F(InstanceLockRun, WithoutARuntimeFolderTheSwitchesWorkUnderALockInTheUsersOwnFolder) {
  const QString systemBase = m_root.path() + u"/run-user"_s;
  const QString state = m_root.path() + u"/state"_s;
  ASSERT_TRUE(QDir().mkpath(systemBase));
  m_unset << u"XDG_RUNTIME_DIR"_s;
  m_variables[u"OSTRIM_TEST_RUN_USER"_s] = systemBase;
  m_variables[u"XDG_STATE_HOME"_s] = state;
  const QString folder = state + u"/ostrim/run"_s;
  const QString lock = folder + u"/ostrim-"_s + platform::system::loginName() + u".lock"_s;
  ProjectWorkbook project;
  project.Make(m_root.path() + u"/проект"_s);
  const auto stateOf = [&] {
    xl::Application app;
    return clsOstrim().StateOfDocument(app.openWorkbook(project.workbook).sheets(ProjectWorkbook::kSpec));
  };
  const struct {
    const char* sw;
    qint32 state;
    bool pdf;
  } steps[] = {{"-form", DocumentState::SPA_FORM, false},
               {"-disb", DocumentState::SPA_EDIT, false},
               {"-fpdf", DocumentState::SPA_FORM, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.sw);
    const Outcome o = Run({QString::fromLatin1(step.sw), u"--workbook"_s, project.workbook, u"--sheet"_s,
                           ProjectWorkbook::kSpec});
    EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_EQ(stateOf(), step.state);
    EXPECT_EQ(QDir(project.duplicates).entryList({u"*.pdf"_s}, QDir::Files).size(), step.pdf ? 1 : 0);
    EXPECT_EQ(EntryNames(folder), QStringList());  // the run's lock went with it
  }
  struct stat st {};
  ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(EntryNames(systemBase), QStringList());

  // "-del" asks on its terminal before it deletes: until then the run holds the lock.
  ostrim_test::PseudoTerminal terminal;
  ASSERT_TRUE(terminal.isValid());
  const std::unique_ptr<QProcess> first =
      Start({u"-del"_s, u"--workbook"_s, project.workbook, u"--sheet"_s, ProjectWorkbook::kSpec}, &terminal);
  const QDeadlineTimer deadline(60000);
  while (!QFile::exists(lock) && !deadline.hasExpired() && first->state() != QProcess::NotRunning)
    QThread::msleep(20);
  ASSERT_TRUE(QFile::exists(lock));
  const Outcome second = RunOn(u"-form"_s, project.workbook, ProjectWorkbook::kSpec);
  EXPECT_EQ(second.exitCode, frame::kExitStartup) << second.err.toStdString();
  EXPECT_TRUE(second.err.contains(kRunning)) << second.err.toStdString();
  ASSERT_TRUE(terminal.type("c\n"));  // nothing deleted
  const Outcome done = Wait(*first);
  EXPECT_NE(done.exitCode, -1) << done.err.toStdString();
  EXPECT_EQ(stateOf(), DocumentState::SPA_FORM);
  EXPECT_EQ(EntryNames(folder), QStringList());
}

// The user's own folder of the lock in a state it may not be used in: said naming the folder and
// the cause, exit code 2, and the folder left as it was.
TEST_F(InstanceLockRun, AFolderOfTheUsersOwnThatCannotBeTrustedIsSaid) {
  m_unset << u"XDG_RUNTIME_DIR"_s;
  m_variables[u"OSTRIM_TEST_RUN_USER"_s] = m_root.path() + u"/run-user"_s;
  const struct {
    const char* what;
    std::function<void(const QString& folder)> make;
    const char* cause;
    bool rootOnly;
  } cases[] = {
      {"a file", [](const QString& folder) { Put(folder, "x"); }, "Это не папка", false},
      {"a link",
       [](const QString& folder) {
         ASSERT_TRUE(QDir().mkpath(folder + u"-настоящая"_s));
         ::chmod(QFile::encodeName(folder + u"-настоящая"_s).constData(), 0700);
         ASSERT_TRUE(QFile::link(folder + u"-настоящая"_s, folder));
       },
       "На месте папки ссылка", false},
      {"another user's folder",
       [](const QString& folder) {
         ASSERT_TRUE(QDir().mkpath(folder));
         ::chmod(QFile::encodeName(folder).constData(), 0700);
         ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
       },
       "Папка принадлежит другому пользователю", true},
      {"a folder others may write in",
       [](const QString& folder) {
         ASSERT_TRUE(QDir().mkpath(folder));
         ::chmod(QFile::encodeName(folder).constData(), 0777);
       },
       "В папку могут записывать другие пользователи", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && ::geteuid() != 0) {
      std::printf("skipped: %s (only root makes it)\n", c.what);
      continue;
    }
    const QString state = m_root.path() + u"/state%1"_s.arg(++n);
    m_variables[u"XDG_STATE_HOME"_s] = state;
    const QString folder = state + u"/ostrim/run"_s;
    ASSERT_TRUE(QDir().mkpath(state + u"/ostrim"_s));
    c.make(folder);
    if (HasFatalFailure()) return;
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &before), 0);
    const Outcome o = Form(u"project%1"_s.arg(n));
    EXPECT_EQ(o.exitCode, frame::kExitStartup) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains(u"Папка сеанса пользователя не годится для файла блокировки программы:\n"_s +
                               folder + u"\n\n"_s + QString::fromUtf8(c.cause)))
        << o.err.toStdString();
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(folder).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
  }
}

}  // namespace
