// Executions of a group specification beyond the ten quantity columns of its table. On the
// data-entry sheet they stand one column each right of the remark column, their two-digit numbers
// in row 2. Forming moves them below the table ten at a time: each group becomes a block that
// starts on a sheet of its own, its first row, the execution-group row, carrying the group's
// ordinal in the designation column and the group's numbers in the quantity columns, and below
// it a whole copy of the table (formats, zones, positions, designations, names, the group's
// quantities and the remarks). Nothing typed into the table is written over, and every formula of
// the copy names the cells its original names: a remark =F10+G10 shows the same sum in every
// block. A further sheet whose first table row is such a row shows the group's numbers in its
// heading, and so do the sheets after it; the first sheet's note says which executions stand on
// which sheets:
//
//   Исполнения 11...20 - см. лист 4...6
//                 21...25 - см. лист 7...9
//
// The execution-group row keeps its ordinal and numbers in the formed layout, in a white font, so
// that disbanding gives it back as it was and forming again finds the same groups.

#include "documents/CellReading.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/vb/Like.h"

using namespace Qt::StringLiterals;

namespace {

using cells::CellText;
using cells::LastUsedRow;

// The first column of the further executions: Q, right of the remark column.
constexpr qint32 kFirstFurther = 17;
// The data-entry columns of the designation and of the ten quantities (D, F to O).
constexpr qint32 kDesignation = 4;
constexpr qint32 kFirstQuantity = 6;
constexpr qint32 kQuantities = 10;
constexpr qint32 kRemark = 16;  // P
// Every further line of the note is indented by the length of "Исполнения " and three blanks.
const QString kNoteIndent = QString(14, u' ');
constexpr long kWhite = 0xFFFFFF;

const kinds::DocumentKind& Kind() { return *kinds::KindOfEntry(DocumentState::SPB_EDIT); }

bool IsExecutionNumber(const QString& text) { return vb::Like(text, u"##"_s); }

// Where a data-entry column stands once the grid's columns are inserted (D on F, F to O on O, P,
// Q, S, T, U, V, W, Y and AA).
qint32 FormedColumn(const xl::Worksheet& ws, qint32 column) {
  for (const char16_t* cols : Kind().groupFrame.spread.inserts) {
    const xl::Range inserted = ws.columns(QString::fromUtf16(cols));
    if (inserted.column() <= column) column += inserted.columnsCount();
  }
  return column;
}

// A value written as it was read: a text never becomes a formula.
void PutValue(const xl::Range& cell, const xl::Value& value) {
  if (value.isText())
    cell.setValueLiteral(value.text());
  else
    cell.setValue(value);
}

// A block of the table copied to `target` (its first cell): values and formats as copied, but a
// formula keeps naming the cells its original names, where a plain copy would move its relative
// references along with it.
void CopyNamingTheSameCells(const xl::Range& source, const xl::Range& target) {
  source.copy(target);
  const xl::CellValues values = source.cellValues();
  for (const xl::CellValues::Entry& e : values.entries()) {
    const xl::Range from = source.cells(e.row, e.column);
    if (from.hasFormula()) target.cells(e.row, e.column).setFormula(from.formula());
  }
}

}  // namespace

bool clsOstrim::IsExecutionGroupRow(const QString& sDesignation) {
  return vb::Like(sDesignation, u"#"_s) || vb::Like(sDesignation, u"##"_s) ||
         vb::Like(sDesignation, u"###"_s);
}

QString clsOstrim::ExecutionsList(const QStringList& numbers) {
  QStringList items;
  for (qsizetype i = 0; i < numbers.size();) {
    // The run of numbers each one more than the one before, from i.
    qsizetype j = i;
    while (j + 1 < numbers.size() && numbers[j + 1].toInt() == numbers[j].toInt() + 1) ++j;
    if (j - i >= 2) {
      items << numbers[i] + u"..."_s + numbers[j];
      i = j + 1;
    } else {
      items << numbers[i];
      ++i;
    }
  }
  return items.join(u", "_s);
}

void clsOstrim::FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn) {
  sRefText += u" - см. лист "_s + QString::number(tfpn);
  if (k - tfpn == 1)
    sRefText += u", "_s + QString::number(k);
  else if (k - tfpn >= 2)
    sRefText += u"..."_s + QString::number(k);
}

bool clsOstrim::MoveFurtherExecutions(const xl::Worksheet& ws) {
  const kinds::DocumentKind& kind = Kind();
  const SheetGeometry& g = kind.geometry;
  const xl::Range used = ws.usedRange();
  // The table's last row as it is before anything moves; an empty table still has its first row.
  const qint32 tableEnd = std::max(used.row() + used.rowsCount() - 1, g.firstRow);
  const qint32 lastColumn = used.column() + used.columnsCount() - 1;

  qint32 further = 0;
  for (qint32 c = kFirstFurther; c <= lastColumn && IsExecutionNumber(CellText(ws.cells(2, c))); ++c)
    ++further;

  if (further == 0) {
    // Execution-group rows of a sheet whose groups were moved before each start a sheet.
    for (qint32 r = g.firstRow; r <= LastUsedRow(ws); ++r)
      if (IsExecutionGroupRow(CellText(ws.cells(r, kDesignation))))
        CarryOverOnNewPage(ws, r, g.lastRow1 - g.firstRow + 1, g.rowsNext, kind.untouchedRows);
    return false;
  }

  const auto span = [&](qint32 row1, qint32 row2, qint32 col1, qint32 col2) {
    return ws.range(ws.cells(row1, col1), ws.cells(row2, col2));
  };
  const qint32 tableRows = tableEnd - g.firstRow + 1;
  for (qint32 k = 0; k * kQuantities < further; ++k) {
    // Group k: its numbers in row 2, the rows 3 and 4 above its quantities, its quantities.
    const qint32 first = kFirstFurther + k * kQuantities;
    const qint32 last = std::min(first + kQuantities, kFirstFurther + further) - 1;
    const qint32 width = last - first + 1;
    const xl::Range numbers = span(2, 2, first, last);
    const xl::Range quantities = span(g.firstRow, tableEnd, first, last);
    for (const xl::Range& r : {numbers, span(3, 4, first, last), quantities})
      r.setHorizontalAlignment(xl::XlHAlign::Center);

    // The block starts on the first row of the data-entry sheet after everything used: the
    // execution-group row, then the copy of the table.
    qint32 end = std::max(LastUsedRow(ws), g.lastRow1);
    while (!g.isSheetEnd(end)) ++end;
    const qint32 s = end + 1, table = s + 1;

    const xl::Range ordinal = ws.cells(s, kDesignation);
    ordinal.setNumberFormat(u"@"_s);
    ordinal.setValueLiteral(QString::number(k));
    numbers.copy(span(s, s, kFirstQuantity, kFirstQuantity + width - 1));
    numbers.clear();

    // The copy keeps the heights the table's rows have (a row made taller for a long name).
    for (qint32 i = 0; i < tableRows; ++i)
      ws.rows(table + i).setRowHeight(ws.rows(g.firstRow + i).rowHeight());
    CopyNamingTheSameCells(span(g.firstRow, tableEnd, 1, 5), ws.cells(table, 1));
    CopyNamingTheSameCells(quantities, ws.cells(table, kFirstQuantity));
    quantities.clear();
    CopyNamingTheSameCells(span(g.firstRow, tableEnd, kRemark, kRemark), ws.cells(table, kRemark));
  }
  return true;
}

bool clsOstrim::ExecutionGroupHeading(qint32 last, qint32 nPages, QString& sRefText, qint32& nGroupPage) {
  const xl::Worksheet ws = *m_currentSheet;
  const qint32 heading = last + 4, row = last + 5;  // the execution numbers' row, the first table row
  const xl::Range ordinal = ws.cells(row, FormedColumn(ws, kDesignation)).mergeArea();
  if (!IsExecutionGroupRow(CellText(ordinal.cells(1, 1)))) return false;

  if (!sRefText.isEmpty()) FormingSPB_AddPageNumber(sRefText, nPages - 1, nGroupPage);
  QStringList numbers;
  for (qint32 c = kFirstQuantity; c < kFirstQuantity + kQuantities; ++c) {
    const qint32 col = FormedColumn(ws, c);
    const xl::Range number = ws.cells(row, col);
    const xl::Range shown = ws.cells(heading, col);
    PutValue(shown, number.value());
    if (const QString text = CellText(shown); IsExecutionNumber(text)) numbers << text;
    // Kept in the row, hidden as the formed layout hides a field.
    number.mergeArea().font().setColor(kWhite);
  }
  ordinal.font().setColor(kWhite);

  const QString list = ExecutionsList(numbers);
  sRefText = sRefText.isEmpty() ? u"Исполнения "_s + list : sRefText + u'\n' + kNoteIndent + list;
  nGroupPage = nPages;
  return true;
}

void clsOstrim::ExecutionGroupRowsShown(const xl::Worksheet& ws, qint32 firstRow) {
  const qint32 last = LastUsedRow(ws);
  if (last < firstRow) return;
  const platform::Array2D<xl::Value> designations =
      ws.range(ws.cells(firstRow, kDesignation), ws.cells(last, kDesignation)).values();
  for (qsizetype i = 1; i <= designations.rows(); ++i) {
    if (designations(i, 1).isEmpty()) continue;
    const qint32 r = firstRow + qint32(i) - 1;
    if (!IsExecutionGroupRow(CellText(ws.cells(r, kDesignation)))) continue;
    for (qint32 c = kDesignation; c < kFirstQuantity + kQuantities; ++c) {
      if (c == kDesignation + 1) continue;  // the name, which forming leaves as it is
      const xl::Font font = ws.cells(r, c).font();
      if (font.color() == kWhite) font.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
    }
  }
}
