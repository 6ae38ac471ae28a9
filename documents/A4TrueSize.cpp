#include "documents/A4TrueSize.h"

#include <cmath>
#include <numeric>

#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace a4size {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
// The tallest row the spreadsheet takes.
constexpr double kMaxRowHeight = 409;

// The widths of columns A to Z that the forms give in characters, as they print at 100 %.
constexpr double kFormWidths[26] = {2,   2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                                    3.5, 2,    6,   10,  6, 2, 2,   2, 2, 2,   2, 4, 4.5};

// The printed widths (mm): A and B are the strip of additional columns, C:Z the frame.
constexpr double kStripA = 5, kStripB = 7, kFrameWidth = 185;

// Margins (mm). The right one leaves room for a program whose columns come out a little wider
// than ours; the line under the frame stands in the bottom 5 mm, so the bottom margin is 0.
constexpr double kLeftMargin = 8, kTopMargin = 5, kRightMargin = 2.5, kBottomMargin = 0;

// The digit width of the standard font the forms' widths are given in (Arial 10).
double DigitWidth() { return xl::standardFontMetrics(QStringLiteral("Arial"), 10).maxDigitWidthPx; }

}  // namespace

double ColumnWidth(int column, int zoom) {
  const double mdw = DigitWidth();
  double printed = 0;  // points on paper
  if (column == 1) {
    printed = kStripA * kPointsPerMm;
  } else if (column == 2) {
    printed = kStripB * kPointsPerMm;
  } else {
    // C:Z keep the forms' proportions and print 185 mm together.
    const double frame =
        std::accumulate(std::begin(kFormWidths) + 2, std::end(kFormWidths), 0.0,
                        [&](double sum, double c) { return sum + xl::columnWidthToPoints(c, mdw); });
    printed = xl::columnWidthToPoints(kFormWidths[column - 1], mdw) * kFrameWidth * kPointsPerMm / frame;
  }
  return xl::pointsToColumnWidth(printed / (zoom / 100.0), mdw);
}

void FitPage(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow) {
  FitRows(ws, firstFrameRow, lineRow, fillerRow, kFrameRows);
}

void FitRows(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow,
             double frameRows) {
  if (fillerRow > 0) {
    double others = 0;
    for (qint32 r = firstFrameRow; r < lineRow; ++r)
      if (r != fillerRow) others += ws.rows(r).rowHeight();
    // In hundredths of a point, as the heights are written; a height no row can have leaves the
    // row as it is (the page is then scaled to the paper).
    const double filler = std::round((frameRows - others) * 100) / 100;
    if (filler > 0 && filler <= kMaxRowHeight) ws.rows(fillerRow).setRowHeight(filler);
  }
  ws.rows(lineRow).setRowHeight(kLineRow);
}

void SetPageSetup(const xl::PageSetup& setup) {
  setup.setLeftMargin(kLeftMargin * kPointsPerMm);
  setup.setRightMargin(kRightMargin * kPointsPerMm);
  setup.setTopMargin(kTopMargin * kPointsPerMm);
  setup.setBottomMargin(kBottomMargin * kPointsPerMm);
  setup.setCenterHorizontally(false);
  setup.setCenterVertically(false);
}

}  // namespace a4size
