/*
 * Turns a click on a section node into the entries of the name list. NodeSectClick works in two
 * stages: the node's key decides which array is read and what the worksheet is asked for, then the
 * window's section decides which array the entries are built from. The arrays outlive the call,
 * and a click replaces just those its node reads; the others keep their earlier rows. An entry
 * carries its array row as item data, which is how LinesInSheet and other users of the arrays get
 * back to the record.
 */
#include "windows/picker/PickerLists.h"

#include <algorithm>

#include "frame/vb/Text.h"
#include "windows/picker/PickerSections.h"

namespace picker {

namespace {

using namespace Qt::StringLiterals;

const QString kPlaceholder = u"Поиск"_s;
// The order matters: the position of a name here picks its picture from `icons` in NodeSectClick.
const QStringList kDesignationSections = {u"Комплексы"_s, u"Сборочные единицы"_s, u"Детали"_s};

// The table behind each kind of item node.
struct ItemSource {
  const char16_t* table;
  const char16_t* field;
  const char16_t* sheetSection;
  const char16_t* icon;
};
// This source and the next read the same table and field; the `stan` flag handed to StanPrchMate
// is what tells the two requests apart.
constexpr ItemSource kStanSource{u"PRCHS", u"PRCH", u"Стандартные изделия", u"stan"};
constexpr ItemSource kPrchSource{u"PRCHS", u"PRCH", u"Прочие изделия", u"prch"};
constexpr ItemSource kMateSource{u"MATES", u"MATE", u"Материалы", u"mate"};

QString Removed(QString text, std::initializer_list<const char16_t*> parts) {
  for (const char16_t* part : parts) text.remove(QString::fromUtf16(part));
  return text;
}

}  // namespace

// Has no rows until a documents node is read, so loops over the types simply do nothing before
// that.
CacheTable& gArrTDoc() {
  static CacheTable table(14, 0);
  return table;
}

// Starts with its one row in place, because NodeSectClick reads column 4 of row 0 without checking
// the row count.
CacheTable& gVarData() {
  static CacheTable table(17, 1);
  return table;
}

// The run-wide tables gArrTDoc and gVarData are not touched here.
void PickerLists::Reset() {
  arrDoku = CacheTable(14, 1);
  arrKomsSborDeta = CacheTable(5, 0);
  arrStanPrchMate = CacheTable(10, 0);
}

CacheTable PickerLists::StanNames() {
  CacheTable names(3, static_cast<int>(StanKinds().size()));
  for (int r = 0; r < StanKinds().size(); ++r) {
    names(0, r) = QString::fromUtf16(StanKinds()[r].singular);
    names(1, r) = QString::fromUtf16(StanKinds()[r].plural);
    names(2, r) = QString::fromUtf16(StanKinds()[r].picture);
  }
  return names;
}

QString PickerLists::DocEntryText(const QString& code, const QString& kind, const QString& name) {
  // The leading blank counts towards the 12: a code of 5 characters makes 6 with it, and 6 more
  // blanks follow.
  QString text = u' ' + code;
  // A code of 11 characters or more fills the width itself.
  if (kind.startsWith(u"3,8") && text.size() < 12) text += QString(12 - text.size(), u' ');
  return text + u'\t' + name;
}

// Line breaks are dropped from the worksheet's side alone, so the catalogue name has to be the
// one-line text of column 2. "Болт\r\nМ8" in the sheet and "Болт М8" in the catalogue both become
// "БолтМ8".
bool PickerLists::SameItemName(const QString& inSheet, const QString& inCatalogue) {
  if (inSheet.isEmpty()) return false;
  return Removed(inSheet, {u" ", u"\r\n"}) == Removed(inCatalogue, {u" "});
}

QString PickerLists::LinesInSheet(const QString& section, int row, const QString& lines) {
  const QStringList names = m_services.NaimsFromSection(section);
  // The worksheet's names come with their lines trimmed.
  QStringList trimmed = lines.split(vb::kCrLf);
  for (QString& line : trimmed) line = vb::Trim(line);
  // Trimming serves the comparison; the caller gets its lines back as they came.
  if (names.contains(trimmed.join(vb::kCrLf))) return lines;
  // No exact match: the first name equal apart from blanks and breaks is returned in the
  // worksheet's own spelling, so the deletion looks for text that is there.
  for (const QString& name : names)
    if (SameItemName(name, arrStanPrchMate(2, row))) return name;
  return lines;
}

ListFill PickerLists::NodeSectClick(const QString& key, bool inDocs, const QString& section,
                                    const QString& find, bool favourShow) {
  ListFill fill;
  const QString search = find == kPlaceholder ? QString() : find;
  // Asked once for the call; when false, the worksheet is not read for names or presence.
  const bool marks = m_services.SheetTakesEntries();

  // What the node reads, and where its presence in the worksheet comes from.
  CacheTable presence(14, 0);
  QStringList names;
  QString group;
  // Reads `group` by reference, so a branch has to set it before calling this; for the stan nodes
  // IsStanGroup fills it inside the condition.
  const auto items = [&](const ItemSource& source, bool stan) {
    arrStanPrchMate = CacheTable(10, 0);
    m_services.StanPrchMate(QString::fromUtf16(source.table), QString::fromUtf16(source.field),
                            arrStanPrchMate, stan, group, search, stan ? StanNames() : CacheTable());
    fill.icon = QString::fromUtf16(source.icon);
    if (marks) names = m_services.NaimsFromSection(QString::fromUtf16(source.sheetSection));
  };
  const auto designations = [&](const QString& list, const char16_t* icon) {
    // Emptied first, because without a database the reader leaves the list as it was and the last
    // node's rows would show again.
    arrKomsSborDeta = CacheTable(5, 0);
    m_services.ExtractObozNaim(arrKomsSborDeta, list);
    fill.icon = QString::fromUtf16(icon);
    if (marks) presence = m_services.PresenceOfDocument(list, arrKomsSborDeta);
  };
  if (inDocs) {
    CacheTable& types = gArrTDoc();
    types = m_services.DocTypes();
    // The base designation is written into the types before they are used for the presence check
    // and, later, for new document rows.
    for (int r = 0; r < types.rows(); ++r) types(2, r) = gVarData()(4, 0);
    fill.icon = u"doku"_s;
    if (marks) arrDoku = m_services.PresenceOfDocument(u"Документация"_s, types);
  } else if (kDesignationSections.contains(key)) {
    static const char16_t* const icons[] = {u"koms", u"sbor", u"deta"};
    designations(key, icons[kDesignationSections.indexOf(key)]);
  } else if (key == u"Программные изделия и базы данных") {
    // Just the picture and an empty array: the second stage builds no entries for this section.
    arrKomsSborDeta = CacheTable(5, 0);
    fill.icon = u"pibd"_s;
  } else if (IsStanGroup(key, group)) {
    items(kStanSource, true);
  } else if (IsPrchGroup(key)) {
    group = ItemGroupOf(key);
    items(kPrchSource, false);
  } else if (IsMateGroup(key)) {
    group = ItemGroupOf(key);
    items(kMateSource, false);
  } else if (key.startsWith(u"Комплекты")) {
    designations(u"Комплекты"_s, u"komt");
  } else if (key == kNotesNode) {
    fill.icon = u"note"_s;
  }

  // The entries, by the window's section.
  if (section == kDocs) {
    const CacheTable& types = gArrTDoc();
    const QString code = DocKindCode(key);
    // An empty column 4 in row 0 marks the single empty row that stands for no documents.
    const bool anyDoku = arrDoku.rows() > 0 && !arrDoku(4, 0).isEmpty();
    for (int r = 0; r < types.rows(); ++r) {
      // Code "0" lists every kind; another code works as a prefix, so "3" would keep a type whose
      // column 12 is "3,8".
      if (code != u"0" && !types(12, r).startsWith(code)) continue;
      if (favourShow && types(13, r) != u"True") continue;
      // The item data is the row in the types, not the place in the list: if row 1 is filtered
      // out, the second entry carries 2.
      Entry e{DocEntryText(types(4, r), types(12, r), types(6, r)), r, false};
      // A document ticks its entry only through a row with an empty column 1, so rows that belong
      // to a variant leave the entry unticked.
      if (anyDoku)
        for (int d = 0; d < arrDoku.rows(); ++d)
          if (arrDoku(4, d) == types(4, r) && arrDoku(1, d).isEmpty()) {
            e.checked = true;
            break;
          }
      fill.entries << e;
    }
  } else if (kDesignationSections.contains(section) || section == u"Комплекты") {
    fill.entries.reserve(arrKomsSborDeta.rows());
    for (int r = 0; r < arrKomsSborDeta.rows(); ++r) {
      const QString& designation = arrKomsSborDeta(1, r);
      const QString& name = arrKomsSborDeta(2, r);
      if (designation.isEmpty() && name.isEmpty()) continue;
      QString text;
      text.reserve(designation.size() + 1 + name.size());
      text.append(designation).append(u' ').append(name);
      fill.entries << Entry{std::move(text), r, false};
    }
    // `presence` keeps its zero rows when the node's key read no designations, so the row count is
    // tested before row 0. The match is by designation; the name plays no part.
    if (!fill.entries.isEmpty() && marks && presence.rows() > 0 && !presence(4, 0).isEmpty())
      for (Entry& e : fill.entries)
        for (int p = 0; p < presence.rows(); ++p)
          if (presence(4, p) == arrKomsSborDeta(1, e.itemData)) {
            e.checked = true;
            break;
          }
  } else if (section == u"Стандартные изделия" || section == u"Прочие изделия" || section == u"Материалы") {
    for (int r = 0; r < arrStanPrchMate.rows(); ++r) {
      if (arrStanPrchMate(2, r).isEmpty()) continue;
      if (favourShow && arrStanPrchMate(6, r) != u"True") continue;
      fill.entries << Entry{arrStanPrchMate(2, r), r, false};
    }
    // Compared through SameItemName, the same test LinesInSheet falls back on, so a ticked entry
    // can also be found again for deletion.
    if (marks)
      for (Entry& e : fill.entries)
        e.checked = std::any_of(names.begin(), names.end(), [&](const QString& n) {
          return SameItemName(n, arrStanPrchMate(2, e.itemData));
        });
  }

  // The group an empty list shows in the move-to-group box.
  QString stanGroup;
  if (IsStanGroup(key, stanGroup))
    fill.groupText = stanGroup;
  else if (!inDocs && (IsPrchGroup(key) || IsMateGroup(key)))
    fill.groupText = ItemGroupOf(key);
  return fill;
}

}  // namespace picker
