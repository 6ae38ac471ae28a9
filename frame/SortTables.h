#pragma once
// Sorting of text tables and lists: the quicksort every sort of the program shares, and the
// module Sort, which sorts the rows of a two-dimensional table of texts in place.
//
// The quicksort partitions around the key of the middle record ((lo + hi) / 2 to the nearest whole,
// a half to even: 1..4 gives 2, 2..5 gives 4), taken once per range before any exchange; the left
// cursor moves while its key is below the pivot, the right one while the pivot is below its key,
// records at the cursors are exchanged when they have not crossed. It is not stable: records with
// equal keys end in the order these steps leave them, and callers may rely on that order. The two
// parts of a range never overlap, so the smaller one is sorted first, by recursion, and the larger
// one by the loop: the same order as left then right, with a depth that stays logarithmic.

#include <QString>

#include <cstring>
#include <optional>

#include "platform/core/Array2D.h"

namespace frame::sorting {

// The middle record of lo..hi as described above.
qsizetype middle(qsizetype lo, qsizetype hi);

// Code-unit order of two texts (UTF-16 units, case-sensitive, no locale). Sort keys share long
// runs of padding zeros, so equal stretches are skipped eight units at a time.
inline bool codeUnitLess(const QString& a, const QString& b) {
  const char16_t* pa = reinterpret_cast<const char16_t*>(a.constData());
  const char16_t* pb = reinterpret_cast<const char16_t*>(b.constData());
  const qsizetype n = a.size() < b.size() ? a.size() : b.size();
  qsizetype k = 0;
  while (k + 8 <= n && std::memcmp(pa + k, pb + k, 8 * sizeof(char16_t)) == 0) k += 8;
  for (; k < n; ++k)
    if (pa[k] != pb[k]) return pa[k] < pb[k];
  return a.size() < b.size();
}

// Sorts the records lo..hi (lo < hi, or lo == hi for one partition over one record).
//   keyAt(pos)  the key of the record now at pos (a value or a reference; read as often as needed)
//   less(a, b)  strict order of keys
//   swap(i, j)  exchanges the records i and j
//   runRange(f) runs f, the partition of one range; false ends that range and the ranges inside it
//               (a failure reported by the caller's handler). Ranges outside it go on.
template <typename Key, typename KeyAt, typename Less, typename Swap, typename RunRange>
void QuickSort(qsizetype lo, qsizetype hi, KeyAt& keyAt, Less& less, Swap& swap, RunRange& runRange) {
  for (;;) {
    qsizetype i = lo, j = hi;
    std::optional<Key> pivot;
    const bool ran = runRange([&] {
      if (!pivot) pivot.emplace(keyAt(middle(lo, hi)));
      while (i <= j) {
        while (i < hi && less(keyAt(i), *pivot)) ++i;
        while (j > lo && less(*pivot, keyAt(j))) --j;
        if (i <= j) {
          swap(i, j);
          ++i;
          --j;
        }
      }
    });
    if (!ran) return;
    const bool left = lo < j, right = i < hi;
    if (left && right) {
      if (j - lo < hi - i) {
        QuickSort<Key>(lo, j, keyAt, less, swap, runRange);
        lo = i;
      } else {
        QuickSort<Key>(i, hi, keyAt, less, swap, runRange);
        hi = j;
      }
    } else if (left) {
      hi = j;
    } else if (right) {
      lo = i;
    } else {
      return;
    }
  }
}

// Runs a partition without a handler of its own: a failure passes to the caller.
struct Unguarded {
  template <typename F>
  bool operator()(F&& f) const {
    f();
    return true;
  }
};

}  // namespace frame::sorting

// The module Sort: sorts rows low..high of a table whose first subscript is the field and second
// the row (both from 1), in place; every field of a row moves with it. Nothing happens when low is
// not below high. Failures (a row outside the table) pass to the caller.
namespace Sort {

// Key: field 2 immediately followed by field 1, by code unit (case-sensitive, «Z» before «a»).
void QuickSortTwoKeys(platform::Array2D<QString>& table, qsizetype low, qsizetype high);
// Key: field 1, in Russian collation with letter case ignored («a» before «Z», «ё» beside «е»).
void QuickSortNoCase(platform::Array2D<QString>& table, qsizetype low, qsizetype high);

}  // namespace Sort
