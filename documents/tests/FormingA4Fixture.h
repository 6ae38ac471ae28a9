#pragma once
// The fixture of the A4-forming tests: the list-sheet fixture with access to the private members
// of A4 forming, and small helpers that read a formed sheet; and the fixture of the tests that
// form and disband a whole document.

#include "attributes/clsAttDoc.h"
#include "documents/tests/ListSheetFixture.h"

struct FormingA4TestAccess {
  static void PageA4Next(clsOstrim& o, const xl::Range& block, qint32 n, const clsAttDoc* ad,
                         const QString& font) {
    o.PageA4Next(block, n, ad, font, QStringLiteral("V32"));
  }
  static void PageA4NextStamp(clsOstrim& o, const xl::Range& block, qint32 n, const clsAttDoc* ad,
                              const QString& font, bool noChangeCells, const QString& firstCell) {
    o.PageA4NextStamp(block, n, ad, font, noChangeCells, firstCell);
  }
  static void CopiedFormatRow(clsOstrim& o, const xl::Range& row) { o.CopiedFormatRow(row); }
  static bool FormingA4(clsOstrim& o, clsAttDoc& ad, std::optional<xl::Worksheet>& ws, qint32 sod,
                        bool custFields, bool accoFields, bool forPrint, bool addLR, bool linedLR,
                        const QString& intWeight, const QString& extWeight, const QString& font,
                        qint16 lrSheets, qint16 sepaHead, qint32& pages, bool& events,
                        platform::ui::StatusPanel* panel) {
    FormingOptions options;
    options.customFields = custFields;
    options.accountFields = accoFields;
    options.forPrint = forPrint;
    options.addLR = addLR;
    options.linedLR = linedLR;
    options.linesIntWeight = intWeight;
    options.linesExtWeight = extWeight;
    options.fontName = font;
    options.lrSheets = lrSheets;
    options.sepaHead = sepaHead;
    pages = o.FormingA4(ad, ws, sod, options, events, panel);
    return false;
  }
};

namespace ostrim_test {

class FormingA4Fixture : public ListSheetFixture {
 protected:
  QString Text(const QString& a1) { return doc.range(a1).text().value_or(QStringLiteral("<mixed>")); }
  QString FormulaR1C1(const QString& a1) { return doc.range(a1).formulaR1C1(); }
  // Whether the cell holds a reference into the list sheet.
  bool ListFormula(const QString& a1) {
    return doc.range(a1).formulaR1C1().startsWith(QStringLiteral("=список!R"));
  }
  double Height(int row) { return doc.rows(row).rowHeight(); }
  bool Merged(const QString& a1) {
    const xl::Range r = doc.range(a1);
    return r.mergeCells().value_or(false) && r.mergeArea().address() == r.address();
  }
};

// A document to form or disband: the list sheet made, the attributes of «АБВГ.123456.001 Блок
// питания», sheet 1, and designations read into their document codes by the code parser while
// the test runs.
class FormedDocumentFixture : public FormingA4Fixture {
 protected:
  void SetUp() override {
    FormingA4Fixture::SetUp();
    m_previous = Commun::setCatalogueServices(std::make_shared<CodeParser>());
    MakeSpis();
    ad.aOboz(QStringLiteral("АБВГ.123456.001"));
    ad.aNaim(QStringLiteral("Блок питания"));
    ad.aPage(QStringLiteral("1"));
  }
  void TearDown() override {
    Commun::setCatalogueServices(m_previous);
    FormingA4Fixture::TearDown();
  }

  clsAttDoc ad;

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previous;
};

}  // namespace ostrim_test
