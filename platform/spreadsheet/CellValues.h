#pragma once
// The values a range holds, kept sparsely: one entry per cell that holds a value, in rows from
// the top and left to right within a row. A read of a large, mostly empty range costs what it
// holds, not its area (Range::values() spends a whole Value on every cell, empty ones too).
//
// Read like the 2-D table of Range::values(), counted from 1 (a cell that holds nothing reads
// as an empty value), or walk the entries.

#include <QtGlobal>

#include <algorithm>
#include <vector>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Value.h"

namespace xl {

class CellValues {
 public:
  struct Entry {
    int row = 0;     // counted from 1 within the range
    int column = 0;  // likewise
    Value value;     // never empty
  };

  CellValues() = default;
  CellValues(qsizetype rows, qsizetype cols, std::vector<Entry> entries)
      : m_rows(rows), m_cols(cols), m_entries(std::move(entries)) {}

  qsizetype rows() const { return m_rows; }
  qsizetype cols() const { return m_cols; }
  bool isEmpty() const { return m_rows == 0 || m_cols == 0; }
  const std::vector<Entry>& entries() const { return m_entries; }

  // The value of cell (row, col), both counted from 1; bounds are checked as Array2D checks them.
  const Value& operator()(qsizetype row, qsizetype col) const {
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
      throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
    const auto it = std::lower_bound(m_entries.begin(), m_entries.end(), std::pair(row, col),
                                     [](const Entry& e, const std::pair<qsizetype, qsizetype>& at) {
                                       return e.row < at.first || (e.row == at.first && e.column < at.second);
                                     });
    static const Value kEmpty;
    return it != m_entries.end() && it->row == row && it->column == col ? it->value : kEmpty;
  }

 private:
  qsizetype m_rows = 0;
  qsizetype m_cols = 0;
  std::vector<Entry> m_entries;
};

}  // namespace xl
