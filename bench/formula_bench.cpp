// The formula engine's costs: parsing and evaluating cross-sheet formulas of the kinds the system
// writes, and adjusting many formulas for one row insertion. Each should grow linearly with
// the number of formulas.

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

#include "platform/spreadsheet/formula/Formula.h"

namespace {

using xl::CellPos;
using xl::RangeRect;
using xl::Value;
using xl::formula::EvalContext;
using xl::formula::Formula;
using xl::formula::Notation;
using xl::formula::SheetDirectory;
using xl::formula::SheetId;
using xl::formula::StructuralEdit;

constexpr SheetId kList = 0;   // "список": the data the formulas read
constexpr SheetId kSheet = 1;  // "Лист1": the formulas
constexpr int kListRows = 10000;
constexpr int kListCols = 20;

// A list sheet held as a dense table, so the measure is the engine's and not the store's.
class Book : public SheetDirectory, public EvalContext {
 public:
  Book() : m_cells(static_cast<size_t>(kListRows) * kListCols) {
    for (int r = 1; r <= kListRows; ++r)
      for (int c = 1; c <= kListCols; ++c)
        m_cells[index(r, c)] = c % 2 ? Value(QStringLiteral("АБВГ.%1.%2").arg(r).arg(c)) : Value(r * 100 + c);
  }
  std::optional<SheetId> findSheet(const QString& name) const override {
    if (name.compare(QStringLiteral("список"), Qt::CaseInsensitive) == 0) return kList;
    if (name.compare(QStringLiteral("Лист1"), Qt::CaseInsensitive) == 0) return kSheet;
    return std::nullopt;
  }
  QString sheetName(SheetId id) const override {
    return id == kList ? QStringLiteral("список") : QStringLiteral("Лист1");
  }
  Value cellValue(SheetId sheet, int row, int col) override {
    if (sheet != kList || row < 1 || row > kListRows || col < 1 || col > kListCols) return Value();
    return m_cells[index(row, col)];
  }
  std::optional<RangeRect> contentRect(SheetId sheet) override {
    if (sheet != kList) return std::nullopt;
    return RangeRect{1, 1, kListRows, kListCols};
  }
  const SheetDirectory& sheets() const override { return *this; }

 private:
  static size_t index(int r, int c) {
    return static_cast<size_t>(r - 1) * kListCols + static_cast<size_t>(c - 1);
  }
  std::vector<Value> m_cells;
};

// The stamp formulas: a plain reference, a CONCATENATE of two and a SUM with a number.
QString stampFormula(int i) {
  const int row = i % kListRows + 1;
  switch (i % 3) {
    case 0:
      return QStringLiteral("=список!R%1C%2").arg(row).arg(i % kListCols + 1);
    case 1:
      return QStringLiteral("=CONCATENATE(список!R%1C3,\"     \",список!R%1C5)").arg(row);
    default:
      return QStringLiteral("=SUM(список!R%1C2,1)").arg(row);
  }
}

CellPos hostOf(int i) { return CellPos{i / 10 + 1, i % 10 + 1}; }

void BM_ParseAndEvaluateCrossSheet(benchmark::State& state) {
  Book book;
  const int n = static_cast<int>(state.range(0));
  std::vector<QString> texts;
  texts.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) texts.push_back(stampFormula(i));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      const Formula f =
          Formula::parse(texts[static_cast<size_t>(i)], Notation::Auto, kSheet, hostOf(i), book);
      benchmark::DoNotOptimize(f.evaluate(book, kSheet, hostOf(i)));
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ParseAndEvaluateCrossSheet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_EvaluateCrossSheet(benchmark::State& state) {
  Book book;
  const int n = static_cast<int>(state.range(0));
  std::vector<Formula> formulas;
  for (int i = 0; i < n; ++i)
    formulas.push_back(Formula::parse(stampFormula(i), Notation::Auto, kSheet, hostOf(i), book));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i)
      benchmark::DoNotOptimize(formulas[static_cast<size_t>(i)].evaluate(book, kSheet, hostOf(i)));
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_EvaluateCrossSheet)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_PrintBothNotations(benchmark::State& state) {
  Book book;
  const int n = static_cast<int>(state.range(0));
  std::vector<Formula> formulas;
  for (int i = 0; i < n; ++i)
    formulas.push_back(Formula::parse(stampFormula(i), Notation::Auto, kSheet, hostOf(i), book));
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      benchmark::DoNotOptimize(formulas[static_cast<size_t>(i)].toA1(kSheet, hostOf(i), book));
      benchmark::DoNotOptimize(formulas[static_cast<size_t>(i)].toR1C1(kSheet, hostOf(i), book));
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PrintBothNotations)->Arg(100000)->Unit(benchmark::kMillisecond);

// One row inserted into the middle of the 10,000-row list per iteration, every formula of the
// other sheet adjusted as the store does it; about half of them point below the insertion.
void BM_AdjustPerRowInsert(benchmark::State& state) {
  Book book;
  const int n = static_cast<int>(state.range(0));
  std::vector<Formula> formulas;
  for (int i = 0; i < n; ++i)
    formulas.push_back(Formula::parse(stampFormula(i), Notation::Auto, kSheet, hostOf(i), book));
  StructuralEdit e;
  e.sheet = kList;
  e.kind = StructuralEdit::InsertRows;
  e.count = 1;
  int inserts = 0;
  for (auto _ : state) {
    e.first = kListRows / 2 + inserts++;
    for (int i = 0; i < n; ++i) {
      Formula& f = formulas[static_cast<size_t>(i)];
      f = f.adjusted(e, kSheet, hostOf(i));
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["inserts"] = inserts;
}
BENCHMARK(BM_AdjustPerRowInsert)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same for 1,000 inserts in a row into the list, as one measured run of the whole sequence.
void BM_Adjust1000InsertsOver10000Formulas(benchmark::State& state) {
  Book book;
  std::vector<Formula> base;
  for (int i = 0; i < 10000; ++i)
    base.push_back(Formula::parse(stampFormula(i), Notation::Auto, kSheet, hostOf(i), book));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<Formula> formulas = base;
    state.ResumeTiming();
    StructuralEdit e;
    e.sheet = kList;
    e.kind = StructuralEdit::InsertRows;
    e.count = 1;
    for (int k = 0; k < 1000; ++k) {
      e.first = kListRows / 2 + k;
      for (int i = 0; i < 10000; ++i) {
        Formula& f = formulas[static_cast<size_t>(i)];
        f = f.adjusted(e, kSheet, hostOf(i));
      }
    }
    benchmark::DoNotOptimize(formulas.data());
  }
}
BENCHMARK(BM_Adjust1000InsertsOver10000Formulas)->Unit(benchmark::kMillisecond)->Iterations(3);

// Formulas on the edited sheet itself: relative references whose host moves with them.
void BM_AdjustSameSheetRelative(benchmark::State& state) {
  Book book;
  const int n = static_cast<int>(state.range(0));
  std::vector<Formula> formulas;
  std::vector<CellPos> hosts;
  for (int i = 0; i < n; ++i) {
    hosts.push_back(CellPos{i + 2, 3});
    formulas.push_back(
        Formula::parse(QStringLiteral("=R[-1]C+RC[-1]"), Notation::R1C1, kSheet, hosts.back(), book));
  }
  StructuralEdit e;
  e.sheet = kSheet;
  e.kind = StructuralEdit::InsertRows;
  e.count = 1;
  e.first = n / 2;
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) {
      Formula& f = formulas[static_cast<size_t>(i)];
      CellPos& host = hosts[static_cast<size_t>(i)];
      f = f.adjusted(e, kSheet, host);
      host = *e.apply(host);
    }
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AdjustSameSheetRelative)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
