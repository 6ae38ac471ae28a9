#pragma once
// The true printed size of a formed group specification, whose sheets are A4 turned to
// landscape: the frame (the thick outer lines of the grid A:AE) 287 x 185 mm, 20 mm from the
// paper's top edge, which carries the accounting side fields, and 5 mm from the other three; the
// line under the frame ("Копировал", "Формат А4") in the bottom 5 mm. The change-registration
// sheet's column A, which carries that line beside it, stands in the left 5 mm, so with it every
// page's frame begins one column further right at the same place on the paper.
//
// The same mechanism as the portrait sheets (A4TrueSize.h): content rows stay 26 pt, the sheet
// prints at a fixed zoom, and every page has the same stored height inside its frame. The first
// sheet's rows add up to that height but for a fraction of a point (its free row is the
// customer's-index row), a further sheet lacks about 5 pt (its free row is the head row of
// column captions), and the change-registration sheet, whose rows are the turned columns of the
// portrait form, is scaled down as a whole to the frame. The columns take the proportions of the
// group specification's grid and print 287 mm together.

#include <QtGlobal>

#include <vector>

namespace xl {
class PageSetup;
class Worksheet;
}  // namespace xl

namespace a4turned {

// The zoom every formed group specification prints at.
inline constexpr int kZoom = 98;
// Stored points of the rows inside the frame of every page: 185.0 mm at kZoom.
inline constexpr double kFrameRows = 185 * 72 / 25.4 / (kZoom / 100.0);
// The two rows of side fields above the frame of every page: captions and values.
inline constexpr double kSideCaptionRow = 14.9;
inline constexpr double kSideValueRow = 20;

// Widths of the grid's columns A:AE (character units of the standard font) from the grid's form
// widths, so that the grid prints 287 mm: a form width of 0 keeps the column's width as it is
// (`kept` gives those widths), the others share what is left in their proportions.
std::vector<double> GridWidths(const std::vector<double>& formWidths, const std::vector<double>& kept);
// Sets those widths on columns 1..31 of the worksheet.
void SetGridWidths(const xl::Worksheet& ws, const std::vector<double>& formWidths);
// Width of the column that carries the line beside the change-registration sheet.
double StripWidth();

// Heights of one content page whose frame covers firstFrameRow .. lineRow - 1: the line under the
// frame kLineRow of A4TrueSize.h, the free row what brings the frame to kFrameRows.
void FitPage(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow);
// Every row of firstFrameRow .. lastFrameRow scaled by one factor, so that they make kFrameRows.
void ScaleFrame(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lastFrameRow);

// Margins, centring and orientation that, with kZoom, print the pages where the top of this
// file says; `strip`: the worksheet has the change-registration sheet's column A.
void SetPageSetup(const xl::PageSetup& setup, bool strip);

}  // namespace a4turned
