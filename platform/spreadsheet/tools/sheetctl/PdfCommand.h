#pragma once
// sheetctl pdf IN SHEET OUT: one worksheet of a workbook file exported as a PDF file, through
// the engine's fixed-format export (the same pages HPageBreaks and Pages.Count report).

#include <QStringList>

namespace sheetctl {

// -1: wrong arguments; 0: written (the page count is printed).
int pdfCommand(const QStringList& args);

}  // namespace sheetctl
