#include "platform/spreadsheet/pdf/BorderPainter.h"

#include <QPainter>

#include "platform/spreadsheet/Color.h"
#include "platform/spreadsheet/pdf/PageRegion.h"

namespace xl::pdf {

namespace {

constexpr double kPx = 0.75;          // one pixel of the spreadsheet's screen, in points
constexpr double kDoubleWidth = 0.5;  // each line of a double border
constexpr double kDoubleHalfGap = 0.75;

int strength(const BorderLine& b) {
  if (b.isNone()) return 0;
  int w = 2;
  switch (b.weight) {
    case XlBorderWeight::Hairline:
      w = 1;
      break;
    case XlBorderWeight::Thin:
      w = 2;
      break;
    case XlBorderWeight::Medium:
      w = 3;
      break;
    case XlBorderWeight::Thick:
      w = 4;
      break;
  }
  if (b.style == XlLineStyle::Double) w = 5;
  return w * 2 + (b.style == XlLineStyle::Continuous ? 1 : 0);
}

const BorderLine& stronger(const BorderLine& a, const BorderLine& b) {
  return strength(b) > strength(a) ? b : a;
}

double widthOf(const BorderLine& b) {
  switch (b.weight) {
    case XlBorderWeight::Hairline:
      return 0.25;
    case XlBorderWeight::Thin:
      return 0.5;
    case XlBorderWeight::Medium:
      return 1.0;
    case XlBorderWeight::Thick:
      return 1.5;
  }
  return 0.5;
}

// Dash lengths in screen pixels of the spreadsheet, on and off in turn.
QList<qreal> dashesOf(const BorderLine& b) {
  const bool heavy = b.weight == XlBorderWeight::Medium || b.weight == XlBorderWeight::Thick;
  switch (b.style) {
    case XlLineStyle::Dash:
      return heavy ? QList<qreal>{9, 3} : QList<qreal>{3, 1};
    case XlLineStyle::Dot:
      return {1, 1};
    case XlLineStyle::DashDot:
    case XlLineStyle::SlantDashDot:
      return {9, 3, 3, 3};
    case XlLineStyle::DashDotDot:
      return {9, 3, 3, 3, 3, 3};
    default:
      return {};
  }
}

QPen penFor(const BorderLine& b, double width) {
  QPen pen(QColor::fromRgb(0xFF000000u | resolveRgb(b.color, 0x000000)));
  pen.setWidthF(width);
  pen.setJoinStyle(Qt::MiterJoin);
  QList<qreal> dashes = dashesOf(b);
  if (dashes.isEmpty()) {
    pen.setCapStyle(Qt::SquareCap);
    return pen;
  }
  pen.setCapStyle(Qt::FlatCap);
  for (qreal& d : dashes) d = d * kPx / width;  // Qt counts dashes in pen widths
  pen.setDashPattern(dashes);
  return pen;
}

// Lines gathered by look and drawn one path per look (a page changes pens a few times, not once
// per line).
class Strokes {
 public:
  void add(const BorderLine& b, QPointF from, QPointF to) {
    std::vector<QLineF>& lines = groupOf(b);
    if (b.style == XlLineStyle::Double) {
      const QPointF shift = from.x() == to.x() ? QPointF(kDoubleHalfGap, 0) : QPointF(0, kDoubleHalfGap);
      lines.emplace_back(from - shift, to - shift);
      lines.emplace_back(from + shift, to + shift);
      return;
    }
    lines.emplace_back(from, to);
  }
  void draw(QPainter& painter) const {
    for (const auto& [line, lines] : m_groups) {
      painter.setPen(penFor(line, line.style == XlLineStyle::Double ? kDoubleWidth : widthOf(line)));
      painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
  }

 private:
  std::vector<QLineF>& groupOf(const BorderLine& b) {
    for (auto& [line, lines] : m_groups)
      if (line == b) return lines;
    m_groups.emplace_back(b, std::vector<QLineF>());
    return m_groups.back().second;
  }
  std::vector<std::pair<BorderLine, std::vector<QLineF>>> m_groups;
};

const BorderLine kNoLine{};

// The edge between two neighbours along a grid line; either may be missing (region outline).
BorderLine edgeBetween(const RegionCell* before, Edge beforeEdge, const RegionCell* after, Edge afterEdge) {
  if (before && after && before->merge >= 0 && before->merge == after->merge) return kNoLine;
  const BorderLine& a = before ? before->format->border(beforeEdge) : kNoLine;
  const BorderLine& b = after ? after->format->border(afterEdge) : kNoLine;
  return stronger(a, b);
}

// Walks one grid line cell by cell and strokes each run of equal edges once.
template <typename EdgeAt, typename PointAt>
void strokeRuns(Strokes& strokes, int count, EdgeAt edgeAt, PointAt pointAt) {
  int runStart = -1;
  BorderLine run;
  for (int i = 0; i <= count; ++i) {
    const BorderLine e = i < count ? edgeAt(i) : kNoLine;
    if (runStart >= 0 && (e.isNone() || !(e == run))) {
      strokes.add(run, pointAt(runStart), pointAt(i));
      runStart = -1;
    }
    if (runStart < 0 && !e.isNone()) {
      runStart = i;
      run = e;
    }
  }
}

void strokeDiagonals(Strokes& strokes, const CellFormat& f, const QRectF& r) {
  const BorderLine& down = f.border(Edge::DiagonalDown);
  const BorderLine& up = f.border(Edge::DiagonalUp);
  if (!down.isNone()) strokes.add(down, r.topLeft(), r.bottomRight());
  if (!up.isNone()) strokes.add(up, r.bottomLeft(), r.topRight());
}

}  // namespace

void paintBorders(QPainter& painter, const PageRegion& g) {
  const int rows = g.rowCount(), cols = g.columnCount();
  if (rows == 0 || cols == 0) return;
  Strokes strokes;
  for (int k = 0; k <= cols; ++k) {
    const double x = g.left(k);
    strokeRuns(
        strokes, rows,
        [&](int i) {
          return edgeBetween(k > 0 ? &g.cell(i, k - 1) : nullptr, Edge::Right,
                             k < cols ? &g.cell(i, k) : nullptr, Edge::Left);
        },
        [&](int i) { return QPointF(x, g.top(i)); });
  }
  for (int i = 0; i <= rows; ++i) {
    const double y = g.top(i);
    strokeRuns(
        strokes, cols,
        [&](int j) {
          return edgeBetween(i > 0 ? &g.cell(i - 1, j) : nullptr, Edge::Bottom,
                             i < rows ? &g.cell(i, j) : nullptr, Edge::Top);
        },
        [&](int j) { return QPointF(g.left(j), y); });
  }
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      const RegionCell& c = g.cell(i, j);
      if (c.merge >= 0) continue;
      const CellFormat& f = *c.format;
      if (!f.border(Edge::DiagonalDown).isNone() || !f.border(Edge::DiagonalUp).isNone())
        strokeDiagonals(strokes, f,
                        QRectF(QPointF(g.left(j), g.top(i)), QPointF(g.left(j + 1), g.top(i + 1))));
    }
  for (const RangeRect& m : g.merges()) {
    const int i = g.rowIndex(m.top), j = g.columnIndex(m.left);
    if (i < 0 || j < 0) continue;
    strokeDiagonals(strokes, *g.cell(i, j).format, g.rectOf(m));
  }
  strokes.draw(painter);
}

}  // namespace xl::pdf
