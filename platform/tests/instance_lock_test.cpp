// The single-instance lock over the states its runtime folder and lock file may be found in: a
// lock file no run holds (left by a run that ended without removing it, empty or garbage, however
// young) is taken over, and a place where the lock cannot be made is said (which folder or file,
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

#include <cstdio>
#include <functional>
#include <optional>

#include "platform/system/InstanceLock.h"
#include "platform/system/System.h"
#include "testsupport/EnvironmentScope.h"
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

enum class Outcome { Taken, Refused };

// Where the lock's folder is found: $XDG_RUNTIME_DIR; without it, the system's runtime folder of
// the user (/run/user/<uid>, there); without that, the folder of the user's own under their folder
// of state; without a home either, nowhere (the system's folder is said missing).
enum class Place { Runtime, System, Own, Nowhere };

struct LockCase {
  const char* what;
  // Makes the state of the lock's folder (made 0700 before, but the user's own) and its lock file's
  // place.
  std::function<void(const QString& folder, const QString& lock)> make;
  Outcome outcome;
  Kind kind = Kind::FileNotMade;  // when refused
  Place place = Place::Runtime;
  bool rootOnly = false;  // only root can make the state
  // The folder said, when not the lock's folder or file: from the lock's folder.
  std::function<QString(const QString& folder)> said{};
};

// Puts the lock's folder away and something else in its place.
void Replace(const QString& folder, const std::function<void()>& put) {
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path()));
  put();
}

// A link to a folder that would pass, in the lock folder's place.
void LinkToAGoodFolder(const QString& folder) {
  Replace(folder, [&] {
    ASSERT_TRUE(QDir().mkpath(folder + u"-real"_s));
    ASSERT_EQ(::chmod(QFile::encodeName(folder + u"-real"_s).constData(), 0700), 0);
    ASSERT_TRUE(QFile::link(folder + u"-real"_s, folder));
  });
}

// The folder of the program's folders of state, above the folder of our own ("<program>/run").
QString AboveOwn(const QString& own) { return QFileInfo(QFileInfo(own).path()).path(); }

// An empty lock file written a tenth of a second before the clock turned to the second it shows
// now: younger than a second, though its second is past.
void PutJustBeforeTheSecond(const QString& lock) {
  timeval now{};
  for (::gettimeofday(&now, nullptr); now.tv_usec >= 200000; ::gettimeofday(&now, nullptr)) {
    ::usleep(static_cast<useconds_t>(1000000 - now.tv_usec + 10000));
  }
  Put(lock, {});
  const timeval written{now.tv_sec - 1, 900000};
  const timeval times[2] = {written, written};
  ASSERT_EQ(::utimes(QFile::encodeName(lock).constData(), times), 0);
}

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
    // No run holds them: a run's own file is in place whole and locked from its first moment.
    {"an empty file of this instant", [](const QString&, const QString& lock) { Put(lock, {}); },
     Outcome::Taken},
    {"garbage of this instant", [](const QString&, const QString& lock) { Put(lock, "12ab\n"); },
     Outcome::Taken},
    {"an empty file written just before the clock's second turned",
     [](const QString&, const QString& lock) { PutJustBeforeTheSecond(lock); }, Outcome::Taken},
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
    {"a link to a good folder as the runtime folder",
     [](const QString& runtime, const QString&) { LinkToAGoodFolder(runtime); }, Outcome::Refused,
     Kind::FolderIsLink},
    {"the system's runtime folder", [](const QString&, const QString&) {}, Outcome::Taken, {}, Place::System},
    {"the system's runtime folder others may write in",
     [](const QString& folder, const QString&) {
       ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
     },
     Outcome::Refused, Kind::FolderOpenToOthers, Place::System},
    {"a link as the system's runtime folder",
     [](const QString& folder, const QString&) {
       Replace(folder, [&] { ASSERT_TRUE(QFile::link(folder + u"-elsewhere"_s, folder)); });
     },
     Outcome::Refused, Kind::FolderIsLink, Place::System},
    {"no folder of our own yet: made",
     [](const QString& folder, const QString&) {
       ASSERT_TRUE(QDir(QFileInfo(folder).path()).removeRecursively());
     },
     Outcome::Taken,
     {},
     Place::Own},
    {"a file in our own folder's place",
     [](const QString& folder, const QString&) { Replace(folder, [&] { Put(folder, "x"); }); },
     Outcome::Refused, Kind::NoRuntimeFolder, Place::Own},
    {"a link in our own folder's place",
     [](const QString& folder, const QString&) { LinkToAGoodFolder(folder); }, Outcome::Refused,
     Kind::FolderIsLink, Place::Own},
    {"our own folder open to others",
     [](const QString& folder, const QString&) {
       ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
     },
     Outcome::Refused, Kind::FolderOpenToOthers, Place::Own},
    {"our own folder open to the group's and others' reading",
     [](const QString& folder, const QString&) {
       ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
     },
     Outcome::Refused, Kind::FolderNotPrivate, Place::Own},
    // Another user who may write in a folder above ours could move ours away.
    {"a folder above our own that others may write in",
     [](const QString& folder, const QString&) {
       ASSERT_EQ(::chmod(QFile::encodeName(AboveOwn(folder)).constData(), 0777), 0);
     },
     Outcome::Refused, Kind::FolderAboveOpen, Place::Own, false, AboveOwn},
    {"a folder above our own, not there yet, under one others may write in",
     [](const QString& folder, const QString&) {
       ASSERT_TRUE(QDir(AboveOwn(folder)).removeRecursively());
       ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(AboveOwn(folder)).path()).constData(), 0770), 0);
     },
     Outcome::Refused, Kind::FolderAboveOpen, Place::Own, false,
     [](const QString& folder) { return QFileInfo(AboveOwn(folder)).path(); }},
    {"a folder above our own that others may write in, sticky (as /tmp)",
     [](const QString& folder, const QString&) {
       ASSERT_EQ(::chmod(QFile::encodeName(AboveOwn(folder)).constData(), 01777), 0);
     },
     Outcome::Taken,
     {},
     Place::Own},
    {"a folder above our own reached through a link, the real one open to others",
     [](const QString& folder, const QString&) {
       const QString above = AboveOwn(folder), real = QFileInfo(above).path() + u"/real"_s;
       ASSERT_TRUE(QDir().mkpath(real));
       ASSERT_EQ(::chmod(QFile::encodeName(real).constData(), 0777), 0);
       ASSERT_TRUE(QDir(above).removeRecursively());
       ASSERT_TRUE(QFile::link(real, above));
       ASSERT_TRUE(QDir().mkpath(folder));
       ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
     },
     Outcome::Refused, Kind::FolderAboveOpen, Place::Own, false,
     [](const QString& folder) { return QFileInfo(AboveOwn(folder)).path() + u"/real"_s; }},
    {"a folder above our own another user's",
     [](const QString& folder, const QString&) {
       ASSERT_EQ(::chown(QFile::encodeName(AboveOwn(folder)).constData(), 65534, 65534), 0);
     },
     Outcome::Refused, Kind::FolderAboveOpen, Place::Own, true, AboveOwn},
    {"our own folder another user's",
     [](const QString& folder, const QString&) {
       ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
     },
     Outcome::Refused, Kind::FolderOfAnotherUser, Place::Own, true},
    {"no runtime folder of the system's and no home",
     [](const QString& folder, const QString&) { ASSERT_TRUE(QDir(folder).removeRecursively()); },
     Outcome::Refused, Kind::NoRuntimeFolder, Place::Nowhere},
};

// The mode bits of a file or folder (not of what a link leads to); -1 when there is none.
int Mode(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(InstanceLock, EachStateOfTheFolderAndTheFileIsTakenOverOrSaid) {
  int n = 0;
  for (const LockCase& c : kCases) {
    SCOPED_TRACE(c.what);
    if (c.rootOnly && ::geteuid() != 0) {
      std::printf("skipped: %s (only root makes it)\n", c.what);
      continue;
    }
    // The places of the case: the runtime folder named, the system's folder of runtime folders and
    // the folder of state.
    const QString base = testsupport::sandboxDir() + u"/instance-lock-%1"_s.arg(++n);
    QDir(base).removeRecursively();
    const QString systemBase = base + u"/run-user"_s, state = base + u"/state"_s;
    const QString runtime = c.place == Place::Runtime ? base + u"/runtime"_s
                            : c.place == Place::Own   ? state + u'/' + kProgram + u"/run"_s
                                                      : systemBase + u'/' + QString::number(::geteuid());
    for (const QString& folder : {systemBase, state, runtime}) {
      ASSERT_TRUE(QDir().mkpath(folder));
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    }
    const testsupport::EnvironmentScope variables{
        {"XDG_RUNTIME_DIR", c.place == Place::Runtime ? std::optional(runtime) : std::nullopt},
        {"OSTRIM_TEST_RUN_USER", systemBase},
        {"XDG_STATE_HOME", c.place == Place::Nowhere ? std::nullopt : std::optional(state)},
        {"HOME", c.place == Place::Nowhere ? std::nullopt : std::optional(qEnvironmentVariable("HOME"))}};
    const QString lock = runtime + u'/' + kProgram + u'-' + sys::loginName() + u".lock"_s;
    c.make(runtime, lock);
    if (testing::Test::HasFatalFailure()) return;
    const int modeBefore = Mode(runtime);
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
        // A folder made for it is the user's alone.
        EXPECT_EQ(Mode(runtime), 0700);
      } else if (c.outcome == Outcome::Refused && instance.problem()) {
        EXPECT_EQ(instance.problem()->kind, c.kind);
        const bool aboutTheFolder = c.kind != Kind::PlaceTaken && c.kind != Kind::FileNotMade;
        if (c.said)
          EXPECT_EQ(QFileInfo(instance.problem()->path).canonicalFilePath(),
                    QFileInfo(c.said(runtime)).canonicalFilePath());
        else
          EXPECT_EQ(instance.problem()->path, aboutTheFolder ? runtime : lock);
      }
    }
    // What was not ours is as it was; ours is gone with the lock. Nothing else is left beside it.
    const QFileInfo after(lock);
    if (c.outcome == Outcome::Taken) {
      EXPECT_FALSE(after.exists() || after.isSymLink());
    }
    if (QFileInfo(runtime).isDir()) {
      EXPECT_EQ(Entries(runtime),
                after.exists() || after.isSymLink() ? QStringList{after.fileName()} : QStringList());
    }
    // A refused folder is never changed to pass, nor is another one tried past it.
    if (modeBefore >= 0) {
      EXPECT_EQ(Mode(runtime), modeBefore);
    }
    if (c.place != Place::Own) {
      EXPECT_EQ(Entries(state), QStringList());
    }
  }
}

// A lock file held by a run is never taken over, however old it is.
TEST(InstanceLock, AHeldLockIsNotTakenOverWhateverItsAge) {
  const QString runtime = testsupport::sandboxDir() + u"/instance-lock-held"_s;
  ASSERT_TRUE(QDir().mkpath(runtime));
  ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
  const testsupport::EnvironmentScope folder{{"XDG_RUNTIME_DIR", runtime}};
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
