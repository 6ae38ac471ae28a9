// The material picker lists of the title block's material field: the materials of MATES in
// groups under three header rows, and the designations of a material by its CAD library name.

#include "database/DesiDocDB.h"
#include "database/SchemaCatalog.h"
#include "frame/ErrorHandler.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

using namespace Qt::StringLiterals;

QString clsDesiDocDB::ASSIGNED_MATES() { return u"---Назначенные материалы..."_s; }
QString clsDesiDocDB::LAST_ALL_MATES() { return u"---Последние материалы..."_s; }
QString clsDesiDocDB::FREQUENT_MATES() { return u"---Часто используемые материалы..."_s; }
QString clsDesiDocDB::INFREQUENT_MATES() { return u"---Редко используемые материалы..."_s; }

QStringList clsDesiDocDB::FrequentMatesFromDB(const QString& tbl, const QString& fld, bool bFrequent,
                                              bool bInfrequent, bool bLast, const QString& /*sMateMCAD*/) {
  const QStringList none{QString(), QString(), QString()};
  ConnBracket bracket(*this);
  if (!bracket) return none;
  QStringList list;
  const bool read = Commun::GuardVoid(
      u"FrequentMatesFromDB"_s,
      [&] {
        // The header rows name the groups the list is not showing; the first flag set decides.
        if (bFrequent)
          list = {ASSIGNED_MATES(), LAST_ALL_MATES(), INFREQUENT_MATES()};
        else if (bInfrequent)
          list = {ASSIGNED_MATES(), FREQUENT_MATES(), LAST_ALL_MATES()};
        else
          list = {ASSIGNED_MATES(), FREQUENT_MATES(), INFREQUENT_MATES()};
        const database::SchemaCatalog& schema = database::SchemaCatalog::instance();
        const QString t = schema.table(tbl);
        const QString f = schema.column(t, fld);
        // Last used: every record, the one changed longest ago first, of one time the newer
        // record first. Otherwise each material once, by designation: the frequently used ones
        // with bFrequent, the others without it.
        const QString sql = bLast ? u"SELECT %1 FROM %2 ORDER BY NOW, MATE_ID DESC"_s.arg(f, t)
                                  : u"SELECT DISTINCT %1 FROM %2 WHERE FREQUENT %3 0 ORDER BY %1"_s.arg(
                                        f, t, bFrequent ? u"<>" : u"=");
        for (auto rs = bracket.connection().openRecordset(sql); !rs.eof(); rs.moveNext()) {
          const platform::db::Field value = rs.field(0);
          if (!value.isNull()) list << StrFromField(value);
        }
      },
      Commun::ErrSep::Blank);
  return read ? list : none;
}

QStringList clsDesiDocDB::MateObozByMateAI(const QString& sMateAI) {
  QStringList designations{QString()};
  if (sMateAI.isEmpty()) return designations;
  ConnBracket bracket(*this);
  if (!bracket) return designations;
  const bool read = Commun::GuardVoid(
      u"MateAIByObozMate"_s,
      [&] {
        designations = {QString()};
        int n = 0;
        for (auto rs = bracket.connection().openRecordset(
                 u"SELECT DISTINCT MATE FROM MATES WHERE MATEAI = :ai"_s, {{u":ai"_s, sMateAI}});
             !rs.eof(); rs.moveNext(), ++n) {
          const QString mate = StrFromField(rs, u"MATE"_s);
          if (n == 0)
            designations[0] = mate;
          else
            designations << mate;
        }
      },
      Commun::ErrSep::Blank);
  return read ? designations : QStringList{QString()};
}
