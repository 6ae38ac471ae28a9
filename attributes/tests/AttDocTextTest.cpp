// The text routines of the multi-line attributes: one line, blank folding, the split into three
// lines, the join, and the break positions the database keeps beside a one-line text.

#include <gtest/gtest.h>

#include "attributes/AttDocText.h"
#include "attributes/clsAttDoc.h"
#include "testsupport/Utf8.h"

using namespace attributes::text;

namespace {
using testsupport::U;
}  // namespace

TEST(AttDocText, SingleLine) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"A\r\n B", "A B"},
      {"  A  ", "A"},
      {"", ""},
      {"A\rB\nC", "A B C"},
      {"\r\n\r\n", ""},
      {"A\tB ", "A\tB"},  // a tab is no blank
      {"Корпус\r\nверхний", "Корпус верхний"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(SingleLine(U(c.in)), U(c.out));
    EXPECT_EQ(clsAttDoc::SingleLine(U(c.in)), U(c.out));
  }
}

TEST(AttDocText, OneSpace) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"  A  \r\n  B  ", "A\r\nB"},    {"A     B", "A B"}, {"\tA ", "\tA"},  // tabs stay, also at the ends
      {"\r\nA\r\n", "\r\nA\r\n"},                                            // so do line breaks
      {"A \r\n \r\n B", "A\r\n\r\nB"}, {"A\rB", "A\rB"},   {"", ""},        {"   ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    QString text = U(c.in);
    OneSpace(text);
    EXPECT_EQ(text, U(c.out));
  }
}

TEST(AttDocText, SplitToLines) {
  struct Case {
    const char* in;
    const char* text;  // the text the splitter leaves
    const char* l1;
    const char* l2;
    const char* l3;
  } cases[] = {
      {"A\nB\nC\nD", "A\r\nB\r\nC\nD", "A", "B", "C D"},
      {"A\rB", "A\rB", "A\rB", "", ""},  // a lone CR is no break
      {"", "", "", "", ""},
      {"A\r\nB\r\nC\r\nD", "A\r\nB\r\nC\r\nD", "A", "B", "C D"},
      {" A  \r\n  B ", " A  \r\n  B ", "A", "B", ""},
      {"A\r\nB\nC", "A\r\nB\nC", "A", "B\nC", ""},  // with a CR LF, a lone LF stays inside a line
      {"\nB", "\r\nB", "", "B", ""},
      {"A\n\n", "A\r\n\r\n", "A", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    QString text = U(c.in);
    QString l1 = "x", l2 = "x", l3 = "x";
    SplitToLines(text, l1, l2, l3);
    EXPECT_EQ(text, U(c.text));
    EXPECT_EQ(l1, U(c.l1));
    EXPECT_EQ(l2, U(c.l2));
    EXPECT_EQ(l3, U(c.l3));
  }
}

TEST(AttDocText, JoinByCrLf) {
  EXPECT_EQ(JoinByCrLf("A", "", "C"), "A\r\nC");
  EXPECT_EQ(JoinByCrLf("", "", ""), "");
  EXPECT_EQ(JoinByCrLf("", "B", ""), "\r\nB");  // an empty first line is kept
  EXPECT_EQ(JoinByCrLf("A", "B", "C"), "A\r\nB\r\nC");
}

TEST(AttDocText, CrLfPositions) {
  EXPECT_EQ(CrLfPositions("AB\r\nCD\r\nEF\r\nG"), "3,7");
  EXPECT_EQ(CrLfPositions("ABC"), "");
  EXPECT_EQ(CrLfPositions("AB\r\nC"), "3");
  EXPECT_EQ(CrLfPositions("\r\n\r\n"), "1,3");
  EXPECT_EQ(CrLfPositions("A\nB\rC"), "");  // only CR LF counts
  EXPECT_EQ(CrLfPositions(""), "");
}

TEST(AttDocText, JoinBySpace) {
  EXPECT_EQ(JoinBySpace(" A ", "", "B "), "A B");
  EXPECT_EQ(JoinBySpace("", "B", ""), "B");
  EXPECT_EQ(JoinBySpace("A  B", "C", ""), "A  B C");  // blanks inside stay
  EXPECT_EQ(JoinBySpace("", "", ""), "");
  EXPECT_EQ(JoinBySpace("A", "  ", "C"), "A C");
}
