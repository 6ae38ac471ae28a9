// Sorting a table of 1,000,000 rows: the rows of a specification section by designation (plain
// keys and numeric-aware keys), and the module Sort's two-key sort.

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include "frame/Func.h"
#include "frame/SortTables.h"

namespace {

constexpr qsizetype kRows = 1000000;

// Designations such as «АБВГ.301261.045-01», with many repeats of the base, and a name column.
const clsFunc::Table& designations() {
  static const clsFunc::Table table = [] {
    QRandomGenerator rng(2024);
    static const QString firms[] = {u"АБВГ"_qs, u"ДЕЖЗ"_qs, u"ИКЛМ"_qs, u"НОПР"_qs};
    clsFunc::Table t(kRows, 3);
    for (qsizetype r = 1; r <= kRows; ++r) {
      QString oboz = firms[rng.bounded(4)] + u'.' + QString::number(300000 + rng.bounded(2000)) + u'.' +
                     QString::number(rng.bounded(1000)).rightJustified(3, u'0');
      if (rng.bounded(3) == 0) oboz += u'-' + QString::number(1 + rng.bounded(20)).rightJustified(2, u'0');
      t(r, 1) = oboz;
      t(r, 2) = u"Деталь "_qs + QString::number(rng.bounded(500));
      t(r, 3) = QString::number(r);
    }
    return t;
  }();
  return table;
}

void BM_SortTwoDimArrayRange(benchmark::State& state) {
  const bool numeric = state.range(0) != 0;
  clsFunc f;
  for (auto _ : state) {
    state.PauseTiming();
    clsFunc::Table t = designations();
    state.ResumeTiming();
    f.SortTwoDimArrayRange(t, 1, 1, kRows, numeric);
    benchmark::DoNotOptimize(t(1, 1));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SortTwoDimArrayRange)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QuickSortTwoKeys(benchmark::State& state) {
  // Fields first, rows second, as the module takes its table.
  clsFunc::Table source(2, kRows);
  const clsFunc::Table& rows = designations();
  for (qsizetype r = 1; r <= kRows; ++r) {
    source(1, r) = rows(r, 2);
    source(2, r) = rows(r, 1);
  }
  for (auto _ : state) {
    state.PauseTiming();
    clsFunc::Table t = source;
    state.ResumeTiming();
    Sort::QuickSortTwoKeys(t, 1, kRows);
    benchmark::DoNotOptimize(t(1, 1));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QuickSortTwoKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
