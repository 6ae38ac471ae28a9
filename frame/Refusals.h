#pragma once
// Why a command leaves the worksheet alone. Every command of the command line that refuses its
// worksheet says so (a batch run prints it) and ends with the failure exit code; these are the
// texts the commands share. The answers are those of the document class's DocumIsForm: 1 a
// formed document, 0 a document in its data-entry layout, -1 no document, -2 a worksheet that
// could not be read (already reported: no text).

#include <QString>

namespace Commun {

// "Нет активного рабочего листа": no workbook open, or its active sheet is no worksheet.
QString NoWorksheetText();
// "Лист "…" не является документом.": a worksheet that holds no document (also an empty one, such
// as a new document's sheet before its blank is laid).
QString NotADocument(const QString& sheetName);
// For a command that works on a document in its data-entry layout; empty when `form` is 0.
QString DataEntryRefusal(int form, const QString& sheetName);
// For a command that works on a formed document (disbanding); empty when `form` is 1.
QString FormedRefusal(int form, const QString& sheetName);

}  // namespace Commun
