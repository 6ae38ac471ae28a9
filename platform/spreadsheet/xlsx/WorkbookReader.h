#pragma once
// Loading a workbook file into the engine store.
//
// Takes a path and a new, empty workbook of the store (no sheets yet); fills its sheets in tab
// order (worksheets with everything the engine models; chart and other sheets as kept parts),
// names, formats, the active sheet and what a save must write back unchanged (theme, macro
// project, document properties). It leaves the workbook's name, path and read-only flag to the
// caller.
//
// Anything wrong with the file throws platform::Error whose text names the file and says what
// is wrong (which part, which line); the file is only read, never written. The workbook may be
// half filled then; the caller closes it.
//
// A 1904-dated file is turned into the engine's 1900 dates: every number shown under a date
// format moves by 1462 days, so dates show the same.

#include <QString>

#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/xlsx/Package.h"

namespace xl::xlsx {

void readWorkbookFile(store::WorkbookStore& book, const QString& path,
                      const PackageLimits& limits = PackageLimits());

}  // namespace xl::xlsx
