/*
 * Turns the errno of a failed write, or whatever already occupies the target path, into one short
 * message for the user. The fixed table is searched first, then the symbolic errno name, then the
 * bare number.
 */
#include "platform/spreadsheet/xlsx/WriteErrors.h"

#include <QCoreApplication>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace xl::xlsx {

namespace {

struct Named {
  int error;
  const char* text;
};

// The failures a user meets when a file is written: the disk, its quota, its mount, the rights.
constexpr Named kWriteErrors[] = {
    {ENOSPC, "Нет места на диске"},
    {EDQUOT, "Превышена квота диска"},
    {EROFS, "Диск только для чтения"},
    {EACCES, "Нет прав на запись"},
    {EPERM, "Нет прав на запись"},
    {EIO, "Ошибка ввода-вывода"},
    {EFBIG, "Файл больше, чем позволяет система"},
    {ENOENT, "Папка файла не найдена"},
    {EISDIR, "На месте файла папка"},
    {ENAMETOOLONG, "Слишком длинное имя файла"},
};

}  // namespace

QString writeErrorText(int error) {
  for (const Named& n : kWriteErrors)
    if (n.error == error) return QString::fromUtf8(n.text);
  // The GNU C library gives null here for a number it does not know, so 9999 reads "Ошибка записи
  // (errno 9999)".
  const char* symbol = strerrorname_np(error);
  return QStringLiteral("Ошибка записи (%1)")
      .arg(symbol ? QString::fromLatin1(symbol) : QStringLiteral("errno %1").arg(error));
}

QString placeTakenText(const QString& path) {
  struct stat st {};
  // lstat describes a link itself, where stat would follow it to its target. When lstat fails, for
  // whatever cause, the text is empty too.
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode)) return QString();
  if (S_ISDIR(st.st_mode)) return writeErrorText(EISDIR);
  if (S_ISLNK(st.st_mode)) return QStringLiteral("На месте файла ссылка");
  return QStringLiteral("На месте файла файл другого вида");
}

void SystemWriteDevice::keepSystemError(int error) {
  // The number and errorString() are set together, so both keep describing the first failure.
  if (m_systemError != 0) return;
  m_systemError = error;
  setErrorString(writeErrorText(error));
}

QString deviceFailure(const QIODevice& device) {
  const QString reason = device.errorString();
  // The default is compared untranslated and translated, since errorString() may carry either.
  if (reason.isEmpty() || reason == QLatin1String("Unknown error") ||
      reason == QCoreApplication::translate("QIODevice", "Unknown error"))
    return QString();
  return reason;
}

}  // namespace xl::xlsx
