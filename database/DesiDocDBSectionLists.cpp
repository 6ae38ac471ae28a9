// The designation lists of the specification sections "Комплексы", "Сборочные единицы", "Детали"
// and "Комплекты": from the register, classified by the classification characteristic, or from
// the document table, classified by the form of the designation.

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "database/RowOrder.h"
#include "database/RowTexts.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/TextInterner.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

// The forms of assembly designations in DOCUS: a four- or three-letter organisation code with a
// class not beginning with 7; a three-character code whose third character is 1 to 6; the КН.
// numbering of three parts.
const QStringList kAssemblyForms{
    u"[А-Я][А-Я][А-Я][А-Я].[012345689]#####.###"_s,
    u"[А-Я][А-Я][А-Я].[012345689]#####.###"_s,
    u"[а-яА-Я0-9][а-яА-Я0-9][1-6].###.###"_s,
    u"КН.######.###"_s,
};
// The forms of part designations: class 71 to 76; third character 7 to 9; КН. of four parts.
const QStringList kPartForms{
    u"[А-Я][А-Я][А-Я][А-Я].7[123456]####.###"_s,
    u"[А-Я][А-Я][А-Я].7[123456]####.###"_s,
    u"[а-яА-Я0-9][а-яА-Я0-9][7-9].###.###"_s,
    u"КН.######.###.###"_s,
};

// A section of the specification and how its list is chosen.
struct Section {
  const char16_t* heading;
  // The register's condition on the classification characteristic (compared as text).
  const char16_t* codeCondition;
  // A word the register's name must contain, and the DOCUS name must hold as a word of its own
  // among others; nullptr: any name.
  const char16_t* word;
  bool parts;  // the DOCUS forms of parts, else of assemblies
};

constexpr char16_t kAssemblyCodes[] = u"(CODE < '71' OR CODE > '769999')";
constexpr char16_t kPartCodes[] = u"NOT (CODE < '71' OR CODE > '769999')";

constexpr Section kSections[] = {
    {u"Комплексы", kAssemblyCodes, u"комплекс", false},
    {u"Сборочные единицы", kAssemblyCodes, nullptr, false},
    {u"Детали", kPartCodes, nullptr, true},
    {u"Комплекты", kAssemblyCodes, u"комплект", false},
};

const Section& sectionOf(const QString& heading) {
  for (const Section& s : kSections)
    if (heading == QStringView(s.heading)) return s;
  throw platform::Error(u"Неизвестный раздел спецификации \"%1\""_s.arg(heading));
}

bool hasForm(const QString& oboz, const QStringList& forms) {
  for (const QString& form : forms)
    if (vb::Like(oboz, form, Qt::CaseInsensitive)) return true;
  return false;
}

// The name holds the word among other words: "комплекс *", "* комплекс *" or "* комплекс".
bool holdsWord(const QString& name, const QString& word) {
  const QString s = vb::LCase(name);
  return vb::Like(s, word + u" *"_s) || vb::Like(s, u"* "_s + word + u" *"_s) || vb::Like(s, u"* "_s + word);
}

// The entries read as stored, each a row in the columns of a list (sectionlist::k...), with their
// keys, put in order once (RowOrder.h).
struct ReadEntries {
  QList<QStringList> rows;
  RowOrder order;

  // The entry; its key is then added to the order it returns.
  RowOrder& add(const QString& id, const QString& oboz, const QString& naim) {
    QStringList row(sectionlist::kColumns);
    row[sectionlist::kId] = id;
    row[sectionlist::kDesignation] = oboz;
    row[sectionlist::kName] = naim;
    rows.push_back(std::move(row));
    return order;
  }
  void clear() {
    rows.clear();
    order = RowOrder();
  }
};

// The list of the entries in order, those with a designation, at least one row; the name with its
// line breaks from NAIMS, read in one statement for the whole list. With `nameIds` the first column
// is the NAIMS row of the name, for a name NAIMS lacks that of the last one found before it (0
// before the first).
void fillList(clsDesiDocDB& db, CacheTable& arrList, ReadEntries& read, std::vector<std::uint32_t> order,
              bool nameIds) {
  CacheTable list(sectionlist::kColumns, std::move(read.rows));
  read.clear();
  // The entries without a designation go to the end and are cut off.
  const auto listed = std::stable_partition(order.begin(), order.end(), [&](std::uint32_t row) {
                        return !list(sectionlist::kDesignation, int(row)).isEmpty();
                      }) - order.begin();
  list.reorderRows(order);
  list.resizeRows(int(listed));
  if (list.isEmpty()) {
    arrList = CacheTable(sectionlist::kColumns, 1);
    return;
  }
  const TextsWithBreaks names = db.TextsFromDBWidthCrLf(u"NAIMS"_s, u"NAIM"_s, u"SP"_s);
  qint64 nameId = 0;
  QString nameIdText = u"0"_s;
  for (int r = 0; r < list.rows(); ++r) {
    const qint64 before = nameId;
    list(sectionlist::kNameLines, r) = names.text(list(sectionlist::kName, r), nameId);
    if (nameId != before) nameIdText = QString::number(nameId);
    if (nameIds) list(sectionlist::kId, r) = nameIdText;
  }
  arrList = std::move(list);
}

}  // namespace

void clsDesiDocDB::ExtractObozNaim(CacheTable& arrList, const QString& sSect, QString& sProj,
                                   bool bFromDocus) {
  ConnBracket bracket(*this);
  if (!bracket) return;
  bool fromDocus = bFromDocus || !TableIsExist(u"REGISTRY"_s);
  if (!fromDocus) {
    // Every entry of the section, in the order CODE, NUMB; those without FIRM, CODE or NUMB are
    // not listed but still give the project.
    ReadEntries read;
    QList<QString> projects;
    const bool readThrough = Commun::GuardVoid(
        u"ExtractObozNaim"_s,
        [&] {
          read.clear();
          projects.clear();
          const Section& section = sectionOf(sSect);
          QString where = QString::fromUtf16(section.codeCondition);
          platform::db::Binds binds;
          if (section.word) {
            where += u" AND NAIM LIKE :word"_s;
            binds.append({u":word"_s, u'%' + QString::fromUtf16(section.word) + u'%'});
          }
          // Projects, firms, codes and names repeat from entry to entry: one text each.
          platform::db::TextInterner pool;
          enum { Inde, Firm, Code, Numb, Naim };
          bracket.connection().readRows(
              u"SELECT INDE, FIRM, CODE, NUMB, NAIM FROM REGISTRY WHERE %1"_s.arg(where), binds,
              [&](const platform::db::Connection::Row& row) {
                RowTexts text(row, pool);
                const QString codeText = text(Code), numbText = text(Numb);
                const bool keyTexts = text.allTexts();
                const QString firmText = text(Firm);
                const QString oboz = firmText.isEmpty() || codeText.isEmpty() || numbText.isEmpty()
                                         ? QString()
                                         : registry::designation(firmText, codeText, numbText);
                // The order on CODE and NUMB as SQLite orders their values.
                if (keyTexts)
                  read.add(QString(), oboz, text(Naim)).addTexts({codeText, numbText});
                else
                  read.add(QString(), oboz, text(Naim)).add({row.value(Code), row.value(Numb)});
                projects.push_back(text(Inde));
              });
        },
        Commun::ErrSep::Blank);
    // After a failure the entries read before it are listed. The project is that of the last
    // entry, listed or not.
    fromDocus = readThrough && read.order.size() == 0;
    if (!fromDocus) {
      std::vector<std::uint32_t> order = read.order.order();
      if (!order.empty()) sProj = projects.at(order.back());
      fillList(*this, arrList, read, std::move(order), true);
    }
  }
  if (fromDocus) ExtractObozNaimFromDocus(arrList, sSect);
}

void clsDesiDocDB::ExtractObozNaimFromDocus(CacheTable& arrList, const QString& sSect) {
  ConnBracket bracket(*this);
  if (!bracket) return;
  // The documents of the section's forms, in the order of OBOZ.
  ReadEntries read;
  Commun::GuardVoid(
      u"ExtractObozNaimFromDocus"_s,
      [&] {
        read.clear();
        const Section& section = sectionOf(sSect);
        const QStringList& forms = section.parts ? kPartForms : kAssemblyForms;
        platform::db::TextInterner names;  // names repeat from document to document
        enum { Id, Oboz, Naim };
        bracket.connection().readRows(
            u"SELECT DOCU_ID, OBOZ, NAIM FROM DOCUS"_s, {}, [&](const platform::db::Connection::Row& row) {
              const QVariant stored = row.value(Oboz);
              const QString oboz = StrFromValue(stored);
              // A designation written with a blank before its document code is no product.
              if (oboz.contains(u' ') || !hasForm(oboz, forms)) return;
              const QString naim = vb::Trim(vb::Replace(StrFromValue(row.value(Naim, names)), vb::kCrLf, u" "_s));
              if (naim.isEmpty()) return;
              if (section.word && !holdsWord(naim, QString::fromUtf16(section.word))) return;
              read.add(StrFromValue(row.value(Id)), oboz, naim).add({stored});
            });
      },
      Commun::ErrSep::Blank);
  std::vector<std::uint32_t> order = read.order.order();
  fillList(*this, arrList, read, std::move(order), false);
}
