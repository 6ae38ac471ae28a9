// Rows added at the selection and the selected rows deleted, on data-entry documents of every
// kind: the new rows empty, 26 pt, plain, the kind's name column left-aligned; formed sheets and
// sheets that are no document left alone without a log line.

#include "platform/spreadsheet/Window.h"
#include "specification/tests/RowOperationsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class RowsAddDelete : public RowOperationsFixture {};

TEST_F(RowsAddDelete, AddedAtTheSelectionThenDeletedAgain) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2,
      {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s),
       R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Вал"_s, u"1"_s), E(), H(u"Стандартные изделия"_s), E(),
       R({}, {}, u"Шайба 8"_s, u"2"_s)});
  ws->rows(5).font().setBold(true);
  ws->rows(5).setRowHeight(40);
  const Lines before = Rows(*ws, 2, 12);
  ostrim.VerticAlign(u"1"_s);
  ws->range(u"B5:C7"_s).select();

  EXPECT_TRUE(spec.RowsAddOrDel(ws, ostrim, false));
  EXPECT_EQ(Rows(*ws, 2, 12), (Lines{u"_Детали"_s, QString(), u"БЧ|АБВГ.741124.001|Ось|2|"_s, QString(),
                                     QString(), QString(), u"БЧ|АБВГ.741124.002|Вал|1|"_s, QString(),
                                     u"_Стандартные изделия"_s, QString(), u"||Шайба 8|2|"_s}));
  for (qint32 r = 5; r <= 7; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(ws->rows(r).rowHeight(), 26);
    EXPECT_FALSE(ws->rows(r).font().bold());
    EXPECT_EQ(ws->cells(r, 5).horizontalAlignment(), xl::XlHAlign::Left);
    EXPECT_EQ(ws->cells(r, 5).verticalAlignment(), xl::XlVAlign::Center);
  }
  EXPECT_EQ(ws->view().selection().address(), u"$B$5:$C$7"_s);
  ExpectApplicationRestored();

  EXPECT_TRUE(spec.RowsAddOrDel(ws, ostrim, true));
  EXPECT_EQ(Rows(*ws, 2, 12), before);
  EXPECT_EQ(ws->rows(5).rowHeight(), 40);
  EXPECT_TRUE(Log().contains(u"добавлены строки в документе АБВГ.301261.000\r\n"_s));
  EXPECT_TRUE(Log().contains(u"Удалены строки из документа АБВГ.301261.000\r\n"_s));
  EXPECT_LT(Log().indexOf(u"добавлены строки"_s), Log().indexOf(u"Удалены строки"_s));
  ExpectApplicationRestored();
  EXPECT_TRUE(messages->shown().isEmpty());
}

// New rows above a section heading do not take its underline or centring; the heading keeps
// them. The name column left-aligned is the kind's own.
TEST_F(RowsAddDelete, NameColumnOfTheKindLeftAligned) {
  struct Case {
    const Layout& layout;
    qint32 nameColumn;
  } cases[] = {{kSpecA, 5}, {kSpecB, 5}, {kList, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.name);
    book = app.addWorkbook();
    std::optional<xl::Worksheet> ws = NewDocument(c.layout);
    const int f = c.layout.firstRow;
    Lay(*ws, f, {R({}, {}, u"Первая"_s, u"1"_s), H(u"Детали"_s), R({}, {}, u"Вторая"_s, u"1"_s)});
    ws->rows(f + 1).select();
    EXPECT_TRUE(spec.RowsAddOrDel(ws, ostrim, false));
    const xl::Range fresh = ws->cells(f + 1, c.nameColumn);
    EXPECT_EQ(fresh.horizontalAlignment(), xl::XlHAlign::Left);
    EXPECT_EQ(fresh.font().underline(), xl::XlUnderlineStyle::None);
    EXPECT_TRUE(fresh.value().isEmpty());
    const xl::Range heading = ws->cells(f + 2, c.layout.cNa);
    EXPECT_EQ(heading.text(), u"Детали"_s);
    EXPECT_EQ(heading.font().underline(), xl::XlUnderlineStyle::Single);
  }
}

TEST_F(RowsAddDelete, OtherSheetsLeftAloneWithoutLogLine) {
  std::optional<xl::Worksheet> plain = book.sheets(1);
  plain->cells(2, 1).setValueLiteral(u"a"_s);
  plain->cells(3, 1).setValueLiteral(u"b"_s);
  plain->range(u"2:2"_s).select();
  for (const bool del : {false, true}) {
    EXPECT_FALSE(spec.RowsAddOrDel(plain, ostrim, del));
    EXPECT_EQ(plain->cells(2, 1).text(), u"a"_s);
    EXPECT_EQ(plain->cells(3, 1).text(), u"b"_s);
  }
  EXPECT_FALSE(Log().contains(u"строки"_s));
}

TEST_F(RowsAddDelete, NoWorksheetGivenTakesTheActiveOne) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s),
       R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Вал"_s, u"1"_s)});
  ws.activate();
  ws.range(u"2:2"_s).select();
  std::optional<xl::Worksheet> none;
  EXPECT_TRUE(spec.RowsAddOrDel(none, ostrim, true));
  ASSERT_TRUE(none);
  EXPECT_EQ(none->name(), ws.name());
  EXPECT_EQ(Rows(ws, 2, 2), Lines{u"БЧ|АБВГ.741124.002|Вал|1|"_s});
}

}  // namespace

namespace {

// Rows that cannot be inserted (the last row of the sheet is in use) fail to the caller: nothing
// is logged and the application's settings come back.
TEST_F(RowsAddDelete, RefusedInsertionFailsToTheCaller) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2, {R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s)});
  ws->cells(1048576, 1).setValueLiteral(u"x"_s);
  ws->range(u"2:2"_s).select();
  EXPECT_ANY_THROW(spec.RowsAddOrDel(ws, ostrim, false));
  ExpectApplicationRestored();
  EXPECT_EQ(Rows(*ws, 2, 2), Lines{u"БЧ|АБВГ.741124.001|Ось|2|"_s});
  EXPECT_FALSE(Log().contains(u"строки"_s));
}

// A selection of several areas gets new rows above each area; only those new rows take the
// format, the content rows between them keep theirs.
TEST_F(RowsAddDelete, SelectionOfSeveralAreas) {
  std::optional<xl::Worksheet> ws = NewDocument(kSpecA);
  Lay(*ws, 2,
      {R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s), R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Вал"_s, u"1"_s),
       R(u"БЧ"_s, u"АБВГ.741124.003"_s, u"Шайба"_s, u"1"_s)});
  ws->rows(3).font().setBold(true);
  ws->rows(3).setRowHeight(40);
  const Lines before = Rows(*ws, 2, 6);
  ws->range(u"D4,A2"_s).select();
  EXPECT_TRUE(spec.RowsAddOrDel(ws, ostrim, false));
  EXPECT_EQ(Rows(*ws, 2, 6), (Lines{QString(), u"БЧ|АБВГ.741124.001|Ось|2|"_s, u"БЧ|АБВГ.741124.002|Вал|1|"_s,
                                    QString(), u"БЧ|АБВГ.741124.003|Шайба|1|"_s}));
  for (const qint32 r : {2, 5}) {
    SCOPED_TRACE(r);
    EXPECT_EQ(ws->rows(r).rowHeight(), 26);
    EXPECT_FALSE(ws->rows(r).font().bold());
  }
  EXPECT_EQ(ws->rows(4).rowHeight(), 40);
  EXPECT_TRUE(ws->rows(4).font().bold());

  ws->range(u"2:2,5:5"_s).select();
  EXPECT_TRUE(spec.RowsAddOrDel(ws, ostrim, true));
  EXPECT_EQ(Rows(*ws, 2, 6), before);
}

// A kind outside the table of name columns (a register of specifications): the new rows get the
// format of every kind and keep the alignment copied from the row below.
TEST_F(RowsAddDelete, OtherKindsKeepTheCopiedAlignment) {
  const xl::Worksheet ws = book.sheets(1);
  ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::VSA_EDIT, u"Arial"_s, false));
  qint32 state = 0;
  bool isSpb = false, isOd = false;
  std::optional<xl::Worksheet> sheet = ws;
  ASSERT_EQ(ostrim.DocumIsForm(sheet, state, isSpb, isOd), 0);
  ASSERT_EQ(state, ostrim.VSA_EDIT());
  ws.rows(4).setHorizontalAlignment(xl::XlHAlign::Center);
  ws.rows(4).setRowHeight(30);
  ws.cells(4, 2).setValueLiteral(u"АБВГ.301261.001"_s);
  ws.rows(4).select();
  EXPECT_TRUE(spec.RowsAddOrDel(sheet, ostrim, false));
  EXPECT_EQ(ws.rows(4).horizontalAlignment(), xl::XlHAlign::Center);
  EXPECT_EQ(ws.rows(4).rowHeight(), 26);
  EXPECT_EQ(ws.rows(4).text(), QString());
  EXPECT_EQ(ws.cells(5, 2).text(), u"АБВГ.301261.001"_s);
  EXPECT_TRUE(Log().contains(u"добавлены строки в документе "_s + ws.name()));
}

}  // namespace
