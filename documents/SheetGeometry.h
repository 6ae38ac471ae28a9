#pragma once
// Where the printed sheets of a data-entry worksheet end, counted on its content rows. Sheet 1
// holds the rows from the first data row to lastRow1; every further sheet holds rowsNext rows.
// The page-boundary marks draw these ends, and the carry of sections to a new sheet lands its
// rows by the same numbers, so that a carried heading is where a mark says a sheet begins.
//
//   A4 kinds (specification A, lists of elements, A4 registers): rows 2..23, then 29 a sheet
//   A3 registers:                                                rows 3..24, then 28 a sheet
//   group specification B:                                       rows 7..14, then 17 a sheet

#include <QtGlobal>

struct SheetGeometry {
  qint32 firstRow = 2;     // the first row below the data-entry heading
  qint32 lastRow1 = 23;    // the last row of sheet 1
  qint32 rowsNext = 29;    // rows of every further sheet
  qint32 unitColumn = 7;   // the column whose units get their exponents raised (G)
  qint32 unitColumn2 = 0;  // a second such column, 0 for none (B of the register of purchased items)
  // A carried heading lands one row below the first row of a sheet (A4: the first row stays
  // empty); 0 for the A3 registers and the group specification.
  qint32 landingOffset = 1;

  // The sheets of the three page formats; each kind's row names its own (kinds/DocumentKind.h).
  static SheetGeometry A4() { return {2, 23, 29, 7, 0, 1}; }
  static SheetGeometry A3() { return {3, 24, 28, 11, 0, 0}; }
  static SheetGeometry GroupSpecification() { return {7, 14, 17, 16, 0, 0}; }
  // The geometry of the content-row counts the forming dispatcher passes (22/29, 22/28, 8/17);
  // other counts take rmin + 1 as the first data row.
  static SheetGeometry ofCounts(qint32 contentRows1, qint32 contentRows2, qint32 rmin);

  bool isSheetEnd(qint32 r) const { return r >= lastRow1 && (r - lastRow1) % rowsNext == 0; }
  // The sheet a row stands on, from 1 (rows above the first data row count to sheet 1).
  qint32 sheetOf(qint32 r) const { return r <= lastRow1 ? 1 : (r - lastRow1 - 1) / rowsNext + 2; }
  // The first row of sheet k.
  qint32 firstRowOf(qint32 k) const { return k <= 1 ? firstRow : lastRow1 + (k - 2) * rowsNext + 1; }
};
