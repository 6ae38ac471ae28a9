#pragma once
// The true printed size of a formed A4 sheet: the frame (the thick outer lines, columns C:Z) 20 mm
// from the paper's left edge and 5 mm from its top, right and bottom edges, 185 x 287 mm; the
// strip of additional columns A:B (5 + 7 mm) in the left margin from 8 mm; the line under the
// frame ("Копировал", "Формат А4") inside the bottom margin.
//
// The rows of a formed page are laid in points that add up to more than the paper: a next sheet
// holds its heading (40 pt), 29 content rows of 26 pt and the stamp (44.8 pt), 838.8 pt inside the
// frame against the 813.5 pt of 287 mm. Content rows must stay 26 pt, since disbanding, the
// page-boundary marks and renumbering tell content rows by that height. So the geometry lives in
// the page setup: the sheet prints at 97 %, where 838.8 pt make 287.0 mm, and every row keeps its
// proportion to the others. Every page of the sheet has the same 838.8 pt inside its frame: where
// a page's own rows add up to less (the first sheet, the change-registration sheet, the title
// page), one free row of it takes the difference. The columns are widened by the same 97 %, and
// the margins put the frame in its place without centring, so a spreadsheet program that prints
// the workbook at its stored settings prints the same frame as our PDF export.

#include <QtGlobal>

namespace xl {
class PageSetup;
class Worksheet;
}  // namespace xl

namespace a4size {

// The zoom every formed A4 sheet prints at.
inline constexpr int kZoom = 97;
// Stored points of the rows inside the frame of every page: 287.0 mm at kZoom.
inline constexpr double kFrameRows = 838.8;
// The row under the frame: at kZoom it fits the 5 mm below the frame with room to spare.
inline constexpr double kLineRow = 13;

// Width of column 1..26 (A..Z) of a formed A4 sheet, in characters of the standard font, for a
// sheet printed at `zoom` (an A4 form on the sheets of an A3 register prints at that one's).
double ColumnWidth(int column, int zoom = kZoom);

// Heights of one page whose frame covers the rows firstFrameRow .. lineRow - 1: the line row
// under the frame gets kLineRow, and the free row fillerRow (0: none) the height that brings the
// frame rows to kFrameRows. A filler that would not be positive, or higher than a row can be, is
// left as it is.
void FitPage(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow);
// The same for a frame of frameRows stored points (the turned sheets of A4TurnedSize.h).
void FitRows(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow,
             double frameRows);

// Margins and centring that, with kZoom, print the page where the top of this file says.
void SetPageSetup(const xl::PageSetup& setup);

}  // namespace a4size
