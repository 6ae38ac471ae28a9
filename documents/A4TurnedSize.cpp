#include "documents/A4TurnedSize.h"

#include <cmath>

#include "documents/A4TrueSize.h"
#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace a4turned {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kScale = kZoom / 100.0;

// Printed sizes (mm): the frame's width, the margin beside it, the side fields above it, and the
// column of the line beside the change-registration sheet, which stands in the left margin.
constexpr double kFrameWidth = 287, kEdge = 5, kTopEdge = 20, kStrip = 4.5;
// The right margin leaves room for a program whose columns come out a little wider than ours.
constexpr double kRightMargin = 2.5;

// The digit width of the standard font the widths are given in (Arial 10).
double DigitWidth() { return xl::standardFontMetrics(QStringLiteral("Arial"), 10).maxDigitWidthPx; }

}  // namespace

std::vector<double> GridWidths(const std::vector<double>& formWidths, const std::vector<double>& kept) {
  const double mdw = DigitWidth();
  // Points on paper: the kept columns as they are, the others in the grid's proportions.
  double keptPrinted = 0, formPoints = 0;
  for (size_t c = 0; c < formWidths.size(); ++c) {
    if (formWidths[c] > 0)
      formPoints += xl::columnWidthToPoints(formWidths[c], mdw);
    else
      keptPrinted += xl::columnWidthToPoints(c < kept.size() ? kept[c] : 0, mdw) * kScale;
  }
  const double share = (kFrameWidth * kPointsPerMm - keptPrinted) / formPoints;
  std::vector<double> widths(formWidths.size());
  for (size_t c = 0; c < formWidths.size(); ++c) {
    if (formWidths[c] <= 0) {
      widths[c] = c < kept.size() ? kept[c] : 0;
      continue;
    }
    const double printed = xl::columnWidthToPoints(formWidths[c], mdw) * share;
    widths[c] = xl::pointsToColumnWidth(printed / kScale, mdw);
  }
  return widths;
}

void SetGridWidths(const xl::Worksheet& ws, const std::vector<double>& formWidths) {
  std::vector<double> kept;
  for (size_t c = 0; c < formWidths.size(); ++c)
    kept.push_back(formWidths[c] > 0 ? 0 : ws.columns(int(c) + 1).columnWidth());
  const std::vector<double> widths = GridWidths(formWidths, kept);
  for (size_t c = 0; c < widths.size(); ++c)
    if (formWidths[c] > 0) ws.columns(int(c) + 1).setColumnWidth(widths[c]);
}

double StripWidth() { return xl::pointsToColumnWidth(kStrip * kPointsPerMm / kScale, DigitWidth()); }

void FitPage(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lineRow, qint32 fillerRow) {
  a4size::FitRows(ws, firstFrameRow, lineRow, fillerRow, kFrameRows);
}

void ScaleFrame(const xl::Worksheet& ws, qint32 firstFrameRow, qint32 lastFrameRow) {
  double total = 0;
  for (qint32 r = firstFrameRow; r <= lastFrameRow; ++r) total += ws.rows(r).rowHeight();
  if (total <= 0) return;
  const double factor = kFrameRows / total;
  // In hundredths of a point, as the heights are written; the last row takes what rounding left.
  double laid = 0;
  for (qint32 r = firstFrameRow; r < lastFrameRow; ++r) {
    const double h = std::round(ws.rows(r).rowHeight() * factor * 100) / 100;
    ws.rows(r).setRowHeight(h);
    laid += h;
  }
  ws.rows(lastFrameRow).setRowHeight(std::round((kFrameRows - laid) * 100) / 100);
}

void SetPageSetup(const xl::PageSetup& setup, bool strip) {
  const double sideRows = (kSideCaptionRow + kSideValueRow) * kScale;
  setup.setOrientation(xl::XlPageOrientation::Landscape);
  setup.setLeftMargin((strip ? kEdge - kStrip : kEdge) * kPointsPerMm);
  setup.setRightMargin(kRightMargin * kPointsPerMm);
  setup.setTopMargin(kTopEdge * kPointsPerMm - sideRows);
  setup.setBottomMargin(0);
  setup.setCenterHorizontally(false);
  setup.setCenterVertically(false);
}

}  // namespace a4turned
