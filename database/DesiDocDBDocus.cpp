// Document records: the DOCUS row of a document written from and read into the attribute
// record, with the value lists fed on the way; finding a document's row; first uses and mass and
// scale of stored documents.
//
// The columns of DOCUS and the record members they come from and go to are one table (kColumns):
// the insert writes every column of it, the update every column marked for it, the reader sets
// every member it names. Members are reached by name, as the other transfers of the record do.

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/LetterParts.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Number.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using platform::db::Binds;
using platform::db::Transaction;

namespace {

// One column of DOCUS. `insert` and `update` name the record member whose text each statement
// writes (null: the statement leaves the column out); `read` names the member the reader sets
// through its plain setter (null: not read). NAIM and MATE keep the forms other programs sharing
// the table expect: the insert the lines joined by CR LF, the update one line.
struct DocusColumn {
  const char16_t* column;
  const char16_t* insert;
  const char16_t* update;
  const char16_t* read;
};

// clang-format off
constexpr DocusColumn kColumns[] = {
    {u"FILE",       u"aFile",        u"aFile",        u"aFile"},
    {u"SHEE",       u"aShee",        u"aShee",        u"aShee"},
    {u"PROJ",       u"aProj",        u"aProj",        u"aProj"},
    {u"PERV",       u"aPerv",        u"aPerv",        u"aPerv"},
    {u"OBOZ",       u"aOboz",        nullptr,         u"aOboz"},  // the update sets it only when given
    {u"NAIM",       u"aNaim",        u"aNaimForDB",   u"aNaim"},
    {u"TDOC",       u"aTdoc",        u"aTdoc",        u"aTdoc"},
    {u"MATE",       u"aMate",        u"aMateForDB",   u"aMate"},
    {u"DESI",       u"aDesi",        u"aDesi",        u"aDesi"},
    {u"CHEC",       u"aChec",        u"aChec",        u"aChec"},
    {u"TCON",       u"aTcon",        u"aTcon",        u"aTcon"},
    {u"ADDB",       u"aAddb",        u"aAddb",        u"aAddb"},
    {u"ADDF",       u"aAddf",        u"aAddf",        u"aAddf"},
    {u"NCON",       u"aNcon",        u"aNcon",        u"aNcon"},
    {u"APPR",       u"aAppr",        u"aAppr",        u"aAppr"},
    {u"DESD",       u"aDesd",        u"aDesd",        u"aDesd"},
    {u"CHED",       u"aChed",        u"aChed",        u"aChed"},
    {u"TCOD",       u"aTcod",        u"aTcod",        u"aTcod"},
    {u"ADDD",       u"aAddd",        u"aAddd",        u"aAddd"},
    {u"NCOD",       u"aNcod",        u"aNcod",        u"aNcod"},
    {u"APPD",       u"aAppd",        u"aAppd",        u"aAppd"},
    {u"IZME",       u"aIzme",        u"aIzme",        u"aIzme"},
    {u"IZMK",       u"aIzmk",        u"aIzmk",        u"aIzmk"},
    {u"IZML",       u"aIzml",        u"aIzml",        u"aIzml"},
    {u"NDOC",       u"aNdoc",        u"aNdoc",        u"aNdoc"},
    {u"IZMD",       u"aIzmd",        u"aIzmd",        u"aIzmd"},
    {u"LITE",       u"aLite",        u"aLite",        nullptr},   // read into aLit1-aLit3
    {u"MASS",       u"aMass",        u"aMass",        u"aMass"},
    {u"SCAL",       u"aScal",        u"aScal",        u"aScal"},
    {u"PAGE",       u"aPage",        u"aPage",        u"aPage"},
    {u"PAGS",       u"aPags",        u"aPags",        u"aPags"},
    {u"FIRM",       u"aFirm",        u"aFirm",        u"aFirm"},
    {u"FORM",       u"aForm",        u"aForm",        u"aForm"},
    {u"SPRA",       u"aSpra",        u"aSpra",        u"aSpra"},
    {u"ATOP",       u"aAtop",        u"aAtop",        u"aAtop"},
    {u"ALIT",       u"aAlit",        u"aAlit",        u"aAlit"},
    {u"ADOC",       u"aAdoc",        u"aAdoc",        u"aAdoc"},
    {u"ICUS",       u"aIcus",        u"aIcus",        u"aIcus"},
    {u"INPO",       u"aInpo",        u"aInpo",        u"aInpo"},
    {u"INVZ",       u"aInvz",        u"aInvz",        u"aInvz"},
    {u"INDU",       u"aIndu",        u"aIndu",        u"aIndu"},
    {u"INPD",       u"aInpd",        u"aInpd",        u"aInpd"},
    {u"INDD",       u"aIndd",        u"aIndd",        u"aIndd"},
    {u"OBOZ_LU",    u"ObozLU",       u"ObozLU",       u"ObozLU"},
    {u"TIT_YES",    u"TitYes",       u"TitYes",       u"TitYes"},
    {u"TIT_DEPA",   u"TitDepa",      u"TitDepa",      u"TitDepa"},
    {u"TIT_OKP",    u"TitCode",      u"TitCode",      u"TitCode"},
    {u"TIT_MARK",   u"TitMark",      u"TitMark",      u"TitMark"},
    {u"TIT_YEAR",   u"TitYear",      u"TitYear",      u"TitYear"},
    {u"TIT_STAMP0", u"Stamp0",       u"Stamp0",       u"Stamp0"},
    {u"TIT_POST0",  u"Post0",        u"Post0",        u"Post0"},
    {u"TIT_POSTF0", u"Postf0",       u"Postf0",       u"Postf0"},
    {u"TIT_POSTD0", u"Postd0",       u"Postd0",       u"Postd0"},
    {u"TIT_STAMP1", u"Stamp1",       u"Stamp1",       u"Stamp1"},
    {u"TIT_POST1",  u"Post1",        u"Post1",        u"Post1"},
    {u"TIT_POSTF1", u"Postf1",       u"Postf1",       u"Postf1"},
    {u"TIT_POSTD1", u"Postd1",       u"Postd1",       u"Postd1"},
    {u"TIT_STAMP2", u"Stamp2",       u"Stamp2",       u"Stamp2"},
    {u"TIT_POST2",  u"Post2",        u"Post2",        u"Post2"},
    {u"TIT_POSTF2", u"Postf2",       u"Postf2",       u"Postf2"},
    {u"TIT_POSTD2", u"Postd2",       u"Postd2",       u"Postd2"},
    {u"TIT_STAMP3", u"Stamp3",       u"Stamp3",       u"Stamp3"},
    {u"TIT_POST3",  u"Post3",        u"Post3",        u"Post3"},
    {u"TIT_POSTF3", u"Postf3",       u"Postf3",       u"Postf3"},
    {u"TIT_POSTD3", u"Postd3",       u"Postd3",       u"Postd3"},
    {u"TIT_STAMP4", u"Stamp4",       u"Stamp4",       u"Stamp4"},
    {u"TIT_POST4",  u"Post4",        u"Post4",        u"Post4"},
    {u"TIT_POSTF4", u"Postf4",       u"Postf4",       u"Postf4"},
    {u"TIT_POSTD4", u"Postd4",       u"Postd4",       u"Postd4"},
    {u"TIT_STAMP5", u"Stamp5",       u"Stamp5",       u"Stamp5"},
    {u"TIT_POST5",  u"Post5",        u"Post5",        u"Post5"},
    {u"TIT_POSTF5", u"Postf5",       u"Postf5",       u"Postf5"},
    {u"TIT_POSTD5", u"Postd5",       u"Postd5",       u"Postd5"},
    {u"FILEAI",     u"aFileNameCAD", u"aFileNameCAD", u"aFileNameCAD"},
    // The extra signature rows: written by both statements, so a new row carries them too.
    {u"JOB7",       u"aJob7",        u"aJob7",        nullptr},
    {u"JOB8",       u"aJob8",        u"aJob8",        nullptr},
    {u"JOB9",       u"aJob9",        u"aJob9",        nullptr},
    {u"FAM7",       u"aFam7",        u"aFam7",        nullptr},
    {u"FAM8",       u"aFam8",        u"aFam8",        nullptr},
    {u"FAM9",       u"aFam9",        u"aFam9",        nullptr},
    {u"DAT7",       u"aDat7",        u"aDat7",        nullptr},
    {u"DAT8",       u"aDat8",        u"aDat8",        nullptr},
    {u"DAT9",       u"aDat9",        u"aDat9",        nullptr},
};
// clang-format on

QString text(const clsAttDoc& record, const char16_t* member) {
  return record.GetByName(QString::fromUtf16(member)).toString();
}

// The condition that finds a document's row, with its values; empty when the record has no key.
// The designation is the key; only without it the project and the CAD file name together are.
struct DocumentKey {
  QString where;
  Binds binds;
};

DocumentKey documentKey(const clsAttDoc& record) {
  const QString oboz = record.aOboz();
  if (!oboz.isEmpty()) return {u"OBOZ = :oboz"_s, {{u":oboz"_s, oboz}}};
  const QString proj = record.aProj();
  const QString file = record.aFileNameCAD();
  if (!proj.isEmpty() && !file.isEmpty())
    return {u"PROJ = :proj AND FILEAI = :file"_s, {{u":proj"_s, proj}, {u":file"_s, file}}};
  return {};
}

// A change number as a whole number: its numeric start ("2а" is 2), an empty text 0.
qint64 changeNumber(const QString& izme) { return vb::CLng(vb::NumericPrefix(izme)); }

}  // namespace

bool clsDesiDocDB::AttribsToDB(const clsAttDoc& oAD, const QString& sCmpu, const QString& sUser) {
  ConnBracket bracket(*this);
  if (!bracket) return false;
  qint64 found = -1;
  bool written = false;
  const bool ran = Commun::GuardVoid(
      u"AttribsToDB"_s,
      [&] {
        found = -1;
        written = false;
        // The value lists first, whatever becomes of the row; each writer reports its own failure.
        AttrToDB(u"PROJS"_s, u"PROJ"_s, oAD.aProj());
        AttrToDB(u"JOBS"_s, u"JOB4"_s, oAD.aAddb());
        AttrToDB(u"JOBS"_s, u"JOB7"_s, oAD.aJob7());
        AttrToDB(u"JOBS"_s, u"JOB8"_s, oAD.aJob8());
        AttrToDB(u"JOBS"_s, u"JOB9"_s, oAD.aJob9());
        const QString surnames[] = {oAD.aDesi(), oAD.aChec(), oAD.aTcon(), oAD.aAddf(), oAD.aNcon(),
                                    oAD.aAppr(), oAD.aFam7(), oAD.aFam8(), oAD.aFam9()};
        for (int i = 0; i < 9; ++i) AttrToDB(u"FAMIS"_s, u"FAM%1"_s.arg(i + 1), surnames[i]);
        TextInToDB(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, oAD.aNaimForDB(), oAD.NaimCrLf(), QString(), QString());
        // The one-line material is read first: for a workpiece it drops the library material.
        const QString mate = oAD.aMateForDB();
        const QString computer = m_settings.computerName;
        const QString login = m_settings.userName;
        TextInToDB(u"MATES"_s, u"MATE"_s, u"CAD"_s, mate, oAD.MateCrLf(), computer, login);
        TextInToDB(u"MATES"_s, u"MATE"_s, u"MATEAI"_s, mate, oAD.aMateMCAD(), computer, login);
        TextInToDB(u"MATES"_s, u"MATE"_s, u"DENSAI"_s, mate, oAD.aDensMCAD(), computer, login);
        TextInToDB(u"FIRMS"_s, u"FIRM"_s, u"CAD"_s, oAD.aFirmForDB(), oAD.FirmCrLf(), QString(), QString());

        // Finding the row, reducing duplicates to the oldest and writing it are one transaction:
        // a failed write leaves the duplicates as they were.
        Transaction tx(bracket.connection());
        qint64 rid = 0;
        found = DocumIsExist(oAD, rid);
        if (found == 0) written = DocuAttribsInsert(oAD, sCmpu, sUser) == 1;
        if (found == 1) written = DocuAttribsUpdate(oAD, rid, sCmpu, sUser) == 1;
        if (written)
          tx.commit();
        else
          tx.rollback();
      },
      Commun::ErrSep::Blank);
  if (!ran) return false;
  // Told after the transaction has ended, so no lock is held while the box is open.
  if (found == -1) Commun::ShowMessage(u"Документ в базу данных не добавлен"_s);
  if (found >= 2) Commun::ShowMessage(u"В базе данных более одной записи документа"_s);
  return written;
}

qint64 clsDesiDocDB::DocumIsExist(const clsAttDoc& attDoc, qint64& rid) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  const DocumentKey key = documentKey(attDoc);
  if (key.where.isEmpty()) return -1;
  qint64 result = -1;
  Commun::GuardVoid(
      u"DocumIsExist"_s,
      [&] {
        result = -1;
        platform::db::Connection& conn = bracket.connection();
        Transaction tx(conn);
        const qint64 count =
            conn.scalar(u"SELECT COUNT(*) FROM DOCUS WHERE "_s + key.where, key.binds).toLongLong();
        result = count;
        if (count == 0) {
          tx.commit();
          return;
        }
        const qint64 oldest =
            conn.scalar(u"SELECT MIN(DOCU_ID) FROM DOCUS WHERE "_s + key.where, key.binds).toLongLong();
        if (count >= 2) {
          Binds binds = key.binds;
          binds.append({u":keep"_s, oldest});
          conn.execute(u"DELETE FROM DOCUS WHERE "_s + key.where + u" AND DOCU_ID <> :keep"_s, binds);
        }
        tx.commit();
        rid = oldest;
        result = 1;
      },
      Commun::ErrSep::Blank);
  return result;
}

qint64 clsDesiDocDB::DocuAttribsInsert(const clsAttDoc& oAD, const QString& sCmpu, const QString& /*sUser*/) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  return Commun::Guard(
      u"DocuAttribsInsert"_s, qint64(-1),
      [&] {
        QStringList columns, placeholders;
        Binds binds;
        for (const DocusColumn& c : kColumns) {
          const QString p = u":v%1"_s.arg(binds.size());
          columns << QString::fromUtf16(c.column);
          placeholders << p;
          binds.append({p, text(oAD, c.insert)});
        }
        columns << u"CMPU"_s << u"NOW"_s;
        placeholders << u":cmpu"_s << u":now"_s;
        binds.append({u":cmpu"_s, sCmpu});
        binds.append({u":now"_s, TimeStamp()});
        return bracket.connection().execute(
            u"INSERT INTO DOCUS (%1) VALUES (%2)"_s.arg(columns.join(u','), placeholders.join(u',')), binds);
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::DocuAttribsUpdate(const clsAttDoc& oAD, qint64 rid, const QString& sCmpu,
                                       const QString& /*sUser*/) {
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  return Commun::Guard(
      u"DocuAttribsUpdate"_s, qint64(0),
      [&] {
        QStringList assignments;
        Binds binds;
        for (const DocusColumn& c : kColumns) {
          if (!c.update) continue;
          const QString p = u":v%1"_s.arg(binds.size());
          assignments << QString::fromUtf16(c.column) + u" = "_s + p;
          binds.append({p, text(oAD, c.update)});
        }
        assignments << u"CMPU = :cmpu"_s << u"NOW = :now"_s;
        binds.append({u":cmpu"_s, sCmpu});
        binds.append({u":now"_s, TimeStamp()});
        // An empty designation never blanks the key of the row.
        if (!oAD.aOboz().isEmpty()) {
          assignments << u"OBOZ = :oboz"_s;
          binds.append({u":oboz"_s, oAD.aOboz()});
        }
        binds.append({u":rid"_s, rid});
        return bracket.connection().execute(
            u"UPDATE DOCUS SET %1 WHERE DOCU_ID = :rid"_s.arg(assignments.join(u", "_s)), binds);
      },
      Commun::ErrSep::Blank);
}

qint64 clsDesiDocDB::AttribsFromDOCUS(clsAttDoc& attDoc, const QString& sQueryType) {
  ConnBracket bracket(*this);
  if (!bracket) return -1;
  qint64 result = -1;
  Commun::GuardVoid(
      u"AttribsFromDOCUS"_s,
      [&] {
        const QString oboz = attDoc.aOboz();
        const QString proj = attDoc.aProj();
        const QString file = attDoc.aFileNameCAD();
        QString where;
        Binds binds;
        if (sQueryType == u"Excel"_s) {
          where = u"OBOZ = :oboz AND (IZME = :izme OR IZME IS NULL)"_s;
          binds = {{u":oboz"_s, oboz}, {u":izme"_s, attDoc.aIzme()}};
        } else if (sQueryType.compare(u"FileAI"_s, Qt::CaseInsensitive) == 0) {
          // Only a row that the project, the CAD file and the designation (when given) single out.
          if (!oboz.isEmpty()) {
            if (RecordsCount(u"DOCUS"_s, u"PROJ"_s, proj, u"FILEAI"_s, file, u"OBOZ"_s, oboz) == 1) {
              where = u"OBOZ = :oboz"_s;
              binds = {{u":oboz"_s, oboz}};
            }
          } else if (RecordsCount(u"DOCUS"_s, u"PROJ"_s, proj, u"FILEAI"_s, file) == 1) {
            where = u"PROJ = :proj AND FILEAI = :file"_s;
            binds = {{u":proj"_s, proj}, {u":file"_s, file}};
          }
          result = where.isEmpty() ? 0 : 1;
          if (where.isEmpty()) return;
        } else {
          throw platform::Error(u"Неизвестный вид запроса \"%1\""_s.arg(sQueryType));
        }
        auto rs = bracket.connection().openRecordset(u"SELECT * FROM DOCUS WHERE "_s + where, binds);
        if (rs.eof()) return;
        attDoc.Clear();
        for (const DocusColumn& c : kColumns) {
          if (c.read)
            attDoc.LetByName(QString::fromUtf16(c.read),
                             StrFromField(rs.field(QString::fromUtf16(c.column))));
        }
        const auto letters = database::LetterParts(StrFromField(rs.field(u"LITE"_s)));
        attDoc.aLit1(letters[0]);
        attDoc.aLit2(letters[1]);
        attDoc.aLit3(letters[2]);
      },
      Commun::ErrSep::Blank);
  return result;
}

void clsDesiDocDB::MassScalFromDB(const clsAttDoc& attDoc, QString& sMass, QString& sScal) {
  ConnBracket bracket(*this);
  if (!bracket) return;
  Commun::GuardVoid(
      u"MassScalFromDB"_s,
      [&] {
        qint64 rid = 0;
        if (DocumIsExist(attDoc, rid) != 1) return;
        auto rs = bracket.connection().openRecordset(u"SELECT MASS, SCAL FROM DOCUS WHERE DOCU_ID = :rid"_s,
                                                     {{u":rid"_s, rid}});
        if (rs.eof()) return;
        sMass = StrFromField(rs.field(0));
        sScal = StrFromField(rs.field(1));
      },
      Commun::ErrSep::Blank);
}

CacheTable clsDesiDocDB::PrimaryUsed() {
  CacheTable pairs(2, 1);
  ConnBracket bracket(*this);
  if (!bracket) return pairs;
  Commun::GuardVoid(
      u"PrimaryUsed"_s,
      [&] {
        pairs = CacheTable(2, 1);
        struct Row {
          QString oboz, perv;
          qint64 izme;
        };
        QList<Row> rows;
        // The rows of one designation in the order they were written, so that "later" is defined.
        for (auto rs = bracket.connection().openRecordset(
                 u"SELECT OBOZ, PERV, IZME FROM DOCUS WHERE length(OBOZ) > 0 AND OBOZ IS NOT NULL "
                 u"AND length(PERV) > 0 AND PERV IS NOT NULL ORDER BY OBOZ, DOCU_ID"_s);
             !rs.eof(); rs.moveNext())
          rows.append({StrFromField(rs.field(0)), StrFromField(rs.field(1)),
                       changeNumber(StrFromField(rs.field(2)))});
        QList<Row> chosen;
        for (qsizetype i = 0; i < rows.size();) {
          qsizetype best = i;
          qsizetype j = i + 1;
          // Designations equal as the database compares them (ignoring letter case) are one.
          for (; j < rows.size() && platform::db::compareNoCase(rows.at(j).oboz, rows.at(i).oboz) == 0; ++j) {
            if (rows.at(j).izme >= rows.at(best).izme) best = j;
          }
          chosen.append(rows.at(best));
          i = j;
        }
        CacheTable result(2, static_cast<int>(chosen.size()) + 1);
        for (int n = 0; n < chosen.size(); ++n) {
          result(0, n) = chosen.at(n).oboz;
          result(1, n) = chosen.at(n).perv;
        }
        pairs = result;
      },
      Commun::ErrSep::Blank);
  return pairs;
}
