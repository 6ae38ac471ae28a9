#pragma once
// What a workbook holds, as text to compare: its dump without what only the view or the file
// state says.

#include <QStringList>

#include <string>

#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xltest {

// What the workbook holds: its dump without the saved flag and the views (active sheet,
// selection, scroll).
inline std::string Held(const xl::Workbook& book) {
  QStringList kept;
  for (const QString& line : xl::dump::dumpWorkbook(*book.bookRef().lock()).split(u'\n'))
    if (!line.startsWith(QStringLiteral("  saved ")) && !line.startsWith(QStringLiteral("  active-sheet ")) &&
        !line.startsWith(QStringLiteral("  view ")) && !line.startsWith(QStringLiteral("  selection ")))
      kept << line;
  return kept.join(u'\n').toStdString();
}

}  // namespace xltest
