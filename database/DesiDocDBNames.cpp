// The catalogues of item names, reference documents and products: their caches read at start-up,
// the lookups on them, and the write of one attribute of a reference document, a product or a
// purchased item.

#include "database/CacheTable.h"
#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Text.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

// How a cache is read: its columns in the order of the statement, the first one the key.
struct CacheQuery {
  const char16_t* procedure;
  Commun::ErrSep separator;
  const char16_t* sql;
  int loadedColumns;
};

// Names need both the singular and the plural; documents and products only their key.
const CacheQuery kNames{u"ExtractFromNAIMS", Commun::ErrSep::Blank,
                        u"SELECT DISTINCT NAIM, NAIMS, SECT_VP FROM NAIMS "
                        u"WHERE length(NAIM) > 0 AND length(NAIMS) > 0 ORDER BY NAIM",
                        naims::kColumns};
const CacheQuery kDocuments{u"ExtractFromDOCUMS", Commun::ErrSep::CrLf,
                            u"SELECT DISTINCT DOCUM, SECT_VP, CODE_VP, SUPP_VP FROM DOCUMS "
                            u"WHERE length(DOCUM) > 0 ORDER BY DOCUM",
                            documents::kLoaded};
const CacheQuery kProducts{
    u"ExtractFromPRODUCTS", Commun::ErrSep::CrLf,
    u"SELECT DISTINCT PRODUCT, PROD_CODE, PROD_SAMPLE, PROD_SECT, PROD_SUPP, PROD_TECH, "
    u"PROD_OPER FROM PRODUCTS WHERE length(PRODUCT) > 0 ORDER BY PRODUCT",
    products::kColumns};

// Fills `cache` from the first row on and cuts it to the rows read (also when reading stopped on
// a reported failure); columns the statement does not read stay as they were.
void loadCache(clsDesiDocDB& db, CacheTable& cache, const CacheQuery& query) {
  clsDesiDocDB::ConnBracket bracket(db);
  if (!bracket) return;
  int n = 0;
  Commun::GuardVoid(
      QString::fromUtf16(query.procedure),
      [&] {
        n = 0;
        for (auto rs = bracket.connection().openRecordset(QString::fromUtf16(query.sql)); !rs.eof();
             rs.moveNext(), ++n) {
          if (n >= cache.rows()) cache.resizeRows(n + 1);
          for (int c = 0; c < query.loadedColumns; ++c) cache(c, n) = clsDesiDocDB::StrFromField(rs.field(c));
        }
      },
      query.separator);
  cache.resizeRows(n);
}

// The attribute one write stores: the column, its table and key, and where the cache keeps it.
struct AttributeTarget {
  const char16_t* table;
  const char16_t* key;
  const char16_t* column;
  bool products;  // kept in arrProducts, else in arrDocums
  int cacheColumn;
};

// In the order in which the value arguments are tried.
constexpr AttributeTarget kTargets[] = {
    {u"DOCUMS", u"DOCUM", u"SECT_VP", false, documents::kSection},
    {u"DOCUMS", u"DOCUM", u"SUPP_VP", false, documents::kSupplier},
    {u"PRODUCTS", u"PRODUCT", u"PROD_CODE", true, products::kCode},
    {u"PRODUCTS", u"PRODUCT", u"PROD_SUPP", true, products::kSupplier},
    {u"PRODUCTS", u"PRODUCT", u"PROD_TECH", true, products::kTechnology},
    {u"PRODUCTS", u"PRODUCT", u"PROD_OPER", true, products::kOperations},
    {u"PRCHS", u"PRCH", u"OPER_DOCS", false, documents::kOperations},
};

// The text that stands for "no value" in the value arguments.
const QString kNoValue = u"•"_s;

// The first row whose key (column 0) equals `key`, letter case ignored (`exact`: as written).
int findKey(const CacheTable& cache, const QString& key, bool exact) {
  if (cache.columns() == 0) return -1;
  for (int r = 0; r < cache.rows(); ++r)
    if (exact ? cache(0, r) == key : vb::TextEquals(cache(0, r), key)) return r;
  return -1;
}

}  // namespace

int database::LeadingNameRow(const QString& text, const CacheTable& names, int column) {
  if (column >= names.columns()) return -1;
  int best = -1;
  qsizetype bestLength = 0;
  for (int r = 0; r < names.rows(); ++r) {
    const QString& name = names(column, r);
    if (name.size() <= bestLength || name.size() > text.size()) continue;
    if (name.size() < text.size() && text.at(name.size()) != u' ') continue;
    if (QStringView(text).left(name.size()).compare(name, Qt::CaseInsensitive) != 0) continue;
    best = r;
    bestLength = name.size();
  }
  return best;
}

void clsDesiDocDB::ExtractFromNAIMS(CacheTable& arrNaims) { loadCache(*this, arrNaims, kNames); }

void clsDesiDocDB::ExtractFromDOCUMS(CacheTable& arrDocums) { loadCache(*this, arrDocums, kDocuments); }

void clsDesiDocDB::ExtractFromPRODUCTS(CacheTable& arrProducts) { loadCache(*this, arrProducts, kProducts); }

QString clsDesiDocDB::NameFromNaim(const QString& sNaim, QString& sNaimPlural, QString& sSectVP) const {
  sNaimPlural.clear();
  sSectVP.clear();
  const CacheTable& names = m_caches.arrNaims;
  const int row = LeadingNameRow(vb::Trim(sNaim), names, naims::kSingular);
  if (row < 0) return QString();
  sNaimPlural = names(naims::kPlural, row);
  sSectVP = names(naims::kSection, row);
  return names(naims::kSingular, row);
}

QString clsDesiDocDB::GetProductSupp(const QString& sProduct) const {
  const int row = sProduct.isEmpty() ? -1 : findKey(m_caches.arrProducts, sProduct, true);
  return row < 0 ? QString() : m_caches.arrProducts(products::kSupplier, row);
}

QString clsDesiDocDB::GetProductTech(const QString& sProduct) const {
  const int row = sProduct.isEmpty() ? -1 : findKey(m_caches.arrProducts, sProduct, true);
  return row < 0 ? QString() : m_caches.arrProducts(products::kTechnology, row);
}

bool clsDesiDocDB::SectCodeSuppTechOperToDB(const QString& sDocum, const QString& sSectVP,
                                            const QString& sCodeVP, const QString& sSuppPur,
                                            const QString& sSuppDse, const QString& sTechDse,
                                            const QString& sOperPur, const QString& sOperDse) {
  if (sDocum.isEmpty()) return false;
  const QString values[] = {sSectVP, sSuppPur, sCodeVP, sSuppDse, sTechDse, sOperDse, sOperPur};
  int chosen = 0;
  while (chosen < int(std::size(values)) && values[chosen] == kNoValue) ++chosen;
  if (chosen == int(std::size(values))) return false;
  const AttributeTarget& target = kTargets[chosen];
  const QString& value = values[chosen];

  ConnBracket bracket(*this);
  if (!bracket) return false;
  bool written = false;
  bool refused = false;
  Commun::GuardVoid(
      u"SectCodeSuppTechOperToDB"_s,
      [&] {
        refused = false;
        const QString table = QString::fromUtf16(target.table);
        const QString key = QString::fromUtf16(target.key);
        const QString column = QString::fromUtf16(target.column);
        CacheTable& cache = target.products ? m_caches.arrProducts : m_caches.arrDocums;
        platform::db::Connection& conn = bracket.connection();
        const platform::db::Binds binds{{u":k"_s, sDocum}, {u":v"_s, value}};
        // Update and insert under one write lock: two users cannot both add the key.
        platform::db::Transaction tx(conn);
        if (conn.execute(u"UPDATE %1 SET %2 = :v WHERE %3 = :k"_s.arg(table, column, key), binds) > 0) {
          tx.commit();
          written = true;
          // A key added by another user after start-up is not in the cache: it stays as it was.
          const int row = findKey(cache, sDocum, false);
          if (row >= 0 && target.cacheColumn < cache.columns()) cache(target.cacheColumn, row) = value;
          return;
        }
        const qint64 added =
            conn.execute(u"INSERT INTO %1 (%2, %3) VALUES (:k, :v)"_s.arg(table, key, column), binds);
        tx.commit();
        if (added == 0) {
          refused = true;
          return;
        }
        written = true;
        if (target.products) {
          m_caches.arrProducts = CacheTable(products::kColumns, 0);
          ExtractFromPRODUCTS(m_caches.arrProducts);
        } else {
          // Read anew, the operation documents of purchased items written before are dropped
          // rather than left beside rows that moved.
          m_caches.arrDocums = CacheTable(documents::kColumns, 0);
          ExtractFromDOCUMS(m_caches.arrDocums);
        }
      },
      Commun::ErrSep::BlankTwoCr);
  if (refused) Commun::ShowMessage(u"\"%1\" не назначено"_s.arg(value));
  return written;
}
