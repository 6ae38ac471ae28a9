#pragma once
// A two-dimensional table counted from 1 in both directions, the shape in which cell blocks,
// database rows and sort tables travel. Rows and columns may be 0 (an empty table).

#include <QtGlobal>

#include "platform/core/Error.h"

#include <vector>

namespace platform {

template <typename T>
class Array2D {
 public:
  Array2D() = default;
  Array2D(qsizetype rows, qsizetype cols, const T& fill = T()) { resize(rows, cols, fill); }

  qsizetype rows() const { return m_rows; }
  qsizetype cols() const { return m_cols; }
  bool isEmpty() const { return m_rows == 0 || m_cols == 0; }

  // Element (row, col), both counted from 1.
  T& operator()(qsizetype row, qsizetype col) { return m_data[index(row, col)]; }
  const T& operator()(qsizetype row, qsizetype col) const { return m_data[index(row, col)]; }

  // Resizes keeping every element that stays inside the new bounds.
  void resize(qsizetype rows, qsizetype cols, const T& fill = T()) {
    std::vector<T> data(static_cast<size_t>(rows * cols), fill);
    for (qsizetype r = 0; r < qMin(rows, m_rows); ++r)
      for (qsizetype c = 0; c < qMin(cols, m_cols); ++c)
        data[static_cast<size_t>(r * cols + c)] = std::move(m_data[static_cast<size_t>(r * m_cols + c)]);
    m_data = std::move(data);
    m_rows = rows;
    m_cols = cols;
  }

  // Exchanges two whole rows (sorting moves rows this way).
  void swapRows(qsizetype a, qsizetype b) {
    if (a == b) return;
    for (qsizetype c = 1; c <= m_cols; ++c) std::swap((*this)(a, c), (*this)(b, c));
  }

  bool operator==(const Array2D& other) const = default;

 private:
  size_t index(qsizetype row, qsizetype col) const {
    if (row < 1 || row > m_rows || col < 1 || col > m_cols)
      throw Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
    return static_cast<size_t>((row - 1) * m_cols + (col - 1));
  }

  qsizetype m_rows = 0;
  qsizetype m_cols = 0;
  std::vector<T> m_data;
};

}  // namespace platform
