// The spreadsheet window over a 10,000-row sheet, on the offscreen platform (what the window
// draws, without the screen's own cost):
// - scrolling: the time to paint one screen after scrolling down by a screen, in the normal view
//   and in the page-break preview;
// - editing as the window edits, each edit a step of the undo history: 100 rows deleted in the
//   middle of the sheet and the deletion undone (the undo timed, the deletion as a counter), and
//   1,000 pasted rows of tab-separated text (the paste timed, undone between runs).
//
//   window_bench            the Google Benchmark figures (time per screen, rows per screen)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/SheetEditing.h"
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

void BM_UndoDelete100Rows(benchmark::State& state) {
  Sheet& s = sheet();
  const UndoHistory history(s.book);
  double deleting = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QElapsedTimer clock;
    clock.start();
    view::insertOrDelete(s.ws, {wholeRows(5001, 5100)}, true, false);
    deleting += clock.nsecsElapsed() / 1e6;
    state.ResumeTiming();
    history.undo();
  }
  if (s.ws.range(QStringLiteral("A5001")).value() != Value(5001.0)) state.SkipWithError("the undo lost rows");
  state.counters["delete ms"] = deleting / static_cast<double>(state.iterations());
}
BENCHMARK(BM_UndoDelete100Rows)->Unit(benchmark::kMillisecond);

void BM_Paste1000Rows(benchmark::State& state) {
  Sheet& s = sheet();
  const UndoHistory history(s.book);
  QString text;
  for (int r = 1; r <= 1000; ++r)
    text += QStringLiteral("%1\tАБВГ.%2.001\t\"Плата\nпечатная %1\"\t2\r\n").arg(r).arg(300000 + r);
  for (auto _ : state) {
    view::pasteText(s.ws, {20, 2}, text);
    state.PauseTiming();
    history.undo();
    state.ResumeTiming();
  }
  if (s.ws.range(QStringLiteral("B20")).value() != Value(QStringLiteral("АБВГ.700020.020")))
    state.SkipWithError("the undo lost cells");
}
BENCHMARK(BM_Paste1000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
