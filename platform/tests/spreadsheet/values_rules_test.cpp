// Value rules under Russian conventions: typed text to values, values to displayed text under a
// number format, date serials, and the sort order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/spreadsheet/values/ValueRules.h"
#include "platform/tests/spreadsheet/formula_fixture.h"

namespace xl::values {
namespace {

const QString kGeneral = QStringLiteral("General");
const QChar kNbsp(0x00A0);

TEST(ValuesInput, TypedTextBecomesAValue) {
  struct Case {
    const char* text;
    const char* format;
    Value want;
  } cases[] = {
      // clang-format off
      {"12",          "General",     12},
      {"-1,5",        "General",     -1.5},
      {"+5",          "General",     5},
      {",5",          "General",     0.5},
      {"1,",          "General",     1},
      {"0012",        "General",     12},
      {"1,5E3",       "General",     1500},
      {"2e-2",        "General",     0.02},
      {"15%",         "General",     0.15},
      {"1 234",       "General",     1234},
      {"1 234 567,5", "General",     1234567.5},
      {"1\u00A0234",  "General",     1234},
      {" 12 ",        "General",     12},
      {"1.5",         "General",     "1.5"},
      {"12 34",       "General",     "12 34"},
      {"1234 567",    "General",     "1234 567"},
      {"1,2,3",       "General",     "1,2,3"},
      {"1,5e",        "General",     "1,5e"},
      {"1e999",       "General",     "1e999"},
      {"-",           "General",     "-"},
      {"abc",         "General",     "abc"},
      {"=A1",         "General",     "=A1"},
      {"",            "General",     Value()},
      {"12",          "@",           "12"},
      {"15%",         "@",           "15%"},
      {"",            "@",           Value()},
      {"01.02.2024",  "General",     "01.02.2024"},
      {"01.02.2024",  "DD.MM.YYYY",  45323},
      {"1.2.24",      "dd.mm.yy",    45323},
      {"01/02/2024",  "DD.MM.YY",    45323},
      {"29.02.1900",  "DD.MM.YYYY",  60},
      {"31.12.9999",  "DD.MM.YYYY",  2958465},
      {"31.02.2024",  "DD.MM.YYYY",  "31.02.2024"},
      {"01.02.1899",  "DD.MM.YYYY",  "01.02.1899"},
      {"1.2.2024.5",  "DD.MM.YYYY",  "1.2.2024.5"},
      {"01.02-2024",  "DD.MM.YYYY",  "01.02-2024"},
      {"45323",       "DD.MM.YYYY",  45323},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fromInput(QString::fromUtf8(c.text), QString::fromUtf8(c.format)), c.want);
  }
}

// Through Formula a plain text takes the formula notation: the decimal point.
TEST(ValuesInput, FormulaPropertyReadsTheDecimalPoint) {
  EXPECT_EQ(fromFormulaInput(QStringLiteral("2.5"), QStringLiteral("0.0")), Value(2.5));
  EXPECT_EQ(fromFormulaInput(QStringLiteral("-2.50"), kGeneral), Value(-2.5));
  EXPECT_EQ(fromFormulaInput(QStringLiteral("2,5"), kGeneral), Value(2.5));
  EXPECT_EQ(fromFormulaInput(QStringLiteral("1.5E3"), kGeneral), Value(1500));
  EXPECT_EQ(fromFormulaInput(QStringLiteral("abc"), kGeneral), Value("abc"));
  EXPECT_EQ(fromFormulaInput(QStringLiteral("2.5"), QStringLiteral("@")), Value("2.5"));
  EXPECT_EQ(fromFormulaInput(QString(), kGeneral), Value());
}

TEST(ValuesDisplay, NumbersUnderFormats) {
  struct Case {
    double value;
    const char* format;
    QString want;
  } cases[] = {
      // clang-format off
      {0,               "General",    "0"},
      {1,               "General",    "1"},
      {-1,              "General",    "-1"},
      {1.5,             "General",    "1,5"},
      {1.0 / 3,         "General",    "0,333333333"},
      {2.0 / 3,         "General",    "0,666666667"},
      {-1.0 / 3,        "General",    "-0,33333333"},
      {0.1 + 0.2,       "General",    "0,3"},
      {123456.789,      "General",    "123456,789"},
      {12345678901,     "General",    "12345678901"},
      {123456789012,    "General",    "1,23457E+11"},
      {-12345678901,    "General",    "-1,2346E+10"},
      {99999999999.7,   "General",    "1E+11"},
      {0.0001,          "General",    "0,0001"},
      {0.00001,         "General",    "1E-05"},
      {0.000012345,     "General",    "1,2345E-05"},
      {1e15,            "General",    "1E+15"},
      {1e100,           "General",    "1E+100"},
      {1.5,             "",           "1,5"},
      {1.5,             "general",    "1,5"},
      {1.5,             "Основной",   "1,5"},
      {1.5,             "@",          "1,5"},
      {1.5,             "0",          "2"},
      {2.5,             "0",          "3"},
      {-0.4,            "0",          "-0"},
      {1.5,             "0.00",       "1,50"},
      {2.675,           "0.00",       "2,68"},
      {-1.005,          "0.00",       "-1,01"},
      {0,               "0.00",       "0,00"},
      {0.05,            "0.0",        "0,1"},
      {42,              "00000",      "00042"},
      {0.5,             "#.##",       ",5"},
      {12.5,            "#.##",       "12,5"},
      {1234567,         "#,##0",      QStringLiteral("1 234 567").replace(u' ', kNbsp)},
      {999.5,           "#,##0",      QStringLiteral("1 000").replace(u' ', kNbsp)},
      {-1234,           "#,##0",      QStringLiteral("-1 234").replace(u' ', kNbsp)},
      {123,             "#,##0",      "123"},
      {1234.5,          "#,##0.00",   QStringLiteral("1 234,50").replace(u' ', kNbsp)},
      {1500000,         "0,,",        "2"},
      {0.15,            "0%",         "15%"},
      {0.1234,          "0.0%",       "12,3%"},
      {12345,           "0.00E+00",   "1,23E+04"},
      {0.00012,         "0.00E+00",   "1,20E-04"},
      {9.999,           "0.00E+00",   "1,00E+01"},
      {-1.5,            "0.00;(0.00)", "(1,50)"},
      {0,               "0;-0;\"ноль\"", "ноль"},
      {-2,              "0;-0;\"ноль\"", "-2"},
      {1,               "[Red]0.00",  "1,00"},
      {5,               "0 \"шт.\"",  "5 шт."},
      {5,               "0\\ \\м",    "5 м"},
      {5,               "[$р.-419] 0", "р. 5"},
      {5,               "0_)",        "5 "},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.value << " " << c.format);
    EXPECT_EQ(displayText(Value(c.value), QString::fromUtf8(c.format)), c.want);
  }
}

TEST(ValuesDisplay, DatesUnderFormats) {
  struct Case {
    double serial;
    const char* format;
    const char* want;
  } cases[] = {
      // clang-format off
      {45323,      "DD.MM.YY",          "01.02.24"},
      {45323,      "dd.mm.yyyy",        "01.02.2024"},
      {45323,      "d.m.yyyy",          "1.2.2024"},
      {45323,      "[$-419]DD.MM.YYYY", "01.02.2024"},
      {60,         "DD.MM.YYYY",        "29.02.1900"},
      {61,         "DD.MM.YYYY",        "01.03.1900"},
      {1,          "DD.MM.YYYY",        "01.01.1900"},
      {0,          "DD.MM.YYYY",        "00.01.1900"},
      {45323.5,    "dd.mm.yyyy hh:mm",  "01.02.2024 12:00"},
      {0.75,       "h:mm:ss",           "18:00:00"},
      {45323.9999999, "dd.mm.yy hh:mm", "02.02.24 00:00"},
      {-1,         "DD.MM.YY",          "########"},
      {2958466,    "DD.MM.YY",          "########"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.serial << " " << c.format);
    EXPECT_EQ(displayText(Value(c.serial), QString::fromUtf8(c.format)), QString::fromUtf8(c.want));
  }
}

TEST(ValuesDisplay, OtherValues) {
  EXPECT_EQ(displayText(Value(), kGeneral), QString());
  EXPECT_EQ(displayText(Value(), QStringLiteral("0.00")), QString());
  EXPECT_EQ(displayText(Value("abc"), QStringLiteral("0.00")), QStringLiteral("abc"));
  EXPECT_EQ(displayText(Value("1,5"), kGeneral), QStringLiteral("1,5"));
  EXPECT_EQ(displayText(Value(" x "), QStringLiteral("@")), QStringLiteral(" x "));
  EXPECT_EQ(displayText(Value("x"), QStringLiteral("0;-0;0;\"Текст: \"@")), QStringLiteral("Текст: x"));
  EXPECT_EQ(displayText(Value(true), QStringLiteral("0.00")), QStringLiteral("ИСТИНА"));
  EXPECT_EQ(displayText(Value(false), kGeneral), QStringLiteral("ЛОЖЬ"));
  EXPECT_EQ(displayText(Value(ErrorValue::NA), QStringLiteral("0.00")), QStringLiteral("#N/A"));
  EXPECT_EQ(displayText(Value(ErrorValue::Div0), kGeneral), QStringLiteral("#DIV/0!"));
}

TEST(ValuesFormats, RecognisesTextAndDateFormats) {
  struct Case {
    const char* format;
    bool text, date;
  } cases[] = {
      // clang-format off
      {"@",                  true,  false},
      {" @ ",                true,  false},
      {"General",            false, false},
      {"0.00",               false, false},
      {"DD.MM.YY",           false, true},
      {"dd.mm.yyyy",         false, true},
      {"[$-419]DD.MM.YYYY",  false, true},
      {"hh:mm",              false, true},
      {"\"d\"0",             false, false},
      {"0\\d",               false, false},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(isTextFormat(QString::fromUtf8(c.format)), c.text);
    EXPECT_EQ(isDateFormat(QString::fromUtf8(c.format)), c.date);
  }
}

TEST(ValuesDates, SerialsOfThe1900System) {
  struct Case {
    int y, m, d;
    double serial;
  } cases[] = {
      // clang-format off
      {1900, 1, 1,   1},
      {1900, 2, 28,  59},
      {1900, 2, 29,  60},
      {1900, 3, 1,   61},
      {1899, 12, 31, 0},
      {2024, 1, 1,   45292},
      {2024, 2, 1,   45323},
      {2024, 13, 1,  45658},
      {2024, 3, 0,   45351},
      {9999, 12, 31, 2958465},
      {1899, 12, 30, -1},
      {10000, 1, 1,  -1},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.y << "-" << c.m << "-" << c.d);
    EXPECT_EQ(dateToSerial(c.y, c.m, c.d), c.serial);
  }
  struct Back {
    double serial;
    bool ok;
    int y, m, d;
  } backs[] = {
      // clang-format off
      {1,        true,  1900, 1, 1},
      {59,       true,  1900, 2, 28},
      {60,       true,  1900, 2, 29},
      {61,       true,  1900, 3, 1},
      {0,        true,  1900, 1, 0},
      {45292.75, true,  2024, 1, 1},
      {2958465,  true,  9999, 12, 31},
      {-1,       false, 0, 0, 0},
      {2958466,  false, 0, 0, 0},
      // clang-format on
  };
  for (const Back& b : backs) {
    SCOPED_TRACE(b.serial);
    int y = 0, m = 0, d = 0;
    EXPECT_EQ(serialToDate(b.serial, &y, &m, &d), b.ok);
    if (b.ok) {
      EXPECT_EQ((std::vector<int>{y, m, d}), (std::vector<int>{b.y, b.m, b.d}));
    }
  }
  // Every day of a long span survives the trip.
  for (double s = 1; s < 80000; s += 1) {
    int y = 0, m = 0, d = 0;
    ASSERT_TRUE(serialToDate(s, &y, &m, &d));
    ASSERT_EQ(dateToSerial(y, m, d), s);
  }
}

TEST(ValuesConversions, FormulaTextAndNumbers) {
  EXPECT_EQ(numberToText(1.5), QStringLiteral("1,5"));
  EXPECT_EQ(numberToText(-2), QStringLiteral("-2"));
  EXPECT_EQ(numberToText(1.0 / 3), QStringLiteral("0,333333333333333"));
  EXPECT_EQ(numberToText(123456789012345), QStringLiteral("123456789012345"));
  EXPECT_EQ(numberToText(1e15), QStringLiteral("1E+15"));
  EXPECT_EQ(numberToText(0.0001), QStringLiteral("0,0001"));
  EXPECT_EQ(numberToText(0.00001234), QStringLiteral("1,234E-05"));
  EXPECT_EQ(booleanText(true), QStringLiteral("ИСТИНА"));
  EXPECT_EQ(textToNumber(QStringLiteral("1,5")), std::optional<double>(1.5));
  EXPECT_EQ(textToNumber(QStringLiteral("01.02.2024")), std::optional<double>(45323));
  EXPECT_EQ(textToNumber(QStringLiteral("1.5")), std::nullopt);
  EXPECT_EQ(textToNumber(QString()), std::nullopt);
}

TEST(ValuesSort, TextOrder) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
      // clang-format off
      {"a",      "B",      -1},
      {"abc",    "ABC",     0},
      {"ЁЖ",     "ёж",      0},
      {"coop",   "co-op",  -1},
      {"co-op",  "cooq",   -1},
      {"it's",   "its",     1},
      {"z",      "а",      -1},
      {"е",      "ё",      -1},
      {"ё",      "ж",      -1},
      {"и",      "й",      -1},
      {"й",      "к",      -1},
      {"Я",      "а",       1},
      {"10",     "9",      -1},
      {"9",      "a",      -1},
      {" a",     "a",      -1},
      {"!",      "1",      -1},
      {"a",      "ab",     -1},
      {"",       "a",      -1},
      {"é",      "f",      -1},
      {"e",      "é",      -1},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.a << " vs " << c.b);
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    const int r = compareText(a, b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    const int back = compareText(b, a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign);
  }
}

TEST(ValuesSort, ValuesInAscendingOrder) {
  std::vector<Value> values = {Value(),    Value(true), Value("Б"),   Value(10),  Value(ErrorValue::NA),
                               Value("b"), Value(-1),   Value(false), Value("А"), Value(2.5),
                               Value("1"), Value("a"),  Value(),      Value(0),   Value("Ё")};
  std::stable_sort(values.begin(), values.end(),
                   [](const Value& x, const Value& y) { return compareForSort(x, y) < 0; });
  const std::vector<Value> want = {Value(-1),
                                   Value(0),
                                   Value(2.5),
                                   Value(10),
                                   Value("1"),
                                   Value("a"),
                                   Value("b"),
                                   Value("А"),
                                   Value("Б"),
                                   Value("Ё"),
                                   Value(false),
                                   Value(true),
                                   Value(ErrorValue::NA),
                                   Value(),
                                   Value()};
  EXPECT_EQ(values, want);
}

}  // namespace
}  // namespace xl::values
