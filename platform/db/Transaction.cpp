#include "platform/db/Transaction.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace platform::db {

namespace {

QString savepointName(int level) { return QStringLiteral("ostrim_level_%1").arg(level); }

}  // namespace

Transaction::Transaction(Connection& connection) : m_connection(connection) {
  int& depth = m_connection.depthRef();
  const int level = depth + 1;
  if (level == 1)
    m_connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
  else
    m_connection.execute(QStringLiteral("SAVEPOINT ") + savepointName(level));
  depth = level;
  m_level = level;
}

Transaction::~Transaction() {
  if (m_done) return;
  try {
    rollback();
  } catch (...) {
    // Undoing on the way out of a failed operation never throws further.
  }
}

void Transaction::commit() {
  if (m_done) return;
  int& depth = m_connection.depthRef();
  if (!m_connection.isOpen() || depth < m_level) {
    m_done = true;
    throw Error(QStringLiteral("Транзакция уже завершена"));
  }
  if (depth != m_level) throw Error(QStringLiteral("Вложенная транзакция ещё открыта"));
  try {
    if (m_level == 1)
      m_connection.execute(QStringLiteral("COMMIT"));
    else
      m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_level));
  } catch (...) {
    // The refusal is what the caller hears, not a failure of the undoing after it.
    try {
      rollback();
    } catch (...) {
    }
    throw;
  }
  m_done = true;
  depth = m_level - 1;
}

void Transaction::rollback() {
  if (m_done) return;
  m_done = true;
  int& depth = m_connection.depthRef();
  // The connection closed meanwhile: closing rolled everything back already.
  if (!m_connection.isOpen() || depth < m_level) return;
  depth = m_level - 1;
  // The database undid the whole transaction itself (a full disk, an I/O error): nothing is left
  // to undo, and asking would fail.
  if (!m_connection.inTransaction()) return;
  if (m_level == 1) {
    m_connection.execute(QStringLiteral("ROLLBACK"));
  } else {
    m_connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName(m_level));
    m_connection.execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName(m_level));
  }
}

}  // namespace platform::db
