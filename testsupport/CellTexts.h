#pragma once
// What a block of a worksheet shows, cell by cell, for comparing worksheets in tests.

#include <QString>
#include <QStringList>

#include "platform/spreadsheet/Spreadsheet.h"

namespace testsupport {

// Every cell of rows top..bottom, columns left..right that shows something, as "B7=text" (a
// formula as its A1 text).
inline QStringList CellTexts(const xl::Worksheet& ws, int top, int left, int bottom, int right) {
  QStringList out;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      const xl::Range cell = ws.cells(r, c);
      const QString text =
          cell.hasFormula() ? cell.formula() : cell.text().value_or(QStringLiteral("<mixed>"));
      if (!text.isEmpty()) out << cell.address(false, false) + u'=' + text;
    }
  return out;
}

}  // namespace testsupport
