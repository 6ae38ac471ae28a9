// One structural edit (rows or columns inserted or deleted on one sheet) applied to everything
// that holds a row or a column: the sheet's cells with their formats and character runs, row
// heights and column widths (they live in the row and column records), formula positions,
// formulas on every sheet that refer to the edited one, defined names, merged areas, hyperlinks,
// pictures, tables, manual page breaks, print area and print titles. Live Range handles follow through
// the sheet's edit log.

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/TableEdits.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

namespace {

using formula::StructuralEdit;

SheetEdit toSheetEdit(const StructuralEdit& e) { return SheetEdit{e.kind, e.first, e.count, 1, 0}; }

// Inserting must not push content off the sheet's end.
void checkRoomForInsert(const SheetStore& s, const SheetEdit& e) {
  const SheetGrid& g = s.grid;
  if (e.rows()) {
    for (int r = kMaxRows - e.count + 1; r <= g.rowLimit(); ++r)
      if (const Row* row = g.row(r); row && !row->isBlank())
        throw platform::Error(
            QStringLiteral("Чтобы избежать потери данных, нельзя сдвинуть непустые ячейки за пределы листа"),
            1004);
    return;
  }
  for (int r = 1; r <= g.rowLimit(); ++r) {
    const Row* row = g.row(r);
    if (!row) continue;
    for (int c = std::max(row->firstCol, kMaxColumns - e.count + 1); c <= row->lastCol(); ++c)
      if (!row->find(c)->isVoid())
        throw platform::Error(
            QStringLiteral("Чтобы избежать потери данных, нельзя сдвинуть непустые ячейки за пределы листа"),
            1004);
  }
}

void releaseDeleted(SheetStore& s, const SheetEdit& e) {
  SheetGrid& g = s.grid;
  const int last = e.first + e.count - 1;
  if (e.rows()) {
    for (int r = e.first; r <= std::min(last, g.rowLimit()); ++r)
      if (Row* row = g.row(r))
        for (Cell& c : row->cells) s.releaseSlots(c);
    return;
  }
  for (int r = 1; r <= g.rowLimit(); ++r) {
    Row* row = g.row(r);
    if (!row) continue;
    for (int c = std::max(e.first, row->firstCol); c <= std::min(last, row->lastCol()); ++c)
      s.releaseSlots(*row->find(c));
  }
}

template <typename T, typename F>
void adjustAll(std::vector<T>& items, F adjust) {
  std::vector<T> kept;
  kept.reserve(items.size());
  for (T& item : items)
    if (adjust(item)) kept.push_back(std::move(item));
  items = std::move(kept);
}

// What an undo step (or a redraw's record) keeps before the edit: the cells it deletes, the
// column records it moves, the parts it adjusts. Rows that only move need nothing: the opposite
// edit moves them back. A part wholly before the rows or columns edited stays as it is, and is
// not kept (a formed document's tens of thousands of merged areas above the rows deleted below
// its content cost nothing).
void keepForUndo(SheetStore& s, const SheetEdit& e) {
  const int last = e.first + e.count - 1;
  if (e.rows()) {
    if (!e.insert()) s.keepRows(e.first, last);
  } else {
    s.keepColumns();
    if (!e.insert())
      for (int r = 1; r <= s.grid.rowLimit(); ++r)
        if (const Row* row = s.grid.row(r);
            row && row->firstCol > 0 && row->firstCol <= last && row->lastCol() >= e.first)
          s.keepRows(r, r);
  }
  // Whether a rectangle reaches the rows (or columns) edited.
  const auto reaches = [&](const RangeRect& r) { return (e.rows() ? r.bottom : r.right) >= e.first; };
  const RangeRect edited = e.rows() ? RangeRect{e.first, 1, kMaxRows, kMaxColumns}
                                    : RangeRect{1, e.first, kMaxRows, kMaxColumns};
  if (!s.merges.empty() && !s.merges.intersecting(edited).empty()) s.keepPart(SheetPart::Merges);
  if (std::any_of(s.hyperlinks.begin(), s.hyperlinks.end(), [&](const Hyperlink& h) { return reaches(h.anchor); }))
    s.keepPart(SheetPart::Links);
  if (std::any_of(s.pictures.begin(), s.pictures.end(),
                  [&](const Picture& p) { return (e.rows() ? p.anchorRow : p.anchorCol) >= e.first; }))
    s.keepPart(SheetPart::Pictures);
  const std::set<int>& breaks = e.rows() ? s.breaks.rows : s.breaks.columns;
  if (breaks.lower_bound(e.first) != breaks.end()) s.keepPart(SheetPart::Breaks);
  const PageSetupData& ps = s.pageSetup;
  if (std::any_of(ps.printArea.begin(), ps.printArea.end(), reaches) || (ps.titleRows && reaches(*ps.titleRows)) ||
      (ps.titleColumns && reaches(*ps.titleColumns)))
    s.keepPart(SheetPart::PageSetup);
}

void adjustSheetParts(SheetStore& s, const SheetEdit& e) {
  s.merges.apply(e);
  adjustTables(s, e);

  adjustAll(s.hyperlinks, [&](Hyperlink& h) {
    auto r = adjustRect(h.anchor, e);
    if (r) h.anchor = *r;
    return r.has_value();
  });

  for (Picture& p : s.pictures) {
    int& index = e.rows() ? p.anchorRow : p.anchorCol;
    if (auto moved = adjustIndex(index, e)) {
      index = *moved;
    } else {
      // The anchor's row or column went: the picture sits where the deleted ones began.
      index = std::min(e.first, e.rows() ? kMaxRows : kMaxColumns);
      (e.rows() ? p.offsetY : p.offsetX) = 0;
    }
  }

  std::set<int>& breaks = e.rows() ? s.breaks.rows : s.breaks.columns;
  std::set<int> moved;
  for (int b : breaks)
    if (auto m = adjustIndex(b, e); m && *m > 1) moved.insert(*m);
  breaks = std::move(moved);

  PageSetupData& ps = s.pageSetup;
  adjustAll(ps.printArea, [&](RangeRect& r) {
    auto a = adjustRect(r, e);
    if (a) r = *a;
    return a.has_value();
  });
  auto adjustOptional = [&](std::optional<RangeRect>& r) {
    if (r) r = adjustRect(*r, e);
  };
  adjustOptional(ps.titleRows);
  adjustOptional(ps.titleColumns);
}

}  // namespace

void WorkbookStore::adjustFormulas(const StructuralEdit& e) {
  SheetStore& s = requireSheet(e.sheet);
  SheetGrid& grid = s.grid;
  // One formula of the sheet through the edit; its row in the grid's index is moved by the
  // index itself.
  const auto adjust = [&](quint32 slot) {
    FormulaSlot& fs = grid.formula(slot);
    ++work.formulasVisited;
    const CellPos before = fs.pos;
    if (auto after = e.apply(before)) fs.pos = *after;
    if (fs.formula.isNull()) return;
    // Content rows below the edit, whose references move with them: only the place changes.
    if (!fs.rowsOf.isSameAs(fs.formula)) {
      fs.rows = fs.formula.hostRows();
      fs.rowsOf = fs.formula;
    }
    if (formula::Formula::movesWithHost(fs.rows, e, s.id, before, &fs.rowReach)) return;
    ++work.formulasAdjusted;
    formula::Formula adjusted = fs.formula.adjusted(e, s.id, before);
    if (!adjusted.isSameAs(fs.formula)) undo.keepFormula(s.id, before, fs.formula);
    fs.formula = std::move(adjusted);
    grid.setRowReach(slot, fs.formula.lastRowOn(s.id, s.id, fs.pos));
  };
  const bool rows = e.kind == StructuralEdit::InsertRows || e.kind == StructuralEdit::DeleteRows;
  if (rows) {
    // Formulas above the edit are looked at only when they reach it: a formed document's stamps
    // above the sheet being laid are not looked at again.
    std::vector<quint32> above;
    grid.formulaRows().pruneReaching([&](quint32 slot) {
      const FormulaSlot& fs = grid.formula(slot);
      if (!fs.live || fs.rowReach <= fs.pos.row) return false;
      if (fs.pos.row < e.first && fs.rowReach >= e.first) above.push_back(slot);
      return true;
    });
    for (quint32 slot : above) adjust(slot);
    grid.formulaRows().rowEdit(e.first, e.count, e.kind == StructuralEdit::InsertRows, adjust);
  } else {
    for (int i = 0; i < grid.formulaSlotCount(); ++i)
      if (grid.formula(static_cast<quint32>(i)).live) adjust(static_cast<quint32>(i));
  }
  // Adjusting changes no formula's sheets, so the index is walked as it stands.
  if (auto it = m_dependents.find(s.id); it != m_dependents.end())
    for (quint64 key : it->second.keys) {
      SheetStore* host = sheet(keySheet(key));
      if (!host) continue;
      FormulaSlot& fs = host->grid.formula(keySlot(key));
      if (!fs.live || fs.formula.isNull()) continue;
      formula::Formula adjusted = fs.formula.adjusted(e, host->id, fs.pos);
      if (!adjusted.isSameAs(fs.formula)) undo.keepFormula(host->id, fs.pos, fs.formula);
      fs.formula = std::move(adjusted);
    }
  if (std::any_of(names.begin(), names.end(), [](const DefinedName& n) { return !n.formula.isNull(); }))
    undo.keepNames();
  for (DefinedName& n : names)
    if (!n.formula.isNull()) n.formula = n.formula.adjusted(e, n.hostSheet, CellPos{1, 1});
}

void WorkbookStore::applyStructuralEdit(const StructuralEdit& edit) {
  SheetStore& s = requireSheet(edit.sheet);
  StructuralEdit e = edit;
  SheetEdit se = toSheetEdit(e);
  const int limit = se.rows() ? kMaxRows : kMaxColumns;
  if (e.count < 1 || e.first < 1 || e.first > limit)
    throw platform::Error(QStringLiteral("Недопустимая вставка или удаление строк или столбцов"), 1004);
  e.count = std::min(e.count, limit - e.first + 1);
  se.count = e.count;

  if (se.insert()) checkRoomForInsert(s, se);
  undo.beforeStructuralEdit(s, e);
  if (undo.keeping()) keepForUndo(s, se);
  if (se.rows())
    s.noteRowEdit(se);
  else
    s.noteAllRowsChanged();
  s.followEdit(se);
  if (!se.insert()) releaseDeleted(s, se);

  switch (e.kind) {
    case StructuralEdit::InsertRows:
      s.grid.insertRows(e.first, e.count);
      break;
    case StructuralEdit::DeleteRows:
      s.grid.removeRows(e.first, e.count);
      break;
    case StructuralEdit::InsertColumns:
      s.grid.insertColumns(e.first, e.count);
      break;
    case StructuralEdit::DeleteColumns:
      s.grid.removeColumns(e.first, e.count);
      break;
  }
  adjustFormulas(e);
  adjustSheetParts(s, se);
  s.editLog.push_back(se);
  undo.keepStructuralEdit(e);
  // Cells move on this sheet alone, and its content rectangle moved with them.
  touchFollowed();
}

}  // namespace xl::store
