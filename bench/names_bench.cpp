// Defined names by the hundred thousand, as a hostile file may bring them: a chain of names
// (x_0 = x_1+1, x_1 = x_2+1, ..., the last one a cell) and a cell that names the first. Opening
// the workbook, exporting its sheet as PDF and saving it take time in proportion to the names
// (the engine does not evaluate names: the cell keeps the value the file gives it).
//
//   names_bench                       Google Benchmark: BM_NameChain/20000 and /200000
//   names_bench --make FILE [NAMES]   writes the chain of NAMES names (200,000) to FILE, for
//                                     timing the program on it: ostrim -fpdf --workbook FILE

#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

#include "platform/core/Error.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/spreadsheet/xlsx/Package.h"

namespace {

using namespace xl;

constexpr int kDefaultNames = 200000;

QByteArray part(const char* body) {
  return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + body;
}

// The file written part by part, as another program would write it.
void makeChain(const QString& path, int names) {
  QByteArray workbook =
      part(R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
           R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
           R"(<sheets><sheet name="Лист1" sheetId="1" r:id="rId1"/></sheets><definedNames>)");
  for (int i = 0; i < names; ++i)
    workbook += "<definedName name=\"x_" + QByteArray::number(i) + "\">x_" + QByteArray::number(i + 1) +
                "+1</definedName>";
  workbook += "<definedName name=\"x_" + QByteArray::number(names) +
              "\">'Лист1'!$A$1</definedName></definedNames></workbook>";
  xlsx::writeFileAtomically(path, [&](QIODevice& device) {
    xlsx::PackageWriter zip(device, QDateTime::currentDateTimeUtc());
    zip.add(
        QStringLiteral("[Content_Types].xml"),
        part(
            R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
            R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
            R"(<Default Extension="xml" ContentType="application/xml"/>)"
            R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
            R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
            R"(</Types>)"));
    zip.add(
        QStringLiteral("_rels/.rels"),
        part(
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
            R"(</Relationships>)"));
    zip.add(
        QStringLiteral("xl/_rels/workbook.xml.rels"),
        part(
            R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
            R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
            R"(</Relationships>)"));
    zip.add(QStringLiteral("xl/workbook.xml"), workbook);
    zip.add(QStringLiteral("xl/worksheets/sheet1.xml"),
            part(R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)"
                 R"(<row r="1"><c r="A1"><v>1</v></c><c r="B1"><f>x_0</f><v>200001</v></c></row>)"
                 R"(</sheetData></worksheet>)"));
    zip.finish();
  });
}

void BM_NameChain(benchmark::State& state) {
  const int names = static_cast<int>(state.range(0));
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath(QStringLiteral("names.xlsx"));
  makeChain(path, names);
  FixedFormatOptions pdf;
  pdf.openAfterPublish = false;
  for (auto _ : state) {
    Application app;
    const Workbook book = app.openWorkbook(path);
    book.sheets(1).exportAsFixedFormat(XlFixedFormatType::TypePDF,
                                       QDir(dir.path()).filePath(QStringLiteral("names.pdf")), pdf);
    book.saveAs(QDir(dir.path()).filePath(QStringLiteral("saved.xlsx")));
    state.PauseTiming();
    book.close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * names);
}
BENCHMARK(BM_NameChain)->Arg(20000)->Arg(kDefaultNames)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc >= 3 && std::strcmp(argv[1], "--make") == 0) {
    try {
      makeChain(QString::fromLocal8Bit(argv[2]), argc >= 4 ? std::atoi(argv[3]) : kDefaultNames);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "names_bench: %s\n", platform::describe(e).toLocal8Bit().constData());
      return 1;
    }
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
