#pragma once
// Paints one printed page of a worksheet from the paginator's description of it (style: paginate
// first, paint second): the page's cells, and the title rows and columns repeated on it, with
// their fills, displayed texts, borders and pictures, in that order; no gridlines, no headings.
//
// - The painter's coordinates are points from the paper's top-left corner; the page's origin
//   and scale (zoom or fit, and the shrink of a manually broken page too large for the paper)
//   are applied here.
// - Hidden rows and columns print nothing. A merged area prints its top-left cell's text and
//   fill over the whole area; an area cut by a page break prints the part on each page.
// - The displayed text is the sheet's (formulas' values under their number formats; a zero
//   shows nothing when the sheet hides zeros). White text is drawn like any other: it stays in
//   the file as text and shows nothing on white paper.
//
// A PagePainter serves one sheet for one print run and keeps what it decodes (pictures);
// the sheet must not change meanwhile.

#include <QImage>

#include <unordered_map>

#include "platform/spreadsheet/print/Paginator.h"

class QPainter;
class QRectF;

namespace xl::store {
class SheetStore;
}

namespace xl::pdf {

class PrintFonts;
class PageRegion;
class GlyphBatch;

class PagePainter {
 public:
  PagePainter(store::SheetStore& sheet, PrintFonts& fonts);

  void paint(QPainter& painter, const print::PrintPage& page);

 private:
  void paintRegion(QPainter& painter, const PageRegion& region);
  void paintFills(QPainter& painter, const PageRegion& region);
  void paintTexts(QPainter& painter, const PageRegion& region);
  void paintCellText(QPainter& painter, const PageRegion& region, int row, int col, QRectF box, int i, int j,
                     GlyphBatch& batch);
  void paintPictures(QPainter& painter, const PageRegion& region);
  const QImage& image(int pictureIndex);

  store::SheetStore& m_sheet;
  PrintFonts& m_fonts;
  double m_indentUnit = 0;
  std::unordered_map<int, QImage> m_images;  // by picture id
};

}  // namespace xl::pdf
