// Per-computer default texts of the title block: one row of SETTS per computer, keyed by its
// name, with one column per attribute code that can have a default.

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/LetterParts.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using platform::db::Transaction;

namespace {

// A default code of SETTS and the record members it fills: `test` must be empty for the default
// to be taken, `set` receives it through its plain setter. NAIM, MATE and FIRM are tested on
// their one-line forms, so a name of line breaks and blanks alone counts as empty. LITE and ICUS
// have rules of their own (AttribsGetByDefault).
struct DefaultColumn {
  const char16_t* code;
  const char16_t* test;
  const char16_t* set;
};

// clang-format off
constexpr DefaultColumn kDefaults[] = {
    {u"PROJ", u"aProj",      u"aProj"}, {u"PERV", u"aPerv",      u"aPerv"}, {u"OBOZ", u"aOboz",      u"aOboz"},
    {u"ADDB", u"aAddb",      u"aAddb"}, {u"JOB7", u"aJob7",      u"aJob7"}, {u"JOB8", u"aJob8",      u"aJob8"},
    {u"JOB9", u"aJob9",      u"aJob9"}, {u"DESI", u"aDesi",      u"aDesi"}, {u"CHEC", u"aChec",      u"aChec"},
    {u"TCON", u"aTcon",      u"aTcon"}, {u"ADDF", u"aAddf",      u"aAddf"}, {u"NCON", u"aNcon",      u"aNcon"},
    {u"APPR", u"aAppr",      u"aAppr"}, {u"FAM7", u"aFam7",      u"aFam7"}, {u"FAM8", u"aFam8",      u"aFam8"},
    {u"FAM9", u"aFam9",      u"aFam9"}, {u"NAIM", u"aNaimForDB", u"aNaim"}, {u"MATE", u"aMateForDB", u"aMate"},
    {u"LITE", nullptr,       nullptr},  {u"FIRM", u"aFirmForDB", u"aFirm"}, {u"ATOP", u"aAtop",      u"aAtop"},
    {u"ALIT", u"aAlit",      u"aAlit"}, {u"ADOC", u"aAdoc",      u"aAdoc"}, {u"ICUS", nullptr,       nullptr},
};
// clang-format on

const DefaultColumn* defaultColumn(const QString& name) {
  for (const DefaultColumn& d : kDefaults) {
    if (name == QStringView(d.code)) return &d;
  }
  return nullptr;
}

// The column of SETTS that a default is stored in. The key column is not a default: storing
// into it would move the computer's row.
QString settingColumn(const QString& sFld) {
  const QString column = database::SchemaCatalog::instance().column(u"SETTS"_s, sFld);
  if (column == u"CMPU"_s) throw platform::Error(u"Столбец %1 не хранит текст по умолчанию"_s.arg(column));
  return column;
}

// The statement that creates a computer's row, once: a second computer's start at the same
// moment cannot make it twice.
const QString kInsertComputer =
    u"INSERT INTO SETTS (CMPU) SELECT :cmpu WHERE NOT EXISTS (SELECT 1 FROM SETTS WHERE CMPU = :cmpu)"_s;

// The whole text of a default that failed, as the message shows it.
QString failureText(const QString& name, const QString& description, const QString& label,
                    const QString& sql) {
  return name + u": "_s + description + u"\r\n"_s + label + sql;
}

}  // namespace

void clsDesiDocDB::AttribsGetByDefault(clsAttDoc& oAD, const QString& sCmpu, bool bVelt089) {
  if (sCmpu.isEmpty()) return;
  ConnBracket bracket(*this);
  if (!bracket) return;
  const qint64 count = RecordIsExist(u"SETTS"_s, u"CMPU"_s, sCmpu);
  Commun::GuardVoid(
      u"AttribsGetByDefault"_s,
      [&] {
        platform::db::Connection& conn = bracket.connection();
        if (count == 0) {
          conn.execute(kInsertComputer, {{u":cmpu"_s, sCmpu}});
          return;
        }
        if (count != 1) return;
        auto rs = conn.openRecordset(u"SELECT * FROM SETTS WHERE CMPU = :cmpu"_s, {{u":cmpu"_s, sCmpu}});
        if (rs.eof()) return;
        for (const QString& name : rs.fieldNames()) {
          const DefaultColumn* d = defaultColumn(name);
          if (!d) continue;  // CMPU and any column that is no default code
          const QString value = StrFromField(rs.field(name));
          if (name == u"LITE"_s) {
            // Whatever letters the record holds, every non-empty part of the default goes over.
            const auto parts = database::LetterParts(value);
            const char16_t* cells[] = {u"aLit1", u"aLit2", u"aLit3"};
            for (int i = 0; i < 3; ++i) {
              const QString letter = QString(parts[i]).remove(u',');
              if (!letter.isEmpty()) oAD.LetByName(QString::fromUtf16(cells[i]), letter);
            }
          } else if (name == u"ICUS"_s) {
            if (oAD.aIcus().isEmpty()) oAD.aIcus(bVelt089 ? u"В"_s : value);
          } else if (oAD.GetByName(QString::fromUtf16(d->test)).toString().isEmpty()) {
            oAD.LetByName(QString::fromUtf16(d->set), value);
          }
        }
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::AttribSetByDefault(const QString& sFld, const QString& sVal, const QString& sCmpu) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  qint64 result = -1;
  QString sql;
  Commun::GuardWith(
      [&](const QString& description) {
        Commun::ShowMessage(failureText(u"AttribSetByDefault"_s, description, u"sSQL = "_s, sql));
      },
      false,
      [&] {
        result = -1;
        platform::db::Connection& conn = bracket.connection();
        const QString column = settingColumn(sFld);
        // Counting, creating the row and storing under one write lock.
        Transaction tx(conn);
        qint64 count = RecordIsExist(u"SETTS"_s, u"CMPU"_s, sCmpu);
        if (count == 0) {
          sql = kInsertComputer;
          count = conn.execute(sql, {{u":cmpu"_s, sCmpu}});
        }
        if (count == 1) {
          sql = u"UPDATE SETTS SET %1 = :val WHERE CMPU = :cmpu"_s.arg(column);
          result = conn.execute(sql, {{u":val"_s, sVal}, {u":cmpu"_s, sCmpu}});
        }
        tx.commit();
        return true;
      });
  return result;
}

qint64 clsDesiDocDB::SaveSettingDB(const QString& sFld, const QString& sVal, const QString& sCmpu) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  QString update;
  return Commun::GuardWith(
      [&](const QString& description) {
        Commun::ShowMessage(failureText(u"SaveSettingDB"_s, description, u"sSQL1 = "_s, update));
      },
      qint64(-1),
      [&] {
        platform::db::Connection& conn = bracket.connection();
        update = u"UPDATE SETTS SET %1 = :val WHERE CMPU = :cmpu"_s.arg(settingColumn(sFld));
        const platform::db::Binds binds{{u":val"_s, sVal}, {u":cmpu"_s, sCmpu}};
        Transaction tx(conn);
        qint64 count = conn.execute(update, binds);
        if (count != 1) {
          count = conn.execute(kInsertComputer, {{u":cmpu"_s, sCmpu}});
          if (count == 1) count = conn.execute(update, binds);
        }
        tx.commit();
        return count;
      });
}

QString clsDesiDocDB::GetSettingDB(const QString& sFld, const QString& sCmpu) {
  ConnBracket bracket(*this);
  if (!bracket) return QString();
  QString sql;
  return Commun::GuardWith(
      [&](const QString& description) {
        Commun::ShowMessage(failureText(u"GetSettingDB"_s, description, u"sSQL = "_s, sql));
      },
      QString(),
      [&] {
        sql = u"SELECT %1 FROM SETTS WHERE CMPU = :cmpu"_s.arg(
            database::SchemaCatalog::instance().column(u"SETTS"_s, sFld));
        auto rs = bracket.connection().openRecordset(sql, {{u":cmpu"_s, sCmpu}});
        return rs.eof() ? QString() : StrFromField(rs.field(0));
      });
}
