#include "platform/spreadsheet/window/ViewLayout.h"

#include <algorithm>

#include "platform/spreadsheet/store/SheetStore.h"

namespace xl::view {

namespace {

// Lays the lines of one direction from `start` up to `limit`: the frozen ones first, then the
// scrolling ones from `scrollFrom`. Returns how many frozen lines were laid.
template <typename SizeOf>
int lay(std::vector<Line>& out, int frozen, int scrollFrom, double start, double limit, int last,
        SizeOf sizeOf) {
  double pos = start;
  for (int i = 1; i <= frozen && pos < limit; ++i) {
    const double size = sizeOf(i);
    if (size <= 0) continue;
    out.push_back({i, pos, size});
    pos += size;
  }
  const int laidFrozen = static_cast<int>(out.size());
  for (int i = std::max(scrollFrom, frozen + 1); i <= last && pos < limit; ++i) {
    const double size = sizeOf(i);
    if (size <= 0) continue;
    out.push_back({i, pos, size});
    pos += size;
  }
  return laidFrozen;
}

std::optional<int> lineAt(const std::vector<Line>& lines, double at) {
  if (lines.empty()) return std::nullopt;
  for (const Line& l : lines)
    if (at < l.end()) return l.index;
  return lines.back().index;
}

const Line* find(const std::vector<Line>& lines, int index) {
  for (const Line& l : lines)
    if (l.index == index) return &l;
  return nullptr;
}

// The first and the last shown line of the span first..last.
std::optional<std::pair<double, double>> span(const std::vector<Line>& lines, int first, int last) {
  std::optional<std::pair<double, double>> out;
  for (const Line& l : lines) {
    if (l.index < first || l.index > last) continue;
    if (!out)
      out = std::pair{l.start, l.end()};
    else
      out = std::pair{std::min(out->first, l.start), std::max(out->second, l.end())};
  }
  return out;
}

int whole(const std::vector<Line>& lines, int frozen, double limit) {
  int n = 0;
  for (size_t i = static_cast<size_t>(frozen); i < lines.size(); ++i)
    if (lines[i].end() <= limit) ++n;
  return std::max(1, n);
}

}  // namespace

ViewLayout::ViewLayout(const store::SheetStore& sheet, const QRectF& area, double pixelsPerPoint)
    : m_sheet(sheet), m_area(area), m_scale(pixelsPerPoint) {
  const store::SheetViewData& v = sheet.view;
  m_splitRows = std::clamp(v.splitRow, 0, kMaxRows - 1);
  m_splitCols = std::clamp(v.splitColumn, 0, kMaxColumns - 1);
  m_scrollRow = std::clamp(std::max(v.scrollRow, m_splitRows + 1), 1, kMaxRows);
  m_scrollCol = std::clamp(std::max(v.scrollColumn, m_splitCols + 1), 1, kMaxColumns);
  m_frozenRows = lay(m_rows, m_splitRows, m_scrollRow, area.top(), area.bottom(), kMaxRows,
                     [&](int r) { return sheet.rowHeight(r) * m_scale; });
  m_frozenCols = lay(m_cols, m_splitCols, m_scrollCol, area.left(), area.right(), kMaxColumns,
                     [&](int c) { return sheet.columnWidth(c) * m_scale; });
}

int ViewLayout::wholeRows() const { return whole(m_rows, m_frozenRows, m_area.bottom()); }
int ViewLayout::wholeColumns() const { return whole(m_cols, m_frozenCols, m_area.right()); }

std::vector<Pane> ViewLayout::panes() const {
  std::vector<Pane> out;
  if (m_rows.empty() || m_cols.empty()) return out;
  // Row bands and column bands: the frozen one (when any) and the scrolling one (when any).
  struct Band {
    int first, last;
    double start, end;
  };
  auto bands = [](const std::vector<Line>& lines, int frozen, double limit) {
    std::vector<Band> b;
    if (frozen > 0)
      b.push_back({lines.front().index, lines[static_cast<size_t>(frozen - 1)].index, lines.front().start,
                   lines[static_cast<size_t>(frozen - 1)].end()});
    if (static_cast<size_t>(frozen) < lines.size())
      b.push_back({lines[static_cast<size_t>(frozen)].index, lines.back().index,
                   lines[static_cast<size_t>(frozen)].start, std::min(lines.back().end(), limit)});
    return b;
  };
  for (const Band& r : bands(m_rows, m_frozenRows, m_area.bottom()))
    for (const Band& c : bands(m_cols, m_frozenCols, m_area.right()))
      out.push_back({RangeRect{r.first, c.first, r.last, c.last},
                     QRectF(QPointF(c.start, r.start), QPointF(c.end, r.end))});
  return out;
}

std::optional<int> ViewLayout::rowAt(double y) const { return lineAt(m_rows, y); }
std::optional<int> ViewLayout::columnAt(double x) const { return lineAt(m_cols, x); }

std::optional<QRectF> ViewLayout::rectOf(const RangeRect& cells) const {
  const auto ys = span(m_rows, cells.top, cells.bottom);
  const auto xs = span(m_cols, cells.left, cells.right);
  if (!ys || !xs) return std::nullopt;
  return QRectF(QPointF(xs->first, ys->first), QPointF(xs->second, ys->second));
}

const Line* ViewLayout::row(int index) const { return find(m_rows, index); }
const Line* ViewLayout::column(int index) const { return find(m_cols, index); }

namespace {

// The edge of line `index` along one direction: a laid line gives its own; a frozen one that is
// not laid counts from the start; any other counts from the start of the scrolling pane, back
// for one scrolled out above it, onwards for one beyond.
template <typename Between>
double edge(const std::vector<Line>& lines, int split, int scrollFrom, double start, double scale, int index,
            Between between) {
  if (const Line* l = find(lines, index)) return l->start;
  if (index <= split) return start + between(1, index - 1) * scale;
  double paneStart = start;
  for (const Line& l : lines)
    if (l.index <= split) paneStart = l.end();
  if (index < scrollFrom) return paneStart - between(index, scrollFrom - 1) * scale;
  return paneStart + between(scrollFrom, index - 1) * scale;
}

}  // namespace

double ViewLayout::rowEdge(int row) const {
  return edge(m_rows, m_splitRows, m_scrollRow, m_area.top(), m_scale, row,
              [&](int a, int b) { return a > b ? 0.0 : m_sheet.rowsHeight(a, b); });
}

double ViewLayout::columnEdge(int col) const {
  return edge(m_cols, m_splitCols, m_scrollCol, m_area.left(), m_scale, col,
              [&](int a, int b) { return a > b ? 0.0 : m_sheet.columnsWidth(a, b); });
}

}  // namespace xl::view
