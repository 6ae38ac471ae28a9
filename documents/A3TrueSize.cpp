#include "documents/A3TrueSize.h"

#include <iterator>
#include <numeric>

#include "documents/A4TrueSize.h"
#include "platform/spreadsheet/FontMetrics.h"

namespace a3size {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;

// The widths of columns AA to AT that the forms give in characters, as they print at 100 %.
constexpr double kFormWidths[20] = {12, 3, 4.4, 5.3, 5, 7, 4.4, 6.5, 4.5, 5,
                                    7,  7, 2,   2,   2, 2, 4.5, 1.3, 4.4, 4.4};
// AA:AT on paper (mm): the A3 frame's 395 less the A4 form's 185 of C:Z.
constexpr double kRightPart = 210;

}  // namespace

double ColumnWidth(int column) {
  // The digit width of the standard font the forms' widths are given in (Arial 10).
  const double mdw = xl::standardFontMetrics(QStringLiteral("Arial"), 10).maxDigitWidthPx;
  const double forms =
      std::accumulate(std::begin(kFormWidths), std::end(kFormWidths), 0.0,
                      [&](double sum, double c) { return sum + xl::columnWidthToPoints(c, mdw); });
  const double printed =
      xl::columnWidthToPoints(kFormWidths[column - 27], mdw) * kRightPart * kPointsPerMm / forms;
  return xl::pointsToColumnWidth(printed / (kZoom / 100.0), mdw);
}

void FitPage(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow) {
  a4size::FitRows(ws, firstFrameRow, lineRow, fillerRow, kFrameRows);
}

}  // namespace a3size
