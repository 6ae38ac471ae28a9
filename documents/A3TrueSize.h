#pragma once
// The true printed size of a formed A3 register, by the rule of A4TrueSize.h: on A3 landscape
// paper the frame of a content sheet (columns C:AT) stands 20 mm from the paper's left edge and
// 5 mm from its top, right and bottom edges, 395 x 287 mm, with the strip of additional columns
// A:B in the left margin from 8 mm and the line under the frame inside the bottom margin. The
// change-registration sheet and the title page, laid on C:Z, keep the A4 form's frame, 185 x
// 287 mm, at the same place on the left of the paper.
//
// The tallest page is the first sheet: its two heading rows (24 and 50 pt), 22 content rows of
// 26 pt and the first-sheet block (the rows above the title block and the title block, 210.2 pt)
// make 856.2 pt inside the frame. So the register prints at 95 %, where 856.4 pt make 287.0 mm;
// the first sheet's row above the title block, a further sheet's second heading row, the
// change-registration sheet's heading row and the title page's row above the year bring their
// page to those 856.4 pt. The widths of C:Z are those of an A4 form printed at 95 %; AA:AT keep
// the proportions of the forms' widths and print 210 mm together.

#include <QtGlobal>

namespace xl {
class Worksheet;
}  // namespace xl

namespace a3size {

inline constexpr int kZoom = 95;
// Stored points of the rows inside the frame of every page: 287.0 mm at kZoom.
inline constexpr double kFrameRows = 856.4;

// Width of column 27..46 (AA..AT) of a formed A3 register, in characters of the standard font;
// A:Z take a4size::ColumnWidth at kZoom.
double ColumnWidth(int column);

// The heights of one page whose frame covers firstFrameRow .. lineRow - 1, as a4size::FitRows
// with this format's frame rows.
void FitPage(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow);

}  // namespace a3size
