// Forming a register of purchased items with 2,000 content rows into A3 sheets (72 content
// sheets and the change-registration sheet): the quantity totals, the section sheet numbers, the
// spread over C:AT and every sheet; and the PDF export of the formed worksheet.
//
//   forming_a3_bench                       the Google Benchmark figures (time per forming, per
//                                          export; sheets)
//   forming_a3_bench --make FILE ROWS      saves a workbook with the list sheet and the data-entry
//                                          register "АБВГ.123456.001ВП" of ROWS content rows, for
//                                          `ostrim -fpdf` on it (bench/forming_scale.sh)
//   forming_a3_bench --form-pdf ROWS FILE  lays a register of ROWS content rows, forms it and
//                                          exports FILE, once (for a timing of the whole process)

#include <memory>
#include <optional>

#include "attributes/clsAttDoc.h"
#include "bench/FormingBench.h"
#include "documents/Ostrim.h"

namespace {

constexpr int kRows = 2000;

// A workbook with its list sheet and a data-entry register of kRows rows: a contents list of
// ten sections at the top, then the sections, each item on two rows where used and a total row.
struct Entry : formingbench::Blank {
  explicit Entry(int rows = kRows)
      : formingbench::Blank(QStringLiteral("АБВГ.123456.001ВП"), DocumentState::VPA_EDIT) {
    int r = 3;
    for (int s = 1; s <= 10; ++s, ++r) {
      doc.cells(r, 2).setValueLiteral(QStringLiteral("Раздел %1").arg(s));
      doc.cells(r, 4).setValueLiteral(QStringLiteral("Лист"));
    }
    int item = 0;
    while (r <= rows + 2) {
      if ((r - 13) % 200 == 0) {
        doc.cells(r, 2).setValueLiteral(QStringLiteral(" Раздел %1 ").arg((r - 13) / 200 + 1));
        ++r;
        continue;
      }
      ++item;
      doc.cells(r, 2).setValueLiteral(QStringLiteral("Резистор С2-33Н-0,125-%1 Ом").arg(item));
      doc.cells(r, 4).setValueLiteral(QStringLiteral("ОЖ0.467.093 ТУ"));
      for (const char* product : {"АБВГ.301261.002", "АБВГ.301261.001"}) {
        doc.cells(r, 6).setValueLiteral(QString::fromLatin1(product));
        doc.cells(r, 7).setValue(item % 3 + 1);
        doc.cells(r, 10).setValue(item % 3 + 1);
        ++r;
      }
      doc.cells(r++, 10).setValueLiteral(QStringLiteral("x"));
    }
    ad.aOboz(QStringLiteral("АБВГ.123456.001ВП"));
    ad.aNaim(QStringLiteral("Блок питания"));
    ad.aPage(QStringLiteral("1"));
    std::optional<xl::Worksheet> ws = doc;
    ostrim.AttribsToSPIS(ws, ad, QStringLiteral("Arial"), false);
  }

  std::optional<qint32> Form() {
    std::optional<xl::Worksheet> ws = doc;
    bool events = false;
    return ostrim.Forming(ad, ws, FormingOptions(), events, nullptr);
  }
};

BENCHMARK(formingbench::Forming<Entry>)->Name("BM_FormingA3")->Unit(benchmark::kMillisecond);
BENCHMARK(formingbench::FormedPdf<Entry>)->Name("BM_FormedA3Pdf")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return formingbench::Main<Entry>(argc, argv); }
