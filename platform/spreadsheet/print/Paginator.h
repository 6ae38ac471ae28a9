#pragma once
// Pagination: a worksheet and its page setup become a list of pages, each with the cells it
// prints, its paper, printable rectangle, scale and the place of its content. The page-break
// collections (HPageBreaks, VPageBreaks), PageSetup.Pages.Count and the PDF export all come
// from this one routine, so they always agree.
//
// Rules:
// - Printed cells: the print area (each area on pages of its own); without one the used range.
//   A print area of whole columns ("$A:$Z") is cut at the last used row, whole rows at the last
//   used column (content or formats, as the used range counts them).
// - Scale: the zoom; with fit-to-pages the largest whole percentage (10..100) at which the cells
//   take at most the given pages wide and tall. Fit-to-pages ignores manual breaks, as the
//   spreadsheet does.
// - Manual breaks cut the printed rows (columns) into stretches. A stretch that a manual break
//   ends (one standing before the next printed row, also the one just past the last printed
//   row) is one page, whatever its height: when it is taller (wider) than the printable area at
//   the scale, the page is scaled down further, uniformly, to fit one sheet of paper, never
//   split. The stretch after the last manual break (the whole area when there is none) gets
//   automatic breaks where its content exceeds the printable height (width) at the scale.
//   A block that fits is printed at the scale alone: formed documents are sized to fit their
//   paper at their zoom; a sheet formed before they were keeps one page per block this way.
// - Print titles are repeated at the top (left) of every page that does not begin inside them,
//   and take room there. Hidden rows and columns measure 0 and print nothing.
// - Pages go down, then over (or over, then down); margins leave the printable rectangle; a page
//   is centred in it when the setup says so.
//
// The break collections list the breaks that stand inside the printed cells (after the first
// printed row or column, up to the last), in sheet order; a manual break outside them stays
// stored but is not listed.

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>
#include <vector>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/store/SheetParts.h"

namespace xl::store {
class SheetStore;
}

namespace xl::print {

struct PrintPage {
  int number = 0;   // 1-based, in print order
  RangeRect cells;  // the rows and columns of the page (title rows and columns not included)
  std::optional<RangeRect> titleRows;     // repeated rows shown above, within the page's columns
  std::optional<RangeRect> titleColumns;  // repeated columns shown left, within the page's rows
  QSizeF paper;                           // points, as oriented
  QRectF printable;                       // the paper less the margins
  QSizeF content;                         // unscaled size of what the page prints, titles included
  double scale = 1;                       // zoom or fit, times the shrink of a manually broken page too large
  QPointF origin;                         // top-left corner of the scaled content on the paper
};

struct PageBreakInfo {
  int position = 0;  // the row (column) the break stands before
  bool manual = false;
};

struct Pagination {
  std::vector<PrintPage> pages;
  std::vector<PageBreakInfo> rowBreaks;
  std::vector<PageBreakInfo> columnBreaks;
  double scale = 1;  // the zoom or fit scale shared by all pages
};

Pagination paginate(const store::SheetStore& sheet);
// The first `count` row breaks paginate() lists (fewer when there are fewer), cut no further than
// the last of them where the rows allow (the break collections ask for one break at a time).
std::vector<PageBreakInfo> firstRowBreaks(const store::SheetStore& sheet, size_t count);
// Paginates with another page setup (DragOff tries zooms this way).
Pagination paginate(const store::SheetStore& sheet, const store::PageSetupData& setup);

// The printed rectangles: the print area's areas cut to the used range, or the used range.
std::vector<RangeRect> printedAreas(const store::SheetStore& sheet, const store::PageSetupData& setup);

}  // namespace xl::print
