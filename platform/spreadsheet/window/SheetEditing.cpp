/*
 * Turns what the user does to cells into calls of the engine's setters, and cell contents into
 * text and back. The functions that change a sheet open a UserEdit before their first setter and
 * keep it until they return; editText, copyText and parseTable open none. copyText and parseTable
 * are the two directions of one tab-separated form: the quotes that quoted puts round a field are
 * taken off again by parseTable. No exception is caught here, so a setter that throws passes it on
 * to the caller.
 */
#include "platform/spreadsheet/window/SheetEditing.h"

#include <algorithm>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Undo.h"
#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::view {

namespace {

// The names of the steps of the undo history, as the Edit menu reads them after "Отменить" and
// "Вернуть".
const QString kTyping = QStringLiteral("ввод");
const QString kClearing = QStringLiteral("очистку");
const QString kPasting = QStringLiteral("вставку");
const QString kMoving = QStringLiteral("перемещение");

QString wholeLinesLabel(bool rows, bool insert) {
  return (insert ? QStringLiteral("вставку ") : QStringLiteral("удаление ")) +
         (rows ? QStringLiteral("строк") : QStringLiteral("столбцов"));
}

Range rangeOf(const Worksheet& sheet, const RangeRect& r) {
  return sheet.cells(r.top, r.left).resize(r.rows(), r.columns());
}

// The top-left cell of the merged area a cell lies in.
CellPos mergeAnchor(const Worksheet& sheet, CellPos cell) {
  const RangeRect m = sheet.cells(cell.row, cell.col).mergeArea().rect();
  return {m.top, m.left};
}

// The quotes inside are doubled, so a"b becomes "a""b". QString::replace works in place, hence the
// copy of the const field.
QString quoted(const QString& field) {
  if (!field.contains(u'\t') && !field.contains(u'\n') && !field.contains(u'"')) return field;
  return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

QString editText(const Worksheet& sheet, int row, int col) {
  const Range cell = sheet.cells(row, col);
  if (cell.hasFormula()) return cell.formula();
  const Value v = cell.value();
  switch (v.type()) {
    case Value::Type::Empty:
      return QString();
    case Value::Type::Text:
      return v.text();
    case Value::Type::Number:
      // A date is edited as it shows, since its plain number would mean nothing to the user.
      if (values::isDateFormat(cell.numberFormat())) return cell.text().value_or(QString());
      return values::numberToText(v.number());
    case Value::Type::Boolean:
      return values::booleanText(v.boolean());
    case Value::Type::Error:
      return errorText(v.error());
  }
  return QString();
}

void enterText(const Worksheet& sheet, CellPos cell, const QString& text) {
  const UserEdit edit(sheet.parent(), kTyping);
  const CellPos at = mergeAnchor(sheet, cell);
  const bool lines = text.contains(u'\n');
  const Range target = sheet.cells(at.row, at.col);
  target.setValue(Value(text));
  if (!lines) return;
  // Its row grows to show the lines; a taller row stays as it is.
  const Range row = target.entireRow();
  // autoFit can make a row lower as well as taller, so the height is read before it: a row of 40
  // that fits to 30 is set back to 40.
  const double before = row.rowHeight();
  row.autoFit();
  if (row.rowHeight() < before) row.setRowHeight(before);
}

void clearContents(const Worksheet& sheet, const std::vector<RangeRect>& areas) {
  const UserEdit edit(sheet.parent(), kClearing);
  for (const RangeRect& a : areas) rangeOf(sheet, a).clearContents();
}

std::optional<RangeRect> pasteText(const Worksheet& sheet, CellPos at, const QString& text) {
  const std::vector<QStringList> table = parseTable(text);
  // Returns before the UserEdit is opened, so an empty text changes neither the cells nor the
  // selection.
  if (table.empty()) return std::nullopt;
  int width = 0;
  for (const QStringList& row : table) width = std::max(width, static_cast<int>(row.size()));
  const int height = static_cast<int>(table.size());
  // Cut off at the sheet's edge: five rows pasted at kMaxRows - 1 keep only two.
  const RangeRect r{at.row, at.col, std::min(kMaxRows, at.row + height - 1),
                    std::min(kMaxColumns, at.col + width - 1)};
  platform::Array2D<Value> values(r.rows(), r.columns());
  for (int i = 1; i <= r.rows(); ++i)
    for (int j = 1; j <= r.columns(); ++j) {
      const QStringList& row = table[static_cast<size_t>(i - 1)];
      // The array counts from 1, the table from 0. Rows shorter than the widest one, and empty
      // fields, leave the default Value in place.
      if (j <= row.size() && !row[j - 1].isEmpty()) values(i, j) = Value(row[j - 1]);
    }
  const UserEdit edit(sheet.parent(), kPasting);
  rangeOf(sheet, r).setValues(values);
  rangeOf(sheet, r).select();
  return r;
}

RangeRect moveCells(const Worksheet& sheet, const RangeRect& cells, const Worksheet& target, CellPos at) {
  const UserEdit edit(sheet.parent(), kMoving);
  const RangeRect to{at.row, at.col, at.row + cells.rows() - 1, at.col + cells.columns() - 1};
  rangeOf(sheet, cells).cut(target.cells(at.row, at.col));
  rangeOf(target, to).select();
  return to;
}

void insertOrDelete(const Worksheet& sheet, const std::vector<RangeRect>& areas, bool rows, bool insert) {
  std::vector<RangeRect> whole;
  for (const RangeRect& r : areas)
    whole.push_back(rows ? wholeRows(r.top, r.bottom) : wholeColumns(r.left, r.right));
  const UserEdit edit(sheet.parent(), wholeLinesLabel(rows, insert));
  // All areas go into one range and one call. Taken one by one, the first would shift the lines
  // that the later rectangles name.
  const Range target = sheet.range(formatA1Areas(whole));
  if (insert)
    target.insert();
  else
    target.deleteCells();
}

QString copyText(const Worksheet& sheet, const RangeRect& cells) {
  QString out;
  for (int row = cells.top; row <= cells.bottom; ++row) {
    QStringList fields;
    for (int col = cells.left; col <= cells.right; ++col)
      fields << quoted(sheet.cells(row, col).text().value_or(QString()));
    out += fields.join(u'\t') + QStringLiteral("\r\n");
  }
  return out;
}

// One pass over the characters. fieldStarted tells an opening quote from one inside a field: a"b
// keeps its quote, while "b, a line feed and c" become one field of two lines.
std::vector<QStringList> parseTable(const QString& text) {
  std::vector<QStringList> rows;
  QStringList row;
  QString field;
  bool inQuotes = false, fieldStarted = false;
  auto endField = [&] {
    row << field;
    field.clear();
    fieldStarted = false;
  };
  auto endRow = [&] {
    endField();
    rows.push_back(row);
    row.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (inQuotes) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field += u'"';
        ++i;
      } else if (c == u'"') {
        // fieldStarted stays true, so text after the closing quote joins the same field.
        inQuotes = false;
      } else if (c != u'\r') {
        field += c;
      }
      continue;
    }
    if (c == u'"' && !fieldStarted) {
      inQuotes = true;
      fieldStarted = true;
    } else if (c == u'\t') {
      endField();
    } else if (c == u'\n') {
      endRow();
    } else if (c != u'\r') {
      field += c;
      fieldStarted = true;
    }
  }
  // Ends a last row that has no line feed. "a", tab gives two fields, the second empty, because
  // row is not empty; "a", line feed adds no further row.
  if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
  return rows;
}

}  // namespace xl::view
