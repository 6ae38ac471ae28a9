// The designation registry: the register of issued designations read at start-up, the check of a
// typed designation against it, and the documents of a specification written into DOCUS and
// REGISTRY.

#include <QHash>

#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "database/RowOrder.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/attribs/AttributeRows.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextPool.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

// The register's form of a designation, as a check of a typed one begins with it, and as it is
// entered into the register (FIRM, CODE, NUMB are its characters 1-4, 6-11, 13-15).
const QString kRegisterForm = u"[А-Я][А-Я][А-Я][А-Я].######.*"_s;
const QString kRegisterEntry = u"[А-Я][А-Я][А-Я][А-Я].######.###*"_s;
const QString kAllExecutions = u"(Все исполнения)"_s;

// Whether a firm's designations have a point between CODE and NUMB: all but those of a firm of the
// form "RU.????". The firms of a register are few: each is judged once.
class PointsBeforeNumber {
 public:
  bool operator()(const QString& firm) {
    const auto found = m_firms.constFind(firm);
    if (found != m_firms.constEnd()) return *found;
    return *m_firms.insert(firm, !vb::Like(firm, u"RU.????"_s));
  }

 private:
  QHash<QString, bool> m_firms;
};

// The designation of a register entry: FIRM.CODE.NUMB and "-" ISPO when there is one, the point
// before NUMB left out when `point` is false.
QString entryDesignation(const QString& firm, const QString& code, const QString& numb, const QString& ispo,
                         bool point) {
  QString s;
  s.reserve(firm.size() + code.size() + numb.size() + ispo.size() + 3);
  s.append(firm).append(u'.').append(code);
  if (point) s.append(u'.');
  s.append(numb);
  if (!ispo.isEmpty()) s.append(u'-').append(ispo);
  return s;
}

// The first entry whose designation equals `oboz`, letter case ignored; -1 when none.
int findEntry(const CacheTable& arrRegistry, const QString& oboz) {
  if (arrRegistry.columns() != registry::kColumns) return -1;
  for (int r = 0; r < arrRegistry.rows(); ++r)
    if (vb::TextEquals(arrRegistry(registry::kDesignation, r), oboz)) return r;
  return -1;
}

QString docusColumn(attribs::Attribute attribute) {
  return QString::fromUtf16(attribs::Row(attribute).docus.column);
}

}  // namespace

void clsDesiDocDB::RegistretedOboz(CacheTable& arrRegistry) {
  arrRegistry = CacheTable(registry::kColumns, 1);
  ConnBracket bracket(*this);
  if (!bracket) return;
  if (!TableIsExist(u"REGISTRY"_s)) return;
  // The entries as stored, then put in the order FIRM, CODE, NUMB once.
  QList<QStringList> entries;
  RowOrder order;
  Commun::GuardVoid(
      u"RegistretedOboz"_s,
      [&] {
        entries.clear();
        order = RowOrder();
        platform::db::Connection& conn = bracket.connection();
        const auto count = std::size_t(conn.scalar(u"SELECT count(*) FROM REGISTRY"_s).toLongLong());
        entries.reserve(qsizetype(count));
        order.reserve(count, count * 24);
        // Projects, firms, names, developers and dates repeat from entry to entry: one text each.
        platform::db::TextPool pool;
        PointsBeforeNumber pointBeforeNumber;
        enum { Firm, Code, Numb, Ispo, Inde, Naim, Desi, Data, Id };
        conn.readRows(u"SELECT FIRM, CODE, NUMB, ISPO, INDE, NAIM, DESI, DATA, REG_ID FROM REGISTRY"_s, {},
                      [&](const platform::db::Connection::Row& row) {
                        const QVariant firm = row.value(Firm, pool), code = row.value(Code, pool),
                                       numb = row.value(Numb, pool);
                        const QString firmText = StrFromValue(firm), codeText = StrFromValue(code),
                                      numbText = StrFromValue(numb);
                        if (firmText.isEmpty() || codeText.isEmpty() || numbText.isEmpty()) return;
                        QStringList entry(registry::kColumns);
                        entry[registry::kProject] = StrFromValue(row.value(Inde, pool));
                        entry[registry::kDesignation] = entryDesignation(firmText, codeText, numbText,
                                                                         StrFromValue(row.value(Ispo, pool)),
                                                                         pointBeforeNumber(firmText));
                        entry[registry::kName] = StrFromValue(row.value(Naim, pool));
                        entry[registry::kDeveloper] = StrFromValue(row.value(Desi, pool));
                        entry[registry::kDate] = StrFromValue(row.value(Data, pool));
                        entry[registry::kFirm] = firmText;
                        entry[registry::kCode] = codeText;
                        entry[registry::kNumber] = numbText;
                        entry[registry::kId] = StrFromValue(row.value(Id));
                        entries.push_back(std::move(entry));
                        order.add({firm, code, numb});
                      });
      },
      Commun::ErrSep::Blank);
  // The entries read, even when reading stopped on a failure; one empty row when there are none.
  if (order.size() == 0) return;
  arrRegistry = CacheTable(registry::kColumns, std::move(entries));
  arrRegistry.reorderRows(order.order());
}

int clsDesiDocDB::ObozIsRegistered(const QString& sOboz, const QString& sNaim, QString& sNaimFromRegistry,
                                   QString& sProj, bool bBase) {
  if (!vb::Like(sOboz, kRegisterForm)) return 3;
  sNaimFromRegistry.clear();
  sProj.clear();

  QString naim = sNaim;
  const bool allExecutions = naim.contains(kAllExecutions);
  if (allExecutions) naim = vb::Trim(vb::Replace(naim, kAllExecutions, QString()));

  QString product, code, typeOneLine, typeLines, naimen, withSpace, izme, izmRnd, types;
  ObozFromString(sOboz, product, code, typeOneLine, typeLines, naimen, withSpace, izme, izmRnd, types);
  static const clsFunc func;
  QString base, execution;
  func.BaseOboz(product, &base, &execution);

  const CacheTable& entries = RegistryCache();
  int row = -1;
  if (!bBase) row = findEntry(entries, execution.isEmpty() ? product + u"-00"_s : product);
  if (row < 0) row = findEntry(entries, base);
  if (row < 0) return 0;

  if (code.isEmpty() && !allExecutions && entries(registry::kName, row) != naim)
    sNaimFromRegistry = entries(registry::kName, row);
  sProj = entries(registry::kProject, row);
  return entries(registry::kDeveloper, row).isEmpty() ? 1 : 2;
}

qint64 clsDesiDocDB::DocsToDB(const CacheTable& arrDocs, const QString& sCmpu, const QString& sUser) {
  if (arrDocs.rows() == 0 || arrDocs.columns() < 2 || arrDocs(0, 0).isEmpty()) return 0;
  ConnBracket bracket(*this);
  if (!bracket) return 0;
  const QString oboz = docusColumn(attribs::Attribute::Oboz);
  const QString naim = docusColumn(attribs::Attribute::Naim);
  qint64 count = 0;
  Commun::GuardVoid(
      u"DocsToDB"_s,
      [&] {
        count = 0;
        platform::db::Connection& conn = bracket.connection();
        for (int r = 0; r < arrDocs.rows(); ++r) {
          const QString d = arrDocs(0, r);
          const QString n = arrDocs(1, r);
          // A row without a designation would rename every document stored without one.
          if (d.isEmpty()) continue;
          const QString now = TimeStamp();
          // One document at a time under the write lock: two users writing the same
          // specification cannot both find it missing and both add it.
          platform::db::Transaction tx(conn);
          const qint64 updated = conn.execute(u"UPDATE DOCUS SET %1 = :n WHERE %2 = :d"_s.arg(naim, oboz),
                                              {{u":n"_s, n}, {u":d"_s, d}});
          if (updated == 0)
            conn.execute(
                u"INSERT INTO DOCUS (%1, %2, CMPU, USR, NOW) VALUES (:d, :n, :cmpu, :usr, :now)"_s.arg(oboz,
                                                                                                       naim),
                {{u":d"_s, d}, {u":n"_s, n}, {u":cmpu"_s, sCmpu}, {u":usr"_s, sUser}, {u":now"_s, now}});
          if (vb::Like(d, kRegisterEntry)) {
            const platform::db::Binds entry{{u":firm"_s, vb::Mid(d, 1, 4)},
                                            {u":code"_s, vb::Mid(d, 6, 6)},
                                            {u":numb"_s, vb::Mid(d, 13, 3)}};
            // An entry of any execution makes the number present; it keeps its name.
            const qint64 present =
                conn.scalar(
                        u"SELECT COUNT(*) FROM REGISTRY WHERE FIRM = :firm AND CODE = :code AND NUMB = :numb"_s,
                        entry)
                    .toLongLong();
            if (present == 0) {
              platform::db::Binds values = entry;
              values << platform::db::Bind{u":naim"_s, n} << platform::db::Bind{u":cmpu"_s, sCmpu}
                     << platform::db::Bind{u":usr"_s, sUser} << platform::db::Bind{u":now"_s, now};
              conn.execute(
                  u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, CMPU, USR, NOW) "
                  u"VALUES (:firm, :code, :numb, :naim, :cmpu, :usr, :now)"_s,
                  values);
            }
          }
          tx.commit();
          if (updated == 1) ++count;
        }
      },
      Commun::ErrSep::Blank);
  return count;
}
