#include "platform/db/Connection.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/core/Error.h"
#include "platform/db/CommandWait.h"
#include "platform/db/FailureTexts.h"
#include "platform/db/Recordset.h"
#include "platform/db/RecordsetState.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/TextInterner.h"

namespace platform::db {

namespace {

// A connection's wait for another user's lock: how long a statement may wait, and when the
// present wait began.
struct BusyWait {
  int timeoutMs = 0;
  CommandWait::Clock::time_point began;
};

}  // namespace

struct Connection::Impl {
  QString connectionName;
  QString path;
  QSqlDatabase db;
  BusyWait busy;
  int transactionDepth = 0;
  std::vector<std::weak_ptr<Recordset::State>> recordsets;

  void forgetFinishedRecordsets() {
    std::erase_if(recordsets, [](const auto& w) { return w.expired(); });
  }
};

namespace {

QString uniqueConnectionName() {
  static QAtomicInt counter;
  return QStringLiteral("ostrim-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

// The file as an SQLite URI, so that the open mode is explicit: "rw" never creates a file.
QString fileUri(const QString& path, bool create) {
  QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
  url.setQuery(create ? QStringLiteral("mode=rwc") : QStringLiteral("mode=rw"));
  return url.toString(QUrl::FullyEncoded);
}

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  const QVariant v = db.driver()->handle();
  if (v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0)
    return *static_cast<sqlite3* const*>(v.constData());
  return nullptr;
}

void bindAll(QSqlQuery& query, const Binds& binds) {
  for (const Bind& b : binds) {
    QVariant v = b.value;
    // A null QString would be bound as NULL; the program means an empty text.
    if (v.typeId() == QMetaType::QString && v.toString().isNull()) v = QVariant(QStringLiteral(""));
    query.bindValue(b.name, v);
  }
}

}  // namespace

QString describeSqlError(const QSqlError& error) {
  const QString db = error.databaseText().trimmed();
  const QString text = db.isEmpty() ? error.text().trimmed() : db;
  bool number = false;
  const int code = error.nativeErrorCode().toInt(&number);
  return number ? failureText(code, text) : text;
}

namespace {

QAtomicInteger<quint64> g_failures;
QAtomicInteger<quint64> g_statements;
QAtomicInt g_busyTimeoutMs = 30000;

// A refusal of the database: counted, then thrown; with SQLite's result code when there is one.
[[noreturn]] void refuse(const QString& description) {
  g_failures.fetchAndAddRelaxed(1);
  throw Error(description);
}

[[noreturn]] void refuse(int code, const QString& detail) {
  g_failures.fetchAndAddRelaxed(1);
  throw Refused(code, failureText(code, detail));
}

// The same for a failure the driver reports.
[[noreturn]] void refuse(const QSqlError& error) {
  bool number = false;
  const int code = error.nativeErrorCode().toInt(&number);
  if (!number) refuse(describeSqlError(error));
  g_failures.fetchAndAddRelaxed(1);
  throw Refused(code, describeSqlError(error));
}

// SQLite's busy handler: called while another user holds the lock a statement needs, `attempt`
// counting from 0 for each statement that waits. Sleeps a little longer each time, as SQLite's own
// handler does, and gives up (0: the statement fails as busy) once the statement's time, or its
// command's (CommandWait.h), has run out.
int waitForLock(void* data, int attempt) {
  BusyWait& busy = *static_cast<BusyWait*>(data);
  const auto now = CommandWait::Clock::now();
  if (attempt == 0) busy.began = now;
  const auto end = CommandWait::waitEnd(busy.began + std::chrono::milliseconds(busy.timeoutMs));
  if (now >= end) return 0;
  static constexpr int kSleepsMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - now).count();
  sqlite3_sleep(
      int(std::min<long long>(kSleepsMs[std::min<std::size_t>(attempt, std::size(kSleepsMs) - 1)], left)));
  return 1;
}

// The file an opening without `create` takes: a database file of SQLite, by the header its first
// bytes hold. An empty file is none: SQLite would take it for a new database and write one there.
// What is refused is named as SQLite's own failures are (FailureTexts.h), the file in brackets.
void checkDatabaseFile(const QString& filePath) {
  const QString named = u'"' + filePath + u'"';
  const QFileInfo info(filePath);
  if (info.isDir()) refuse(failureText(SQLITE_CANTOPEN, named + QStringLiteral(": на месте файла папка")));
  if (!info.isFile()) refuse(QStringLiteral("Не удается найти файл %1").arg(named));
  const int fd = ::open(QFile::encodeName(filePath).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) refuse(failureText(errno == EACCES || errno == EPERM ? SQLITE_PERM : SQLITE_CANTOPEN, named));
  static constexpr char kHeader[] = "SQLite format 3";  // 16 bytes with its closing zero
  char head[sizeof kHeader];
  ssize_t got = 0;
  while (got < ssize_t(sizeof head)) {
    const ssize_t n = ::read(fd, head + got, sizeof head - std::size_t(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n < 0) got = -1;
      break;
    }
    got += n;
  }
  ::close(fd);
  if (got < 0) refuse(failureText(SQLITE_IOERR, named));
  if (got == 0) refuse(failureText(SQLITE_NOTADB, named + QStringLiteral(": файл пуст")));
  if (got != ssize_t(sizeof head) || std::memcmp(head, kHeader, sizeof head) != 0)
    refuse(failureText(SQLITE_NOTADB, named));
}

}  // namespace

quint64 failureCount() { return g_failures.loadRelaxed(); }

quint64 statementCount() { return g_statements.loadRelaxed(); }

int setBusyTimeout(int milliseconds) { return g_busyTimeoutMs.fetchAndStoreRelaxed(milliseconds); }

int busyTimeout() { return g_busyTimeoutMs.loadRelaxed(); }

void prepareAndRun(QSqlQuery& query, const QString& sql, const Binds& binds) {
  g_statements.fetchAndAddRelaxed(1);
  if (!query.prepare(sql)) refuse(query.lastError());
  bindAll(query, binds);
  if (!query.exec()) refuse(query.lastError());
}

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() {
  try {
    close();
  } catch (...) {
    // Closing on destruction never throws out of a destructor.
  }
}

void Connection::open(const QString& filePath, const QString& password) {
  open(filePath, password, Options());
}

void Connection::open(const QString& filePath, const QString& /*password*/, const Options& options) {
  close();
  const bool inMemory = filePath == kInMemory;
  if (!inMemory && !options.create) checkDatabaseFile(filePath);

  d->connectionName = uniqueConnectionName();
  d->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connectionName);
  try {
    if (!d->db.isValid()) refuse(QStringLiteral("Драйвер базы данных SQLite недоступен"));
    if (inMemory) {
      d->db.setDatabaseName(kInMemory);
    } else {
      d->db.setDatabaseName(fileUri(filePath, options.create));
      d->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    }
    if (!d->db.open()) refuse(d->db.lastError());
    sqlite3* handle = sqliteHandle(d->db);
    registerSqliteFunctions(handle);
    d->busy.timeoutMs = options.busyTimeoutMs >= 0 ? options.busyTimeoutMs : g_busyTimeoutMs.loadRelaxed();
    if (handle) sqlite3_busy_handler(handle, waitForLock, &d->busy);
    d->path = filePath;
    // SQLite reads the file lazily; a file that is not a database fails here, not later.
    scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
  } catch (...) {
    d->path.clear();
    d->db.close();
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->connectionName);
    d->connectionName.clear();
    throw;
  }
}

bool Connection::isOpen() const { return !d->connectionName.isEmpty() && d->db.isOpen(); }

void Connection::close() {
  if (d->connectionName.isEmpty()) return;
  for (auto& weak : d->recordsets) {
    if (auto state = weak.lock()) state->detach();
  }
  d->recordsets.clear();
  if (d->transactionDepth > 0 && d->db.isOpen()) {
    QSqlQuery rollback(d->db);
    g_statements.fetchAndAddRelaxed(1);
    rollback.exec(QStringLiteral("ROLLBACK"));
  }
  d->transactionDepth = 0;
  d->db.close();
  d->db = QSqlDatabase();
  QSqlDatabase::removeDatabase(d->connectionName);
  d->connectionName.clear();
  d->path.clear();
}

QString Connection::filePath() const { return d->path; }

qint64 Connection::execute(const QString& sql, const Binds& binds) {
  if (!isOpen()) throw Error(kClosedObject);
  QSqlQuery query(d->db);
  prepareAndRun(query, sql, binds);
  const qint64 n = query.numRowsAffected();
  query.finish();
  return n < 0 ? 0 : n;
}

void Connection::executeScript(const QString& script) {
  QString statement;
  for (const QString& line : script.split(u'\n')) {
    statement += line + u'\n';
    // sqlite3_complete knows comments and quoted texts, so a ";" inside them does not end a statement.
    if (sqlite3_complete(statement.toUtf8().constData())) {
      execute(statement);
      statement.clear();
    }
  }
  for (const QString& line : statement.split(u'\n')) {
    const QString t = line.trimmed();
    if (!t.isEmpty() && !t.startsWith(QStringLiteral("--")))
      throw Error(QStringLiteral("Незавершённая инструкция в конце сценария"));
  }
}

Recordset Connection::openRecordset(const QString& sql, const Binds& binds) {
  if (!isOpen()) throw Error(kClosedObject);
  auto state = std::make_shared<Recordset::State>(d->db, sql, binds);
  state->run();
  d->forgetFinishedRecordsets();
  d->recordsets.push_back(state);
  return Recordset(state);
}

QVariant Connection::scalar(const QString& sql, const Binds& binds) {
  if (!isOpen()) throw Error(kClosedObject);
  QSqlQuery query(d->db);
  query.setForwardOnly(true);
  prepareAndRun(query, sql, binds);
  QVariant v;
  if (query.next()) v = query.isNull(0) ? QVariant() : query.value(0);
  query.finish();
  return v;
}

int Connection::Row::columns() const { return sqlite3_column_count(m_statement); }

namespace {

// A value of the current row as a recordset gives it. The value is taken from the statement once
// and then read without SQLite's lock of the connection at every question about it (a long read
// asks several of every value of every row); only the thread reading the rows holds it.
QVariant variantOf(sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return qlonglong(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
      return sqlite3_value_double(value);
    case SQLITE_TEXT:
      return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)),
                               sqlite3_value_bytes(value));
    case SQLITE_BLOB: {
      const void* data = sqlite3_value_blob(value);
      return QByteArray(static_cast<const char*>(data), data ? sqlite3_value_bytes(value) : 0);
    }
    default:
      return QVariant();
  }
}

}  // namespace

QVariant Connection::Row::value(int column) const { return variantOf(sqlite3_column_value(m_statement, column)); }

QVariant Connection::Row::value(int column, TextInterner& pool) const {
  sqlite3_value* value = sqlite3_column_value(m_statement, column);
  if (sqlite3_value_type(value) != SQLITE_TEXT) return variantOf(value);
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return pool.text(std::string_view(text, std::size_t(sqlite3_value_bytes(value))));
}

std::optional<QString> Connection::Row::text(int column, TextInterner& pool) const {
  sqlite3_value* value = sqlite3_column_value(m_statement, column);
  if (sqlite3_value_type(value) != SQLITE_TEXT) return std::nullopt;
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return pool.text(std::string_view(text, std::size_t(sqlite3_value_bytes(value))));
}

bool Connection::Row::isNull(int column) const {
  return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::optional<qint64> Connection::Row::integer(int column) const {
  sqlite3_value* value = sqlite3_column_value(m_statement, column);
  if (sqlite3_value_type(value) != SQLITE_INTEGER) return std::nullopt;
  return qint64(sqlite3_value_int64(value));
}

void Connection::readRows(const QString& sql, const Binds& binds, const std::function<void(const Row&)>& row) {
  if (!isOpen()) throw Error(kClosedObject);
  sqlite3* handle = sqliteHandle(d->db);
  if (!handle) throw Error(QStringLiteral("Драйвер базы данных SQLite недоступен"));
  g_statements.fetchAndAddRelaxed(1);
  const auto failure = [&](int rc) { refuse(rc, QString::fromUtf8(sqlite3_errmsg(handle))); };
  sqlite3_stmt* prepared = nullptr;
  if (const int rc = sqlite3_prepare16_v2(handle, sql.utf16(), int(sql.size() * sizeof(char16_t)), &prepared,
                                          nullptr);
      rc != SQLITE_OK)
    failure(rc);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(prepared, sqlite3_finalize);
  for (const Bind& b : binds) {
    const int at = sqlite3_bind_parameter_index(prepared, b.name.toUtf8().constData());
    if (at == 0) refuse(QStringLiteral("Нет параметра %1 в инструкции").arg(b.name));
    int rc = SQLITE_OK;
    const QVariant& v = b.value;
    if (!v.isValid() || (v.isNull() && v.typeId() != QMetaType::QString)) {
      rc = sqlite3_bind_null(prepared, at);
    } else {
      switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
          rc = sqlite3_bind_int64(prepared, at, v.toLongLong());
          break;
        case QMetaType::Double:
          rc = sqlite3_bind_double(prepared, at, v.toDouble());
          break;
        case QMetaType::QByteArray: {
          const QByteArray bytes = v.toByteArray();
          rc = sqlite3_bind_blob(prepared, at, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
          break;
        }
        default: {
          // A null QString is an empty text, as execute() binds it.
          const QString text = v.toString();
          rc = text.isEmpty() ? sqlite3_bind_text16(prepared, at, u"", 0, SQLITE_STATIC)
                              : sqlite3_bind_text16(prepared, at, text.utf16(),
                                                    int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
          break;
        }
      }
    }
    if (rc != SQLITE_OK) failure(rc);
  }
  const Row current(prepared);
  for (;;) {
    const int rc = sqlite3_step(prepared);
    if (rc == SQLITE_DONE) return;
    if (rc != SQLITE_ROW) failure(rc);
    row(current);
  }
}

QStringList Connection::tables() {
  auto rs =
      openRecordset(QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table', 'view') "
                                   "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid"));
  QStringList names;
  for (; !rs.eof(); rs.moveNext()) names << rs.field(0).text();
  return names;
}

bool Connection::hasTable(const QString& name) {
  if (!isOpen()) throw Error(kClosedObject);
  if (sqlite3* handle = sqliteHandle(d->db);
      handle && sqlite3_table_column_metadata(handle, "main", name.toUtf8().constData(), nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr) == SQLITE_OK)
    return true;
  // A view, or no such name; a file SQLite cannot read fails the statement with its own words.
  const QStringList names = tables();
  return std::any_of(names.begin(), names.end(),
                     [&](const QString& t) { return t.compare(name, Qt::CaseInsensitive) == 0; });
}

QStringList Connection::columns(const QString& table) {
  auto rs = openRecordset(QStringLiteral("SELECT name FROM pragma_table_info(:t) ORDER BY cid"),
                          {{QStringLiteral(":t"), table}});
  QStringList names;
  for (; !rs.eof(); rs.moveNext()) names << rs.field(0).text();
  return names;
}

QStringList Connection::missingColumns(const QString& table, const QStringList& wanted) {
  if (!isOpen()) throw Error(kClosedObject);
  sqlite3* handle = sqliteHandle(d->db);
  if (!handle) throw Error(QStringLiteral("Драйвер базы данных SQLite недоступен"));
  const QByteArray name = table.toUtf8();
  QStringList missing;
  for (const QString& column : wanted)
    if (sqlite3_table_column_metadata(handle, "main", name.constData(), column.toUtf8().constData(), nullptr,
                                      nullptr, nullptr, nullptr, nullptr) != SQLITE_OK)
      missing << column;
  return missing;
}

int Connection::transactionDepth() const { return d->transactionDepth; }

bool Connection::waitForWriteLock() {
  if (!isOpen()) throw Error(kClosedObject);
  sqlite3* handle = sqliteHandle(d->db);
  if (!handle || d->transactionDepth > 0) return true;
  g_statements.fetchAndAddRelaxed(1);
  const int rc = sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) {
    g_statements.fetchAndAddRelaxed(1);
    sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  const int primary = rc & 0xFF;
  return primary != SQLITE_BUSY && primary != SQLITE_LOCKED;
}

int& Connection::depthRef() { return d->transactionDepth; }

bool Connection::inTransaction() const {
  sqlite3* handle = isOpen() ? sqliteHandle(d->db) : nullptr;
  return handle && sqlite3_get_autocommit(handle) == 0;
}

void Connection::backupTo(const QString& destinationPath) {
  if (!isOpen()) throw Error(kClosedObject);
  sqlite3* source = sqliteHandle(d->db);
  if (!source) throw Error(QStringLiteral("Драйвер базы данных SQLite недоступен"));
  const QFileInfo destination(destinationPath);
  if (destination.exists()) throw Error(QStringLiteral("Файл \"%1\" уже существует").arg(destinationPath));

  const QString partial = destination.absoluteFilePath() + QStringLiteral(".part");
  QFile::remove(partial);
  sqlite3* target = nullptr;
  int rc = sqlite3_open_v2(QFile::encodeName(partial).constData(), &target,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  QString failure;
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup) {
      // Busy or locked steps are tried again for up to half a minute: another user holds the
      // file a moment.
      int waits = 0;
      do {
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(50);
      } while (rc == SQLITE_OK || ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits < 600));
      const int finished = sqlite3_backup_finish(backup);
      // Only a copy that ran to its end counts; one given up while busy is not complete.
      if (rc != SQLITE_DONE || finished != SQLITE_OK)
        failure = failureText(rc != SQLITE_DONE ? rc : finished, QString::fromUtf8(sqlite3_errmsg(target)));
    } else {
      failure = failureText(sqlite3_extended_errcode(target), QString::fromUtf8(sqlite3_errmsg(target)));
    }
  } else {
    failure = failureText(rc, target ? QString::fromUtf8(sqlite3_errmsg(target)) : QString());
  }
  sqlite3_close(target);
  if (failure.isEmpty() && !QFile::rename(partial, destination.absoluteFilePath()))
    failure = QStringLiteral("Не удалось записать файл \"%1\"").arg(destinationPath);
  if (!failure.isEmpty()) {
    QFile::remove(partial);
    throw Error(failure);
  }
}

}  // namespace platform::db
