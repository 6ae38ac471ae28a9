// The workbook store's costs, each run at several sizes so the growth shows (Complexity fits
// it; all should be about linear):
// - filling a sheet of N rows x 10 columns through 2-D table writes (half numbers, half texts),
//   with the heap bytes held per stored cell;
// - inserting K rows one at a time into the middle of a 10,000-row sheet whose other sheet holds
//   10,000 formulas referring into it;
// - evaluating N cross-sheet formulas (reading their values after a change).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QString>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

namespace {

using namespace xl;

size_t heapInUse() {
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

// Rows of 10 cells: numbers in the first five, texts ("Т123.6") in the others unless numbersOnly.
platform::Array2D<Value> table(int rows, int firstRow, bool numbersOnly = false) {
  platform::Array2D<Value> t(rows, 10);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= 10; ++c)
      t(r, c) = c <= 5 || numbersOnly ? Value((firstRow + r) * 10.0 + c)
                                      : Value(QStringLiteral("Т%1.%2").arg(firstRow + r).arg(c));
  return t;
}

// Arguments: rows; 1 for half texts, 0 for numbers only.
void BM_Fill2D(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool numbersOnly = state.range(1) == 0;
  constexpr int kChunk = 10000;
  std::vector<platform::Array2D<Value>> chunks;
  for (int first = 0; first < rows; first += kChunk)
    chunks.push_back(table(std::min(kChunk, rows - first), first, numbersOnly));
  double bytesPerCell = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Application app;
    Worksheet sheet = app.addWorkbook().sheets(1);
    const size_t before = heapInUse();
    state.ResumeTiming();
    int first = 1;
    for (const auto& t : chunks) {
      sheet.range(QStringLiteral("A%1").arg(first)).resize(static_cast<int>(t.rows()), 10).setValues(t);
      first += static_cast<int>(t.rows());
    }
    state.PauseTiming();
    // Only the store remains of the write: the tables belong to the benchmark.
    bytesPerCell = static_cast<double>(heapInUse() - before) / (static_cast<double>(rows) * 10);
    state.ResumeTiming();
  }
  state.counters["bytes_per_cell"] = bytesPerCell;
  state.counters["cells"] = static_cast<double>(rows) * 10;
  state.SetComplexityN(rows);
}
BENCHMARK(BM_Fill2D)
    ->Args({25000, 1})
    ->Args({50000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_InsertRowsOneByOne(benchmark::State& state) {
  const int inserts = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Application app;
    Workbook wb = app.addWorkbook();
    Worksheet data = wb.sheets(1);
    data.setName(QStringLiteral("список"));
    data.range(QStringLiteral("A1:J10000")).setValues(table(10000, 0));
    Worksheet doc = wb.addWorksheet(std::nullopt, data);
    platform::Array2D<Value> formulas(10000, 1);
    for (int r = 1; r <= 10000; ++r) formulas(r, 1) = QStringLiteral("=список!R%1C1").arg(r);
    doc.range(QStringLiteral("A1:A10000")).setValues(formulas);
    state.ResumeTiming();
    for (int i = 0; i < inserts; ++i) data.rows(5000).insert();
    state.PauseTiming();
    if (doc.range(QStringLiteral("A6000")).formula() != QStringLiteral("=список!$A$%1").arg(6000 + inserts)) {
      state.SkipWithError("references were not adjusted");
      break;
    }
    state.ResumeTiming();
  }
  state.counters["inserts"] = inserts;
  state.SetComplexityN(inserts);
}
BENCHMARK(BM_InsertRowsOneByOne)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_EvaluateCrossSheet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Application app;
  Workbook wb = app.addWorkbook();
  Worksheet data = wb.sheets(1);
  data.setName(QStringLiteral("список"));
  data.range(QStringLiteral("A1:J%1").arg(n)).setValues(table(n, 0));
  Worksheet doc = wb.addWorksheet(std::nullopt, data);
  platform::Array2D<Value> formulas(n, 1);
  for (int r = 1; r <= n; ++r)
    formulas(r, 1) = QStringLiteral("=CONCATENATE(список!R%1C6,\" \",список!R%1C1)").arg(r);
  doc.range(QStringLiteral("A1:A%1").arg(n)).setValues(formulas);
  const Range results = doc.range(QStringLiteral("A1:A%1").arg(n));
  int flip = 0;
  for (auto _ : state) {
    state.PauseTiming();
    data.range(QStringLiteral("L1")).setValue(++flip);  // a change: every cached value is stale
    state.ResumeTiming();
    benchmark::DoNotOptimize(results.values());
  }
  state.counters["formulas"] = n;
  state.SetComplexityN(n);
}
BENCHMARK(BM_EvaluateCrossSheet)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
