// Positions of a specification: the items between the first section after "Документация" and
// "Комплекты" numbered with a step, other content rows emptied, dashes and rows of other heights
// kept; variant B by its variant quantities; the log line; the marks of the numbered sheet.

#include "specification/tests/RowOperationsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

// Columns count from 1, and kPos serves the sheets of both variants, A and B.
constexpr qint32 kZone = 2;
constexpr qint32 kPos = 3;

class PositionNumbers : public RowOperationsFixture {
 protected:
  // Documents, one assembly with a continuation row, parts of every kind of row, kits.
  xl::Worksheet MixedSheet(const Layout& layout) {
    // Each call starts a new workbook, so no case can pass on positions left behind by the case
    // before it.
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    Lay(ws, 2,
        {H(u"Документация"_s),
         E(),
         R(u"А4"_s, u"АБВГ.301261.000СБ"_s, u"Сборочный чертеж"_s),
         E(),
         H(u"Сборочные единицы"_s),
         E(),
         R(u"А3"_s, u"АБВГ.301262.001"_s, u"Блок"_s, u"1"_s),
         R({}, {}, u"питания"_s),
         E(),  // 9, 10
         H(u"Детали"_s),
         E(),
         R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s),            // 11..13
         R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Втулка"_s, u"по месту"_s),  // 14
         R(u"БЧ"_s, u"АБВГ.741124.003"_s, u"Шайба"_s, u"по месту"_s),   // 15 zone
         R(u"БЧ"_s, u"АБВГ.741124.004"_s, u"Планка"_s, u"1"_s),         // 16 "-"
         R(u"БЧ"_s, u"АБВГ.741124.005"_s, u"Скоба"_s, u"0,5"_s),        // 17 "--"
         R(u"БЧ"_s, u"АБВГ.741124.006"_s, u"Крышка"_s, u"1"_s),         // 18 30 pt
         E(),
         H(u"Комплекты"_s),
         E(),
         R(u"А4"_s, u"АБВГ.305651.001"_s, u"Комплект ЗИП"_s, u"1"_s)});
    // The zone is what sets row 15 apart from row 14: both have a text for a quantity, yet row 14
    // gets no position and row 15 does.
    ws.cells(15, kZone).setValueLiteral(u"А1"_s);
    ws.cells(16, kPos).setValueLiteral(u"-"_s);
    // A single dash stays and uses up no number: with step 1, row 15 gets 3 and row 17 gets 4. The
    // double dash in the next row is not kept; the number replaces it, or step 0 empties it.
    ws.cells(17, kPos).setValueLiteral(u"--"_s);
    ws.cells(18, kPos).setValueLiteral(u"99"_s);
    // The height alone has to protect the 99: the row has a quantity of 1 and would otherwise
    // become 5 with step 1.
    ws.rows(18).setRowHeight(30);
    // This row looks like an item but stands under "Комплекты", so its 7 must survive every step,
    // 0 included.
    ws.cells(22, kPos).setValueLiteral(u"7"_s);
    return ws;
  }
};

// The first item gets 1 and each further one adds the step, so step 5 gives 1, 6, 11, 16. Step 0
// numbers nothing and empties the items' positions, while the kept cells stay as they were.
TEST_F(PositionNumbers, ItemsNumberedWithTheStep) {
  struct Case {
    qint32 step;
    // Row r is at index r - 2: the assembly of row 8 is the seventh entry, and row 13 is the
    // twelfth.
    Lines positions;  // rows 2..22
  } cases[] = {
      {1, {"", "", "", "", "", "", "1", "", "", "", "", "2", "", "3", "-", "4", "99", "", "", "", "7"}},
      {2, {"", "", "", "", "", "", "1", "", "", "", "", "3", "", "5", "-", "7", "99", "", "", "", "7"}},
      {5, {"", "", "", "", "", "", "1", "", "", "", "", "6", "", "11", "-", "16", "99", "", "", "", "7"}},
      {0, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "-", "", "99", "", "", "", "7"}},
  };
  for (const Layout& layout : {kSpecA, kSpecAEnglish}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(layout.name) + ", step " + std::to_string(c.step));
      std::optional<xl::Worksheet> ws = MixedSheet(layout);
      const QString name = ws->name();
      EXPECT_TRUE(spec.RenumberItems(ws, ostrim, c.step));
      EXPECT_EQ(Column(*ws, kPos, 2, 22), c.positions);
      // The column is compared as strings, which would not tell the number 1 from the text "1", so
      // the type of the value is checked apart.
      if (c.step == 1) {
        EXPECT_TRUE(ws->cells(8, kPos).value().isNumber());  // a number, as typed
      }
      ExpectApplicationRestored();
    }
  }
  // Two layouts with four steps each make 8 runs, and every run logs one line, also the one with
  // step 0 that only empties cells.
  EXPECT_EQ(Log().count(u"проставлены номера позиций в спецификации АБВГ.301261.000"_s), 8);
  EXPECT_TRUE(messages->shown().isEmpty());
}

// With no section headings the numbering starts at the first content row, which is row 2 for
// variant A and row 7 for variant B. Row 3 here only continues a name, so it is left empty and the
// next item gets 2.
TEST_F(PositionNumbers, WithoutHeadingsFromTheLayoutsFirstRow) {
  book = app.addWorkbook();
  std::optional<xl::Worksheet> a = NewDocument(kSpecA);
  Lay(*a, 2,
      {R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s), R({}, {}, u"длинная"_s),
       R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Вал"_s, u"1"_s)});
  EXPECT_TRUE(spec.RenumberItems(a, ostrim, 1));
  EXPECT_EQ(Column(*a, kPos, 2, 4), (Lines{"1", "", "2"}));

  // Variant B: quantities that differ count as an item even when none is a number; ten equal
  // texts do not.
  book = app.addWorkbook();
  std::optional<xl::Worksheet> b = NewDocument(kSpecB);
  Lay(*b, 7,
      {R(u"А4"_s, u"АБВГ.741124.001"_s, u"Ось"_s), R(u"А4"_s, u"АБВГ.741124.002"_s, u"Вал"_s),
       R(u"А4"_s, u"АБВГ.741124.003"_s, u"Втулка"_s), R(u"А4"_s, u"АБВГ.741124.004"_s, u"Шайба"_s),
       R({}, {}, u"плоская"_s)});
  b->cells(7, 6).setValueLiteral(u"1"_s);
  b->cells(7, 7).setValueLiteral(u"2"_s);
  // Variant B has ten quantity columns, 6 to 15. The same letter in all ten is not a quantity, so
  // row 8 gets no position and takes no number.
  for (qint32 c = 6; c <= 15; ++c) b->cells(8, c).setValueLiteral(u"Х"_s);
  // One letter beside nine empty cells is enough of a difference, so row 9 is an item and gets 2.
  b->cells(9, 6).setValueLiteral(u"Х"_s);
  // Ten equal quantities do count when they are numbers: row 10 gets 3. Row 11 has ten empty cells
  // and stays without a position.
  for (qint32 c = 6; c <= 15; ++c) b->cells(10, c).setValueLiteral(u"3"_s);
  EXPECT_TRUE(spec.RenumberItems(b, ostrim, 1));
  EXPECT_EQ(Column(*b, kPos, 7, 11), (Lines{"1", "", "2", "3", ""}));
}

// The first section after "Документация" is already "Комплекты", so there is nothing between them
// to number. The 3 typed in row 8 must stay, and the drawing in row 4 gets no position either.
TEST_F(PositionNumbers, KitsRightAfterDocumentsGetNoPositions) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2,
      {H(u"Документация"_s), E(), R(u"А4"_s, u"АБВГ.301261.000СБ"_s, u"Сборочный чертеж"_s), E(),
       H(u"Комплекты"_s), E(), R(u"А4"_s, u"АБВГ.305651.001"_s, u"Комплект ЗИП"_s, u"1"_s)});
  ws->cells(8, kPos).setValueLiteral(u"3"_s);
  EXPECT_TRUE(spec.RenumberItems(ws, ostrim, 1));
  EXPECT_EQ(Column(*ws, kPos, 2, 8), (Lines{"", "", "", "", "", "", "3"}));
}

// A sheet it does not number keeps its cells and logs nothing: the log holds only what was done.
TEST_F(PositionNumbers, OtherSheetsUnchangedAndNotLogged) {
  std::optional<xl::Worksheet> list = NewDocument(kList);
  Lay(*list, 2, {R({}, {}, u"Резистор"_s, u"1"_s)});
  list->cells(2, 1).setValueLiteral(u"R1"_s);
  list->cells(2, 2).setValueLiteral(u"5"_s);
  EXPECT_FALSE(spec.RenumberItems(list, ostrim, 1));
  EXPECT_EQ(list->cells(2, 1).text(), u"R1"_s);
  EXPECT_EQ(list->cells(2, 2).text(), u"5"_s);

  // A sheet with no document layout at all is refused in the same way as the list above: false,
  // with its cell untouched.
  std::optional<xl::Worksheet> plain = book.addWorksheet();
  plain->setName(u"пусто"_s);
  plain->cells(3, 3).setValueLiteral(u"x"_s);
  EXPECT_FALSE(spec.RenumberItems(plain, ostrim, 1));
  EXPECT_EQ(plain->cells(3, 3).text(), u"x"_s);
  EXPECT_FALSE(Log().contains(u"проставлены номера позиций"_s)) << Log().toStdString();
}

TEST_F(PositionNumbers, NoWorksheetGivenTakesTheActiveOne) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2, {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s)});
  ws.activate();
  // RenumberItems takes the optional by reference and fills an empty one with the active
  // worksheet, so the caller can go on with the sheet that was numbered.
  std::optional<xl::Worksheet> none;
  EXPECT_TRUE(spec.RenumberItems(none, ostrim, 1));
  // An assertion rather than an expectation, because the next line dereferences the optional.
  ASSERT_TRUE(none);
  EXPECT_EQ(none->name(), ws.name());
  EXPECT_EQ(ws.cells(4, kPos).text(), u"1"_s);
}

// The marks go to the sheet that is numbered, also while another sheet is active.
TEST_F(PositionNumbers, MarksOfTheNumberedSheet) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2, {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s)});
  const xl::Worksheet other = book.addWorksheet();
  // With the other sheet active, marks written to the active sheet instead of the given one would
  // show up there.
  other.activate();
  // The marks are counted in column 8, so its heading is confirmed first; otherwise a count there
  // would prove nothing.
  ASSERT_EQ(ws->cells(1, 8).text(), u"список"_s);
  EXPECT_TRUE(spec.RenumberItems(ws, ostrim, 1));
  qint32 marks = 0;
  for (qint32 r = 2; r <= 40; ++r)
    if (ws->cells(r, 8).text().value_or(QString()).startsWith(u"Лист "_s)) ++marks;
  EXPECT_EQ(marks, 1);
  // The fallback "x" makes a missing text fail the check; only a text that is present and empty
  // passes.
  EXPECT_TRUE(other.usedRange().text().value_or(u"x"_s).isEmpty());
}

}  // namespace
