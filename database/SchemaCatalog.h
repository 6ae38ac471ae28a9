#pragma once
// The fixed lists of table and column names that statements of the database layer may hold.
//
// Takes: the schema's DDL (database/schema.sql), compiled into the program.
// Gives: the canonical spelling of a table or column named by a caller, or a failure when the
// name is not in the schema; and the few columns the program adds itself to an older file that
// lacks them, each with its fixed declaration. No name from outside the lists ever reaches a
// statement's text; values reach statements only as bound parameters.

#include <QHash>
#include <QString>
#include <QStringList>

namespace database {

// The schema's DDL as compiled in.
QString SchemaDdl();

class SchemaCatalog {
 public:
  // The catalogue of the compiled-in DDL, read once.
  static const SchemaCatalog& instance();

  QStringList tables() const { return m_tables; }
  // Columns of a table in table order; empty for a table not in the schema.
  QStringList columns(const QString& table) const;
  bool hasTable(const QString& name) const;
  bool hasColumn(const QString& table, const QString& name) const;

  // The canonical name; throws platform::Error when it is not in the schema.
  QString table(const QString& name) const;
  QString column(const QString& table, const QString& name) const;

  // The declaration with which the program adds the column `table.column` when a file lacks
  // it, for the type the caller asks for ("CHAR(255)", "CHAR(50)", "BIT"), e.g.
  // "CHAR(255) COLLATE UNICODE_NOCASE"; empty when that column or that type is not one the
  // program adds.
  static QString AddedColumnDeclaration(const QString& table, const QString& column, const QString& typeText);
  // The first declaration listed for the column, empty when the program never adds it.
  static QString AddedColumnDeclaration(const QString& table, const QString& column);

 private:
  SchemaCatalog();
  QStringList m_tables;
  QHash<QString, QStringList> m_columns;  // by table name in upper case
};

// The catalogue of the compiled-in DDL: SchemaCatalog::instance().
inline const SchemaCatalog& schema() { return SchemaCatalog::instance(); }

}  // namespace database
