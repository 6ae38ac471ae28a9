// Range: clearing, inserting and deleting cells, merging, and row and column sizes.

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/store/CellMover.h"
#include "platform/spreadsheet/store/FormatWriter.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

using formula::StructuralEdit;
using store::SheetStore;

bool allWholeRows(const Range::Areas& areas) {
  return std::all_of(areas.begin(), areas.end(), [](const RangeRect& a) { return isWholeRows(a); });
}
bool allWholeColumns(const Range::Areas& areas) {
  return std::all_of(areas.begin(), areas.end(), [](const RangeRect& a) { return isWholeColumns(a); });
}

// Areas from the bottom (or right) up, so inserting or deleting one leaves the others' numbers.
std::vector<RangeRect> lastFirst(const Range::Areas& areas, bool byRows) {
  std::vector<RangeRect> v(areas.begin(), areas.end());
  std::sort(v.begin(), v.end(), [byRows](const RangeRect& a, const RangeRect& b) {
    return byRows ? a.top > b.top : a.left > b.left;
  });
  return v;
}

void removeLinks(SheetStore& s, const RangeRect& a) {
  auto& links = s.hyperlinks;
  links.erase(std::remove_if(links.begin(), links.end(),
                             [&](const store::Hyperlink& h) {
                               return a.contains({h.anchor.top, h.anchor.left});
                             }),
              links.end());
}

void clearRuns(SheetStore& s, const RangeRect& a) {
  for (int r = a.top; r <= std::min(a.bottom, s.grid.rowLimit()); ++r) {
    store::Row* row = s.grid.row(r);
    if (!row || !row->runs) continue;
    std::vector<int> cols;
    for (const auto& [col, runs] : *row->runs)
      if (col >= a.left && col <= a.right) cols.push_back(col);
    for (int col : cols) s.setRuns(r, col, {});
  }
}

}  // namespace

void Range::clearFormats() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const CellFormat plain = book->styles.get(kDefaultStyle);
  for (const RangeRect& a : m_areas) {
    store::applyFormat(s, a, [&plain](CellFormat& f) { f = plain; });
    s.keepPart(store::SheetPart::Merges);
    s.merges.removeIntersecting(a);
    clearRuns(s, a);
  }
}

void Range::clear() const {
  clearContents();
  clearFormats();
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  s.keepPart(store::SheetPart::Links);
  for (const RangeRect& a : m_areas) removeLinks(s, a);
}

void Range::insert(std::optional<XlInsertShiftDirection> shift, XlInsertFormatOrigin origin) const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const Areas areas = m_areas;
  const bool fromBelow = origin == XlInsertFormatOrigin::FromRightOrBelow;
  std::vector<RangeRect> changed;
  if (allWholeRows(areas)) {
    for (const RangeRect& a : lastFirst(areas, true)) {
      book->applyStructuralEdit({s.id, StructuralEdit::InsertRows, a.top, a.rows()});
      store::copyRowFormats(s, fromBelow ? a.bottom + 1 : a.top - 1, a.top, a.bottom);
      changed.push_back(a);
    }
  } else if (allWholeColumns(areas)) {
    for (const RangeRect& a : lastFirst(areas, false)) {
      book->applyStructuralEdit({s.id, StructuralEdit::InsertColumns, a.left, a.columns()});
      store::copyColumnFormats(s, fromBelow ? a.right + 1 : a.left - 1, a.left, a.right);
      changed.push_back(a);
    }
  } else {
    if (areas.size() != 1)
      throw platform::Error(QStringLiteral("Вставка в несвязный диапазон невозможна"), 1004);
    const RangeRect a = areas.front();
    // Without a direction the spreadsheet shifts a wide range down and a tall one right.
    const bool down = shift ? *shift == XlInsertShiftDirection::ShiftDown : a.columns() >= a.rows();
    store::shiftCells(s, a, down, true, fromBelow);
    changed.push_back(a);
  }
  detail::raiseChange(*book, s.id, changed);
}

void Range::deleteCells(std::optional<XlDeleteShiftDirection> shift) const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const Areas areas = m_areas;
  std::vector<RangeRect> changed;
  if (allWholeRows(areas)) {
    for (const RangeRect& a : lastFirst(areas, true)) {
      book->applyStructuralEdit({s.id, StructuralEdit::DeleteRows, a.top, a.rows()});
      changed.push_back(a);
    }
  } else if (allWholeColumns(areas)) {
    for (const RangeRect& a : lastFirst(areas, false)) {
      book->applyStructuralEdit({s.id, StructuralEdit::DeleteColumns, a.left, a.columns()});
      changed.push_back(a);
    }
  } else {
    if (areas.size() != 1)
      throw platform::Error(QStringLiteral("Удаление несвязного диапазона невозможно"), 1004);
    const RangeRect a = areas.front();
    const bool up = shift ? *shift == XlDeleteShiftDirection::ShiftUp : a.columns() >= a.rows();
    store::shiftCells(s, a, up, false, false);
    changed.push_back(a);
  }
  detail::raiseChange(*book, s.id, changed);
}

// --- Merges --------------------------------------------------------------------------------

void Range::merge(bool across) const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  s.keepPart(store::SheetPart::Merges);
  for (const RangeRect& a : m_areas) {
    std::vector<RangeRect> targets;
    if (across)
      for (int r = a.top; r <= a.bottom; ++r) targets.push_back({r, a.left, r, a.right});
    else
      targets.push_back(a);
    for (const RangeRect& t : targets) {
      if (t.rows() == 1 && t.columns() == 1) continue;
      s.merges.removeIntersecting(t);
      // A merged area keeps the value of its top-left cell only.
      for (int r = t.top; r <= std::min(t.bottom, s.grid.rowLimit()); ++r)
        for (int c = t.left; c <= t.right; ++c)
          if ((r != t.top || c != t.left) && s.grid.cell(r, c)) s.clearContent(r, c);
      s.merges.add(t);
    }
  }
  book->touchLayout();
}

void Range::unMerge() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  s.keepPart(store::SheetPart::Merges);
  for (const RangeRect& a : m_areas) s.merges.removeIntersecting(a);
  book->touchLayout();
}

std::optional<bool> Range::mergeCells() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  long long total = 0, covered = 0;
  for (const RangeRect& a : m_areas) {
    total += static_cast<long long>(a.rows()) * a.columns();
    for (const RangeRect& m : s.merges.intersecting(a)) {
      const int rows = std::min(a.bottom, m.bottom) - std::max(a.top, m.top) + 1;
      const int cols = std::min(a.right, m.right) - std::max(a.left, m.left) + 1;
      covered += static_cast<long long>(rows) * cols;
    }
  }
  if (covered == 0) return false;
  if (covered == total) return true;
  return std::nullopt;
}

void Range::setMergeCells(bool on) const {
  if (on)
    merge();
  else
    unMerge();
}

// --- Sizes ---------------------------------------------------------------------------------

double Range::rowHeight() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  return s.rowHeight(m_areas.front().top);
}

void Range::setRowHeight(double points) const {
  if (points < 0 || points > 409)
    throw platform::Error(QStringLiteral("Не удаётся установить свойство RowHeight класса Range"), 1004);
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  // Rows that have this height already are no change.
  const auto holds = [&](int r) {
    const store::Row* row = s.grid.row(r);
    return row && (points == 0 ? row->hidden : !row->hidden && row->height == points);
  };
  if (std::all_of(m_areas.begin(), m_areas.end(), [&](const RangeRect& a) {
        if (a.top == 1 && a.bottom == kMaxRows && points > 0) return false;
        for (int r = a.top; r <= a.bottom; ++r)
          if (!holds(r)) return false;
        return true;
      }))
    return;
  for (const RangeRect& a : m_areas) {
    if (a.top == 1 && a.bottom == kMaxRows && points > 0) {
      // Every row of the sheet: the sheet's default height, and no row keeps its own.
      s.keepColumns();
      s.keepRows(1, s.grid.rowLimit());
      s.customDefaultRowHeight = points;
      for (int r = 1; r <= s.grid.rowLimit(); ++r)
        if (store::Row* row = s.grid.row(r)) {
          row->height = -1;
          row->hidden = false;
        }
      continue;
    }
    s.keepRows(a.top, a.bottom);
    for (int r = a.top; r <= a.bottom; ++r) {
      store::Row& row = s.grid.ensureRow(r);
      if (points == 0) {
        row.hidden = true;
      } else {
        row.height = points;
        row.hidden = false;
      }
    }
  }
  book->touchLayout();
}

double Range::columnWidth() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  return s.columnWidthChars(m_areas.front().left);
}

void Range::setColumnWidth(double characters) const {
  if (characters < 0 || characters > kMaxColumnWidth)
    throw platform::Error(QStringLiteral("Не удаётся установить свойство ColumnWidth класса Range"), 1004);
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  s.keepColumns();
  for (const RangeRect& a : m_areas) {
    if (a.left == 1 && a.right == kMaxColumns && characters > 0) {
      s.standardWidth = characters;
      s.grid.setColumnsWidth(1, kMaxColumns, -1);
    } else if (characters == 0) {
      s.grid.setColumnsHidden(a.left, a.right, true);
    } else {
      s.grid.setColumnsWidth(a.left, a.right, characters);
    }
  }
  book->touchLayout();
}

bool Range::hidden() const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  const RangeRect a = m_areas.front();
  if (isWholeRows(a)) return s.rowHidden(a.top);
  if (isWholeColumns(a)) return s.columnHidden(a.left);
  throw platform::Error(QStringLiteral("Свойство Hidden есть только у целых строк и столбцов"), 1004);
}

void Range::setHidden(bool on) const {
  auto book = lockedBook();
  SheetStore& s = sheetStore(*book);
  for (const RangeRect& a : m_areas) {
    if (isWholeRows(a)) {
      s.keepRows(a.top, a.bottom);
      for (int r = a.top; r <= a.bottom; ++r) {
        store::Row& row = s.grid.ensureRow(r);
        row.hidden = on;
        if (!on && row.height == 0) row.height = -1;
      }
    } else if (isWholeColumns(a)) {
      s.keepColumns();
      s.grid.setColumnsHidden(a.left, a.right, on);
    } else {
      throw platform::Error(QStringLiteral("Свойство Hidden есть только у целых строк и столбцов"), 1004);
    }
  }
  book->touchLayout();
}

double Range::left() const {
  auto book = lockedBook();
  return sheetStore(*book).columnsWidth(1, m_areas.front().left - 1);
}

double Range::top() const {
  auto book = lockedBook();
  return sheetStore(*book).rowsHeight(1, m_areas.front().top - 1);
}

double Range::width() const {
  auto book = lockedBook();
  const RangeRect a = m_areas.front();
  return sheetStore(*book).columnsWidth(a.left, a.right);
}

double Range::height() const {
  auto book = lockedBook();
  const RangeRect a = m_areas.front();
  return sheetStore(*book).rowsHeight(a.top, a.bottom);
}

}  // namespace xl
