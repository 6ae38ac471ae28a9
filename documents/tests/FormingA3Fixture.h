#pragma once
// The fixture of the tests that form A3 registers: a document with its list row (the attributes
// of «АБВГ.123456.001 Блок питания», sheet 1), a register of a kind laid by the new-sheet routine
// with content rows typed in, and forming through the dispatcher.

#include <set>

#include "documents/SheetGeometry.h"
#include "documents/kinds/DocumentKind.h"
#include "documents/tests/FormingA4Fixture.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

// The private members of A3 forming, for its tests.
struct FormingA3TestAccess {
  static void VP_SectPageNumbers(clsOstrim& o, const xl::Worksheet& ws) {
    o.CurrentSheet(ws);
    o.VP_SectPageNumbers(SheetGeometry::A3());
  }
  static qint32 PagesCountByRows(qint32 n, qint32 a, qint32 b) {
    return clsOstrim::PagesCountByRows(n, a, b);
  }
  static void PageA3First(clsOstrim& o, const xl::Worksheet& ws, const clsAttDoc& ad, const QString& title,
                          const QString& font, bool projectBelow) {
    o.CurrentSheet(ws);
    o.PageA3First(ad, title, true, font, QString(), QString(), projectBelow);
  }
};

namespace ostrim_test {

class FormingA3Fixture : public FormedDocumentFixture {
 protected:
  // The register `sod` with `rows` content rows from row 3, each naming itself in column 2 of the
  // data-entry layout («Строка 1», ...), and its list row.
  void Entry(qint32 sod, int rows) {
    ASSERT_TRUE(ostrim.DocumentBlank(doc, sod, QStringLiteral("Arial"), false));
    for (int i = 1; i <= rows; ++i) doc.cells(2 + i, 2).setValueLiteral(QStringLiteral("Строка %1").arg(i));
    Write(ad, doc);
  }

  // Forms the document through the dispatcher; the options' defaults are the settings' defaults.
  std::optional<qint32> Form(const FormingOptions& options = FormingOptions()) {
    std::optional<xl::Worksheet> ws = doc;
    events = true;
    return ostrim.Forming(ad, ws, options, events, nullptr);
  }

  // The rows where a sheet ends: the rows whose cells show "Копировал".
  std::vector<int> SheetEnds() {
    std::vector<int> rows;
    const xl::Range used = doc.usedRange();
    for (int r = 1; r < used.row() + used.rowsCount(); ++r)
      for (int c = 1; c <= 46; ++c)
        if (doc.cells(r, c).text().value_or(QString()) == QStringLiteral("Копировал")) rows.push_back(r);
    return rows;
  }
  // The manual row breaks the sheet keeps.
  std::vector<int> ManualBreaks() {
    auto store = doc.bookRef().lock();
    const std::set<int>& rows = doc.sheetStore(*store).breaks.rows;
    return std::vector<int>(rows.begin(), rows.end());
  }
  QString Formula(const QString& a1) { return doc.range(a1).formula(); }
  // The merged area a cell lies in, as "A1:B2".
  QString Area(const QString& a1) { return doc.range(a1).mergeArea().address(false, false); }
  double Size(const QString& a1) { return doc.range(a1).font().size(); }
  double FrameRows(int first, int last) {
    double sum = 0;
    for (int r = first; r <= last; ++r) sum += Height(r);
    return sum;
  }

  bool events = true;
};

}  // namespace ostrim_test
