#include "platform/system/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/System.h"

namespace platform::system {

namespace {

using Problem = SingleInstanceLock::Problem;

// The folder under which the system makes each user's runtime folder at login. Tests point it at
// a folder of their own through the variable (theirs only, never set on a desk).
QString systemRuntimeBase() {
  const QString test = qEnvironmentVariable("OSTRIM_TEST_RUN_USER");
  return test.isEmpty() ? QStringLiteral("/run/user") : test;
}

// The user's folder of state: $XDG_STATE_HOME, else ~/.local/state (a relative path counts as none);
// empty without a home.
QString stateFolderOfUser() {
  const QString named = qEnvironmentVariable("XDG_STATE_HOME");
  if (named.startsWith(u'/')) return named;
  const QString home = qEnvironmentVariable("HOME");
  return home.startsWith(u'/') ? home + QStringLiteral("/.local/state") : QString();
}

// Why the folder is refused for the lock, or none: it must be a folder (no link to one) of this
// user's that others may not write in and we may make files in.
std::optional<Problem> folderProblem(const QString& folder) {
  const QByteArray path = QFile::encodeName(folder);
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0) return Problem{Problem::Kind::NoRuntimeFolder, folder, errno};
  if (S_ISLNK(st.st_mode)) return Problem{Problem::Kind::FolderIsLink, folder, 0};
  if (!S_ISDIR(st.st_mode)) return Problem{Problem::Kind::NoRuntimeFolder, folder, ENOTDIR};
  if (st.st_uid != ::geteuid()) return Problem{Problem::Kind::FolderOfAnotherUser, folder, 0};
  if (st.st_mode & (S_IWGRP | S_IWOTH)) return Problem{Problem::Kind::FolderOpenToOthers, folder, 0};
  if (::access(path.constData(), W_OK | X_OK) != 0)
    return Problem{Problem::Kind::FolderRefused, folder, errno};
  return std::nullopt;
}

// Why a folder above the fallback folder is refused, or none: another user who may write in one of
// them could move the lock's folder away, and a second run would then start beside the first.
// Each must be this user's or root's and closed to others' writing, or sticky (as /tmp, where
// nobody moves what is not theirs). The folders are those of the path as written (a link counts by
// the folder it stands in) and those of the real path it leads to; missing ones are made 0700.
std::optional<Problem> foldersAboveProblem(const QString& folder) {
  QString there = QFileInfo(folder).path();
  for (struct stat st{}; there != u"/" && ::lstat(QFile::encodeName(there).constData(), &st) != 0;)
    there = QFileInfo(there).path();
  const QString real = QFileInfo(there).canonicalFilePath();
  for (const QString& start : {there, real.isEmpty() ? there : real})
    for (QString f = start;; f = QFileInfo(f).path()) {
      struct stat st {};
      if (::lstat(QFile::encodeName(f).constData(), &st) != 0)
        return Problem{Problem::Kind::NoRuntimeFolder, f, errno};
      const bool owned = st.st_uid == ::geteuid() || st.st_uid == 0;
      const bool closed = (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (st.st_mode & S_ISVTX) != 0;
      if (!S_ISLNK(st.st_mode) && !(owned && closed)) return Problem{Problem::Kind::FolderAboveOpen, f, 0};
      if (f == u"/") break;
    }
  return std::nullopt;
}

// Makes the folders of `folder` that are missing, each 0700 (the user's own); those there are left
// as they are. The error (errno) of the first that cannot be made, 0 when none.
int makeOwnFolders(const QString& folder) {
  QStringList missing;
  for (QString f = folder; f != u"/"; f = QFileInfo(f).path()) {
    struct stat st {};
    if (::lstat(QFile::encodeName(f).constData(), &st) == 0) break;
    if (errno != ENOENT) return errno;
    missing.prepend(f);
  }
  for (const QString& f : missing)
    if (::mkdir(QFile::encodeName(f).constData(), 0700) != 0 && errno != EEXIST) return errno;
  return 0;
}

// The folder of the lock, in this order: $XDG_RUNTIME_DIR when set; else the runtime folder the
// system made at the user's login, when it is there; else a folder of the user's own under their
// folder of state (a run from cron, su, ssh or a container has no runtime folder), to be made
// when missing (`made`). Without a home, the system's runtime folder (refused as not there).
struct LockFolder {
  QString path;
  bool made = false;
};
LockFolder lockFolder(const QString& program) {
  if (const QString named = qEnvironmentVariable("XDG_RUNTIME_DIR"); !named.isEmpty()) return {named};
  const QString system = systemRuntimeBase() + u'/' + QString::number(::geteuid());
  struct stat st {};
  const QString state = stateFolderOfUser();
  if (::lstat(QFile::encodeName(system).constData(), &st) == 0 || state.isEmpty()) return {system};
  return {QDir::cleanPath(state + u'/' + program + QStringLiteral("/run")), true};
}

// Why the folder cannot hold the lock, or none. A folder of our own is looked at more closely:
// the folders above it first, then it is made where missing, and it must be the user's alone
// (0700).
std::optional<Problem> prepare(const LockFolder& folder) {
  if (!folder.made) return folderProblem(folder.path);
  if (auto above = foldersAboveProblem(folder.path)) return above;
  if (const int error = makeOwnFolders(folder.path))
    return Problem{Problem::Kind::NoRuntimeFolder, folder.path, error};
  if (auto problem = folderProblem(folder.path)) return problem;
  struct stat st {};
  if (::lstat(QFile::encodeName(folder.path).constData(), &st) == 0 && (st.st_mode & 07777) != 0700)
    return Problem{Problem::Kind::FolderNotPrivate, folder.path, 0};
  return std::nullopt;
}

bool writeAll(int fd, const QByteArray& data) {
  qsizetype done = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.constData() + done, static_cast<size_t>(data.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// True when the open file is still the one at `path` (not removed or replaced meanwhile).
bool isAt(int fd, const QByteArray& path) {
  struct stat open {
  }, there{};
  if (::fstat(fd, &open) != 0 || ::lstat(path.constData(), &there) != 0) return false;
  return open.st_dev == there.st_dev && open.st_ino == there.st_ino;
}

}  // namespace

struct SingleInstanceLock::Impl {
  QString program;
  QString folder;
  QString path;
  int fd = -1;  // the lock file held, locked
  std::optional<Problem> problem;

  // A new lock file of this run under a private name beside the lock, locked; -1 with `problem`.
  int makeOwn(QByteArray& privateName);
  bool acquire();
};

int SingleInstanceLock::Impl::makeOwn(QByteArray& privateName) {
  privateName = QFile::encodeName(path) + ".XXXXXX";
  const int f = ::mkostemp(privateName.data(), O_CLOEXEC);
  if (f < 0) {
    problem = Problem{Problem::Kind::FileNotMade, path, errno};
    return -1;
  }
  const QByteArray content = QByteArray::number(static_cast<qlonglong>(::getpid())) + '\n' +
                             program.toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
  if (::fchmod(f, 0644) != 0 || !writeAll(f, content) || ::flock(f, LOCK_EX | LOCK_NB) != 0) {
    problem = Problem{Problem::Kind::FileNotMade, path, errno};
    ::close(f);
    ::unlink(privateName.constData());
    return -1;
  }
  return f;
}

bool SingleInstanceLock::Impl::acquire() {
  if (fd >= 0) return true;
  const LockFolder place = lockFolder(program);
  folder = place.path;
  path = folder + u'/' + program + u'-' + loginName() + QStringLiteral(".lock");
  if ((problem = prepare(place))) return false;
  const QByteArray where = QFile::encodeName(path);
  for (int attempt = 0; attempt < 8; ++attempt) {
    struct stat st {};
    if (::lstat(where.constData(), &st) != 0) {
      if (errno != ENOENT) {
        problem = Problem{Problem::Kind::FileNotMade, path, errno};
        return false;
      }
      QByteArray own;
      const int f = makeOwn(own);
      if (f < 0) return false;
      const bool linked = ::link(own.constData(), where.constData()) == 0;
      const int linkError = errno;
      ::unlink(own.constData());
      if (linked) {
        fd = f;
        return true;
      }
      ::close(f);
      if (linkError == EEXIST) continue;  // another run was quicker: judge its file
      problem = Problem{Problem::Kind::FileNotMade, path, linkError};
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      problem = Problem{Problem::Kind::PlaceTaken, path, 0};
      return false;
    }
    const int existing = ::open(where.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (existing < 0) {
      if (errno == ENOENT) continue;  // removed meanwhile
      problem = Problem{Problem::Kind::FileNotMade, path, errno};
      return false;
    }
    if (::flock(existing, LOCK_EX | LOCK_NB) != 0) {
      // A running instance holds it; any other failure would fail our own file's lock as well.
      if (errno != EWOULDBLOCK) problem = Problem{Problem::Kind::FileNotMade, path, errno};
      ::close(existing);
      return false;
    }
    // Its operating-system lock is ours, so whoever made it has ended, whatever the file holds
    // (a run's own file is in its place whole and locked from the first moment). Unless it was
    // removed or replaced meanwhile: then the one there now is judged.
    if (!isAt(existing, where)) {
      ::close(existing);
      continue;
    }
    // The stale file stays locked by us until ours is in its place: nobody else takes it over.
    QByteArray own;
    const int f = makeOwn(own);
    if (f < 0) {
      ::close(existing);
      return false;
    }
    const bool renamed = ::rename(own.constData(), where.constData()) == 0;
    const int renameError = errno;
    ::close(existing);
    if (renamed) {
      fd = f;
      return true;
    }
    ::close(f);
    ::unlink(own.constData());
    problem = Problem{Problem::Kind::FileNotMade, path, renameError};
    return false;
  }
  // The file kept changing under us: somebody keeps taking it.
  return false;
}

SingleInstanceLock::SingleInstanceLock(const QString& executableName) : d(std::make_unique<Impl>()) {
  d->program = executableName;
  d->folder = lockFolder(executableName).path;
  d->path = d->folder + u'/' + executableName + u'-' + loginName() + QStringLiteral(".lock");
}

SingleInstanceLock::~SingleInstanceLock() {
  if (d->fd < 0) return;
  const QByteArray where = QFile::encodeName(d->path);
  if (isAt(d->fd, where)) ::unlink(where.constData());
  ::close(d->fd);
}

bool SingleInstanceLock::tryAcquire() { return d->acquire(); }

const std::optional<SingleInstanceLock::Problem>& SingleInstanceLock::problem() const { return d->problem; }

QString SingleInstanceLock::lockFilePath() const { return d->path; }

QString SingleInstanceLock::runtimeFolder() const { return d->folder; }

}  // namespace platform::system
