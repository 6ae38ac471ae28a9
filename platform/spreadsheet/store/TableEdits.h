#pragma once
// What edits of a sheet do to its tables (list objects). A table follows its cells as a range
// does (SheetEdit.h): rows or columns inserted at or before its first one move it, inserted inside
// it make it grow, deleted ones leave it. Columns inserted inside it are new columns of the table,
// named as the spreadsheet names them ("Столбец1", "Столбец2", ...: the first such name no column
// of it has). A deleted header row leaves the table without one, a deleted totals row without
// that; a table left without data rows or without columns goes, and structured references to it
// read #REF!, as references to deleted cells do. A shift of part of the sheet moves a table lying
// wholly in its band and leaves the others where they are.

#include "platform/spreadsheet/store/SheetEdit.h"
#include "platform/spreadsheet/store/SheetParts.h"

namespace xl::store {

class SheetStore;

// The table after an edit of its sheet; false when the edit leaves nothing of it.
bool adjustTable(Table& table, const SheetEdit& edit);
// Applies the edit to every table of the sheet, keeping them for undo first when it reaches any.
void adjustTables(SheetStore& sheet, const SheetEdit& edit);

// The cells `area` of `from` were moved to `at` of `to` (a cut and paste): a table lying wholly
// in them moves with them.
void moveTables(SheetStore& from, const RangeRect& area, SheetStore& to, CellPos at);

}  // namespace xl::store
