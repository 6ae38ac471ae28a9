#pragma once
// The PDF export of the active document worksheet into the duplicates folder of its project.
//
// The file is "<worksheet name> <document name>.pdf" (the name from the worksheet's row on the
// list sheet "список"), made fit for a file name and cut so that the whole name fits 255 bytes
// of UTF-8. It goes into the project's "ДУБЛИКАТЫ" folder, into "Конструкторы" or
// "Разработчики" below it by the workbook's place in the project (DuplicatesFolder). The earlier
// PDF of the same designation there is removed only after the new file exists, so a failed
// export keeps it. The export writes the file once; the written file is then opened with the
// desktop's viewer when the run has a display and the setting "OpenPdfAfterExport" is on (ShowPdf).
//
// Page breaks by stamped sheets (PageBreaksBySheets.cpp): in page-break preview every stamped
// sheet of a formed document becomes one page and the papers of the sheets give the sizes text
// "[A4, A3]" that may be added to the file name.

#include <QString>

#include "frame/DocumentServices.h"
#include "platform/spreadsheet/Worksheet.h"

namespace CommunOstrimAndMcad {

// Exports the active worksheet of the active workbook of frame::gExcel. bAddSheetsSizes adds
// the sheets' sizes text to the name; sText gets that text (empty outside page-break preview).
// `dates` chooses the signature-date fields of the list row that get today's date first. True
// when the export wrote the file. A workbook never saved, or whose file is gone, is told
// ("Путь файла активной книги не обнаружен."); a target that cannot be written is told by
// Commun::PrepareOutputFile; an export that fails says why ("PDF-файл не создан:") and gives false.
bool ExcelToPDF(bool bAddSheetsSizes, QString& sText, const frame::PdfDates& dates);

// Opens a written PDF with the desktop's viewer; when none opens it (no viewer installed), the
// user is told so, with the file's path.
void ShowPdf(const QString& path);

// The folder the PDF of the workbook `workbookPath` goes into: in a project (a path with
// "/РАЗРАБОТКА/<project>/", either separator) the first of these that exists:
// - "<root>/ДУБЛИКАТЫ/Конструкторы" for a workbook below a folder "Конструкторы", or whose file
//   name begins with the name of its folder (ignoring case);
// - "<root>/ДУБЛИКАТЫ/Разработчики" for one below "Разработчики", "ПП" or "Схемы";
// - "<root>/ДУБЛИКАТЫ", then the root itself.
// Folder names in the path are compared with letter case. Outside a project: the workbook's own
// folder. Written with "/".
QString DuplicatesFolder(const QString& workbookPath);

// The file name of the PDF: `baseName` with ? : * / \ < > | and control characters replaced by
// "_" and double quotation marks by two apostrophes, then " " and `sizes` when sizes is not
// empty, then ".pdf"; the base name is cut (never inside a character) so that the whole name
// fits 255 bytes of UTF-8.
QString PdfFileName(const QString& baseName, const QString& sizes);

// ---- page breaks by stamped sheets (PageBreaksBySheets.cpp) ----

// In page-break preview only: lays the manual horizontal page breaks of the worksheet anew at
// the ends of its stamped sheets (and where a sheet that lost its stamp row fills its page),
// deletes its vertical ones and makes each sheet one page wide; sText gets the sizes text. A
// failure while laying or deleting breaks ends the routine silently; one while the stamps are
// counted goes to the caller.
void PageBreaksBySheets(const xl::Worksheet& oWorksheet, QString& sText);

// The number of stamped sheets (sheets whose frame holds a cell "Копировал") of a worksheet in
// page-break preview (0 outside it): r the row of the first stamp, d the rows from the first to
// the second, sText the sheets' papers in the order they first appear ("[A4, A3]"; the first
// sheet is A3 when its stamp stands in column 30, a later one when its stamp stands beyond
// column 33). Failures go to the caller.
qint32 StampedSheets(const xl::Worksheet& oWorksheet, qint32& r, qint32& d, QString& sText);

}  // namespace CommunOstrimAndMcad
