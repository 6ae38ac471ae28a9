#include "platform/spreadsheet/xlsx/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Error.h"

namespace xl::xlsx {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
  throw platform::Error(
      QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

WriteFaults& faults() {
  static WriteFaults f;
  return f;
}

// The file a write replaces: a link is written through to its file, which keeps its name.
QString finalTarget(const QString& path) {
  const QFileInfo info(path);
  if (!info.isSymLink()) return info.absoluteFilePath();
  const QString real = info.canonicalFilePath();
  return real.isEmpty() ? info.symLinkTarget() : real;
}

// The temporary file of one write: beside the target, so that the rename stays in its folder,
// under a short name of its own, so that a target whose name takes nearly all of the file
// system's 255 bytes is written as well as any other. It takes the permissions of the file it
// replaces (a new file those the process gives new files). Removed unless committed.
class Staging {
 public:
  explicit Staging(const QString& target) : m_target(QFile::encodeName(target)) {}
  ~Staging() {
    m_file.close();
    if (m_fd >= 0) ::close(m_fd);
    if (!m_name.isEmpty()) ::unlink(m_name.constData());
  }
  Staging(const Staging&) = delete;
  Staging& operator=(const Staging&) = delete;

  // False with the system's reason when no temporary file can be made there.
  bool open(QString& reason) {
    struct stat existing {};
    const bool replaces = ::stat(m_target.constData(), &existing) == 0;
    const QByteArray folder = m_target.left(m_target.lastIndexOf('/') + 1);
    for (int attempt = 0; attempt < 16; ++attempt) {
      const QByteArray name =
          folder + ".~ostrim-" + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
      m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (m_fd >= 0) {
        m_name = name;
        break;
      }
      if (errno != EEXIST) {
        reason = systemReason(errno);
        return false;
      }
    }
    if (m_fd < 0) {
      reason = systemReason(EEXIST);
      return false;
    }
    if (replaces) ::fchmod(m_fd, existing.st_mode & 07777);
    if (m_file.open(m_fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) return true;
    reason = m_file.errorString();
    return false;
  }

  QFile& file() { return m_file; }

  // Everything written reaches the disk and the temporary file takes the target's place; false
  // with the reason when it cannot (the target stays as it was).
  bool commit(QString& reason) {
    if (!m_file.flush() || m_file.error() != QFileDevice::NoError) {
      reason = m_file.errorString();
      return false;
    }
    m_file.close();
    if (::fsync(m_fd) != 0 || ::close(m_fd) != 0) {
      m_fd = -1;
      reason = systemReason(errno);
      return false;
    }
    m_fd = -1;
    if (std::rename(m_name.constData(), m_target.constData()) != 0) {
      reason = systemReason(errno);
      return false;
    }
    m_name.clear();
    return true;
  }

 private:
  QByteArray m_target;
  QByteArray m_name;
  int m_fd = -1;
  QFile m_file;
};

}  // namespace

void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write) {
  const WriteFaults none;
  const WriteFaults& f = !faults().applies || faults().applies(path) ? faults() : none;
  if (f.open)
    if (const QString reason = f.open(path); !reason.isEmpty()) cannotWrite(path, reason);
  // Never written over the target in place: that is what we avoid.
  Staging staging(finalTarget(path));
  QString reason;
  if (!staging.open(reason)) cannotWrite(path, reason);
  if (f.device) {
    const std::unique_ptr<QIODevice> faulty = f.device(staging.file());
    write(*faulty);
  } else {
    write(staging.file());
  }
  if (staging.file().error() != QFileDevice::NoError) cannotWrite(path, staging.file().errorString());
  if (f.commit)
    if (const QString refused = f.commit(path); !refused.isEmpty()) cannotWrite(path, refused);
  if (!staging.commit(reason)) cannotWrite(path, reason);
}

WriteFaults setWriteFaults(WriteFaults f) {
  WriteFaults previous = std::move(faults());
  faults() = std::move(f);
  return previous;
}

}  // namespace xl::xlsx
