#pragma once
// The notes block at the end of a specification: a heading line and one line per row, in the
// designation column with the name cell merged to it (a sheet without designation column: in the
// name column, unmerged), each line stored as text in a font two points smaller than its cell had.
// The heading line is "П р и м е ч а н и я." alone above numbered notes, else "П р и м е ч а н и е
// — " followed by the first line of a single note.
//
// The block is found, read and replaced on the worksheet given (the database picker's); without
// one nothing is found and nothing written.

#include <QString>
#include <QStringList>

#include <optional>

#include "platform/spreadsheet/Range.h"

namespace Spec {

inline const QString kSingleNoteHeading = QStringLiteral("П р и м е ч а н и е — ");
inline const QString kNumberedNotesHeading = QStringLiteral("П р и м е ч а н и я.");

// The heading for the note lines as typed: numbered when the first line opens a numbering ("1 ",
// "1)", "1.", "* ") that a later line continues ("2 ", "2)", "2.", "** "), tried in that order.
QString NotesHeading(const QStringList& lines);

}  // namespace Spec

namespace modWorkWithExcel {

// The heading cell of the block: the topmost cell from row 2 of the designation column (else
// of the name column) whose text without blanks begins with "Примечани"; none when there is
// none, no such column or no worksheet.
std::optional<xl::Range> FindNotesRow(const std::optional<xl::Worksheet>& ws);
// The block's lines, heading line first: the texts of the heading's column from its row down to
// the first empty cell. No block, or a block that cannot be read: one empty line.
QStringList ReadNotes(const std::optional<xl::Worksheet>& ws);
// Deletes the rows of the block (from its heading down to the first row whose cell in the
// heading's column is empty) and, when the first line is not empty, writes the lines
// (WriteNotes). True when lines were written. The workbook's events are ignored meanwhile
// (frame::gEventsOff), and heeded again however it ends. Failures of the sheet go to the caller.
bool ReplaceNotes(const std::optional<xl::Worksheet>& ws, const QStringList& lines);
// Writes the lines from the second row below the last used row down; true when a line was
// written (false without a worksheet, a name column or lines).
bool WriteNotes(const std::optional<xl::Worksheet>& ws, const QStringList& lines);

}  // namespace modWorkWithExcel
