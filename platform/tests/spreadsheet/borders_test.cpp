// Borders: edges and inside lines of ranges, the shared line between neighbours, queries that
// answer none, one line or mixed, and the values the spreadsheet refuses.

#include "platform/core/Error.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

namespace {
XlLineStyle style(const Range& r, XlBordersIndex i) {
  return r.borders(i).lineStyle().value_or(XlLineStyle::None);
}
}  // namespace

TEST(Borders, AllLinesOfAFrameThenInsideLinesThinner) {
  Book b;
  Range frame = b.sheet.range(QStringLiteral("C1:Z35"));
  frame.borders().setLineStyle(XlLineStyle::Continuous);
  frame.borders().setWeight(XlBorderWeight::Medium);
  EXPECT_EQ(frame.borders().lineStyle(), XlLineStyle::Continuous);
  EXPECT_EQ(frame.borders().weight(), XlBorderWeight::Medium);
  Range table = b.sheet.range(QStringLiteral("C2:Z23"));
  table.borders(XlBordersIndex::InsideHorizontal).setWeight(XlBorderWeight::Thin);
  EXPECT_EQ(table.borders(XlBordersIndex::InsideHorizontal).weight(), XlBorderWeight::Thin);
  EXPECT_EQ(table.borders(XlBordersIndex::InsideVertical).weight(), XlBorderWeight::Medium);
  // The whole frame's inside lines now differ.
  EXPECT_EQ(frame.borders(XlBordersIndex::InsideHorizontal).weight(), std::nullopt);
  EXPECT_EQ(frame.borders().weight(), std::nullopt);
  // The line under row 1 is the top of row 2 seen from either side.
  EXPECT_EQ(b.sheet.range(QStringLiteral("D1")).borders(XlBordersIndex::EdgeBottom).weight(),
            XlBorderWeight::Medium);
  EXPECT_EQ(b.sheet.range(QStringLiteral("D3")).borders(XlBordersIndex::EdgeTop).weight(),
            XlBorderWeight::Thin);
}

TEST(Borders, QueryAnswersNoneUniformOrMixed) {
  Book b;
  Range r = b.sheet.range(QStringLiteral("B2:D4"));
  EXPECT_EQ(r.borders(XlBordersIndex::EdgeTop).state().kind, Border::State::Kind::None);
  EXPECT_EQ(r.borders(XlBordersIndex::EdgeTop).lineStyle(), XlLineStyle::None);
  b.sheet.range(QStringLiteral("B2:C2")).borders(XlBordersIndex::EdgeTop).setLineStyle(XlLineStyle::Dash);
  EXPECT_EQ(r.borders(XlBordersIndex::EdgeTop).state().kind, Border::State::Kind::Mixed);
  EXPECT_EQ(r.borders(XlBordersIndex::EdgeTop).lineStyle(), std::nullopt);
  b.sheet.range(QStringLiteral("D2")).borders(XlBordersIndex::EdgeTop).setLineStyle(XlLineStyle::Dash);
  const Border::State st = r.borders(XlBordersIndex::EdgeTop).state();
  EXPECT_EQ(st.kind, Border::State::Kind::Uniform);
  EXPECT_EQ(st.line.style, XlLineStyle::Dash);
  EXPECT_EQ(st.line.weight, XlBorderWeight::Thin);
}

TEST(Borders, EveryEdgeAndStyle) {
  Book b;
  const XlLineStyle styles[] = {XlLineStyle::Continuous,  XlLineStyle::Dash,       XlLineStyle::Dot,
                                XlLineStyle::DashDot,     XlLineStyle::DashDotDot, XlLineStyle::Double,
                                XlLineStyle::SlantDashDot};
  const XlBordersIndex edges[] = {XlBordersIndex::EdgeLeft,       XlBordersIndex::EdgeTop,
                                  XlBordersIndex::EdgeBottom,     XlBordersIndex::EdgeRight,
                                  XlBordersIndex::InsideVertical, XlBordersIndex::InsideHorizontal,
                                  XlBordersIndex::DiagonalDown,   XlBordersIndex::DiagonalUp};
  Range r = b.sheet.range(QStringLiteral("B2:D4"));
  for (XlBordersIndex e : edges)
    for (XlLineStyle s : styles) {
      SCOPED_TRACE(static_cast<int>(e) * 100 + static_cast<int>(s));
      r.borders(e).setLineStyle(s);
      EXPECT_EQ(style(r, e), s);
    }
  r.borders(XlBordersIndex::EdgeLeft).setLineStyle(XlLineStyle::None);
  EXPECT_EQ(style(r, XlBordersIndex::EdgeLeft), XlLineStyle::None);
  EXPECT_EQ(style(b.sheet.range(QStringLiteral("A3")), XlBordersIndex::EdgeRight), XlLineStyle::None);
}

TEST(Borders, ClearingFromEitherSideRemovesTheSharedLine) {
  Book b;
  b.sheet.range(QStringLiteral("A1"))
      .borders(XlBordersIndex::EdgeRight)
      .setLineStyle(XlLineStyle::Continuous);
  EXPECT_EQ(style(b.sheet.range(QStringLiteral("B1")), XlBordersIndex::EdgeLeft), XlLineStyle::Continuous);
  b.sheet.range(QStringLiteral("B1")).borders(XlBordersIndex::EdgeLeft).setLineStyle(XlLineStyle::None);
  EXPECT_EQ(style(b.sheet.range(QStringLiteral("A1")), XlBordersIndex::EdgeRight), XlLineStyle::None);
  // The neighbour that had no line does not become used by the clearing.
  b.sheet.range(QStringLiteral("C5")).borders().setLineStyle(XlLineStyle::Continuous);
  EXPECT_EQ(b.sheet.usedRange().address(), QStringLiteral("$A$1:$C$5"));
}

TEST(Borders, WeightOrColourAloneDrawAContinuousLine) {
  Book b;
  Range r = b.sheet.range(QStringLiteral("B2"));
  r.borders(XlBordersIndex::EdgeTop).setWeight(XlBorderWeight::Thick);
  EXPECT_EQ(style(r, XlBordersIndex::EdgeTop), XlLineStyle::Continuous);
  r.borders(XlBordersIndex::EdgeLeft).setColorIndex(3);
  EXPECT_EQ(style(r, XlBordersIndex::EdgeLeft), XlLineStyle::Continuous);
  EXPECT_EQ(r.borders(XlBordersIndex::EdgeLeft).color(), std::optional<long>(255));
}

TEST(Borders, RefusesWhatTheSpreadsheetRefuses) {
  Book b;
  Range r = b.sheet.range(QStringLiteral("B2:C3"));
  EXPECT_THROW(r.borders().setWeight(static_cast<XlBorderWeight>(0)), platform::Error);
  EXPECT_THROW(r.borders(XlBordersIndex::EdgeTop).setWeight(static_cast<XlBorderWeight>(3)), platform::Error);
  EXPECT_THROW(r.borders().setLineStyle(static_cast<XlLineStyle>(2)), platform::Error);
  EXPECT_THROW(r.borders().setColorIndex(0), platform::Error);
  EXPECT_EQ(style(r, XlBordersIndex::EdgeTop), XlLineStyle::None);  // nothing was changed
}

TEST(Borders, WholeSheetBordersOffStaysCheap) {
  Book b;
  b.sheet.range(QStringLiteral("C1:Z35")).borders().setLineStyle(XlLineStyle::Continuous);
  b.sheet.cells().borders().setLineStyle(XlLineStyle::None);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C1:Z35")).borders().lineStyle(), XlLineStyle::None);
  b.sheet.columns(QStringLiteral("A:B")).borders().setLineStyle(XlLineStyle::Continuous);
  EXPECT_EQ(style(b.sheet.range(QStringLiteral("A500000")), XlBordersIndex::EdgeBottom),
            XlLineStyle::Continuous);
  EXPECT_EQ(style(b.sheet.range(QStringLiteral("B7")), XlBordersIndex::InsideVertical), XlLineStyle::None);
}
