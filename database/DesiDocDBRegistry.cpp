// The designation registry: the register of issued designations read at start-up, the check of a
// typed designation against it, and the documents of a specification written into DOCUS and
// REGISTRY.

#include <QElapsedTimer>
#include <QHash>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "database/RowOrder.h"
#include "database/RowTexts.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/attribs/AttributeRows.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/FailureTexts.h"
#include "platform/db/Recordset.h"
#include "platform/db/SqliteFunctions.h"
#include "platform/db/TextInterner.h"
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

// The register number of a designation of the register's form: FIRM, CODE and NUMB are its
// characters 1-4, 6-11 and 13-15 (an execution number after them is not part of it). None for a
// designation of another form.
struct RegisterNumber {
  QString firm, code, numb;
};

std::optional<RegisterNumber> registerNumber(const QString& designation) {
  if (!vb::Like(designation, kRegisterEntry)) return std::nullopt;
  return RegisterNumber{vb::Mid(designation, 1, 4), vb::Mid(designation, 6, 6), vb::Mid(designation, 13, 3)};
}

// What DOCUS and REGISTRY hold of the documents of a list, read under a write lock before they are
// written: the DOCUS rows whose designation is one of the list's, and the register entries whose
// FIRM, CODE and NUMB are each among the list's numbers. A read scans each table once for a few
// hundred documents, where a statement per document would scan both tables for every document
// (neither has an index on these columns, and an office's tables hold tens of thousands of rows).
// The statements compare with the columns' collation, and the rows read are matched to a
// document by the texts as the collation folds them (platform::db::foldNoCase), which are equal
// exactly when the collation finds the texts equal; the rows the list adds are added here as each
// document writes them (a read whose writes were undone is dropped). So while no other user
// writes the file, every answer is what a statement on the table would give at that moment.
class StoredDocuments {
 public:
  // The documents of `docs` from the row `from` on.
  StoredDocuments(platform::db::Connection& conn, const QString& obozColumn, const CacheTable& docs,
                  int from) {
    QStringList designations, firms, codes, numbs;
    for (int r = from; r < docs.rows(); ++r) {
      const QString& d = docs(0, r);
      if (d.isEmpty()) continue;
      designations << d;
      if (const auto number = registerNumber(d)) {
        firms << number->firm;
        codes << number->code;
        numbs << number->numb;
      }
    }
    designations.removeDuplicates();
    std::unordered_set<qint64> read;
    for (qsizetype at = 0; at < designations.size(); at += kDocumentsPerRead) {
      platform::db::Binds binds;
      const QString sql = u"SELECT rowid, %1 FROM DOCUS WHERE %1 IN (%2)"_s.arg(
          obozColumn, placeholders(designations.mid(at, kDocumentsPerRead), u"d", binds));
      conn.readRows(sql, binds, [&](const platform::db::Connection::Row& row) {
        const qint64 id = row.value(0).toLongLong();
        // A row two reads both found (its designation in two letter cases) is held once.
        if (read.insert(id).second) addRow(id, row.value(1).toString());
      });
    }
    for (qsizetype at = 0; at < firms.size(); at += kDocumentsPerRead) {
      // Every entry whose parts are among those of the numbers: a few more than the numbers
      // themselves, sorted out by `registered`.
      platform::db::Binds binds;
      const auto distinct = [&](const QStringList& parts, QStringView prefix) {
        QStringList values = parts.mid(at, kDocumentsPerRead);
        values.removeDuplicates();
        return placeholders(values, prefix, binds);
      };
      const QString sql =
          u"SELECT FIRM, CODE, NUMB FROM REGISTRY WHERE FIRM IN (%1) AND CODE IN (%2) AND NUMB IN (%3)"_s.arg(
              distinct(firms, u"f"), distinct(codes, u"c"), distinct(numbs, u"n"));
      conn.readRows(sql, binds, [&](const platform::db::Connection::Row& row) {
        addEntry({row.value(0).toString(), row.value(1).toString(), row.value(2).toString()});
      });
    }
  }

  // The DOCUS rows (their rowids) of the designation.
  const std::vector<qint64>& rows(const QString& designation) const {
    static const std::vector<qint64> none;
    const auto found = m_rows.find(platform::db::foldNoCase(designation));
    return found == m_rows.end() ? none : found->second;
  }
  void addRow(qint64 id, const QString& designation) {
    m_rows[platform::db::foldNoCase(designation)].push_back(id);
  }
  // Whether the register holds the number in any execution.
  bool registered(const RegisterNumber& number) const { return m_entries.contains(entryKey(number)); }
  void addEntry(const RegisterNumber& number) { m_entries.insert(entryKey(number)); }

 private:
  // How many documents one statement asks for, each a bound value or three: well below SQLite's
  // limit of bound values.
  static constexpr qsizetype kDocumentsPerRead = 300;

  // ":d0, :d1, ..." for the values, each bound in `binds` under its name.
  static QString placeholders(const QStringList& values, QStringView prefix, platform::db::Binds& binds) {
    QStringList names;
    for (qsizetype i = 0; i < values.size(); ++i) {
      names << u":%1%2"_s.arg(prefix).arg(i);
      binds << platform::db::Bind{names.back(), values.at(i)};
    }
    return names.join(u", "_s);
  }
  // The folded parts one after another, each ended by a unit that no character folds to.
  static std::u32string entryKey(const RegisterNumber& number) {
    std::u32string key;
    for (const QString* part : {&number.firm, &number.code, &number.numb})
      key.append(platform::db::foldNoCase(*part)).push_back(kEndOfPart);
    return key;
  }
  static constexpr char32_t kEndOfPart = 0x110000;

  std::unordered_map<std::u32string, std::vector<qint64>> m_rows;
  std::unordered_set<std::u32string> m_entries;
};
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
        order.reserve(count * 3);  // FIRM, CODE and NUMB
        // Projects, firms, names, developers and dates repeat from entry to entry: one text each.
        platform::db::TextInterner pool;
        PointsBeforeNumber pointBeforeNumber;
        enum { Firm, Code, Numb, Ispo, Inde, Naim, Desi, Data, Id };
        conn.readRows(u"SELECT FIRM, CODE, NUMB, ISPO, INDE, NAIM, DESI, DATA, REG_ID FROM REGISTRY"_s, {},
                      [&](const platform::db::Connection::Row& row) {
                        RowTexts text(row, pool);
                        const QString firmText = text(Firm), codeText = text(Code), numbText = text(Numb);
                        if (firmText.isEmpty() || codeText.isEmpty() || numbText.isEmpty()) return;
                        const bool keyTexts = text.allTexts();
                        QStringList entry(registry::kColumns);
                        QString* values = entry.data();
                        values[registry::kProject] = text(Inde);
                        values[registry::kDesignation] = registry::designation(
                            firmText, codeText, numbText, text(Ispo), pointBeforeNumber(firmText));
                        values[registry::kName] = text(Naim);
                        values[registry::kDeveloper] = text(Desi);
                        values[registry::kDate] = text(Data);
                        values[registry::kFirm] = firmText;
                        values[registry::kCode] = codeText;
                        values[registry::kNumber] = numbText;
                        values[registry::kId] = text(Id);
                        entries.push_back(std::move(entry));
                        // The register's order on FIRM, CODE and NUMB as SQLite orders their values.
                        if (keyTexts)
                          order.addTexts({firmText, codeText, numbText});
                        else
                          order.add({row.value(Firm), row.value(Code), row.value(Numb)});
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
  const DocumentGroups groups = m_documentGroups;
  qint64 count = 0;
  bool committed = false;  // some document's writes are in the file
  const bool ran = Commun::GuardVoid(
      u"DocsToDB"_s,
      [&] {
        count = 0;
        platform::db::Connection& conn = bracket.connection();
        // The documents are written in groups, each committed under a write lock of its own: a
        // commit is what costs (the disk's flushes), a document only a few statements. A group
        // that fails is undone whole and written again one document per commit, so the failing
        // document is found: the documents before it stay written, its own writes are undone and
        // the ones after it are not written. Another user's lock and a full disk are no document's
        // fault: they refuse every document alike, so the group is undone and the rest is not
        // written.
        //
        // The tables are read once, under the first group's lock. Under each later lock the read
        // still holds when no other user has written the file since (data_version changes only
        // with other connections' commits); when one has, or a group was undone, the rest of the
        // list is read again under that lock. So a document the read found missing is checked
        // again under the lock that adds it, and two users never both add it. The rows a
        // document adds join the read at once, for the documents after it in the same group.
        std::optional<StoredDocuments> stored;
        qint64 readVersion = 0;
        const auto readUnlessCurrent = [&](int from) {
          const qint64 version = conn.scalar(u"PRAGMA data_version"_s).toLongLong();
          if (stored && version == readVersion) return;
          stored.emplace(conn, oboz, arrDocs, from);
          readVersion = version;
        };
        // One document inside the open transaction: whether its name was updated in exactly one
        // row.
        const auto write = [&](int r) {
          const QString& d = arrDocs(0, r);
          const QString& n = arrDocs(1, r);
          const QString now = TimeStamp();
          qint64 updated = 0;
          for (const qint64 row : stored->rows(d))
            updated += conn.execute(u"UPDATE DOCUS SET %1 = :n WHERE rowid = :row"_s.arg(naim),
                                    {{u":n"_s, n}, {u":row"_s, row}});
          if (updated == 0) {
            conn.execute(
                u"INSERT INTO DOCUS (%1, %2, CMPU, USR, NOW) VALUES (:d, :n, :cmpu, :usr, :now)"_s.arg(oboz,
                                                                                                       naim),
                {{u":d"_s, d}, {u":n"_s, n}, {u":cmpu"_s, sCmpu}, {u":usr"_s, sUser}, {u":now"_s, now}});
            stored->addRow(conn.scalar(u"SELECT last_insert_rowid()"_s).toLongLong(), d);
          }
          // An entry of any execution makes the number present; it keeps its name.
          if (const auto number = registerNumber(d); number && !stored->registered(*number)) {
            conn.execute(
                u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, CMPU, USR, NOW) "
                u"VALUES (:firm, :code, :numb, :naim, :cmpu, :usr, :now)"_s,
                {{u":firm"_s, number->firm},
                 {u":code"_s, number->code},
                 {u":numb"_s, number->numb},
                 {u":naim"_s, n},
                 {u":cmpu"_s, sCmpu},
                 {u":usr"_s, sUser},
                 {u":now"_s, now}});
            stored->addEntry(*number);
          }
          return updated == 1;
        };
        // A row without a designation would rename every document stored without one.
        const auto passedOver = [&](int r) { return arrDocs(0, r).isEmpty(); };

        const int rows = arrDocs.rows();
        for (int r = 0; r < rows;) {
          int next = r;  // the row the group has reached
          try {
            platform::db::Transaction group(conn);
            readUnlessCurrent(r);
            qint64 updated = 0;
            QElapsedTimer began;
            began.start();
            for (int documents = 0; next < rows && documents < groups.documents &&
                                    (documents == 0 || began.elapsed() < groups.milliseconds);
                 ++next) {
              if (passedOver(next)) continue;
              if (write(next)) ++updated;
              ++documents;
            }
            group.commit();
            committed = true;
            count += updated;
            r = next;
            continue;
          } catch (const std::exception& e) {
            if (platform::db::refusedAsAWhole(e)) throw;
            // Undone with the group: what the read had of it.
            stored.reset();
          }
          // The group again, one document per commit, up to the one that fails (the one the group
          // had reached, or any before it when the group's commit failed).
          for (const int last = std::min(next, rows - 1); r <= last; ++r) {
            if (passedOver(r)) continue;
            try {
              platform::db::Transaction document(conn);
              readUnlessCurrent(r);
              const bool updated = write(r);
              document.commit();
              committed = true;
              if (updated) ++count;
            } catch (const std::exception& e) {
              if (platform::db::refusedAsAWhole(e)) throw;
              throw platform::Error(u"документ «%1» и следующие за ним не записаны в базу данных: %2"_s.arg(
                  arrDocs(0, r), platform::describe(e)));
            }
          }
        }
      },
      Commun::ErrSep::Blank);
  Recorded(ran ? Record::Whole : committed ? Record::Part : Record::Nothing);
  return count;
}

QString database::registry::designation(QStringView firm, QStringView code, QStringView numb,
                                        QStringView ispo, bool point) {
  const qsizetype size =
      firm.size() + 1 + code.size() + (point ? 1 : 0) + numb.size() + (ispo.isEmpty() ? 0 : 1 + ispo.size());
  QString s(size, Qt::Uninitialized);
  QChar* at = s.data();
  const auto put = [&at](QStringView part) { at = std::copy(part.begin(), part.end(), at); };
  put(firm);
  *at++ = u'.';
  put(code);
  if (point) *at++ = u'.';
  put(numb);
  if (!ispo.isEmpty()) {
    *at++ = u'-';
    put(ispo);
  }
  return s;
}
