#pragma once
// How the page-boundary marks, the carry of sections and disbanding read cells. Internal to
// documents/.

#include <QString>

#include <optional>

#include "platform/spreadsheet/Spreadsheet.h"

namespace cells {

// Whether a cell, or every cell of a range, shows anything (a range whose cells show different
// texts counts as showing).
inline bool Shows(const xl::Range& range) {
  const std::optional<QString> text = range.text();
  return !text || !text->isEmpty();
}

// A cell's text value as typed, nothing for an empty or error cell, otherwise what it shows.
inline QString CellText(const xl::Range& cell) {
  const xl::Value v = cell.value();
  if (v.isText()) return v.text();
  if (v.isEmpty() || v.isError()) return QString();
  return cell.text().value_or(QString());
}

// The last row of a worksheet's used range.
inline qint32 LastUsedRow(const xl::Worksheet& ws) {
  const xl::Range used = ws.usedRange();
  return used.row() + used.rowsCount() - 1;
}

}  // namespace cells
