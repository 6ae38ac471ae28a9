#include "database/SchemaCatalog.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"

namespace database {

namespace {

struct AddedColumn {
  const char16_t* table;
  const char16_t* column;
  const char16_t* typeText;     // as callers ask for it
  const char16_t* declaration;  // what the program writes into ALTER TABLE
};

// The columns an older file may lack and the program adds when it first needs them. Which of
// the two MATEGR types a file gets depends on which operation meets the missing column first.
constexpr AddedColumn kAddedColumns[] = {
    {u"TDOCS", u"OSNA", u"CHAR(255)", u"CHAR(255) COLLATE UNICODE_NOCASE"},
    {u"PRCHS", u"REST_LIST", u"CHAR(255)", u"CHAR(255) COLLATE UNICODE_NOCASE"},
    {u"PRCHS", u"REMARK", u"CHAR(255)", u"CHAR(255) COLLATE UNICODE_NOCASE"},
    {u"PRCHS", u"PATH", u"CHAR(255)", u"CHAR(255) COLLATE UNICODE_NOCASE"},
    {u"PRCHS", u"PRCHGR", u"CHAR(250)", u"CHAR(250) COLLATE UNICODE_NOCASE"},
    {u"MATES", u"REST_LIST", u"CHAR(255)", u"CHAR(255) COLLATE UNICODE_NOCASE"},
    {u"MATES", u"REMARK", u"CHAR(255)", u"CHAR(255) COLLATE UNICODE_NOCASE"},
    {u"MATES", u"PATH", u"CHAR(255)", u"CHAR(255) COLLATE UNICODE_NOCASE"},
    {u"MATES", u"MATEGR", u"CHAR(250)", u"CHAR(250) COLLATE UNICODE_NOCASE"},
    {u"MATES", u"MATEGR", u"CHAR(50)", u"CHAR(50) COLLATE UNICODE_NOCASE"},
    {u"ECO_SETT", u"B_INDEP_NUMB_PI", u"BIT", u"INTEGER NOT NULL DEFAULT 0"},
    {u"ECO_SETT", u"B_INDEP_NUMB_PR", u"BIT", u"INTEGER NOT NULL DEFAULT 0"},
};

QString find(const QStringList& names, const QString& name) {
  for (const QString& n : names) {
    if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
  }
  return QString();
}

}  // namespace

const SchemaCatalog& SchemaCatalog::instance() {
  static const SchemaCatalog catalog;
  return catalog;
}

SchemaCatalog::SchemaCatalog() {
  // The DDL is run on a scratch database in memory, so the lists are exactly what SQLite reads
  // from it; the shared file is never touched here.
  platform::db::Connection scratch;
  scratch.open(platform::db::Connection::kInMemory);
  scratch.executeScript(SchemaDdl());
  m_tables = scratch.tables();
  for (const QString& t : m_tables) m_columns.insert(t.toUpper(), scratch.columns(t));
}

QStringList SchemaCatalog::columns(const QString& table) const { return m_columns.value(table.toUpper()); }

bool SchemaCatalog::hasTable(const QString& name) const { return !find(m_tables, name).isEmpty(); }

bool SchemaCatalog::hasColumn(const QString& table, const QString& name) const {
  return !find(columns(table), name).isEmpty();
}

QString SchemaCatalog::table(const QString& name) const {
  const QString t = find(m_tables, name);
  if (t.isEmpty())
    throw platform::Error(QStringLiteral("Таблица \"%1\" не входит в схему базы данных").arg(name));
  return t;
}

QString SchemaCatalog::column(const QString& tableName, const QString& name) const {
  const QString t = table(tableName);
  const QString c = find(columns(t), name);
  if (c.isEmpty())
    throw platform::Error(
        QStringLiteral("Столбец \"%1\" не входит в таблицу %2 схемы базы данных").arg(name, t));
  return c;
}

QString SchemaCatalog::AddedColumnDeclaration(const QString& table, const QString& column,
                                              const QString& typeText) {
  const QString type = typeText.trimmed();
  for (const AddedColumn& a : kAddedColumns) {
    if (table.compare(QStringView(a.table), Qt::CaseInsensitive) == 0 &&
        column.compare(QStringView(a.column), Qt::CaseInsensitive) == 0 &&
        type.compare(QStringView(a.typeText), Qt::CaseInsensitive) == 0)
      return QString::fromUtf16(a.declaration);
  }
  return QString();
}

QString SchemaCatalog::AddedColumnDeclaration(const QString& table, const QString& column) {
  for (const AddedColumn& a : kAddedColumns) {
    if (table.compare(QStringView(a.table), Qt::CaseInsensitive) == 0 &&
        column.compare(QStringView(a.column), Qt::CaseInsensitive) == 0)
      return QString::fromUtf16(a.declaration);
  }
  return QString();
}

}  // namespace database
