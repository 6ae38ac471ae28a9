// Workbook files: loading and saving a workbook of 100,000 rows x 10 columns (five columns of
// numbers, four of texts, one of formulas "=A1+B1"), the size the comparison with other
// programs uses (bench/xlsx_compare.sh).
//
//   xlsx_bench                          Google Benchmark: BM_Save, BM_Load (and smaller sizes)
//   xlsx_bench --make FILE [ROWS]       writes the workbook of ROWS rows (100,000) to FILE
//   xlsx_bench --roundtrip IN OUT       loads IN and saves it as OUT, once (for /usr/bin/time)
//   xlsx_bench --load IN                loads IN, once
//   xlsx_bench --bytes-per-cell         the heap a loaded cell holds, for a sheet of numbers only,
//                                       one of texts each its own and one of ten texts repeated

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>

#include <malloc.h>
#include <cstdio>
#include <cstring>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

using namespace xl;

constexpr int kColumns = 10;

Workbook makeWorkbook(const Application& app, int rows) {
  Workbook book = app.addWorkbook();
  Worksheet sheet = book.sheets(1);
  constexpr int kChunk = 10000;
  for (int first = 1; first <= rows; first += kChunk) {
    const int n = std::min(kChunk, rows - first + 1);
    platform::Array2D<Value> t(n, kColumns);
    for (int i = 1; i <= n; ++i) {
      const int r = first + i - 1;
      for (int c = 1; c <= 5; ++c) t(i, c) = Value(r * 10.0 + c + 0.25);
      for (int c = 6; c <= 9; ++c) t(i, c) = Value(QStringLiteral("Строка %1, столбец %2").arg(r).arg(c));
      t(i, 10) = Value(QStringLiteral("=A%1+B%1").arg(r));
    }
    sheet.range(QStringLiteral("A%1").arg(first)).resize(n, kColumns).setValues(t);
  }
  return book;
}

// A sheet of 100,000 x 10 cells of one kind, for the heap a loaded cell holds.
enum class CellKind { Numbers, Texts, RepeatedTexts };

Workbook makeUniform(const Application& app, CellKind kind, int rows) {
  Workbook book = app.addWorkbook();
  const Worksheet sheet = book.sheets(1);
  platform::Array2D<Value> t(rows, kColumns);
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= kColumns; ++c) switch (kind) {
        case CellKind::Numbers:
          t(r, c) = Value(r * 10.0 + c + 0.25);
          break;
        case CellKind::Texts:
          t(r, c) = Value(QStringLiteral("Строка %1, столбец %2").arg(r).arg(c));
          break;
        case CellKind::RepeatedTexts:
          t(r, c) = Value(QStringLiteral("Текст %1").arg((r + c) % 10));
          break;
      }
  sheet.range(QStringLiteral("A1")).resize(rows, kColumns).setValuesLiteral(t);
  return book;
}

size_t heapInUse() {
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

// Prints the heap bytes per cell that a loaded workbook of each kind holds once loading is over.
void bytesPerCell() {
  constexpr int kRows = 100000;
  QTemporaryDir dir;
  const struct {
    CellKind kind;
    const char* label;
  } kinds[] = {{CellKind::Numbers, "numbers"},
               {CellKind::Texts, "texts, each its own"},
               {CellKind::RepeatedTexts, "texts, ten repeated"}};
  for (const auto& k : kinds) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("cells.xlsx"));
    {
      Application app;
      makeUniform(app, k.kind, kRows).saveAs(path);
    }
    Application app;
    malloc_trim(0);
    const size_t before = heapInUse();
    Workbook book = app.openWorkbook(path);
    const double bytes = static_cast<double>(heapInUse() - before) / (static_cast<double>(kRows) * kColumns);
    std::printf("bytes per loaded cell, %s: %.1f\n", k.label, bytes);
    book.close();
  }
}

struct Fixture {
  QTemporaryDir dir;
  QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

void BM_Save(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Fixture f;
  Application app;
  Workbook book = makeWorkbook(app, rows);
  int n = 0;
  for (auto _ : state) book.saveAs(f.file(QStringLiteral("out%1.xlsx").arg(n++ % 2)));
  state.SetItemsProcessed(state.iterations() * rows * kColumns);
  state.counters["cells"] = rows * kColumns;
}
BENCHMARK(BM_Save)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Fixture f;
  const QString path = f.file(QStringLiteral("in.xlsx"));
  {
    Application app;
    makeWorkbook(app, rows).saveAs(path);
  }
  for (auto _ : state) {
    Application app;
    Workbook book = app.openWorkbook(path);
    benchmark::DoNotOptimize(book);
    state.PauseTiming();
    book.close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * rows * kColumns);
}
BENCHMARK(BM_Load)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int command(int argc, char** argv) {
  QElapsedTimer timer;
  timer.start();
  try {
    Application app;
    if (std::strcmp(argv[1], "--make") == 0 && argc >= 3) {
      makeWorkbook(app, argc >= 4 ? std::atoi(argv[3]) : 100000).saveAs(QString::fromLocal8Bit(argv[2]));
    } else if (std::strcmp(argv[1], "--roundtrip") == 0 && argc == 4) {
      Workbook book = app.openWorkbook(QString::fromLocal8Bit(argv[2]));
      const qint64 loaded = timer.elapsed();
      book.saveAs(QString::fromLocal8Bit(argv[3]));
      std::printf("load %lld ms, save %lld ms\n", static_cast<long long>(loaded),
                  static_cast<long long>(timer.elapsed() - loaded));
    } else if (std::strcmp(argv[1], "--bytes-per-cell") == 0 && argc == 2) {
      bytesPerCell();
    } else if (std::strcmp(argv[1], "--load") == 0 && argc == 3) {
      app.openWorkbook(QString::fromLocal8Bit(argv[2]));
      std::printf("load %lld ms\n", static_cast<long long>(timer.elapsed()));
    } else {
      std::fputs(
          "usage: xlsx_bench [--make FILE [ROWS] | --roundtrip IN OUT | --load IN | --bytes-per-cell]\n",
          stderr);
      return 2;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "xlsx_bench: %s\n", platform::describe(e).toLocal8Bit().constData());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication qapp(argc, argv);
  if (argc >= 2 && std::strncmp(argv[1], "--", 2) == 0 && std::strncmp(argv[1], "--benchmark", 11) != 0)
    return command(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
