#include "platform/spreadsheet/store/SheetEdit.h"

#include <algorithm>

namespace xl::store {

namespace {

// The span lo..hi along the edited direction after the edit; none when deleted.
std::optional<std::pair<int, int>> adjustSpan(int lo, int hi, int first, int count, bool insert, int limit) {
  if (lo == 1 && hi == limit) return std::make_pair(lo, hi);  // whole rows/columns stay whole
  if (insert) {
    if (hi < first) return std::make_pair(lo, hi);
    if (lo >= first) {
      if (lo + count > limit) return std::nullopt;
      return std::make_pair(lo + count, std::min(limit, hi + count));
    }
    return std::make_pair(lo, std::min(limit, hi + count));
  }
  const int last = first + count - 1;
  if (hi < first) return std::make_pair(lo, hi);
  if (lo > last) return std::make_pair(lo - count, hi - count);
  const int newLo = lo < first ? lo : first;
  const int newHi = hi > last ? hi - count : first - 1;
  if (newHi < newLo) return std::nullopt;
  return std::make_pair(newLo, newHi);
}

bool inBand(int lo, int hi, const SheetEdit& e) {
  return e.whole() || (lo >= e.bandFirst && hi <= e.bandLast);
}

}  // namespace

std::optional<RangeRect> adjustRect(const RangeRect& r, const SheetEdit& e) {
  if (e.rows()) {
    if (!inBand(r.left, r.right, e)) return r;
    auto span = adjustSpan(r.top, r.bottom, e.first, e.count, e.insert(), kMaxRows);
    if (!span) return std::nullopt;
    return RangeRect{span->first, r.left, span->second, r.right};
  }
  if (!inBand(r.top, r.bottom, e)) return r;
  auto span = adjustSpan(r.left, r.right, e.first, e.count, e.insert(), kMaxColumns);
  if (!span) return std::nullopt;
  return RangeRect{r.top, span->first, r.bottom, span->second};
}

std::optional<CellPos> adjustPos(CellPos p, const SheetEdit& e) {
  auto r = adjustRect(RangeRect{p.row, p.col, p.row, p.col}, e);
  if (!r) return std::nullopt;
  return CellPos{r->top, r->left};
}

std::optional<int> adjustIndex(int index, const SheetEdit& e) {
  const int limit = e.rows() ? kMaxRows : kMaxColumns;
  if (e.insert()) {
    if (index < e.first) return index;
    if (index + e.count > limit) return std::nullopt;
    return index + e.count;
  }
  if (index < e.first) return index;
  if (index <= e.first + e.count - 1) return std::nullopt;
  return index - e.count;
}

}  // namespace xl::store
