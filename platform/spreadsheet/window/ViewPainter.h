#pragma once
// Draws a worksheet's view in the spreadsheet window: the cells through the page painter of the
// PDF export (pdf/PagePainter), so the window and the printed page cannot disagree, with what
// only a screen shows around them: gridlines, the selection, the row and column headings, the
// line of frozen panes, and in the page-break preview the pages (blue borders, automatic breaks
// dashed, "Страница N" over each) with the cells that do not print greyed.
//
// In the normal view each pane is painted as one region; in the page-break preview each page is
// painted as its own region, so a text runs over its neighbours and a merged area is cut exactly
// where the PDF page cuts it. Only the rows and columns shown are laid out and painted.

#include <QRectF>

#include <vector>

#include "platform/spreadsheet/CellPos.h"
#include "platform/spreadsheet/print/Paginator.h"

class QPainter;

namespace xl::store {
class SheetStore;
}

namespace xl::pdf {
class PrintFonts;
}

namespace xl::view {

class ViewLayout;

struct Headings {
  bool shown = true;
  double rowWidth = 0;      // pixels
  double columnHeight = 0;  // pixels
};

class ViewPainter {
 public:
  ViewPainter(store::SheetStore& sheet, pdf::PrintFonts& fonts, const ViewLayout& layout);

  // `pages`: the pagination of the page-break preview; none in the normal view.
  void paint(QPainter& painter, const Headings& headings, const print::Pagination* pages);

 private:
  void paintGridlines(QPainter& painter, const QRectF& clip);
  void paintCells(QPainter& painter, const RangeRect& cells);
  void paintPages(QPainter& painter, const print::Pagination& pages);
  void paintSelection(QPainter& painter);
  void paintHeadings(QPainter& painter, const Headings& headings);

  store::SheetStore& m_sheet;
  pdf::PrintFonts& m_fonts;
  const ViewLayout& m_layout;
};

}  // namespace xl::view
