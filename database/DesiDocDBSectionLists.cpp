// The designation lists of the specification sections "Комплексы", "Сборочные единицы", "Детали"
// and "Комплекты": from the register, classified by the classification characteristic, or from
// the document table, classified by the form of the designation.

#include <vector>

#include "database/CatalogueColumns.h"
#include "database/DesiDocDB.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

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

struct Entry {
  QString id, oboz, naim;
};

// The list of the entries read, at least one row; the name with its line breaks from NAIMS. With
// `nameIds` the first column is the NAIMS row of the name, for a name NAIMS lacks that of the last
// one found before it (0 before the first).
void fillList(clsDesiDocDB& db, CacheTable& arrList, const std::vector<Entry>& entries, bool nameIds) {
  arrList = CacheTable(sectionlist::kColumns, qMax<int>(1, int(entries.size())));
  qint64 nameId = 0;
  for (int r = 0; r < int(entries.size()); ++r) {
    const Entry& e = entries.at(r);
    arrList(sectionlist::kDesignation, r) = e.oboz;
    arrList(sectionlist::kName, r) = e.naim;
    arrList(sectionlist::kNameLines, r) =
        db.TextFromDBWidthCrLf(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, e.naim, nameId);
    arrList(sectionlist::kId, r) = nameIds ? QString::number(nameId) : e.id;
  }
}

}  // namespace

void clsDesiDocDB::ExtractObozNaim(CacheTable& arrList, const QString& sSect, QString& sProj,
                                   bool bFromDocus) {
  ConnBracket bracket(*this);
  if (!bracket) return;
  bool fromDocus = bFromDocus || !TableIsExist(u"REGISTRY"_s);
  if (!fromDocus) {
    std::vector<Entry> entries;
    Commun::GuardVoid(
        u"ExtractObozNaim"_s,
        [&] {
          entries.clear();
          const Section& section = sectionOf(sSect);
          QString where = QString::fromUtf16(section.codeCondition);
          platform::db::Binds binds;
          if (section.word) {
            where += u" AND NAIM LIKE :word"_s;
            binds.append({u":word"_s, u'%' + QString::fromUtf16(section.word) + u'%'});
          }
          auto rs = bracket.connection().openRecordset(
              u"SELECT INDE, FIRM, CODE, NUMB, NAIM, DATA FROM REGISTRY WHERE %1 ORDER BY CODE, NUMB"_s.arg(
                  where),
              binds);
          fromDocus = rs.eof();
          for (; !rs.eof(); rs.moveNext()) {
            sProj = StrFromField(rs, u"INDE"_s);
            const QString firm = StrFromField(rs, u"FIRM"_s);
            const QString code = StrFromField(rs, u"CODE"_s);
            const QString numb = StrFromField(rs, u"NUMB"_s);
            if (firm.isEmpty() || code.isEmpty() || numb.isEmpty()) continue;
            entries.push_back({QString(), firm + u'.' + code + u'.' + numb, StrFromField(rs, u"NAIM"_s)});
          }
        },
        Commun::ErrSep::Blank);
    // After a failure the entries read before it are listed.
    fillList(*this, arrList, entries, true);
  }
  if (fromDocus) ExtractObozNaimFromDocus(arrList, sSect);
}

void clsDesiDocDB::ExtractObozNaimFromDocus(CacheTable& arrList, const QString& sSect) {
  ConnBracket bracket(*this);
  if (!bracket) return;
  std::vector<Entry> entries;
  Commun::GuardVoid(
      u"ExtractObozNaimFromDocus"_s,
      [&] {
        entries.clear();
        const Section& section = sectionOf(sSect);
        const QStringList& forms = section.parts ? kPartForms : kAssemblyForms;
        for (auto rs =
                 bracket.connection().openRecordset(u"SELECT DOCU_ID, OBOZ, NAIM FROM DOCUS ORDER BY OBOZ"_s);
             !rs.eof(); rs.moveNext()) {
          const QString oboz = StrFromField(rs, u"OBOZ"_s);
          // A designation written with a blank before its document code is no product.
          if (oboz.contains(u' ') || !hasForm(oboz, forms)) continue;
          const QString naim = vb::Trim(vb::Replace(StrFromField(rs, u"NAIM"_s), vb::kCrLf, u" "_s));
          if (naim.isEmpty()) continue;
          if (section.word && !holdsWord(naim, QString::fromUtf16(section.word))) continue;
          entries.push_back({StrFromField(rs, u"DOCU_ID"_s), oboz, naim});
        }
      },
      Commun::ErrSep::Blank);
  fillList(*this, arrList, entries, false);
}
