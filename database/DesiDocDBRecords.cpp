// Generic operations that count, find, delete and list rows of any table of the schema.

#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureTexts.h"
#include "platform/db/Recordset.h"

using namespace Qt::StringLiterals;
using database::schema;
using platform::db::Binds;

namespace {

// The ID column that RecordsCount reports for the catalogue tables that have one.
QString countedIdColumn(const QString& table) {
  // The comparison is with the table name as the schema catalogue returns it. For another table
  // the result is empty, and RecordsCount then leaves the caller's rid alone.
  if (table == u"DOCUMS"_s) return u"DOCUM_ID"_s;
  if (table == u"MATES"_s) return u"MATE_ID"_s;
  if (table == u"NAIMS"_s) return u"NAIM_ID"_s;
  if (table == u"PRCHS"_s) return u"PRCH_ID"_s;
  return QString();
}

}  // namespace

// For callers that need only the number: the ID found by the full overload is dropped.
qint64 clsDesiDocDB::RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1,
                                  const QString& fld2, const QString& vlu2, const QString& fld3,
                                  const QString& vlu3) {
  qint64 rid = 0;
  return RecordsCount(tbl, fld1, vlu1, fld2, vlu2, fld3, vlu3, rid);
}

// Returns -1 when vlu1 is empty, there is no connection or the count could not be read, so 0 does
// mean that no row matched. rid is written only when exactly one row matches in a table known to
// countedIdColumn; the caller should set it beforehand to tell the cases apart.
qint64 clsDesiDocDB::RecordsCount(const QString& tbl, const QString& fld1, const QString& vlu1,
                                  const QString& fld2, const QString& vlu2, const QString& fld3,
                                  const QString& vlu3, qint64& rid) {
  if (vlu1.isEmpty()) return -1;
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  qint64 count = -1;
  Commun::GuardVoid(
      u"RecordsCount"_s,
      [&] {
        try {
          count = -1;
          const QString t = schema().table(tbl);
          // The condition is built once and serves both the count and the ID query, so the two
          // look at the same rows. Given fld1 and fld3 but no fld2, it reads "FROM t WHERE a = :v1
          // AND c = :v3"; the binds are named, so the gap does no harm.
          QString condition = u"FROM %1 WHERE %2 = :v1"_s.arg(t, schema().column(t, fld1));
          Binds binds{{u":v1"_s, vlu1}};
          // A condition is added when its column is given, whatever its value.
          if (!fld2.isEmpty()) {
            condition += u" AND %1 = :v2"_s.arg(schema().column(t, fld2));
            binds.append({u":v2"_s, vlu2});
          }
          if (!fld3.isEmpty()) {
            condition += u" AND %1 = :v3"_s.arg(schema().column(t, fld3));
            binds.append({u":v3"_s, vlu3});
          }
          platform::db::Connection& conn = bracket.connection();
          count = conn.scalar(u"SELECT COUNT(*) "_s + condition, binds).toLongLong();
          const QString idColumn = countedIdColumn(t);
          // With two or more matches there is no single ID to report, so the second query is not
          // run.
          if (count == 1 && !idColumn.isEmpty()) {
            const QVariant id = conn.scalar(u"SELECT %1 "_s.arg(idColumn) + condition, binds);
            if (id.isValid()) rid = id.toLongLong();
          }
        } catch (const platform::db::Refused& e) {
          // The message names what was being counted after the description.
          throw platform::db::Refused(e.code(), e.description() + tbl + fld1 + vlu1);
        } catch (const platform::Error& e) {
          // The error number is kept and only the text grows. The parts are joined without
          // separators: MATES, MATE and Steel end the message as "MATESMATESteel".
          throw platform::Error(e.description() + tbl + fld1 + vlu1, e.number());
        }
      },
      Commun::ErrSep::Blank);
  return count;
}

// Deletes, despite its name, and returns the number of rows removed: 0 when none has this ID, -1
// on failure.
qint64 clsDesiDocDB::RecordIsDelete(const QString& tbl, const QString& fld, qint64 rid) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"RecordIsDelete"_s, qint64(-1),
      [&] {
        const QString t = schema().table(tbl);
        return bracket.connection().execute(
            u"DELETE FROM %1 WHERE %2 = :rid"_s.arg(t, schema().column(t, fld)), {{u":rid"_s, rid}});
      },
      Commun::ErrSep::Blank);
}

// Removes every row whose column equals the value, so the result can exceed 1. PrchMateTransfer
// relies on -1 for a failure already reported and 0 for nothing found. No transaction is opened
// here, which lets the caller's transaction undo the removal.
qint64 clsDesiDocDB::RecordDeleteByVal(const QString& tbl, const QString& fld, const QString& sVal) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"RecordDeleteByVal"_s, qint64(-1),
      [&] {
        const QString t = schema().table(tbl);
        return bracket.connection().execute(u"DELETE FROM %1 WHERE %2 = :v"_s.arg(t, schema().column(t, fld)),
                                            {{u":v"_s, sVal}});
      },
      Commun::ErrSep::BlankTwoCr);
}

// The result is a count, with -1 for a failure. Test it with "> 0": taken as a bool, -1 would read
// as "exists".
qint64 clsDesiDocDB::RecordIsExist(const QString& sTbl, const QString& sFld, const QString& sVlu) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"RecordIsExist"_s, qint64(-1),
      [&] {
        const QString t = schema().table(sTbl);
        return bracket.connection()
            .scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = :v"_s.arg(t, schema().column(t, sFld)),
                    {{u":v"_s, sVlu}})
            .toLongLong();
      },
      Commun::ErrSep::Blank);
}

// False stands for an empty table as well as for a missing connection or a failed read.
bool clsDesiDocDB::RecordsIsExist(const QString& sTbl) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  return Commun::Guard(
      u"RecordsIsExist"_s, false,
      [&] {
        return bracket.connection()
                   .scalar(u"SELECT COUNT(*) FROM %1"_s.arg(schema().table(sTbl)))
                   .toLongLong() > 0;
      },
      Commun::ErrSep::Blank);
}

// The list has at least one element: a single empty string when nothing was read. Values are
// gathered directly in the list returned, so a read that fails midway still gives those read
// before it.
QStringList clsDesiDocDB::ExtractFromField(const QString& tbl, const QString& fld,
                                           const QString& sFieldOrderBy, const QString& sWhereFld,
                                           const QString& sWhereVal, bool bIsWorker) {
  QStringList list{QString()};
  ConnBracket bracket(*this);
  if (!bracket) return list;
  if (bIsWorker) {
    // The flag only checks the users table; it changes neither the statement nor the result.
    if (TableIsExist(u"USERS"_s)) ColumnIsExist(u"USERS"_s, u"WORKER"_s);
  }
  Commun::GuardVoid(
      u"ExtractFromField"_s,
      [&] {
        list = QStringList{QString()};
        const QString t = schema().table(tbl);
        const QString f = schema().column(t, fld);
        QString condition;
        Binds binds;
        // Both the column and the value are needed for the filter. An empty value drops it and
        // lists the whole table, whereas RecordsCount applies its second and third conditions
        // whatever their values.
        if (!sWhereFld.isEmpty() && !sWhereVal.isEmpty()) {
          condition = u" WHERE %1 = :w"_s.arg(schema().column(t, sWhereFld));
          binds.append({u":w"_s, sWhereVal});
        }
        // Without an order column the values come once each, sorted by themselves. With one,
        // repeats stay: three rows holding A, A and B give three entries, in the order of that
        // other column.
        const QString sql = sFieldOrderBy.isEmpty()
                                ? u"SELECT DISTINCT %1 FROM %2%3 ORDER BY %1"_s.arg(f, t, condition)
                                : u"SELECT %1 FROM %2%3 ORDER BY %4"_s.arg(f, t, condition,
                                                                           schema().column(t, sFieldOrderBy));
        bool first = true;
        for (auto rs = bracket.connection().openRecordset(sql, binds); !rs.eof(); rs.moveNext()) {
          const platform::db::Field value = rs.field(0);
          // NULL is passed over, but a stored empty text is kept as a value. That is why a flag,
          // and not a test for an empty list[0], tells whether the placeholder was already
          // replaced.
          if (value.isNull()) continue;
          if (first)
            list[0] = StrFromField(value);
          else
            list.append(StrFromField(value));
          first = false;
        }
      },
      Commun::ErrSep::Blank);
  return list;
}

// Gives the same list shape as ExtractFromField, one empty string when there is no worker to name.
QStringList clsDesiDocDB::ExtractWorkers() {
  QStringList list{QString()};
  ConnBracket bracket(*this);
  if (!bracket) return list;
  // The table is checked first, and the short-circuit keeps the column checks from running when it
  // is absent. A database without these columns yields the placeholder list.
  if (!TableIsExist(u"USERS"_s) || !ColumnIsExist(u"USERS"_s, u"LAST_NAME"_s) ||
      !ColumnIsExist(u"USERS"_s, u"WORKER"_s))
    return list;
  Commun::GuardVoid(
      u"ExtractWorkers"_s,
      [&] {
        list = QStringList{QString()};
        bool first = true;
        // Yes/No columns are tested as non-zero: a stored 1 and a stored -1 both mean yes.
        for (auto rs = bracket.connection().openRecordset(
                 u"SELECT DISTINCT LAST_NAME FROM USERS WHERE WORKER <> 0 ORDER BY LAST_NAME"_s);
             !rs.eof(); rs.moveNext()) {
          const QString name = StrFromField(rs.field(0));
          // Empty names are dropped here, so an empty first element can only be the placeholder.
          if (name.isEmpty()) continue;
          if (first)
            list[0] = name;
          else
            list.append(name);
          first = false;
        }
      },
      Commun::ErrSep::Blank);
  return list;
}

// Returns -1 for an empty text, no match or a failure. The statement sets no order, so where
// several rows match, nothing fixes which ID comes back; RecordsCount with rid is the one that
// insists on a single match.
qint64 clsDesiDocDB::IDFromDB(const QString& tbl, const QString& fldID, const QString& fld,
                              const QString& txt) {
  if (txt.isEmpty()) return -1;
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"IDFromDB"_s, qint64(-1),
      [&] {
        const QString t = schema().table(tbl);
        const QVariant id = bracket.connection().scalar(
            u"SELECT %1 FROM %2 WHERE %3 = :t"_s.arg(schema().column(t, fldID), t, schema().column(t, fld)),
            {{u":t"_s, txt}});
        return id.isValid() ? id.toLongLong() : qint64(-1);
      },
      Commun::ErrSep::Blank);
}

// Returns -1 for an empty table and for a failure alike, so a caller cannot tell the two apart.
qint64 clsDesiDocDB::MaxCounterValue(const QString& tbl, const QString& fld) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"MaxCounterValue"_s, qint64(-1),
      [&] {
        const QString t = schema().table(tbl);
        const QVariant max =
            bracket.connection().scalar(u"SELECT MAX(%1) FROM %2"_s.arg(schema().column(t, fld), t));
        // MAX over no rows is NULL in SQL. Whether that arrives as an invalid value or as one
        // converting to 0, it ends as -1 below; a highest stored value of 0 does too, while 57 is
        // returned as 57.
        const qint64 value = max.isValid() ? max.toLongLong() : 0;
        return value == 0 ? qint64(-1) : value;
      },
      Commun::ErrSep::Blank);
}
