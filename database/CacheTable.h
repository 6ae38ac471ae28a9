#pragma once
// A text table indexed [column, row], both from 0, as the database class keeps its catalogue
// caches: the column count is fixed, the row count can grow or shrink keeping what stays
// inside. Reading or writing outside the table throws platform::Error (number 9).

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Error.h"

class CacheTable {
 public:
  CacheTable() = default;
  CacheTable(int columns, int rows) : m_columns(columns) { resizeRows(rows); }
  // A table of the rows given, each made `columns` long (cut or filled with empty texts).
  CacheTable(int columns, QList<QStringList> rows) : m_columns(columns), m_rows(std::move(rows)) {
    for (QStringList& row : m_rows)
      if (row.size() != columns) row.resize(columns);
  }

  int columns() const { return m_columns; }
  int rows() const { return static_cast<int>(m_rows.size()); }
  bool isEmpty() const { return m_rows.isEmpty(); }

  QString& operator()(int column, int row) { return m_rows[check(column, row)][column]; }
  const QString& operator()(int column, int row) const { return m_rows[check(column, row)][column]; }

  // Grows with empty rows or cuts from the end.
  void resizeRows(int rows) {
    if (rows < 0) rows = 0;
    m_rows.resize(rows, QStringList(m_columns, QString()));
  }

  // Puts the rows in another order: row i becomes the row that was order[i] (`order` holds every
  // row once).
  void reorderRows(const std::vector<std::uint32_t>& order) {
    std::vector<bool> placed(order.size());
    for (std::size_t start = 0; start < order.size(); ++start) {
      if (placed[start]) continue;
      // Each cycle of the permutation turns once: the row at `start` waits while every row of the
      // cycle moves to its place.
      std::size_t at = start;
      while (order[at] != start) {
        m_rows[qsizetype(at)].swap(m_rows[qsizetype(order[at])]);
        placed[at] = true;
        at = order[at];
      }
      placed[at] = true;
    }
  }

  bool operator==(const CacheTable&) const = default;

 private:
  qsizetype check(int column, int row) const {
    if (column < 0 || column >= m_columns || row < 0 || row >= m_rows.size())
      throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
    return row;
  }

  int m_columns = 0;
  QList<QStringList> m_rows;
};
