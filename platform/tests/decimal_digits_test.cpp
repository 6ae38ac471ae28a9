// The locale-free digits of doubles and the reading of C-notation numbers.

#include <QByteArray>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/DecimalDigits.h"

using namespace Qt::StringLiterals;

namespace {

TEST(DecimalDigits, SignificantDigitsAreRoundedDecimalsWithTheirPower) {
  struct Case {
    double value;
    int significant;
    QString digits;
    int exponent;
  } cases[] = {
      {2.675, 15, u"267500000000000"_s, 0},  // the decimal a user typed, not 2.67499999...
      {0.05, 3, u"500"_s, -2},
      {21, 15, u"210000000000000"_s, 1},
      {1e20, 1, u"1"_s, 20},
      {9.96, 2, u"10"_s, 1},  // rounding carries into the power
      {123456789, 7, u"1234568"_s, 8},
      {5e-324, 3, u"494"_s, -324},
      {-0.1, 17, u"10000000000000001"_s, -1},  // the magnitude of a negative value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const platform::SignificantDigits d = platform::significantDigits(c.value, c.significant);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.exponent, c.exponent);
  }
  EXPECT_EQ(platform::valueOf({u"2675"_s, 0}), 2.675);
  EXPECT_EQ(platform::valueOf({u"5"_s, -2}), 0.05);
  EXPECT_EQ(platform::valueOf({QString(), 7}), 0);
}

TEST(DecimalDigits, CNumbersAreReadWholeWithAPointOnly) {
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {
      {"12", 12},          {"-1.5", -1.5},      {"+2.5e3", 2500},   {".5", 0.5},
      {"5.", 5},           {"5.e2", 500},       {"2E-05", 2e-5},    {"0.000", 0},
      {"1,5", std::nullopt}, {"1.5 ", std::nullopt}, {" 1", std::nullopt}, {"", std::nullopt},
      {".", std::nullopt}, {"1e", std::nullopt}, {"1e+", std::nullopt}, {"--1", std::nullopt},
      {"inf", std::nullopt}, {"nan", std::nullopt}, {"0x10", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(platform::readCNumber(QByteArray(c.text)), c.value);
  }
  // Past the range of a double as the C library reads it: an infinity, or a zero, of its sign.
  EXPECT_EQ(platform::readCNumber("1e400"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(platform::readCNumber("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(platform::readCNumber("0.001e-400"), 0.0);
  EXPECT_TRUE(std::signbit(*platform::readCNumber("-1e-400")));
  EXPECT_EQ(platform::readCNumber("179769313486232e294"), std::numeric_limits<double>::infinity());
}

}  // namespace
