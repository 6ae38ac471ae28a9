/*
 * Compares a worksheet's entries with name lists read from the database, and can take the
 * resulting marks off again. CheckAgainstDatabase loads all lists into memory under one
 * connection, then lets the document's kind choose the path: a specification goes section by
 * section against the list for each section, a list of elements goes once against one merged list.
 * The marking is left to clsSpecification; the code here chooses lists and order, reports progress
 * and adds up what was compared. ResetCheckMarks needs no database, as it knows a mark by its
 * formatting.
 */
#include "windows/picker/PickerCheck.h"

#include "database/DesiDocDB.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/StdAbbrList.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "specification/Specification.h"

namespace picker {

namespace {

using namespace Qt::StringLiterals;

// Shared by the three item lists and the merged list, which are all handed to the same name
// comparison.
constexpr int kItemColumns = 10;

// What the status panel says when the check compared no entry.
const QString kNothingToCompare = u"Не сверено ни одной строки: в листе нет записей для сверки"_s;
const QString kNotComparedHere =
    u"Не сверено ни одной строки: сверяются спецификации и перечни элементов в режиме ввода"_s;

// The catalogues one check compares with.
struct CheckLists {
  // Every list starts with no rows. In the two five-column lists column 1 holds the designation
  // and column 2 the name.
  CacheTable assemblies{5, 0};
  CacheTable parts{5, 0};
  CacheTable stan{kItemColumns, 0};
  CacheTable prch{kItemColumns, 0};
  CacheTable mate{kItemColumns, 0};
};

void Load(clsDesiDocDB& db, CheckLists& lists, const CheckStatus& status) {
  const QString loading = u"Загрузка из БД "_s;
  QString project;
  status(loading + u"Сборочные единицы"_s);
  db.ExtractObozNaim(lists.assemblies, u"Сборочные единицы"_s, project, false);
  status(loading + u"Детали"_s);
  db.ExtractObozNaim(lists.parts, u"Детали"_s, project, false);
  // Standard and other items come from the same table and field; only the flag `stan` tells the
  // two reads apart.
  const auto items = [&](const QString& section, const QString& table, const QString& field, CacheTable& list,
                         bool stan) {
    status(loading + section);
    db.StanPrchMateFromDB(table, field, u"SP"_s, list, Commun::gStdAbbrList, stan, QString(), QString());
  };
  items(u"Стандартные изделия"_s, u"PRCHS"_s, u"PRCH"_s, lists.stan, true);
  items(u"Прочие изделия"_s, u"PRCHS"_s, u"PRCH"_s, lists.prch, false);
  items(u"Материалы"_s, u"MATES"_s, u"MATE"_s, lists.mate, false);
}

// The list a list of elements is compared with: the item and material names, then every
// assembly's and part's name, a blank and its designation (column 2).
CacheTable Combined(const CheckLists& lists) {
  // Only column 2 is filled. With two standard items, one other item and no materials, the first
  // assembly lands in row 3; a name "Корпус" with designation "АБ.01" becomes "Корпус АБ.01".
  CacheTable all(kItemColumns, 0);
  const auto add = [&](const QString& name) {
    const int row = all.rows();
    all.resizeRows(row + 1);
    all(2, row) = name;
  };
  for (const CacheTable* items : {&lists.stan, &lists.prch, &lists.mate})
    for (int r = 0; r < items->rows(); ++r) add((*items)(2, r));
  for (const CacheTable* designations : {&lists.assemblies, &lists.parts})
    for (int r = 0; r < designations->rows(); ++r) add((*designations)(2, r) + u' ' + (*designations)(1, r));
  return all;
}

}  // namespace

bool CheckAgainstDatabase(clsDesiDocDB& db, const clsSpecification& spec, clsOstrim& ostrim,
                          const xl::Worksheet& sheet, const CheckStatus& status) {
  CheckLists lists;
  {
    // The bracket spans the load alone and ends before the first comparison.
    clsDesiDocDB::ConnBracket bracket(db);
    if (!bracket) return false;
    Load(db, lists, status);
  }
  status(QString());

  const std::optional<xl::Worksheet> ws = sheet;
  // The check runs on the kinds whose rows are items, in their data-entry layout: a specification
  // section by section, a list of elements as a whole.
  const kinds::DocumentKind* kind = kinds::KindOfEntry(ostrim.StateOfDocument(sheet));
  const QString checking = u"Сверка "_s;
  // Summed over all sections: counts of 0, 2 and 5 give 7. It only decides whether the closing
  // message is needed.
  qint32 compared = 0;
  const auto names = [&](const QString& section, const CacheTable& list) {
    qint32 read = 0;
    spec.NaimsFromSection(ws, section, &list, &read);
    compared += read;
  };
  if (kind && kind->itemRows && kind->specification) {
    // The order matters: an item entry ends with the mark of its own section's comparison, the
    // kits (compared last) with theirs.
    const auto designations = [&](const QString& section, const CacheTable& list) {
      status(checking + section);
      qint32 marked = 0;
      spec.PresenceOfDocument(ws, section, list, true, &marked);
      compared += marked;
    };
    const auto items = [&](const QString& section, const CacheTable& list) {
      status(checking + section);
      names(section, list);
    };
    designations(u"Комплексы"_s, lists.assemblies);
    designations(u"Сборочные единицы"_s, lists.assemblies);
    designations(u"Детали"_s, lists.parts);
    items(u"Стандартные изделия"_s, lists.stan);
    items(u"Прочие изделия"_s, lists.prch);
    items(u"Материалы"_s, lists.mate);
    designations(u"Комплекты"_s, lists.assemblies);
    status(QString());
  } else if (kind && kind->itemRows) {
    status(u"Создание массива для сверки перечня..."_s);
    const CacheTable all = Combined(lists);
    status(checking + u"перечня элементов..."_s);
    names(QString(), all);
    status(QString());
  }
  // Comes after the stages have blanked the status text, so the message stays on show. The result
  // is still true, because false makes the caller report that the database is not available.
  if (compared == 0)
    status(kind && kind->itemRows ? kNothingToCompare : kNotComparedHere);
  return true;
}

void ResetCheckMarks(const xl::Worksheet& sheet) {
  const xl::Range used = sheet.usedRange();
  const int rows = used.rowsCount(), columns = used.columnsCount();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) {
      const xl::Range cell = used.cells(r, c);
      if (cell.text().value_or(QString()).isEmpty()) continue;
      const xl::Font font = cell.font();
      // Both signs are required: a cell that is only italic, or only in this colour, does not
      // count as marked.
      if (font.color() != clsSpecification::kMissingColor || !font.italic()) continue;
      font.setItalic(false);
      font.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
    }
}

}  // namespace picker
