// Forming a specification of variant A with 2,000 content rows into A4 sheets (70 sheets), and
// the PDF export of the formed worksheet; the sheet count the title-block window takes on its
// activation from a formed specification of 1,000 to 16,000 rows (formed once per size, outside
// the timing).
//
//   forming_a4_bench                    the Google Benchmark figures (time per forming, per export;
//                                       sheets)
//   forming_a4_bench --make FILE ROWS   saves a workbook with the list sheet and the data-entry
//                                       specification "АБВГ.123456.001" of ROWS content rows, for
//                                       `ostrim -fpdf` on it (bench/pdf_compare.sh)
//   forming_a4_bench --form-pdf ROWS FILE
//                                       lays a specification of ROWS content rows, forms it and
//                                       exports FILE, once (for a timing of the whole process)
//   forming_a4_bench --make-pair FILE ROWS
//                                       as --make, with a list of elements of a few rows after the
//                                       specification, the next tab to switch to in a window run,
//                                       and the page marks of both drawn
//                                       (bench/window_switch_compare.sh)

#include <map>
#include <memory>
#include <optional>

#include "attributes/clsAttDoc.h"
#include "bench/FormingBench.h"
#include "documents/Ostrim.h"

// The private member under measurement, reached the way its tests reach it.
struct FormingA4TestAccess {
  static qint32 Form(clsOstrim& o, clsAttDoc& ad, const xl::Worksheet& sheet) {
    std::optional<xl::Worksheet> ws = sheet;
    bool events = false;
    FormingOptions options;
    options.addLR = false;
    options.linedLR = false;
    options.fontItalic = false;
    return o.FormingA4(ad, ws, DocumentState::SPA_EDIT, options, events, nullptr);
  }
};

namespace {

constexpr int kRows = 2000;

// A workbook with its list sheet and a data-entry specification of `rows` content rows.
struct Entry : formingbench::Blank {
  explicit Entry(int rows = kRows)
      : formingbench::Blank(QStringLiteral("АБВГ.123456.001"), DocumentState::SPA_EDIT, 0) {
    doc.rows(QStringLiteral("2:%1").arg(rows + 1)).setRowHeight(26);
    for (int i = 1; i <= rows; ++i) {
      doc.cells(i + 1, 1).setValueLiteral(QStringLiteral("A4"));
      doc.cells(i + 1, 3).setValue(i);
      doc.cells(i + 1, 4).setValueLiteral(QStringLiteral("АБВГ.301%1.001").arg(i, 3, 10, QLatin1Char('0')));
      doc.cells(i + 1, 5).setValueLiteral(QStringLiteral("Деталь %1").arg(i));
      doc.cells(i + 1, 6).setValue(1);
    }
    ad.aOboz(QStringLiteral("АБВГ.123456.001"));
    ad.aNaim(QStringLiteral("Блок питания"));
    ad.aTdoc(QStringLiteral("Спецификация"));
    ad.aPage(QStringLiteral("1"));
    std::optional<xl::Worksheet> ws = doc;
    ostrim.AttribsToSPIS(ws, ad, QStringLiteral("Arial"), false);
  }

  qint32 Form() { return FormingA4TestAccess::Form(ostrim, ad, doc); }
};

BENCHMARK(formingbench::Forming<Entry>)->Name("BM_FormingA4")->Unit(benchmark::kMillisecond);
BENCHMARK(formingbench::FormedPdf<Entry>)->Name("BM_FormedA4Pdf")->Unit(benchmark::kMillisecond);

// What the title-block window's activation reads from a formed specification: the sheets'
// bounds, then the sheet count from the captions of the stamps.
void FormedPagesCount(benchmark::State& state) {
  static std::map<int, std::unique_ptr<Entry>> formed;
  const int rows = static_cast<int>(state.range(0));
  std::unique_ptr<Entry>& entry = formed[rows];
  if (!entry) {
    entry = std::make_unique<Entry>(rows);
    entry->Form();
  }
  qint32 pages = 0;
  bool titlePage = false;
  for (auto _ : state) {
    qint32 count = 0, kind = 0;
    entry->ostrim.PageSpliterUpdate(entry->doc, false, count, kind, std::nullopt);
    pages = entry->ostrim.FormingDocumPagesCount(entry->doc, titlePage);
  }
  state.counters["sheets"] = pages;
}
BENCHMARK(FormedPagesCount)
    ->Name("BM_FormedA4PagesCount")
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

// The specification with a list of elements of ten rows after it, both read once as the
// title-block window reads a document (their sheet numbers written in the form it keeps them in)
// and with their page marks drawn, the specification active: a workbook that a window run opens
// and leaves unchanged.
void MakePair(const QString& file, int rows) {
  Entry entry(rows);
  const xl::Worksheet list = entry.book.addWorksheet(std::nullopt, entry.doc);
  list.setName(QStringLiteral("АБВГ.123456.001ПЭ3"));
  entry.ostrim.DocumentBlank(list, DocumentState::PE_EDIT, QStringLiteral("Arial"), false);
  for (int i = 1; i <= 10; ++i) {
    list.cells(i + 1, 1).setValueLiteral(QStringLiteral("R%1").arg(i));
    list.cells(i + 1, 2).setValueLiteral(QStringLiteral("Резистор С2-33Н-0,25-%1 кОм").arg(i));
    list.cells(i + 1, 3).setValue(1);
  }
  clsAttDoc ad;
  ad.aOboz(list.name());
  ad.aNaim(QStringLiteral("Блок питания"));
  ad.aTdoc(QStringLiteral("Перечень элементов"));
  ad.aPage(QStringLiteral("1"));
  std::optional<xl::Worksheet> ws = list;
  entry.ostrim.AttribsToSPIS(ws, ad, QStringLiteral("Arial"), false);
  for (const xl::Worksheet& sheet : {entry.doc, list}) {
    clsAttDoc read;
    std::optional<xl::Worksheet> doc = sheet;
    bool events = false;
    entry.ostrim.AttribsFromSPIS(read, doc, nullptr, events);
    qint32 pages = 0, kind = 0;
    entry.ostrim.PageSpliterUpdate(sheet, false, pages, kind, std::nullopt);
  }
  entry.doc.activate();
  entry.book.saveAs(file);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--make-pair") == 0) {
    formingbench::Application app(argc, argv);
    MakePair(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
    return 0;
  }
  return formingbench::Main<Entry>(argc, argv);
}
