#pragma once
// The order a statement's "ORDER BY" would give rows read as they are stored, under the collation
// of the text columns: each value's key (platform::db::appendOrderKey) is made once as its row is
// added, and the rows are sorted once in memory, a stable sort keeping rows alike in the order
// they were read, as SQLite's sort does. A catalogue of tens of thousands of rows (the designation
// register) is so ordered without the collation's conversions at every comparison. The values of
// one place (the firms, the codes) repeat from row to row: each distinct key is kept once, and a
// row holds the numbers of its keys. The rows themselves are put in order in place
// (CacheTable::reorderRows). Every row is ordered by as many values.

#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace database {

class RowOrder {
 public:
  // Room for so many values of all rows.
  void reserve(std::size_t values) { m_values.reserve(values); }
  // The values the next row is ordered by, in turn.
  void add(std::initializer_list<QVariant> values);
  // The same when every value is a text.
  void addTexts(std::initializer_list<QStringView> texts);
  std::size_t size() const { return m_rows; }
  // The rows, by the place they were added in (from 0), in order.
  std::vector<std::uint32_t> order() const;

 private:
  template <class Value>
  void addValues(std::initializer_list<Value> values);

  // The distinct keys of each place of a row, each with its number (in the order first met).
  std::vector<std::unordered_map<std::u16string, std::uint32_t>> m_places;
  std::vector<std::uint32_t> m_values;  // the numbers of the keys of all rows, row by row
  std::u16string m_key;                 // the key of the value being added
  std::size_t m_rows = 0;
};

}  // namespace database
