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
}  // namespace

void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write) {
  QSaveFile file(path);
  // Never fall back to writing over the target in place: that is what we avoid.
  file.setDirectWriteFallback(false);
  if (!file.open(QIODevice::WriteOnly)) cannotWrite(path, file.errorString());
  try {
    write(file);
  } catch (...) {
    file.cancelWriting();
    throw;
  }
  if (file.error() != QFileDevice::NoError) {
    const QString reason = file.errorString();
    file.cancelWriting();
    cannotWrite(path, reason);
  }
  if (!file.commit()) cannotWrite(path, file.errorString());
}

}  // namespace xl::xlsx
