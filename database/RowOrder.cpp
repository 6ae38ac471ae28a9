#include "database/RowOrder.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>

#include "platform/db/SqliteFunctions.h"

namespace database {

template <class Value>
void RowOrder::addValues(std::initializer_list<Value> values) {
  if (m_rows == 0) {
    m_places.resize(values.size());
    m_texts.resize(values.size());
  }
  Q_ASSERT(values.size() == m_places.size());  // every row ordered by as many values
  ++m_rows;
  std::size_t place = 0;
  for (const Value& value : values) m_values.push_back(number(place++, value));
}

std::uint32_t RowOrder::number(std::size_t place, const QVariant& value) {
  m_key.clear();
  platform::db::appendOrderKey(m_key, value);
  return numberOfKey(place);
}

std::uint32_t RowOrder::number(std::size_t place, QStringView text) {
  auto& texts = m_texts[place];
  if (const auto found = texts.find(text); found != texts.end()) return found->second;
  m_key.clear();
  platform::db::appendOrderKey(m_key, text);
  const std::uint32_t number = numberOfKey(place);
  texts.emplace(text.toString(), number);
  return number;
}

std::uint32_t RowOrder::numberOfKey(std::size_t place) {
  auto& keys = m_places[place];
  return keys.try_emplace(m_key, std::uint32_t(keys.size())).first->second;
}

void RowOrder::add(std::initializer_list<QVariant> values) { addValues(values); }

void RowOrder::addTexts(std::initializer_list<QStringView> texts) { addValues(texts); }

std::vector<std::uint32_t> RowOrder::order() const {
  std::vector<std::uint32_t> rows(m_rows);
  for (std::uint32_t i = 0; i < rows.size(); ++i) rows[i] = i;
  if (m_rows == 0) return rows;
  // Each value's rank among the distinct keys of its place, the rows then ordered by their ranks.
  // A key ends in a unit that no other key goes on from, so ordering by the ranks place by place is
  // ordering by the keys put end to end.
  const std::size_t width = m_places.size();
  std::vector<std::uint32_t> ranks(m_values.size());
  std::vector<int> widths(width);  // the bits of each place's ranks
  for (std::size_t place = 0; place < width; ++place) {
    std::vector<std::pair<const std::u16string*, std::uint32_t>> keys;
    keys.reserve(m_places[place].size());
    for (const auto& [key, number] : m_places[place]) keys.emplace_back(&key, number);
    std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
    std::vector<std::uint32_t> rankOf(keys.size());
    for (std::uint32_t rank = 0; rank < keys.size(); ++rank) rankOf[keys[rank].second] = rank;
    for (std::size_t row = 0; row < m_rows; ++row)
      ranks[row * width + place] = rankOf[m_values[row * width + place]];
    widths[place] = std::bit_width(keys.size() - 1);
  }
  if (std::accumulate(widths.begin(), widths.end(), 0) <= 64) {
    // The ranks of a row in one number, the first place highest; rows alike by their places.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed(m_rows);
    for (std::uint32_t row = 0; row < m_rows; ++row) {
      std::uint64_t packed = 0;
      for (std::size_t place = 0; place < width; ++place)
        packed = (packed << widths[place]) | ranks[row * width + place];
      keyed[row] = {packed, row};
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::uint32_t i = 0; i < m_rows; ++i) rows[i] = keyed[i].second;
    return rows;
  }
  std::stable_sort(rows.begin(), rows.end(), [&](std::uint32_t a, std::uint32_t b) {
    const std::uint32_t* x = &ranks[a * width];
    const std::uint32_t* y = &ranks[b * width];
    return std::lexicographical_compare(x, x + width, y, y + width);
  });
  return rows;
}

}  // namespace database
