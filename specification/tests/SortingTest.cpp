// Sorting of complexes, assemblies and parts by designation: the organisation's own designations
// placed by the setting, continuation rows kept with their item, equal keys in their order,
// values of their own types, blocks in order left untouched, other sections never reordered.

#include "specification/tests/RowOperationsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class Sorting : public RowOperationsFixture {
 protected:
  // "Детали" out of order, with a continuation row, an empty row between items and a
  // designation without a number; then unsorted standard items.
  xl::Worksheet PartsSheet() {
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(kSpecA);
    Lay(ws, 2,
        {H(u"Детали"_s), E(), R(u"БЧ"_s, u"ВГДЕ.741124.001"_s, u"Чужая"_s, u"3"_s),
         R(u"БЧ"_s, u"ЭСКИЗ"_s, u"Скоба"_s, u"1"_s), R(u"БЧ"_s, u"АБВГ.741124.003"_s, u"Ось"_s, u"2"_s),
         R({}, {}, u"длинная"_s, {}, u"сталь"_s), E(), R(u"А4"_s, u"АБВГ.301261.001"_s, u"Вал"_s, u"1"_s),
         E(), H(u"Стандартные изделия"_s), E(), R({}, {}, u"Шайба 8"_s, u"2"_s),
         R({}, {}, u"Болт М6"_s, u"4"_s)});
    return ws;
  }
};

const QString kStandard[] = {u"_Стандартные изделия"_s, QString(), u"||Шайба 8|2|"_s, u"||Болт М6|4|"_s};

TEST_F(Sorting, OwnDesignationsPlacedByTheSetting) {
  const QString abvg1 = u"А4|АБВГ.301261.001|Вал|1|"_s;
  const QString abvg3 = u"БЧ|АБВГ.741124.003|Ось|2|"_s;
  const QString abvg3more = u"||длинная||сталь"_s;
  const QString vgde = u"БЧ|ВГДЕ.741124.001|Чужая|3|"_s;
  const QString sketch = u"БЧ|ЭСКИЗ|Скоба|1|"_s;
  struct Case {
    const char* what;
    QString firm, by;
    Lines parts;  // rows 4..10
  } cases[] = {
      {"no organisation code", {}, u"2"_s, {abvg1, abvg3, abvg3more, vgde, sketch, QString(), QString()}},
      {"plain order", u"ВГДЕ"_s, u"0"_s, {abvg1, abvg3, abvg3more, vgde, sketch, QString(), QString()}},
      {"own first", u"ВГДЕ"_s, u"2"_s, {vgde, abvg1, abvg3, abvg3more, sketch, QString(), QString()}},
      {"own after the numbered",
       u"АБВГ"_s,
       u"1"_s,
       {vgde, abvg1, abvg3, abvg3more, sketch, QString(), QString()}},
      {"any other setting: own first",
       u"ВГДЕ"_s,
       u"9"_s,
       {vgde, abvg1, abvg3, abvg3more, sketch, QString(), QString()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<xl::Worksheet> ws = PartsSheet();
    EXPECT_TRUE(spec.SortByOboz(ws, ostrim, c.firm, c.by));
    Lines expected{u"_Детали"_s, QString()};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    expected.insert(expected.end(), std::begin(kStandard), std::end(kStandard));
    EXPECT_EQ(Rows(*ws, 2, 14), expected);
    // Quantities stay numbers.
    for (qint32 r = 4; r <= 8; ++r)
      if (!ws->cells(r, 6).value().isEmpty()) {
        EXPECT_TRUE(ws->cells(r, 6).value().isNumber()) << r;
      }
    ExpectApplicationRestored();
  }
  EXPECT_EQ(Log().count(u"отсортированы обозначения в разделах АБВГ.301261.000"_s), 5);
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(Sorting, EqualKeysKeepTheirOrder) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2,
      {H(u"Сборочные единицы"_s), E(), R(u"А3"_s, u"ЭСКИЗ Б"_s, u"Блок Б"_s, u"1"_s),
       R(u"А4"_s, u"АБВГ.301261.002"_s, u"Плата вторая"_s, u"1"_s),
       R(u"А3"_s, u"ЭСКИЗ А"_s, u"Блок А"_s, u"1"_s),
       R(u"А4"_s, u"АБВГ.301261.002"_s, u"Плата первая"_s, u"1"_s),
       R(u"А4"_s, u"АБВГ.301261.001"_s, u"Плата"_s, u"1"_s)});
  EXPECT_TRUE(spec.SortByOboz(ws, ostrim, QString(), u"2"_s));
  EXPECT_EQ(Rows(*ws, 4, 8), (Lines{u"А4|АБВГ.301261.001|Плата|1|"_s, u"А4|АБВГ.301261.002|Плата вторая|1|"_s,
                                    u"А4|АБВГ.301261.002|Плата первая|1|"_s, u"А3|ЭСКИЗ Б|Блок Б|1|"_s,
                                    u"А3|ЭСКИЗ А|Блок А|1|"_s}));
}

// Texts lose their outer blanks, keep everything else (a "•" inside, a leading "="), and go
// back as texts.
TEST_F(Sorting, TextsTrimmedAndWrittenLiterally) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2,
      {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"=Ось"_s, u"1"_s),
       R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"  Вал • ступенчатый  "_s, u"2"_s)});
  EXPECT_TRUE(spec.SortByOboz(ws, ostrim, QString(), u"2"_s));
  EXPECT_EQ(Rows(*ws, 4, 6), (Lines{u"БЧ|АБВГ.741124.001|Вал • ступенчатый|2|"_s,
                                    u"БЧ|АБВГ.741124.002|=Ось|1|"_s, QString()}));
  EXPECT_FALSE(ws->cells(5, 5).hasFormula());
}

TEST_F(Sorting, BlocksInOrderAndOtherSectionsUntouched) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2,
      {H(u"Комплексы"_s),
       E(),
       H(u"Сборочные единицы"_s),
       E(),
       R({}, {}, u"см. чертеж"_s),
       R(u"А4"_s, u"АБВГ.301261.002"_s, u"Блок"_s, u"1"_s),
       E(),
       R(u"А4"_s, u"АБВГ.301261.001"_s, u"Плата"_s, u"1"_s),
       E(),
       H(u"Детали"_s),
       E(),
       R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось "_s, u"1"_s),
       E(),
       R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Вал"_s, u"1"_s),
       E(),
       E(),
       H(u"Стандартные изделия"_s),
       E(),
       R({}, {}, u"Шайба 8"_s, u"2"_s),
       R({}, {}, u"Болт М6"_s, u"4"_s)});
  const Lines parts = Rows(*ws, 11, 17);
  EXPECT_TRUE(spec.SortByOboz(ws, ostrim, QString(), u"2"_s));
  // The assemblies behind an empty "Комплексы" are sorted; the row above the first item stays.
  EXPECT_EQ(Rows(*ws, 4, 10),
            (Lines{u"_Сборочные единицы"_s, QString(), u"||см. чертеж||"_s, u"А4|АБВГ.301261.001|Плата|1|"_s,
                   u"А4|АБВГ.301261.002|Блок|1|"_s, QString(), QString()}));
  // Parts already in order keep their exact cells, blanks and empty rows included.
  EXPECT_EQ(Rows(*ws, 11, 17), parts);
  EXPECT_EQ(ws->cells(13, 5).value(), xl::Value(u"Ось "_s));
  EXPECT_EQ(Rows(*ws, 18, 21),
            (Lines{u"_Стандартные изделия"_s, QString(), u"||Шайба 8|2|"_s, u"||Болт М6|4|"_s}));

  // Nothing out of order at all: false, and still logged.
  EXPECT_FALSE(spec.SortByOboz(ws, ostrim, QString(), u"2"_s));
  EXPECT_EQ(Log().count(u"отсортированы обозначения в разделах"_s), 2);
}

TEST_F(Sorting, OtherSheetsNotTouchedNorLogged) {
  std::optional<xl::Worksheet> list = NewDocument(kList);
  Lay(*list, 2, {R({}, {}, u"Резистор АБВГ.2"_s, u"1"_s), R({}, {}, u"Резистор АБВГ.1"_s, u"1"_s)});
  const Lines before = Rows(*list, 2, 3);
  EXPECT_FALSE(spec.SortByOboz(list, ostrim, QString(), u"2"_s));
  EXPECT_EQ(Rows(*list, 2, 3), before);
  EXPECT_FALSE(Log().contains(u"отсортированы"_s));
  ExpectApplicationRestored();
}

}  // namespace
