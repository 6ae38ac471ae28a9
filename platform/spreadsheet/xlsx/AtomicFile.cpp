#include "platform/spreadsheet/xlsx/AtomicFile.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/Error.h"
#include "platform/spreadsheet/xlsx/StagingFile.h"
#include "platform/system/LinkTarget.h"

namespace xl::xlsx {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& reason) {
  throw platform::Error(
      QStringLiteral("Не удалось записать файл \"%1\": %2").arg(QDir::toNativeSeparators(path), reason));
}

WriteFaults& faults() {
  static WriteFaults f;
  return f;
}

// The errno a device of the write kept, 0 when none.
int systemErrorOf(const QIODevice* device) {
  const auto* system = dynamic_cast<const SystemWriteDevice*>(device);
  return system ? system->systemError() : 0;
}

}  // namespace

platform::system::FileStamp writeFileAtomically(const QString& path,
                                                const std::function<void(QIODevice&)>& write,
                                                const std::function<void()>& beforeReplace) {
  const WriteFaults none;
  const WriteFaults& f = !faults().applies || faults().applies(path) ? faults() : none;
  if (f.open)
    if (const QString reason = f.open(path); !reason.isEmpty()) cannotWrite(path, reason);
  // Never written over the target in place: that is what we avoid.
  const QByteArray target = QFile::encodeName(platform::system::finalTarget(path));
  struct stat replaced {};
  const bool replaces = ::stat(target.constData(), &replaced) == 0;
  // The rename needs only the folder's right: the file's own would be passed over, and its owner
  // lost with it.
  if (replaces && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
    cannotWrite(path, writeErrorText(errno));
  StagingFile staging(target);
  const StagingFile::Naming naming =
      f.unnamedRefused ? StagingFile::Naming::NamedFromStart : StagingFile::Naming::UnnamedFirst;
  if (!staging.create(naming)) cannotWrite(path, writeErrorText(staging.systemError()));
  if (replaces) staging.takeAttributes(replaced);
  const std::unique_ptr<QIODevice> faulty = f.device ? f.device(staging) : nullptr;
  // What the disk said, from the first device that heard it: the layers between the writer and
  // the file (the zip entries, the PDF writer) pass a failure on without its reason.
  const auto diskError = [&] {
    const int e = systemErrorOf(faulty.get());
    return e != 0 ? e : staging.systemError();
  };
  try {
    write(faulty ? *faulty : staging);
  } catch (...) {
    if (const int e = diskError()) cannotWrite(path, writeErrorText(e));
    throw;
  }
  if (const int e = diskError()) cannotWrite(path, writeErrorText(e));
  if (f.commit)
    if (const QString refused = f.commit(path); !refused.isEmpty()) cannotWrite(path, refused);
  if (!staging.commit(beforeReplace)) cannotWrite(path, writeErrorText(staging.systemError()));
  return staging.committed();
}

WriteFaults setWriteFaults(WriteFaults f) {
  WriteFaults previous = std::move(faults());
  faults() = std::move(f);
  return previous;
}

}  // namespace xl::xlsx
