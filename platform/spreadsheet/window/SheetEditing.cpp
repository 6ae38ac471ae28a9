#include "platform/spreadsheet/window/SheetEditing.h"

#include <algorithm>

#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl::view {

namespace {

constexpr size_t kMaxSteps = 100;
// Past this many cells a rectangle is taken only where the sheet is used: cells beyond it hold
// nothing a clearing could change.
constexpr long long kWholeRectCells = 100000;

Range rangeOf(const Worksheet& sheet, const RangeRect& r) {
  return sheet.cells(r.top, r.left).resize(r.rows(), r.columns());
}

// The top-left cell of the merged area a cell lies in.
CellPos mergeAnchor(const Worksheet& sheet, CellPos cell) {
  const RangeRect m = sheet.cells(cell.row, cell.col).mergeArea().rect();
  return {m.top, m.left};
}

QString quoted(const QString& field) {
  if (!field.contains(u'\t') && !field.contains(u'\n') && !field.contains(u'"')) return field;
  return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

}  // namespace

void EditHistory::record(const Worksheet& sheet, const RangeRect& cells, bool heights) {
  auto book = detail::lockBook(sheet.bookRef());
  store::SheetStore& s = sheet.sheetStore(*book);
  RangeRect r = cells;
  if (static_cast<long long>(r.rows()) * r.columns() > kWholeRectCells) {
    const std::optional<RangeRect> used = s.usedRect();
    if (!used) return;
    r = {std::max(r.top, used->top), std::max(r.left, used->left), std::min(r.bottom, used->bottom),
         std::min(r.right, used->right)};
    if (r.top > r.bottom || r.left > r.right) return;
  }
  Step step{sheet, r, {}, {}};
  step.snapshots.reserve(static_cast<size_t>(r.rows()) * static_cast<size_t>(r.columns()));
  for (int row = r.top; row <= r.bottom; ++row)
    for (int col = r.left; col <= r.right; ++col) step.snapshots.push_back(store::takeSnapshot(s, row, col));
  if (heights)
    for (int row = r.top; row <= r.bottom; ++row) {
      const store::Row* record = s.grid.row(row);
      step.heights.push_back(record ? record->height : -1);
    }
  m_steps.push_back(std::move(step));
  if (m_steps.size() > kMaxSteps) m_steps.erase(m_steps.begin());
}

std::optional<RangeRect> EditHistory::undo() {
  while (!m_steps.empty()) {
    Step step = std::move(m_steps.back());
    m_steps.pop_back();
    if (!step.sheet.isValid()) continue;
    auto book = detail::lockBook(step.sheet.bookRef());
    store::SheetStore& s = step.sheet.sheetStore(*book);
    const RangeRect& r = step.cells;
    size_t k = 0;
    for (int row = r.top; row <= r.bottom; ++row)
      for (int col = r.left; col <= r.right; ++col) {
        const store::CellSnapshot& snap = step.snapshots[k++];
        if (snap.kind == store::CellKind::Empty) {
          s.clearContent(row, col);
          store::putSnapshot(s, row, col, snap, false, true, book->styles);
        } else {
          store::putSnapshot(s, row, col, snap, true, true, book->styles);
        }
      }
    for (size_t i = 0; i < step.heights.size(); ++i) {
      const int row = r.top + static_cast<int>(i);
      if (step.heights[i] >= 0)
        s.grid.ensureRow(row).height = step.heights[i];
      else if (store::Row* record = s.grid.row(row))
        record->height = -1;
    }
    book->touch();
    detail::raiseChange(*book, s.id, {r});
    rangeOf(step.sheet, r).select();
    return r;
  }
  return std::nullopt;
}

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
      if (values::isDateFormat(cell.numberFormat())) return cell.text().value_or(QString());
      return values::numberToText(v.number());
    case Value::Type::Boolean:
      return values::booleanText(v.boolean());
    case Value::Type::Error:
      return errorText(v.error());
  }
  return QString();
}

void enterText(EditHistory& history, const Worksheet& sheet, CellPos cell, const QString& text) {
  const CellPos at = mergeAnchor(sheet, cell);
  const bool lines = text.contains(u'\n');
  history.record(sheet, {at.row, at.col, at.row, at.col}, lines);
  const Range target = sheet.cells(at.row, at.col);
  target.setValue(Value(text));
  if (!lines) return;
  // Its row grows to show the lines; a taller row stays as it is.
  const Range row = target.entireRow();
  const double before = row.rowHeight();
  row.autoFit();
  if (row.rowHeight() < before) row.setRowHeight(before);
}

void clearContents(EditHistory& history, const Worksheet& sheet, const std::vector<RangeRect>& areas) {
  for (const RangeRect& a : areas) history.record(sheet, a, false);
  for (const RangeRect& a : areas) rangeOf(sheet, a).clearContents();
}

std::optional<RangeRect> pasteText(EditHistory& history, const Worksheet& sheet, CellPos at,
                                   const QString& text) {
  const std::vector<QStringList> table = parseTable(text);
  if (table.empty()) return std::nullopt;
  int width = 0;
  for (const QStringList& row : table) width = std::max(width, static_cast<int>(row.size()));
  const int height = static_cast<int>(table.size());
  const RangeRect r{at.row, at.col, std::min(kMaxRows, at.row + height - 1),
                    std::min(kMaxColumns, at.col + width - 1)};
  platform::Array2D<Value> values(r.rows(), r.columns());
  for (int i = 1; i <= r.rows(); ++i)
    for (int j = 1; j <= r.columns(); ++j) {
      const QStringList& row = table[static_cast<size_t>(i - 1)];
      if (j <= row.size() && !row[j - 1].isEmpty()) values(i, j) = Value(row[j - 1]);
    }
  history.record(sheet, r, false);
  rangeOf(sheet, r).setValues(values);
  rangeOf(sheet, r).select();
  return r;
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
  if (fieldStarted || !field.isEmpty() || !row.isEmpty()) endRow();
  return rows;
}

}  // namespace xl::view
