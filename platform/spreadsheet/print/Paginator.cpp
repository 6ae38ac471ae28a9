#include "platform/spreadsheet/print/Paginator.h"

#include <algorithm>
#include <set>

#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/store/SheetStore.h"

namespace xl::print {

namespace {

constexpr double kEpsilon = 1e-6;

// A run of rows (columns) printed on one page.
struct Segment {
  int first;
  int last;
  double size;  // unscaled points, hidden ones counting 0
};

struct Band {  // title rows or columns
  int first = 0;
  int last = -1;
  double size = 0;
  bool present() const { return last >= first; }
};

// Row heights or column widths, read straight from the sheet: a formed document of thousands of
// rows is paginated once per page break its forming sets.
struct Sizes {
  const store::SheetStore* sheet;
  bool rows;
  double operator()(int i) const { return rows ? sheet->rowHeight(i) : sheet->columnWidth(i); }
};

struct Axis {
  Sizes size;
  const std::set<int>* manual;
  bool useManual;
  double available;  // printable length at the scale
  Band titles;
};

double sumSizes(const Axis& axis, int first, int last) {
  double s = 0;
  for (int i = first; i <= last; ++i) s += axis.size(i);
  return s;
}

// Room for cells on a page that starts at `start`: titles repeated above take theirs.
double roomAt(const Axis& axis, int start) {
  if (axis.titles.present() && start > axis.titles.last) return axis.available - axis.titles.size;
  return axis.available;
}

// Whether any of the rows (columns) first..last shows: where the first one does, at once.
bool anyShown(const Axis& axis, int first, int last) {
  for (int i = first; i <= last; ++i)
    if (axis.size(i) > 0) return true;
  return false;
}

// The segments of rows (columns) first..last; with `limit`, the cut stops once it has more
// than that many, and places them only: a stretch a manual break ends is looked at no further
// than its first shown row, and its segment's size is not its length. (A break asked for by
// number after each manual break set so reads a page's rows, not every row above it.)
std::vector<Segment> cut(const Axis& axis, int first, int last, size_t limit = SIZE_MAX) {
  std::vector<Segment> out;
  auto addSegment = [&](int a, int b, double size) {
    if (size > 0) out.push_back({a, b, size});
  };
  // Stretches between manual breaks.
  std::vector<std::pair<int, int>> stretches;
  int start = first;
  if (axis.useManual)
    for (auto it = axis.manual->upper_bound(first); it != axis.manual->end() && *it <= last; ++it) {
      stretches.emplace_back(start, *it - 1);
      start = *it;
    }
  stretches.emplace_back(start, last);
  const bool lastBounded = axis.useManual && axis.manual->count(last + 1) > 0;
  for (size_t k = 0; k < stretches.size(); ++k) {
    const auto [a, b] = stretches[k];
    if (out.size() > limit) return out;
    const bool bounded = k + 1 < stretches.size() || lastBounded;
    if (bounded) {
      if (limit == SIZE_MAX)
        addSegment(a, b, sumSizes(axis, a, b));
      else if (anyShown(axis, a, b))
        out.push_back({a, b, 1});
      continue;
    }
    int pageStart = a;
    double acc = 0;
    for (int i = a; i <= b; ++i) {
      const double s = axis.size(i);
      if (i > pageStart && acc > 0 && acc + s > roomAt(axis, pageStart) + kEpsilon) {
        addSegment(pageStart, i - 1, acc);
        if (out.size() > limit) return out;
        pageStart = i;
        acc = 0;
      }
      acc += s;
    }
    addSegment(pageStart, b, acc);
  }
  return out;
}

QSizeF orientedPaper(const store::PageSetupData& setup) {
  auto dims = paperDimensions(setup.paperSize);
  if (!dims) dims = paperDimensions(static_cast<int>(XlPaperSize::A4));
  if (setup.orientation == XlPageOrientation::Landscape) return {dims->height, dims->width};
  return {dims->width, dims->height};
}

Band band(const std::optional<RangeRect>& r, bool rows, const Sizes& size) {
  Band b;
  if (!r) return b;
  b.first = rows ? r->top : r->left;
  b.last = rows ? r->bottom : r->right;
  for (int i = b.first; i <= b.last; ++i) b.size += size(i);
  return b;
}

struct AreaCut {
  std::vector<Segment> rows;
  std::vector<Segment> cols;
};

// The rows (or columns) of a sheet as the cut sees them at a scale.
Axis axisOf(const store::SheetStore& s, const store::PageSetupData& setup, double scale, bool useManual,
            bool rows) {
  const QSizeF paper = orientedPaper(setup);
  const Sizes size{&s, rows};
  if (rows)
    return {size, &s.breaks.rows, useManual, (paper.height() - setup.topMargin - setup.bottomMargin) / scale,
            band(setup.titleRows, true, size)};
  return {size, &s.breaks.columns, useManual, (paper.width() - setup.leftMargin - setup.rightMargin) / scale,
          band(setup.titleColumns, false, size)};
}

AreaCut cutArea(const store::SheetStore& s, const store::PageSetupData& setup, const RangeRect& area,
                double scale, bool useManual) {
  return {cut(axisOf(s, setup, scale, useManual, true), area.top, area.bottom),
          cut(axisOf(s, setup, scale, useManual, false), area.left, area.right)};
}

}  // namespace

std::vector<RangeRect> printedAreas(const store::SheetStore& s, const store::PageSetupData& setup) {
  const auto used = s.usedRect();
  std::vector<RangeRect> out;
  if (setup.printArea.empty()) {
    if (used) out.push_back(*used);
    return out;
  }
  for (RangeRect a : setup.printArea) {
    if (isWholeColumns(a)) {
      if (!used) continue;
      a.bottom = used->bottom;
    }
    if (isWholeRows(a)) {
      if (!used) continue;
      a.right = used->right;
    }
    if (a.top <= a.bottom && a.left <= a.right) out.push_back(a);
  }
  return out;
}

Pagination paginate(const store::SheetStore& s) { return paginate(s, s.pageSetup); }

std::vector<PageBreakInfo> firstRowBreaks(const store::SheetStore& s, size_t count) {
  const store::PageSetupData& setup = s.pageSetup;
  const std::vector<RangeRect> areas = printedAreas(s, setup);
  std::vector<PageBreakInfo> out;
  if (!setup.zoom || areas.size() != 1) {
    out = paginate(s, setup).rowBreaks;
  } else {
    // One area at a zoom: its row breaks are its segments' starts, in order, and the cut can stop.
    const double scale = std::clamp(*setup.zoom, 10, 400) / 100.0;
    const std::vector<Segment> rows =
        cut(axisOf(s, setup, scale, true, true), areas.front().top, areas.front().bottom, count);
    for (size_t i = 1; i < rows.size(); ++i)
      out.push_back({rows[i].first, s.breaks.rows.count(rows[i].first) > 0});
  }
  if (out.size() > count) out.resize(count);
  return out;
}

Pagination paginate(const store::SheetStore& s, const store::PageSetupData& setup) {
  Pagination result;
  const std::vector<RangeRect> areas = printedAreas(s, setup);
  const bool fit = !setup.zoom.has_value();
  double scale = fit ? 1.0 : std::clamp(*setup.zoom, 10, 400) / 100.0;
  if (fit) {
    int percent = 100;
    for (; percent > 10; --percent) {
      size_t tall = 0, wide = 0;
      for (const RangeRect& a : areas) {
        const AreaCut c = cutArea(s, setup, a, percent / 100.0, false);
        tall = std::max(tall, c.rows.size());
        wide = std::max(wide, c.cols.size());
      }
      const bool fitsTall = setup.fitTall <= 0 || tall <= static_cast<size_t>(setup.fitTall);
      const bool fitsWide = setup.fitWide <= 0 || wide <= static_cast<size_t>(setup.fitWide);
      if (fitsTall && fitsWide) break;
    }
    scale = percent / 100.0;
  }
  result.scale = scale;

  const QSizeF paper = orientedPaper(setup);
  const QRectF printable(setup.leftMargin, setup.topMargin,
                         paper.width() - setup.leftMargin - setup.rightMargin,
                         paper.height() - setup.topMargin - setup.bottomMargin);
  const Sizes rowSize{&s, true}, colSize{&s, false};
  const Band titleRows = band(setup.titleRows, true, rowSize);
  const Band titleCols = band(setup.titleColumns, false, colSize);

  std::vector<int> rowBreaks, colBreaks;
  for (const RangeRect& area : areas) {
    const AreaCut c = cutArea(s, setup, area, scale, !fit);
    for (size_t i = 1; i < c.rows.size(); ++i) rowBreaks.push_back(c.rows[i].first);
    for (size_t i = 1; i < c.cols.size(); ++i) colBreaks.push_back(c.cols[i].first);
    auto addPage = [&](const Segment& r, const Segment& col) {
      PrintPage p;
      p.number = static_cast<int>(result.pages.size()) + 1;
      p.cells = {r.first, col.first, r.last, col.last};
      double height = r.size, width = col.size;
      if (titleRows.present() && r.first > titleRows.last) {
        p.titleRows = RangeRect{titleRows.first, col.first, titleRows.last, col.last};
        height += titleRows.size;
      }
      if (titleCols.present() && col.first > titleCols.last) {
        p.titleColumns = RangeRect{r.first, titleCols.first, r.last, titleCols.last};
        width += titleCols.size;
      }
      p.paper = paper;
      p.printable = printable;
      p.content = {width, height};
      double shrink = 1;
      if (height * scale > printable.height() + kEpsilon)
        shrink = std::min(shrink, printable.height() / (height * scale));
      if (width * scale > printable.width() + kEpsilon)
        shrink = std::min(shrink, printable.width() / (width * scale));
      p.scale = scale * shrink;
      double x = printable.left(), y = printable.top();
      if (setup.centerHorizontally) x += std::max(0.0, (printable.width() - width * p.scale) / 2);
      if (setup.centerVertically) y += std::max(0.0, (printable.height() - height * p.scale) / 2);
      p.origin = {x, y};
      result.pages.push_back(p);
    };
    if (setup.order == XlOrder::DownThenOver) {
      for (const Segment& col : c.cols)
        for (const Segment& r : c.rows) addPage(r, col);
    } else {
      for (const Segment& r : c.rows)
        for (const Segment& col : c.cols) addPage(r, col);
    }
  }
  // The breaks of all areas in sheet order, each once.
  for (std::vector<int>* list : {&rowBreaks, &colBreaks}) {
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
  }
  for (int b : rowBreaks) result.rowBreaks.push_back({b, s.breaks.rows.count(b) > 0 && !fit});
  for (int b : colBreaks) result.columnBreaks.push_back({b, s.breaks.columns.count(b) > 0 && !fit});
  return result;
}

}  // namespace xl::print
