// Every A3 register formed and disbanded again: the content comes back where it was typed, the
// rows at the content height, without the print area and manual breaks forming set; column A
// holds what the formed sheets showed there beside content.

#include "documents/tests/FormingA3Fixture.h"
#include "testsupport/CellTexts.h"

using namespace Qt::StringLiterals;
using ostrim_test::FormingA3Fixture;

namespace {

class FormingA3RoundTrip : public FormingA3Fixture {
 protected:
  // Every cell outside column A that shows something, as "B7=text" (a formula as its text).
  QStringList CellsOutsideA() {
    const xl::Range used = doc.usedRange();
    return testsupport::CellTexts(doc, 1, 2, used.row() + used.rowsCount() - 1,
                                  used.column() + used.columnsCount() - 1);
  }
};

TEST_F(FormingA3RoundTrip, EveryKindComesBackWithItsContent) {
  const struct Case {
    const char* name;
    qint32 sod;
    int columns;    // of the data-entry layout
    bool numbered;  // column A gets forming's numbers, else keeps the designer's positions
  } cases[] = {
      {"VSA_VED", DocumentState::VSA_EDIT, 7, true}, {"VPA", DocumentState::VPA_EDIT, 11, true},
      {"VI", DocumentState::VI_EDIT, 7, true},       {"DP", DocumentState::DP_EDIT, 6, true},
      {"VM", DocumentState::VM_EDIT, 9, true},       {"D27", DocumentState::D27_EDIT, 10, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->clear();
    doc = book.addWorksheet();
    doc.setName(u"АБВГ.469000.%1"_s.arg(++n, 3, 10, QChar(u'0')));
    ad.aOboz(doc.name());
    ad.aTdoc(u"Ведомость спецификаций"_s);
    ASSERT_TRUE(ostrim.DocumentBlank(doc, c.sod, u"Arial"_s, false));
    for (int r = 3; r <= 62; ++r) {
      doc.cells(r, 1).setValueLiteral(u"п%1"_s.arg(r));
      for (int col = 2; col <= c.columns; ++col)
        doc.cells(r, col).setValueLiteral(u"с%1к%2"_s.arg(r).arg(col));
    }
    // One content row the user made taller.
    doc.rows(10).setRowHeight(40);
    Write(ad, doc);
    const QStringList before = CellsOutsideA();

    ASSERT_EQ(Form(), 4) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(Recognise(doc).state, c.sod + 1);
    EXPECT_EQ(Height(10), 40);  // the row keeps its height on the formed sheet
    bool noChange = false, carry = false;
    qint32 count = 0;
    std::optional<xl::Worksheet> w = doc;
    ASSERT_TRUE(ostrim.Disband(app, w, u"Arial"_s, false, noChange, carry, count, QStringList(), false));
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(Recognise(doc).state, c.sod);

    EXPECT_EQ(CellsOutsideA(), before);
    // Column A: the numbers of the content rows of the three formed sheets, or the positions as
    // typed; the rows the last sheet holds empty keep no number, which would count as content.
    for (int r = 3; r <= 80; ++r) {
      const QString expected = r > 62       ? QString()
                               : c.numbered ? QString::number(r <= 24 ? r - 2 : (r - 25) % 28 + 1)
                                            : u"п%1"_s.arg(r);
      EXPECT_EQ(Text(u"A%1"_s.arg(r)), expected) << r;
    }
    EXPECT_EQ(Text(u"A81"_s), QString());
    for (int r = 3; r <= 80; ++r) EXPECT_EQ(Height(r), 26) << r;
    EXPECT_TRUE(ManualBreaks().empty());
    EXPECT_EQ(doc.pageSetup().printArea(), QString());
  }
}

}  // namespace
