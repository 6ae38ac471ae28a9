// The single-instance lock over the states its runtime folder and lock file may be found in: a
// lock left by a run that ended without removing it is taken over, a lock file being written by a
// starting run is not, and a place where the lock cannot be made is said (which folder or file,
// and why).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <grp.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "platform/system/InstanceLock.h"
#include "platform/system/System.h"
#include "testsupport/LockFiles.h"
#include "testsupport/TestSupport.h"

namespace {

using namespace Qt::StringLiterals;
namespace sys = platform::system;
using ostrim_test::DeadPid;
using ostrim_test::Put;
using Kind = sys::SingleInstanceLock::Problem::Kind;

const QString kProgram = u"ostrim-lock-test"_s;

QByteArray LockLine(qint64 pid) {
  return QByteArray::number(pid) + '\n' + kProgram.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() +
         '\n';
}

// XDG_RUNTIME_DIR for the scope.
class RuntimeFolder {
 public:
  explicit RuntimeFolder(const QString& folder) : m_previous(qgetenv("XDG_RUNTIME_DIR")) {
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder));
  }
  ~RuntimeFolder() { qputenv("XDG_RUNTIME_DIR", m_previous); }

 private:
  QByteArray m_previous;
};

enum class Outcome { Taken, Running, Refused };

struct LockCase {
  const char* what;
  // Makes the state in the runtime folder (made 0700 before) and its lock file's place.
  std::function<void(const QString& runtime, const QString& lock)> make;
  Outcome outcome;
  Kind kind = Kind::FileNotMade;  // when refused
};

const LockCase kCases[] = {
    {"nothing there", [](const QString&, const QString&) {}, Outcome::Taken},
    {"an empty file older than a second", [](const QString&, const QString& lock) { Put(lock, {}, 2); },
     Outcome::Taken},
    {"garbage older than a second",
     [](const QString&, const QString& lock) { Put(lock, "\x01\x02 не замок\n", 2); }, Outcome::Taken},
    {"a process that is gone", [](const QString&, const QString& lock) { Put(lock, LockLine(DeadPid())); },
     Outcome::Taken},
    {"a living process that holds no lock on it (its number given again)",
     [](const QString&, const QString& lock) { Put(lock, LockLine(::getppid())); }, Outcome::Taken},
    {"an empty file of this instant: a run still writing it",
     [](const QString&, const QString& lock) { Put(lock, {}); }, Outcome::Running},
    {"garbage of this instant", [](const QString&, const QString& lock) { Put(lock, "12ab\n"); },
     Outcome::Running},
    {"a folder in its place", [](const QString&, const QString& lock) { ASSERT_TRUE(QDir().mkdir(lock)); },
     Outcome::Refused, Kind::PlaceTaken},
    {"a link in its place",
     [](const QString& runtime, const QString& lock) {
       ASSERT_TRUE(QFile::link(runtime + u"/elsewhere"_s, lock));
     },
     Outcome::Refused, Kind::PlaceTaken},
    {"no runtime folder",
     [](const QString& runtime, const QString&) { ASSERT_TRUE(QDir(runtime).removeRecursively()); },
     Outcome::Refused, Kind::NoRuntimeFolder},
    {"a file in the runtime folder's place",
     [](const QString& runtime, const QString&) {
       ASSERT_TRUE(QDir(runtime).removeRecursively());
       Put(runtime, "x");
     },
     Outcome::Refused, Kind::NoRuntimeFolder},
    {"a runtime folder others may write in",
     [](const QString& runtime, const QString&) {
       ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0777), 0);
     },
     Outcome::Refused, Kind::FolderOpenToOthers},
};

TEST(InstanceLock, EachStateOfTheFolderAndTheFileIsTakenOverOrSaid) {
  int n = 0;
  for (const LockCase& c : kCases) {
    SCOPED_TRACE(c.what);
    const QString runtime = testsupport::sandboxDir() + u"/instance-lock-%1"_s.arg(++n);
    QDir(runtime).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    const RuntimeFolder folder(runtime);
    const QString lock = runtime + u'/' + kProgram + u'-' + sys::loginName() + u".lock"_s;
    c.make(runtime, lock);
    if (testing::Test::HasFatalFailure()) return;
    QFile before(lock);
    const QByteArray old = before.open(QIODevice::ReadOnly) ? before.readAll() : QByteArray();
    {
      sys::SingleInstanceLock instance(kProgram);
      EXPECT_EQ(instance.lockFilePath(), lock);
      const bool taken = instance.tryAcquire();
      EXPECT_EQ(taken, c.outcome == Outcome::Taken);
      EXPECT_EQ(instance.problem().has_value(), c.outcome == Outcome::Refused);
      if (c.outcome == Outcome::Taken) {
        // Ours now, whole, locked against a second holder.
        QFile mine(lock);
        ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
        EXPECT_EQ(mine.readAll(), LockLine(::getpid()));
        sys::SingleInstanceLock second(kProgram);
        EXPECT_FALSE(second.tryAcquire());
        EXPECT_FALSE(second.problem().has_value());
        EXPECT_TRUE(instance.tryAcquire());  // held still
      } else if (c.outcome == Outcome::Refused && instance.problem()) {
        EXPECT_EQ(instance.problem()->kind, c.kind);
        const bool aboutTheFolder = c.kind != Kind::PlaceTaken && c.kind != Kind::FileNotMade;
        EXPECT_EQ(instance.problem()->path, aboutTheFolder ? runtime : lock);
      }
    }
    // What was not ours is as it was; ours is gone with the lock. Nothing else is left beside it.
    const QFileInfo after(lock);
    if (c.outcome == Outcome::Taken) {
      EXPECT_FALSE(after.exists() || after.isSymLink());
    } else if (c.outcome == Outcome::Running) {
      QFile kept(lock);
      ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
      EXPECT_EQ(kept.readAll(), old);
    }
    if (QFileInfo(runtime).isDir()) {
      EXPECT_EQ(
          QDir(runtime).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
          after.exists() || after.isSymLink() ? QStringList{after.fileName()} : QStringList());
    }
  }
}

// A lock file held by a run is never taken over, however old it is.
TEST(InstanceLock, AHeldLockIsNotTakenOverWhateverItsAge) {
  const QString runtime = testsupport::sandboxDir() + u"/instance-lock-held"_s;
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  const RuntimeFolder folder(runtime);
  sys::SingleInstanceLock first(kProgram);
  ASSERT_TRUE(first.tryAcquire());
  timeval old{};
  ::gettimeofday(&old, nullptr);
  old.tv_sec -= 3600;
  const timeval times[2] = {old, old};
  ASSERT_EQ(::utimes(QFile::encodeName(first.lockFilePath()).constData(), times), 0);
  sys::SingleInstanceLock second(kProgram);
  EXPECT_FALSE(second.tryAcquire());
  EXPECT_FALSE(second.problem().has_value());
}

// Another user (nobody, in a forked child: only root can become one) whose runtime folder is
// root's: refused, naming the folder, and nothing at all is made in the shared temporary folder
// in its stead.
TEST(InstanceLock, ARefusedRuntimeFolderLeavesTheSharedTemporaryFolderAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root runs as another user";
  constexpr uid_t kNobody = 65534;
  const QString base = testsupport::sandboxDir() + u"/instance-lock-nobody"_s;
  const QString runtime = base + u"/runtime"_s;
  const QString shared = base + u"/shared"_s;
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_TRUE(QDir().mkpath(shared));
  for (const QString& folder : {testsupport::sandboxDir(), base, runtime})
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 01777), 0);

  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(10);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    qputenv("TMPDIR", QFile::encodeName(shared));
    sys::SingleInstanceLock lock(kProgram);
    if (lock.tryAcquire()) ::_exit(11);
    if (!lock.problem()) ::_exit(12);
    ::_exit(lock.problem()->kind == Kind::FolderOfAnotherUser && lock.problem()->path == runtime ? 0 : 13);
  }
  ASSERT_GT(child, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // 11: taken, 12: as if another run held it, 13: another problem.
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
  EXPECT_EQ(QDir(runtime).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList());
}

}  // namespace
