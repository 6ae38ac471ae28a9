#pragma once
// Small readers shared by the files of clsSpecification: displayed texts, the last used row,
// heading columns found by an explicit whole-cell search, and the message of a failed
// operation. Internal to specification/.

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/Worksheet.h"

namespace spec_cells {

// The displayed text of a cell ("" for a mixed multi-cell range).
QString Text(const xl::Range& cell);
// The text of a cell value: texts as they are, numbers in their shortest form, others "".
QString ValueText(const xl::Value& value);
// The text of a cell value trimmed of blanks, a number in its Russian form ("0,1").
QString TrimmedValueText(const xl::Value& value);
// The displayed text of the cell (r, c); "" for a column 0.
QString CellText(const xl::Worksheet& ws, qint32 r, qint32 c);
// Whether the cell (r, c) is underlined with the single style (a section heading's name cell).
bool Underlined(const xl::Worksheet& ws, qint32 r, qint32 c);
// Whether the whole row shows no text at all.
bool RowEmpty(const xl::Worksheet& ws, qint32 r);
// The sheet row of the last row of the used range (0 for an empty sheet).
qint32 LastRow(const xl::Worksheet& ws);
// The column of the first cell in rows 1 to 4 whose whole displayed text is one of the captions,
// tried in the order given (case-sensitive); 0 when none is there.
qint32 HeadColumn(const xl::Worksheet& ws, std::initializer_list<QString> captions);
// The text without any blank.
QString NoBlanks(const QString& text);
// Whether a cell text marks the notes block: without its blanks it begins with "Примечани"
// ("П р и м е ч а н и я.", "Примечание — ...").
bool IsNotesText(const QString& text);
// The format of an entry on row r: up to two characters ("А4", "БЧ") in the format cell with
// the note emptied; several formats ("A4, A3") as "*)" there and "*) " and the text in the note.
void WriteFormat(const xl::Worksheet& ws, qint32 r, qint32 cFr, qint32 cPr, const QString& sFrmt);
// The cells of an entry's first row that a rewrite of the entry keeps: its zone, its position,
// the quantities of the further executions (right of cKo up to the note column cPr) and, with
// `quantity`, the quantity cKo itself.
struct KeptCells {
  std::vector<std::pair<qint32, xl::Value>> cells;
};
KeptCells KeepEntryCells(const xl::Worksheet& ws, qint32 r, qint32 cKo, qint32 cPr, bool quantity);
// The kept cells written back into row r.
void RestoreEntryCells(const xl::Worksheet& ws, qint32 r, const KeptCells& kept);
// A name written as text: the "@" format first, so that digits or a leading "=" stay a text.
void WriteName(const xl::Range& cell, const QString& text);
// Fails (platform::Error 91, "Не найден столбец \"Наименование\"") when cNa is 0: the operations
// that read or place entries by their names need that column.
void RequireNameColumn(qint32 cNa);
// Shows the failure of an operation: its name, two carriage returns, the description.
void ReportFailure(const QString& procedure, const QString& description);

}  // namespace spec_cells
