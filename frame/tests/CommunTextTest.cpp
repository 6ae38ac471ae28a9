// Commun's text and designation helpers.

#include <QDate>

#include <gtest/gtest.h>

#include "frame/AppInfo.h"
#include "frame/CommunText.h"
#include "frame/Messages.h"
#include "frame/Settings.h"
#include "frame/StdAbbrList.h"
#include "frame/tests/HelperTestSupport.h"

using helpertest::FakeCatalogue;
using helpertest::InstalledCatalogue;
using helpertest::RecordedMessages;

namespace {

class Box : public Commun::TextBox {
 public:
  Box(QString text, qint32 color) : m_text(std::move(text)), m_color(color) {}
  QString text() const override { return m_text; }
  void setText(const QString& text) override { m_text = text; }
  qint32 foreColor() const override { return m_color; }

 private:
  QString m_text;
  qint32 m_color;
};

// A parser that finds the document code «СБ» at the end of a designation, as the catalogue does.
std::shared_ptr<FakeCatalogue> parserWithCodes() {
  auto fake = std::make_shared<FakeCatalogue>();
  fake->oboz = [](const QString& s, Commun::ObozParts& parts) {
    if (s.endsWith(u"СБ")) parts.sCodeDoc = QStringLiteral("СБ");
    return s;
  };
  return fake;
}

}  // namespace

TEST(CommunSplitOboz, CutsBaseExecutionAndCode) {
  auto fake = parserWithCodes();
  InstalledCatalogue installed(fake);
  struct Case {
    QString text, base, execution, code;
  } cases[] = {
      {u"АБВГ.301.001-01"_qs, u"АБВГ.301.001"_qs, u"01"_qs, u""_qs},
      {u"АБВГ.301.001-01 СБ"_qs, u"АБВГ.301.001"_qs, u"01"_qs, u"СБ"_qs},
      {u"АБВГ.301.001—12.05"_qs, u"АБВГ.301.001"_qs, u"12.05"_qs, u""_qs},  // em dash
      {u"АБВГ.301.001-001"_qs, u"АБВГ.301.001"_qs, u"001"_qs, u""_qs},
      {u"  АБВГ.301.001СБ  "_qs, u"АБВГ.301.001"_qs, u""_qs, u"СБ"_qs},
      {u"АБВГ.301.001"_qs, u"АБВГ.301.001"_qs, u""_qs, u""_qs},
      {u""_qs, u""_qs, u""_qs, u""_qs},
      {u"   "_qs, u""_qs, u""_qs, u""_qs},
      // Hyphens are looked for before em dashes: the hyphen in the base wins.
      {u"АБВГ-1.001—01"_qs, u"АБВГ"_qs, u"1.001—01"_qs, u""_qs},
      // Several blanks: the base is the text before the last blank, the code the text after it.
      {u"АБВГ.301.001-01 СБ изм"_qs, u"АБВГ.301.001-01 СБ"_qs, u"01"_qs, u"изм"_qs},
      // Cuts that would come out negative keep the whole text and give no execution.
      {u"АБВ 301.001-01"_qs, u"АБВ 301.001-01"_qs, u""_qs, u""_qs},
      {u"АБВГ 301.001-01 СБ"_qs, u"АБВГ 301.001-01 СБ"_qs, u""_qs, u"СБ"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString base = u"old"_qs, execution = u"old"_qs, code = u"old"_qs;
    EXPECT_EQ(Commun::SplitOboz(c.text, &base, &execution, &code), c.base);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(execution, c.execution);
    EXPECT_EQ(code, c.code);
  }
  // The parser gets the trimmed text.
  EXPECT_TRUE(fake->parsed.contains(u"АБВГ.301.001СБ"_qs));
}

TEST(CommunSplitOboz, WithoutParserThereIsNoDocumentCodeFromIt) {
  InstalledCatalogue none(nullptr);
  QString code;
  EXPECT_EQ(Commun::SplitOboz(u"АБВГ.301.001СБ"_qs, nullptr, nullptr, &code), u"АБВГ.301.001СБ"_qs);
  EXPECT_TRUE(code.isEmpty());
  // The code after an execution number does not need the parser.
  EXPECT_EQ(Commun::SplitOboz(u"АБВГ.301.001-01 СБ"_qs, nullptr, nullptr, &code), u"АБВГ.301.001"_qs);
  EXPECT_EQ(code, u"СБ"_qs);
}

TEST(CommunDesignation, ExecutionNumbers) {
  struct Join {
    QString base, execution, result;
  } joins[] = {
      {u"АБВГ.301.001"_qs, u"00"_qs, u"АБВГ.301.001"_qs},
      {u"АБВГ.301.001"_qs, u"000"_qs, u"АБВГ.301.001"_qs},
      {u"АБВГ.301.001"_qs, u"00.00"_qs, u"АБВГ.301.001"_qs},
      {u"АБВГ.301.001"_qs, u""_qs, u"АБВГ.301.001"_qs},
      {u"АБВГ.301.001"_qs, u"01"_qs, u"АБВГ.301.001-01"_qs},
      {u""_qs, u"01"_qs, u""_qs},
  };
  for (const Join& j : joins) {
    SCOPED_TRACE((j.base + u'|' + j.execution).toStdString());
    EXPECT_EQ(Commun::JoinExecution(j.base, j.execution), j.result);
  }

  struct Ends {
    QString text;
    bool ends, withCode;
  } ends[] = {
      {u"АБВГ.301.001-1"_qs, false, false},    {u"АБВГ.301.001-0001"_qs, false, false},
      {u"АБВГ.301.001-001"_qs, true, false},   {u"АБВГ.301.001-01"_qs, true, false},
      {u"АБВГ.301.001—01"_qs, true, false},    {u"АБВГ.301.001-12.05"_qs, true, false},
      {u"АБВГ.301.001–01"_qs, false, false},  // an en dash is no execution separator
      {u"АБВГ.301.001-01 СБ"_qs, false, true}, {u"АБВГ.301.001—12.05 СБ"_qs, false, true},
      {u"АБВГ.301.001-01СБ"_qs, false, false},
  };
  for (const Ends& e : ends) {
    SCOPED_TRACE(e.text.toStdString());
    EXPECT_EQ(Commun::ObozEndsWithIsp(e.text), e.ends);
    EXPECT_EQ(Commun::ObozIspWithCode(e.text), e.withCode);
  }
}

TEST(CommunLines, OneLineSingleLineAndBreaks) {
  QString text = u"a\r\nb"_qs;
  EXPECT_EQ(Commun::OneLine(text), u"a b"_qs);
  EXPECT_EQ(text, u"a b"_qs);  // written back
  QString lone = u"  a\rb\n\nc  "_qs;
  EXPECT_EQ(Commun::OneLine(lone), u"a b c"_qs);

  EXPECT_EQ(Commun::SingleLine(u"a\nb"_qs), u"a\nb"_qs);
  EXPECT_EQ(Commun::SingleLine(u" a \r\n\r\n b "_qs), u"a b"_qs);
  EXPECT_EQ(Commun::SingleLine(QString()), QString());

  EXPECT_EQ(Commun::NormalizeBreaks(u"\r\na \r\n\r\n b\r\n"_qs, u"\r\n"_qs), u"a\r\nb"_qs);
  EXPECT_EQ(Commun::NormalizeBreaks(u"a  b\r\n"_qs, u"\r\n"_qs), u"a b"_qs);
  EXPECT_EQ(Commun::NormalizeBreaks(u" a "_qs, u"\r\n"_qs), u" a "_qs);  // not trimmed

  EXPECT_EQ(Commun::CollapseSpaces(u"  a   b "_qs), u" a b "_qs);
  EXPECT_EQ(Commun::StripKg(u"1,5 кг 2КГ 3Кг"_qs), u"1,5  2 3"_qs);
}

// A name over rows: a line ending in a hyphen right after a letter (a word broken there) runs on
// without a blank; any other line takes one blank.
TEST(CommunLines, NameJoinedOverRows) {
  const struct Case {
    QString name, line, joined;
  } cases[] = {
      {u"Блок пита-"_qs, u"ния основной"_qs, u"Блок пита-ния основной"_qs},
      {u"Лента-"_qs, u"шнур"_qs, u"Лента-шнур"_qs},
      {u"Cable-"_qs, u"tie"_qs, u"Cable-tie"_qs},
      {u"Блок"_qs, u"питания"_qs, u"Блок питания"_qs},
      {u"Блок -"_qs, u"сменный"_qs, u"Блок - сменный"_qs},  // a hyphen after a blank is a dash
      {u"Винт М3-"_qs, u"6g"_qs, u"Винт М3- 6g"_qs},         // after a digit: no broken word
      {u"-"_qs, u"1"_qs, u"- 1"_qs},                          // a hyphen alone is no broken word
      {QString(), u"Вал"_qs, u"Вал"_qs},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Commun::JoinNameLine(c.name, c.line), c.joined) << c.name.toStdString();
}

TEST(CommunFields, TextOrDefault) {
  Box red(u"12"_qs, 255);
  EXPECT_EQ(Commun::FieldTextOrDefault(red, u"7 кг"_qs), u" 12 "_qs);
  EXPECT_EQ(red.text(), u"12"_qs);

  Box empty(u"   "_qs, 0);
  EXPECT_EQ(Commun::FieldTextOrDefault(empty, u"1,5 кг"_qs), u"1,5"_qs);
  EXPECT_EQ(empty.text(), u"1,5"_qs);

  Box scale(u" 1:2 "_qs, 0);
  EXPECT_EQ(Commun::FieldTextOrDefault(scale, u"1:1"_qs), u"1:2"_qs);

  Box date(QString(), 0);
  const QString today = Commun::SetTodayDate(date);
  EXPECT_EQ(today, QDate::currentDate().toString(u"dd.MM.yy"_qs));
  EXPECT_EQ(date.text(), today);
  EXPECT_EQ(Commun::BlankFieldColor(), 153 + 256 * 205 + 65536 * 255);
}

TEST(CommunParamName, ChecksAndMessages) {
  const QString title = frame::appInfo().title;
  const QString plain = title;                   // caption of the plain box
  const QString boxed = Commun::TitleVersion();  // caption of the message box
  struct Case {
    QString name;
    bool valid;
    QString message;
    QString caption;
  } cases[] = {
      {u"Масса_1"_qs, true, {}, {}},
      {u"1abc"_qs, false, u"Имя параметра начинается не с буквы"_qs, boxed},
      {u"ёж"_qs, false, u"Имя параметра начинается не с буквы"_qs, boxed},  // Ё lies outside А-Я
      {u"a b"_qs, false, u"Имя параметра включает пробелы"_qs, plain},
      {u"ab-c"_qs, false, u"Имя параметра включает недопустимые символы"_qs, boxed},
      {QString(31, u'ж'), true, {}, {}},
      {QString(32, u'ж'), false, u"Длина имени параметра превышет 31 символ"_qs, plain},
      {u"  "_qs, true, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    {
      RecordedMessages messages;
      EXPECT_EQ(Commun::CheckParamName(c.name, true), c.valid);
      if (c.message.isEmpty()) {
        EXPECT_TRUE(messages.shown().isEmpty());
      } else {
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(messages.shown()[0].text, c.message);
        EXPECT_EQ(messages.shown()[0].caption, c.caption);
        EXPECT_EQ(messages.shown()[0].icon, platform::ui::Icon::Exclamation);
      }
    }
    RecordedMessages silent;
    // Without the report flag the name is taken untrimmed: blanks fail as blanks.
    EXPECT_EQ(Commun::CheckParamName(c.name, false), c.name == u"  "_qs ? false : c.valid);
    EXPECT_TRUE(silent.shown().isEmpty());
  }
  RecordedMessages silent;
  EXPECT_FALSE(Commun::CheckParamName(QString(), false));
  EXPECT_TRUE(Commun::CheckParamName(QString(), true));
}

TEST(CommunStdAbbr, OnlySwitchedOnAbbreviations) {
  struct Case {
    QString setting;
    QStringList list;
  } cases[] = {
      {u"ГОСТ,гост р,ISO,"_qs, {u"ГОСТ"_qs, u"ISO"_qs, u""_qs}},
      {u"гост"_qs, {u""_qs}},
      {u""_qs, {u""_qs}},
      {u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS"_qs,
       {u"ГОСТ"_qs, u"ГОСТ Р"_qs, u"ОСТ"_qs, u"СТО"_qs, u"СТП"_qs, u"ANSI"_qs, u"BSI"_qs, u"DIN"_qs, u"GB"_qs,
        u"ISO"_qs, u"JIS"_qs}},
      {u" ГОСТ ,iso"_qs, {u" ГОСТ "_qs}},  // parts are not trimmed
  };
  const QString saved = frame::settings.AbbreviationsOfStandards;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting.toStdString());
    frame::settings.AbbreviationsOfStandards = c.setting;
    Commun::BuildStdAbbrList();
    EXPECT_EQ(Commun::gStdAbbrList, c.list);
  }
  frame::settings.AbbreviationsOfStandards = saved;
  Commun::BuildStdAbbrList();
}

TEST(CommunNumbers, ValueFromExponentText) {
  struct Case {
    QString text;
    double value;
  } cases[] = {
      {u"1.5E+3"_qs, 1500}, {u"2E-2"_qs, 0.02}, {u"12,5"_qs, 12.5}, {u"1.5"_qs, 1.5},
      {u"abc"_qs, 0},       {u""_qs, 0},        {u"xE+3"_qs, 0},    {u"1,5E+400"_qs, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_DOUBLE_EQ(Commun::ValFromExpText(c.text), c.value);
  }
}
