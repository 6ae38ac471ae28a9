#pragma once
// A workbook as stable text, for the diagnostic tool and for tests that compare what a
// workbook holds: sheets in tab order with their view, page setup, pages and breaks, column
// and row records, cells (value, formula in A1 and R1C1, displayed text, format, character
// runs), merged areas, links and pictures; then the defined names and the formats used.
//
// Formats are numbered in the order the dump first meets them (f1, f2, ...), not by their ids
// in the store, so two workbooks with the same content dump the same text however their
// formats were interned (a workbook written and read back dumps as it was).

#include <QString>

namespace xl::store {
class WorkbookStore;
}

namespace xl::dump {

QString dumpWorkbook(store::WorkbookStore& book);

}  // namespace xl::dump
