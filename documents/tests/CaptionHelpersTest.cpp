// Caption language, vertical alignment, font sizes and the small cell and text helpers.

#include "documents/tests/OstrimFixture.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

class Captions : public OstrimFixture {};

TEST_F(Captions, RusOrEng) {
  struct Case {
    const char* language;
    QString in, out;
  } cases[] = {
      {"0", u"Лист"_s, u"Лист"_s},
      {"1", u"Лист"_s, u"Page"_s},
      {"0", u"Page"_s, u"Лист"_s},
      {"0", u"Approved"_s, u"Утв."_s},
      {"1", u"Утвержден"_s, u"Approved"_s},
      {"1", u"Утв."_s, u"Approved"_s},
      {"1", u"Приме-\nчание"_s, u"Remark"_s},
      {"1", u"Приме- чание"_s, u"Приме- чание"_s},
      {"1", u"лист"_s, u"лист"_s},
      {"0", u" Лист"_s, u" Лист"_s},
      {"1", u"Листы"_s, u"Листы"_s},
      {"2", u"Формат"_s, u"Size"_s},
      {"2", u"Формат А4"_s, u"Size A4"_s},
      {"0", u"Size A4"_s, u"Формат А4"_s},
      {"", u"Зона"_s, u"Zone"_s},
      {"1", u"Взам. инв. №"_s, u"Insted inv. №"_s},
      {"0", u"Referential №"_s, u"Справ. №"_s},
      {"1", QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in.toStdString() + " / " + c.language);
    frame::settings.LanguageSpec = QString::fromLatin1(c.language);
    EXPECT_EQ(ostrim.RusOrEng(c.in), c.out);
  }
  // "Формат А4" is all Cyrillic: with a Latin A it is not a caption.
  frame::settings.LanguageSpec = u"1"_s;
  EXPECT_EQ(ostrim.RusOrEng(u"Формат A4"_s), u"Формат A4"_s);
}

TEST_F(Captions, VerticAlignByUser) {
  struct Case {
    const char* setting;
    xl::XlVAlign align;
  } cases[] = {{"0", xl::XlVAlign::Bottom},
               {"1", xl::XlVAlign::Center},
               {"2", xl::XlVAlign::Top},
               {"3", xl::XlVAlign::Bottom},
               {"-1", xl::XlVAlign::Bottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    ostrim.VerticAlign(QString::fromLatin1(c.setting));
    EXPECT_EQ(ostrim.VerticAlignByUser(), c.align);
  }
}

TEST_F(Captions, FontSizeByFontName) {
  struct Case {
    const char* font;
    float other, size;
  } cases[] = {{"Arial", 0, 12},           {"Calibri", 0, 14}, {"GOST type A", 0, 16},
               {"Arial Narrow", 0, 15},    {"arial", 0, 12},   {"Times New Roman", 11, 11},
               {"Times New Roman", 0, 12}, {"", 0, 12},        {"Calibri", 11, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font);
    EXPECT_FLOAT_EQ(
        OstrimTestAccess::FontSizeByFontName(ostrim, QString::fromLatin1(c.font), 12, 14, 16, 15, c.other),
        c.size);
  }
}

TEST_F(Captions, FontSizeByLength) {
  struct Case {
    QString text;
    qint32 length;
    double size;
  } cases[] = {{QString(), 0, 20},
               {u"1234567890"_s, 10, 20},
               {u"12345678901"_s, 11, 10},
               {u"АБВГДЕЖЗИЙКЛ"_s, 12, 10},
               {u"1234567890123"_s, 13, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const xl::Range cell = sheet.range(u"B2"_s);
    cell.clear();
    cell.font().setSize(20);
    sheet.range(u"B2"_s).setNumberFormat(u"@"_s);
    if (!c.text.isEmpty()) cell.setValueLiteral(c.text);
    EXPECT_EQ(OstrimTestAccess::FontSizeByLength(ostrim, cell, u"Times New Roman"_s), c.length);
    EXPECT_DOUBLE_EQ(cell.font().size(), c.size);
  }
}

TEST_F(Captions, VarToText) {
  EXPECT_EQ(OstrimTestAccess::VarToText(xl::Value(), false), QString());
  EXPECT_EQ(OstrimTestAccess::VarToText(xl::Value(xl::ErrorValue::Div0), true), QString());
  EXPECT_EQ(OstrimTestAccess::VarToText(xl::Value(5), false), u"5"_s);
  EXPECT_EQ(OstrimTestAccess::VarToText(xl::Value(2.5), false), u"2,5"_s);
  EXPECT_EQ(OstrimTestAccess::VarToText(xl::Value(u" a b "_s), false), u" a b "_s);
  EXPECT_EQ(OstrimTestAccess::VarToText(xl::Value(u" a b "_s), true), u"a b"_s);
  EXPECT_EQ(OstrimTestAccess::VarToText(xl::Value(u"\ta\n"_s), true), u"\ta\n"_s);  // blanks only
  // A cell showing an error value.
  sheet.range(u"A1"_s).setValue(u"=1/0"_s);
  EXPECT_EQ(OstrimTestAccess::VarToText(sheet.range(u"A1"_s).value(), false), QString());
}

TEST_F(Captions, TextHelpers) {
  EXPECT_EQ(OstrimTestAccess::DoubleSpacesRemove(u"a    b   c d"_s), u"a b c d"_s);
  EXPECT_EQ(OstrimTestAccess::DoubleSpacesRemove(u" a b "_s), u" a b "_s);
  EXPECT_EQ(OstrimTestAccess::DoubleSpacesRemove(u"  "_s), u" "_s);
  EXPECT_EQ(OstrimTestAccess::StringRepeat(2, u"\r\n"_s), u"\r\r"_s);
  EXPECT_EQ(OstrimTestAccess::StringRepeat(1, u"\r\n"_s), u"\r"_s);
  EXPECT_EQ(OstrimTestAccess::StringRepeat(0, u"\r\n"_s), QString());
  EXPECT_EQ(OstrimTestAccess::StringRepeat(3, QString()), QString());
}

TEST_F(Captions, BorderTopDouble) {
  const xl::Range r = sheet.range(u"B2:D4"_s);
  r.borders(xl::XlBordersIndex::EdgeBottom).setLineStyle(xl::XlLineStyle::Continuous);
  OstrimTestAccess::BorderTopDouble(ostrim, r);
  EXPECT_EQ(r.borders(xl::XlBordersIndex::EdgeTop).lineStyle(), xl::XlLineStyle::Double);
  EXPECT_EQ(r.borders(xl::XlBordersIndex::EdgeTop).weight(), xl::XlBorderWeight::Thick);
  EXPECT_EQ(r.borders(xl::XlBordersIndex::EdgeBottom).lineStyle(), xl::XlLineStyle::Continuous);
  EXPECT_EQ(r.borders(xl::XlBordersIndex::EdgeLeft).lineStyle(), xl::XlLineStyle::None);
}

TEST_F(Captions, PanelText) {
  struct Panel : platform::ui::StatusPanel {
    QString t;
    void setText(const QString& text) override { t = text; }
    QString text() const override { return t; }
  } panel;
  ostrim.PanelText(&panel, u"Формирование..."_s);
  EXPECT_EQ(panel.text(), u"Формирование..."_s);
  ostrim.PanelText(nullptr, u"ничего"_s);  // no panel: nothing happens
}

TEST_F(Captions, HeadRangeFormat) {
  ostrim.VerticAlign(u"1"_s);
  ostrim.DocFontItalic(true);
  const xl::Range r = sheet.range(u"A1:C3"_s);
  r.setHorizontalAlignment(xl::XlHAlign::Right);
  OstrimTestAccess::HeadRangeFormat(ostrim, r, u"GOST type A"_s, false);
  EXPECT_TRUE(r.font().italic());
  EXPECT_DOUBLE_EQ(r.font().size(), 16);
  EXPECT_EQ(r.verticalAlignment(), xl::XlVAlign::Center);
  EXPECT_EQ(r.horizontalAlignment(), xl::XlHAlign::Right);
  OstrimTestAccess::HeadRangeFormat(ostrim, r, u"GOST type A"_s, true);
  EXPECT_EQ(r.horizontalAlignment(), xl::XlHAlign::Left);
}

}  // namespace
