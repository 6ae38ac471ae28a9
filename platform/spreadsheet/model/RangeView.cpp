// Range: selecting, activating and scrolling into view.

#include <algorithm>

#include "platform/spreadsheet/Range.h"

namespace xl {

namespace {
// Rows and columns a window is taken to show when a range is scrolled into view: the engine has
// no screen, so Show scrolls as a window of this size would.
constexpr int kVisibleRows = 40;
constexpr int kVisibleColumns = 20;

void viewChanged(store::WorkbookStore& book) {
  if (book.app) book.app->screenChanged(store::ScreenChange::View);
}
}  // namespace

void Range::select() const {
  auto book = lockedBook();
  store::SheetStore& s = sheetStore(*book);
  s.view.selection.assign(m_areas.begin(), m_areas.end());
  const RangeRect a = m_areas.front();
  s.view.activeCell = {a.top, a.left};
  viewChanged(*book);
}

void Range::activate() const {
  auto book = lockedBook();
  store::SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  const CellPos cell{a.top, a.left};
  // Activating a cell inside the selection keeps the selection; elsewhere it selects the cell.
  const bool inside = std::any_of(s.view.selection.begin(), s.view.selection.end(),
                                  [&](const RangeRect& r) { return r.contains(cell); });
  if (!inside || m_areas.size() > 1 || a.rows() > 1 || a.columns() > 1)
    s.view.selection.assign(m_areas.begin(), m_areas.end());
  s.view.activeCell = cell;
  viewChanged(*book);
}

void Range::show() const {
  auto book = lockedBook();
  store::SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  auto& v = s.view;
  if (a.top < v.scrollRow || a.top >= v.scrollRow + kVisibleRows) v.scrollRow = a.top;
  if (a.left < v.scrollColumn || a.left >= v.scrollColumn + kVisibleColumns) v.scrollColumn = a.left;
  viewChanged(*book);
}

}  // namespace xl
