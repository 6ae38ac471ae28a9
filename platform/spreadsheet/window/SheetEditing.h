#pragma once
// What the user changes in the spreadsheet window, through the engine's setters; each edit is
// one step of the workbook's undo history (Undo.h), named for the Edit menu ("Отменить ввод").
//
// - Typing goes in as typed input (Range::setValue: "=..." a formula, numeric text a number). A
//   text with a line feed (Alt+Enter) turns the cell's wrapping on by the engine's rule, and its
//   row grows to fit by the engine's AutoFit; a row never shrinks for it.
// - Delete clears the contents of the selected cells; their formats stay.
// - Paste takes tab-separated text, as spreadsheets put a block on the clipboard (a field with a
//   line feed, a tab or a quote in quotes, "" for a quote), into the cells from the active one.
//   Copy puts the displayed texts of the selection there in the same form. Cut cells pasted
//   move (Range::cut).
// - Rows and columns are inserted and deleted whole.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "platform/spreadsheet/Worksheet.h"

namespace xl::view {

// The text a cell is edited in: its formula, or its value as it would be typed ("1,5", a date
// as it shows, "ИСТИНА").
QString editText(const Worksheet& sheet, int row, int col);

// Typed text into one cell (the top-left one of its merged area).
void enterText(const Worksheet& sheet, CellPos cell, const QString& text);
// Delete: the contents of the rectangles.
void clearContents(const Worksheet& sheet, const std::vector<RangeRect>& areas);
// Tab-separated text into the cells from `at`; the rectangle filled, none for an empty text.
std::optional<RangeRect> pasteText(const Worksheet& sheet, CellPos at, const QString& text);
// Cut cells pasted at `at` of `target`: moved; the rectangle they fill.
RangeRect moveCells(const Worksheet& sheet, const RangeRect& cells, const Worksheet& target, CellPos at);
// Whole rows (columns) of the rectangles inserted above (left of) them, or deleted.
void insertOrDelete(const Worksheet& sheet, const std::vector<RangeRect>& areas, bool rows, bool insert);

// The displayed texts of a rectangle as tab-separated text, rows ending in CR LF.
QString copyText(const Worksheet& sheet, const RangeRect& cells);
// Tab-separated text as rows of fields.
std::vector<QStringList> parseTable(const QString& text);

}  // namespace xl::view
