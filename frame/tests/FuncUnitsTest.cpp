// clsFunc: look-alike letters, units, quantities and masses, whole numbers from texts.

#include <gtest/gtest.h>

#include "frame/Func.h"

TEST(FuncLetters, LookAlikesUnified) {
  clsFunc f;
  EXPECT_EQ(f.LettersRusToEng(u"АВСЕНКМОРТХ абв ЖЯ"_qs), u"ABCEHKMOPTX абв ЖЯ"_qs);
  EXPECT_EQ(f.LettersToNumeric(u"ОOILЗЧ оo"_qs), u"001134 оo"_qs);
}

TEST(FuncUnits, UnitsAtTheEndAndTheStart) {
  clsFunc f;
  struct End {
    QString text, unit;
    bool mass, length, area, volume;
  } ends[] = {
      {u"5 кг"_qs, u"кг"_qs, true, false, false, false}, {u"12 м2"_qs, u"м2"_qs, false, false, true, false},
      {u"3 ММ"_qs, u"мм"_qs, false, true, false, false}, {u"1 дм3"_qs, u"дм3"_qs, false, false, false, true},
      {u"2 т"_qs, u"т"_qs, true, false, false, false},   {u"7 мкм"_qs, u"км"_qs, false, true, false, false},
      {u"12"_qs, u""_qs, false, false, false, false},    {u""_qs, u""_qs, false, false, false, false},
  };
  for (const End& e : ends) {
    SCOPED_TRACE(e.text.toStdString());
    bool mass = true, length = true, area = true, volume = true;
    EXPECT_EQ(f.UnitFromEndString(e.text, &mass, &length, &area, &volume), e.unit);
    EXPECT_EQ(mass, e.mass);
    EXPECT_EQ(length, e.length);
    EXPECT_EQ(area, e.area);
    EXPECT_EQ(volume, e.volume);
  }
  struct Begin {
    QString text, unit;
  } begins[] = {
      {u"mm 12"_qs, u"мм"_qs}, {u"cm2"_qs, u"см2"_qs}, {u"КГ на метр"_qs, u"кг"_qs},
      {u"кг/м"_qs, u""_qs},    {u"шт"_qs, u""_qs},     {u""_qs, u""_qs},
  };
  for (const Begin& b : begins) {
    SCOPED_TRACE(b.text.toStdString());
    EXPECT_EQ(f.UnitFromBeginString(b.text), b.unit);
  }
}

TEST(FuncUnits, QuantitiesInACommonUnit) {
  clsFunc f;
  struct Case {
    QString text, compareIn;
    float value;
    QString unit;
  } cases[] = {
      {u"2 т"_qs, u"кг"_qs, 2000, u"кг"_qs},     {u"3 км"_qs, u"м"_qs, 3000, u"м"_qs},
      {u"5 кг"_qs, u"м"_qs, -1, u"кг"_qs},       {u"12 м2"_qs, u"см2"_qs, 120000, u"см2"_qs},
      {u"1 дм3"_qs, u"см3"_qs, 1000, u"см3"_qs}, {u"250 г"_qs, u"кг"_qs, 0.25f, u"кг"_qs},
      {u"1,5 мм"_qs, u"см"_qs, 0.15f, u"м"_qs},  {u"5 штук"_qs, u"кг"_qs, 0, u""_qs},
      {u""_qs, u"кг"_qs, 0, u"old"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString unit = u"old"_qs;
    EXPECT_FLOAT_EQ(f.NumberWithUnitForCompare(c.text, &unit, c.compareIn), c.value);
    EXPECT_EQ(unit, c.unit);
  }

  struct Eq {
    QString a, b;
    bool equal;
  } eqs[] = {
      {u"2"_qs, u"2"_qs, true},    {u"2 "_qs, u" 2"_qs, true},      {u"1,5"_qs, u"1,5"_qs, true},
      {u""_qs, u""_qs, false},     {u"2 шт"_qs, u"2 шт"_qs, false}, {u"2"_qs, u"3"_qs, false},
      {u"2"_qs, u"2,0"_qs, false},
  };
  for (const Eq& e : eqs) {
    SCOPED_TRACE((e.a + u'|' + e.b).toStdString());
    EXPECT_EQ(f.QuantityIsEqual(e.a, e.b), e.equal);
  }
}

TEST(FuncUnits, MetresAndKilogramsAsPlainNumbers) {
  clsFunc f;
  struct Case {
    QString text, metres, kilograms;
  } cases[] = {
      {u"250 мм"_qs, u"0,25"_qs, u"250 мм"_qs},      {u"5 м"_qs, u"5"_qs, u"5 м"_qs},
      {u"3 мм3"_qs, u"0,000000003"_qs, u"3 мм3"_qs},  // fixed point, never "3E-09"
      {u"2 ДМ2"_qs, u"0,02"_qs, u"2 ДМ2"_qs},        {u"5 кг"_qs, u"5 кг"_qs, u"5 кг"_qs},
      {u"500 г"_qs, u"500 г"_qs, u"0,5"_qs},         {u"2 т"_qs, u"2 т"_qs, u"2000"_qs},
      {u"3 мг"_qs, u"3 мг"_qs, u"0,000003"_qs},      {u"250"_qs, u"250"_qs, u"250"_qs},
      {u"0 мм"_qs, u"0 мм"_qs, u"0 мм"_qs},          {u"5 шт"_qs, u"5 шт"_qs, u"5 шт"_qs},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(f.DimentionInM(c.text), c.metres);
    EXPECT_EQ(f.MassInKG(c.text), c.kilograms);
  }
}

TEST(FuncUnits, MassWithAFittingUnit) {
  clsFunc f;
  struct Case {
    double kg;
    bool inKg, inG, withoutKg, withoutMg;
    QString text, unit;
    qint32 decimals;
  } cases[] = {
      {0.0025, true, true, false, false, u"2,5 г"_qs, u"г"_qs, 1},
      {1234.5, true, true, false, false, u"1,2 т"_qs, u"т"_qs, 1},
      {12, true, true, false, false, u"12 кг"_qs, u"кг"_qs, 0},
      {5, true, true, false, false, u"5 кг"_qs, u"кг"_qs, 0},
      {5.25, true, true, false, false, u"5,2 кг"_qs, u"кг"_qs, 1},  // a half to even
      {0.5, true, true, false, false, u"0,5 кг"_qs, u"кг"_qs, 1},
      {0.25, true, true, false, false, u"0,25 кг"_qs, u"кг"_qs, 2},
      {0.05, true, true, false, false, u"50 г"_qs, u"г"_qs, 0},
      {0.007, true, true, false, false, u"7 г"_qs, u"г"_qs, 0},
      {0.0005, true, true, false, false, u"0,50 г"_qs, u"г"_qs, 2},
      {5e-5, true, true, false, false, u"0,05 г"_qs, u"г"_qs, 2},
      {5.5e-5, true, true, false, false, u"0,055 г"_qs, u"г"_qs, 3},
      {5e-6, true, true, false, false, u"5,0 мг"_qs, u"мг"_qs, 1},
      {5e-6, true, true, false, true, u"0,005 г"_qs, u"г"_qs, 3},
      {5.5e-6, true, true, false, true, u"0,0055 г"_qs, u"г"_qs, 4},
      {5e-7, true, true, false, false, u"0,50 мг"_qs, u"мг"_qs, 2},
      {5e-7, true, true, false, true, u"0,0005 г"_qs, u"г"_qs, 4},
      {500, true, true, false, false, u"0,50 т"_qs, u"т"_qs, 2},
      {5e4, true, true, false, false, u"50,00 т"_qs, u"т"_qs,
       2},  // the band's pattern matches its two decimals
      {5e5, true, true, false, false, u"0,50 кт"_qs, u"кт"_qs, 2},
      {1e7, true, true, false, false, u""_qs, u""_qs, 0},
      {5e-8, true, true, false, false, u""_qs, u""_qs, 0},
      {-1, true, true, false, false, u""_qs, u""_qs, 0},
      {0, true, true, false, false, u""_qs, u""_qs, 0},
      {12, true, true, true, false, u"12"_qs, u"кг"_qs, 0},
      // Kilograms only, grams only.
      {0.0025, true, false, false, false, u"0,0025 кг"_qs, u"кг"_qs, 4},
      {0.00001, true, false, false, false, u"0,0001 кг"_qs, u"кг"_qs, 4},
      {1234.5, true, false, false, false, u"1234,5000 кг"_qs, u"кг"_qs, 4},
      {0.0025, false, true, false, false, u"2,50 г"_qs, u"г"_qs, 2},
      {12, false, false, false, false, u"12 кг"_qs, u"кг"_qs, 0},  // neither: free
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kg);
    QString unit = u"old"_qs;
    qint32 decimals = -1;
    EXPECT_EQ(f.MassWithUnit(c.kg, c.inKg, c.inG, c.withoutKg, &unit, &decimals, c.withoutMg), c.text);
    EXPECT_EQ(unit, c.unit);
    EXPECT_EQ(decimals, c.decimals);
  }
}

TEST(FuncNumbers, StrToLong) {
  clsFunc f;
  struct Case {
    QString text;
    qint32 value;
  } cases[] = {
      {u""_qs, 0},    {u"abc"_qs, 0},   {u"3000000000"_qs, 0},
      {u"12"_qs, 12}, {u" 12 "_qs, 12}, {u"2,5"_qs, 2},
      {u"3,5"_qs, 4}, {u"-7"_qs, -7},   {u"2147483647"_qs, 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(f.StrToLong(c.text), c.value);
  }
}
