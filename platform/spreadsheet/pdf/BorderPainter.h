#pragma once
// The cell borders of a page region, drawn as lines on the grid.
//
// - Each grid line between two cells takes the stronger of the two edges that meet there (the
//   right edge of the left cell and the left edge of the right one): double over thick over
//   medium over thin over hairline, a continuous line over a broken one of the same weight.
//   Lines inside a merged area are not drawn. On the region's outline only the edge of the cell
//   inside counts.
// - Runs of equal edges along a grid line become one line, so a frame side is one stroke.
// - Weights: hairline 0.25 pt (the thinnest line we print), thin 0.5 pt, medium 1 pt, thick
//   1.5 pt. Double is two lines of 0.5 pt whose centres are 1.5 pt apart, whatever the weight.
//   Dashes and dots keep their lengths in points at every weight; medium and thick dashes are
//   longer, as the spreadsheet draws them.
// - Diagonals run corner to corner through a cell or a merged area.

class QPainter;

namespace xl::pdf {

class PageRegion;

void paintBorders(QPainter& painter, const PageRegion& region);

}  // namespace xl::pdf
