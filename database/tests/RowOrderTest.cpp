// The order of rows read as stored: the same as sorting the rows on their values' keys put end to
// end, rows alike kept in the order they were added, whether a row's ranks fit in one number or
// not.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "database/RowOrder.h"
#include "platform/db/SqliteFunctions.h"

using namespace Qt::StringLiterals;

namespace {

// Values that the collation finds equal in another letter case, that begin one another, that
// differ past a long common beginning, and the empty text.
const QStringList kValues{u"АБВГ"_s,   u"абвг"_s,   u"Абвг"_s,   u"ABCD"_s,    u"abcd"_s, u"301261"_s,
                          u"30126"_s,  u"3012610"_s, u"ЁЛКА"_s,  u"ёлка"_s,    u"ЕЛКА"_s, u"A_CD"_s,
                          u"A[CD"_s,   u""_s,        u"001"_s,   u"01"_s,      u"1"_s,    u"010"_s,
                          u"ЖЖЖЖ.1"_s, u"жжжж.10"_s, u"ЖЖЖЖ.2"_s, u"RU.АБВГ"_s};

// The order by whole keys, each row's values' keys end to end.
template <std::size_t Width>
std::vector<std::uint32_t> byWholeKeys(const std::vector<std::array<QString, Width>>& rows) {
  std::vector<std::u16string> keys;
  for (const auto& row : rows) {
    std::u16string key;
    for (const QString& value : row) platform::db::appendOrderKey(key, QStringView(value));
    keys.push_back(key);
  }
  std::vector<std::uint32_t> order(rows.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keys[a] < keys[b]; });
  return order;
}

template <std::size_t Width>
void expectOrderOfWholeKeys(int count, int distinct, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::array<QString, Width>> rows(static_cast<std::size_t>(count));
  database::RowOrder order;
  for (auto& row : rows) {
    for (QString& value : row) {
      const auto pick = int(random() % unsigned(distinct));
      value = pick < kValues.size() ? kValues[pick] : u"Изделие %1"_s.arg(pick);
    }
    if constexpr (Width == 3)
      order.addTexts({row[0], row[1], row[2]});
    else
      order.addTexts({row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8]});
  }
  EXPECT_EQ(order.order(), byWholeKeys(rows)) << Width << " values a row, " << distinct << " distinct";
}

}  // namespace

TEST(RowOrder, GivesTheOrderOfTheWholeKeys) {
  // Three values a row whose ranks fit in one number, few or many distinct values.
  expectOrderOfWholeKeys<3>(2000, int(kValues.size()), 1);
  expectOrderOfWholeKeys<3>(3000, 2500, 2);
  // Nine values of 300 distinct each: 9 x 9 bits of ranks, more than one number holds.
  expectOrderOfWholeKeys<9>(2000, 300, 3);
}

TEST(RowOrder, OrdersNumbersBlobsAndNullsAsSqliteDoes) {
  database::RowOrder order;
  const QVariant null;
  // NULL first, then numbers by value, then texts, then blobs.
  const QVariant values[] = {u"б"_s, QByteArray("a"), qlonglong(10), null, u"А"_s, 2.5, qlonglong(-3), u"а"_s};
  for (const QVariant& v : values) order.add({v, u"x"_s});
  EXPECT_EQ(order.order(), (std::vector<std::uint32_t>{3, 6, 5, 2, 4, 7, 0, 1}));
}
