// Structural edits: rows and columns inserted and deleted move everything that holds a row or a
// column, and every formula that refers to the moved cells, on every sheet.

#include <optional>
#include <vector>

#include "platform/core/Error.h"
#include "platform/spreadsheet/formula/Formula.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;
using xltest::Grid;
using xltest::setBlock;
using xltest::texts;

TEST(Structure, RowInsertAdjustsReferencesOnEverySheet) {
  Book b;
  Worksheet list = b.sheet;
  list.setName(QStringLiteral("список"));
  Worksheet doc = b.addSheet(QStringLiteral("документ"));
  setBlock(list, "A1", {{"Обозначение"}, {"АБВГ.1"}, {"АБВГ.2"}});
  setBlock(doc, "A1", {{"=список!A2", "=список!R3C1", "=список!$A$3"}});
  list.rows(QStringLiteral("2:3")).insert();  // two rows above the data
  EXPECT_EQ(doc.range(QStringLiteral("A1")).formula(), QStringLiteral("=список!A4"));
  EXPECT_EQ(doc.range(QStringLiteral("B1")).formulaR1C1(), QStringLiteral("=список!R5C1"));
  EXPECT_EQ(doc.range(QStringLiteral("C1")).formula(), QStringLiteral("=список!$A$5"));
  EXPECT_EQ(texts(doc.range(QStringLiteral("A1:C1"))), (Grid{{"АБВГ.1", "АБВГ.2", "АБВГ.2"}}));
  // A change on the list sheet shows through the moved references.
  list.range(QStringLiteral("A4")).setValue(QStringLiteral("АБВГ.9"));
  EXPECT_EQ(doc.range(QStringLiteral("A1")).text(), std::optional<QString>(QStringLiteral("АБВГ.9")));
}

TEST(Structure, RowDeleteMakesReferencesToDeletedCellsRefErrors) {
  Book b;
  Worksheet list = b.sheet;
  list.setName(QStringLiteral("список"));
  Worksheet doc = b.addSheet(QStringLiteral("документ"));
  setBlock(list, "A1", {{"a"}, {"b"}, {"c"}, {"d"}});
  setBlock(doc, "A1", {{"=список!A2", "=список!A4"}});
  list.rows(QStringLiteral("2:3")).deleteCells();
  EXPECT_EQ(doc.range(QStringLiteral("A1")).formula(), QStringLiteral("=список!#REF!"));
  EXPECT_EQ(doc.range(QStringLiteral("A1")).value(), Value(ErrorValue::Ref));
  EXPECT_EQ(doc.range(QStringLiteral("B1")).formula(), QStringLiteral("=список!A2"));
  EXPECT_EQ(doc.range(QStringLiteral("B1")).value(), Value("d"));
}

TEST(Structure, FormulasOnTheEditedSheetMoveWithTheirCells) {
  Book b;
  setBlock(b.sheet, "A1", {{1, "=A1+1"}, {2, "=A2+1"}, {3, "=B1+B2"}});
  b.sheet.rows(2).insert();
  EXPECT_EQ(b.sheet.range(QStringLiteral("B4")).formula(), QStringLiteral("=B1+B3"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B3")).formula(), QStringLiteral("=A3+1"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B4")).value(), Value(5.0));
  b.sheet.columns(QStringLiteral("A")).insert();
  EXPECT_EQ(b.sheet.range(QStringLiteral("C4")).formula(), QStringLiteral("=C1+C3"));
  b.sheet.columns(QStringLiteral("A")).deleteCells();
  b.sheet.rows(2).deleteCells();
  EXPECT_EQ(b.sheet.range(QStringLiteral("B3")).formula(), QStringLiteral("=B1+B2"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B3")).value(), Value(5.0));
}

// Formulas above the edited rows are left alone only when nothing they reach lies at or below
// them: a reference into the moved rows, a relative one included, still follows its cells.
TEST(Structure, FormulasAboveTheEditedRowsFollowWhatTheyReach) {
  Book b;
  setBlock(b.sheet, "A1", {{1, "=A1*2", "=SUM(A1:A8)", {}, "=A:A", "=2:2"}});
  b.sheet.range(QStringLiteral("D1")).setFormulaR1C1(QStringLiteral("=R[7]C[-3]"));
  setBlock(b.sheet, "A8", {{5}});
  b.sheet.rows(QStringLiteral("4:5")).insert();
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).formula(), QStringLiteral("=A1*2"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("C1")).formula(), QStringLiteral("=SUM(A1:A10)"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("D1")).formula(), QStringLiteral("=A10"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("E1")).formula(), QStringLiteral("=A:A"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("F1")).formula(), QStringLiteral("=2:2"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("C1")).value(), Value(6.0));
  b.sheet.rows(QStringLiteral("2:6")).deleteCells();
  EXPECT_EQ(b.sheet.range(QStringLiteral("C1")).formula(), QStringLiteral("=SUM(A1:A5)"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("D1")).formula(), QStringLiteral("=A5"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("F1")).formula(), QStringLiteral("=#REF!"));
  // A formula moved below the edit by one and then reaching above it keeps its target.
  b.sheet.range(QStringLiteral("B9")).setFormula(QStringLiteral("=A1+A5"));
  b.sheet.rows(3).insert();
  EXPECT_EQ(b.sheet.range(QStringLiteral("B10")).formula(), QStringLiteral("=A1+A6"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B10")).value(), Value(6.0));
}

// A run of whole-row inserts and deletes, as forming lays its sheets from the top, leaves every
// formula where adjusting each of them for each edit (the formula engine's own adjusted(), its
// host moved by the edit) leaves it: formulas above, across and below the edits, references
// relative and absolute, ranges spanning the edited rows, whole rows and columns, and another
// sheet's formulas referring into the edited one.
TEST(Structure, RowEditsLeaveEveryFormulaAsAdjustingEachForEachEdit) {
  Book b;
  const Worksheet other = b.addSheet(QStringLiteral("Лист2"));
  auto book = b.sheet.bookRef().lock();
  const formula::SheetId edited = b.sheet.sheetStore(*book).id;
  const formula::SheetId referring = other.sheetStore(*book).id;

  struct Tracked {
    formula::SheetId sheet;
    CellPos pos;
    formula::Formula f;
  };
  std::vector<Tracked> tracked;
  const auto put = [&](const Worksheet& ws, formula::SheetId sheet, int row, int col, const QString& text) {
    ws.cells(row, col).setFormula(text);
    tracked.push_back(
        {sheet, {row, col}, formula::Formula::parse(text, formula::Notation::A1, sheet, {row, col}, *book)});
  };
  for (int r = 1; r <= 80; ++r) b.sheet.cells(r, 1).setValue(r);
  other.range(QStringLiteral("B2")).setValue(7);
  // %1 the formula's row, %2 and %3 the two rows above, %4 the row below, %5 four rows below.
  const char* templates[] = {"=A%1",        "=A%2+A%3",     "=SUM(A%2,A%4)",     "=$A$40",
                             "=A$%1*2",     "=SUM(A3:A60)", "=SUM($A$10:$A$70)", "=A%5",
                             "=Лист2!B2*2", "=Лист1!A%2",   "=SUM(A:A)",         "=SUM(%2:%4)"};
  for (int r = 3; r <= 78; r += 3) {
    int col = 2;
    for (const char* t : templates) {
      QString text = QString::fromUtf8(t);
      const int offsets[] = {0, -1, -2, 1, 4};
      for (int k = 1; k <= 5; ++k)
        text.replace(u'%' + QString::number(k), QString::number(r + offsets[k - 1]));
      put(b.sheet, edited, r, col++, text);
    }
  }
  int row = 1;
  for (const char* text : {"=Лист1!A10", "=SUM(Лист1!A5:A45)", "=Лист1!$A$30", "=Лист1!A70", "=Лист1!A:A",
                           "=SUM(Лист1!A20:A21)+Лист1!A21"})
    put(other, referring, row++, 3, QString::fromUtf8(text));

  struct Edit {
    const char* rows;
    bool insert;
  } edits[] = {{"4:5", true},    {"12:16", true},   {"30", true},     {"20:22", false}, {"1:3", true},
               {"50:51", false}, {"45:48", true},   {"8:9", false},   {"70:71", true},  {"61", true},
               {"62", false},    {"200:201", true}, {"90:95", false}, {"2", false}};
  for (const Edit& edit : edits) {
    const Range rows = b.sheet.rows(QString::fromUtf8(edit.rows));
    formula::StructuralEdit e;
    e.sheet = edited;
    e.kind = edit.insert ? formula::StructuralEdit::InsertRows : formula::StructuralEdit::DeleteRows;
    e.first = rows.row();
    e.count = rows.rowsCount();
    if (edit.insert)
      rows.insert();
    else
      rows.deleteCells();
    std::vector<Tracked> kept;
    for (Tracked& t : tracked) {
      t.f = t.f.adjusted(e, t.sheet, t.pos);
      if (t.sheet == edited) {
        const std::optional<CellPos> moved = e.apply(t.pos);
        if (!moved) continue;  // the host's row went
        t.pos = *moved;
      }
      kept.push_back(t);
    }
    tracked = std::move(kept);
    for (const Tracked& t : tracked) {
      SCOPED_TRACE(::testing::Message() << "after " << edit.rows << (edit.insert ? " in" : " out") << ", at "
                                        << t.sheet << ":" << t.pos.row << "," << t.pos.col);
      const Worksheet& ws = t.sheet == edited ? b.sheet : other;
      EXPECT_EQ(ws.cells(t.pos.row, t.pos.col).formula(), t.f.toA1(t.sheet, t.pos, *book));
    }
  }
  EXPECT_GT(tracked.size(), 250u);
}

TEST(Structure, HeightsWidthsFormatsAndBreaksMove) {
  Book b;
  b.sheet.rows(5).setRowHeight(26);
  b.sheet.rows(6).setRowHeight(0);
  b.sheet.range(QStringLiteral("B5")).font().setBold(true);
  b.sheet.columns(QStringLiteral("C")).setColumnWidth(4.5);
  b.sheet.hPageBreaks().add(b.sheet.range(QStringLiteral("A7")));
  b.sheet.rows(QStringLiteral("2:3")).insert();
  EXPECT_EQ(b.sheet.rows(7).rowHeight(), 26);
  EXPECT_TRUE(b.sheet.rows(8).hidden());
  EXPECT_TRUE(b.sheet.range(QStringLiteral("B7")).font().bold());
  b.sheet.columns(QStringLiteral("A")).insert();
  EXPECT_EQ(b.sheet.columns(QStringLiteral("D")).columnWidth(), 4.5);
  EXPECT_TRUE(b.sheet.range(QStringLiteral("C7")).font().bold());
  b.sheet.range(QStringLiteral("A1")).setValue(1);
  b.sheet.range(QStringLiteral("A20")).setValue(1);
  ASSERT_EQ(b.sheet.hPageBreaks().count(), 1);
  EXPECT_EQ(b.sheet.hPageBreaks().item(1).position(), 9);
}

TEST(Structure, InsertedRowsTakeTheFormatOfTheRowAboveOrBelow) {
  Book b;
  b.sheet.rows(4).setRowHeight(26);
  b.sheet.range(QStringLiteral("C4")).font().setItalic(true);
  b.sheet.rows(5).setRowHeight(14.9);
  b.sheet.rows(5).insert();  // format from above: row 4
  EXPECT_EQ(b.sheet.rows(5).rowHeight(), 26);
  EXPECT_TRUE(b.sheet.range(QStringLiteral("C5")).font().italic());
  b.sheet.rows(5).insert(std::nullopt, XlInsertFormatOrigin::FromRightOrBelow);  // from below
  EXPECT_EQ(b.sheet.rows(5).rowHeight(), 26);
  EXPECT_EQ(b.sheet.rows(7).rowHeight(), 14.9);
  b.sheet.rows(7).insert(std::nullopt, XlInsertFormatOrigin::FromRightOrBelow);
  EXPECT_EQ(b.sheet.rows(7).rowHeight(), 14.9);
}

TEST(Structure, RangesFollowTheirCells) {
  Book b;
  Range block = b.sheet.range(QStringLiteral("36:71"));
  Range cell = b.sheet.range(QStringLiteral("A100"));
  b.sheet.rows(QStringLiteral("10:11")).insert();
  EXPECT_EQ(block.address(), QStringLiteral("$38:$73"));
  EXPECT_EQ(cell.address(false, false), QStringLiteral("A102"));
  block.rows(2).insert();  // inside the block: it grows
  EXPECT_EQ(block.address(), QStringLiteral("$38:$74"));
  b.sheet.range(QStringLiteral("A1:A200")).entireRow().range(QStringLiteral("99:110")).deleteCells();
  EXPECT_FALSE(cell.isValid());
  EXPECT_THROW(cell.value(), platform::Error);
  EXPECT_TRUE(block.isValid());
}

TEST(Structure, SelectionKeepsItsAddressOnInsert) {
  Book b;
  b.sheet.range(QStringLiteral("10:12")).select();
  Range rows = b.app.selection()->entireRow();
  rows.insert(std::nullopt, XlInsertFormatOrigin::FromRightOrBelow);
  EXPECT_EQ(b.app.selection()->address(), QStringLiteral("$10:$12"));
  EXPECT_EQ(rows.address(), QStringLiteral("$13:$15"));
}

TEST(Structure, InsertingCannotPushContentOffTheSheet) {
  Book b;
  b.sheet.cells(kMaxRows, 1).setValue(1);
  EXPECT_THROW(b.sheet.rows(1).insert(), platform::Error);
  EXPECT_EQ(b.sheet.cells(kMaxRows, 1).value(), Value(1.0));
}

TEST(Structure, PartialShiftsMoveCellsAndRefuseSheetsWithFormulas) {
  Book b;
  setBlock(b.sheet, "A1", {{"a", "b", "c"}, {"d", "e", "f"}});
  b.sheet.range(QStringLiteral("B1:C1")).insert(XlInsertShiftDirection::ShiftDown);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("A1:C3"))),
            (Grid{{"a", "", ""}, {"d", "b", "c"}, {"", "e", "f"}}));
  b.sheet.range(QStringLiteral("B1:C1")).deleteCells(XlDeleteShiftDirection::ShiftUp);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("A1:C2"))), (Grid{{"a", "b", "c"}, {"d", "e", "f"}}));
  b.sheet.range(QStringLiteral("A2")).insert(XlInsertShiftDirection::ShiftToRight);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("A2:D2"))), (Grid{{"", "d", "e", "f"}}));
  b.sheet.range(QStringLiteral("A2")).deleteCells(XlDeleteShiftDirection::ShiftToLeft);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("A2:C2"))), (Grid{{"d", "e", "f"}}));
  b.sheet.range(QStringLiteral("E5")).setValue(QStringLiteral("=A1"));
  EXPECT_THROW(b.sheet.range(QStringLiteral("B1")).insert(XlInsertShiftDirection::ShiftDown),
               platform::Error);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("A1:C1"))), (Grid{{"a", "b", "c"}}));
}

TEST(Structure, NamesPrintAreaLinksAndPicturesMove) {
  Book b;
  b.book.names().add(QStringLiteral("Итог"), QStringLiteral("=Лист1!$B$10"));
  b.sheet.pageSetup().setPrintArea(QStringLiteral("$A$5:$Z$40"));
  b.sheet.hyperlinks().add(b.sheet.range(QStringLiteral("C12")), QString(), QStringLiteral("'Лист1'!A1"));
  b.sheet.rows(QStringLiteral("1:3")).insert();
  EXPECT_EQ(b.book.names().item(QStringLiteral("Итог")).refersTo(), QStringLiteral("=Лист1!$B$13"));
  EXPECT_EQ(b.sheet.pageSetup().printArea(), QStringLiteral("$A$8:$Z$43"));
  EXPECT_EQ(b.sheet.hyperlinks().item(1).range().address(false, false), QStringLiteral("C15"));
  b.sheet.rows(15).deleteCells();
  EXPECT_EQ(b.sheet.hyperlinks().count(), 0);
  b.sheet.pageSetup().setPrintArea(QStringLiteral("$A:$Z"));
  b.sheet.rows(QStringLiteral("1:3")).deleteCells();
  EXPECT_EQ(b.sheet.pageSetup().printArea(), QStringLiteral("$A:$Z"));
}

TEST(Structure, ColumnEditsSheetRenamesAndDeletionsReachOtherSheets) {
  Book b;
  Worksheet list = b.sheet;
  list.setName(QStringLiteral("список"));
  Worksheet doc = b.addSheet(QStringLiteral("документ"));
  setBlock(list, "A1", {{"a", "b", "c"}});
  setBlock(doc, "A1", {{"=список!C1", "=список!R1C2"}});
  list.columns(QStringLiteral("A:B")).insert();
  EXPECT_EQ(doc.range(QStringLiteral("A1")).formula(), QStringLiteral("=список!E1"));
  EXPECT_EQ(doc.range(QStringLiteral("B1")).formulaR1C1(), QStringLiteral("=список!R1C4"));
  list.columns(QStringLiteral("D")).deleteCells();
  EXPECT_EQ(doc.range(QStringLiteral("B1")).value(), Value(ErrorValue::Ref));
  EXPECT_EQ(doc.range(QStringLiteral("A1")).value(), Value("c"));
  list.setName(QStringLiteral("Список 2"));
  EXPECT_EQ(doc.range(QStringLiteral("A1")).formula(), QStringLiteral("='Список 2'!D1"));
  list.deleteSheet();
  EXPECT_EQ(doc.range(QStringLiteral("A1")).value(), Value(ErrorValue::Ref));
  EXPECT_TRUE(doc.range(QStringLiteral("A1")).formula().contains(QStringLiteral("#REF!")));
}

// A row edit looks at the formulas it moves and at those above it that reach it, never at the
// rest of the sheet: rows inserted above a thousand formulas that only move rewrite none of them,
// and rows laid below them look at none.
TEST(Structure, RowEditsLookOnlyAtTheFormulasTheyMove) {
  Book b;
  auto book = b.sheet.bookRef().lock();
  const store::WorkbookStore::Work& work = book->work;
  for (int r = 2001; r <= 3000; ++r) {
    b.sheet.cells(r, 1).setValue(r);
    b.sheet.cells(r, 2).setFormulaR1C1(QStringLiteral("=RC[-1]*2"));
  }
  const auto edit = [&](const QString& rows, bool insert) {
    const store::WorkbookStore::Work before = work;
    if (insert)
      b.sheet.rows(rows).insert();
    else
      b.sheet.rows(rows).deleteCells();
    return std::pair(work.formulasVisited - before.formulasVisited,
                     work.formulasAdjusted - before.formulasAdjusted);
  };
  using Counts = std::pair<quint64, quint64>;  // formulas looked at, formulas rewritten
  EXPECT_EQ(edit(QStringLiteral("10:12"), true), Counts(1000, 0));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2004")).formula(), QStringLiteral("=A2004*2"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B3003")).value(), Value(6000.0));
  EXPECT_EQ(edit(QStringLiteral("5000:5010"), true), Counts(0, 0));
  EXPECT_EQ(edit(QStringLiteral("4000"), false), Counts(0, 0));
  EXPECT_EQ(edit(QStringLiteral("1:2"), false), Counts(1000, 0));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2002")).formula(), QStringLiteral("=A2002*2"));

  // A total above them reaches them: an edit among its rows rewrites it alone; one below it and
  // below every row it reaches looks at none of the formulas.
  b.sheet.range(QStringLiteral("B1")).setFormula(QStringLiteral("=SUM(A2002:A3001)"));
  EXPECT_EQ(edit(QStringLiteral("2502"), true), Counts(1 + 500, 1));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).formula(), QStringLiteral("=SUM(A2002:A3002)"));
  EXPECT_EQ(edit(QStringLiteral("3100:3200"), false), Counts(0, 0));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).value(), Value(2500500.0));
  // Cleared formulas leave the walk; formulas written out of row order join it.
  for (int r = 2002; r <= 2101; ++r) b.sheet.cells(r, 2).clearContents();
  b.sheet.cells(2200, 2).setFormulaR1C1(QStringLiteral("=RC[-1]*3"));
  b.sheet.cells(3500, 2).setFormula(QStringLiteral("=A3499"));
  EXPECT_EQ(edit(QStringLiteral("2150"), true), Counts(1 + 852 + 1, 1));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2201")).formula(), QStringLiteral("=A2201*3"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B3501")).formula(), QStringLiteral("=A3500"));
}
