#pragma once
// What stopped the database, said the same way under every locale: SQLite's result code of the
// call that failed, named from one fixed table (as the workbook's save names the system's error),
// not by SQLite's English text alone. The opening's own checks of a file use the same table.

#include <QString>

#include <exception>

#include "platform/core/Error.h"

namespace platform::db {

// A failure the database reported with SQLite's result code: the program's words for it
// (failureText) and the code, so that a command can tell the failures of the file as a whole
// (another user's lock, a full disk) from the others and say them once its own way.
class Refused : public platform::Error {
 public:
  Refused(int code, const QString& description) : platform::Error(description), m_code(code) {}
  // SQLite's primary result code (an extended one is named by its primary one).
  int code() const { return m_code & 0xFF; }
  // Another user held the lock longer than the wait allows (SQLITE_BUSY, SQLITE_LOCKED).
  bool busy() const;
  // The disk under the file is full (SQLITE_FULL).
  bool diskFull() const;

 private:
  int m_code;
};

// The failure when it is one of the file as a whole, which every later statement would meet
// alike (another user's lock, a full disk); null for any other failure.
const Refused* refusedAsAWhole(const std::exception& e);

// The program's words for a failure with SQLite's result code `code` (an extended code is named
// by its primary one: SQLITE_IOERR_WRITE as SQLITE_IOERR), followed by `detail` in brackets when
// there is one ("Файл базы данных повреждён (database disk image is malformed)"). A code the table
// does not hold (SQLITE_ERROR: a statement the file cannot run, "no such table: X") is said by
// the detail alone, or by its number when there is none.
QString failureText(int code, const QString& detail = QString());

}  // namespace platform::db
