#include <gtest/gtest.h>

#include "frame/vb/Number.h"
#include "platform/core/Error.h"

namespace {

TEST(Round, HalfToEven) {
  struct Case {
    double value;
    int digits;
    double expected;
  } cases[] = {
      {0.5, 0, 0},     {1.5, 0, 2},         {2.5, 0, 2},      {3.5, 0, 4},      {-2.5, 0, -2},
      {-3.5, 0, -4},   {2.51, 0, 3},        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {2.675, 2, 2.68},
      {1.005, 2, 1.0}, {123.456, 1, 123.5}, {0, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " to " << c.digits);
    EXPECT_DOUBLE_EQ(vb::Round(c.value, c.digits), c.expected);
  }
}

TEST(CLng, HalfToEvenAndOverflow) {
  EXPECT_EQ(vb::CLng(2.5), 2);
  EXPECT_EQ(vb::CLng(3.5), 4);
  EXPECT_EQ(vb::CLng(-0.5), 0);
  EXPECT_EQ(vb::CLng(QStringLiteral("12,5")), 12);
  EXPECT_EQ(vb::CInt(32767.4), 32767);
  try {
    vb::CInt(32767.5);
    FAIL() << "no overflow";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 6);
  }
  try {
    vb::CLng(QStringLiteral("abc"));
    FAIL() << "no type mismatch";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 13);
  }
}

TEST(Format, HalfAwayFromZero) {
  struct Case {
    double value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {0.5, "0", "1"},
      {1.5, "0", "2"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {0.125, "0.00", "0,13"},
      {2.675, "0.00", "2,68"},
      {1.25, "0.0", "1,3"},
      {7, "00", "07"},
      {0.0005, "0.000", "0,001"},
      {1.5, "0.0#", "1,5"},
      {1.234, "0.0#", "1,23"},
      {1536, "#,##0", "1\u00A0536"},
      {999, "#,##0", "999"},
      {1234567.891, "#,##0.00", "1\u00A0234\u00A0567,89"},
      {-0.001, "0.00", "0,00"},
      {0, "0.000", "0,000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " as " << c.pattern);
    EXPECT_EQ(vb::Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected));
  }
}

TEST(CStr, SignificantDigitsAndDecimalComma) {
  struct Case {
    double value;
    bool single;
    const char* expected;
  } cases[] = {
      {0.1, true, "0,1"},
      {0.1, false, "0,1"},
      {1.0 / 3, true, "0,3333333"},
      {1.0 / 3, false, "0,333333333333333"},
      {2.5, false, "2,5"},
      {-12, false, "-12"},
      {0.0001, false, "0,0001"},
      {0.00001, false, "1E-05"},
      {1e15, false, "1E+15"},
      {123456789012345, false, "123456789012345"},
      {1e7, true, "1E+07"},
      {1234567, true, "1234567"},
      {0, false, "0"},
      {0.0025, true, "0,0025"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    const QString got = c.single ? vb::CStrSng(static_cast<float>(c.value)) : vb::CStrDbl(c.value);
    EXPECT_EQ(got, QString::fromUtf8(c.expected));
  }
}

TEST(CDbl, RussianConventions) {
  EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral("1,5")), 1.5);
  EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral(" -2,25 ")), -2.25);
  EXPECT_DOUBLE_EQ(vb::CDbl(QStringLiteral("1,5E3")), 1500);
  EXPECT_FALSE(vb::IsNumeric(QStringLiteral("1.5")));
  EXPECT_FALSE(vb::IsNumeric(QString()));
  EXPECT_FALSE(vb::IsNumeric(QStringLiteral("12а")));
  EXPECT_TRUE(vb::IsNumeric(QStringLiteral(",5")));
}

TEST(NumericPrefix, PointOrComma) {
  struct Case {
    const char* text;
    double expected;
    bool ok;
  } cases[] = {
      {"12,5 кг", 12.5, true}, {"12.5кг", 12.5, true}, {"  7", 7, true}, {"-3,25x", -3.25, true},
      {"1.2.3", 1.2, true},    {"кг", 0, false},       {"", 0, false},   {",5", 0.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool ok = false;
    EXPECT_DOUBLE_EQ(vb::NumericPrefix(QString::fromUtf8(c.text), &ok), c.expected);
    EXPECT_EQ(ok, c.ok);
  }
}

}  // namespace
