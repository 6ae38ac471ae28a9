// The cells of one approval block of the title page.

#include "documents/tests/PageBuildersFixture.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {
namespace {

// With references as input, the cells must hold formulas pointing at the source, and their shown
// texts follow from those formulas.
TEST_F(PageBuildersFixture, ApprovalBlockFromReferences) {
  clsAttDoc ad = Record();
  ad.Stamp0(u"Утверждаю"_s);
  ad.Post0(u"Главный\r\nинженер"_s);
  ad.Postf0(u"Иванов"_s);
  ad.Postd0(u"01.01.2024"_s);
  // The references passed below come from the record that Linked returns, so this assignment has
  // to precede the call.
  ad = Linked(ad);
  ostrim.TitlePageOfficialAdd(doc.range(u"Q7:Z7"_s), ad.Stamp0Ref(), doc.range(u"Q8:Z8"_s), ad.Post0Ref(),
                              doc.range(u"Q9:R9"_s), doc.range(u"S9:Z9"_s), ad.Postf0Ref(),
                              doc.range(u"Q10:Z10"_s), ad.Postd0Ref());
  // mid(1) drops the leading equals sign so that the reference can sit inside UPPER: =список!R7C12
  // would become =UPPER(список!R7C12).
  EXPECT_EQ(Formula(u"Q7"_s), u"=UPPER("_s + ad.Stamp0Ref().mid(1) + u")"_s);
  EXPECT_EQ(Text(u"Q7"_s), u"УТВЕРЖДАЮ"_s);
  EXPECT_EQ(Formula(u"Q8"_s), ad.Post0Ref());
  // The post was entered with \r\n, but the cell shows a single \n.
  EXPECT_EQ(Text(u"Q8"_s), u"Главный\nинженер"_s);
  EXPECT_EQ(Formula(u"S9"_s), ad.Postf0Ref());
  EXPECT_EQ(Formula(u"Q10"_s), ad.Postd0Ref());
  // section takes the part before the colon, so Q7:Z7 is looked up by its first cell Q7 and must
  // report the full merged range.
  for (const QString& m : {u"Q7:Z7"_s, u"Q8:Z8"_s, u"Q9:R9"_s, u"S9:Z9"_s, u"Q10:Z10"_s}) {
    SCOPED_TRACE(m.toStdString());
    EXPECT_EQ(MergeOf(m.section(u':', 0, 0)), m);
  }
  EXPECT_EQ(doc.range(u"Q8"_s).verticalAlignment(), xl::XlVAlign::Center);
  EXPECT_TRUE(doc.range(u"S9"_s).wrapText());
}

// Typed texts that merely look like formulas must be stored as text. The heading is still put in
// capitals, so x becomes X inside the literal.
TEST_F(PageBuildersFixture, ApprovalBlockOfTypedTextsStaysLiteral) {
  // Drawn beforehand so the last check can show that a filled block keeps its signature border.
  doc.range(u"Q9:R10"_s).borders().setLineStyle(xl::XlLineStyle::Continuous);
  ostrim.TitlePageOfficialAdd(doc.range(u"Q7:Z7"_s), u"=\"x\"&A1"_s, doc.range(u"Q8:Z8"_s), u"=1+1"_s,
                              doc.range(u"Q9:R9"_s), doc.range(u"S9:Z9"_s), u"\"Иванов\""_s,
                              doc.range(u"Q10:Z10"_s), u"01.01.2024"_s);
  EXPECT_FALSE(doc.range(u"Q7"_s).hasFormula());
  EXPECT_EQ(Text(u"Q7"_s), u"=\"X\"&A1"_s);
  EXPECT_FALSE(doc.range(u"Q8"_s).hasFormula());
  EXPECT_EQ(Text(u"Q8"_s), u"=1+1"_s);
  EXPECT_EQ(Text(u"S9"_s), u"\"Иванов\""_s);
  EXPECT_EQ(doc.range(u"Q9"_s).borders(xl::XlBordersIndex::EdgeTop).lineStyle(), xl::XlLineStyle::Continuous);
}

// All four texts are empty here. The post and name ranges are still merged, while the signature
// and date ranges lose their borders.
TEST_F(PageBuildersFixture, EmptyApprovalBlockLosesItsSignatureAndDateBorders) {
  // The whole block is bordered first, so a missing line afterwards can only come from the call.
  doc.range(u"D7:P10"_s).borders().setLineStyle(xl::XlLineStyle::Continuous);
  ostrim.TitlePageOfficialAdd(doc.range(u"D7:O7"_s), QString(), doc.range(u"D8:O8"_s), QString(),
                              doc.range(u"D9:H9"_s), doc.range(u"I9:P9"_s), QString(),
                              doc.range(u"D10:P10"_s), QString());
  EXPECT_EQ(MergeOf(u"D7"_s), u"D7"_s);  // the heading is not touched
  EXPECT_EQ(MergeOf(u"D8"_s), u"D8:O8"_s);
  EXPECT_EQ(MergeOf(u"I9"_s), u"I9:P9"_s);
  EXPECT_EQ(doc.range(u"D9:H9"_s).borders().lineStyle(), xl::XlLineStyle::None);
  EXPECT_EQ(doc.range(u"D10:P10"_s).borders().lineStyle(), xl::XlLineStyle::None);
  // The name range is not cleared with its neighbours: its top line stays.
  EXPECT_EQ(doc.range(u"I9:P9"_s).borders(xl::XlBordersIndex::EdgeTop).lineStyle(),
            xl::XlLineStyle::Continuous);
}

// One and two lines keep the size of 12 set beforehand; the third line brings it to 13.
TEST_F(PageBuildersFixture, PostsOfThreeLinesGetSizeThirteen) {
  const struct Case {
    QString post;
    double points;
  } cases[] = {{u"одна"_s, 12}, {u"две\nстроки"_s, 12}, {u"три\nстроки\nпоста"_s, 13}};
  int row = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.post.toStdString());
    // Each case takes two rows, starting with Q40:Z41; the step of 3 leaves a free row before
    // Q43:Z44.
    const xl::Range post = doc.range(u"Q%1:Z%2"_s.arg(row).arg(row + 1));
    post.font().setSize(12);
    post.cells(1, 1).setValueLiteral(c.post);
    ostrim.TitlePagePostRangeMerge(post, u"GOST type A"_s);
    EXPECT_EQ(post.mergeArea().address(false, false), post.address(false, false));
    EXPECT_TRUE(post.wrapText());
    EXPECT_DOUBLE_EQ(post.font().size(), c.points);
    row += 3;
  }
}

// A reference needs the equals sign, a column above 0 and nothing after it: R7C0 and a trailing +1
// are both refused.
TEST(PageValues, OnlyListReferencesAreReferences) {
  const struct Case {
    QString text;
    bool ref;
  } cases[] = {{u"=список!R7C12"_s, true},    {u"=список!R7C0"_s, false}, {u"список!R7C12"_s, false},
               {u"=список!R7C12+1"_s, false}, {u"=A1"_s, false},          {QString(), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(A::IsSpisRef(c.text), c.ref);
  }
  clsAttDoc ad;
  // The value itself looks like a reference, yet it is returned as plain text because the record's
  // reference was not set.
  ad.aOboz(u"=список!R7C3"_s);  // without a reference: the current text
  EXPECT_EQ(A::RefOrText(&ad, attribs::Attribute::Oboz), u"=список!R7C3"_s);
  // Column 0 fails the reference check, so the result falls back to the value set next.
  ad.aObozRef(u"=список!R2C0"_s);  // a column the list lacks: the current text
  ad.aOboz(u"АБВГ"_s);
  EXPECT_EQ(A::RefOrText(&ad, attribs::Attribute::Oboz), u"АБВГ"_s);
  // A null record is accepted and gives an empty string.
  EXPECT_EQ(A::RefOrText(nullptr, attribs::Attribute::Oboz), QString());
}

}  // namespace
}  // namespace ostrim_test
