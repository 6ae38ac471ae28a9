// The first sheet of a formed A3 register: the customer's index, the signature rows, the approval
// mark, the name with the register's title, sized by the font; and a document without a list row,
// whose cells show its texts as typed.

#include "documents/tests/FormingA3Fixture.h"

using namespace Qt::StringLiterals;
using ostrim_test::FormingA3Fixture;

namespace {

class PageA3First : public FormingA3Fixture {};

TEST_F(PageA3First, FieldsOfTheFirstSheetBySettingsTextsAndFont) {
  const QString k12 = u"Абвгдежзийкл"_s, k15 = u"Абвгдежзийклмно"_s;
  const QString kFourLines = u"Блок\r\nпитания\r\nвторичный\r\nимпульсный"_s;
  const struct Case {
    const char* name;
    QString font, icusSize, icusAlign, surname, titYes, naim;
    double icusPt;
    xl::XlHAlign align;
    double surnamePt;
    QString surnameArea;
    bool themed;
    double namePt;
  } cases[] = {
      {"defaults", u"Arial"_s, QString(), u"0"_s, k12, QString(), u"Блок питания"_s, 18, xl::XlHAlign::Left,
       10, u"AD31:AE31"_s, false, 13},
      {"index 14 pt, right", u"Arial"_s, u"14"_s, u"1"_s, k15, QString(), u"Блок питания"_s, 14,
       xl::XlHAlign::Right, 8, u"AD31:AF31"_s, false, 13},
      {"index centred, title page", u"Arial"_s, QString(), u"2"_s, k12, u"1"_s, kFourLines, 18,
       xl::XlHAlign::Center, 10, u"AD31:AE31"_s, true, 11},
      {"Calibri", u"Calibri"_s, QString(), u"0"_s, k12, QString(), u"Блок питания"_s, 20, xl::XlHAlign::Left,
       10, u"AD31:AE31"_s, false, 14},
      {"Calibri, four lines", u"Calibri"_s, QString(), u"0"_s, k12, QString(), kFourLines, 20,
       xl::XlHAlign::Left, 10, u"AD31:AE31"_s, false, 11},
      {"GOST type A", u"GOST type A"_s, QString(), u"0"_s, k12, QString(), u"Блок питания"_s, 22,
       xl::XlHAlign::Left, 10, u"AD31:AE31"_s, false, 18},
      {"GOST type A, four lines", u"GOST type A"_s, QString(), u"0"_s, k12, QString(), kFourLines, 22,
       xl::XlHAlign::Left, 10, u"AD31:AE31"_s, false, 11},
      {"Arial Narrow", u"Arial Narrow"_s, QString(), u"0"_s, k12, QString(), u"Блок питания"_s, 20,
       xl::XlHAlign::Left, 10, u"AD31:AE31"_s, false, 14},
      {"Arial Narrow, four lines", u"Arial Narrow"_s, QString(), u"0"_s, k12, QString(), kFourLines, 20,
       xl::XlHAlign::Left, 10, u"AD31:AE31"_s, false, 9},
      {"another font takes Arial's sizes", u"Times New Roman"_s, QString(), u"0"_s, k12, QString(),
       kFourLines, 18, xl::XlHAlign::Left, 10, u"AD31:AE31"_s, false, 11},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc = book.addWorksheet();
    doc.setName(u"АБВГ.468000.%1"_s.arg(++n, 3, 10, QChar(u'0')));
    ad.aOboz(doc.name());
    ad.aNaim(c.naim);
    ad.aDesi(c.surname);
    ad.TitYes(c.titYes);
    ostrim.IcusFontSize(c.icusSize);
    ostrim.IcusAlignIndex(c.icusAlign);
    Entry(DocumentState::VPA_EDIT, 5);
    FormingOptions o;
    o.fontName = c.font;
    ASSERT_TRUE(Form(o).has_value());
    EXPECT_EQ(Size(u"AH27"_s), c.icusPt);
    EXPECT_EQ(doc.range(u"AH27"_s).horizontalAlignment(), c.align);
    EXPECT_EQ(Text(u"AD31"_s), c.surname);
    EXPECT_EQ(Size(u"AD31"_s), c.surnamePt);
    EXPECT_EQ(Area(u"AD31"_s), c.surnameArea);
    if (c.themed)
      EXPECT_EQ(doc.range(u"AB26"_s).font().themeColor(), static_cast<int>(xl::XlThemeColor::Dark1));
    else
      EXPECT_EQ(doc.range(u"AB26"_s).font().colorIndex(), static_cast<int>(xl::XlColorIndex::Automatic));
    EXPECT_EQ(Size(u"AH31"_s), c.namePt);
    EXPECT_EQ(Text(u"AH31"_s),
              QString(c.naim).replace(u"\r\n"_s, u"\n"_s) + u"\nВедомость покупных изделий"_s);
  }
  EXPECT_EQ(messages->texts(), QStringList());
}

// Without a list row every cell shows the attribute's text as typed: never a formula built
// around it, never one read from it.
TEST_F(PageA3First, WithoutAListRowTheTextsAreShownAsTyped) {
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::VPA_EDIT, u"Arial"_s, false));
  for (int r = 3; r <= 10; ++r) doc.cells(r, 2).setValueLiteral(u"Строка %1"_s.arg(r));
  clsAttDoc typed;
  typed.aOboz(u"=1+1"_s);
  typed.aNaim(u"Корпус \"А\""_s);
  typed.aPerv(u"АБВГ.301261.001"_s);
  typed.aProj(u"ПР-1"_s);
  typed.aDesi(u"=A1"_s);
  ad = typed;
  ASSERT_EQ(Form(), 1);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_FALSE(doc.range(u"AH31"_s).hasFormula());
  EXPECT_EQ(Text(u"AH31"_s), u"Корпус \"А\"\nВедомость покупных изделий"_s);
  EXPECT_FALSE(doc.range(u"AH28"_s).hasFormula());
  EXPECT_EQ(Text(u"AH28"_s), u"=1+1"_s);
  EXPECT_FALSE(doc.range(u"B1"_s).hasFormula());
  EXPECT_EQ(Text(u"B1"_s), u"АБВГ.301261.001     ПР-1"_s);
  EXPECT_EQ(Text(u"AD31"_s), u"=A1"_s);
  // A document without a sheet number starts at 1.
  EXPECT_EQ(Text(u"AQ32"_s), u"1"_s);
}

}  // namespace
