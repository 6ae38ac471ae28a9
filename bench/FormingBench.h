// What the forming benchmarks share. An Entry is a workbook laid for forming, built in its
// constructor on a Blank, with `doc` (the worksheet) and `Form()` (forming it, answering the
// sheets laid).
// Each forming is timed on a fresh entry, made and dropped outside the timing; the PDF export
// is timed on one formed entry, exported again and again.
//
// Main() gives an entry of a chosen number of rows (`Entry(int rows)`) two command lines of its
// own besides the figures:
//   BENCH --make FILE ROWS      saves the laid workbook, for `ostrim -fpdf` on it
//   BENCH --form-pdf ROWS FILE  lays the entry, forms it and exports FILE, once (for a timing of
//                               the whole process)
#pragma once

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/Settings.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Spreadsheet.h"

namespace formingbench {

// A workbook with its list sheet and the data-entry blank of one document kind, named `name`.
struct Blank {
  xl::Application app;
  xl::Workbook book = app.addWorkbook();
  xl::Worksheet doc;
  clsOstrim ostrim;
  clsAttDoc ad;

  Blank(const QString& name, qint32 state, qint32 executions = 10) {
    doc = book.addWorksheet(std::nullopt, book.sheets(1));
    doc.setName(name);
    bool events = false;
    ostrim.FindSPISOK(book, QStringLiteral("Arial"), false, events);
    ostrim.DocumentBlank(doc, state, QStringLiteral("Arial"), false, executions);
  }
};

inline qint32 Sheets(qint32 sheets) { return sheets; }
inline qint32 Sheets(const std::optional<qint32>& sheets) { return sheets.value_or(-1); }

template <class Entry>
void Forming(benchmark::State& state) {
  qint32 sheets = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto entry = std::make_unique<Entry>();
    state.ResumeTiming();
    sheets = Sheets(entry->Form());
    state.PauseTiming();
    entry.reset();
    state.ResumeTiming();
  }
  state.counters["sheets"] = sheets;
}

template <class Entry>
void FormedPdf(benchmark::State& state) {
  Entry entry;
  entry.Form();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("formed.pdf"));
  for (auto _ : state) entry.doc.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, path);
  state.counters["pages"] = entry.doc.pageSetup().pagesCount();
}

// An offscreen application with the default settings and Russian captions, as forming expects.
struct Application {
  QGuiApplication app;
  Application(int& argc, char** argv) : app(Offscreen(argc), argv) {
    frame::ResetSettings();
    frame::settings.LanguageSpec = QStringLiteral("0");
  }
  static int& Offscreen(int& argc) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return argc;
  }
};

inline int Run(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

template <class Entry>
int Main(int argc, char** argv) {
  Application app(argc, argv);
  if (argc == 4 && std::strcmp(argv[1], "--make") == 0) {
    Entry(std::atoi(argv[3])).book.saveAs(QString::fromLocal8Bit(argv[2]));
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--form-pdf") == 0) {
    Entry entry(std::atoi(argv[2]));
    entry.Form();
    entry.doc.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, QString::fromLocal8Bit(argv[3]));
    return 0;
  }
  return Run(argc, argv);
}

}  // namespace formingbench
