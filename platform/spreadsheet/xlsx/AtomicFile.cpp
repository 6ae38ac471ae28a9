#include "platform/spreadsheet/xlsx/AtomicFile.h"

#include <QDir>
#include <QSaveFile>

#include "platform/core/Error.h"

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

}  // namespace

void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write) {
  const WriteFaults none;
  const WriteFaults& f = !faults().applies || faults().applies(path) ? faults() : none;
  if (f.open)
    if (const QString reason = f.open(path); !reason.isEmpty()) cannotWrite(path, reason);
  QSaveFile file(path);
  // Never fall back to writing over the target in place: that is what we avoid.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) cannotWrite(path, file.errorString());
  try {
    if (f.device) {
      const std::unique_ptr<QIODevice> faulty = f.device(file);
      write(*faulty);
    } else {
      write(file);
    }
  } catch (...) {
    file.cancelWriting();
    throw;
  }
  if (file.error() != QFileDevice::NoError) {
    const QString reason = file.errorString();
    file.cancelWriting();
    cannotWrite(path, reason);
  }
  if (f.commit)
    if (const QString reason = f.commit(path); !reason.isEmpty()) {
      file.cancelWriting();
      cannotWrite(path, reason);
    }
  if (!file.commit()) cannotWrite(path, file.errorString());
}

WriteFaults setWriteFaults(WriteFaults f) {
  WriteFaults previous = std::move(faults());
  faults() = std::move(f);
  return previous;
}

}  // namespace xl::xlsx
