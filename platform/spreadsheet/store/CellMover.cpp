#include "platform/spreadsheet/store/CellMover.h"

#include <algorithm>

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/TableEdits.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl::store {

void copyRowFormats(SheetStore& s, int from, int first, int last) {
  if (from < 1 || from > kMaxRows) return;
  const Row* src = s.grid.row(from);
  if (!src) {
    // The neighbour has nothing of its own: neither have the new rows.
    return;
  }
  const Row source = src->clone();
  s.keepRows(first, last);
  for (int r = first; r <= last; ++r) {
    Row& row = s.grid.ensureRow(r);
    row.style = source.style;
    row.hasStyle = source.hasStyle;
    row.height = source.height;
    for (size_t i = 0; i < source.cells.size(); ++i) {
      const Cell& c = source.cells[i];
      if (!c.hasStyle()) continue;
      Cell& d = row.ensure(source.firstCol + static_cast<int>(i));
      d.style = c.style;
      d.flags |= Cell::kHasStyle;
    }
  }
  s.noteRowsChanged(first, last);
}

void copyColumnFormats(SheetStore& s, int from, int first, int last) {
  if (from < 1 || from > kMaxColumns) return;
  s.keepColumns();
  s.keepRows(1, s.grid.rowLimit());
  if (const ColumnInfo* ci = s.grid.column(from)) {
    const ColumnInfo source = *ci;
    for (int c = first; c <= last; ++c) {
      ColumnInfo& d = s.grid.ensureColumn(c);
      d.width = source.width;
      d.style = source.style;
      d.hasStyle = source.hasStyle;
    }
  }
  for (int r = 1; r <= s.grid.rowLimit(); ++r) {
    Row* row = s.grid.row(r);
    if (!row) continue;
    const Cell* c = row->find(from);
    if (!c || !c->hasStyle()) continue;
    const StyleId style = c->style;
    for (int col = first; col <= last; ++col) {
      Cell& d = row->ensure(col);
      d.style = style;
      d.flags |= Cell::kHasStyle;
    }
  }
  s.noteAllRowsChanged();
}

namespace {

bool touchedByFormulas(const SheetStore& s) {
  for (int i = 0; i < s.grid.formulaSlotCount(); ++i)
    if (s.grid.formula(static_cast<quint32>(i)).live) return true;
  for (const SheetStore* other : s.book.tabOrder()) {
    if (other == &s) continue;
    for (int i = 0; i < other->grid.formulaSlotCount(); ++i) {
      const FormulaSlot& f = other->grid.formula(static_cast<quint32>(i));
      if (f.live && !f.formula.isNull() && f.formula.refersToSheet(s.id)) return true;
    }
  }
  return false;
}

// Moves one cell record with its runs; the target must be void.
void moveCell(SheetStore& s, int fromRow, int fromCol, int toRow, int toCol) {
  Cell* src = s.grid.cell(fromRow, fromCol);
  if (!src || src->isVoid()) return;
  const Cell moved = *src;
  *src = Cell();
  Runs runs;
  if (moved.hasRuns()) {
    if (const Runs* r = s.runs(fromRow, fromCol)) runs = *r;
    if (Row* row = s.grid.row(fromRow); row && row->runs) row->runs->erase(fromCol);
  }
  Cell& dst = s.grid.ensureCell(toRow, toCol);
  dst = moved;
  if (moved.kind == CellKind::Formula) {
    s.grid.moveFormula(moved.slot, {toRow, toCol});
    const FormulaSlot& f = s.grid.formula(moved.slot);
    s.grid.setRowReach(moved.slot, f.formula.lastRowOn(s.id, s.id, f.pos));
  }
  if (!runs.empty()) {
    dst.flags &= static_cast<quint8>(~Cell::kHasRuns);
    s.setRuns(toRow, toCol, std::move(runs));
  }
}

void releaseRect(SheetStore& s, const RangeRect& a) {
  for (int r = a.top; r <= std::min(a.bottom, s.grid.rowLimit()); ++r)
    for (int c = a.left; c <= a.right; ++c)
      if (Cell* cell = s.grid.cell(r, c)) {
        s.releaseSlots(*cell);
        if (Row* row = s.grid.row(r); row && row->runs) row->runs->erase(c);
        *cell = Cell();
      }
}

}  // namespace

void shiftCells(SheetStore& s, const RangeRect& a, bool down, bool insert, bool formatFromBelow) {
  if (touchedByFormulas(s))
    throw platform::Error(
        QStringLiteral("Сдвиг части строк или столбцов невозможен на листе, с которым связаны "
                       "формулы: вставьте или удалите целые строки или столбцы"),
        1004);
  SheetGrid& g = s.grid;
  int lastRow = g.rowLimit();
  int lastCol = 0;
  for (int r = 1; r <= lastRow; ++r)
    if (const Row* row = g.row(r)) lastCol = std::max(lastCol, row->lastCol());
  // The band's rows: from the rectangle down when cells move up or down, its own otherwise.
  s.keepRows(a.top, down ? kMaxRows : a.bottom);
  s.keepPart(SheetPart::Merges);
  s.keepPart(SheetPart::Links);
  SheetEdit edit;
  if (down) {
    const int n = a.rows();
    edit = {insert ? formula::StructuralEdit::InsertRows : formula::StructuralEdit::DeleteRows, a.top, n,
            a.left, a.right};
    if (insert) {
      for (int r = std::max(kMaxRows - n + 1, a.top); r <= lastRow; ++r)
        for (int c = a.left; c <= a.right; ++c)
          if (const Cell* cell = g.cell(r, c); cell && !cell->isVoid())
            throw platform::Error(
                QStringLiteral(
                    "Чтобы избежать потери данных, нельзя сдвинуть непустые ячейки за пределы листа"),
                1004);
      for (int r = std::min(lastRow, kMaxRows - n); r >= a.top; --r)
        for (int c = a.left; c <= a.right; ++c) moveCell(s, r, c, r + n, c);
      const int from = formatFromBelow ? a.bottom + 1 : a.top - 1;
      for (int c = a.left; c <= a.right; ++c) {
        const StyleId style = from >= 1 ? s.styleAt(from, c) : kDefaultStyle;
        for (int r = a.top; r <= a.bottom; ++r)
          if (style != s.styleAt(r, c)) s.setCellStyle(r, c, style);
      }
    } else {
      releaseRect(s, a);
      for (int r = a.bottom + 1; r <= lastRow; ++r)
        for (int c = a.left; c <= a.right; ++c) moveCell(s, r, c, r - n, c);
    }
  } else {
    const int n = a.columns();
    edit = {insert ? formula::StructuralEdit::InsertColumns : formula::StructuralEdit::DeleteColumns, a.left,
            n, a.top, a.bottom};
    if (insert) {
      for (int r = a.top; r <= std::min(a.bottom, lastRow); ++r)
        for (int c = std::max(kMaxColumns - n + 1, a.left); c <= lastCol; ++c)
          if (const Cell* cell = g.cell(r, c); cell && !cell->isVoid())
            throw platform::Error(
                QStringLiteral(
                    "Чтобы избежать потери данных, нельзя сдвинуть непустые ячейки за пределы листа"),
                1004);
      for (int r = a.top; r <= std::min(a.bottom, lastRow); ++r)
        for (int c = std::min(lastCol, kMaxColumns - n); c >= a.left; --c) moveCell(s, r, c, r, c + n);
      const int from = formatFromBelow ? a.right + 1 : a.left - 1;
      for (int r = a.top; r <= a.bottom; ++r) {
        const StyleId style = from >= 1 ? s.styleAt(r, from) : kDefaultStyle;
        for (int c = a.left; c <= a.right; ++c)
          if (style != s.styleAt(r, c)) s.setCellStyle(r, c, style);
      }
    } else {
      releaseRect(s, a);
      for (int r = a.top; r <= std::min(a.bottom, lastRow); ++r)
        for (int c = a.right + 1; c <= lastCol; ++c) moveCell(s, r, c, r, c - n);
    }
  }
  // Merges, links and tables inside the band move with their cells.
  s.merges.apply(edit);
  adjustTables(s, edit);
  std::vector<Hyperlink> links;
  for (Hyperlink h : s.hyperlinks)
    if (auto r = adjustRect(h.anchor, edit)) {
      h.anchor = *r;
      links.push_back(h);
    }
  s.hyperlinks = std::move(links);
  s.editLog.push_back(edit);
  s.noteAllRowsChanged();
  s.book.touch();
}

CellSnapshot takeSnapshot(SheetStore& s, int row, int col) {
  CellSnapshot snap;
  snap.style = s.styleAt(row, col);
  const Cell* c = s.grid.cell(row, col);
  if (!c) return snap;
  snap.kind = c->kind;
  if (c->kind == CellKind::Formula) {
    const FormulaSlot& f = s.grid.formula(c->slot);
    snap.formula = f.formula;
    if (f.formula.isNull()) snap.rawText = s.grid.text(f.rawText).toString();
    snap.fileValueOnly = f.fileValueOnly;
    snap.cached = s.value(row, col);
  } else {
    snap.value = s.grid.constantValue(*c);
  }
  if (const Runs* r = s.runs(row, col)) snap.runs = *r;
  return snap;
}

void putSnapshot(SheetStore& s, int row, int col, const CellSnapshot& snap, bool content, bool format,
                 const StylePool& sourceStyles) {
  if (format) {
    const StyleId style =
        &sourceStyles == &s.book.styles ? snap.style : s.book.styles.intern(sourceStyles.get(snap.style));
    if (style != s.styleAt(row, col)) s.setCellStyle(row, col, style);
  }
  if (!content) return;
  if (snap.kind == CellKind::Formula) {
    if (!snap.formula.isNull() && &sourceStyles == &s.book.styles) {
      if (snap.fileValueOnly)
        s.setFileFormula(row, col, snap.formula, snap.cached);
      else
        s.setFormula(row, col, snap.formula);
    } else if (snap.formula.isNull()) {
      s.setUnreadableFormula(row, col, snap.rawText, snap.cached);
    } else {
      // Another workbook: its sheets are other sheets; the formula goes over as the value.
      s.setConstant(row, col, snap.cached);
    }
  } else {
    s.setConstant(row, col, snap.value);
  }
  if (!snap.runs.empty()) s.setRuns(row, col, snap.runs);
}

}  // namespace xl::store
