// Line-break masks: the pure steps and the members of the database class that learn and restore
// breaks.

#include "database/LineBreakMasks.h"

#include "database/CacheTable.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;

namespace database::masks {

namespace {

// Rows of arrMask allocated before it is filled; it grows beyond when MASKS holds more.
constexpr int kInitialRows = 10001;

const QString kMasks = u"MASKS"_s;

qint64 position(const QString& entry) {
  bool ok = false;
  const qint64 p = vb::Trim(entry).toLongLong(&ok);
  if (!ok) throw platform::Error(u"Несоответствие типа: \"%1\""_s.arg(entry), 13);
  if (p < 1) throw platform::Error(u"Недопустимый вызов процедуры или недопустимый аргумент"_s, 5);
  return p;
}

}  // namespace

const QStringList& ColumnKinds() {
  static const QStringList kinds{u"SP"_s,    u"SP_PRMA"_s, u"SP_PRMB"_s, u"PE"_s, u"VP"_s,
                                 u"VP_CD"_s, u"VP_SU"_s,   u"VS"_s,      u"VE"_s, u"OP"_s};
  return kinds;
}

int ColumnKindIndex(const QString& fld) { return int(ColumnKinds().indexOf(fld)); }

QString MaskFromString(const QString& text, const std::vector<clsDesiDocDB::CharClass>& classes) {
  QString mask = text;
  // Every class character stands for itself, so one pass per character gives what replacing
  // pair after pair gives.
  for (QChar& c : mask) {
    for (const clsDesiDocDB::CharClass& pair : classes) {
      if (pair.character == c) {
        c = pair.widthClass;
        break;
      }
    }
  }
  return mask;
}

QString MaskKey(const QString& mask) {
  QString key = mask;
  key.replace(u"/"_s + vb::kCrLf, u"/"_s);
  key.replace(u"-"_s + vb::kCrLf, u"-"_s);
  key.replace(vb::kCrLf, u" "_s);
  return key;
}

QString BreakPositions(const QString& multiLine) {
  QStringList list;
  for (qsizetype p = vb::InStr(multiLine, vb::kCrLf); p > 0; p = vb::InStr(p + 1, multiLine, vb::kCrLf))
    list << QString::number(p);
  return list.join(u',');
}

QString ApplyBreakPositions(const QString& text, const QString& positions) {
  QString s = text;
  for (const QString& entry : vb::Split(positions, u","_s)) {
    const qint64 n = position(entry);
    if (vb::Mid(s, n, 1) == u" "_s) {
      s = vb::Left(s, n - 1) + vb::kCrLf + vb::Mid(s, n + 1);
    } else {
      const QString before = vb::Left(s, n - 1);
      if (before.endsWith(u'-') || before.endsWith(u'/')) s = before + vb::kCrLf + vb::Mid(s, n);
    }
  }
  return s;
}

int FindKey(const CacheTable& arrMask, const QString& key) {
  if (arrMask.columns() < kColumns) return -1;
  for (int r = 0; r < arrMask.rows(); ++r)
    if (vb::TextEquals(arrMask(kKeyColumn, r), key)) return r;
  return -1;
}

void LoadMasks(clsDesiDocDB& db, CacheTable& arrMask) {
  clsDesiDocDB::ConnBracket bracket(db);
  if (!bracket) return;
  if (arrMask.columns() != kColumns) arrMask = CacheTable(kColumns, kInitialRows);
  int n = 0;
  Commun::GuardVoid(
      u"MaskArray"_s,
      [&] {
        auto rs = bracket.connection().openRecordset(
            u"SELECT * FROM MASKS WHERE length(MASK) > 0 AND MASK IS NOT NULL ORDER BY MASK"_s);
        for (; !rs.eof(); rs.moveNext(), ++n) {
          if (n >= arrMask.rows()) arrMask.resizeRows(n + 1);
          arrMask(kKeyColumn, n) = clsDesiDocDB::StrFromField(rs, u"MASK"_s);
          for (int k = 0; k < ColumnKinds().size(); ++k)
            arrMask(k, n) = clsDesiDocDB::StrFromField(rs, ColumnKinds().at(k));
        }
      },
      Commun::ErrSep::Blank);
  arrMask.resizeRows(n);
}

}  // namespace database::masks

using namespace database::masks;

qint64 clsDesiDocDB::MaskToDB(const QString& str, const QString& fldBR) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  qint64 result = -1;
  Commun::GuardVoid(
      u"MaskToDB"_s,
      [&] {
        // Only the ten position columns can be learned: the name goes into the statement.
        const int kind = ColumnKindIndex(vb::UCase(fldBR));
        if (kind < 0) throw platform::Error(u"Нет столбца разрывов строк \"%1\""_s.arg(fldBR));
        const QString column = ColumnKinds().at(kind);
        const QString mask = MaskFromString(str, arrCharClass);
        const QString positions = BreakPositions(mask);
        const QString key = MaskKey(mask);
        platform::db::Connection& conn = bracket.connection();
        // Update and insert under one write lock, so two users learning the same shape at once
        // cannot both insert it.
        platform::db::Transaction tx(conn);
        result = conn.execute(u"UPDATE MASKS SET %1 = :p WHERE MASK = :k"_s.arg(column),
                              {{u":p"_s, positions}, {u":k"_s, key}});
        if (result != 0) {
          tx.commit();
          const int row = FindKey(m_caches.arrMask, key);
          if (row >= 0) m_caches.arrMask(kind, row) = positions;
          return;
        }
        result = 0;
        result = conn.execute(u"INSERT INTO MASKS (MASK, %1) VALUES (:k, :p)"_s.arg(column),
                              {{u":k"_s, key}, {u":p"_s, positions}});
        tx.commit();
        m_caches.arrMask = CacheTable(kColumns, kInitialRows);
        LoadMasks(*this, m_caches.arrMask);
      },
      Commun::ErrSep::CrLf);
  return result;
}

QString clsDesiDocDB::StringWithBreak(const QString& str, const QString& fldBR) {
  if (str.isEmpty()) return str;
  ConnBracket bracket(*this);
  if (!bracket) return str;
  QString out = str;
  const bool done = Commun::GuardVoid(
      u"StringWithBreak"_s,
      [&] {
        const int kind = ColumnKindIndex(vb::UCase(fldBR));
        if (kind < 0) throw platform::Error(u"Нет столбца разрывов строк \"%1\""_s.arg(fldBR));
        const QVariant v =
            bracket.connection().scalar(u"SELECT %1 FROM MASKS WHERE MASK = :k"_s.arg(ColumnKinds().at(kind)),
                                        {{u":k"_s, MaskFromString(str, arrCharClass)}});
        const QString positions = v.isValid() && !v.isNull() ? v.toString() : QString();
        if (!positions.isEmpty()) out = ApplyBreakPositions(str, positions);
      },
      Commun::ErrSep::Blank);
  return done ? out : str;
}

QString clsDesiDocDB::StringWithBreak2(const QString& str, const QString& fld,
                                       const QString& sBreakSign) const {
  static const clsFunc func;
  const QString r = func.SingleString(str, u" ¶ "_s);
  const int kind = ColumnKindIndex(fld);
  if (r.isEmpty() || kind < 0) return r;
  // Without a database at start-up arrMask was never filled: no shape is known.
  const int row = FindKey(m_caches.arrMask, MaskFromString(r, arrCharClass));
  if (row < 0) return r;
  const QString positions = m_caches.arrMask(kind, row);
  if (positions.isEmpty()) return r;
  return vb::Replace(ApplyBreakPositions(r, positions), vb::kCrLf, sBreakSign);
}
