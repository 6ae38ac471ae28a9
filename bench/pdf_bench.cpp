// The fixed-format export of a 100-page worksheet: a specification laid out as forming lays it
// (side fields, frame C:Z, 29 content rows per sheet with their merges and inner lines, a stamp
// with the designation, a manual break before every sheet), exported to PDF.
//
//   pdf_bench                       the Google Benchmark figures (time per export, pages, bytes)
//   pdf_bench --write-xlsx=FILE     also saves the workbook as FILE (sheet "Спецификация") for
//                                   the comparison with another program (bench/pdf_compare)
//   pdf_bench --write-pdf=FILE      also writes our PDF of it as FILE

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "platform/core/Array2D.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace {

using namespace xl;

constexpr int kSheets = 100;
constexpr int kBlockRows = 35;
constexpr int kContentRows = 29;

// Column widths of A:Z (characters), as forming sets them for an A4 specification.
constexpr double kWidths[] = {2,   2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                              3.5, 2,    6,   10,  6, 2, 2,   2, 2, 2,   2, 4, 4.5};

QString a1(const char* pattern, int r) { return QString::fromUtf8(pattern).arg(r); }

void layBlock(const Worksheet& ws, int k) {
  const int top = 1 + k * kBlockRows;  // heading row
  const int firstContent = top + 1, lastContent = top + kContentRows;
  const int stamp = lastContent + 1, frameEnd = stamp + 3;
  ws.rows(top).setRowHeight(40);
  ws.range(a1("%1:%2", firstContent).arg(lastContent)).setRowHeight(26);
  const double stampHeights[] = {14.9, 6, 9, 14.9, 14.9};
  for (int i = 0; i < 5; ++i) ws.rows(stamp + i).setRowHeight(stampHeights[i]);

  // Heading and content: the columns of the kind (C, D, E:F, G:O, P:U, V:W, X:Z).
  const char* groups[] = {"C%1", "D%1", "E%1:F%1", "G%1:O%1", "P%1:U%1", "V%1:W%1", "X%1:Z%1"};
  const char* headings[] = {"Фор-\nмат",    "Зона", "Поз.",         "Обозначение",
                            "Наименование", "Кол.", "Приме-\nчание"};
  for (int g = 0; g < 7; ++g) {
    const Range cell = ws.range(a1(groups[g], top));
    if (cell.count() > 1) cell.merge();
    cell.cells(1, 1).setValue(QString::fromUtf8(headings[g]));
  }
  const Range heading = ws.range(a1("C%1:Z%1", top));
  heading.setHorizontalAlignment(XlHAlign::Center);
  heading.setVerticalAlignment(XlVAlign::Center);
  heading.setWrapText(true);
  platform::Array2D<Value> table(kContentRows, 24);
  for (int i = 1; i <= kContentRows; ++i) {
    const int n = k * kContentRows + i;
    table(i, 1) = QStringLiteral("А4");
    table(i, 3) = n;
    table(i, 5) = QStringLiteral("АБВГ.%1.%2").arg(301000 + n).arg(n % 7, 3, 10, QChar(u'0'));
    table(i, 14) = QStringLiteral("Плата печатная узла управления %1").arg(n);
    table(i, 20) = (n % 5) + 1;
    if (n % 4 == 0) table(i, 22) = QStringLiteral("Прим. %1").arg(n);
  }
  ws.range(a1("C%1", firstContent)).resize(kContentRows, 24).setValuesLiteral(table);
  for (int r = firstContent; r <= lastContent; ++r)
    for (int g = 2; g < 7; ++g) {
      const Range cell = ws.range(a1(groups[g], r));
      if (cell.count() > 1) cell.merge();
    }
  ws.range(a1("C%1:E%2", firstContent).arg(lastContent)).setHorizontalAlignment(XlHAlign::Center);
  ws.range(a1("C%1:Z%2", firstContent).arg(lastContent)).setVerticalAlignment(XlVAlign::Center);
  ws.range(a1("V%1:W%2", firstContent).arg(lastContent)).setHorizontalAlignment(XlHAlign::Center);

  // Frame, inner lines.
  const Range frame = ws.range(a1("C%1:Z%2", top).arg(frameEnd));
  frame.borders().setLineStyle(XlLineStyle::Continuous);
  frame.borders().setWeight(XlBorderWeight::Medium);
  ws.range(a1("C%1:Z%2", firstContent).arg(lastContent))
      .borders(XlBordersIndex::InsideHorizontal)
      .setWeight(XlBorderWeight::Thin);

  // Stamp: the designation, the sheet number, the change columns.
  const Range designation = ws.range(a1("M%1:X%2", stamp).arg(frameEnd));
  designation.merge();
  designation.cells(1, 1).setValue(QStringLiteral("АБВГ.301000.001"));
  designation.font().setSize(18);
  designation.setHorizontalAlignment(XlHAlign::Center);
  designation.setVerticalAlignment(XlVAlign::Center);
  ws.range(a1("Y%1:Z%2", stamp).arg(stamp + 1)).merge();
  ws.range(a1("Y%1", stamp)).setValue(QStringLiteral("Лист"));
  ws.range(a1("Y%1:Z%2", stamp + 2).arg(frameEnd)).merge();
  ws.range(a1("Y%1", stamp + 2)).setValue(k + 2);
  ws.range(a1("Y%1:Z%2", stamp).arg(frameEnd)).setHorizontalAlignment(XlHAlign::Center);
  const char* changes[] = {"Изм.", "Лист", "№ докум.", "Подп.", "Дата"};
  const char* changeCells[] = {"C%1", "D%1:E%1", "F%1:H%1", "I%1:J%1", "K%1:L%1"};
  for (int i = 0; i < 5; ++i) {
    const Range cell = ws.range(a1(changeCells[i], frameEnd));
    if (cell.count() > 1) cell.merge();
    cell.cells(1, 1).setValue(QString::fromUtf8(changes[i]));
    cell.font().setSize(8);
  }
  ws.range(a1("M%1", frameEnd + 1)).setValue(QStringLiteral("Копировал"));
  ws.range(a1("V%1", frameEnd + 1)).setValue(QStringLiteral("Формат А4"));

  // Side fields, turned upwards.
  const char* sides[] = {"Инв. № подл.", "Подп. и дата", "Взам. инв. №"};
  for (int i = 0; i < 3; ++i) {
    const int first = top + 17 + i * 6;
    const Range side = ws.range(a1("A%1:A%2", first).arg(first + 5));
    side.merge();
    side.setOrientation(90);
    side.setHorizontalAlignment(XlHAlign::Center);
    side.setVerticalAlignment(XlVAlign::Center);
    side.cells(1, 1).setValue(QString::fromUtf8(sides[i]));
    ws.range(a1("A%1:B%2", first).arg(first + 5)).borders().setLineStyle(XlLineStyle::Continuous);
  }
  if (k > 0) ws.hPageBreaks().add(ws.range(a1("A%1", top)));
  // Forming leaves a break after the last sheet too, so it stays one page.
  if (k == kSheets - 1) ws.hPageBreaks().add(ws.range(a1("A%1", frameEnd + 2)));
}

struct Document {
  Application app;
  Workbook book;
  Worksheet sheet;
  Document() : book(app.addWorkbook()), sheet(book.sheets(1)) {
    sheet.setName(QStringLiteral("Спецификация"));
    for (int c = 1; c <= 26; ++c) sheet.columns(c).setColumnWidth(kWidths[c - 1]);
    sheet.range(QStringLiteral("A:B")).font().setSize(10);
    for (int k = 0; k < kSheets; ++k) layBlock(sheet, k);
    PageSetup ps = sheet.pageSetup();
    ps.setPrintArea(QStringLiteral("$A:$Z"));
    ps.setLeftMargin(0);
    ps.setRightMargin(0);
    ps.setTopMargin(0);
    ps.setBottomMargin(0);
    ps.setCenterHorizontally(true);
    ps.setCenterVertically(true);
    ps.setOrientation(XlPageOrientation::Portrait);
    ps.setPaperSize(static_cast<int>(XlPaperSize::A4));
    ps.setZoom(100);
    sheet.view().setDisplayGridlines(false);
    sheet.view().setDisplayZeros(false);
  }
};

Document& document() {
  static Document d;
  return d;
}

QString benchFolder() {
  static QTemporaryDir dir;
  return dir.path();
}

void BM_ExportPdf100Pages(benchmark::State& state) {
  Document& d = document();
  const QString path = benchFolder() + QStringLiteral("/spec.pdf");
  FixedFormatOptions o;
  o.includeDocProperties = false;
  for (auto _ : state) d.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, o);
  const int pages = d.sheet.pageSetup().pagesCount();
  state.counters["pages"] = pages;
  state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ExportPdf100Pages)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Paginate100Pages(benchmark::State& state) {
  Document& d = document();
  for (auto _ : state) benchmark::DoNotOptimize(d.sheet.pageSetup().pagesCount());
}
BENCHMARK(BM_Paginate100Pages)->Unit(benchmark::kMillisecond);

// --write-xlsx=FILE: the workbook saved by the engine's file writer, where it is built in.
bool writeXlsx(const QString& file) {
#if __has_include("platform/spreadsheet/xlsx/WorkbookWriter.h")
  document().book.saveAs(file);
  return true;
#else
  std::fprintf(stderr, "pdf_bench: this build has no workbook file writer; cannot write %s\n",
               file.toLocal8Bit().constData());
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  std::vector<char*> rest;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--write-xlsx=", 0) == 0) {
      if (!writeXlsx(QString::fromLocal8Bit(argv[i] + std::strlen("--write-xlsx=")))) return 1;
    } else if (arg.rfind("--write-pdf=", 0) == 0) {
      QElapsedTimer t;
      t.start();
      document().sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF,
                                           QString::fromLocal8Bit(argv[i] + std::strlen("--write-pdf=")));
      std::fprintf(stderr, "pdf_bench: %d pages written in %lld ms\n",
                   document().sheet.pageSetup().pagesCount(), static_cast<long long>(t.elapsed()));
    } else {
      rest.push_back(argv[i]);
    }
  }
  int restCount = static_cast<int>(rest.size());
  benchmark::Initialize(&restCount, rest.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
