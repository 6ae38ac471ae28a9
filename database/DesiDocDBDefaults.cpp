// Per-computer default texts of the title block: one row of SETTS per computer, keyed by its
// name, with one column per attribute that can have a default (the window field's tag, which is
// also the attribute's DOCUS column). Which attributes have one, and when it is taken, is their
// row in the catalogue of attributes.

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/LetterParts.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/attribs/AttributeRows.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using platform::db::Transaction;

namespace {

using attribs::Attribute;
using attribs::Default;
using attribs::Face;

// The attribute whose default a SETTS column holds; none for CMPU and any column that is no
// default.
std::optional<Attribute> defaultOf(const QString& column) {
  for (const attribs::AttributeRow& row : attribs::kRows)
    if (row.setts != Default::None && column == QStringView(row.docus.column)) return row.id;
  return std::nullopt;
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
          const std::optional<Attribute> attribute = defaultOf(name);
          if (!attribute) continue;
          const QString value = StrFromField(rs.field(name));
          switch (attribs::Row(*attribute).setts) {
            case Default::Letters: {
              // Whatever letters the record holds, every non-empty part of the default goes over.
              const auto parts = database::LetterParts(value);
              for (int i = 0; i < 3; ++i) {
                const QString letter = QString(parts[i]).remove(u',');
                if (!letter.isEmpty()) oAD.setValue(attribs::Nth(Attribute::Lit1, i), Face::Current, letter);
              }
              break;
            }
            case Default::CustomerIndex:
              if (oAD.value(*attribute, Face::Current).isEmpty())
                oAD.setValue(*attribute, Face::Current, bVelt089 ? u"В"_s : value);
              break;
            case Default::WhenOneLineEmpty:
              if (oAD.value(*attribute, Face::OneLine).isEmpty())
                oAD.setValue(*attribute, Face::Current, value);
              break;
            case Default::WhenEmpty:
              if (oAD.value(*attribute, Face::Current).isEmpty())
                oAD.setValue(*attribute, Face::Current, value);
              break;
            case Default::None:
              break;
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
