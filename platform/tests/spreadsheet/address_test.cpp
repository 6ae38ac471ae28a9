/*
 * Checks the conversion between address text and the numeric rectangles that stand for cells, in
 * both directions. Column letters come first, then parsing of A1 text into lists of areas, the
 * text it must refuse, printing back to A1 and R1C1, and the quoting and unquoting of sheet names.
 * Each test calls free functions on literal input and shares no state with the others, so they can
 * run in any order.
 */
#include "platform/spreadsheet/Address.h"

#include "platform/core/Error.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;

TEST(Address, ColumnLettersBothWays) {
  // Letters count in base 26 without a zero digit, so the cases sit where the length changes: ZZ
  // is 26*26+26 = 702 and AAA is 703. XFD is 24*676+6*26+4 = 16384, the last column.
  struct Case {
    int number;
    const char* letters;
  } cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},   {52, "AZ"},
               {53, "BA"}, {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.letters);
    EXPECT_EQ(columnLetters(c.number), QString::fromLatin1(c.letters));
    EXPECT_EQ(columnNumber(QString::fromLatin1(c.letters)), c.number);
    EXPECT_EQ(columnNumber(QString::fromLatin1(c.letters).toLower()), c.number);
  }
  // XFE would be 16385, one past the last column; zero is the answer for it, for text with a digit
  // and for empty text.
  EXPECT_EQ(columnNumber(QStringLiteral("XFE")), 0);
  EXPECT_EQ(columnNumber(QStringLiteral("A1")), 0);
  EXPECT_EQ(columnNumber(QString()), 0);
}

TEST(Address, ParsesTheFormsProgramsWrite) {
  struct Case {
    const char* text;
    // A rectangle is first row, first column, last row, last column, so A1:Z35 is {1, 1, 35, 26};
    // corners given in reverse order must come out the same.
    std::vector<RangeRect> areas;
  } cases[] = {
      {"A1", {{1, 1, 1, 1}}},
      {"$B$2", {{2, 2, 2, 2}}},
      {"A1:Z35", {{1, 1, 35, 26}}},
      {"Z35:A1", {{1, 1, 35, 26}}},
      {"a1:z35", {{1, 1, 35, 26}}},
      {"24:36", {wholeRows(24, 36)}},
      {"$24:$36", {wholeRows(24, 36)}},
      {"F:O", {wholeColumns(6, 15)}},
      {"$A:$Z", {wholeColumns(1, 26)}},
      {"A1,C3", {{1, 1, 1, 1}, {3, 3, 3, 3}}},
      {"A1:B2, D4", {{1, 1, 2, 2}, {4, 4, 4, 4}}},
      {"XFD1048576", {{kMaxRows, kMaxColumns, kMaxRows, kMaxColumns}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto areas = tryParseA1Areas(QString::fromLatin1(c.text));
    // Stops the whole test at the first refusal, since the next line dereferences the result.
    ASSERT_TRUE(areas.has_value());
    EXPECT_EQ(*areas, c.areas);
  }
}

TEST(Address, RefusesWhatIsNoAddress) {
  for (const char* text :
       {"", "A", "1", "A0", "XFE1", "A1048577", "A1:", ":B2", "A1:3", "1A", "Лист1", "A1,,B2"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(tryParseA1Areas(QString::fromUtf8(text)).has_value());
  }
  EXPECT_THROW(parseA1Areas(QStringLiteral("A0")), platform::Error);
}

TEST(Address, PrintsInTheShortForm) {
  EXPECT_EQ(formatA1({1, 1, 1, 1}), QStringLiteral("$A$1"));
  EXPECT_EQ(formatA1({1, 1, 35, 26}), QStringLiteral("$A$1:$Z$35"));
  EXPECT_EQ(formatA1({1, 1, 35, 26}, false, false), QStringLiteral("A1:Z35"));
  EXPECT_EQ(formatA1(wholeRows(24, 36)), QStringLiteral("$24:$36"));
  EXPECT_EQ(formatA1(wholeColumns(1, 26)), QStringLiteral("$A:$Z"));
  // The whole sheet spans all rows and all columns; it prints as rows, not as $A:$XFD.
  EXPECT_EQ(formatA1(wholeSheet()), QStringLiteral("$1:$1048576"));
  EXPECT_EQ(formatA1Areas({{1, 1, 1, 1}, {3, 3, 3, 3}}, false, false), QStringLiteral("A1,C3"));
  EXPECT_EQ(formatR1C1({2, 3, 4, 5}), QStringLiteral("R2C3:R4C5"));
}

TEST(Address, SheetNamesAreQuotedWhereNeeded) {
  struct Case {
    const char* name;
    const char* quoted;
  } cases[] = {
      {"список", "список"},         {"Лист1", "Лист1"},
      {"My sheet", "'My sheet'"},   {"It's", "'It''s'"},
      {"2020", "'2020'"},           {"A1", "'A1'"},
      {"R1C1", "'R1C1'"},           {"АБВГ.123(1)", "'АБВГ.123(1)'"},
      {"Sheet_1.a", "'Sheet_1.a'"}, {"АБВГ.436234.001", "'АБВГ.436234.001'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(quoteSheetName(QString::fromUtf8(c.name)), QString::fromUtf8(c.quoted));
  }
}

TEST(Address, QualifiedAddressesGiveTheSheetUnquoted) {
  auto q = tryParseQualifiedA1(QStringLiteral("'список'!A1"));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->sheet, QStringLiteral("список"));
  EXPECT_EQ(q->areas, (std::vector<RangeRect>{{1, 1, 1, 1}}));
  q = tryParseQualifiedA1(QStringLiteral("'It''s'!$M$31:$R$35"));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->sheet, QStringLiteral("It's"));
  // M is column 13 and R is column 18.
  EXPECT_EQ(q->areas.front(), (RangeRect{31, 13, 35, 18}));
  q = tryParseQualifiedA1(QStringLiteral("$M$31"));
  ASSERT_TRUE(q);
  EXPECT_TRUE(q->sheet.isEmpty());
  EXPECT_FALSE(tryParseQualifiedA1(QStringLiteral("'open!A1")));
}
