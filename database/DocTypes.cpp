// The catalogue of document types: reading it, its order by weight and the user's order, the
// favourite marks, and the conversions between type names and codes.

#include "database/DocTypes.h"

#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "frame/SortTables.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace database::tdoc {

QString NumbText(qsizetype index) { return u"%1"_s.arg(qMin<qsizetype>(index, 999), 3, 10, QChar(u'0')); }

}  // namespace database::tdoc

namespace {

using namespace database;

const QString kTdocs = u"TDOCS"_s;
// Three blanks stand between a type name and its code in the type list.
const QString kNameCodeGap = u"   "_s;

// A key given as text, as a whole number; anything else is a type mismatch.
qint64 keyNumber(const QString& id) {
  bool ok = false;
  const qint64 n = vb::Trim(id).toLongLong(&ok);
  if (!ok) throw platform::Error(u"Несоответствие типа: \"%1\""_s.arg(id), 13);
  return n;
}

void swapRows(CacheTable& t, int a, int b) {
  for (int c = 0; c < t.columns(); ++c) std::swap(t(c, a), t(c, b));
}

}  // namespace

CacheTable clsDesiDocDB::DocTypeFromDB() {
  CacheTable catalogue(tdoc::kColumns, 0);
  ConnBracket bracket(*this);
  if (!bracket) return catalogue;
  const bool read = Commun::GuardVoid(
      u"DocTypeFromDB"_s,
      [&] {
        catalogue = CacheTable(tdoc::kColumns, 0);
        ColumnIsExist(kTdocs, u"OSNA"_s, u"CHAR(255)"_s);
        auto rs = bracket.connection().openRecordset(
            u"SELECT * FROM TDOCS WHERE SPDS = 0 ORDER BY WDOC, TDOC_ID"_s);
        for (; !rs.eof(); rs.moveNext()) {
          const QString type = StrFromField(rs, u"TDOC"_s);
          if (type.isEmpty()) continue;
          const int r = catalogue.rows();
          catalogue.resizeRows(r + 1);
          catalogue(tdoc::kId, r) = StrFromField(rs, u"TDOC_ID"_s);
          catalogue(tdoc::kCode, r) = StrFromField(rs, u"CDOC"_s);
          catalogue(tdoc::kMultiplyAsDirected, r) = StrFromField(rs, u"MULTIPLY_AS_DIRECTED"_s);
          catalogue(tdoc::kType, r) = type;
          // The breaks of the title block (OSNA) win over those of the specification (SP).
          QString breaks = StrFromField(rs, u"OSNA"_s);
          if (breaks.isEmpty()) breaks = StrFromField(rs, u"SP"_s);
          catalogue(tdoc::kTypeMultiLine, r) = NumCrLfToMultiLine(type, breaks);
          catalogue(tdoc::kFormat, r) = StrFromField(rs, u"SDOC"_s);
          catalogue(tdoc::kGdoc, r) = StrFromField(rs, u"GDOC"_s);
          catalogue(tdoc::kNumb, r) = StrFromField(rs, u"NUMB"_s);
          catalogue(tdoc::kWeight, r) = StrFromField(rs, u"WDOC"_s);
          catalogue(tdoc::kFavour, r) = clsDesiDocDB::YesNoFromField(rs, u"FAVOUR"_s);
        }
      },
      Commun::ErrSep::Blank);
  if (!read) catalogue = CacheTable(tdoc::kColumns, 0);
  return catalogue;
}

QStringList clsDesiDocDB::DocTypeFromDB(const QString& fld) {
  const QStringList none{QString()};
  ConnBracket bracket(*this);
  if (!bracket) return none;
  QStringList list;
  const bool read = Commun::GuardVoid(
      u"DocTypeFromDB"_s,
      [&] {
        list.clear();
        ColumnIsExist(kTdocs, u"OSNA"_s, u"CHAR(255)"_s);
        const QString column = SchemaCatalog::instance().column(kTdocs, fld);
        struct Entry {
          QString value, code;
        };
        QList<Entry> entries;
        {
          auto rs = bracket.connection().openRecordset(u"SELECT * FROM TDOCS ORDER BY WDOC, TDOC_ID"_s);
          for (; !rs.eof(); rs.moveNext()) {
            if (rs.field(column).isNull()) continue;
            entries.append({StrFromField(rs.field(column)), StrFromField(rs, u"CDOC"_s)});
          }
        }
        for (const Entry& e : entries) {
          // Equal names are told apart by their codes: «Перечень элементов   ПЭ3».
          const bool shared = RecordsCount(kTdocs, u"TDOC"_s, e.value) >= 2;
          list << (shared ? e.value + kNameCodeGap + e.code : e.value);
        }
      },
      Commun::ErrSep::Blank);
  return read && !list.isEmpty() ? list : none;
}

void clsDesiDocDB::SortTDocByWeight(CacheTable& arrTDoc, int l, int h) {
  if (l >= h) return;
  auto keyAt = [&](qsizetype row) -> const QString& { return arrTDoc(tdoc::kWeight, int(row)); };
  auto less = [](const QString& a, const QString& b) { return frame::sorting::codeUnitLess(a, b); };
  auto swap = [&](qsizetype a, qsizetype b) { swapRows(arrTDoc, int(a), int(b)); };
  // A failure (a table without the weight column) passes to the caller's handler.
  auto runRange = [](auto&& partition) {
    partition();
    return true;
  };
  frame::sorting::QuickSort<QString>(l, h, keyAt, less, swap, runRange);
}

qint64 clsDesiDocDB::DocTypeShift(const QString& sId, const QString& sNumb, CacheTable& arrTDocDB) {
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  const QString sql = u"UPDATE TDOCS SET NUMB = :numb WHERE TDOC_ID = :id"_s;
  return Commun::Guard(
      u"DocTypeShift"_s, qint64(0),
      [&] {
        platform::db::Connection& conn = bracket.connection();
        if (!sId.isEmpty() && !sNumb.isEmpty())
          return conn.execute(sql, {{u":numb"_s, sNumb}, {u":id"_s, keyNumber(sId)}});
        if (arrTDocDB.rows() > 0) SortTDocByWeight(arrTDocDB, 0, arrTDocDB.rows() - 1);
        // All rows or none: a failure midway leaves the old order whole.
        platform::db::Transaction tx(conn);
        qint64 changed = 0;
        for (int i = 0; i < arrTDocDB.rows(); ++i) {
          changed += conn.execute(
              sql, {{u":numb"_s, tdoc::NumbText(i)}, {u":id"_s, keyNumber(arrTDocDB(tdoc::kId, i))}});
        }
        tx.commit();
        return changed;
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::FavourToDB(const QString& tbl, const QString& id, bool bAddToDb) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"FavourToDB"_s, qint64(-1),
      [&] {
        QString key;
        if (vb::TextEquals(tbl, kTdocs))
          key = u"TDOC_ID"_s;
        else if (vb::TextEquals(tbl, u"PRCHS"_s))
          key = u"PRCH_ID"_s;
        else if (vb::TextEquals(tbl, u"MATES"_s))
          key = u"MATE_ID"_s;
        else
          throw platform::Error(u"Таблица %1 не имеет отметки избранного"_s.arg(tbl));
        const QString table = SchemaCatalog::instance().table(tbl);
        return bracket.connection().execute(u"UPDATE %1 SET FAVOUR = :mark WHERE %2 = :id"_s.arg(table, key),
                                            {{u":mark"_s, bAddToDb ? 1 : 0}, {u":id"_s, keyNumber(id)}});
      },
      Commun::ErrSep::Blank);
}

QString clsDesiDocDB::DocumCodeByDocumType(const QString& sTDoc, const QString& sCdoc) {
  // An entry of the type list with its code after three blanks needs no query.
  if (const qsizetype p = vb::InStr(sTDoc, kNameCodeGap)) return vb::Trim(vb::Mid(sTDoc, p));
  ConnBracket bracket(*this);
  if (!bracket) return QString();
  QString code;
  Commun::GuardVoid(
      u"DocumCodeByDocumType"_s,
      [&] {
        const qint64 count = RecordsCount(kTdocs, u"TDOC"_s, sTDoc);
        if (count < 1) return;
        if (count > 1) {
          code = sCdoc;  // the name alone does not say which of its types is meant
          return;
        }
        const QVariant v =
            bracket.connection().scalar(u"SELECT CDOC FROM TDOCS WHERE TDOC = :t"_s, {{u":t"_s, sTDoc}});
        code = v.isValid() && !v.isNull() ? v.toString() : QString();
      },
      Commun::ErrSep::Blank);
  return code;
}

QString clsDesiDocDB::DocumTypeByDocumCode(const QString& sCdoc) {
  ConnBracket bracket(*this);
  if (!bracket) return QString();
  QString type;
  Commun::GuardVoid(
      u"DocumTypeByDocumCode"_s,
      [&] {
        // «ОП.2» is the code ОП; a code that begins with its point («.Д») is taken whole.
        QString code = sCdoc;
        if (const qsizetype p = vb::InStr(code, u"."_s); p >= 2) code = vb::Left(code, p - 1);
        if (RecordsCount(kTdocs, u"CDOC"_s, code) < 1) return;
        const QVariant v =
            bracket.connection().scalar(u"SELECT TDOC FROM TDOCS WHERE CDOC = :c"_s, {{u":c"_s, code}});
        type = v.isValid() && !v.isNull() ? v.toString() : QString();
      },
      Commun::ErrSep::Blank);
  return type;
}
