// clsFunc: designations, material quantities, standard products, fixed-length texts, names of blanks.

#include <gtest/gtest.h>

#include "frame/Func.h"

namespace {
const QStringList kDefaultStd = QStringLiteral("ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS").split(u',');
}

TEST(FuncBaseOboz, SplitsDesignations) {
  clsFunc f;
  struct Case {
    QString text, result, base, version, code;
  } cases[] = {
      {u"АБВГ.123456.789-01 СБ"_qs, u"АБВГ.123456.789 СБ"_qs, u"АБВГ.123456.789"_qs, u"01"_qs, u"СБ"_qs},
      {u"АБВГ.123456.789-01"_qs, u"АБВГ.123456.789"_qs, u"АБВГ.123456.789"_qs, u"01"_qs, u""_qs},
      {u"  АБВГ.123456.789-01  "_qs, u"АБВГ.123456.789"_qs, u"АБВГ.123456.789"_qs, u"01"_qs, u""_qs},
      {u"АБВГ.123456.789 СБ"_qs, u"АБВГ.123456.789 СБ"_qs, u"АБВГ.123456.789"_qs, u""_qs, u"СБ"_qs},
      {u"АБВГ.123456.789-12.05"_qs, u"АБВГ.123456.789"_qs, u"АБВГ.123456.789"_qs, u"12.05"_qs, u""_qs},
      {u"АБВГ.123456.789—001 СБ"_qs, u"АБВГ.123456.789 СБ"_qs, u"АБВГ.123456.789"_qs, u"001"_qs, u"СБ"_qs},
      // Hyphens before em dashes: a hyphen earlier in the base takes the cut.
      {u"АБ-ВГ.123456.789—01"_qs, u"АБ"_qs, u"АБ"_qs, u"ВГ.123456.789—01"_qs, u""_qs},
      // No hyphen or em dash before the first blank.
      {u"АБВГ 123-01"_qs, u"АБВГ 123-01"_qs, u"АБВГ"_qs, u""_qs, u"123-01"_qs},
      // Without blank and version: the base is the first 15 characters.
      {u"АБВГ.123456.789СБ"_qs, u"АБВГ.123456.789СБ"_qs, u"АБВГ.123456.789"_qs, u""_qs, u""_qs},
      {u"ABC"_qs, u"ABC"_qs, u"ABC"_qs, u""_qs, u""_qs},
      // RU.????.#####: the whole text is the base, the code the part after the last blank.
      {u"RU.ABCD.12345-01 ТУ 5"_qs, u"RU.ABCD.12345-01 ТУ 5"_qs, u"RU.ABCD.12345-01 ТУ 5"_qs, u""_qs,
       u"5"_qs},
      {u""_qs, u""_qs, u""_qs, u""_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString base = u"old"_qs, version = u"old"_qs, code = u"old"_qs;
    EXPECT_EQ(f.BaseOboz(c.text, &base, &version, &code), c.result);
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(version, c.version);
    EXPECT_EQ(code, c.code);
  }
}

TEST(FuncMaterials, QuantityBroughtToAReadableUnit) {
  clsFunc f;
  struct Case {
    float value;
    QString unit;
    bool metres, kilograms, decimetres2;
    QString text, finalUnit;
  } cases[] = {
      {2500, u"mm"_qs, false, false, false, u"2,5"_qs, u"м"_qs},  // mm → мм → 250 см → 2,5 м
      {0.05f, u"кг"_qs, false, false, false, u"50"_qs, u"г"_qs},
      {25000, u"мм2"_qs, false, false, false, u"2,5"_qs, u"дм2"_qs},
      {0.5f, u"m^3"_qs, false, false, false, u"500"_qs, u"дм3"_qs},
      {150, u"м2"_qs, false, false, false, u"0,001"_qs, u"км2"_qs},  // 0,00015 км2 shows its least
      {2500, u"мм"_qs, true, false, false, u"2,5"_qs, u"м"_qs},
      {50, u"мм"_qs, true, false, false, u"0,05"_qs, u"м"_qs},
      {500, u"г"_qs, false, true, false, u"0,5"_qs, u"кг"_qs},
      {50, u"г"_qs, false, true, false, u"0,05"_qs, u"кг"_qs},
      {5, u"см2"_qs, false, false, true, u"0,05"_qs, u"дм2"_qs},
      {12, u"шт"_qs, false, false, false, u"12"_qs, u"шт"_qs},
      {0, u"мм"_qs, false, false, false, u"0"_qs, u"мм"_qs},
      {5, u""_qs, false, false, false, u"0"_qs, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((QString::number(c.value) + u' ' + c.unit).toStdString());
    QString unit = c.unit;
    EXPECT_EQ(f.FormatedMaterialQuantity(c.value, unit, c.metres, c.kilograms, c.decimetres2), c.text);
    EXPECT_EQ(unit, c.finalUnit);
  }
}

TEST(FuncMaterials, ValueKeepsTheDecimalsItsTextAsksFor) {
  clsFunc f;
  struct Case {
    float value;
    QString text;
  } cases[] = {
      {1234.5f, u"1235"_qs}, {0.0004f, u"0,001"_qs}, {12.5f, u"12,5"_qs},  {1.25f, u"1,25"_qs},
      {0.125f, u"0,125"_qs}, {123.5f, u"123,5"_qs},  {123.25f, u"123"_qs}, {5, u"5"_qs},
      {0.1f, u"0,1"_qs},     {-3, u"0,001"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(f.FormatedMaterialValue(c.value), c.text);
  }
}

TEST(FuncMaterials, StandardProduct) {
  clsFunc f;
  struct Case {
    QString name;
    QStringList list;
    bool standard;
    QString stan;
  } cases[] = {
      {u"Болт М8 ГОСТ 7798-70"_qs, kDefaultStd, true, u"ГОСТ"_qs},
      {u"Шайба 8 ОСТ1 34507"_qs, {u"ГОСТ"_qs, u"ОСТ"_qs}, true, u"ОСТ"_qs},
      {u"Кольцо-ОСТ"_qs, {u"DIN"_qs, u"ISO"_qs}, true, u"DIN"_qs},  // "-ОСТ" decides on the first entry
      {u"Болт ГОСТ"_qs, kDefaultStd, false, u""_qs},                // no digit after the abbreviation
      {u"Кольцо-ОСТ 5"_qs, {}, false, u""_qs},
      {u"Винт [DIN] 912"_qs, {u"[DIN]"_qs}, true, u"[DIN]"_qs},  // an entry is no pattern
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QString stan = u"old"_qs;
    EXPECT_EQ(f.StandardProduct(c.name, c.list, &stan), c.standard);
    EXPECT_EQ(stan, c.stan);
  }
}

TEST(FuncTexts, StrConWritesIntoAFixedLength) {
  clsFunc f;
  struct Case {
    qsizetype length;
    std::vector<QString> texts;
    QString result;
  } cases[] = {
      {10, {u"ab"_qs, u"cd"_qs}, u"abcd      "_qs},
      {10, {u""_qs, u"cd"_qs}, u"          "_qs},
      {10, {u"abc"_qs, u""_qs, u"zz"_qs}, u"abc       "_qs},
      {5, {u"abc"_qs, u"defg"_qs}, u"abcde"_qs},
      {0, {u"abc"_qs}, u""_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result.toStdString());
    QString target(c.length, u'X');
    if (c.texts.size() == 2)
      f.StrCon(target, {c.texts[0], c.texts[1]});
    else if (c.texts.size() == 3)
      f.StrCon(target, {c.texts[0], c.texts[1], c.texts[2]});
    else
      f.StrCon(target, {c.texts[0]});
    EXPECT_EQ(target, c.result);
  }
  QString target(20, u'X');
  f.StrCon(target, {u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs, u"e"_qs, u"f"_qs, u"g"_qs, u"h"_qs, u"i"_qs, u"j"_qs,
                    u"k"_qs, u"l"_qs, u"m"_qs, u"n"_qs, u"o"_qs});
  EXPECT_EQ(target, u"abcdefghijklmn      "_qs);  // fourteen texts at most
}

TEST(FuncTexts, NameOfABlank) {
  clsFunc f;
  struct Case {
    QString name, head, after;
  } cases[] = {
      {u"Болт М8 Сталь 45"_qs, u"Болт М8"_qs, u"Сталь 45"_qs},
      {u"Болт"_qs, u"Болт"_qs, u""_qs},
      {u"Лист Б-ПН-0,8 ГОСТ"_qs, u"Лист Б-ПН-0,8 ГОСТ"_qs, u""_qs},
      {u"Труба (Заготовка для АБВ)"_qs, u"Труба"_qs, u"(Заготовка для АБВ)"_qs},
      {u"Plate Steel 45"_qs, u"Plate Steel 45"_qs, u""_qs},  // the second letter must be Cyrillic
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QString after = u"old"_qs;
    EXPECT_EQ(f.NaimFrom_WD_Zagot(c.name, &after), c.head);
    EXPECT_EQ(after, c.after);
  }
  EXPECT_EQ(f.ZAGOTOV_DLYA(), u" (Заготовка для "_qs);
}
