#include "platform/spreadsheet/xlsx/StagingFile.h"

#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/system/LinkTarget.h"
#include "platform/system/System.h"

#include <QCryptographicHash>
#include <QFile>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <tuple>
#include <utility>

namespace xl::xlsx {

namespace {

using platform::system::kMaxNameBytes;
// "<process id>-<attempt>.tmp" after the prefix, at most.
constexpr qsizetype kSuffixBytes = 10 + 3 + 4;
constexpr qsizetype kBufferBytes = 64 * 1024;
constexpr int kAttempts = 16;

// A staging name's number: the process id, and the attempt after a "-" from the second on.
bool isStagingNumber(QByteArrayView text) {
  const qsizetype dash = text.indexOf('-');
  const auto digits = [](QByteArrayView part) {
    return !part.isEmpty() &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (dash < 0) return digits(text);
  return digits(text.first(dash)) && digits(text.sliced(dash + 1));
}

}  // namespace

QByteArray stagingPrefix(const QByteArray& targetName) {
  const QByteArray head = ".~", tail = ".ostrim-";
  if (head.size() + targetName.size() + tail.size() + kSuffixBytes <= kMaxNameBytes)
    return head + targetName + tail;
  // Too long: the beginning of the name, cut where a character begins, and a hash of the whole,
  // so that two long names alike in their beginning stay apart.
  const QByteArray mark =
      '~' + QCryptographicHash::hash(targetName, QCryptographicHash::Sha1).toHex().left(8);
  qsizetype keep = kMaxNameBytes - kSuffixBytes - head.size() - tail.size() - mark.size();
  while (keep > 0 && (static_cast<unsigned char>(targetName[keep]) & 0xC0) == 0x80) --keep;
  return head + targetName.left(keep) + mark + tail;
}

// Only names ".~<name>.ostrim-<number>.tmp" of plain files go; nothing else, whoever made it.
void removeStagingLeftovers(const QString& path) {
  const QByteArray file = QFile::encodeName(platform::system::finalTarget(path));
  const qsizetype slash = file.lastIndexOf('/');
  const QByteArray prefix = stagingPrefix(file.mid(slash + 1));
  DIR* dir = ::opendir(file.left(slash + 1).constData());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const QByteArrayView name(entry->d_name);
    if (!name.startsWith(prefix) || !name.endsWith(".tmp") || name.size() <= prefix.size() + 4) continue;
    if (!isStagingNumber(name.sliced(prefix.size(), name.size() - prefix.size() - 4))) continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

StagingFile::StagingFile(QByteArray target) : m_target(std::move(target)) {
  m_folder = m_target.left(m_target.lastIndexOf('/') + 1);
}

StagingFile::~StagingFile() {
  if (isOpen()) QIODevice::close();
  if (m_fd >= 0) ::close(m_fd);
  if (!m_name.isEmpty()) ::unlink(m_name.constData());
}

bool StagingFile::fail(int error) {
  keepSystemError(error);
  return false;
}

QByteArray StagingFile::stagingName(int attempt) const {
  QByteArray name = m_folder + stagingPrefix(m_target.mid(m_folder.size())) +
                    QByteArray::number(static_cast<qint64>(::getpid()));
  if (attempt > 0) name += '-' + QByteArray::number(attempt);
  return name + ".tmp";
}

bool StagingFile::create(Naming naming) {
  if (naming == Naming::UnnamedFirst) {
    m_fd = ::open(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    // A file system or kernel without unnamed files refuses the flag; anything else is the
    // folder's own answer, which a named file would get as well.
    if (m_fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return fail(errno);
  }
  for (int attempt = 0; m_fd < 0 && attempt < kAttempts; ++attempt) {
    const QByteArray name = stagingName(attempt);
    m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (m_fd >= 0)
      m_name = name;
    else if (errno != EEXIST)  // one left by a killed process of the same number is passed by
      return fail(errno);
  }
  if (m_fd < 0) return fail(EEXIST);
  return QIODevice::open(QIODevice::WriteOnly);
}

void StagingFile::takeAttributes(const struct stat& replaced) {
  // The owner first: a change of owner clears the set-id bits that the mode then sets again.
  // Neither change refused is a failure of the write: without the owner the file is the
  // process's, as the user who may write it and does; without the group it keeps the process's.
  if ((replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid()) &&
      ::fchown(m_fd, replaced.st_uid, replaced.st_gid) != 0)
    std::ignore = ::fchown(m_fd, static_cast<uid_t>(-1), replaced.st_gid);
  // Our own new file takes any mode; a refusal would leave it the mode it was made with, and the
  // write goes on all the same.
  std::ignore = ::fchmod(m_fd, replaced.st_mode & 07777);
}

bool StagingFile::writeAt(qint64 offset, const char* data, qint64 length) {
  while (length > 0) {
    const ssize_t n = ::pwrite(m_fd, data, static_cast<size_t>(length), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(errno);
    }
    if (n == 0) return fail(ENOSPC);
    data += n;
    length -= n;
    offset += n;
  }
  return true;
}

bool StagingFile::flushBuffer() {
  if (m_buffer.isEmpty()) return true;
  const bool written = writeAt(m_bufferAt, m_buffer.constData(), m_buffer.size());
  m_bufferAt += m_buffer.size();
  m_buffer.clear();
  return written;
}

qint64 StagingFile::writeData(const char* data, qint64 length) {
  if (systemError() != 0) return -1;
  if (m_buffer.size() + length > kBufferBytes && !flushBuffer()) return -1;
  if (length >= kBufferBytes) {
    if (!writeAt(m_bufferAt, data, length)) return -1;
    m_bufferAt += length;
  } else {
    m_buffer.append(data, length);
  }
  m_end = std::max(m_end, m_bufferAt + m_buffer.size());
  return length;
}

bool StagingFile::seek(qint64 pos) {
  if (!flushBuffer() || !QIODevice::seek(pos)) return false;
  m_bufferAt = pos;
  return true;
}

bool StagingFile::giveName() {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const QByteArray name = stagingName(attempt);
    int linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
    // Without /proc, the descriptor itself (which the system allows privileged processes).
    if (linked != 0 && errno == ENOENT && ::access("/proc/self/fd", F_OK) != 0)
      linked = ::linkat(m_fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
    if (linked == 0) {
      m_name = name;
      return true;
    }
    if (errno != EEXIST) return fail(errno);
  }
  return fail(EEXIST);
}

bool StagingFile::commit(const std::function<void()>& beforeRename) {
  if (systemError() != 0 || !flushBuffer()) return false;
  if (::fsync(m_fd) != 0) return fail(errno);
  struct stat st {};
  if (::fstat(m_fd, &st) != 0) return fail(errno);
  m_committed = platform::system::FileStamp::of(st);
  if (m_name.isEmpty() && !giveName()) return false;
  QIODevice::close();
  if (::close(std::exchange(m_fd, -1)) != 0) return fail(errno);
  if (beforeRename) beforeRename();
  if (::rename(m_name.constData(), m_target.constData()) != 0) return fail(errno);
  m_name.clear();
  // The rename on the disk as well; the file is in place whatever the folder's answer.
  const int folder = ::open(m_folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    std::ignore = ::fsync(folder);
    std::ignore = ::close(folder);
  }
  return true;
}

}  // namespace xl::xlsx
