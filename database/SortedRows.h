#pragma once
// Rows read as they are stored and handed out in the order a statement's "ORDER BY" would give
// them under the collation of the text columns: each row comes with the values it is ordered by,
// whose key (platform::db::appendOrderKey) is made once, and the rows are sorted once in memory, a
// stable sort keeping rows alike in the order they were read, as SQLite's sort does. A catalogue
// of tens of thousands of rows (the designation register) is so sorted without the collation's
// conversions at every comparison; the keys of all rows share one buffer.

#include <QList>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/SqliteFunctions.h"

namespace database {

template <typename Row>
class SortedRows {
 public:
  // Room for so many rows and key units.
  void reserve(std::size_t rows, std::size_t keyUnits) {
    m_keys.reserve(keyUnits);
    m_starts.reserve(rows + 1);
    m_rows.reserve(rows);
  }
  // A row and the values it is ordered by, in turn.
  void add(std::initializer_list<QVariant> order, Row row) {
    m_starts.push_back(std::uint32_t(m_keys.size()));
    for (const QVariant& value : order) platform::db::appendOrderKey(m_keys, value);
    m_rows.push_back(std::move(row));
  }
  bool empty() const { return m_rows.empty(); }
  void clear() {
    m_keys.clear();
    m_starts.clear();
    m_rows.clear();
  }
  // The rows in order; the object is empty afterwards.
  QList<Row> take() {
    m_starts.push_back(std::uint32_t(m_keys.size()));
    const auto key = [&](std::uint32_t row) {
      return std::u16string_view(m_keys).substr(m_starts[row], m_starts[row + 1] - m_starts[row]);
    };
    std::vector<std::uint32_t> order(m_rows.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    QList<Row> sorted;
    sorted.reserve(qsizetype(m_rows.size()));
    for (const std::uint32_t i : order) sorted.push_back(std::move(m_rows[i]));
    clear();
    return sorted;
  }

 private:
  std::u16string m_keys;               // the keys of all rows, one after another
  std::vector<std::uint32_t> m_starts;  // where each row's key begins
  std::vector<Row> m_rows;
};

}  // namespace database
