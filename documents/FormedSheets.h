#pragma once
// Steps every former of printed sheets shares (A4 forming, the A3 registers): letting events run,
// the test for content below the last sheet laid, the clean-up after the last sheet, the formats
// that keep empty stamp fields empty in every program, the line sets of frames and tables, the
// line weights of the settings, and the merged column groups of a table row. Internal to
// documents/.

#include <QString>

#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"

namespace formed {

// Lets pending window and workbook events run (the events-off flag keeps the workbook's handlers
// quiet meanwhile).
void Yield();

// "first:last", an address of whole rows.
QString RowsA1(int first, int last);

// Whether anything below row r shows text: the rows after r are read in runs, and the rest of
// the used range too, so content after a long run of empty rows still gets its sheets instead of
// lying outside every sheet while the print area prints it.
bool ContentBelow(const xl::Worksheet& ws, int r);

// Rows below the last sheet show nothing, yet formats left in them (the data-entry rows' own
// formats, the formats a page builder pushed down with its stamp rows) would carry the print area
// on into empty pages. Their formats go; a value or formula there would have been laid.
void FormatsBelowSheetsCleared(const xl::Worksheet& ws);

// The window of a formed sheet hides zeros, so a stamp formula whose list cell is empty shows
// nothing; a program that prints the file at its own settings shows the 0 (and a date format
// "30.12.99"). The formulas the formers laid (the side columns A:B, and columns up to lastColumn
// of the rows that are no content rows) get a number format whose zero section is empty: what
// shows is the same everywhere.
void ZerosShowNothing(const xl::Worksheet& ws, int lastColumn);

// Every edge and inside line of the range, continuous, of the weight.
void AllLines(const xl::Range& range, qint32 weight);
// The inside horizontal lines of the range get the weight.
void InnerHorizontal(const xl::Range& range, qint32 weight);
// The range's line at the index goes.
void NoLine(const xl::Range& range, xl::XlBordersIndex index);

// The weights of the line-weight codes of the settings; a code the settings do not know takes
// the setting's default (inner "1" thin, outer "2" medium).
qint32 InnerWeight(const QString& code);
qint32 OuterWeight(const QString& code);

// The groups ("D:N", ...) merged in row `row`.
void MergeGroups(const xl::Worksheet& ws, const std::vector<const char16_t*>& groups, int row);

}  // namespace formed
