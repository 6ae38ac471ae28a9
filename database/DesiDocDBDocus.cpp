// Document records: the DOCUS row of a document written from and read into the attribute
// record, with the value lists fed on the way; finding a document's row; first uses and mass and
// scale of stored documents.
//
// Which attribute a DOCUS column holds, and how the update and the reader treat it, is the
// attribute's row in the catalogue of attributes (frame/attribs/AttributeRows.h); the columns go in
// the order of the schema. The insert writes the current value of every column, the update every
// column with its form, the reader sets every column it reads through the plain setter.

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/LetterParts.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/attribs/AttributeRows.h"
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

using attribs::Attribute;
using attribs::DocusRead;
using attribs::DocusUpdate;
using attribs::Face;

struct DocusColumn {
  QString name;
  Attribute attribute;
  attribs::DocusFacts facts;
};

// The columns of DOCUS that attributes have, in the order of the schema's DDL. A column of the
// catalogue that the schema lacks is a failure of the statement that needs the list.
const std::vector<DocusColumn>& DocusColumns() {
  static const std::vector<DocusColumn> columns = [] {
    QHash<QString, Attribute> byName;
    for (const attribs::AttributeRow& row : attribs::kRows)
      if (row.docus.column) byName.insert(QString::fromUtf16(row.docus.column), row.id);
    std::vector<DocusColumn> list;
    for (const QString& name : database::SchemaCatalog::instance().columns(u"DOCUS"_s)) {
      const auto it = byName.constFind(name);
      if (it == byName.constEnd()) continue;
      list.push_back({name, it.value(), attribs::Row(it.value()).docus});
      byName.remove(name);
    }
    if (!byName.isEmpty())
      throw platform::Error(
          u"Столбец \"%1\" не входит в таблицу DOCUS схемы базы данных"_s.arg(byName.keys().first()));
    return list;
  }();
  return columns;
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

QStringList clsDesiDocDB::DocusColumnsWritten() {
  QStringList columns{u"DOCU_ID"_s};
  for (const DocusColumn& c : DocusColumns()) columns << c.name;
  return columns << u"CMPU"_s << u"USR"_s << u"NOW"_s;
}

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
  if (written) Recorded(Record::Whole);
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
        for (const DocusColumn& c : DocusColumns()) {
          const QString p = u":v%1"_s.arg(binds.size());
          columns << c.name;
          placeholders << p;
          binds.append({p, oAD.value(c.attribute, Face::Current)});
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
        const auto assign = [&](const DocusColumn& c, const QString& value) {
          const QString p = u":v%1"_s.arg(binds.size());
          assignments << c.name + u" = "_s + p;
          binds.append({p, value});
        };
        for (const DocusColumn& c : DocusColumns()) {
          if (c.facts.update == DocusUpdate::Value) assign(c, oAD.value(c.attribute, Face::Current));
          if (c.facts.update == DocusUpdate::OneLine) assign(c, oAD.value(c.attribute, Face::OneLine));
        }
        assignments << u"CMPU = :cmpu"_s << u"NOW = :now"_s;
        binds.append({u":cmpu"_s, sCmpu});
        binds.append({u":now"_s, TimeStamp()});
        // An empty designation never blanks the key of the row.
        for (const DocusColumn& c : DocusColumns()) {
          if (c.facts.update != DocusUpdate::WhenGiven) continue;
          const QString value = oAD.value(c.attribute, Face::Current);
          if (!value.isEmpty()) assign(c, value);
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
        for (const DocusColumn& c : DocusColumns()) {
          if (c.facts.read == DocusRead::Value)
            attDoc.setValue(c.attribute, Face::Current, StrFromField(rs.field(c.name)));
          if (c.facts.read == DocusRead::Letters) {  // "О1,А," or "О1:А:" into the three cells
            const auto letters = database::LetterParts(StrFromField(rs.field(c.name)));
            for (int i = 0; i < 3; ++i)
              attDoc.setValue(attribs::Nth(Attribute::Lit1, i), Face::Current, letters[i]);
          }
        }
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
