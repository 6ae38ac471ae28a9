/*
 * Reads and changes the view data kept with a sheet, under a lock on its workbook. Getters go
 * through withView. Setters split in two: editView for settings that count as a change to the
 * workbook, moveView for zoom and scrolling, which only tell the application to refresh. Selection
 * and active cell are handed out as ranges.
 */
#include "platform/spreadsheet/Window.h"

#include <algorithm>
#include <tuple>

#include "platform/core/Error.h"

namespace xl {

namespace {

// The plain auto return type gives back a copy, so the result does not refer into the store once
// the lock is let go.
template <typename F>
auto withView(const Worksheet& ws, F f) {
  auto book = detail::lockBook(ws.bookRef());
  return f(ws.sheetStore(*book).view);
}

// What the file keeps of a sheet's view (zoom, scrolling and selection aside).
auto keptView(const store::SheetViewData& v) {
  // editView sees a change only in the fields listed here. A new view setting that the file keeps
  // has to be added, or changing it would not reach cannotKeep.
  return std::tuple(v.displayGridlines, v.displayZeros, v.displayHeadings, v.view, v.splitRow, v.splitColumn,
                    v.freezePanes);
}

// A view setting the file keeps. Changed, it is a change no undo step keeps and no redraw can judge,
// as a sheet hidden or shown is: a redraw that changes it leaves the workbook changed.
template <typename F>
void editView(const Worksheet& ws, F f) {
  auto book = detail::lockBook(ws.bookRef());
  store::SheetViewData& view = ws.sheetStore(*book).view;
  // The tuple holds copies, so it still has the old values after f has written to the view.
  const auto before = keptView(view);
  f(view);
  // Setting a value to what it already is skips cannotKeep, while touchLayout below runs either
  // way.
  if (keptView(view) != before) book->undo.cannotKeep();
  book->touchLayout();
}

// Zoom and scrolling: what the window shows, not what the workbook holds. A workbook only
// looked at stays saved, as when the user zooms or scrolls.
template <typename F>
void moveView(const Worksheet& ws, F f) {
  auto book = detail::lockBook(ws.bookRef());
  f(ws.sheetStore(*book).view);
  if (book->app) book->app->screenChanged(store::ScreenChange::View);
}

}  // namespace

bool Window::displayGridlines() const {
  return withView(m_sheet, [](auto& v) { return v.displayGridlines; });
}
void Window::setDisplayGridlines(bool on) const {
  editView(m_sheet, [on](auto& v) { v.displayGridlines = on; });
}
bool Window::displayZeros() const {
  return withView(m_sheet, [](auto& v) { return v.displayZeros; });
}
void Window::setDisplayZeros(bool on) const {
  editView(m_sheet, [on](auto& v) { v.displayZeros = on; });
}
bool Window::displayHeadings() const {
  return withView(m_sheet, [](auto& v) { return v.displayHeadings; });
}
void Window::setDisplayHeadings(bool on) const {
  editView(m_sheet, [on](auto& v) { v.displayHeadings = on; });
}
XlWindowView Window::view() const {
  return withView(m_sheet, [](auto& v) { return v.view; });
}
void Window::setView(XlWindowView view) const {
  // An enum variable can hold a number that none of its names has, so the three accepted views are
  // checked one by one.
  if (view != XlWindowView::Normal && view != XlWindowView::PageBreakPreview &&
      view != XlWindowView::PageLayout)
    throw platform::Error(QStringLiteral("Не удаётся установить свойство View класса Window"), 1004);
  editView(m_sheet, [view](auto& v) { v.view = view; });
}
int Window::zoom() const {
  return withView(m_sheet, [](auto& v) { return v.zoom; });
}
void Window::setZoom(int percent) const {
  // Out of range is refused here, not clamped as for scrolling: 10 and 400 pass, 9 and 401 throw.
  if (percent < 10 || percent > 400)
    throw platform::Error(QStringLiteral("Не удаётся установить свойство Zoom класса Window"), 1004);
  moveView(m_sheet, [percent](auto& v) { v.zoom = percent; });
}
int Window::scrollRow() const {
  return withView(m_sheet, [](auto& v) { return v.scrollRow; });
}
void Window::setScrollRow(int row) const {
  // Rows count from 1, so 0 or a negative number scrolls to row 1 and one past the end to the last
  // row.
  const int r = std::clamp(row, 1, kMaxRows);
  moveView(m_sheet, [r](auto& v) { v.scrollRow = r; });
}
int Window::scrollColumn() const {
  return withView(m_sheet, [](auto& v) { return v.scrollColumn; });
}
void Window::setScrollColumn(int col) const {
  const int c = std::clamp(col, 1, kMaxColumns);
  moveView(m_sheet, [c](auto& v) { v.scrollColumn = c; });
}
int Window::splitRow() const {
  return withView(m_sheet, [](auto& v) { return v.splitRow; });
}
void Window::setSplitRow(int rows) const {
  // Zero means no split. The upper limit is one less than the sheet's rows, so at least one row
  // stays outside the split.
  const int r = std::clamp(rows, 0, kMaxRows - 1);
  editView(m_sheet, [r](auto& v) { v.splitRow = r; });
}
int Window::splitColumn() const {
  return withView(m_sheet, [](auto& v) { return v.splitColumn; });
}
void Window::setSplitColumn(int cols) const {
  const int c = std::clamp(cols, 0, kMaxColumns - 1);
  editView(m_sheet, [c](auto& v) { v.splitColumn = c; });
}
bool Window::freezePanes() const {
  return withView(m_sheet, [](auto& v) { return v.freezePanes; });
}
void Window::setFreezePanes(bool on) const {
  editView(m_sheet, [on](store::SheetViewData& v) {
    v.freezePanes = on;
    // Freezing without a split derives one from the active cell, counted from the first scrolled
    // row and column. Active cell at row 5, column 3, scrolled to row 2, column 1: splitRow is 3
    // and splitColumn 2. A split already set in either direction is kept as it is.
    if (on && v.splitRow == 0 && v.splitColumn == 0) {
      // An active cell above or left of the scrolled corner would give a negative count; it
      // becomes 0.
      v.splitRow = std::max(0, v.activeCell.row - v.scrollRow);
      v.splitColumn = std::max(0, v.activeCell.col - v.scrollColumn);
    }
    // Turning freezing off also drops a split that was set through setSplitRow or setSplitColumn,
    // even if the panes were not frozen.
    if (!on) {
      v.splitRow = 0;
      v.splitColumn = 0;
    }
  });
}

Range Window::selection() const {
  auto book = detail::lockBook(m_sheet.bookRef());
  const store::SheetViewData& v = m_sheet.sheetStore(*book).view;
  // The areas are copied, so the returned range stays put when the selection changes later.
  return Range(m_sheet.bookRef(), m_sheet.sheetId(), Range::Areas(v.selection.begin(), v.selection.end()));
}

Range Window::activeCell() const {
  auto book = detail::lockBook(m_sheet.bookRef());
  const store::SheetViewData& v = m_sheet.sheetStore(*book).view;
  return Range(m_sheet.bookRef(), m_sheet.sheetId(),
               {RangeRect{v.activeCell.row, v.activeCell.col, v.activeCell.row, v.activeCell.col}});
}

}  // namespace xl
