// Sorting and searching of tables and lists: clsFunc's table sorts, record exchanges, the search
// of a field, the list sorts, and the module Sort.

#include "frame/SortTables.h"

#include <QCollator>
#include <QLocale>

#include <functional>
#include <vector>

#include "frame/AppInfo.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/Messages.h"
#include "platform/core/Error.h"

namespace frame::sorting {

qsizetype middle(qsizetype lo, qsizetype hi) {
  const qsizetype sum = lo + hi;
  qsizetype half = sum / 2;
  if (sum % 2 != 0 && sum < 0) --half;  // floor for negative sums
  if (sum % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;
}

}  // namespace frame::sorting

namespace {

using frame::sorting::codeUnitLess;
using frame::sorting::QuickSort;
using Table = platform::Array2D<QString>;

// The keys of the records lo..hi, each built on its first read and moved with its record. A range
// that does not lie inside the table is not cached: its keys are built on every read, and reading
// outside the table fails as the table's own access does.
template <typename Key>
class KeyCache {
 public:
  KeyCache(qsizetype lo, qsizetype hi, bool inside, std::function<Key(qsizetype)> build)
      : m_lo(lo), m_build(std::move(build)) {
    if (inside && hi >= lo) m_keys.resize(static_cast<size_t>(hi - lo + 1));
  }

  // The reference stays valid until the next read of a record outside the cache.
  const Key& operator()(qsizetype pos) {
    const qsizetype k = pos - m_lo;
    if (k < 0 || k >= static_cast<qsizetype>(m_keys.size())) {
      m_scratch.emplace(m_build(pos));
      return *m_scratch;
    }
    auto& slot = m_keys[static_cast<size_t>(k)];
    if (!slot) slot.emplace(m_build(pos));
    return *slot;
  }

  void swap(qsizetype i, qsizetype j) {
    const qsizetype a = i - m_lo, b = j - m_lo, n = static_cast<qsizetype>(m_keys.size());
    if (a >= 0 && a < n && b >= 0 && b < n)
      std::swap(m_keys[static_cast<size_t>(a)], m_keys[static_cast<size_t>(b)]);
  }

 private:
  qsizetype m_lo;
  std::function<Key(qsizetype)> m_build;
  std::vector<std::optional<Key>> m_keys;
  std::optional<Key> m_scratch;
};

bool inside(qsizetype lo, qsizetype hi, qsizetype count) { return lo >= 1 && hi <= count; }

// One range of a table sort under the sort's own handler: a plain box captioned with the title
// alone, "Name:" directly followed by the description. The failing range ends; the others go on.
struct TableSortGuard {
  QString head;
  template <typename F>
  bool operator()(F&& f) const {
    const auto report = [this](const QString& d) {
      Commun::ShowPlainMessage(head + d, frame::appInfo().title);
    };
    return Commun::GuardWith(report, false, [&] {
      f();
      return true;
    });
  }
};

const QString& checked(const QStringList& list, qsizetype pos) {
  if (pos < 0 || pos >= list.size())
    throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
  return list.at(pos);
}

template <typename T>
void checkIndex(const QList<T>& list, qsizetype pos) {
  if (pos < 0 || pos >= list.size())
    throw platform::Error(QStringLiteral("Индекс выходит за пределы допустимого диапазона"), 9);
}

void swapRecords(Table& table, qsizetype i, qsizetype j) {
  for (qsizetype f = 1; f <= table.rows(); ++f) std::swap(table(f, i), table(f, j));
}

}  // namespace

// ---- clsFunc: tables ----

void clsFunc::SortTwoDimArray(Table& sArr, qsizetype nInd, qsizetype ul, qsizetype ub, bool bNumAsNum) const {
  if (ul >= ub) return;
  TableSortGuard guard{QStringLiteral("SortTwoDimArray:")};
  KeyCache<QString> keys(ul, ub, bNumAsNum && inside(ul, ub, sArr.cols()), [&](qsizetype k) {
    return bNumAsNum ? StringForNumericSort(sArr(nInd, k)) : sArr(nInd, k);
  });
  auto plainKey = [&](qsizetype k) -> const QString& { return sArr(nInd, k); };
  auto numericKey = [&](qsizetype k) -> const QString& { return keys(k); };
  auto less = [](const QString& a, const QString& b) { return codeUnitLess(a, b); };
  auto swap = [&](qsizetype i, qsizetype j) {
    RearrangementArrayItems(sArr, i, j);
    keys.swap(i, j);
  };
  if (bNumAsNum)
    QuickSort<QString>(ul, ub, numericKey, less, swap, guard);
  else
    QuickSort<QString>(ul, ub, plainKey, less, swap, guard);
}

void clsFunc::SortTwoDimArrayRange(Table& arrRng, qsizetype c, qsizetype Rmin, qsizetype Rmax,
                                   bool bNumAsNum) const {
  if (Rmin > Rmax) return;
  TableSortGuard guard{QStringLiteral("SortTwoDimArrayRange:")};
  KeyCache<QString> keys(Rmin, Rmax, bNumAsNum && inside(Rmin, Rmax, arrRng.rows()),
                         [&](qsizetype r) { return StringForNumericSort(arrRng(r, c)); });
  auto plainKey = [&](qsizetype r) -> const QString& { return arrRng(r, c); };
  auto numericKey = [&](qsizetype r) -> const QString& { return keys(r); };
  auto less = [](const QString& a, const QString& b) { return codeUnitLess(a, b); };
  auto swap = [&](qsizetype i, qsizetype j) {
    RearrangementRangeArrayItems(arrRng, i, j);
    keys.swap(i, j);
  };
  if (bNumAsNum)
    QuickSort<QString>(Rmin, Rmax, numericKey, less, swap, guard);
  else
    QuickSort<QString>(Rmin, Rmax, plainKey, less, swap, guard);
}

void clsFunc::RearrangementArrayItems(Table& arrItems, qsizetype i, qsizetype j) const {
  swapRecords(arrItems, i, j);
}

void clsFunc::RearrangementRangeArrayItems(Table& arrItems, qsizetype r1, qsizetype r2) const {
  for (qsizetype f = 1; f <= arrItems.cols(); ++f) std::swap(arrItems(r1, f), arrItems(r2, f));
}

qsizetype clsFunc::FindTwoDimArray(const Table& arr2D, const QString& strFind, qsizetype indFind) const {
  for (qsizetype k = 1; k <= arr2D.cols(); ++k)
    if (QString::compare(arr2D(indFind, k), strFind, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

// ---- clsFunc: lists ----

void clsFunc::SortString(QStringList& arrStr, qsizetype l, qsizetype h, bool bNumAsNum) const {
  if (l >= h) return;
  frame::sorting::Unguarded run;
  KeyCache<QString> keys(l, h, bNumAsNum && l >= 0 && h < arrStr.size(),
                         [&](qsizetype k) { return StringForNumericSort(checked(arrStr, k)); });
  auto plainKey = [&](qsizetype k) -> const QString& { return checked(arrStr, k); };
  auto numericKey = [&](qsizetype k) -> const QString& { return keys(k); };
  auto less = [](const QString& a, const QString& b) { return codeUnitLess(a, b); };
  auto swap = [&](qsizetype i, qsizetype j) {
    checked(arrStr, i);
    checked(arrStr, j);
    arrStr.swapItemsAt(i, j);
    keys.swap(i, j);
  };
  if (bNumAsNum)
    QuickSort<QString>(l, h, numericKey, less, swap, run);
  else
    QuickSort<QString>(l, h, plainKey, less, swap, run);
}

void clsFunc::SortNumber(QList<qint16>& arrNumb, qsizetype l, qsizetype h) const {
  if (l >= h) return;
  frame::sorting::Unguarded run;
  auto key = [&](qsizetype k) {
    checkIndex(arrNumb, k);
    return arrNumb.at(k);
  };
  auto less = [](qint16 a, qint16 b) { return a < b; };
  auto swap = [&](qsizetype i, qsizetype j) {
    checkIndex(arrNumb, i);
    checkIndex(arrNumb, j);
    arrNumb.swapItemsAt(i, j);
  };
  QuickSort<qint16>(l, h, key, less, swap, run);
}

// ---- module Sort ----

namespace Sort {

void QuickSortTwoKeys(Table& table, qsizetype low, qsizetype high) {
  if (low >= high) return;
  frame::sorting::Unguarded run;
  KeyCache<QString> keys(low, high, inside(low, high, table.cols()),
                         [&](qsizetype r) { return table(2, r) + table(1, r); });
  auto key = [&](qsizetype r) -> const QString& { return keys(r); };
  auto less = [](const QString& a, const QString& b) { return codeUnitLess(a, b); };
  auto swap = [&](qsizetype i, qsizetype j) {
    swapRecords(table, i, j);
    keys.swap(i, j);
  };
  QuickSort<QString>(low, high, key, less, swap, run);
}

void QuickSortNoCase(Table& table, qsizetype low, qsizetype high) {
  if (low >= high) return;
  QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
  collator.setCaseSensitivity(Qt::CaseInsensitive);
  frame::sorting::Unguarded run;
  KeyCache<QCollatorSortKey> keys(low, high, inside(low, high, table.cols()),
                                  [&](qsizetype r) { return collator.sortKey(table(1, r)); });
  auto key = [&](qsizetype r) -> const QCollatorSortKey& { return keys(r); };
  auto less = [](const QCollatorSortKey& a, const QCollatorSortKey& b) { return a.compare(b) < 0; };
  auto swap = [&](qsizetype i, qsizetype j) {
    swapRecords(table, i, j);
    keys.swap(i, j);
  };
  QuickSort<QCollatorSortKey>(low, high, key, less, swap, run);
}

}  // namespace Sort
