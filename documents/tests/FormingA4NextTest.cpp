// The next-sheet block of a formed A4 document: head row, short stamp, side fields and the line
// under the frame.

#include "documents/tests/FormingA4Fixture.h"

using namespace Qt::StringLiterals;
using A = FormingA4TestAccess;
using ostrim_test::FormingA4Fixture;

namespace {

class NextSheet : public FormingA4Fixture {
 protected:
  void SetUp() override {
    FormingA4Fixture::SetUp();
    spis = book.addWorksheet(std::nullopt, sheet);
    spis.setName(u"список"_s);
    // A list row 2 with a designation, change data and inventory numbers.
    spis.range(u"C2"_s).setValueLiteral(u"АБВГ.123456.001"_s);
    spis.range(u"D2"_s).setValueLiteral(u"3"_s);           // change
    spis.range(u"E2"_s).setValueLiteral(u"2"_s);           // changed sheets
    spis.range(u"F2"_s).setValueLiteral(u"АБВГ.12-24"_s);  // notice
    spis.range(u"G2"_s).setValueLiteral(u"01.02.24"_s);    // date
    spis.range(u"H2"_s).setValueLiteral(u"И-17"_s);        // inventory number of the master copy
    for (int c = 3; c <= 26; ++c) doc.cells(1, c).setValueLiteral(u"h"_s + QString::number(c));
    doc.range(u"A16"_s).setValueLiteral(u"Инв. № дубл."_s);
    doc.range(u"A22"_s).setValueLiteral(u"side"_s);
    for (int r = 37; r <= 100; ++r) doc.cells(r, 5).setValueLiteral(u"row"_s + QString::number(r));
    ostrim.CurrentSheet(doc);
  }
  void Refs(clsAttDoc& ad) {
    ad.aObozRef(u"=список!R2C3"_s);
    ad.aIzmeRef(u"=список!R2C4"_s);
    ad.aIzmlRef(u"=список!R2C5"_s);
    ad.aNdocRef(u"=список!R2C6"_s);
    ad.aIzmdRef(u"=список!R2C7"_s);
    ad.aInpoRef(u"=список!R2C8"_s);
  }
  xl::Worksheet spis;
};

TEST_F(NextSheet, LaysHeadStampAndSideFields) {
  clsAttDoc ad;
  Refs(ad);
  const xl::Range block = doc.rows(u"36:71"_s);
  A::PageA4Next(ostrim, block, 1, &ad, u"Arial"_s);

  // The block grew over the six inserted rows; content moved down below the head and stamp.
  EXPECT_EQ(block.rowsCount(), 42);
  EXPECT_DOUBLE_EQ(Height(37), 40);
  EXPECT_EQ(Text(u"C37"_s), u"h3"_s);
  EXPECT_EQ(Text(u"Z37"_s), u"h26"_s);
  EXPECT_EQ(Text(u"E38"_s), u"row37"_s);
  EXPECT_EQ(Text(u"E66"_s), u"row65"_s);
  EXPECT_EQ(Text(u"E72"_s), u"row66"_s);
  const double heights[] = {14.9, 6, 9, 14.9, 14.9};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(Height(67 + i), heights[i]) << 67 + i;
  for (int r = 67; r <= 71; ++r) EXPECT_TRUE(doc.cells(r, 5).text().value_or(u"x"_s).isEmpty()) << r;

  // Stamp: change cells, captions, designation, sheet number.
  EXPECT_TRUE(Merged(u"C68:C69"_s));
  EXPECT_EQ(FormulaR1C1(u"C68"_s), u"=IF(OR(список!R2C5=\"Все\",список!R2C5=\"—\"),,список!R2C4)"_s);
  EXPECT_EQ(Text(u"C68"_s), u"3"_s);
  EXPECT_EQ(Text(u"D68"_s), u"2"_s);
  EXPECT_EQ(Text(u"F68"_s), u"АБВГ.12-24"_s);
  EXPECT_EQ(Text(u"K68"_s), u"01.02.24"_s);
  EXPECT_TRUE(Merged(u"K68:L69"_s));
  EXPECT_EQ(doc.range(u"K68"_s).numberFormat(), u"DD.MM.YY"_s);
  const QString captions[][2] = {{u"C70"_s, u"Изм."_s},  {u"D70"_s, u"Лист"_s}, {u"F70"_s, u"№ докум."_s},
                                 {u"I70"_s, u"Подп."_s}, {u"K70"_s, u"Дата"_s}, {u"Z67"_s, u"Лист"_s},
                                 {u"M71"_s, QString()}};
  for (const auto& c : captions) EXPECT_EQ(Text(c[0]), c[1]) << c[0].toStdString();
  EXPECT_TRUE(Merged(u"M67:Y70"_s));
  EXPECT_EQ(FormulaR1C1(u"M67"_s), u"=список!R2C3"_s);
  EXPECT_EQ(Text(u"M67"_s), u"АБВГ.123456.001"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"M67"_s).font().size(), 18);
  EXPECT_TRUE(Merged(u"Z69:Z70"_s));
  EXPECT_EQ(doc.range(u"Z69"_s).formula(), u"=SUM(V32,1)"_s);

  // Side fields: the copy of the first sheet's A16:B22 and the three fields below it.
  EXPECT_EQ(Text(u"A52"_s), u"Инв. № дубл."_s);
  EXPECT_EQ(Text(u"A58"_s), u"side"_s);
  EXPECT_TRUE(Merged(u"A59:A61"_s));
  EXPECT_EQ(Text(u"A59"_s), u"Взам. инв. №"_s);
  EXPECT_TRUE(Merged(u"A62:A65"_s));
  EXPECT_EQ(Text(u"A62"_s), u"Подп. и дата"_s);
  EXPECT_TRUE(Merged(u"A66:A70"_s));
  EXPECT_EQ(Text(u"A66"_s), u"Инв. № подл."_s);
  EXPECT_EQ(FormulaR1C1(u"B66"_s), u"=список!R2C8"_s);
  EXPECT_EQ(doc.range(u"B66"_s).verticalAlignment(), xl::XlVAlign::Bottom);
  EXPECT_EQ(doc.range(u"B62"_s).verticalAlignment(), xl::XlVAlign::Top);

  // The stamp follows the list sheet.
  spis.range(u"C2"_s).setValueLiteral(u"АБВГ.123456.002"_s);
  EXPECT_EQ(Text(u"M67"_s), u"АБВГ.123456.002"_s);
}

TEST_F(NextSheet, ChangeCellsHideForWholeDocumentChanges) {
  clsAttDoc ad;
  Refs(ad);
  A::PageA4Next(ostrim, doc.rows(u"36:71"_s), 1, &ad, u"Arial"_s);
  for (const QString& all : {u"Все"_s, u"—"_s}) {
    SCOPED_TRACE(all.toStdString());
    spis.range(u"E2"_s).setValueLiteral(all);
    for (const QString& cell : {u"C68"_s, u"D68"_s, u"F68"_s, u"K68"_s})
      EXPECT_EQ(doc.range(cell).value(), xl::Value(0)) << cell.toStdString();
  }
}

TEST_F(NextSheet, WithoutListRowTypedTextStaysText) {
  // No references: every value is the attribute's own text, never a formula.
  clsAttDoc ad;
  ad.aOboz(u"=1+1"_s);
  ad.aIzme(u"=2"_s);
  ad.aIzml(u"\"q"_s);
  ad.aInpo(u"=A1"_s);
  const xl::Range block = doc.rows(u"36:71"_s);
  A::PageA4Next(ostrim, block, 2, &ad, u"Arial"_s);
  struct Case {
    const char16_t* cell;
    const char16_t* shown;
  } cases[] = {{u"M67", u"=1+1"}, {u"C68", u"=2"}, {u"D68", u"\"q"}, {u"B66", u"=A1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.cell).toStdString());
    EXPECT_FALSE(doc.range(QString::fromUtf16(c.cell)).hasFormula());
    EXPECT_EQ(Text(QString::fromUtf16(c.cell)), QString::fromUtf16(c.shown));
  }
  EXPECT_EQ(doc.range(u"Z69"_s).formula(), u"=SUM(V32,2)"_s);
}

TEST_F(NextSheet, StampRowsOnlyWithoutChangeCells) {
  clsAttDoc ad;
  Refs(ad);
  const xl::Range block = doc.rows(u"36:71"_s);
  A::PageA4NextStamp(ostrim, block, 1, &ad, u"GOST type A"_s, true, QString());
  const double heights[] = {14.9, 6, 9, 14.9, 14.9};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(Height(67 + i), heights[i]) << 67 + i;
  EXPECT_EQ(doc.range(u"C67:Z70"_s).mergeCells(), std::optional<bool>(false));
  EXPECT_EQ(doc.range(u"C67:Z71"_s).text(), std::optional<QString>(QString()));
  EXPECT_DOUBLE_EQ(doc.range(u"C67"_s).font().size(), 12);
  EXPECT_EQ(Text(u"A66"_s), u"Инв. № подл."_s);
  EXPECT_DOUBLE_EQ(doc.range(u"A66"_s).font().size(), 13);
  EXPECT_EQ(FormulaR1C1(u"B66"_s), u"=список!R2C8"_s);
}

TEST_F(NextSheet, NoRecordLaysCaptionsAndFormatsOnly) {
  const xl::Range block = doc.rows(u"36:71"_s);
  A::PageA4Next(ostrim, block, 1, nullptr, u"Arial"_s);
  EXPECT_EQ(Text(u"C70"_s), u"Изм."_s);
  EXPECT_TRUE(Merged(u"M67:Y70"_s));
  EXPECT_TRUE(Text(u"M67"_s).isEmpty());
  EXPECT_TRUE(Text(u"B66"_s).isEmpty());
  EXPECT_EQ(Text(u"A66"_s), u"Инв. № подл."_s);
}

TEST_F(NextSheet, EnglishCaptions) {
  frame::settings.LanguageSpec = u"1"_s;
  const xl::Range block = doc.rows(u"36:71"_s);
  A::PageA4Next(ostrim, block, 1, nullptr, u"Arial"_s);
  struct Case {
    const char16_t* cell;
    const char16_t* caption;
  } cases[] = {{u"C70", u"Rev."},         {u"D70", u"Page"},         {u"F70", u"№ docum."},
               {u"I70", u"Sign."},        {u"K70", u"Date"},         {u"Z67", u"Page"},
               {u"A66", u"Inv. № orig."}, {u"A62", u"Sign. & date"}, {u"A59", u"Insted inv. №"}};
  for (const Case& c : cases) EXPECT_EQ(Text(QString::fromUtf16(c.cell)), QString::fromUtf16(c.caption));
}

TEST_F(NextSheet, LineUnderTheFrame) {
  const xl::Range row = doc.rows(u"71:71"_s);
  A::CopiedFormatRow(ostrim, row);
  EXPECT_TRUE(Merged(u"A71:L71"_s));
  EXPECT_TRUE(Merged(u"M71:R71"_s));
  EXPECT_TRUE(Merged(u"S71:Z71"_s));
  EXPECT_EQ(Text(u"M71"_s), u"Копировал"_s);
  EXPECT_EQ(doc.range(u"M71"_s).horizontalAlignment(), xl::XlHAlign::Left);
  EXPECT_EQ(Text(u"S71"_s), u"Формат А4"_s);
  EXPECT_EQ(doc.range(u"S71"_s).horizontalAlignment(), xl::XlHAlign::Right);
}

}  // namespace
