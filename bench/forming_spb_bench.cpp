// Forming a group specification of 1,000 table rows and 25 executions (executions 11 to 25 moved
// below the table in two groups: 178 sheets), and the PDF export of the formed worksheet.
//
//   forming_spb_bench      the Google Benchmark figures (time per forming, per export; sheets)

#include <optional>

#include "attributes/clsAttDoc.h"
#include "bench/FormingBench.h"
#include "documents/Ostrim.h"

// The private member under measurement, reached the way its tests reach it.
struct FormingSPBTestAccess {
  static std::optional<qint32> Form(clsOstrim& o, clsAttDoc& ad, const xl::Worksheet& sheet) {
    bool events = false;
    FormingOptions options;
    options.addLR = false;
    return o.FormingSPB(&ad, sheet, options, events, nullptr);
  }
};

namespace {

constexpr int kRows = 1000;
constexpr int kExecutions = 25;

// A workbook with its list sheet and a data-entry group specification of kRows rows, a quantity
// of every execution in every row.
struct Entry : formingbench::Blank {
  Entry() : formingbench::Blank(QStringLiteral("АБВГ.301261.001"), DocumentState::SPB_EDIT, kExecutions) {
    const auto column = [](int e) { return e <= 10 ? 5 + e : 6 + e; };
    for (int e = 1; e <= kExecutions; ++e)
      doc.cells(2, column(e)).setValueLiteral(QStringLiteral("%1").arg(e, 2, 10, QLatin1Char('0')));
    for (int i = 1; i <= kRows; ++i) {
      const int r = 6 + i;
      doc.cells(r, 4).setValueLiteral(QStringLiteral("АБВГ.301%1.001").arg(i, 3, 10, QLatin1Char('0')));
      doc.cells(r, 5).setValueLiteral(QStringLiteral("Деталь %1").arg(i));
      for (int e = 1; e <= kExecutions; ++e) doc.cells(r, column(e)).setValue((i + e) % 9 + 1);
    }
    ad.aOboz(QStringLiteral("АБВГ.301261.001"));
    ad.aNaim(QStringLiteral("Блок питания"));
    ad.aPage(QStringLiteral("1"));
    std::optional<xl::Worksheet> ws = doc;
    ostrim.AttribsToSPIS(ws, ad, QStringLiteral("Arial"), false);
  }

  std::optional<qint32> Form() { return FormingSPBTestAccess::Form(ostrim, ad, doc); }
};

BENCHMARK(formingbench::Forming<Entry>)->Name("BM_FormingSPB")->Unit(benchmark::kMillisecond);
BENCHMARK(formingbench::FormedPdf<Entry>)->Name("BM_FormedSPBPdf")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  formingbench::Application app(argc, argv);
  return formingbench::Run(argc, argv);
}
