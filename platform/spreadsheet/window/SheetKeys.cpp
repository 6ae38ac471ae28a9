// The keys of the sheet view and where they take the active cell (SheetView.h lists them).

#include <QKeyEvent>

#include <algorithm>
#include <utility>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/window/SheetAccess.h"
#include "platform/spreadsheet/window/SheetView.h"

namespace xl::view {

// Cases that return have used the key up; those that break go on to the test for printable text at
// the end, and from there to the base class.
void SheetView::keyPressEvent(QKeyEvent* event) {
  const std::optional<Worksheet> s = sheet();
  if (!s || !layout()) return QAbstractScrollArea::keyPressEvent(event);
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool shift = mods & Qt::ShiftModifier, ctrl = mods & Qt::ControlModifier;
  // Has to run before m_corner is read: if the selection was changed elsewhere, Shift with an
  // arrow would otherwise extend from a corner of the old one.
  followSelection();
  // A copy, so the store is not held through the moves below, which open their own SheetAccess.
  store::SheetViewData view = SheetAccess(*s).store.view;
  // Where a key that extends the selection starts: its moving corner; else the active cell.
  const CellPos from = shift ? m_corner : view.activeCell;
  auto arrow = [&](int rows, int cols) {
    m_tabColumn.reset();
    if (ctrl) return goToCell(blockEdge(from, rows, cols), shift);
    moveActive(rows, cols, shift);
  };
  switch (event->key()) {
    case Qt::Key_Up:
      return arrow(-1, 0);
    case Qt::Key_Down:
      return arrow(1, 0);
    case Qt::Key_Left:
      return arrow(0, -1);
    case Qt::Key_Right:
      return arrow(0, 1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return advance(shift ? -1 : 1, 0);
    case Qt::Key_Tab:
      return advance(0, 1);
    case Qt::Key_Backtab:
      return advance(0, -1);
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
      if (ctrl) return emit sheetStepRequested(event->key() == Qt::Key_PageDown ? 1 : -1);
      m_tabColumn.reset();
      return page(event->key() == Qt::Key_PageDown ? 1 : -1, shift);
    case Qt::Key_Home:
      // The first column of the row; with Ctrl the first cell. Frozen panes stay where they are.
      m_tabColumn.reset();
      // With two frozen rows and one frozen column, Ctrl+Home goes to row 3, column 2.
      return goToCell({ctrl ? view.splitRow + 1 : from.row, view.splitColumn + 1}, shift);
    case Qt::Key_End:
      if (!ctrl) break;
      m_tabColumn.reset();
      if (const std::optional<RangeRect> used = SheetAccess(*s).store.usedRect())
        return goToCell({used->bottom, used->right}, shift);
      return goToCell({1, 1}, shift);
    case Qt::Key_Space:
      // Shift wins when both modifiers are down. A plain space breaks out and starts an entry like
      // other printable text.
      if (shift || ctrl) {
        std::vector<RangeRect> areas;
        for (const RangeRect& r : view.selection)
          areas.push_back(shift ? wholeRows(r.top, r.bottom) : wholeColumns(r.left, r.right));
        return select(areas, view.activeCell);
      }
      break;
    case Qt::Key_F2:
      return beginEdit(QString(), false);
    case Qt::Key_Delete:
      return clearSelection();
    case Qt::Key_Escape:
      m_cut.reset();
      viewport()->update();
      return;
    default:
      break;
  }
  const QString text = event->text();
  // Typing replaces the cell's content, while F2 opens it for editing. Keys whose text is a
  // control character, such as Backspace, fail isPrint and go to the base class.
  if (!ctrl && !(mods & Qt::AltModifier) && !text.isEmpty() && text.at(0).isPrint())
    return beginEdit(text, true);
  QAbstractScrollArea::keyPressEvent(event);
}

// select records in m_selected what it stores, so a difference here means that the selection was
// set by another route, such as Range::select after a paste. The corner then starts again at the
// active cell and the Tab column is forgotten.
void SheetView::followSelection() {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  SheetAccess a(*s);
  if (a.store.view.selection == m_selected) return;
  m_selected = a.store.view.selection;
  m_corner = a.store.view.activeCell;
  m_tabColumn.reset();
}

// A step starts from the far edge of the block, so Down from a merged area in rows 2 to 4 tries
// row 5, and row 6 if row 5 is hidden. The loop may run one past the sheet's edge; the clamp
// brings it back.
void SheetView::moveActive(int rows, int cols, bool extend) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  SheetAccess a(*s);
  const CellPos active = a.store.view.activeCell;
  auto step = [&](CellPos from, const RangeRect& block) {
    CellPos to = from;
    if (rows != 0) {
      int r = rows > 0 ? block.bottom : block.top;
      do r += rows > 0 ? 1 : -1;
      while (r >= 1 && r <= kMaxRows && a.store.rowHeight(r) <= 0);
      to.row = std::clamp(r, 1, kMaxRows);
    }
    if (cols != 0) {
      int c = cols > 0 ? block.right : block.left;
      do c += cols > 0 ? 1 : -1;
      while (c >= 1 && c <= kMaxColumns && a.store.columnWidth(c) <= 0);
      to.col = std::clamp(c, 1, kMaxColumns);
    }
    return to;
  };
  // Extending steps from the moving corner as a single cell; the active cell stays as the anchor.
  if (extend) return goToCell(step(m_corner, {m_corner.row, m_corner.col, m_corner.row, m_corner.col}), true);
  goToCell(step(active, mergedAreaOf(active)), false);
}

void SheetView::goToCell(CellPos to, bool extend) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  to = {std::clamp(to.row, 1, kMaxRows), std::clamp(to.col, 1, kMaxColumns)};
  if (extend) {
    selectFrom(SheetAccess(*s).store.view.activeCell, to, Areas::Replace);
  } else {
    const RangeRect area = mergedAreaOf(to);
    // The corner keeps the cell asked for, while the active cell becomes the top-left one of its
    // merged area.
    m_corner = to;
    select({area}, {area.top, area.left});
  }
  ensureVisible(to);
}

void SheetView::advance(int rows, int cols) {
  const std::optional<Worksheet> s = sheet();
  if (!s) return;
  if (rows == 0) {
    // Only the first Tab of a run stores its column. From B2 two Tabs reach D2, and Enter then
    // goes to D3 and on to B3. moveActive and goToCell do not clear the column, so other keys that
    // move must reset it themselves.
    if (!m_tabColumn) m_tabColumn = SheetAccess(*s).store.view.activeCell.col;
    return moveActive(0, cols, false);
  }
  const std::optional<int> column = std::exchange(m_tabColumn, std::nullopt);
  moveActive(rows, cols, false);
  // Enter after Tabs: the next row, in the column where the Tabs began.
  if (column && rows > 0) goToCell({SheetAccess(*s).store.view.activeCell.row, *column}, false);
}

void SheetView::page(int direction, bool extend) {
  const std::optional<Worksheet> s = sheet();
  const std::optional<ViewLayout> l = layout();
  if (!s || !l) return;
  const int shown = l->wholeRows();
  int scroll = 0;
  CellPos to;
  {
    SheetAccess a(*s);
    // The row `shown` rows on from `row`, hidden ones not counted.
    auto rowsOn = [&](int row) {
      // Only shown rows count: a page of 20 rows with 5 hidden ones on the way moves 25. At the
      // sheet's edge the walk stops early.
      for (int k = 0; k < shown;) {
        if (row + direction < 1 || row + direction > kMaxRows) break;
        row += direction;
        if (a.store.rowHeight(row) > 0) ++k;
      }
      return row;
    };
    scroll = std::max(a.store.view.splitRow + 1, rowsOn(l->scrollRow()));
    const CellPos from = extend ? m_corner : a.store.view.activeCell;
    to = {rowsOn(from.row), from.col};
  }
  // The window and the cell move by the same count of shown rows, so the cell keeps its place on
  // the screen away from the edges. Scrolling first leaves goToCell little or nothing to scroll.
  scrollTo(scroll, l->scrollColumn());
  goToCell(to, extend);
}

// Where Ctrl with an arrow lands. With A1:A5 and A9 filled, Down from A1 gives A5, from A5 it
// gives A9, and from A9 the last row. Hidden rows and columns are stepped over.
CellPos SheetView::blockEdge(CellPos from, int rows, int cols) const {
  const std::optional<Worksheet> s = sheet();
  if (!s) return from;
  SheetAccess a(*s);
  const store::SheetStore& st = a.store;
  auto filled = [&](CellPos p) {
    const store::Cell* c = st.grid.cell(p.row, p.col);
    // A cell record of kind Empty counts as not filled.
    return c && c->kind != store::CellKind::Empty;
  };
  // The next cell shown in the direction; none past the sheet's edge.
  auto next = [&](CellPos p) -> std::optional<CellPos> {
    do {
      p = {p.row + rows, p.col + cols};
      if (p.row < 1 || p.col < 1 || p.row > kMaxRows || p.col > kMaxColumns) return std::nullopt;
    } while (st.rowHeight(p.row) <= 0 || st.columnWidth(p.col) <= 0);
    return p;
  };
  std::optional<CellPos> n = next(from);
  if (!n) return from;
  if (filled(from) && filled(*n)) {
    // Inside a block: its last filled cell.
    CellPos at = *n;
    for (std::optional<CellPos> m = next(at); m && filled(*m); m = next(at)) at = *m;
    return at;
  }
  // The first filled cell on, else the sheet's edge; past the last row record (or the row's
  // last cell) nothing is filled.
  CellPos at = *n;
  // Ends at once when the neighbour is filled and the start is not. The two early returns spare a
  // walk over the empty rest of the sheet; upwards and to the left the walk goes on until next
  // finds no cell.
  while (!filled(at)) {
    if (rows > 0 && at.row > st.grid.rowLimit()) return {kMaxRows, at.col};
    if (cols > 0) {
      const store::Row* row = st.grid.row(at.row);
      if (!row || at.col > row->lastCol()) return {at.row, kMaxColumns};
    }
    const std::optional<CellPos> m = next(at);
    if (!m) return at;
    at = *m;
  }
  return at;
}

}  // namespace xl::view
