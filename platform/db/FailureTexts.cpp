#include "platform/db/FailureTexts.h"

#include <sqlite3.h>

namespace platform::db {

namespace {

struct Named {
  int code;
  const char* text;
};

constexpr const char* kBusy =
    "База данных занята: её держит другой пользователь дольше, чем программа ждёт. "
    "Изменения не записаны, повторите позже";

// The failures a user meets with a shared database file: its rights, its disk, its content and
// the other users of it.
constexpr Named kFailures[] = {
    {SQLITE_READONLY, "Нет прав на запись в базу данных: файл или его папка только для чтения"},
    {SQLITE_PERM, "Нет прав на доступ к файлу базы данных"},
    {SQLITE_CANTOPEN, "Не удаётся открыть файл базы данных"},
    {SQLITE_IOERR, "Ошибка чтения или записи файла базы данных"},
    {SQLITE_FULL, "Нет места на диске: изменения в базу данных не записаны"},
    {SQLITE_CORRUPT, "Файл базы данных повреждён"},
    {SQLITE_NOTADB, "Файл не является базой данных"},
    {SQLITE_BUSY, kBusy},
    {SQLITE_LOCKED, kBusy},
    {SQLITE_CONSTRAINT, "Изменение не принято: оно нарушает ограничение таблицы базы данных"},
};

}  // namespace

bool Refused::busy() const { return code() == SQLITE_BUSY || code() == SQLITE_LOCKED; }

bool Refused::diskFull() const { return code() == SQLITE_FULL; }

const Refused* refusedAsAWhole(const std::exception& e) {
  const auto* refused = dynamic_cast<const Refused*>(&e);
  return refused && (refused->busy() || refused->diskFull()) ? refused : nullptr;
}

QString failureText(int code, const QString& detail) {
  const int primary = code & 0xFF;
  for (const Named& n : kFailures)
    if (n.code == primary)
      return detail.isEmpty() ? QString::fromUtf8(n.text)
                              : QStringLiteral("%1 (%2)").arg(QString::fromUtf8(n.text), detail);
  return detail.isEmpty() ? QStringLiteral("Ошибка базы данных (код %1)").arg(code) : detail;
}

}  // namespace platform::db
