#pragma once
// Moving and copying cells within and between sheets: the row and column formats an inserted
// row or column takes from its neighbour, shifts of part of a sheet (Insert with shift down or
// right, Delete with shift up or left), and snapshots of cells for copy, fill and sort.

#include "platform/spreadsheet/store/SheetStore.h"

namespace xl::store {

// Rows first..last take the formats of row `from` (its row format, height and cell formats);
// with `from` outside the sheet nothing happens. Columns likewise.
void copyRowFormats(SheetStore& s, int from, int first, int last);
void copyColumnFormats(SheetStore& s, int from, int first, int last);

// Inserts empty cells at `rect`, pushing the cells of its columns down (down = true) or of its
// rows right; or deletes the cells of `rect`, pulling the others up or left. Everything in the
// band moves: values, formats, runs, merges, links. References in formulas cannot follow a
// shift of part of a sheet, so a sheet with formulas, or one that formulas refer to, refuses it
// (whole rows and columns are always possible).
void shiftCells(SheetStore& s, const RangeRect& rect, bool down, bool insert, bool formatFromBelow);

// Everything a cell holds, taken out of its sheet.
struct CellSnapshot {
  CellKind kind = CellKind::Empty;
  Value value;               // constants
  formula::Formula formula;  // formulas (stored relative to their cell)
  QString rawText;           // formulas the engine could not read
  Value cached;              // their shown value
  bool fileValueOnly = false;
  StyleId style = kDefaultStyle;  // the format it shows
  Runs runs;
};
CellSnapshot takeSnapshot(SheetStore& s, int row, int col);
// Puts a snapshot into a cell: its content, its format, or both. A formula keeps its relative
// references, so it points the same way from its new cell (=A1 copied one row down is =A2);
// formats are interned in the target's workbook.
void putSnapshot(SheetStore& s, int row, int col, const CellSnapshot& snap, bool content, bool format,
                 const StylePool& sourceStyles);

}  // namespace xl::store
