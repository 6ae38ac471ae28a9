// Numbers and texts convert the same in every locale: the engine's cell values, number formats
// and formula texts, and the classic conversions, under the Russian conventions the program keeps
// whatever LANG says. The table runs in this process (the suite's locale, ru_RU.UTF-8 under
// scripts/test) and again in child processes under ru_RU.UTF-8, C.UTF-8, en_US.UTF-8 and
// de_DE.UTF-8, whose C libraries write and read numbers with a comma or a point.

#include <gtest/gtest.h>

#include <functional>

#include "frame/vb/Number.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;

namespace {

const QString kNbsp = QString(QChar(0x00A0));

// What a cell holds, as one text: "число 0.05" (the number in C notation, full precision), or
// "текст 0.05".
QString Held(const xl::Value& v) {
  if (v.isNumber()) return u"число "_s + QString::number(v.number(), 'g', 17);
  if (v.isText()) return u"текст "_s + v.text();
  return u"иное"_s;
}

TEST(NumberConversions, OneTableInEveryLocale) {
  xl::Application app;
  const xl::Worksheet sheet = app.addWorkbook().sheets(1);
  int row = 0;
  // Typed into a fresh cell of the given format: what the cell holds.
  auto typed = [&](const QString& text, const QString& format = u"General"_s) {
    const xl::Range cell = sheet.cells(++row, 1);
    cell.setNumberFormat(format);
    cell.setValue(xl::Value(text));
    return Held(cell.value());
  };
  // A number shown under a format.
  auto shown = [&](double value, const QString& format) {
    const xl::Range cell = sheet.cells(++row, 1);
    cell.setNumberFormat(format);
    cell.setValue(xl::Value(value));
    return cell.text().value_or(u"(смесь)"_s);
  };
  // A formula set in A1 notation (on B1, which holds 21), as it prints back in both notations
  // and what it shows.
  auto formula = [&](const QString& text) {
    const xl::Range cell = sheet.cells(++row, 3);
    cell.setFormula(text);
    return cell.formula() + u" | "_s + cell.formulaR1C1() + u" | "_s + cell.text().value_or(QString());
  };
  sheet.range(u"B1"_s).setValue(xl::Value(21.0));

  struct Row {
    const char* what;
    std::function<QString()> got;
    QString expected;
  } rows[] = {
      // clang-format off
      {"typed 0,05",        [&] { return typed(u"0,05"_s); },     u"число 0.050000000000000003"_s},
      {"typed 1 234,5",     [&] { return typed(u"1 234,5"_s); },  u"число 1234.5"_s},
      {"typed 0.05",        [&] { return typed(u"0.05"_s); },     u"текст 0.05"_s},
      {"typed 21",          [&] { return typed(u"21"_s); },       u"число 21"_s},
      {"typed 0012 as @",   [&] { return typed(u"0012"_s, u"@"_s); }, u"текст 0012"_s},
      {"typed 1,5E3",       [&] { return typed(u"1,5E3"_s); },    u"число 1500"_s},
      {"21 General",        [&] { return shown(21, u"General"_s); },       u"21"_s},
      {"3 General",         [&] { return shown(3, u"General"_s); },        u"3"_s},
      {"10 General",        [&] { return shown(10, u"General"_s); },       u"10"_s},
      {"1/3 General",       [&] { return shown(1.0 / 3, u"General"_s); },  u"0,333333333"_s},
      {"1,23E+11 General",  [&] { return shown(123456789012, u"General"_s); }, u"1,23457E+11"_s},
      {"2.675 0.00",        [&] { return shown(2.675, u"0.00"_s); },       u"2,68"_s},
      {"1234567 #,##0",     [&] { return shown(1234567, u"#,##0"_s); },    u"1 234 567"_s.replace(u' ', kNbsp)},
      {"0.125 0%",          [&] { return shown(0.125, u"0%"_s); },         u"13%"_s},
      {"12345 0.00E+00",    [&] { return shown(12345, u"0.00E+00"_s); },   u"1,23E+04"_s},
      {"formula literals",  [&] { return formula(u"=ROUND($B$1*1.5-1,2)"_s); },
                            u"=ROUND($B$1*1.5-1,2) | =ROUND(R1C2*1.5-1,2) | 30,5"_s},
      {"formula to text",   [&] { return formula(u"=$B$1/8&\" мм\""_s); },
                            u"=$B$1/8&\" мм\" | =R1C2/8&\" мм\" | 2,625 мм"_s},
      {"formula tiny",      [&] { return formula(u"=2.5E-10*$B$1"_s); },
                            u"=2.5E-10*$B$1 | =2.5E-10*R1C2 | 5,25E-09"_s},
      {"CLng(\"20\")",      [] { return QString::number(vb::CLng(u"20"_s)); },          u"20"_s},
      {"CInt(\"2,5\")",     [] { return QString::number(vb::CInt(vb::CDbl(u"2,5"_s))); }, u"2"_s},
      {"Round(2.5)",        [] { return QString::number(vb::Round(2.5)); },             u"2"_s},
      {"Round(2.675, 2)",   [] { return QString::number(vb::Round(2.675, 2)); },        u"2.68"_s},
      {"CStr(0.1)",         [] { return vb::CStrDbl(0.1); },                            u"0,1"_s},
      {"CStr(1.5E+20)",     [] { return vb::CStrDbl(1.5e20); },                         u"1,5E+20"_s},
      {"CStr(1E-05)",       [] { return vb::CStrDbl(1e-5); },                           u"1E-05"_s},
      {"CStr(0.1!)",        [] { return vb::CStrSng(0.1f); },                           u"0,1"_s},
      {"CDbl(0.1!)",        [] { return QString::number(vb::CDblSng(0.1f), 'g', 17); }, u"0.10000000000000001"_s},
      {"Format #,##0.00",   [] { return vb::Format(1234.5, u"#,##0.00"_s); },           u"1 234,50"_s.replace(u' ', kNbsp)},
      {"Format 0.00",       [] { return vb::Format(0.125, u"0.00"_s); },                u"0,13"_s},
      {"numeric prefix",    [] { return QString::number(vb::NumericPrefix(u"12.5 мм"_s)); }, u"12.5"_s},
      // clang-format on
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(r.got(), r.expected);
  }
}

class NumberConversionsInLocale : public testing::TestWithParam<const char*> {};

TEST_P(NumberConversionsInLocale, GiveTheSameTable) {
  const QString locale = QString::fromLatin1(GetParam());
  const testsupport::LocaleRun run =
      testsupport::runInLocale(locale, u"NumberConversions.OneTableInEveryLocale"_s);
  if (!run.available) {
    // The users' locale must be there (scripts/install-deps generates it); the others only widen
    // the check.
    if (locale == u"ru_RU.UTF-8") FAIL() << "the C library has no locale ru_RU.UTF-8";
    GTEST_SKIP() << "the C library has no locale " << GetParam();
  }
  EXPECT_TRUE(run.passed) << run.output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Locales, NumberConversionsInLocale,
                         testing::Values("ru_RU.UTF-8", "C.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
                         });

}  // namespace
