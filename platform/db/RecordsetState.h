#pragma once
// Inside the db stand-in only: the state a Recordset shares with the Connection that opened
// it, and the statement helpers both use. Not for use outside platform/db.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

class QSqlError;

namespace platform::db {

inline const QString kClosedObject = QStringLiteral("Операция не допускается, если объект закрыт.");
inline const QString kNoCurrentRecord = QStringLiteral(
    "Значение BOF или EOF равно True, либо текущая запись была удалена. "
    "Для запрошенной операции требуется текущая запись.");
inline const QString kNoSuchField = QStringLiteral(
    "Элемент не найден в коллекции, соответствующей запрошенному имени или порядковому номеру.");

// A failure of the driver named by its result code (FailureTexts.h), the driver's own text in
// brackets; a failure the table does not name in the driver's text alone ("no such table: X").
QString describeSqlError(const QSqlError& error);
// Prepares `sql`, binds every value (a null QString as an empty text) and runs it; throws on failure.
void prepareAndRun(QSqlQuery& query, const QString& sql, const Binds& binds);

struct Recordset::State {
  State(QSqlDatabase database, QString statement, Binds values)
      : db(std::move(database)), sql(std::move(statement)), binds(std::move(values)) {}

  QSqlDatabase db;
  QString sql;
  Binds binds;
  std::optional<QSqlQuery> query;
  QStringList names;
  QVariantList values;  // the current row; NULL as an invalid QVariant
  qsizetype row = -1;   // index of the current row from 0
  bool bof = true;
  bool eof = true;
  bool closed = false;

  // Runs the statement and stands on its first row.
  void run();
  // Steps to the next row, or to the end.
  void next();
  // Releases the statement (and with it the file's read lock); the rows read stay readable.
  void finish();
  // The connection is closing: the recordset is closed for good.
  void detach();
};

}  // namespace platform::db
