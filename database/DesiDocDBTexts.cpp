// Generic operations that store texts: value lists, catalogue texts with their line breaks,
// single column updates; and the helpers that turn multi-line texts into one line and back.

#include <QDateTime>

#include <charconv>

#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using database::schema;
using platform::db::Transaction;

namespace {

// A break position read from a stored list: a whole number from 1 on.
qint64 breakPosition(const QString& text) {
  const qint64 p = vb::CLng(text);
  if (p < 1) throw platform::Error(u"Недопустимый вызов процедуры или недопустимый аргумент"_s, 5);
  return p;
}

// s with a line break at position p: the part before it and the part from it, each without outer
// blanks, joined by CR LF.
QString breakAt(const QString& s, qint64 p) {
  return vb::Trim(vb::Left(s, p - 1)) + vb::kCrLf + vb::Trim(vb::Mid(s, p));
}

// Puts the line breaks of a stored position list back into s, every position in order; a
// position beyond the text, after the first, ends the text with a line break. On a position that
// cannot be read, s holds the text as far as it was restored.
void putBreaksBack(QString& s, const QString& list) {
  if (list.isEmpty()) return;
  const QStringList pieces = vb::Split(list, u","_s);
  s = breakAt(s, breakPosition(pieces.at(0)));
  for (qsizetype i = 1; i < pieces.size(); ++i) {
    if (pieces.at(i).isEmpty()) return;  // a list ending in a comma
    const qint64 q = breakPosition(pieces.at(i));
    s = s.size() < q ? s + vb::kCrLf : breakAt(s, q);
  }
}

// The key column of a table: its numeric ID where it has one, else SQLite's own row number.
QString idColumnOrRowid(const QString& table, const QString& textColumn) {
  const QString id = textColumn + u"_ID"_s;
  return schema().hasColumn(table, id) ? schema().column(table, id) : u"rowid"_s;
}

}  // namespace

QString clsDesiDocDB::StrFromField(const platform::db::Field& field) { return StrFromValue(field.value()); }

QString clsDesiDocDB::StrFromValue(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return QString();
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString();
    case QMetaType::Double:
      return vb::CStrDbl(v.toDouble());
    case QMetaType::LongLong:
    case QMetaType::Int:
      return StrFromInteger(v.toLongLong());
    case QMetaType::Bool:
      return v.toBool() ? u"True"_s : u"False"_s;
    case QMetaType::QByteArray:
      return QString::fromUtf8(v.toByteArray());
    default:
      return v.toString();
  }
}

QString clsDesiDocDB::StrFromInteger(qint64 value) {
  // As QString::number writes it, without its detour through the number formatting of locales:
  // a register of tens of thousands of entries reads every key so.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  return QString::fromLatin1(digits, written.ptr - digits);
}

QString clsDesiDocDB::StrFromField(const platform::db::Recordset& rs, const QString& name) {
  try {
    return StrFromField(rs.field(name));
  } catch (const platform::Error&) {
    return QString();  // after the last row, or no such field: nothing to read
  }
}

QString clsDesiDocDB::YesNoFromField(const platform::db::Recordset& rs, const QString& name) {
  const QString v = StrFromField(rs, name);
  if (v.isEmpty() || v == u"True"_s || v == u"False"_s) return v;
  return v == u"0"_s ? u"False"_s : u"True"_s;
}

void clsDesiDocDB::MultiLineToNumCrLf(const QString& sMultiLine, QString& text, QString& sNumCrLf) {
  text.clear();
  sNumCrLf.clear();
  if (sMultiLine.isEmpty()) return;
  QStringList positions;
  for (qsizetype p = vb::InStr(1, sMultiLine, vb::kCrLf); p > 0; p = vb::InStr(p + 1, sMultiLine, vb::kCrLf))
    positions << QString::number(p);
  text = vb::Replace(sMultiLine, vb::kCrLf, u" "_s);
  sNumCrLf = positions.join(u',');
}

QString clsDesiDocDB::NumCrLfToMultiLine(const QString& text, const QString& sNumCrLf) {
  if (text.isEmpty() || sNumCrLf.isEmpty()) return text;
  QString s = text;
  for (const QString& piece : vb::Split(sNumCrLf, u","_s)) {
    const qint64 p = breakPosition(piece);
    s = vb::Left(s, p - 1) + vb::kCrLf + vb::LTrim(vb::Mid(s, p));
  }
  return s;
}

QString clsDesiDocDB::TimeStamp() { return QDateTime::currentDateTime().toString(u"yyyyMMddHHmmss"_s); }

QString clsDesiDocDB::TextFromDBWidthCrLf(const QString& tbl, const QString& fld1, const QString& fld2,
                                          const QString& txt, qint64& rid) {
  QString s = txt;
  ConnBracket bracket(*this);
  if (!bracket) return s;
  Commun::GuardVoid(
      u"TextFromDBWidthCrLf"_s,
      [&] {
        s = txt;
        const QString t = schema().table(tbl);
        const QString f1 = schema().column(t, fld1);
        const QString id = schema().column(t, fld1 + u"_ID"_s);
        auto rs = bracket.connection().openRecordset(
            u"SELECT %1, %2, %3 FROM %4 WHERE %2 = :t"_s.arg(id, f1, schema().column(t, fld2), t),
            {{u":t"_s, txt}});
        if (rs.eof()) return;
        rid = rs.field(0).value().toLongLong();
        s = StrFromField(rs.field(1));
        const QString list = StrFromField(rs.field(2));
        rs.close();
        putBreaksBack(s, list);
      },
      Commun::ErrSep::Blank);
  return s;
}

TextsWithBreaks clsDesiDocDB::TextsFromDBWidthCrLf(const QString& tbl, const QString& fld1,
                                                   const QString& fld2) {
  TextsWithBreaks texts;
  ConnBracket bracket(*this);
  if (!bracket) return texts;
  Commun::GuardVoid(
      u"TextFromDBWidthCrLf"_s,
      [&] {
        texts.m_rows.clear();
        const QString t = schema().table(tbl);
        const QString f1 = schema().column(t, fld1);
        const QString id = schema().column(t, fld1 + u"_ID"_s);
        bracket.connection().readRows(
            u"SELECT %1, %2, %3 FROM %4"_s.arg(id, f1, schema().column(t, fld2), t), {},
            [&](const platform::db::Connection::Row& row) {
              // Only a text equals the text looked up ("fld1 = :t"); NULL and blobs never do.
              const QVariant stored = row.value(1);
              if (stored.typeId() != QMetaType::QString) return;
              const QString text = stored.toString();
              texts.m_rows.try_emplace(
                  platform::db::foldNoCase(text),
                  TextsWithBreaks::Row{row.value(0).toLongLong(), text, StrFromValue(row.value(2))});
            });
      },
      Commun::ErrSep::Blank);
  return texts;
}

QString TextsWithBreaks::text(const QString& txt, qint64& rid) const {
  auto form = m_forms.constFind(txt);
  if (form == m_forms.cend()) form = m_forms.insert(txt, platform::db::foldNoCase(txt));
  const auto found = m_rows.find(*form);
  if (found == m_rows.end()) return txt;
  const Row& row = found->second;
  rid = row.id;
  if (row.restored) return *row.restored;
  QString s;
  if (Commun::GuardVoid(
          u"TextFromDBWidthCrLf"_s,
          [&] {
            s = row.text;
            putBreaksBack(s, row.breaks);
          },
          Commun::ErrSep::Blank))
    row.restored = s;
  return s;
}

qint64 clsDesiDocDB::RecordInToDB(const QString& sTbl, const QString& sFld, const QString& fldCrLf,
                                  const QString& sMultiLine, qint64& rid) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  qint64 affected = -1;
  QString text;
  const bool done = Commun::GuardVoid(
      u"RecordInToDB"_s,
      [&] {
        affected = -1;
        const QString t = schema().table(sTbl);
        const QString f = schema().column(t, sFld);
        const QString id = schema().column(t, sFld + u"_ID"_s);
        const QString breaks = schema().column(t, fldCrLf);
        platform::db::Connection& conn = bracket.connection();
        Transaction tx(conn);
        m_loaders->MaskToDB(*this, sMultiLine, u"SP"_s);
        QString positions;
        MultiLineToNumCrLf(sMultiLine, text, positions);
        if (text.isEmpty()) {
          affected = conn.execute(u"DELETE FROM %1 WHERE %2 = :rid"_s.arg(t, id), {{u":rid"_s, rid}});
        } else if (rid == 0) {
          affected = conn.execute(u"UPDATE %1 SET %2 = :t, %3 = :p WHERE %2 = :t"_s.arg(t, f, breaks),
                                  {{u":t"_s, text}, {u":p"_s, positions}});
          if (affected == 0)
            affected = conn.execute(u"INSERT INTO %1 (%2, %3) VALUES (:t, :p)"_s.arg(t, f, breaks),
                                    {{u":t"_s, text}, {u":p"_s, positions}});
        } else if (rid >= 1) {
          affected = conn.execute(u"UPDATE %1 SET %2 = :t, %3 = :p WHERE %4 = :rid"_s.arg(t, f, breaks, id),
                                  {{u":t"_s, text}, {u":p"_s, positions}, {u":rid"_s, rid}});
        }
        tx.commit();
      },
      Commun::ErrSep::Blank);
  // The ID of the row that now holds the text (after a deletion the text is empty and rid stays).
  if (done) RecordsCount(sTbl, sFld, text, QString(), QString(), QString(), QString(), rid);
  return affected;
}

qint64 clsDesiDocDB::AttrToDB(const QString& sTbl, const QString& sFld, const QString& sVal) {
  if (sVal.isEmpty()) return 0;
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  return Commun::Guard(
      u"AttrToDB"_s, qint64(0),
      [&] {
        const QString t = schema().table(sTbl);
        const QString f = schema().column(t, sFld);
        // The write lock is taken before counting, so two users cannot both add the value.
        Transaction tx(bracket.connection());
        qint64 inserted = 0;
        if (RecordsCount(t, f, sVal) == 0)
          inserted =
              bracket.connection().execute(u"INSERT INTO %1 (%2) VALUES (:v)"_s.arg(t, f), {{u":v"_s, sVal}});
        tx.commit();
        return inserted;
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::FieldUpdate(const QString& tbl, const QString& fld, const QString& val,
                                 const QString& colWhere, qint64 rid, const QString& sValWhere) {
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  return Commun::Guard(
      u"FieldUpdate"_s, qint64(0),
      [&] {
        // The rows are always chosen by a column of the schema and a bound value; a condition
        // given as SQL text is not taken.
        if (colWhere.isEmpty())
          throw platform::Error(u"Не указан столбец условия отбора для таблицы %1"_s.arg(tbl));
        const QString t = schema().table(tbl);
        const QString sql = u"UPDATE %1 SET %2 = :v WHERE %3 = :w"_s.arg(t, schema().column(t, fld),
                                                                         schema().column(t, colWhere));
        const QVariant where = sValWhere.isEmpty() ? QVariant(rid) : QVariant(sValWhere);
        return bracket.connection().execute(sql, {{u":v"_s, val}, {u":w"_s, where}});
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::TextInToDB(const QString& sTbl, const QString& sFld, const QString& sFldCrLf,
                                const QString& sTxt, const QString& sNumCrLf, const QString& sCmpu,
                                const QString& sUser) {
  const QString text = vb::Trim(vb::Replace(sTxt, vb::kCrLf, u" "_s));
  if (sTxt.isEmpty() || text.isEmpty()) return -1;
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"TextInToDB"_s, qint64(-1),
      [&] {
        const QString t = schema().table(sTbl);
        const QString f = schema().column(t, sFld);
        const QString second = schema().column(t, sFldCrLf);
        const QString stamps = u"%1 = :cmpu, %2 = :usr, %3 = :now"_s.arg(
            schema().column(t, u"CMPU"_s), schema().column(t, u"USR"_s), schema().column(t, u"NOW"_s));
        const platform::db::Binds values{{u":t"_s, text},
                                         {u":p"_s, sNumCrLf},
                                         {u":cmpu"_s, sCmpu},
                                         {u":usr"_s, sUser},
                                         {u":now"_s, TimeStamp()}};
        platform::db::Connection& conn = bracket.connection();
        // Count and write under one write lock: another user cannot slip in a duplicate between.
        Transaction tx(conn);
        const qint64 n = RecordsCount(t, f, text);
        qint64 affected = 0;
        if (n == 0) {
          affected = conn.execute(
              u"INSERT INTO %1 (%2, %3, CMPU, USR, NOW) VALUES (:t, :p, :cmpu, :usr, :now)"_s.arg(t, f,
                                                                                                  second),
              values);
        } else if (n >= 1) {
          if (n > 1) {
            // Duplicates: the oldest row stays, the others go, and the kept row is updated below.
            const QString id = idColumnOrRowid(t, f);
            conn.execute(
                u"DELETE FROM %1 WHERE %2 = :t AND %3 <> (SELECT MIN(%3) FROM %1 WHERE %2 = :t)"_s.arg(t, f,
                                                                                                       id),
                {{u":t"_s, text}});
          }
          affected =
              conn.execute(u"UPDATE %1 SET %2 = :p, %3 WHERE %4 = :t"_s.arg(t, second, stamps, f), values);
        }
        tx.commit();
        return affected;
      },
      Commun::ErrSep::TwoCr);
}
