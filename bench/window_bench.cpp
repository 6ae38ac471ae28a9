// Scrolling the spreadsheet window over a 10,000-row sheet: the time to paint one screen after
// scrolling down by a screen, in the normal view and in the page-break preview, on the offscreen
// platform (what the window draws, without the screen's own cost).
//
//   window_bench            the Google Benchmark figures (time per screen, rows per screen)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QScrollBar>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"

namespace {

using namespace xl;

constexpr int kRows = 10000;
constexpr int kColumns = 10;

// A data-entry sheet: position, designation, name and quantity per row with a note now and
// then, thin borders on every cell, a heading row frozen above, manual breaks every 30 rows.
struct Sheet {
  Application app;
  Workbook book = app.addWorkbook();
  Worksheet ws = book.sheets(1);
  Sheet() {
    platform::Array2D<Value> values(kRows, kColumns);
    for (int r = 1; r <= kRows; ++r) {
      values(r, 1) = Value(static_cast<double>(r));
      values(r, 2) = Value(QStringLiteral("АБВГ.%1.%2").arg(700000 + r).arg(r % 1000, 3, 10, QChar(u'0')));
      values(r, 3) = Value(QStringLiteral("Деталь номер %1").arg(r));
      values(r, 4) = Value(static_cast<double>(r % 7 + 1));
      if (r % 5 == 0) values(r, 5) = Value(QStringLiteral("примечание к строке %1").arg(r));
      for (int c = 6; c <= kColumns; ++c) values(r, c) = Value(r * 0.25 + c);
    }
    const Range all = ws.range(QStringLiteral("A1")).resize(kRows, kColumns);
    all.setValues(values);
    all.borders().setLineStyle(XlLineStyle::Continuous);
    all.borders().setWeight(XlBorderWeight::Thin);
    ws.columns(QStringLiteral("B:C")).setColumnWidth(24);
    ws.columns(QStringLiteral("E")).setColumnWidth(30);
    for (int r = 31; r < kRows; r += 30) ws.hPageBreaks().add(ws.cells(r, 1));
    ws.pageSetup().setPrintArea(QStringLiteral("$A$1:$J$%1").arg(kRows));
    ws.view().setSplitRow(1);
    ws.view().setFreezePanes(true);
  }
};

Sheet& sheet() {
  static Sheet s;
  return s;
}

void scrollScreens(benchmark::State& state, XlWindowView mode) {
  Sheet& s = sheet();
  s.ws.view().setView(mode);
  view::SpreadsheetWindow window(s.app);
  window.resize(1280, 900);
  window.start();
  QApplication::processEvents();
  view::SheetView* v = window.view();
  QScrollBar* bar = v->verticalScrollBar();
  const int screen = v->layout()->wholeRows();
  int row = 2;
  for (auto _ : state) {
    row += screen;
    if (row > kRows - screen) row = 2;
    bar->setValue(row);
    v->viewport()->repaint();
  }
  state.counters["rows/screen"] = screen;
  state.counters["screens/s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScrollNormalView(benchmark::State& state) { scrollScreens(state, XlWindowView::Normal); }
BENCHMARK(BM_ScrollNormalView)->Unit(benchmark::kMillisecond);

void BM_ScrollPageBreakPreview(benchmark::State& state) {
  scrollScreens(state, XlWindowView::PageBreakPreview);
}
BENCHMARK(BM_ScrollPageBreakPreview)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
