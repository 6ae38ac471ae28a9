#pragma once
// A workbook opened read-only: another user holds its file (its lock names them), or the user may
// not write it. What changes only the copy in memory works on it as on any other; what would write
// data others share or the file itself (the input, the PDF, the picker's entries into the database)
// asks this one test first and is refused with one text.

#include <QString>

#include "platform/spreadsheet/Workbook.h"

namespace frame {

// The workbook was opened read-only (a workbook closed meanwhile counts as one: nothing goes to it).
bool WorkbookReadOnly(const xl::Workbook& book);

// True when the workbook was opened read-only, having said that the command's action is not done:
// "Книга открыта только для чтения (её держит <holder>): <action> не выполнено" (the holder as its
// lock file names them; "другой пользователь" when the lock names nobody readable; no holder for a
// file the user may not write). False, saying nothing, when it may be written.
bool RefusedAsReadOnly(const xl::Workbook& book, const QString& action);

}  // namespace frame
