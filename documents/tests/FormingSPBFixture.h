#pragma once
// The fixture of the tests that form a group specification: a data-entry group specification
// laid by the kind's new-sheet routine, ten executions «01» to «10» in row 2, content rows from
// row 7, the list sheet with the document's row; the former run directly or through the forming
// dispatcher, and small readers of the formed sheet.

#include "documents/tests/FormingA4Fixture.h"

struct FormingSPBTestAccess {
  static std::optional<qint32> FormingSPB(clsOstrim& o, clsAttDoc* ad, const xl::Worksheet& ws,
                                          const FormingOptions& options, bool& events) {
    return o.FormingSPB(ad, ws, options, events, nullptr);
  }
  static bool MoveFurtherExecutions(clsOstrim& o, const xl::Worksheet& ws) {
    return o.MoveFurtherExecutions(ws);
  }
  static bool IsExecutionGroupRow(const QString& text) { return clsOstrim::IsExecutionGroupRow(text); }
  static QString ExecutionsList(const QStringList& numbers) { return clsOstrim::ExecutionsList(numbers); }
};

namespace ostrim_test {

class FormingSPBFixture : public FormingA4Fixture {
 protected:
  void SetUp() override {
    FormingA4Fixture::SetUp();
    m_previous = Commun::setCatalogueServices(std::make_shared<CodeParser>());
    Fresh();
  }

  // A new workbook with the document's worksheet and the list sheet, a new record («АБВГ.301261.001
  // Блок питания», sheet 1), no message yet: each case of a table starts here.
  void Fresh() {
    book = app.addWorkbook();
    MakeSpis();
    doc = book.addWorksheet();
    doc.setName(kName);
    ad = clsAttDoc();
    ad.aOboz(kName);
    ad.aNaim(QStringLiteral("Блок питания"));
    ad.aPage(QStringLiteral("1"));
    messages->clear();
    events = false;
  }
  void TearDown() override {
    Commun::setCatalogueServices(m_previous);
    FormingA4Fixture::TearDown();
  }

  // The data-entry layout with `rows` content rows from row 7: a designation and a name in D and
  // E, the quantity of every execution (executions 1 to 10 in F to O, the further ones from Q on,
  // execution e of row 6 + i holding e + i), a remark in P.
  void Entry(int rows, int executions = 10) {
    ASSERT_TRUE(
        ostrim.DocumentBlank(doc, DocumentState::SPB_EDIT, QStringLiteral("Arial"), false, executions));
    for (int e = 1; e <= executions; ++e)
      doc.cells(2, ExecutionColumn(e)).setValueLiteral(QStringLiteral("%1").arg(e, 2, 10, QChar(u'0')));
    for (int i = 1; i <= rows; ++i) {
      const int r = 6 + i;
      doc.cells(r, 4).setValueLiteral(QStringLiteral("АБВГ.7111%1").arg(i, 2, 10, QChar(u'0')));
      doc.cells(r, 5).setValueLiteral(QStringLiteral("Деталь %1").arg(i));
      for (int c = 6; c <= 15; ++c) doc.cells(r, c).setValue((i + c) % 3 + 1);
      for (int e = 11; e <= executions; ++e) doc.cells(r, ExecutionColumn(e)).setValue(e + i);
      doc.cells(r, 16).setValueLiteral(QStringLiteral("пр. %1").arg(i));
    }
  }
  // The data-entry column of execution e: F to O, then from Q on.
  static int ExecutionColumn(int e) { return e <= 10 ? 5 + e : 6 + e; }
  // The attribute record written to the list sheet (with the references forming reads).
  void Listed() { Write(ad, doc); }

  // Forms the worksheet directly; the record is absent when `withRecord` is false.
  std::optional<qint32> Form(const FormingOptions& options = FormingOptions(), bool withRecord = true) {
    return FormingSPBTestAccess::FormingSPB(ostrim, withRecord ? &ad : nullptr, doc, options, events);
  }

  // The value a cell shows, and its formula (A1) when it holds one.
  QString Shows(const QString& a1) { return Text(a1); }
  QString Formula(const QString& a1) { return doc.range(a1).formula(); }

  static inline const QString kName = QStringLiteral("АБВГ.301261.001");
  clsAttDoc ad;
  bool events = false;

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previous;
};

}  // namespace ostrim_test
