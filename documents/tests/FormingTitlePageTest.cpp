// The title page laid after a first sheet.

#include "documents/tests/PageBuildersFixture.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {
namespace {

constexpr qint32 kMediumBorder = qint32(xl::XlBorderWeight::Medium);

class TitlePageFixture : public PageBuildersFixture {
 protected:
  static clsAttDoc TitleRecord() {
    clsAttDoc ad = Record();
    ad.TitYes(u"1"_s);
    for (int k = 0; k <= 5; ++k) {
      ad.LetByName(u"Stamp%1"_s.arg(k), k % 2 ? u"Согласовано"_s : u"Утверждаю"_s);
      ad.LetByName(u"Post%1"_s.arg(k), u"Главный инженер %1"_s.arg(k));
      ad.LetByName(u"Postf%1"_s.arg(k), u"Фамилия%1"_s.arg(k));
      ad.LetByName(u"Postd%1"_s.arg(k), u"0%1.01.2024"_s.arg(k + 1));
    }
    return ad;
  }
  void Lay(const clsAttDoc* ad, bool acco = true) {
    A::PageA4First(ostrim, doc, ad, QString(), true, u"Arial"_s);
    A::FormingTitlePage(ostrim, doc, doc.range(u"36:71"_s), ad, kMediumBorder, acco, u"Arial"_s);
    ASSERT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u"|"_s).toStdString();
  }
};

TEST_F(TitlePageFixture, CellsFollowTheListSheet) {
  const clsAttDoc ad = Linked(TitleRecord());
  Lay(&ad);
  const struct Case {
    QString cell, formula, shows, merge;
  } cases[] = {
      {u"D37"_s, ad.TitDepaRef(), u"Министерство"_s, u"D37:Y38"_s},
      {u"D41"_s, ad.TitCodeRef(), u"ОКП 12 3456"_s, u"D41:P41"_s},
      {u"Q41"_s, ad.TitMarkRef(), u"Литера О"_s, u"Q41:Y41"_s},
      {u"D48"_s, u"=UPPER("_s + ad.aNaimRef().mid(1) + u")"_s, u"КОРПУС\nСВАРНОЙ"_s, u"D48:Y49"_s},
      {u"D51"_s, u"=UPPER("_s + ad.aObozRef().mid(1) + u")"_s, u"АБВГ.123456.001"_s, u"D51:Y51"_s},
      {u"D66"_s, ad.TitYearRef(), u"2024"_s, u"D66:Y66"_s},
      {u"Q42"_s, u"=UPPER("_s + ad.Stamp0Ref().mid(1) + u")"_s, u"УТВЕРЖДАЮ"_s, u"Q42:Z42"_s},
      {u"D42"_s, u"=UPPER("_s + ad.Stamp1Ref().mid(1) + u")"_s, u"СОГЛАСОВАНО"_s, u"D42:O42"_s},
      {u"Q43"_s, ad.Post0Ref(), u"Главный инженер 0"_s, u"Q43:Z43"_s},
      {u"I44"_s, ad.Postf1Ref(), u"Фамилия1"_s, u"I44:P44"_s},
      {u"Q45"_s, ad.Postd0Ref(), u"01.01.2024"_s, u"Q45:Z45"_s},
      {u"Q54"_s, u"=UPPER("_s + ad.Stamp2Ref().mid(1) + u")"_s, u"УТВЕРЖДАЮ"_s, u"Q54:Z54"_s},
      {u"D55"_s, ad.Post4Ref(), u"Главный инженер 4"_s, u"D55:O55"_s},
      {u"S62"_s, ad.Postf3Ref(), u"Фамилия3"_s, u"S62:Z62"_s},
      {u"D63"_s, ad.Postd5Ref(), u"06.01.2024"_s, u"D63:P63"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.toStdString());
    EXPECT_EQ(Formula(c.cell), c.formula);
    EXPECT_EQ(Text(c.cell), c.shows);
    EXPECT_EQ(MergeOf(c.cell), c.merge);
  }
  // The kind is the text of forming time.
  EXPECT_FALSE(doc.range(u"D50"_s).hasFormula());
  EXPECT_EQ(Text(u"D50"_s), u"Спецификация"_s);
  EXPECT_EQ(MergeOf(u"Q44"_s), u"Q44:R44"_s);

  // Designation, department and marks change with the list.
  SpisCell(2, u"Обозначение"_s).setValueLiteral(u"абвг.999999.001"_s);
  const xl::Worksheet spis = Spis();
  spis.cells(2, ostrim.SpisColumn(u"ТитВедомство"_s)).setValueLiteral(u"Другое"_s);
  EXPECT_EQ(Text(u"D51"_s), u"АБВГ.999999.001"_s);
  EXPECT_EQ(Text(u"D37"_s), u"Другое"_s);
}

TEST_F(TitlePageFixture, RowsStampAndFrame) {
  const clsAttDoc ad = Linked(TitleRecord());
  Lay(&ad);
  for (int row = 37; row <= 66; ++row) {
    SCOPED_TRACE(row);
    EXPECT_DOUBLE_EQ(doc.rows(row).rowHeight(), (row - 35) % 2 == 0 ? 26.5 : 25.5);
  }
  const double stamp[] = {14.9, 6, 9, 14.9, 14.9};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(doc.rows(67 + i).rowHeight(), stamp[i]);
  EXPECT_EQ(Text(u"M71"_s), u"Копировал"_s);
  EXPECT_EQ(Text(u"M67"_s), QString());  // no designation in the stamp rows
  EXPECT_EQ(MergeOf(u"M67"_s), u"M67"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"D37"_s).font().size(), 12);
  EXPECT_DOUBLE_EQ(doc.range(u"C36"_s).font().size(), 10);
  const xl::Range frame = doc.range(u"C37:Z70"_s);
  for (const auto edge : {xl::XlBordersIndex::EdgeTop, xl::XlBordersIndex::EdgeBottom,
                          xl::XlBordersIndex::EdgeLeft, xl::XlBordersIndex::EdgeRight}) {
    EXPECT_EQ(frame.borders(edge).weight(), xl::XlBorderWeight::Medium);
  }
  EXPECT_EQ(doc.range(u"D48:Y49"_s).borders(xl::XlBordersIndex::EdgeTop).lineStyle(), xl::XlLineStyle::None);
  EXPECT_EQ(doc.range(u"A53:B70"_s).borders(xl::XlBordersIndex::InsideHorizontal).lineStyle(),
            xl::XlLineStyle::Continuous);
  EXPECT_EQ(Text(u"A66"_s), u"Инв. № подл."_s);
}

TEST_F(TitlePageFixture, ApprovalSheetNoteLeavesOutTheApprovalBlocks) {
  clsAttDoc ad = TitleRecord();
  ad.ObozLU(u"АБВГ.123456.001ЛУ"_s);
  ad = Linked(ad);
  Lay(&ad);
  EXPECT_FALSE(Text(u"D39"_s).isEmpty());
  EXPECT_EQ(MergeOf(u"D39"_s), u"D39:P40"_s);
  for (const QString& cell : {u"Q42"_s, u"D42"_s, u"Q43"_s, u"S44"_s, u"Q54"_s, u"D61"_s, u"Q63"_s}) {
    SCOPED_TRACE(cell.toStdString());
    EXPECT_TRUE(doc.range(cell).value().isEmpty());
    EXPECT_EQ(MergeOf(cell), cell);
  }
  EXPECT_EQ(Text(u"D51"_s), u"АБВГ.123456.001"_s);
  EXPECT_EQ(Text(u"D66"_s), u"2024"_s);

  // The note emptied in the list: the blocks are laid when the page is laid again.
  const xl::Worksheet ws = book.addWorksheet();
  clsAttDoc plain = TitleRecord();
  A::PageA4First(ostrim, ws, &plain, QString(), true, u"Arial"_s);
  A::FormingTitlePage(ostrim, ws, ws.range(u"36:71"_s), &plain, kMediumBorder, true, u"Arial"_s);
  EXPECT_EQ(ws.range(u"Q42"_s).text().value_or(QString()), u"УТВЕРЖДАЮ"_s);
}

TEST_F(TitlePageFixture, TwoLinePostsWidenBothPostsOfTheirPair) {
  clsAttDoc ad = TitleRecord();
  ad.Post0(u"Главный\r\nинженер"_s);
  ad.Post3(u"Главный\r\nконструктор\r\nпроекта"_s);
  ad.Post5(u"Директор\r\nзавода"_s);
  ad = Linked(ad);
  Lay(&ad);
  // Pair 0 and 1: block row 9 inserted; signature rows at 10, dates at 11.
  EXPECT_EQ(MergeOf(u"Q43"_s), u"Q43:Z44"_s);
  EXPECT_EQ(MergeOf(u"D43"_s), u"D43:O44"_s);
  EXPECT_EQ(Text(u"Q45"_s), QString());
  EXPECT_EQ(Text(u"S45"_s), u"Фамилия0"_s);
  EXPECT_EQ(Text(u"Q46"_s), u"01.01.2024"_s);
  // Pair 3 and 5 (block row 26, moved to 27 by the first insertion): the three-line post is 13 pt.
  EXPECT_EQ(MergeOf(u"Q61"_s), u"Q61:Z62"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"Q61"_s).font().size(), 13);
  EXPECT_DOUBLE_EQ(doc.range(u"D61"_s).font().size(), 12);
  // Pair 2 and 4 kept one-row posts.
  EXPECT_EQ(MergeOf(u"Q55"_s), u"Q55:Z55"_s);
  // Block rows 2 to 31 still alternate and the page keeps 35 rows.
  for (int row = 37; row <= 66; ++row) {
    SCOPED_TRACE(row);
    EXPECT_DOUBLE_EQ(doc.rows(row).rowHeight(), (row - 35) % 2 == 0 ? 26.5 : 25.5);
  }
  EXPECT_EQ(Text(u"M71"_s), u"Копировал"_s);
  EXPECT_EQ(Text(u"D66"_s), u"2024"_s);
}

TEST_F(TitlePageFixture, AnUnusedApprovalBlockLosesItsSignatureAndDateLines) {
  clsAttDoc ad = TitleRecord();
  ad.Stamp5(QString());
  ad.Post5(QString());
  ad.Postf5(QString());
  ad.Postd5(QString());
  ad = Linked(ad);
  // The block's lines as a grid, before the page is laid over them.
  doc.range(u"A37:Z70"_s).borders().setLineStyle(xl::XlLineStyle::Continuous);
  Lay(&ad);
  EXPECT_EQ(Text(u"D60"_s), QString());
  EXPECT_EQ(MergeOf(u"D62"_s), u"D62:H62"_s);
  EXPECT_EQ(doc.range(u"D62:H62"_s).borders(xl::XlBordersIndex::EdgeLeft).lineStyle(), xl::XlLineStyle::None);
  EXPECT_EQ(doc.range(u"D63:P63"_s).borders(xl::XlBordersIndex::EdgeLeft).lineStyle(), xl::XlLineStyle::None);
  // Block 3 beside it shows its texts and keeps its lines.
  EXPECT_EQ(doc.range(u"Q62:R62"_s).borders(xl::XlBordersIndex::EdgeLeft).lineStyle(),
            xl::XlLineStyle::Continuous);
}

TEST_F(TitlePageFixture, TypedTextsWithoutAListRowStayLiteral) {
  clsAttDoc ad = TitleRecord();
  ad.TitDepa(u"=HYPERLINK(\"http://x\")"_s);
  ad.aNaim(u"Корпус \"А\""_s);
  ad.aOboz(u"=A1"_s);
  ad.aTdoc(u"=B2"_s);
  ad.Stamp0(u"\"утверждаю\""_s);
  Lay(&ad, false);
  const struct Case {
    QString cell, shows;
  } cases[] = {{u"D37"_s, u"=HYPERLINK(\"http://x\")"_s},
               {u"D48"_s, u"КОРПУС \"А\""_s},
               {u"D51"_s, u"=A1"_s},
               {u"D50"_s, u"=B2"_s},
               {u"Q42"_s, u"\"УТВЕРЖДАЮ\""_s}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell.toStdString());
    EXPECT_FALSE(doc.range(c.cell).hasFormula());
    EXPECT_EQ(Text(c.cell), c.shows);
  }
  EXPECT_EQ(doc.range(u"A53:B70"_s).borders(xl::XlBordersIndex::InsideHorizontal).lineStyle(),
            xl::XlLineStyle::None);
}

}  // namespace
}  // namespace ostrim_test
