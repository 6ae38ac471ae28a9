/*
 * Carries tables between their package parts and the workbook store, and words the notes about
 * what could not go across. On opening, readSheetTables turns a sheet's table relationships into
 * store tables and sets the refused ones aside with a reason; notes later joins those reasons with
 * the formulas affected. On saving, tableUnsound tells whether a table can stand as one,
 * tablePartOf builds the part of one that can, and tableAsRangeNote describes one written as plain
 * cells. Details that the table's shape has no field for travel in its extras, which storeTable
 * fills and tablePartOf reads, so those two must change together.
 */
#include "platform/spreadsheet/xlsx/SheetTables.h"

#include <QSet>
#include <QVariantList>
#include <QVariantMap>

#include <algorithm>
#include <functional>
#include <map>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/xlsx/Extras.h"
#include "platform/spreadsheet/xlsx/FormatError.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "platform/spreadsheet/xlsx/Relationships.h"

namespace xl::xlsx {

namespace {

// Keys of the style map, shared by storeTable and tablePartOf. A key changed on one side alone
// would read back as an empty name or as false.
const QString kStyleName = QStringLiteral("name");
const QString kStyleFirst = QStringLiteral("first");
const QString kStyleLast = QStringLiteral("last");
const QString kStyleRows = QStringLiteral("rows");
const QString kStyleColumns = QStringLiteral("columns");

// The id is the caller's; the one the part carries is not used. An extra is stored where the value
// differs from what tablePartOf assumes when the entry is missing.
store::Table storeTable(const TableData& d, int id, store::SheetId sheet) {
  store::Table t;
  t.shape.id = id;
  t.shape.name = d.displayName;
  t.shape.sheet = sheet;
  t.shape.range = d.ref;
  t.shape.headerRows = d.headerRows;
  t.shape.totalsRows = d.totalsRows;
  QVariantMap totals;
  for (const TableColumnData& c : d.columns) {
    t.shape.columns.push_back({c.id, c.name});
    // Keyed by column id, not position, and as text because a QVariantMap has string keys. The
    // list holds the function first and the label second; tablePartOf reads them by these
    // positions.
    if (!c.totalsFunction.isEmpty() || !c.totalsLabel.isEmpty())
      totals.insert(QString::number(c.id), QVariantList{c.totalsFunction, c.totalsLabel});
  }
  if (d.name != d.displayName) t.extras.insert(extras::kTablePartName, d.name);
  if (!d.comment.isEmpty()) t.extras.insert(extras::kTableComment, d.comment);
  if (d.filterButtons) t.extras.insert(extras::kTableFilter, true);
  // A missing entry reads back as true here, unlike the filter's, which reads back as false.
  if (!d.totalsRowShown) t.extras.insert(extras::kTotalsShown, false);
  if (!totals.isEmpty()) t.extras.insert(extras::kTableTotals, totals);
  if (d.style)
    t.extras.insert(extras::kTableStyle, QVariantMap{{kStyleName, d.style->name},
                                                     {kStyleFirst, d.style->firstColumn},
                                                     {kStyleLast, d.style->lastColumn},
                                                     {kStyleRows, d.style->rowStripes},
                                                     {kStyleColumns, d.style->columnStripes}});
  return t;
}

// "Лист1!B3:B7, 'Лист 2'!A1": the cells holding a formula `names` picks, consecutive cells of a
// column as one range; the defined names after them.
QString formulaPlaces(const store::WorkbookStore& book,
                      const std::function<bool(const store::FormulaSlot&)>& names) {
  QStringList places;
  for (const store::SheetStore* s : book.tabOrder()) {
    // Slots are not taken to be in sheet order: the map puts the columns in order, and the rows
    // are sorted below before runs are looked for.
    std::map<int, std::vector<int>> rowsByColumn;
    for (int i = 0; i < s->grid.formulaSlotCount(); ++i) {
      const store::FormulaSlot& f = s->grid.formula(static_cast<quint32>(i));
      if (f.live && names(f)) rowsByColumn[f.pos.col].push_back(f.pos.row);
    }
    for (auto& [col, rows] : rowsByColumn) {
      std::sort(rows.begin(), rows.end());
      for (size_t k = 0; k < rows.size();) {
        // Rows 3, 4, 5 and 9 of column B: `end` runs from index 0 to 2 and gives B3:B5, then k = 3
        // gives B9 alone.
        size_t end = k;
        while (end + 1 < rows.size() && rows[end + 1] == rows[end] + 1) ++end;
        places << quoteSheetName(s->name) + u'!' +
                      formatA1(RangeRect{rows[k], col, rows[end], col}, false, false);
        k = end + 1;
      }
    }
  }
  return places.join(QStringLiteral(", "));
}

// The cells of formulas kept as their file wrote them (array formulas, those the engine cannot
// read) whose text names the table.
QString keptFormulasNaming(const store::WorkbookStore& book, const QString& table) {
  // The bracket that opens a structured reference is part of the search, so that looking for
  // "Sales" does not find "Sales2[Sum]".
  const QString named = table + u'[';
  return formulaPlaces(book, [&](const store::FormulaSlot& f) {
    // A null formula with a raw text is one the engine holds as text only. It has no parsed
    // references, so the text is all there is to search.
    return f.formula.isNull() && f.rawText != store::FormulaSlot::kNoText &&
           book.texts.view(f.rawText).contains(named, Qt::CaseInsensitive);
  });
}

QString textOfCell(const store::SheetStore& s, int row, int col, bool* isText) {
  // `isText` tells a cell without a text constant from one whose text is empty, since both return
  // an empty string.
  const store::Cell* c = s.grid.cell(row, col);
  *isText = c && c->kind == store::CellKind::Text;
  return *isText ? s.grid.constantValue(*c).text() : QString();
}

}  // namespace

// Each table relationship ends in one of two ways: a table added to the sheet, or an entry in
// m_lost with the reason. A bad table does not stop the others from being read.
void TableReading::readSheetTables(store::SheetStore& sheet, PackageReader& package, const QString& sheetPart,
                                   const Relationships& sheetRels) {
  const QString prefix = QStringLiteral("Лист \"%1\": ").arg(sheet.name);
  for (const Relationship& rel : sheetRels.items) {
    if (!rel.isA("table") || rel.external) continue;
    const QString part = Relationships::resolve(sheetPart, rel.target);
    TableData d;
    QString why;
    try {
      // If readTable throws, `d` keeps its empty defaults, which is why the name recorded below
      // falls back to the part's path.
      d = readTable(package.read(part), part);
      why = tableProblem(d);
    } catch (const FormatError& e) {
      why = e.description();
    }
    if (why.isEmpty()) {
      // Names are compared ignoring case, so "sales" is refused where the workbook defines
      // "Sales".
      const auto taken = [&](const QString& name) {
        return name.compare(d.displayName, Qt::CaseInsensitive) == 0;
      };
      if (sheet.book.findTable(d.displayName))
        why = QStringLiteral("такое имя уже у другой таблицы");
      else if (std::any_of(m_definedNames.begin(), m_definedNames.end(), taken))
        why = QStringLiteral("такое имя уже у имени книги");
    }
    if (!why.isEmpty()) {
      m_lost.push_back({sheet.name, d.displayName.isEmpty() ? part : d.displayName, why});
      continue;
    }
    // The table gets a free id of the workbook, and this is the id tablePartOf later writes. The
    // next call of freeTableId comes after this table has been added.
    sheet.tables.push_back(storeTable(d, sheet.book.freeTableId(), sheet.id));
    // A lost filter or data link costs the table only that detail: it is kept, and the user gets a
    // note instead of an entry in m_lost.
    if (d.lostFilter)
      m_notes << prefix +
                     QStringLiteral(
                         "условия отбора и сортировки таблицы \"%1\" не открыты, при сохранении книги они "
                         "будут потеряны (скрытые ими строки останутся скрытыми)")
                         .arg(d.displayName);
    if (d.lostSource)
      m_notes << prefix + QStringLiteral(
                              "связь таблицы \"%1\" с внешними данными не открыта, при сохранении книги она "
                              "будет потеряна (таблица останется с её нынешними данными)")
                              .arg(d.displayName);
  }
}

QStringList TableReading::notes(const store::WorkbookStore& book) const {
  // Builds the list anew and changes no member. The lost tables' lines are made here and not while
  // reading, because the formulas naming them may be on sheets read later.
  QStringList out = m_notes;
  for (const Lost& lost : m_lost) {
    // The formulas naming it could not be read: they keep their text and the file's values.
    const QString places = keptFormulasNaming(book, lost.name);
    QString line =
        QStringLiteral("Лист \"%1\": таблица \"%2\" не открыта (%3), при сохранении книги она будет потеряна")
            .arg(lost.sheet, lost.name, lost.why);
    if (!places.isEmpty())
      line += QStringLiteral(
                  "; формулы, которые на неё ссылаются, сохранят прежние значения, но вычислены не "
                  "будут: %1")
                  .arg(places);
    out << line;
  }
  return out;
}

QString tableUnsound(const store::WorkbookStore& book, const store::SheetStore& sheet,
                     const store::Table& table) {
  // The checks run in a fixed order and the first failure is returned, so a table with several
  // problems reports one of them.
  const formula::TableShape& t = table.shape;
  // Without a header row there are no header cells to check, and the table goes straight on to the
  // checks of its area and name.
  if (t.headerRows > 0) {
    QSet<QString> seen;
    for (int k = 0; k < static_cast<int>(t.columns.size()); ++k) {
      // Column k of the table lies k cells right of its left edge: in a table starting at C, k = 2
      // is column E.
      const int col = t.range.left + k;
      const QString cell = formatA1(RangeRect{t.range.top, col, t.range.top, col}, false, false);
      bool isText = false;
      const QString text = textOfCell(sheet, t.range.top, col, &isText);
      if (!isText || text.isEmpty())
        return QStringLiteral("в ячейке %1 её строки заголовков нет текста").arg(cell);
      // Case folding makes "Sum" and "SUM" the same heading. The set holds the folded form, while
      // the message shows the text as it is in the cell.
      if (seen.contains(text.toCaseFolded()))
        return QStringLiteral("заголовок \"%1\" в ячейке %2 повторяется").arg(text, cell);
      seen.insert(text.toCaseFolded());
    }
  }
  if (const std::vector<RangeRect> merged = sheet.merges.intersecting(t.range); !merged.empty())
    return QStringLiteral("её ячейки %1 объединены").arg(formatA1(merged.front(), false, false));
  for (const store::Table& other : sheet.tables) {
    const RangeRect& a = other.shape.range;
    const RangeRect& b = t.range;
    // The table itself may be in sheet.tables, so its own id is passed over. Two ranges overlap
    // when they share both a row and a column, edges included: rows 1 to 5 and 5 to 9 meet in row
    // 5.
    if (other.shape.id != t.id && a.top <= b.bottom && b.top <= a.bottom && a.left <= b.right &&
        b.left <= a.right)
      return QStringLiteral("её ячейки заняты и таблицей \"%1\"").arg(other.shape.name);
  }
  for (const store::DefinedName& n : book.names)
    if (n.name.compare(t.name, Qt::CaseInsensitive) == 0) return QStringLiteral("её имя занято именем книги");
  return QString();
}

TableData tablePartOf(const store::WorkbookStore& book, const store::Table& table) {
  // The counterpart of storeTable, for a table that tableUnsound found nothing against. The
  // defaults given to value() are the meaning of a missing extra.
  const formula::TableShape& t = table.shape;
  TableData d;
  d.id = t.id;
  d.displayName = t.name;
  d.name = table.extras.value(extras::kTablePartName, t.name).toString();
  d.comment = table.extras.value(extras::kTableComment).toString();
  d.ref = t.range;
  d.headerRows = t.headerRows;
  d.totalsRows = t.totalsRows;
  d.totalsRowShown = table.extras.value(extras::kTotalsShown, true).toBool();
  d.filterButtons = table.extras.value(extras::kTableFilter).toBool();
  const QVariantMap totals = table.extras.value(extras::kTableTotals).toMap();
  for (int k = 0; k < static_cast<int>(t.columns.size()); ++k) {
    TableColumnData c;
    c.id = t.columns[static_cast<size_t>(k)].id;
    // The name is asked of the workbook and not taken from the stored column, so a heading edited
    // since the table was read goes into the part.
    c.name = book.tableColumnName(t, k);
    // Totals settings stay in the extras but are written only while the table has a totals row. A
    // column without an entry yields an empty list, and so an empty function and label.
    if (t.totalsRows > 0) {
      const QVariantList total = totals.value(QString::number(c.id)).toList();
      c.totalsFunction = total.value(0).toString();
      c.totalsLabel = total.value(1).toString();
    }
    d.columns.push_back(c);
  }
  // Presence is tested, because a table without a style must stay apart from one whose style has
  // an empty name and all options off.
  if (table.extras.contains(extras::kTableStyle)) {
    const QVariantMap s = table.extras.value(extras::kTableStyle).toMap();
    d.style = TableStyleData{s.value(kStyleName).toString(), s.value(kStyleFirst).toBool(),
                             s.value(kStyleLast).toBool(), s.value(kStyleRows).toBool(),
                             s.value(kStyleColumns).toBool()};
  }
  return d;
}

QString tableAsRangeNote(const store::WorkbookStore& book, const store::SheetStore& sheet,
                         const store::Table& table, const QString& why) {
  const int id = table.shape.id;
  QStringList places;
  // Parsed formulas are found by table id, so this does not depend on how the name is spelled in
  // them. Those kept as text are searched by name further down and listed apart.
  if (const QString cells =
          formulaPlaces(book, [id](const store::FormulaSlot& f) { return f.formula.refersToTable(id); });
      !cells.isEmpty())
    places << cells;
  for (const store::DefinedName& n : book.names)
    if (n.formula.refersToTable(id)) places << QStringLiteral("имя \"%1\"").arg(n.name);
  // `why` is put into the sentence as it comes, in the wording tableUnsound returns.
  QString line = QStringLiteral("Лист \"%1\": таблица \"%2\" (%3) сохранена как обычные ячейки: %4")
                     .arg(sheet.name, table.shape.name, formatA1(table.shape.range, false, false), why);
  if (!places.isEmpty())
    line += QStringLiteral("; формулы, которые на неё ссылались, записаны со ссылками на её ячейки: %1")
                .arg(places.join(QStringLiteral(", ")));
  // Formulas kept as the file wrote them (array formulas, those the engine cannot read) name it as
  // they did: other programs will not find it.
  if (const QString kept = keptFormulasNaming(book, table.shape.name); !kept.isEmpty())
    line += QStringLiteral(
                "; формулы, записанные как были прочитаны, называют её по-прежнему, и другие "
                "программы их не вычислят: %1")
                .arg(kept);
  return line;
}

}  // namespace xl::xlsx
