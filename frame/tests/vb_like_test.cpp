#include <gtest/gtest.h>

#include "frame/vb/Like.h"

namespace {

struct LikeCase {
  const char* text;
  const char* pattern;
  bool expected;
};

TEST(Like, PatternTable) {
  const LikeCase cases[] = {
      // whole-text match
      {"АБВГ.301.001", "АБВГ*", true},
      {"АБВГ.301.001", "*301*", true},
      {"АБВГ.301.001", "301", false},
      {"", "*", true},
      {"", "?", false},
      {"abc", "a?c", true},
      {"ac", "a?c", false},
      // digits
      {"СБ2", "СБ#", true},
      {"СБx", "СБ#", false},
      {"12-34", "##-##", true},
      // lists and ranges by code
      {"б", "[а-я]", true},
      {"Б", "[а-я]", false},
      {"Ё", "[А-Я]", false},
      {"ё", "[а-я]", false},
      {"Ж", "[А-Я]", true},
      {"q", "[A-Za-z]", true},
      {"q", "[!A-Za-z]", false},
      {"7", "[!A-Za-z]", true},
      // a hyphen first or last is itself
      {"-", "[-—]", true},
      {"—", "[-—]", true},
      {"-", "[a-]", true},
      {"b", "[a-]", false},
      {"-", "[!-]", false},
      {"x", "[!-]", true},
      // case-sensitive by default
      {"ABC", "abc", false},
      // stars that need backtracking
      {"aXbXc", "a*b*c", true},
      {"aXbXd", "a*b*c", false},
      {"mississippi", "*sip*", true},
      // a "[" never closed matches nothing
      {"[", "[", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " Like " + c.pattern);
    EXPECT_EQ(vb::Like(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.expected);
  }
}

TEST(Like, IgnoringCaseWhenTold) {
  EXPECT_TRUE(vb::Like(QStringLiteral("абвг.301"), QStringLiteral("АБВГ*"), Qt::CaseInsensitive));
  EXPECT_TRUE(vb::Like(QStringLiteral("Б"), QStringLiteral("[а-я]"), Qt::CaseInsensitive));
  EXPECT_FALSE(vb::Like(QStringLiteral("абвг.301"), QStringLiteral("АБВГ*")));
}

}  // namespace
