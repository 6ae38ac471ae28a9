#pragma once
// A transaction owned by one operation, as a scope:
//
//   Transaction tx(conn);          // BEGIN IMMEDIATE, or a savepoint inside an open one
//   conn.execute(...); conn.execute(...);
//   tx.commit();                   // without it, leaving the scope undoes the work
//
// The outermost scope begins with BEGIN IMMEDIATE, so it takes the file's write lock before its
// first read: two users that count a value and then insert it cannot both see "missing" and
// both insert. Waiting for the lock follows the connection's busy timeout. A scope opened while
// another is open joins it through a savepoint: its commit keeps its work inside the outer
// transaction, its failure undoes only its own part, and only the outermost commit writes to
// the file. Scopes end in reverse order of opening.

#include <QString>

namespace platform::db {

class Connection;

class Transaction {
 public:
  explicit Transaction(Connection& connection);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Ends the scope keeping its work. Throws when the database refuses (the work is then undone).
  void commit();
  // Ends the scope undoing its work (what destruction without commit does).
  void rollback();
  // True for the outermost scope, which holds the real transaction.
  bool isOutermost() const { return m_level == 1; }

 private:
  Connection& m_connection;
  int m_level = 0;
  bool m_done = false;
};

}  // namespace platform::db
