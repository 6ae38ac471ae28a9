// Change-notice queries: annulled documents, the last open change of a designation, the open
// notices of a user, the notice-number builder of five parts, and the members that add and
// remove documents of a notice and read its settings and product codes.
//
// A notice is open until its VYPD holds a date (ISDATE, registered on the connection). Designations
// and logins reach the statements as bound values.

#include <QRegularExpression>

#include "attributes/clsAttrECO.h"
#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "frame/CatalogueServices.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"
#include "platform/system/System.h"

using namespace Qt::StringLiterals;
using platform::db::Binds;
using platform::db::Transaction;

namespace {

// The designation as ECO_CONT keeps it: product designation, one blank, document code, as the
// designation parser gives it ("АБВГ.301.001СБ(2)" -> "АБВГ.301.001 СБ"). Without a parser
// installed the text itself, trimmed, is taken.
QString storedDesignation(const QString& typed) {
  const auto parser = Commun::catalogueServices();
  if (!parser) return vb::Trim(typed);
  Commun::ObozParts parts;
  parser->ObozFromString(typed, parts, false);
  return vb::Trim(parts.sObozWithSpace);
}

// Whether a list of logins (ADMINS or AUTHORS: "ivanov, petrov", "ivanov,petrov", also blank
// separated) holds the login as an item, ignoring letter case. The login is compared whole, so
// "iv_nov" is not "ivanov", and no character of it is a pattern.
bool loginListed(const QString& login, const QString& list) {
  const QString wanted = login.trimmed();
  if (wanted.isEmpty()) return false;
  for (const QString& item : list.split(u',')) {
    if (item.trimmed().compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  static const QRegularExpression separators(u"[\\s,]+"_s);
  for (const QString& item : list.split(separators, Qt::SkipEmptyParts)) {
    if (item.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The eight-part number of the notice record given, through its member reached by name.
QString numberByRecord(clsAttrECO& record, const QStringList& parts) {
  QVariantList args;
  for (const QString& p : parts) args << p;
  return record.CallByName(u"EcoByParts"_s, args).toString();
}

const QString kLetters4 = u"[А-Я_][А-Я_][А-Я_][А-Я_]"_s;

}  // namespace

bool clsDesiDocDB::ECO_ObozIsAnn(const QString& sOboz) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  if (!TableIsExist(u"ECO_CONT"_s)) return false;
  return Commun::Guard(
      u"ECO_ObozIsAnn"_s, false,
      [&] {
        // Over every notice that holds the designation, issued or not.
        const QVariant max = bracket.connection().scalar(
            u"SELECT MAX(C.IZME) AS IZME FROM ECO_CONT AS C, ECO_ATTR AS A "
            u"WHERE C.OBOZ = :oboz AND A.ECO_ID = C.ECO_ID"_s,
            {{u":oboz"_s, sOboz}});
        if (!max.isValid() || max.isNull()) return false;
        bool numeric = false;
        const double value = max.toDouble(&numeric);
        return (numeric && value > 999) || max.toString().startsWith(u'-');
      },
      Commun::ErrSep::Blank);
}

QString clsDesiDocDB::LastIzmEcoPgs(const QString& sOboz) {
  QString result;
  ConnBracket bracket(*this);
  if (!bracket) return result;
  if (!TableIsExist(u"ECO_CONT"_s) || !RecordsIsExist(u"ECO_CONT"_s) || !TableIsExist(u"ECO_ATTR"_s))
    return result;
  Commun::GuardVoid(
      u"LastEcoIzme"_s,
      [&] {
        const QString oboz = storedDesignation(sOboz);
        if (oboz.isEmpty()) return;
        // Each row replaces the text, so the highest change number among the open notices wins.
        for (auto rs = bracket.connection().openRecordset(
                 u"SELECT C.IZME AS IZME, A.CODE AS CODE, A.NUMB AS NUMB, A.NKIT AS NKIT, A.CKIT AS CKIT, "
                 u"A.YY AS YY, C.PAGES AS PAGES FROM ECO_CONT AS C, ECO_ATTR AS A "
                 u"WHERE C.ECO_ID = A.ECO_ID AND C.OBOZ = :oboz AND NOT ISDATE(A.VYPD) ORDER BY C.IZME"_s,
                 {{u":oboz"_s, oboz}});
             !rs.eof(); rs.moveNext()) {
          const QString number =
              EcoByParts(StrFromField(rs, u"CODE"_s), StrFromField(rs, u"NUMB"_s),
                         StrFromField(rs, u"NKIT"_s), StrFromField(rs, u"CKIT"_s), StrFromField(rs, u"YY"_s));
          result = StrFromField(rs, u"IZME"_s) + u"   "_s + number + u"   "_s + StrFromField(rs, u"PAGES"_s);
        }
      },
      Commun::ErrSep::CrLf);
  return result;
}

QString clsDesiDocDB::EcoByParts(const QString& sCode, const QString& sNumb, const QString& sNKit,
                                 const QString& sCkit, const QString& sYY) {
  // The kit part: only for a kit of more than one notice ("2" and "10" are, "" and "01" not).
  const QString kit = sCkit.compare(u"1"_s) > 0 ? u'.' + sNKit + u'/' + sCkit : QString();
  if (vb::Like(sCode, kLetters4 + u".#[А-Я]"_s)) return sCode + u'-' + sNumb + kit;
  if (vb::Like(sCode, kLetters4) || vb::Like(sCode, kLetters4 + u".#"_s) ||
      vb::Like(sCode, kLetters4 + u".##"_s) || vb::Like(sCode, kLetters4 + u".###"_s)) {
    QString number = sCode + u'.' + sNumb + kit;
    if (!sYY.isEmpty()) number += u'-' + sYY;
    return number;
  }
  return QString();
}

QStringList clsDesiDocDB::ECO_EcoList(clsAttrECO& oAttEco, bool bForEdit, bool bForView,
                                      const QString& sUser) {
  QStringList list{QString()};
  ConnBracket bracket(*this);
  if (!bracket) return list;
  Commun::GuardVoid(
      u"ECO_EcoList"_s,
      [&] {
        list = QStringList{QString()};
        const QString columns =
            u"SELECT ECO_ID, CODE, NUMB, YY, NKIT, CKIT, ZHIO, SUFF, DSP, ADMINS, AUTHORS FROM ECO_ATTR WHERE "_s;
        QString sql;
        if (bForEdit)
          sql = columns + u"NOT ISDATE(VYPD) AND CODE IS NOT NULL ORDER BY YY, NUMB, NKIT, ZHIO, SUFF, DSP"_s;
        else if (bForView)
          sql = columns + u"ISDATE(VYPD) AND CODE IS NOT NULL ORDER BY YY, NUMB, ZHIO, SUFF, DSP"_s;
        else
          sql = columns + u"CODE IS NOT NULL ORDER BY YY, NUMB, ZHIO, SUFF, DSP"_s;
        const bool byKey = bForEdit || bForView;
        for (auto rs = bracket.connection().openRecordset(sql); !rs.eof(); rs.moveNext()) {
          // The user's notices: those whose authors or administrators list the login as an item.
          if (bForEdit && !sUser.isEmpty() && !loginListed(sUser, StrFromField(rs, u"AUTHORS"_s)) &&
              !loginListed(sUser, StrFromField(rs, u"ADMINS"_s)))
            continue;
          const QString code = StrFromField(rs, u"CODE"_s);
          if (code.isEmpty()) continue;
          QStringList parts{
              code,     StrFromField(rs, u"NUMB"_s), QString(), QString(), QString(), QString(), QString(),
              QString()};
          qint64 index = 0;
          if (byKey) {
            parts[2] = StrFromField(rs, u"NKIT"_s);
            parts[3] = StrFromField(rs, u"CKIT"_s);
            parts[4] = StrFromField(rs, u"YY"_s);
            parts[5] = StrFromField(rs, u"ZHIO"_s);
            parts[6] = StrFromField(rs, u"SUFF"_s);
            parts[7] = StrFromField(rs, u"DSP"_s);
            index = rs.field(u"ECO_ID"_s).value().toLongLong();
          }
          if (index < 0) throw platform::Error(u"Индекс выходит за пределы допустимого диапазона"_s, 9);
          const QString number = numberByRecord(oAttEco, parts);
          while (list.size() <= index) list.append(QString());
          list[index] = bForEdit ? vb::Trim(number + u"   "_s + StrFromField(rs, u"AUTHORS"_s)) : number;
        }
      },
      Commun::ErrSep::Blank);
  return list;
}

QStringList clsDesiDocDB::ECO_ListObozByEcoID(qint64 nEcoID) {
  QStringList list{QString()};
  if (nEcoID == 0) return list;
  ConnBracket bracket(*this);
  if (!bracket) return list;
  Commun::GuardVoid(
      u"ECO_ListObozByEcoID"_s,
      [&] {
        list = QStringList{QString()};
        auto rs = bracket.connection().openRecordset(
            u"SELECT OBOZ, IZME FROM ECO_CONT WHERE ECO_ID = :eco ORDER BY OBOZ"_s, {{u":eco"_s, nEcoID}});
        for (qsizetype n = 0; !rs.eof(); ++n, rs.moveNext()) {
          const QString oboz = vb::Trim(StrFromField(rs.field(0)));
          if (n == 0)
            list[0] = oboz;
          else
            list.append(oboz);
        }
      },
      Commun::ErrSep::Blank);
  return list;
}

qint64 clsDesiDocDB::ECO_ContentDelete(qint64 nEcoID, const QString& sOboz, qint64& nLastIzme) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"ECO_ContentDelete"_s, qint64(-1),
      [&] {
        const qint64 deleted =
            bracket.connection().execute(u"DELETE FROM ECO_CONT WHERE ECO_ID = :eco AND OBOZ = :oboz"_s,
                                         {{u":eco"_s, nEcoID}, {u":oboz"_s, sOboz}});
        if (deleted > 0) nLastIzme = ECO_LastIzme(nEcoID, sOboz);
        return deleted;
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::ECO_ContentInsert(qint64 nEcoID, clsAttrECO& oAttEco, const QString& sOboz,
                                       qint64& nIzme, const QString& sCmpu, const QString& sUser) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  QString openEco;
  qint64 openEcoId = 0;
  qint64 izme = 0;
  bool alreadyOpen = false;
  const qint64 added = Commun::Guard(
      u"ECO_ContentInsert"_s, qint64(-1),
      [&] {
        platform::db::Connection& conn = bracket.connection();
        // The check, the numbers and the row under one write lock.
        Transaction tx(conn);
        alreadyOpen = ECO_ObozIsEdit(oAttEco, sOboz, openEco, openEcoId);
        if (alreadyOpen) return qint64(-1);
        izme = ECO_NextIzme(nEcoID, sOboz);
        const qint64 contId = MaxCounterValue(u"ECO_CONT"_s, u"CONT_ID"_s) + 1;
        const qint64 n = conn.execute(
            u"INSERT INTO ECO_CONT (CONT_ID, ECO_ID, OBOZ, IZME, CMPU, USR, NOW) "
            u"VALUES (:cont, :eco, :oboz, :izme, :cmpu, :usr, :now)"_s,
            {{u":cont"_s, contId},
             {u":eco"_s, nEcoID},
             {u":oboz"_s, sOboz},
             {u":izme"_s, izme},
             {u":cmpu"_s, sCmpu},
             {u":usr"_s, sUser},
             {u":now"_s, TimeStamp()}});
        tx.commit();
        return n;
      },
      Commun::ErrSep::Blank);
  if (alreadyOpen) {
    const QString quoted = u'"' + openEco + u'"';
    QString text =
        u"Запись об изменении \""_s + sOboz + u"\"\r\nуже имеется в извещении "_s + quoted + u".\r\n"_s;
    if (openEcoId == nEcoID)
      text += u"Документ может быть изменен извещением единожды."_s;
    else
      text += u"Для включения в текущее извещение данный документ\r\nдолжен быть удален из извещения "_s +
              quoted + u'.';
    Commun::ShowMessage(text);
    return -1;
  }
  if (added < 0) return added;
  // Rows added one after another get stamps a second apart.
  platform::system::pause(1000);
  if (added == 1) nIzme = izme;
  return added;
}

qint64 clsDesiDocDB::ECO_NextIzme(qint64 nEcoID, const QString& sOboz) {
  const qint64 last = ECO_LastIzme(nEcoID, sOboz);
  return last > 0 ? last + 1 : 1;
}

qint64 clsDesiDocDB::ECO_LastIzme(qint64 nEcoID, const QString& sOboz) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"ECO_LastIzme"_s, qint64(-1),
      [&] {
        const QString oboz = storedDesignation(QString(sOboz).remove(u' '));
        const QVariant max = bracket.connection().scalar(
            u"SELECT MAX(IZME) FROM ECO_CONT WHERE OBOZ = :oboz AND ECO_ID <> :eco AND IZME < 1000 AND IZME > 0"_s,
            {{u":oboz"_s, oboz}, {u":eco"_s, nEcoID}});
        const qint64 value = max.isValid() && !max.isNull() ? max.toLongLong() : 0;
        return value == 0 ? qint64(-1) : value;
      },
      Commun::ErrSep::Blank);
}

bool clsDesiDocDB::ECO_ObozIsEdit(clsAttrECO& oAttEco, const QString& sOboz, QString& sEco, qint64& nEcoID) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  return Commun::Guard(
      u"ECO_ObozIsEdit"_s, false,
      [&] {
        auto rs = bracket.connection().openRecordset(
            u"SELECT A.ECO_ID AS ECO_ID, A.CODE AS CODE, A.NUMB AS NUMB, A.NKIT AS NKIT, A.CKIT AS CKIT, "
            u"A.YY AS YY, A.ZHIO AS ZHIO, A.SUFF AS SUFF, A.DSP AS DSP FROM ECO_CONT AS C, ECO_ATTR AS A "
            u"WHERE C.OBOZ = :oboz AND A.ECO_ID = C.ECO_ID AND NOT ISDATE(A.VYPD)"_s,
            {{u":oboz"_s, sOboz}});
        if (rs.eof()) return false;
        if (!StrFromField(rs, u"CODE"_s).isEmpty()) {
          QStringList parts;
          for (const char16_t* c : {u"CODE", u"NUMB", u"NKIT", u"CKIT", u"YY", u"ZHIO", u"SUFF", u"DSP"})
            parts << StrFromField(rs, QString::fromUtf16(c));
          sEco = numberByRecord(oAttEco, parts);
          nEcoID = rs.field(u"ECO_ID"_s).value().toLongLong();
        }
        return true;
      },
      Commun::ErrSep::Blank);
}

QString clsDesiDocDB::ECO_GetValEcoSett(const QString& sFld, const QString& sUser) {
  ConnBracket bracket(*this);
  if (!bracket) return QString();
  QString sql;
  return Commun::GuardWith(
      [&](const QString& description) {
        Commun::ShowMessage(u"sSQL = "_s + sql + u"\r\n\r\nECO_GetValEcoSett: "_s + description);
      },
      QString(),
      [&] {
        const QString column = database::SchemaCatalog::instance().column(u"ECO_SETT"_s, sFld);
        sql = u"SELECT %1 FROM ECO_SETT WHERE "_s.arg(column) +
              (sUser.isEmpty() ? u"SETT_ID = 1"_s : u"USR = :usr"_s);
        const Binds binds = sUser.isEmpty() ? Binds{} : Binds{{u":usr"_s, sUser}};
        auto rs = bracket.connection().openRecordset(sql, binds);
        return rs.eof() ? QString() : StrFromField(rs.field(0));
      });
}

bool clsDesiDocDB::ECO_bGetValEcoSett(const QString& sFld, const QString& sUser) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  if (!ColumnIsExist(u"ECO_SETT"_s, sFld, u"BIT"_s)) return false;
  QString sql;
  return Commun::GuardWith(
      [&](const QString& description) {
        Commun::ShowMessage(u"ECO_bGetValEcoSett: "_s + description + u"\r\nsSQL ="_s + sql);
      },
      false,
      [&] {
        const QString column = database::SchemaCatalog::instance().column(u"ECO_SETT"_s, sFld);
        sql = u"SELECT %1 FROM ECO_SETT WHERE "_s.arg(column) +
              (sUser.isEmpty() ? u"SETT_ID = 1"_s : u"USR = :usr"_s);
        const Binds binds = sUser.isEmpty() ? Binds{} : Binds{{u":usr"_s, sUser}};
        auto rs = bracket.connection().openRecordset(sql, binds);
        if (rs.eof()) return false;
        // Yes/No: any number but 0 is yes.
        const QVariant v = rs.field(0).value();
        return !v.isNull() && v.toLongLong() != 0;
      });
}

QString clsDesiDocDB::ECO_CodeByProduct(const QString& sProd, bool& bIndeoNumbPI, bool& bIndeoNumbPR) {
  if (sProd.isEmpty()) return QString();
  ConnBracket bracket(*this);
  if (!bracket) return QString();
  QString code;
  Commun::GuardVoid(
      u"ECO_CodeByProduct"_s,
      [&] {
        const QVariant value = bracket.connection().scalar(u"SELECT ECO_CODE FROM PRODS WHERE PROD = :prod"_s,
                                                           {{u":prod"_s, sProd}});
        code = value.isNull() ? QString() : value.toString();
        bIndeoNumbPI = ECO_bGetValEcoSett(u"B_INDEP_NUMB_PI"_s, QString());
        bIndeoNumbPR = ECO_bGetValEcoSett(u"B_INDEP_NUMB_PR"_s, QString());
      },
      Commun::ErrSep::Blank);
  return code;
}

QString clsDesiDocDB::ECO_EcoCodeByProd(const QString& sProd) {
  if (sProd.isEmpty()) return QString();
  ConnBracket bracket(*this);
  if (!bracket) return QString();
  return Commun::Guard(
      u"ECO_EcoCodeByProd"_s, QString(),
      [&] {
        auto rs = bracket.connection().openRecordset(u"SELECT PROD, ECO_CODE FROM PRODS WHERE PROD = :prod"_s,
                                                     {{u":prod"_s, sProd}});
        return rs.eof() ? QString() : StrFromField(rs, u"ECO_CODE"_s);
      },
      Commun::ErrSep::Blank);
}

QString clsDesiDocDB::ECO_ProductByProject(const QString& sProj) {
  if (sProj.isEmpty()) return QString();
  ConnBracket bracket(*this);
  if (!bracket) return QString();
  return Commun::Guard(
      u"ECO_ProductByProject"_s, QString(),
      [&] {
        auto rs = bracket.connection().openRecordset(
            u"SELECT PROJ, PRODS FROM PROJS WHERE PROJ = :proj AND PRODS IS NOT NULL AND length(PRODS) > 0"_s,
            {{u":proj"_s, sProj}});
        return rs.eof() ? QString() : StrFromField(rs, u"PRODS"_s);
      },
      Commun::ErrSep::Blank);
}

bool clsDesiDocDB::ECO_ObozIsEdit2(qint64 lContID, QString& sEco, const QString& sOboz,
                                   qint64& nDocs5000Count) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  return Commun::Guard(
      u"ECO_ObozIsEdit2"_s, false,
      [&] {
        platform::db::Connection& conn = bracket.connection();
        bool found = false;
        {
          auto rs = conn.openRecordset(
              u"SELECT A.CODE AS CODE, A.NUMB AS NUMB, A.NKIT AS NKIT, A.CKIT AS CKIT, A.YY AS YY, "
              u"A.SUFF AS SUFF, A.ZHIO AS ZHIO, A.DSP AS DSP FROM ECO_CONT AS C, ECO_ATTR AS A "
              u"WHERE C.OBOZ = :oboz AND C.CONT_ID <> :cont AND A.ECO_ID = C.ECO_ID AND NOT ISDATE(A.VYPD)"_s,
              {{u":oboz"_s, sOboz}, {u":cont"_s, lContID}});
          found = !rs.eof();
          if (found && !StrFromField(rs, u"CODE"_s).isEmpty()) {
            // The number of seven parts, without the restricted-use mark.
            clsAttrECO record;
            QStringList parts;
            for (const char16_t* c : {u"CODE", u"NUMB", u"NKIT", u"CKIT", u"YY", u"ZHIO", u"SUFF"})
              parts << StrFromField(rs, QString::fromUtf16(c));
            parts << QString();
            sEco = numberByRecord(record, parts);
          }
        }
        nDocs5000Count = conn.scalar(
                                 u"SELECT COUNT(*) FROM ECO_CONT AS C, ECO_ATTR AS A "
                                 u"WHERE C.OBOZ = :oboz AND C.IZME = 5000 AND A.ECO_ID = C.ECO_ID "
                                 u"AND NOT ISDATE(A.VYPD)"_s,
                                 {{u":oboz"_s, sOboz}})
                             .toLongLong();
        return found;
      },
      Commun::ErrSep::Blank);
}
