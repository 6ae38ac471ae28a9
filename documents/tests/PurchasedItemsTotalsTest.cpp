// The two passes over the data-entry register of purchased items: the quantity totals of
// repeated items and the sheet numbers of the sections in the contents list; and what forming
// keeps of them.

#include "documents/tests/FormingA3Fixture.h"
#include "documents/tests/PdfReading.h"

using namespace Qt::StringLiterals;
using A3 = FormingA3TestAccess;
using ostrim_test::FormingA3Fixture;

namespace {

// A cell of a row: a number, a text typed as such, or nothing.
using V = xl::Value;

class PurchasedItemsTotals : public FormingA3Fixture {
 protected:
  void SetUp() override {
    FormingA3Fixture::SetUp();
    ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::VPA_EDIT, u"Arial"_s, false));
  }
  // Row `row` from column F: where used, the three quantities and the total; a text in a cell
  // formatted as text, so that «2,50» stays what was typed.
  void Quantities(int row, const QString& whereUsed, std::initializer_list<V> gToJ) {
    if (!whereUsed.isEmpty()) doc.cells(row, 6).setValueLiteral(whereUsed);
    int c = 7;
    for (const V& v : gToJ) {
      if (v.isText()) {
        doc.cells(row, c).setNumberFormat(u"@"_s);
        doc.cells(row, c).setValueLiteral(v.text());
      } else if (!v.isEmpty())
        doc.cells(row, c).setValue(v);
      ++c;
    }
  }
  QString Shown(int row, int col) { return doc.cells(row, col).text().value_or(u"<mixed>"_s); }
  QString NumberFormat(int row) { return doc.cells(row, 10).numberFormat(); }
  bool Yellow(int row) {
    return doc.cells(row, 10).interior().pattern() == xl::XlPattern::Solid &&
           doc.cells(row, 10).interior().color() == 65535;
  }
  void Sum() { ostrim.VP_Summing(doc); }
  bool Disband() {
    bool noChange = false, carry = false;
    qint32 count = 0;
    std::optional<xl::Worksheet> w = doc;
    return ostrim.Disband(app, w, u"Arial"_s, false, noChange, carry, count, QStringList(), false);
  }
};

TEST_F(PurchasedItemsTotals, TheTotalRowShowsAnUnderlineOverTheSumOfItsRun) {
  Quantities(3, u"Изделие 1"_s, {V(1), V(), V(), V(2)});
  Quantities(4, u"Изделие 2"_s, {V(2), V(1), V(), V(3)});
  Quantities(5, QString(), {V(), V(), V(), V(u"x"_s)});
  Sum();
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(doc.range(u"J5"_s).formulaR1C1(), u"=CONCATENATE(\"__\n\",SUM(R[-1]C,R[-2]C))"_s);
  EXPECT_EQ(Shown(5, 10), u"__\n5"_s);
  EXPECT_TRUE(doc.range(u"J5"_s).wrapText());
  EXPECT_EQ(doc.range(u"J5"_s).verticalAlignment(), xl::XlVAlign::Bottom);
  for (int r : {3, 4}) {
    EXPECT_EQ(NumberFormat(r), u"0"_s);
    EXPECT_TRUE(doc.cells(r, 10).value().isNumber());
    EXPECT_FALSE(Yellow(r));
  }
}

// What each entry of a run becomes: a number with a format that keeps its decimals, or a text
// marked yellow and left out of the total.
TEST_F(PurchasedItemsTotals, EntriesOfARunKeepTheirDecimalsOrAreMarked) {
  const struct Case {
    const char* name;
    V entry;
    V value;  // what J holds afterwards
    QString format;
    bool marked;
    QString total;  // what the total row shows: the run's other entry is 1
  } cases[] = {
      {"number 2,5", V(2.5), V(2.5), u"0.0"_s, false, u"___\n3,5"_s},
      {"text 2,5", V(u"2,5"_s), V(2.5), u"0.0"_s, false, u"___\n3,5"_s},
      {"text 2.5", V(u"2.5"_s), V(2.5), u"0.0"_s, false, u"___\n3,5"_s},
      {"text 2,50", V(u"2,50"_s), V(2.5), u"0.00"_s, false, u"___\n3,5"_s},
      {"text 3", V(u"3"_s), V(3), u"0"_s, false, u"__\n4"_s},
      {"text abc", V(u"abc"_s), V(u"abc"_s), u"0"_s, true, u"__\n1"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.range(u"A3:K10"_s).clear();
    Quantities(3, u"Б"_s, {V(1), V(), V(), c.entry});
    Quantities(4, u"В"_s, {V(1), V(), V(), V(1)});
    Quantities(5, QString(), {V(), V(), V(), V(u"итого"_s)});
    Sum();
    EXPECT_EQ(doc.range(u"J3"_s).value(), c.value);
    EXPECT_EQ(NumberFormat(3), c.format);
    EXPECT_EQ(Yellow(3), c.marked);
    EXPECT_EQ(Shown(5, 10), c.total);
  }
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(PurchasedItemsTotals, RunsAreSortedByWhereUsedAndOnlyAboveARealTotalRow) {
  // Б, А, В sorted with their quantities; the item's own columns A:E stay.
  doc.range(u"B3"_s).setValueLiteral(u"Резистор"_s);
  doc.range(u"B4"_s).setValueLiteral(u"второй"_s);
  Quantities(3, u"Б"_s, {V(1), V(), V(), V(1)});
  Quantities(4, u"А"_s, {V(2), V(), V(), V(2)});
  Quantities(5, u"В"_s, {V(3), V(), V(), V(3)});
  Quantities(6, QString(), {V(), V(), V(), V(u"-"_s)});
  // Unreadable entries only: the run is normalised and sorted, its total row keeps its entry.
  Quantities(8, u"Я"_s, {V(1), V(), V(), V(u"много"_s)});
  Quantities(9, u"Ю"_s, {V(1), V(), V(), V(u"мало"_s)});
  Quantities(10, QString(), {V(), V(), V(), V(u"всего"_s)});
  // A total row right under the heading is none.
  Sum();
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ((QStringList{Shown(3, 6), Shown(4, 6), Shown(5, 6)}), (QStringList{u"А"_s, u"Б"_s, u"В"_s}));
  EXPECT_EQ((QStringList{Shown(3, 7), Shown(4, 7), Shown(5, 7)}), (QStringList{u"2"_s, u"1"_s, u"3"_s}));
  EXPECT_EQ(Shown(3, 2), u"Резистор"_s);
  EXPECT_EQ(Shown(4, 2), u"второй"_s);
  EXPECT_EQ(Shown(6, 10), u"__\n6"_s);
  EXPECT_EQ((QStringList{Shown(8, 6), Shown(9, 6)}), (QStringList{u"Ю"_s, u"Я"_s}));
  EXPECT_EQ(Shown(10, 10), u"всего"_s);
  EXPECT_TRUE(Yellow(8) && Yellow(9));

  doc.range(u"A3:K10"_s).clear();
  Quantities(3, QString(), {V(), V(), V(), V(5)});
  Quantities(4, u"А"_s, {V(2), V(), V(), V(2)});
  Sum();
  EXPECT_EQ(Shown(3, 10), u"5"_s);
  EXPECT_FALSE(doc.range(u"J3"_s).hasFormula());
}

// An entry the spreadsheet refuses as a formula ends the pass with its message; what the pass
// changed before stays, and forming goes on.
TEST_F(PurchasedItemsTotals, AnEntryRefusedAsAFormulaEndsThePassAndFormingGoesOn) {
  Quantities(3, u"Б"_s, {V(1), V(), V(), V(u"=1+"_s)});
  Quantities(4, u"А"_s, {V(2), V(), V(), V(u"2,5"_s)});
  Quantities(5, QString(), {V(), V(), V(), V(u"x"_s)});
  Write(ad, doc);
  EXPECT_EQ(Form(), 1);
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts().front().startsWith(u"VP_Summing: "_s))
      << messages->texts().front().toStdString();
  EXPECT_EQ(Recognise(doc).state, DocumentState::VPA_FORM);
  // Row 4 (formed column AP) was handled before the refused entry, bottom up.
  EXPECT_EQ(doc.range(u"AP4"_s).value(), V(2.5));
  EXPECT_EQ(doc.range(u"AP4"_s).numberFormat(), u"0.0"_s);
  EXPECT_EQ(Text(u"AP3"_s), u"=1+"_s);
}

TEST_F(PurchasedItemsTotals, SheetOfADataEntryRow) {
  const struct { int row, sheet; } cases[] = {{3, 1}, {24, 1}, {25, 2}, {52, 2}, {53, 3}, {80, 3}, {81, 4}};
  for (const auto& c : cases) EXPECT_EQ(A3::PagesCountByRows(c.row - 2, 22, 28), c.sheet) << c.row;
}

// The contents row of a section gets the sheets its section runs over on the formed register.
TEST_F(PurchasedItemsTotals, ContentsRowsGetTheSheetsOfTheirSections) {
  const struct Case {
    const char* name;
    QString firstD;  // D3
    int lastContent, nextHeading;
    QString d3, d4;
  } cases[] = {
      {"two sheets", u"Лист"_s, 30, 32, u"Листы 1—2"_s, u"Листы 2—3"_s},
      {"one sheet", u"Лист"_s, 20, 22, u"Лист 1"_s, u"Листы 1—3"_s},
      {"a supply document first in D", u"ТУ 16-538.100-83"_s, 20, 22, u"ТУ 16-538.100-83"_s, u"Лист"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.range(u"A3:K60"_s).clear();
    doc.range(u"B3"_s).setValueLiteral(u"Резисторы"_s);
    doc.range(u"D3"_s).setValueLiteral(c.firstD);
    doc.range(u"B4"_s).setValueLiteral(u"Конденсаторы"_s);
    doc.range(u"D4"_s).setValueLiteral(u"Лист"_s);
    doc.range(u"B10"_s).setValueLiteral(u" Резисторы "_s);
    for (int r = 11; r <= c.lastContent; ++r) doc.cells(r, 2).setValueLiteral(u"Резистор %1"_s.arg(r));
    doc.cells(c.nextHeading, 2).setValueLiteral(u" Конденсаторы "_s);
    // The last section, with no empty row after its content, runs to the last used row: row 60,
    // on sheet 3.
    doc.cells(60, 2).setValueLiteral(u"Конденсатор"_s);
    A3::VP_SectPageNumbers(ostrim, doc);
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(Shown(3, 4), c.d3);
    EXPECT_EQ(Shown(4, 4), c.d4);
  }
}

TEST_F(PurchasedItemsTotals, FormingKeepsTheContentsTexts) {
  doc.range(u"B3"_s).setValueLiteral(u"Резисторы"_s);
  doc.range(u"D3"_s).setValueLiteral(u"Лист"_s);
  doc.range(u"B10"_s).setValueLiteral(u" Резисторы "_s);
  for (int r = 11; r <= 30; ++r) doc.cells(r, 2).setValueLiteral(u"Резистор %1"_s.arg(r));
  Write(ad, doc);
  EXPECT_EQ(Form(), 3);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(Text(u"R3"_s), u"Листы 1—2"_s);
}

// A register of ten sections with its contents list, formed, disbanded and formed again: the same
// sheets, pages and contents texts. Its last 40 content rows deleted after disbanding, it forms
// into at least two sheets fewer (40 rows over 28 a sheet), none of them without content: the
// numbers forming wrote into the rows its last sheet held empty are no content.
TEST_F(PurchasedItemsTotals, FormedAgainItPrintsTheSameAndShortenedItLosesItsSheets) {
  if (!ostrim_test::pdf::ToolsPresent()) GTEST_SKIP() << "poppler's tools are not installed";
  // The contents list in rows 3 to 12, the sections from row 15, an empty row between two: the
  // one after section 3 is the last row of sheet 2, the last content row, 138, the second row of
  // sheet 6.
  int row = 15;
  for (int k = 1; k <= 10; ++k) {
    doc.cells(2 + k, 2).setValueLiteral(u"Раздел %1"_s.arg(k));
    doc.cells(2 + k, 4).setValueLiteral(u"Лист"_s);
    doc.cells(row++, 2).setValueLiteral(u" Раздел %1 "_s.arg(k));
    for (int j = 1; j <= (k % 2 ? 11 : 10); ++j, ++row) {
      doc.cells(row, 2).setValueLiteral(u"Изделие %1.%2"_s.arg(k).arg(j));
      doc.cells(row, 6).setValueLiteral(u"АБВГ.301261.0%1"_s.arg(j, 2, 10, QChar(u'0')));
      Quantities(row, QString(), {V(1), V(), V(), V(1)});
    }
    ++row;
  }
  ASSERT_EQ(row - 2, 138);
  Write(ad, doc);
  const auto contents = [&] {
    QStringList texts;
    for (int r = 3; r <= 12; ++r) texts << Text(u"R%1"_s.arg(r));
    return texts;
  };

  ASSERT_EQ(Form(), 7);  // six content sheets and the change-registration sheet
  const QStringList pages = ostrim_test::pdf::PageTexts(doc, u"vpa-first"_s);
  const QStringList texts = contents();
  EXPECT_EQ(texts[0], u"Листы 1—2"_s);
  EXPECT_EQ(texts[2], u"Лист 2"_s);
  EXPECT_EQ(texts[9], u"Листы 5—6"_s);
  ASSERT_TRUE(Disband());
  ASSERT_EQ(Form(), 7);
  EXPECT_EQ(ostrim_test::pdf::PageTexts(doc, u"vpa-again"_s), pages);
  EXPECT_EQ(contents(), texts);

  ASSERT_TRUE(Disband());
  doc.rows(u"99:138"_s).deleteCells();
  // A number alone in its row, as a register disbanded before such numbers were cleared keeps it.
  doc.range(u"A150"_s).setValue(17);
  const qint32 sheets = Form().value_or(0);
  EXPECT_LE(sheets, 7 - 2);
  EXPECT_EQ(messages->texts(), QStringList());
  // Every content sheet shows something beside its row numbers (C): sheet 1 in rows 3 to 24, a
  // further sheet in the 28 rows under its heading.
  for (int k = 1; k < sheets; ++k) {
    const int top = k == 1 ? 3 : 36 + 35 * (k - 2) + 3, bottom = k == 1 ? 24 : top + 27;
    const std::optional<QString> shown = doc.range(u"D%1:AT%2"_s.arg(top).arg(bottom)).text();
    EXPECT_TRUE(!shown || !shown->isEmpty()) << "sheet " << k;
  }
}

}  // namespace
