#pragma once
// The order a statement's "ORDER BY" would give rows read as they are stored, under the collation
// of the text columns: each row's key (platform::db::appendOrderKey) is made once from the values
// it is ordered by, and the rows are sorted once in memory, a stable sort keeping rows alike in the
// order they were read, as SQLite's sort does. A catalogue of tens of thousands of rows (the
// designation register) is so ordered without the collation's conversions at every comparison;
// the keys of all rows share one buffer, and the rows themselves are put in order in place
// (CacheTable::reorderRows).

#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/SqliteFunctions.h"

namespace database {

class RowOrder {
 public:
  // Room for so many rows and units of their keys.
  void reserve(std::size_t rows, std::size_t units) {
    m_keys.reserve(units);
    m_starts.reserve(rows + 1);
  }
  // The values the next row is ordered by, in turn.
  void add(std::initializer_list<QVariant> values) {
    m_starts.push_back(std::uint32_t(m_keys.size()));
    for (const QVariant& value : values) platform::db::appendOrderKey(m_keys, value);
  }
  // The same when every value is a text.
  void addTexts(std::initializer_list<QStringView> texts) {
    m_starts.push_back(std::uint32_t(m_keys.size()));
    for (const QStringView text : texts) platform::db::appendOrderKey(m_keys, text);
  }
  std::size_t size() const { return m_starts.size(); }
  // The rows, by the place they were added in (from 0), in order.
  std::vector<std::uint32_t> order() const {
    const auto key = [&](std::uint32_t row) {
      const std::uint32_t end = row + 1 < m_starts.size() ? m_starts[row + 1] : std::uint32_t(m_keys.size());
      return std::u16string_view(m_keys).substr(m_starts[row], end - m_starts[row]);
    };
    std::vector<std::uint32_t> rows(m_starts.size());
    for (std::uint32_t i = 0; i < rows.size(); ++i) rows[i] = i;
    std::stable_sort(rows.begin(), rows.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return before(key(a), key(b)); });
    return rows;
  }

 private:
  // Whether key `a` comes before key `b`: unit by unit, a key that begins the other first. Rows
  // alike in their first values (one firm and code for a thousand register entries) have keys
  // that agree for long: those units are passed over four at a time.
  static bool before(std::u16string_view a, std::u16string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t i = 0;
    while (i + 4 <= common && std::memcmp(a.data() + i, b.data() + i, 4 * sizeof(char16_t)) == 0) i += 4;
    for (; i < common; ++i)
      if (a[i] != b[i]) return a[i] < b[i];
    return a.size() < b.size();
  }

  std::u16string m_keys;                // the keys of all rows, one after another
  std::vector<std::uint32_t> m_starts;  // where each row's key begins
};

}  // namespace database
