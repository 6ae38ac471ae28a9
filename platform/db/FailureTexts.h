#pragma once
// What stopped the database, said the same way under every locale: SQLite's result code of the
// call that failed, named from one fixed table (as the workbook's save names the system's error),
// not by SQLite's English text alone. The opening's own checks of a file use the same table.

#include <QString>

namespace platform::db {

// The program's words for a failure with SQLite's result code `code` (an extended code is named
// by its primary one: SQLITE_IOERR_WRITE as SQLITE_IOERR), followed by `detail` in brackets when
// there is one ("Файл базы данных повреждён (database disk image is malformed)"). A code the table
// does not hold (SQLITE_ERROR: a statement the file cannot run, "no such table: X") is said by
// the detail alone, or by its number when there is none.
QString failureText(int code, const QString& detail = QString());

}  // namespace platform::db
