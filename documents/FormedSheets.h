#pragma once
// Small steps every former of printed sheets shares (A4 forming, the group specification, the A3
// registers): the events-off flag lowered on every way out, the side columns, letting events run,
// whole-row addresses and the line sets of frames and tables.
// The larger shared steps (line weights of the settings, the test for content below the last
// sheet, zeros that show nothing, merged column groups, the print setup) are members of
// clsOstrim. Internal to documents/.

#include <QString>

#include "platform/spreadsheet/Spreadsheet.h"

namespace formed {

// Lowers a flag however the scope it guards ends (the caller's events-off flag of a former).
struct LowerOnExit {
  bool& flag;
  ~LowerOnExit() { flag = false; }
};

// Inserts the side columns A:B and gives them the look of the strip of additional columns:
// General, the font at the size, turned upright and centred, black or (not shown) white text.
xl::Range SideColumns(const xl::Worksheet& ws, const QString& fontName, float fontSize, bool shown);

// Lets pending window and workbook events run (the events-off flag keeps the workbook's handlers
// quiet meanwhile).
void Yield();

// "first:last", an address of whole rows.
QString RowsA1(int first, int last);

// Every edge and inside line of the range, continuous, of the weight.
void AllLines(const xl::Range& range, qint32 weight);
// The inside horizontal lines of the range get the weight.
void InnerHorizontal(const xl::Range& range, qint32 weight);
// The range's line at the index goes.
void NoLine(const xl::Range& range, xl::XlBordersIndex index);

}  // namespace formed
