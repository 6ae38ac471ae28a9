#pragma once
// A forward-only recordset in the manner of ADO: opened on a SELECT, positioned on its first
// row; moveNext steps on until eof(); moveFirst starts again from the first row (by running the
// statement once more, as a forward-only cursor does).
//
//   auto rs = conn.openRecordset(u"SELECT NAIM FROM NAIMS WHERE NAIM LIKE :p"_s, {{u":p"_s, p}});
//   while (!rs.eof()) { list << rs.field(u"NAIM"_s).text(); rs.moveNext(); }
//   rs.close();
//
// An empty result has both bof() and eof() true. Reading a field, moving on past the end or
// moving to the first row of an empty result throws platform::Error, as ADO raises an error
// there. Fields are found by name ignoring case. The statement holds the file's read lock only
// while rows remain: reaching the end, close() and destruction release it. A recordset whose
// connection was closed is closed too.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace platform::db {

class Connection;

// One field of the current row.
class Field {
 public:
  Field(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}
  const QString& name() const { return m_name; }
  // The stored value: qlonglong, double, QString, QByteArray, or a null QVariant for NULL.
  const QVariant& value() const { return m_value; }
  bool isNull() const { return m_value.isNull(); }
  // The value as text with QVariant's conversion; NULL gives an empty text.
  QString text() const { return m_value.isNull() ? QString() : m_value.toString(); }

 private:
  QString m_name;
  QVariant m_value;
};

class Recordset {
 public:
  Recordset();
  ~Recordset();
  Recordset(Recordset&&) noexcept;
  Recordset& operator=(Recordset&&) noexcept;
  Recordset(const Recordset&) = delete;
  Recordset& operator=(const Recordset&) = delete;

  bool isOpen() const;
  bool bof() const;
  bool eof() const;
  void moveFirst();
  void moveNext();
  // The field of the current row by name (ignoring case) or by index from 0.
  Field field(const QString& name) const;
  Field field(int index) const;
  int fieldCount() const;
  QStringList fieldNames() const;
  void close();

  struct State;

 private:
  friend class Connection;
  explicit Recordset(std::shared_ptr<State> state);
  std::shared_ptr<State> m_state;
};

}  // namespace platform::db
