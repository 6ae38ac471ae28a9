// Sorting and searching of tables and lists. The sorts must give exactly the order of the
// quicksort they are specified as, equal keys included: each is checked against a plain recursive
// transcription of that quicksort on random tables full of equal keys.

#include <QCollator>
#include <QRandomGenerator>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string_view>

#include <gtest/gtest.h>

#include "frame/AppInfo.h"
#include "frame/Func.h"
#include "frame/SortTables.h"
#include "frame/tests/HelperTestSupport.h"

using helpertest::RecordedMessages;
using Table = clsFunc::Table;

namespace {

// ---- the reference: the quicksort as written, recursion left then right, keys read every time ----

qsizetype referenceMiddle(qsizetype lo, qsizetype hi) {
  std::fesetround(FE_TONEAREST);
  return static_cast<qsizetype>(std::nearbyint((static_cast<double>(lo) + static_cast<double>(hi)) / 2.0));
}

bool unitLess(const QString& a, const QString& b) {
  return std::u16string_view(reinterpret_cast<const char16_t*>(a.utf16()), a.size()) <
         std::u16string_view(reinterpret_cast<const char16_t*>(b.utf16()), b.size());
}

template <typename KeyOf, typename Less, typename Swap>
void referenceSort(qsizetype lo, qsizetype hi, KeyOf keyOf, Less less, Swap swap, int depth = 0,
                   int* maxDepth = nullptr) {
  if (maxDepth) *maxDepth = std::max(*maxDepth, depth);
  qsizetype i = lo, j = hi;
  const auto pivot = keyOf(referenceMiddle(lo, hi));
  while (i <= j) {
    while (less(keyOf(i), pivot) && i < hi) ++i;
    while (less(pivot, keyOf(j)) && j > lo) --j;
    if (i <= j) {
      swap(i, j);
      ++i;
      --j;
    }
  }
  if (lo < j) referenceSort(lo, j, keyOf, less, swap, depth + 1, maxDepth);
  if (i < hi) referenceSort(i, hi, keyOf, less, swap, depth + 1, maxDepth);
}

// Key texts with many repeats, numbers of several widths, letters of both cases, Cyrillic.
QString randomKey(QRandomGenerator& rng) {
  static const QStringList pool = {
      u""_qs,   u"a"_qs,   u"A"_qs,     u"b"_qs,      u"Поз 9"_qs,  u"Поз 10"_qs,  u"Поз 09"_qs,      u"Z"_qs,
      u"ёж"_qs, u"Еда"_qs, u"12 шт"_qs, u"2,5 мм"_qs, u"4,7кОм"_qs, u"4700 Ом"_qs, u"АБВГ.301.001"_qs};
  return pool.at(rng.bounded(static_cast<int>(pool.size())));
}

// Rows × 2 columns: the key and the row's first position.
Table randomRows(QRandomGenerator& rng, qsizetype rows) {
  Table t(rows, 2);
  for (qsizetype r = 1; r <= rows; ++r) {
    t(r, 1) = randomKey(rng);
    t(r, 2) = QString::number(r);
  }
  return t;
}

Table transposed(const Table& t) {
  Table out(t.cols(), t.rows());
  for (qsizetype r = 1; r <= t.rows(); ++r)
    for (qsizetype c = 1; c <= t.cols(); ++c) out(c, r) = t(r, c);
  return out;
}

QStringList column(const Table& t, qsizetype c) {
  QStringList out;
  for (qsizetype r = 1; r <= t.rows(); ++r) out << t(r, c);
  return out;
}

}  // namespace

TEST(SortTables, MiddleRecordRoundsHalvesToEven) {
  struct Case {
    qsizetype lo, hi, middle;
  } cases[] = {{1, 4, 2}, {2, 5, 4}, {0, 1, 0}, {1, 2, 2}, {3, 3, 3}, {0, 9, 4}, {1, 1000000, 500000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lo);
    EXPECT_EQ(frame::sorting::middle(c.lo, c.hi), c.middle);
    EXPECT_EQ(referenceMiddle(c.lo, c.hi), c.middle);
  }
}

TEST(SortTables, RangeSortMatchesTheQuicksortExactly) {
  clsFunc f;
  QRandomGenerator rng(7);
  for (int round = 0; round < 60; ++round) {
    const qsizetype rows = 1 + rng.bounded(200);
    const Table start = randomRows(rng, rows);
    const qsizetype lo = 1 + rng.bounded(static_cast<int>(rows)),
                    hi = lo + rng.bounded(static_cast<int>(rows - lo + 1));
    for (bool numeric : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "round " << round << " numeric " << numeric << " " << lo << ".." << hi);
      Table expected = start;
      referenceSort(
          lo, hi,
          [&](qsizetype r) { return numeric ? f.StringForNumericSort(expected(r, 1)) : expected(r, 1); },
          unitLess, [&](qsizetype a, qsizetype b) { expected.swapRows(a, b); });
      Table actual = start;
      f.SortTwoDimArrayRange(actual, 1, lo, hi, numeric);
      EXPECT_EQ(actual, expected);

      // The same records along the second subscript.
      Table records = transposed(start);
      f.SortTwoDimArray(records, 1, lo, hi, numeric);
      EXPECT_EQ(records, transposed(expected));
    }
  }
}

TEST(SortTables, ListSortsMatchTheQuicksortExactly) {
  clsFunc f;
  QRandomGenerator rng(11);
  for (int round = 0; round < 40; ++round) {
    const int n = 1 + rng.bounded(150);
    QStringList start;
    QList<qint16> numbers;
    for (int k = 0; k < n; ++k) {
      start << randomKey(rng);
      numbers << static_cast<qint16>(rng.bounded(20) - 10);
    }
    for (bool numeric : {false, true}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " numeric " << numeric);
      QStringList expected = start;
      referenceSort(
          0, n - 1,
          [&](qsizetype k) { return numeric ? f.StringForNumericSort(expected.at(k)) : expected.at(k); },
          unitLess, [&](qsizetype a, qsizetype b) { expected.swapItemsAt(a, b); });
      QStringList actual = start;
      f.SortString(actual, 0, n - 1, numeric);
      EXPECT_EQ(actual, expected);
    }
    QList<qint16> expectedNumbers = numbers;
    if (n > 1)
      referenceSort(
          0, n - 1, [&](qsizetype k) { return expectedNumbers.at(k); }, std::less<qint16>(),
          [&](qsizetype a, qsizetype b) { expectedNumbers.swapItemsAt(a, b); });
    f.SortNumber(numbers, 0, n - 1);
    EXPECT_EQ(numbers, expectedNumbers);
  }
}

TEST(SortTables, ModuleSortMatchesTheQuicksortExactly) {
  QRandomGenerator rng(13);
  QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  for (int round = 0; round < 40; ++round) {
    const qsizetype rows = 2 + rng.bounded(150);
    // Fields first, rows second; field 3 travels along.
    Table start(3, rows);
    for (qsizetype r = 1; r <= rows; ++r) {
      start(1, r) = randomKey(rng);
      start(2, r) = randomKey(rng);
      start(3, r) = QString::number(r);
    }
    SCOPED_TRACE(round);
    Table expected = start;
    const auto swapRecords = [&](qsizetype a, qsizetype b) {
      for (qsizetype fld = 1; fld <= 3; ++fld) std::swap(expected(fld, a), expected(fld, b));
    };
    referenceSort(
        1, rows, [&](qsizetype r) { return expected(2, r) + expected(1, r); }, unitLess, swapRecords);
    Table actual = start;
    Sort::QuickSortTwoKeys(actual, 1, rows);
    EXPECT_EQ(actual, expected);

    expected = start;
    referenceSort(
        1, rows, [&](qsizetype r) { return expected(1, r); },
        [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; }, swapRecords);
    actual = start;
    Sort::QuickSortNoCase(actual, 1, rows);
    EXPECT_EQ(actual, expected);
  }
}

TEST(SortTables, EqualKeysEndInTheQuicksortsOrder) {
  clsFunc f;
  // Keys B A B A: middle record 2 is the pivot; the result is A(4) A(2) B(1) B(3).
  Table t(4, 2);
  const QString keys[] = {u"B"_qs, u"A"_qs, u"B"_qs, u"A"_qs};
  for (int r = 1; r <= 4; ++r) {
    t(r, 1) = keys[r - 1];
    t(r, 2) = QString::number(r);
  }
  f.SortTwoDimArrayRange(t, 1, 1, 4);
  EXPECT_EQ(column(t, 2), (QStringList{u"4"_qs, u"2"_qs, u"1"_qs, u"3"_qs}));

  // Texts without digits share one numeric key: the ends trade places.
  QStringList list = {u"в"_qs, u"б"_qs, u"а"_qs};
  f.SortString(list, 0, 2, true);
  EXPECT_EQ(list, (QStringList{u"а"_qs, u"б"_qs, u"в"_qs}));
  list = {u"в"_qs, u"б"_qs, u"а"_qs, u"г"_qs};
  f.SortString(list, 0, 3, true);
  EXPECT_EQ(list, (QStringList{u"а"_qs, u"г"_qs, u"в"_qs, u"б"_qs}));
}

TEST(SortTables, NumbersByValueWithTheNumericFlag) {
  clsFunc f;
  Table t(2, 1);
  t(1, 1) = u"Поз 10"_qs;
  t(2, 1) = u"Поз 9"_qs;
  f.SortTwoDimArrayRange(t, 1, 1, 2, true);
  EXPECT_EQ(column(t, 1), (QStringList{u"Поз 9"_qs, u"Поз 10"_qs}));
  f.SortTwoDimArrayRange(t, 1, 1, 2, false);
  EXPECT_EQ(column(t, 1), (QStringList{u"Поз 10"_qs, u"Поз 9"_qs}));

  QStringList list = {u"10"_qs, u"2"_qs};
  f.SortString(list, 0, 1, true);
  EXPECT_EQ(list, (QStringList{u"2"_qs, u"10"_qs}));
  f.SortString(list, 0, 1);
  EXPECT_EQ(list, (QStringList{u"10"_qs, u"2"_qs}));
}

TEST(SortTables, RangesAndBounds) {
  clsFunc f;
  Table t(5, 1);
  const QStringList start = {u"e"_qs, u"d"_qs, u"c"_qs, u"b"_qs, u"a"_qs};
  for (int r = 1; r <= 5; ++r) t(r, 1) = start[r - 1];
  const Table original = t;
  RecordedMessages messages;
  f.SortTwoDimArrayRange(t, 1, 4, 2);  // lo above hi
  f.SortTwoDimArrayRange(t, 1, 3, 3);  // one row
  f.SortTwoDimArrayRange(t, 1, 9, 0);  // outside the table and empty
  Table records = transposed(t);
  f.SortTwoDimArray(records, 1, 2, 2);
  EXPECT_EQ(t, original);
  EXPECT_EQ(records, transposed(original));
  EXPECT_TRUE(messages.shown().isEmpty());

  f.SortTwoDimArrayRange(t, 1, 2, 4);  // rows outside the range stay
  EXPECT_EQ(column(t, 1), (QStringList{u"e"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"a"_qs}));

  QStringList list = start;
  f.SortString(list, 3, 1);
  f.SortString(list, 2, 2);
  EXPECT_EQ(list, start);
  EXPECT_THROW(f.SortString(list, 0, 7), platform::Error);  // no handler of its own
}

TEST(SortTables, FailureShowsThePlainBoxAndEndsThatRange) {
  clsFunc f;
  Table t(3, 1);
  t(1, 1) = u"c"_qs;
  t(2, 1) = u"b"_qs;
  t(3, 1) = u"a"_qs;
  const Table original = t;
  for (const char* which : {"range", "records"}) {
    SCOPED_TRACE(which);
    RecordedMessages messages;
    QString head;
    if (QByteArray(which) == "range") {
      f.SortTwoDimArrayRange(t, 2, 1, 3);  // no column 2
      head = u"SortTwoDimArrayRange:"_qs;
    } else {
      Table records = transposed(t);
      f.SortTwoDimArray(records, 1, 1, 5);  // records 4 and 5 do not exist
      head = u"SortTwoDimArray:"_qs;
    }
    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown()[0].text, head + u"Индекс выходит за пределы допустимого диапазона"_qs);
    EXPECT_EQ(messages.shown()[0].caption, frame::appInfo().title);
    EXPECT_EQ(messages.shown()[0].icon, platform::ui::Icon::Exclamation);
    EXPECT_EQ(t, original);
  }
}

TEST(SortTables, FindIgnoresLetterCase) {
  clsFunc f;
  Table t(2, 4);  // field 1 the name, field 2 a tag; records 1..4
  const QString names[] = {u"Гайка"_qs, u"БОЛТ"_qs, u"болт"_qs, u"Шайба"_qs};
  for (int k = 1; k <= 4; ++k) {
    t(1, k) = names[k - 1];
    t(2, k) = QString::number(k);
  }
  EXPECT_EQ(f.FindTwoDimArray(t, u"болт"_qs, 1), 2);
  EXPECT_EQ(f.FindTwoDimArray(t, u"шайба"_qs, 1), 4);
  EXPECT_EQ(f.FindTwoDimArray(t, u"Винт"_qs, 1), -1);
  EXPECT_EQ(f.FindTwoDimArray(t, u"3"_qs, 2), 3);
  EXPECT_EQ(f.FindTwoDimArray(Table(2, 0), u"x"_qs, 1), -1);
  EXPECT_THROW(f.FindTwoDimArray(t, u"x"_qs, 3), platform::Error);
}

TEST(SortTables, ModuleSortExamples) {
  Table t(3, 2);  // fields first: row 1 holds «b» «A», row 2 «a» «B»
  t(1, 1) = u"b"_qs;
  t(2, 1) = u"A"_qs;
  t(3, 1) = u"1"_qs;
  t(1, 2) = u"a"_qs;
  t(2, 2) = u"B"_qs;
  t(3, 2) = u"2"_qs;
  Sort::QuickSortTwoKeys(t, 1, 2);  // keys «Ab» and «Ba»
  EXPECT_EQ(t(2, 1), u"A"_qs);
  EXPECT_EQ(t(3, 1), u"1"_qs);  // every field moves with its row

  Table z(2, 2);
  z(1, 1) = u"a"_qs;
  z(1, 2) = u"Z"_qs;
  Sort::QuickSortTwoKeys(z, 1, 2);
  EXPECT_EQ(z(1, 1), u"Z"_qs);  // code order: «Z» before «a»
  Sort::QuickSortNoCase(z, 1, 2);
  EXPECT_EQ(z(1, 1), u"a"_qs);  // ignoring case: «a» before «Z»

  Table ru(1, 4);
  const QString words[] = {u"жук"_qs, u"ёж"_qs, u"Еда"_qs, u"ель"_qs};
  for (int k = 1; k <= 4; ++k) ru(1, k) = words[k - 1];
  Sort::QuickSortNoCase(ru, 1, 4);
  EXPECT_EQ((QStringList{ru(1, 1), ru(1, 2), ru(1, 3), ru(1, 4)}),
            (QStringList{u"Еда"_qs, u"ёж"_qs, u"ель"_qs, u"жук"_qs}));

  const Table before = ru;
  Sort::QuickSortNoCase(ru, 3, 3);
  Sort::QuickSortTwoKeys(ru, 4, 1);
  EXPECT_EQ(ru, before);
}

TEST(SortTables, DepthStaysLogarithmicOnAnAdversarialInput) {
  // An input made against this very quicksort (McIlroy's adversary: keys are fixed only as the
  // sort compares them), so that nearly every partition splits off a record or two.
  const int n = 3000;
  const int gas = n;
  std::vector<int> value(n, gas), ids(n);
  std::iota(ids.begin(), ids.end(), 0);
  int solid = 0, candidate = -1;
  auto keyOfId = [&](qsizetype pos) { return ids[static_cast<size_t>(pos)]; };
  auto adversary = [&](int x, int y) {
    if (value[x] == gas && value[y] == gas) value[x == candidate ? x : y] = solid++;
    if (value[x] == gas)
      candidate = x;
    else if (value[y] == gas)
      candidate = y;
    return value[x] < value[y];
  };
  auto swapIds = [&](qsizetype a, qsizetype b) {
    std::swap(ids[static_cast<size_t>(a)], ids[static_cast<size_t>(b)]);
  };
  frame::sorting::Unguarded plain;
  frame::sorting::QuickSort<int>(0, n - 1, keyOfId, adversary, swapIds, plain);
  for (int& v : value)
    if (v == gas) v = solid++;

  // The plain recursion goes deep on it...
  std::vector<int> expected = value;
  int referenceDepth = 0;
  referenceSort(
      0, n - 1, [&](qsizetype k) { return expected[static_cast<size_t>(k)]; }, std::less<int>(),
      [&](qsizetype a, qsizetype b) {
        std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(b)]);
      },
      0, &referenceDepth);
  EXPECT_GT(referenceDepth, n / 4);

  // ...while the shared quicksort keeps its stack small and gives the same order.
  std::vector<int> actual = value;
  char base = 0;
  std::uintptr_t lowest = reinterpret_cast<std::uintptr_t>(&base);
  auto keyOf = [&](qsizetype k) { return actual[static_cast<size_t>(k)]; };
  auto less = std::less<int>();
  auto swapValues = [&](qsizetype a, qsizetype b) {
    std::swap(actual[static_cast<size_t>(a)], actual[static_cast<size_t>(b)]);
  };
  auto probe = [&](auto&& partition) {
    char here = 0;
    lowest = std::min(lowest, reinterpret_cast<std::uintptr_t>(&here));
    partition();
    return true;
  };
  frame::sorting::QuickSort<int>(0, n - 1, keyOf, less, swapValues, probe);
  EXPECT_EQ(actual, expected);
  EXPECT_LT(reinterpret_cast<std::uintptr_t>(&base) - lowest, 64u * 1024u);
}

TEST(SortTables, LargeTableSorted) {
  clsFunc f;
  QRandomGenerator rng(3);
  const qsizetype rows = 50000;  // beyond the 16,383 rows of 16-bit indices
  Table t(rows, 1);
  for (qsizetype r = 1; r <= rows; ++r) t(r, 1) = u"Поз "_qs + QString::number(rng.bounded(100000));
  f.SortTwoDimArrayRange(t, 1, 1, rows, true);
  for (qsizetype r = 1; r < rows; ++r) ASSERT_LE(t(r, 1).mid(4).toInt(), t(r + 1, 1).mid(4).toInt()) << r;
}
