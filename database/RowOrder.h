#pragma once
// The order a statement's "ORDER BY" would give rows read as they are stored, under the collation
// of the text columns: each value's key (platform::db::appendOrderKey) is made once as its row is
// added, and the rows are sorted once in memory, a stable sort keeping rows alike in the order
// they were read, as SQLite's sort does. A catalogue of tens of thousands of rows (the designation
// register) is so ordered without the collation's conversions at every comparison. The values of
// one place (the firms, the codes) repeat from row to row: each distinct key is kept once, and a
// row holds the numbers of its keys; a text met before takes its number without its key made
// again. The rows themselves are put in order in place (CacheTable::reorderRows). Every row is
// ordered by as many values.

#include <QHashFunctions>
#include <QString>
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
  // The number of a value's key among the distinct keys of its place.
  std::uint32_t number(std::size_t place, const QVariant& value);
  std::uint32_t number(std::size_t place, QStringView text);
  std::uint32_t numberOfKey(std::size_t place);

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(QStringView text) const noexcept { return qHash(text); }
  };
  struct TextEqual {
    using is_transparent = void;
    bool operator()(QStringView a, QStringView b) const noexcept { return a == b; }
  };

  // The distinct keys of each place of a row, each with its number (in the order first met).
  std::vector<std::unordered_map<std::u16string, std::uint32_t>> m_places;
  // The texts of each place met so far, each with the number of its key.
  std::vector<std::unordered_map<QString, std::uint32_t, TextHash, TextEqual>> m_texts;
  std::vector<std::uint32_t> m_values;  // the numbers of the keys of all rows, row by row
  std::u16string m_key;                 // the key of the value being added
  std::size_t m_rows = 0;
};

}  // namespace database
