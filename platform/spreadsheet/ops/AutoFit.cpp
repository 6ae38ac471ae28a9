// Range::autoFit: whole columns take the width of their widest displayed text, whole rows the
// height of their tallest cell (lines of wrapped text at the column's width, in the cell's
// font). Text is measured with the installed family that stands in for the font name (see
// FontMetrics.h); merged cells are left out, as the spreadsheet leaves them out.

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"
#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/Range.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace xl {

namespace {

// Measures at 100 px and scales, so results do not hang on the screen's resolution.
struct Measure {
  explicit Measure(const FontFormat& f) : size(f.size) {
    QFont font(substituteFamily(f.name));
    font.setPixelSize(100);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    metrics.emplace(font);
  }
  double pxPerUnit() const { return size * 96.0 / 72.0 / 100.0; }
  double widthPx(const QString& text) const { return metrics->horizontalAdvance(text) * pxPerUnit(); }
  double lineHeightPt() const { return metrics->lineSpacing() * pxPerUnit() * 0.75; }
  double size;
  std::optional<QFontMetricsF> metrics;
};

void needFonts() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw platform::Error(QStringLiteral("Автоподбор размеров недоступен без графической подсистемы"), 1004);
}

int wrappedLines(const Measure& m, const QString& text, double widthPx) {
  int lines = 0;
  for (const QString& paragraph : text.split(u'\n')) {
    const QStringList words = paragraph.split(u' ');
    double line = 0;
    int count = 1;
    for (const QString& w : words) {
      const double ww = m.widthPx(w), space = m.widthPx(QStringLiteral(" "));
      if (line > 0 && line + space + ww > widthPx) {
        ++count;
        line = ww;
      } else {
        line += (line > 0 ? space : 0) + ww;
      }
    }
    lines += count;
  }
  return std::max(1, lines);
}

}  // namespace

void Range::autoFit() const {
  needFonts();
  auto book = lockedBook();
  store::SheetStore& s = sheetStore(*book);
  const double mdw = book->metrics.maxDigitWidthPx;
  for (const RangeRect& a : m_areas) {
    if (isWholeColumns(a) && !isWholeRows(a)) {
      for (int c = a.left; c <= a.right; ++c) {
        double widest = 0;
        for (int r = 1; r <= s.grid.rowLimit(); ++r) {
          const store::Cell* cell = s.grid.cell(r, c);
          if (!cell || cell->kind == store::CellKind::Empty || s.merges.areaAt(r, c)) continue;
          const CellFormat& f = s.formatAt(r, c);
          const Measure m(f.font);
          for (const QString& line : s.displayText(r, c).split(u'\n'))
            widest = std::max(widest, m.widthPx(line));
        }
        if (widest > 0) s.keepColumns();
        if (widest > 0) s.grid.ensureColumn(c).width = std::min(255.0, std::ceil(widest / mdw * 256) / 256);
      }
    } else {
      const int last = std::min(a.bottom, s.grid.rowLimit());
      for (int r = a.top; r <= last; ++r) {
        store::Row* row = s.grid.row(r);
        if (!row) continue;
        double tallest = s.defaultRowHeight();
        for (int c = row->firstCol; c <= row->lastCol() && row->firstCol > 0; ++c) {
          const store::Cell* cell = s.grid.cell(r, c);
          if (!cell || cell->kind == store::CellKind::Empty || s.merges.areaAt(r, c)) continue;
          const CellFormat& f = s.formatAt(r, c);
          const Measure m(f.font);
          const QString text = s.displayText(r, c);
          const int lines = f.alignment.wrapText ? wrappedLines(m, text, s.columnWidth(c) / 0.75 - 5)
                                                 : static_cast<int>(text.count(u'\n')) + 1;
          tallest = std::max(tallest, std::ceil(lines * m.lineHeightPt() / 0.75) * 0.75);
        }
        s.keepRows(r, r);
        s.grid.row(r)->height = std::min(409.0, tallest);
      }
    }
  }
  book->touchLayout();
}

}  // namespace xl
