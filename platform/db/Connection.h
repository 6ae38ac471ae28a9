#pragma once
// An ADO-like connection to one database file, over QtSql with the embedded SQLite driver.
//
// Takes: the path of an existing database file (or one to create, for maintenance tools).
// Gives: statements that return the count of rows they changed, forward-only recordsets, the
// schema's lists of tables and of the columns of a table, and nested transactions.
// Owns: its QSqlDatabase connection (one unique Qt connection name per object) and the
// statements of the recordsets it opened; closing the connection ends those recordsets.
//
// Every outside value reaches a statement as a bound parameter (":name"); a statement's text
// is the caller's own constant SQL. A null QString is bound as an empty text, never as NULL,
// so that "FLD = :v" with an empty value compares with the empty text; bind QVariant() for NULL.
//
// On every connection the SQLite handle gets (see SqliteFunctions.h): the collation
// UNICODE_NOCASE (equality and order ignoring letter case, Cyrillic as Latin), a LIKE that
// ignores case the same way, and ISDATE(x). Two users of one file wait for each other instead of
// failing at once: a statement waits up to the busy timeout, and the statements of one command
// wait no longer than that from the command's start (CommandWait.h).
//
// Failures throw platform::Error named by SQLite's result code in the program's words, the
// driver's own text in brackets (FailureTexts.h): a file another user holds longer than the busy
// timeout, a full disk, a file without the right to write, a damaged file, and so on; those with
// SQLite's result code as platform::db::Refused, which keeps the code.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/db/Recordset.h"

struct sqlite3_stmt;

namespace platform::db {

class TextInterner;

// One bound value: the placeholder's name with its colon (":v") and the value.
struct Bind {
  QString name;
  QVariant value;
};
using Binds = QList<Bind>;

// How many openings and statements the database refused in this process so far (each failure
// thrown here for a file or a statement): a run compares it before and after to tell whether the
// database failed it.
quint64 failureCount();

// How many statements the connections of this process have run so far, each run counted (a
// recordset run again from its first row too): tests compare it before and after an operation
// to tell how many statements the operation took.
quint64 statementCount();

// How long the connections opened from now on wait for another user's lock when they are given
// no time of their own: 30 s unless set (tests shorten it rather than wait). Returns the time
// there was.
int setBusyTimeout(int milliseconds);
// That time as it is now.
int busyTimeout();

class Connection {
 public:
  struct Options {
    // How long a statement waits for another user's lock before it fails; -1: the process's
    // (setBusyTimeout).
    int busyTimeoutMs = -1;
    // Creates the file when it is missing (maintenance tools only); otherwise a missing file
    // is a failure and nothing is created.
    bool create = false;
  };

  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // The name that opens a private database in memory, gone when the connection closes.
  static inline const QString kInMemory = QStringLiteral(":memory:");

  // Opens the file. `password` is for back ends that have one; SQLite files have none, so it is
  // ignored here (see supportsPasswords). Throws when the file is missing, cannot be opened or
  // is not a database (an empty file is none, and is never written to); a folder in its place,
  // a file the user may not read, an empty or foreign file are named as SQLite's failures are.
  void open(const QString& filePath, const QString& password = QString());
  void open(const QString& filePath, const QString& password, const Options& options);
  bool isOpen() const;
  // Ends every open recordset and closes the file; a transaction still open is rolled back.
  void close();
  QString filePath() const;

  // Whether opening with another password can succeed where opening without one failed.
  static bool supportsPasswords() { return false; }

  // Runs a statement that returns no rows; returns the number of rows it inserted, changed or
  // deleted (0 for statements that change no rows, such as ALTER TABLE).
  qint64 execute(const QString& sql, const Binds& binds = {});
  // Runs a script of several statements separated by ";" (comments allowed), one by one; stops
  // at the first failure. For maintenance tools: the program's own statements use execute().
  void executeScript(const QString& script);
  // Opens a forward-only recordset positioned on its first row.
  Recordset openRecordset(const QString& sql, const Binds& binds = {});
  // The first field of the first row; an invalid QVariant when there is no row.
  QVariant scalar(const QString& sql, const Binds& binds = {});

  // The current row of readRows.
  class Row {
   public:
    int columns() const;
    // The value of a column (from 0) as a recordset gives it: a null QVariant for NULL, qlonglong,
    // double, QString or QByteArray.
    QVariant value(int column) const;
    // The same, a text taken from the pool (TextInterner.h).
    QVariant value(int column, TextInterner& pool) const;
    // The value of a column when it is a text, taken from the pool; nothing for another value. For
    // reads that keep texts as they are, without a QVariant made and dropped for each.
    std::optional<QString> text(int column, TextInterner& pool) const;
    // Whether the column's value is NULL.
    bool isNull(int column) const;
    // The value of a column when it is an integer; nothing for another value.
    std::optional<qint64> integer(int column) const;

   private:
    friend class Connection;
    explicit Row(sqlite3_stmt* statement) : m_statement(statement) {}
    sqlite3_stmt* m_statement;
  };
  // For reads of many rows: runs a SELECT and hands its rows in turn to `row`, each read straight
  // from SQLite, without the copy of every row a recordset makes. Binds and failures as
  // openRecordset; what `row` throws ends the reading and reaches the caller.
  void readRows(const QString& sql, const Binds& binds, const std::function<void(const Row&)>& row);

  // Names of the tables and views of the file, as stored, in the order of creation.
  QStringList tables();
  // Whether the file has a table or view of that name, letter case ignored; a table is found in
  // the schema SQLite holds, without running a statement.
  bool hasTable(const QString& name);
  // Names of the columns of a table, in table order; empty when there is no such table.
  QStringList columns(const QString& table);
  // The columns of `wanted` that the table lacks (letter case ignored), found in the schema SQLite
  // holds without a statement; every one when there is no such table (a view is none).
  QStringList missingColumns(const QString& table, const QStringList& wanted);

  // Depth of the transactions open through Transaction objects (0: none).
  int transactionDepth() const;

  // Waits as a write would until no other user holds the file's write lock (CommandWait.h), and
  // lets the lock go at once: false when another user held it longer than the wait allows; true
  // otherwise, also when the lock cannot be had for another reason (the write that follows says
  // that one). Inside a transaction of this connection the lock is its own: true.
  bool waitForWriteLock();

  // Copies the whole database into a new file at destinationPath as one consistent snapshot
  // (SQLite's online backup), also while other users write to it. The copy is made under a
  // temporary name beside the destination and renamed into place only when complete, so a
  // failure leaves no file behind; an existing destination is refused.
  void backupTo(const QString& destinationPath);

 private:
  friend class Transaction;
  int& depthRef();
  // Whether the file's transaction is still open: SQLite undoes it by itself when a write meets
  // a full disk or an I/O error.
  bool inTransaction() const;
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace platform::db
