// Schema upkeep: whether tables and columns exist, and adding the columns the program adds.

#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"

using namespace Qt::StringLiterals;

namespace {

bool containsIgnoringCase(const QStringList& names, const QString& name) {
  for (const QString& n : names) {
    if (n.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

bool clsDesiDocDB::TableIsExist(const QString& tbl) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  return Commun::Guard(
      u"TableIsExist"_s, false, [&] { return bracket.connection().hasTable(tbl); },
      Commun::ErrSep::Blank);
}

bool clsDesiDocDB::ColumnIsExist(const QString& tbl, const QString& fld, const QString& sTypeData) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  return Commun::Guard(
      u"ColumnIsExist"_s, false,
      [&] {
        platform::db::Connection& conn = bracket.connection();
        if (containsIgnoringCase(conn.columns(tbl), fld)) return true;
        if (sTypeData.isEmpty()) return false;
        // Only the columns the program is known to add, with the declaration fixed in code.
        const QString declaration = database::SchemaCatalog::AddedColumnDeclaration(tbl, fld, sTypeData);
        if (declaration.isEmpty())
          throw platform::Error(
              u"Столбец %1.%2 типа %3 не добавляется программой"_s.arg(tbl, fld, sTypeData));
        const auto& schema = database::SchemaCatalog::instance();
        conn.execute(
            u"ALTER TABLE %1 ADD %2 %3"_s.arg(schema.table(tbl), schema.column(tbl, fld), declaration));
        return true;
      },
      Commun::ErrSep::Blank);
}

bool clsDesiDocDB::FieldAdd(const QString& tbl, const QString& fld) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  if (!TableIsExist(tbl)) return false;
  return Commun::Guard(
      u"FieldAdd"_s, false,
      [&] {
        const QString declaration = database::SchemaCatalog::AddedColumnDeclaration(tbl, fld);
        if (declaration.isEmpty())
          throw platform::Error(u"Столбец %1.%2 не добавляется программой"_s.arg(tbl, fld));
        if (!ColumnIsExist(tbl, fld)) {
          const auto& schema = database::SchemaCatalog::instance();
          bracket.connection().execute(
              u"ALTER TABLE %1 ADD %2 %3"_s.arg(schema.table(tbl), schema.column(tbl, fld), declaration));
        }
        return ColumnIsExist(tbl, fld);
      },
      Commun::ErrSep::Blank);
}
