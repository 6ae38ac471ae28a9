// Range::sort: the rows of a range ordered by one key column, in the spreadsheet's order of
// values (numbers, then texts ignoring case, then booleans, then errors; empty cells last in
// either direction), stable. Whole cells move: values, formulas (their relative references
// point the same way from the new row), formats, character runs and links. Only the columns of
// the range move; merged cells in it are refused, as the spreadsheet refuses them.

#include <algorithm>
#include <numeric>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/store/CellMover.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/values/ValueRules.h"

namespace xl {

void Range::sort(const Range& key, XlSortOrder order, XlYesNoGuess header, bool matchCase,
                 XlSortOrientation orientation) const {
  if (orientation != XlSortOrientation::TopToBottom)
    throw platform::Error(QStringLiteral("Сортировка столбцов слева направо не поддерживается"), 1004);
  if (matchCase)
    throw platform::Error(QStringLiteral("Сортировка с учётом регистра не поддерживается"), 1004);
  auto book = lockedBook();
  store::SheetStore& s = sheetStore(*book);
  RangeRect area = m_areas.front();
  // Whole columns sort the rows that hold anything.
  if (const auto used = s.usedRect(); used) area.bottom = std::min(area.bottom, used->bottom);
  if (area.right > kMaxColumns || area.top > area.bottom) return;
  if (header == XlYesNoGuess::Yes) ++area.top;
  if (area.top > area.bottom) return;
  const int keyCol = key.rect().left;
  if (key.sheetId() != m_sheet || keyCol < area.left || keyCol > area.right)
    throw platform::Error(QStringLiteral("Ключ сортировки должен лежать в сортируемом диапазоне"), 1004);
  if (!s.merges.intersecting(area).empty())
    throw platform::Error(QStringLiteral("Сортировка диапазона с объединёнными ячейками невозможна"), 1004);

  const int n = area.rows();
  std::vector<Value> keys(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) keys[static_cast<size_t>(i)] = s.value(area.top + i, keyCol);
  std::vector<int> perm(static_cast<size_t>(n));
  std::iota(perm.begin(), perm.end(), 0);
  const bool descending = order == XlSortOrder::Descending;
  std::stable_sort(perm.begin(), perm.end(), [&](int a, int b) {
    const Value& va = keys[static_cast<size_t>(a)];
    const Value& vb = keys[static_cast<size_t>(b)];
    if (va.isEmpty() || vb.isEmpty()) return !va.isEmpty() && vb.isEmpty();
    const int c = values::compareForSort(va, vb);
    return descending ? c > 0 : c < 0;
  });

  std::vector<std::vector<store::CellSnapshot>> rows(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i)
    for (int c = area.left; c <= area.right; ++c)
      rows[static_cast<size_t>(i)].push_back(store::takeSnapshot(s, area.top + i, c));
  for (int i = 0; i < n; ++i) {
    const auto& src = rows[static_cast<size_t>(perm[static_cast<size_t>(i)])];
    for (int c = area.left; c <= area.right; ++c) {
      const int r = area.top + i;
      s.setRuns(r, c, {});
      store::putSnapshot(s, r, c, src[static_cast<size_t>(c - area.left)], true, true, book->styles);
    }
  }
  // Links move with their rows.
  s.keepPart(store::SheetPart::Links);
  std::vector<int> newRowOf(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) newRowOf[static_cast<size_t>(perm[static_cast<size_t>(i)])] = area.top + i;
  for (store::Hyperlink& h : s.hyperlinks)
    if (area.contains({h.anchor.top, h.anchor.left}) && h.anchor.top == h.anchor.bottom) {
      const int moved = newRowOf[static_cast<size_t>(h.anchor.top - area.top)];
      h.anchor.top = h.anchor.bottom = moved;
    }
  detail::raiseChange(*book, s.id, {area});
}

}  // namespace xl
