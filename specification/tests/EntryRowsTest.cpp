// Complexes, assemblies, parts and kits: placed by ascending designation on both variants of a
// specification (either caption language), replaced when added again, deleted with their
// continuation rows; on a list of elements the designation ends the name line.

#include "specification/tests/SpecFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class EntryRows : public SpecFixture {
 protected:
  // "Детали" with .001 and .003, then "Стандартные изделия".
  xl::Worksheet PartsSheet(const Layout& layout) {
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    Lay(ws, layout.firstRow,
        {H(u"Детали"_s), E(), R(u"А4"_s, u"АБВГ.301261.001"_s, u"Ось"_s, u"1"_s),
         R(u"А4"_s, u"АБВГ.301261.003"_s, u"Втулка"_s, u"2"_s), E(), H(u"Стандартные изделия"_s), E()});
    return ws;
  }
};

const Layout kSpecs[] = {kSpecA, kSpecAEnglish, kSpecB};

TEST_F(EntryRows, PartLandsByDesignation) {
  struct Case {
    const char* what;
    QString entry;
    Lines rows;  // from the heading down
  } cases[] = {
      {"between .001 and .003",
       u"АБВГ.301261.002 Вал"_s,
       {u"_Детали"_s, QString(), u"А4|АБВГ.301261.001|Ось|1|"_s, u"А4|АБВГ.301261.002|Вал|1|"_s,
        u"А4|АБВГ.301261.003|Втулка|2|"_s, QString(), u"_Стандартные изделия"_s}},
      {"after .003, above the empty row",
       u"АБВГ.301261.004 Вал"_s,
       {u"_Детали"_s, QString(), u"А4|АБВГ.301261.001|Ось|1|"_s, u"А4|АБВГ.301261.003|Втулка|2|"_s,
        u"А4|АБВГ.301261.004|Вал|1|"_s, QString(), u"_Стандартные изделия"_s}},
      {"code unit order: .0005 before .001",
       u"АБВГ.301261.0005 Шайба"_s,
       {u"_Детали"_s, QString(), u"А4|АБВГ.301261.0005|Шайба|1|"_s, u"А4|АБВГ.301261.001|Ось|1|"_s,
        u"А4|АБВГ.301261.003|Втулка|2|"_s, QString(), u"_Стандартные изделия"_s}},
  };
  for (const Layout& layout : kSpecs) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(layout.name) + ", " + c.what);
      const xl::Worksheet ws = PartsSheet(layout);
      spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, c.entry, QString());
      EXPECT_EQ(Rows(ws, layout.firstRow, layout.firstRow + 6), c.rows);
      EXPECT_TRUE(messages->shown().isEmpty());
    }
  }
}

TEST_F(EntryRows, ReplacedWithItsContinuationRows) {
  for (const Layout& layout : kSpecs) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    const int f = layout.firstRow;
    Lay(ws, f,
        {H(u"Детали"_s), E(), R(u"А4"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"1"_s), R({}, {}, u"длинная"_s),
         R({}, {}, u"очень"_s), H(u"Стандартные изделия"_s)});
    spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"A4, A3"_s, u"АБВГ.741124.001 Ось¶малая"_s, u"2"_s);
    EXPECT_EQ(Rows(ws, f, f + 6), (Lines{u"_Детали"_s, QString(), u"*)|АБВГ.741124.001|Ось|2|*) A4, A3"_s,
                                         u"||малая||"_s, QString(), u"_Стандартные изделия"_s, QString()}));
  }
}

// A replaced entry keeps its zone, its position and, unless a quantity is given, its quantities
// (variant B: those of every execution); a given quantity replaces the first one only.
TEST_F(EntryRows, ReplacedEntryKeepsItsZonePositionAndQuantities) {
  for (const Layout& layout : kSpecs) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    const int f = layout.firstRow, r = f + 2;
    const bool executions = layout.cPr > layout.cKo + 1;
    Lay(ws, f,
        {H(u"Детали"_s), E(), R(u"А4"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s), E(), H(u"Материалы"_s)});
    ws.cells(r, 2).setValueLiteral(u"В3"_s);
    ws.cells(r, layout.cOb - 1).setValue(xl::Value(7.0));
    if (executions) ws.cells(r, layout.cKo + 1).setValue(xl::Value(3.0));
    const auto cells = [&] {
      QStringList texts;
      for (qint32 c : {2, layout.cOb - 1, layout.cKo, layout.cKo + 1})
        texts << ws.cells(r, c).text().value_or(QString());
      return texts.join(u'|');
    };
    const QString third = executions ? u"3"_s : QString();
    spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А3"_s, u"АБВГ.741124.001 Ось"_s, QString());
    EXPECT_EQ(cells(), u"В3|7|2|"_s + third);
    EXPECT_EQ(ws.cells(r, layout.cFr).text().value_or(QString()), u"А3"_s);
    EXPECT_TRUE(ws.cells(r, layout.cOb - 1).value().isNumber());
    spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А3"_s, u"АБВГ.741124.001 Ось"_s, u"5"_s);
    EXPECT_EQ(cells(), u"В3|7|5|"_s + third);
    EXPECT_TRUE(messages->shown().isEmpty());
  }
}

TEST_F(EntryRows, MissingSectionGetsItsHeadingInOrder) {
  for (const Layout& layout : kSpecs) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    const int f = layout.firstRow;
    Lay(ws, f,
        {H(u"Документация"_s), E(), R(u"А4"_s, u"АБВГ.301261.000СБ"_s, u"Сборочный чертеж"_s), E(),
         H(u"Стандартные изделия"_s), E(), R({}, {}, u"Болт М6"_s, u"4"_s), E()});
    spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.002 Вал"_s, QString());
    EXPECT_EQ(Rows(ws, f, f + 12),
              (Lines{u"_Документация"_s, QString(), u"А4|АБВГ.301261.000СБ|Сборочный чертеж||"_s, QString(),
                     QString(), u"_Детали"_s, QString(), u"А4|АБВГ.301261.002|Вал|1|"_s, QString(),
                     u"_Стандартные изделия"_s, QString(), u"||Болт М6|4|"_s, QString()}));
    EXPECT_EQ(ws.cells(f + 5, layout.cNa).horizontalAlignment(), xl::XlHAlign::Center);
    EXPECT_EQ(ws.cells(f + 9, layout.cNa).horizontalAlignment(), xl::XlHAlign::Center);
    EXPECT_EQ(ws.view().scrollRow(), f + 5 > 4 ? f + 2 : f + 5);

    // The heading alone: blanks only ensure it and write nothing.
    spec.KomsSborDetaAdd(ws, ostrim, u"Комплекты"_s, QString(), u" "_s, QString());
    EXPECT_EQ(Rows(ws, f + 12, f + 14), (Lines{QString(), u"_Комплекты"_s, QString()}));
    // A text without a blank changes nothing.
    spec.KomsSborDetaAdd(ws, ostrim, u"Комплексы"_s, QString(), u"АБВГ.301261.002"_s, QString());
    bool inserted = false;
    EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Комплексы"_s, layout.cNa, layout.cOb, false, inserted), 0);
  }
}

TEST_F(EntryRows, EmptySectionKeepsOneEmptyRowBelowItsHeading) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2, {H(u"Детали"_s), E(), H(u"Стандартные изделия"_s)});
  spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"БЧ"_s, u"АБВГ.741124.002 Вал¶ступенчатый"_s, u"3"_s);
  EXPECT_EQ(Rows(ws, 2, 8), (Lines{u"_Детали"_s, QString(), u"БЧ|АБВГ.741124.002|Вал|3|"_s,
                                   u"||ступенчатый||"_s, QString(), u"_Стандартные изделия"_s, QString()}));
}

TEST_F(EntryRows, ListOfElementsEndsTheNameWithTheDesignation) {
  const xl::Worksheet ws = NewDocument(kList);
  spec.KomsSborDetaAdd(ws, ostrim, u"Сборочные единицы"_s, u"А4"_s, u"АБВГ.301261.001 Плата"_s, QString());
  EXPECT_EQ(Rows(ws, 3, 3), (Lines{u"||Плата АБВГ.301261.001|1|"_s}));
  spec.KomsSborDetaAdd(ws, ostrim, u"Сборочные единицы"_s, u"А4"_s, u"АБВГ.301261.001 Плата"_s, u"3"_s);
  EXPECT_EQ(Rows(ws, 3, 4), (Lines{u"||Плата АБВГ.301261.001|3|"_s, QString()}));
  // A designation holding a pattern character is looked for as itself.
  spec.KomsSborDetaAdd(ws, ostrim, u"Сборочные единицы"_s, QString(), u"АБВГ.30126#.001 Плата"_s, QString());
  EXPECT_EQ(Rows(ws, 3, 4), (Lines{u"||Плата АБВГ.30126#.001|1|"_s, u"||Плата АБВГ.301261.001|3|"_s}));

  // Blanks alone change no quantity.
  spec.KomsSborDetaAdd(ws, ostrim, u"Сборочные единицы"_s, QString(), u"  "_s, u"5"_s);
  EXPECT_EQ(Rows(ws, 3, 4), (Lines{u"||Плата АБВГ.30126#.001|1|"_s, u"||Плата АБВГ.301261.001|3|"_s}));

  spec.DocumentDel(ws, ostrim, u"Сборочные единицы"_s, u"АБВГ.301261.001"_s, QString());
  EXPECT_EQ(Rows(ws, 3, 4), (Lines{u"||Плата АБВГ.30126#.001|1|"_s, QString()}));
}

TEST_F(EntryRows, DeletedWithContinuationRows) {
  for (const Layout& layout : kSpecs) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    const int f = layout.firstRow;
    Lay(ws, f,
        {H(u"Детали"_s), E(), R(u"А4"_s, u"АБВГ.301261.001"_s, u"Вал"_s, u"1"_s), R({}, {}, u"ступенчатый"_s),
         R({}, {}, u"большой"_s), R(u"А4"_s, u"АБВГ.301261.003"_s, u"Ось"_s, u"1"_s), E(),
         H(u"Материалы"_s)});
    spec.DocumentDel(ws, ostrim, u"Детали"_s, u"АБВГ.301261 .001"_s, QString());
    EXPECT_EQ(Rows(ws, f, f + 5), (Lines{u"_Детали"_s, QString(), u"А4|АБВГ.301261.003|Ось|1|"_s, QString(),
                                         u"_Материалы"_s, QString()}));
    // The last entry: its row goes, the empty row after it stays.
    spec.DocumentDel(ws, ostrim, u"Детали"_s, u"АБВГ.301261.003"_s, QString());
    EXPECT_EQ(Rows(ws, f, f + 3), (Lines{u"_Детали"_s, QString(), QString(), u"_Материалы"_s}));
    // Not in the section, or no such section: nothing changes.
    spec.DocumentDel(ws, ostrim, u"Сборочные единицы"_s, u"АБВГ.301261.003"_s, QString());
    spec.DocumentDel(ws, ostrim, u"Детали"_s, u"  "_s, QString());
    EXPECT_EQ(Rows(ws, f, f + 3), (Lines{u"_Детали"_s, QString(), QString(), u"_Материалы"_s}));
    EXPECT_TRUE(messages->shown().isEmpty());
  }
}

}  // namespace

namespace {

TEST_F(EntryRows, PageMarksDrawnAgain) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"А4"_s, u"АБВГ.301261.002 Вал"_s, QString());
  const xl::FindOptions mark(u"Лист 1"_s, xl::XlFindLookIn::Values, xl::XlLookAt::Whole,
                             xl::XlSearchOrder::ByRows, true);
  EXPECT_TRUE(ws.columns(8).find(mark).has_value());  // right of the heading cell "список"
}

}  // namespace

namespace {

TEST_F(EntryRows, NoEmptyRowBeforeTheNextHeading) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Сборочные единицы"_s), E(), R(u"А4"_s, u"АБВГ.301261.001"_s, u"Плата"_s, u"1"_s), H(u"Детали"_s),
       E(), R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"1"_s)});
  spec.KomsSborDetaAdd(ws, ostrim, u"Сборочные единицы"_s, u"А4"_s, u"АБВГ.301261.005 Блок"_s, u"2"_s);
  EXPECT_EQ(Rows(ws, 2, 8), (Lines{u"_Сборочные единицы"_s, QString(), u"А4|АБВГ.301261.001|Плата|1|"_s,
                                   u"А4|АБВГ.301261.005|Блок|2|"_s, QString(), u"_Детали"_s, QString()}));
  // Replacing the last entry keeps the heading below it and the entry in its own section.
  spec.KomsSborDetaAdd(ws, ostrim, u"Детали"_s, u"БЧ"_s, u"АБВГ.741124.001 Ось¶длинная"_s, QString());
  EXPECT_EQ(Rows(ws, 7, 11),
            (Lines{u"_Детали"_s, QString(), u"БЧ|АБВГ.741124.001|Ось|1|"_s, u"||длинная||"_s, QString()}));
}

}  // namespace
