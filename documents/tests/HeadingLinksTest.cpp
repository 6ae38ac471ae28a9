// Link cells of a heading and designations linked to their documents' worksheets.

#include "documents/tests/OstrimFixture.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

class HeadingLinks : public OstrimFixture {};

TEST_F(HeadingLinks, LinkCellLooksLikeTheHeadingToItsLeft) {
  const xl::Range g1 = sheet.range(u"G1"_s);
  g1.setValueLiteral(u"Примечание"_s);
  g1.font().setName(u"Calibri"_s);
  g1.font().setSize(13);
  g1.font().setItalic(true);
  OstrimTestAccess::HyperlinkAdd(ostrim, sheet.range(u"H1"_s), u"Calibri"_s, QString(), u"'список'!A1"_s,
                                 u"список"_s);
  const xl::Range h1 = sheet.range(u"H1"_s);
  EXPECT_EQ(h1.text().value(), u"список"_s);
  EXPECT_DOUBLE_EQ(sheet.columns(8).columnWidth(), 8);
  EXPECT_EQ(h1.verticalAlignment(), xl::XlVAlign::Center);
  EXPECT_EQ(h1.font().name(), u"Calibri"_s);
  EXPECT_DOUBLE_EQ(h1.font().size(), 13);
  EXPECT_TRUE(h1.font().italic());
  EXPECT_EQ(h1.font().underline(), xl::XlUnderlineStyle::None);
  ASSERT_EQ(sheet.hyperlinks().count(), 1);
  EXPECT_EQ(sheet.hyperlinks().item(1).subAddress(), u"'список'!A1"_s);
  EXPECT_TRUE(sheet.hyperlinks().item(1).address().isEmpty());
}

TEST_F(HeadingLinks, TwoCellLinkIsMergedAndColumnAKeepsItsOwnLook) {
  OstrimTestAccess::HyperlinkAdd(ostrim, sheet.range(u"Q1:Q2"_s), u"Arial"_s, QString(), u"'список'!A1"_s,
                                 u"список"_s);
  EXPECT_EQ(sheet.range(u"Q1:Q2"_s).mergeCells(), std::optional<bool>(true));
  EXPECT_EQ(sheet.range(u"Q1"_s).text().value(), u"список"_s);
  EXPECT_EQ(sheet.hyperlinks().item(1).range().address(), u"$Q$1"_s);

  // Column A has no cell to its left: the step is skipped, the text still written.
  sheet.range(u"A5"_s).font().setSize(30);
  OstrimTestAccess::HyperlinkAdd(ostrim, sheet.range(u"A5"_s), u"Times New Roman"_s, QString(),
                                 u"'дерево'!A1"_s, u"дерево"_s);
  EXPECT_EQ(sheet.range(u"A5"_s).text().value(), u"дерево"_s);
  EXPECT_DOUBLE_EQ(sheet.range(u"A5"_s).font().size(), 30);  // a font outside the four keeps its size
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(HeadingLinks, DesignationLinkKeepsAlignmentAndTakesTheFontToItsRight) {
  const xl::Range d3 = sheet.range(u"D3"_s);
  d3.setValueLiteral(u"АБВГ.1234.001"_s);
  d3.setHorizontalAlignment(xl::XlHAlign::Right);
  d3.setVerticalAlignment(xl::XlVAlign::Top);
  sheet.range(u"E3"_s).font().setName(u"Arial Narrow"_s);
  sheet.range(u"E3"_s).font().setSize(14);
  EXPECT_TRUE(
      OstrimTestAccess::SetHyperlinkOboz(ostrim, d3, QString(), u"'АБВГ.1234.001'!A1"_s, u"АБВГ.1234.001"_s));
  EXPECT_EQ(d3.horizontalAlignment(), xl::XlHAlign::Right);
  EXPECT_EQ(d3.verticalAlignment(), xl::XlVAlign::Top);
  EXPECT_EQ(d3.font().name(), u"Arial Narrow"_s);
  EXPECT_DOUBLE_EQ(d3.font().size(), 14);
  EXPECT_EQ(d3.font().underline(), xl::XlUnderlineStyle::None);
  EXPECT_EQ(d3.font().colorIndex(), 11);
}

TEST_F(HeadingLinks, DesignationsLinkToTheWorksheetOfTheirBaseDocument) {
  ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, u"Arial"_s, false));
  sheet.setName(u"Спецификация"_s);
  const QStringList sheetNames = {u"АБВГ.1234.001(1)"_s, u"АБВГ.1234.001(2)"_s, u"АБВГ.1234.0012"_s,
                                  u"АБВГ.1234.002 СБ"_s, u"It's"_s};
  for (const QString& name : sheetNames)
    book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount())).setName(name);

  struct Case {
    const char* cell;
    QString typed;
    QString target;  // empty: no link
    QString shown;
  } cases[] = {
      // The last of two sheets of one base keeps the link; «…0012» merely begins with it.
      {"D2", u"АБВГ.1234.001-01"_s, u"'АБВГ.1234.001(2)'!A1"_s, u"АБВГ.1234.001-01"_s},
      {"D3", u"  АБВГ.1234.001  "_s, u"'АБВГ.1234.001(2)'!A1"_s, u"АБВГ.1234.001"_s},
      {"D4", u"АБВГ.1234.002-01 СБ"_s, u"'АБВГ.1234.002 СБ'!A1"_s, u"АБВГ.1234.002-01 СБ"_s},
      {"D5", u"АБВГ.1234.002"_s, QString(), QString()},  // the assembly drawing is another document
      {"D6", u"АБВГ.1234.003"_s, QString(), QString()},
      {"D7", u"It's"_s, u"'It''s'!A1"_s, u"It's"_s},
      {"D9", u"АБВГ.1234.0012"_s, u"'АБВГ.1234.0012'!A1"_s, u"АБВГ.1234.0012"_s},
  };
  for (const Case& c : cases) sheet.range(QString::fromLatin1(c.cell)).setValueLiteral(c.typed);
  // D8 empty: skipped.

  EXPECT_TRUE(OstrimTestAccess::SetHyperlinksOboz(ostrim, sheet));
  EXPECT_TRUE(messages->shown().isEmpty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const xl::Hyperlinks links = sheet.range(QString::fromLatin1(c.cell)).hyperlinks();
    if (c.target.isEmpty()) {
      EXPECT_EQ(links.count(), 0);
      continue;
    }
    ASSERT_EQ(links.count(), 1);
    EXPECT_EQ(links.item(1).subAddress(), c.target);
    EXPECT_EQ(links.item(1).textToDisplay(), c.shown);
  }
  EXPECT_EQ(sheet.range(u"D8"_s).hyperlinks().count(), 0);
}

TEST_F(HeadingLinks, SheetWithoutDesignationHeadingGetsNoLinks) {
  sheet.range(u"A2"_s).setValueLiteral(u"АБВГ.1234.001"_s);
  book.addWorksheet().setName(u"АБВГ.1234.001"_s);
  EXPECT_TRUE(OstrimTestAccess::SetHyperlinksOboz(ostrim, sheet));
  EXPECT_EQ(sheet.hyperlinks().count(), 0);
}

}  // namespace
