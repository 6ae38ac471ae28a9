// Cell values: the two setters, 2-D tables, formulas in both notations, the displayed text of
// ranges, and values computed on read (cached, right in manual calculation, cycles as errors).

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/spreadsheet/values/ValueRules.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;
using xltest::Grid;
using xltest::setBlock;
using xltest::texts;

TEST(Cells, ValueFollowsTypedInputAndLiteralDoesNotMakeFormulas) {
  Book b;
  b.sheet.range(QStringLiteral("A1")).setValue(2);
  struct Case {
    const char* input;
    bool literal;
    const char* format;
    Value expected;  // the cell's value
    bool isFormula;
  } cases[] = {
      {"12", false, "General", Value(12.0), false},  {"12", true, "General", Value(12.0), false},
      {"12", false, "@", Value("12"), false},        {"12", true, "@", Value("12"), false},
      {"=A1+1", false, "General", Value(3.0), true}, {"=A1+1", true, "General", Value("=A1+1"), false},
      {"=A1+1", false, "@", Value("=A1+1"), false},  {"текст", false, "General", Value("текст"), false},
      {"=", false, "General", Value("="), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input + std::string(c.literal ? " literal" : "") + " " + c.format);
    Range cell = b.sheet.range(QStringLiteral("B2"));
    cell.clear();
    cell.setNumberFormat(QString::fromLatin1(c.format));
    if (c.literal)
      cell.setValueLiteral(QString::fromUtf8(c.input));
    else
      cell.setValue(QString::fromUtf8(c.input));
    EXPECT_EQ(cell.value(), c.expected) << xltest::show(cell.value());
    EXPECT_EQ(cell.hasFormula(), c.isFormula);
  }
}

TEST(Cells, EmptyTextClearsTheCell) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("A1"));
  cell.setValue(QStringLiteral("x"));
  cell.setValue(QString());
  EXPECT_TRUE(cell.value().isEmpty());
}

TEST(Cells, TablesGoInAndOutCountedFromOne) {
  Book b;
  platform::Array2D<Value> t(2, 3);
  t(1, 1) = 1;
  t(1, 2) = QStringLiteral("два");
  t(1, 3) = true;
  t(2, 1) = QStringLiteral("=A1+2");
  t(2, 3) = ErrorValue::NA;
  b.sheet.range(QStringLiteral("B2:D3")).setValues(t);
  const auto back = b.sheet.range(QStringLiteral("B2:D3")).values();
  ASSERT_EQ(back.rows(), 2);
  ASSERT_EQ(back.cols(), 3);
  EXPECT_EQ(back(1, 1), Value(1.0));
  EXPECT_EQ(back(1, 2), Value("два"));
  EXPECT_EQ(back(1, 3), Value(true));
  EXPECT_TRUE(back(2, 2).isEmpty());
  EXPECT_EQ(back(2, 3), Value(ErrorValue::NA));
  EXPECT_TRUE(b.sheet.range(QStringLiteral("B3")).hasFormula());
  // Cells past the table get #N/A, as the spreadsheet gives them; a one-cell table fills all.
  platform::Array2D<Value> one(1, 1, Value(7));
  b.sheet.range(QStringLiteral("F1:G2")).setValues(one);
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("F1:G2"))), (Grid{{"7", "7"}, {"7", "7"}}));
  b.sheet.range(QStringLiteral("F1:G3")).setValues(t);
  EXPECT_EQ(b.sheet.range(QStringLiteral("F3")).value(), Value(ErrorValue::NA));
}

// The held values of a range read as its table does, without keeping its empty cells.
TEST(Cells, HeldValuesReadAsTheTableWithoutItsEmptyCells) {
  Book b;
  xltest::setBlock(b.sheet, QStringLiteral("B2"),
                   {{1, Value(), QStringLiteral("три")}, {Value(), QStringLiteral("=B2+1"), Value()}});
  b.sheet.range(QStringLiteral("C4")).font().setBold(true);  // a format alone holds no value
  b.sheet.range(QStringLiteral("E5")).setFormula(QStringLiteral("=\"\""));
  const Range range = b.sheet.range(QStringLiteral("A1:XFD1000"));
  const CellValues held = range.cellValues();
  ASSERT_EQ(held.rows(), 1000);
  ASSERT_EQ(held.cols(), 16384);
  QStringList entries;
  for (const CellValues::Entry& e : held.entries())
    entries << QStringLiteral("%1,%2").arg(e.row).arg(e.column);
  EXPECT_EQ(entries, (QStringList{"2,2", "2,4", "3,3", "5,5"}));
  const auto dense = b.sheet.range(QStringLiteral("A1:F6")).values();
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) EXPECT_EQ(held(r, c), dense(r, c)) << r << "," << c;
  EXPECT_THROW(held(1001, 1), platform::Error);
  EXPECT_THROW(held(1, 0), platform::Error);
}

// The texts of cells: each held by its cells, freed with the last, and the room of freed texts
// taken back once it outweighs the live ones, the live texts unchanged.
TEST(Cells, TextsAreFreedWithTheirLastCellAndTheirRoomTakenBack) {
  store::TextPool pool;
  const QString big(700000, QChar(u'ж'));
  const store::TextPool::Id kept = pool.add(u"остаётся");
  const store::TextPool::Id shared = pool.add(u"общий");
  pool.hold(shared);
  const store::TextPool::Id first = pool.add(big), second = pool.add(big);
  pool.release(shared);
  EXPECT_EQ(pool.view(shared), u"общий");  // one holder left
  pool.release(first);
  pool.release(second);
  EXPECT_GE(pool.keptChars(), 1400000u);
  const store::TextPool::Id next = pool.add(u"новый");  // the freed room goes first
  EXPECT_LT(pool.keptChars(), 100u);
  EXPECT_EQ(pool.view(kept), u"остаётся");
  EXPECT_EQ(pool.view(shared), u"общий");
  EXPECT_EQ(pool.view(next), u"новый");
  EXPECT_EQ(pool.view(pool.add(QString())), QString());
}

TEST(Cells, LiteralTablesKeepOutsideText) {
  Book b;
  platform::Array2D<Value> t(1, 2);
  t(1, 1) = QStringLiteral("=1+1");
  t(1, 2) = QStringLiteral("15");
  b.sheet.range(QStringLiteral("A1:B1")).setValuesLiteral(t);
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1")).value(), Value("=1+1"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).value(), Value(15.0));
}

TEST(Cells, FormulaTextInBothNotations) {
  Book b;
  Worksheet list = b.addSheet(QStringLiteral("список"));
  list.range(QStringLiteral("L7")).setValue(QStringLiteral("АБВГ"));
  Range cell = b.sheet.range(QStringLiteral("C5"));
  cell.setValue(QStringLiteral("=список!R7C12"));  // R1C1 text through Value
  EXPECT_EQ(cell.formula(), QStringLiteral("=список!$L$7"));
  EXPECT_EQ(cell.formulaR1C1(), QStringLiteral("=список!R7C12"));
  EXPECT_EQ(cell.value(), Value("АБВГ"));
  cell.setFormulaR1C1(QStringLiteral("=R[-1]C[-2]"));
  EXPECT_EQ(cell.formula(), QStringLiteral("=A4"));
  cell.setFormula(QStringLiteral("=$B$2"));
  EXPECT_EQ(cell.formulaR1C1(), QStringLiteral("=R2C2"));
  // Constants read back as their text.
  cell.setValue(1.5);
  EXPECT_EQ(cell.formula(), QStringLiteral("1.5"));
  cell.setValue(QStringLiteral("текст"));
  EXPECT_EQ(cell.formula(), QStringLiteral("текст"));
  // A constant given to the formula properties reads its decimal point whatever the locale;
  // typed input reads the locale's comma only.
  cell.setFormulaR1C1(QStringLiteral("2.5"));
  EXPECT_EQ(cell.value(), Value(2.5));
  cell.setFormula(QStringLiteral("2,5"));
  EXPECT_EQ(cell.value(), Value(2.5));
  cell.setFormula(QStringLiteral("abc"));
  EXPECT_EQ(cell.value(), Value("abc"));
  cell.setValue(QStringLiteral("2.5"));
  EXPECT_NE(cell.value(), Value(2.5));
}

TEST(Cells, OneFormulaOverManyCellsKeepsItsRelativeReferences) {
  Book b;
  setBlock(b.sheet, "A1", {{1}, {2}, {3}});
  b.sheet.range(QStringLiteral("B1:B3")).setValue(QStringLiteral("=A1+10"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B3")).formula(), QStringLiteral("=A3+10"));
  EXPECT_EQ(texts(b.sheet.range(QStringLiteral("B1:B3"))), (Grid{{"11"}, {"12"}, {"13"}}));
}

TEST(Cells, ValuesAreRightInManualCalculationAndCachedUntilAChange) {
  Book b;
  b.app.setCalculation(XlCalculation::Manual);
  setBlock(b.sheet, "A1", {{1, "=A1+1", "=B1+1"}});
  EXPECT_EQ(b.sheet.range(QStringLiteral("C1")).value(), Value(3.0));
  b.sheet.range(QStringLiteral("A1")).setValue(10);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C1")).value(), Value(12.0));
  EXPECT_EQ(b.app.calculation(), XlCalculation::Manual);
}

TEST(Cells, CircularReferencesGiveAnErrorValue) {
  Book b;
  setBlock(b.sheet, "A1", {{"=B1", "=A1", "=B1+1"}});
  EXPECT_TRUE(b.sheet.range(QStringLiteral("A1")).value().isError());
  EXPECT_TRUE(b.sheet.range(QStringLiteral("B1")).value().isError());
  EXPECT_TRUE(b.sheet.range(QStringLiteral("C1")).value().isError());
  b.sheet.range(QStringLiteral("D1")).setValue(QStringLiteral("=D1"));
  EXPECT_TRUE(b.sheet.range(QStringLiteral("D1")).value().isError());
  // Breaking the cycle gives numbers again.
  b.sheet.range(QStringLiteral("B1")).setValue(5);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C1")).value(), Value(6.0));
}

TEST(Cells, LongChainsAndLongCyclesEvaluateWithoutDeepRecursion) {
  Book b;
  const int n = 5000;
  platform::Array2D<Value> t(n, 1);
  t(1, 1) = 1;
  for (int r = 2; r <= n; ++r) t(r, 1) = QStringLiteral("=A%1+1").arg(r - 1);
  b.sheet.range(QStringLiteral("A1:A%1").arg(n)).setValues(t);
  EXPECT_EQ(b.sheet.cells(n, 1).value(), Value(static_cast<double>(n)));
  // Close the chain into a ring: every cell of it is an error, and the read ends.
  b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("=A%1+1").arg(n));
  EXPECT_TRUE(b.sheet.cells(n, 1).value().isError());
  EXPECT_TRUE(b.sheet.cells(n / 2, 1).value().isError());
}

TEST(Cells, TextOfRangesIsCommonEmptyOrMixed) {
  Book b;
  setBlock(b.sheet, "A1", {{"x", "x"}, {"x", "y"}});
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1:B1")).text(), std::optional<QString>(QStringLiteral("x")));
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1:B2")).text(), std::nullopt);
  EXPECT_EQ(b.sheet.range(QStringLiteral("D1:E5")).text(), std::optional<QString>(QString()));
  // A cell that shows text beside empty ones is mixed, as a merged cell with a note is.
  EXPECT_EQ(b.sheet.range(QStringLiteral("A1:A3")).text(), std::nullopt);
  b.sheet.range(QStringLiteral("D4:P5")).merge();
  EXPECT_EQ(b.sheet.range(QStringLiteral("D4:P5")).text(), std::optional<QString>(QString()));
  b.sheet.range(QStringLiteral("D4")).setValue(QStringLiteral("Утвержден"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("D4:P5")).text(), std::nullopt);
  // Whole rows: the empty text when nothing shows in them, even past the sheet's records.
  EXPECT_EQ(b.sheet.range(QStringLiteral("A36")).range(QStringLiteral("2:60")).text(),
            std::optional<QString>(QString()));
  b.sheet.range(QStringLiteral("C90")).setValue(QStringLiteral("далее"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("A36")).range(QStringLiteral("2:60")).text(), std::nullopt);
}

TEST(Cells, ZerosShowNothingWhenTheSheetHidesThem) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("A1"));
  cell.setValue(0);
  EXPECT_EQ(cell.text(), std::optional<QString>(QStringLiteral("0")));
  b.sheet.view().setDisplayZeros(false);
  EXPECT_EQ(cell.text(), std::optional<QString>(QString()));
  EXPECT_EQ(cell.value(), Value(0.0));
}

TEST(Cells, ClearContentsKeepsFormatsClearDropsThem) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("A1"));
  cell.setValue(QStringLiteral("x"));
  cell.font().setBold(true);
  cell.clearContents();
  EXPECT_TRUE(cell.value().isEmpty());
  EXPECT_TRUE(cell.font().bold());
  cell.setValue(QStringLiteral("x"));
  cell.clear();
  EXPECT_TRUE(cell.value().isEmpty());
  EXPECT_FALSE(cell.font().bold());
}

TEST(Cells, RangesDerivedFromRanges) {
  Book b;
  Range r = b.sheet.range(QStringLiteral("B2:D4"));
  EXPECT_EQ(r.row(), 2);
  EXPECT_EQ(r.column(), 2);
  EXPECT_EQ(r.count(), 9);
  EXPECT_EQ(r.rowsCount(), 3);
  EXPECT_EQ(r.cells(1, 1).address(), QStringLiteral("$B$2"));
  EXPECT_EQ(r.cells(5, 1).address(), QStringLiteral("$B$6"));
  EXPECT_EQ(r.offset(1, 2).address(false, false), QStringLiteral("D3:F5"));
  EXPECT_EQ(r.resize(1, 1).address(false, false), QStringLiteral("B2"));
  EXPECT_EQ(r.entireRow().address(), QStringLiteral("$2:$4"));
  EXPECT_EQ(r.entireColumn().address(), QStringLiteral("$B:$D"));
  EXPECT_EQ(r.rows(2).address(false, false), QStringLiteral("B3:D3"));
  EXPECT_EQ(r.columns(3).address(false, false), QStringLiteral("D2:D4"));
  EXPECT_EQ(r.range(QStringLiteral("A1:B1")).address(false, false), QStringLiteral("B2:C2"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("A36")).range(QStringLiteral("2:60")).address(),
            QStringLiteral("$37:$95"));
  EXPECT_EQ(r.address(true, true, XlReferenceStyle::R1C1), QStringLiteral("R2C2:R4C4"));
  EXPECT_EQ(r.address(false, false, XlReferenceStyle::A1, true), QStringLiteral("'[Книга1]Лист1'!B2:D4"));
  EXPECT_THROW(r.offset(-5, 0), platform::Error);
  Range list = b.sheet.range(QStringLiteral("A1,C3"));
  EXPECT_EQ(list.areasCount(), 2);
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.area(2).address(false, false), QStringLiteral("C3"));
}

TEST(Cells, FormulaResultsAndErrorValues) {
  Book b;
  Worksheet list = b.addSheet(QStringLiteral("список"));
  list.range(QStringLiteral("C7")).setValue(QStringLiteral("АБВГ.123"));
  list.range(QStringLiteral("D7")).setValue(QStringLiteral("Блок"));
  // Sheet numbers written as outside text still add up.
  b.sheet.range(QStringLiteral("V32")).setValueLiteral(QStringLiteral("2"));
  struct Case {
    const char* formula;
    const char* shown;
  } cases[] = {
      {"=SUM(V32,1)", "3"},
      {"=CONCATENATE(список!R7C3,\"     \",список!R7C4)", "АБВГ.123     Блок"},
      {"=UPPER(список!$D$7)", "БЛОК"},
      {"=список!R7C3&\"\n\"&\"Перечень\"", "АБВГ.123\nПеречень"},
      {"=IF(OR(список!R7C3=\"Все\",список!R7C3=\"—\"),,список!R7C4)", "Блок"},
      {"=IF(список!R7C3=\"АБВГ.123\",,1)", "0"},
      {"=1/0", "#DIV/0!"},
      {"=НЕТТАКОЙ(1)", "#NAME?"},
      {"=1+\"текст\"", "#VALUE!"},
      {"=IFERROR(1/0,\"нет\")", "нет"},
      {"=LEN(список!C7)", "8"},
      {"=MID(список!C7,6,3)", "123"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Range cell = b.sheet.range(QStringLiteral("B2"));
    cell.setValue(QString::fromUtf8(c.formula));
    EXPECT_TRUE(cell.hasFormula());
    EXPECT_EQ(cell.text(), std::optional<QString>(QString::fromUtf8(c.shown)));
  }
}

TEST(Cells, AFormulaTheEngineCannotEvaluateKeepsItsFileValue) {
  Book b;
  auto book = b.sheet.bookRef().lock();
  store::SheetStore& s = b.sheet.sheetStore(*book);
  const auto f =
      formula::Formula::parse(QStringLiteral("=НЕИЗВЕСТНАЯ(A1)"), formula::Notation::A1, s.id, {1, 2}, *book);
  ASSERT_FALSE(f.isEvaluable());
  s.setFileFormula(1, 2, f, Value(42.0));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).value(), Value(42.0));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).formula(), QStringLiteral("=НЕИЗВЕСТНАЯ(A1)"));
  s.setUnreadableFormula(2, 2, QStringLiteral("=[1]Лист!A1"), Value(QStringLiteral("кэш")));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2")).value(), Value("кэш"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2")).formula(), QStringLiteral("=[1]Лист!A1"));
  b.sheet.range(QStringLiteral("A1")).setValue(1);  // a change elsewhere does not recompute them
  EXPECT_EQ(b.sheet.range(QStringLiteral("B1")).value(), Value(42.0));
}

TEST(Cells, ABadFormulaIsRefusedAndTheCellKept) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("A1"));
  cell.setValue(5);
  EXPECT_THROW(cell.setValue(QStringLiteral("=1+")), platform::Error);
  EXPECT_EQ(cell.value(), Value(5.0));
}

TEST(Cells, DateTextUnderADateFormatBecomesADate) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("K33"));
  cell.setNumberFormat(QStringLiteral("DD.MM.YY"));
  cell.setValue(QStringLiteral("01.02.2003"));
  ASSERT_TRUE(cell.value().isNumber());
  EXPECT_EQ(cell.value().number(), values::dateToSerial(2003, 2, 1));
  EXPECT_EQ(cell.text(), std::optional<QString>(QStringLiteral("01.02.03")));
  // Under the general format the same text stays text.
  b.sheet.range(QStringLiteral("K34")).setValue(QStringLiteral("01.02.2003"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("K34")).value(), Value("01.02.2003"));
}

// The content rectangle the formula engine cuts ranges to is kept in step with the cells, not
// counted again at every edit: after every edit of a long mixed run it must be what a count of
// the cells gives, and a formula over whole columns must see every value.
TEST(Cells, ContentRectangleFollowsEveryEdit) {
  Book b;
  const Worksheet other = b.addSheet(QStringLiteral("Другой"));
  auto book = b.sheet.bookRef().lock();
  store::SheetStore& s = b.sheet.sheetStore(*book);
  auto counted = [&]() -> std::optional<RangeRect> {
    std::optional<RangeRect> r;
    for (int row = 1; row <= s.grid.rowLimit(); ++row)
      if (const store::Row* cells = s.grid.row(row); cells && !cells->cells.empty())
        for (int col = cells->firstCol; col <= cells->lastCol(); ++col) {
          if (cells->find(col)->kind == store::CellKind::Empty) continue;
          if (!r) r = RangeRect{row, col, row, col};
          r = RangeRect{std::min(r->top, row), std::min(r->left, col), std::max(r->bottom, row),
                        std::max(r->right, col)};
        }
    return r;
  };
  auto address = [](int row, int col) { return QStringLiteral("R%1C%2").arg(row).arg(col); };
  quint32 seed = 7;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<quint32>(n)) + 1;
  };
  other.range(QStringLiteral("A1")).setValue(1);
  for (int step = 0; step < 400; ++step) {
    const int row = next(12), col = next(8);
    const Range cell = b.sheet.cells(row, col);
    switch (next(9)) {
      case 1:
      case 2:
        cell.setValue(step);
        break;
      case 3:
        cell.setValue(QStringLiteral("текст %1").arg(step));
        break;
      case 4:
        cell.setFormula(QStringLiteral("=SUM(A:H)+Другой!A1"));
        break;
      case 5:
      case 6:
        cell.clearContents();
        break;
      case 7:
        (step % 2 ? cell.entireRow() : cell.entireColumn()).insert();
        break;
      case 8:
        (step % 2 ? cell.entireRow() : cell.entireColumn()).deleteCells();
        break;
      case 9:
        other.range(QStringLiteral("A1")).setValue(step);  // another sheet's edit
        break;
    }
    SCOPED_TRACE(QStringLiteral("step %1 at %2").arg(step).arg(address(row, col)).toStdString());
    // Read before and after a recount: the kept rectangle and a fresh count agree.
    const std::optional<RangeRect> kept = s.contentRect();
    ASSERT_EQ(kept.has_value(), counted().has_value());
    if (kept) {
      EXPECT_EQ(*kept, *counted());
    }
  }
  // Values far out, added after the rectangle was taken, are summed.
  b.sheet.range(QStringLiteral("A1:H40")).clearContents();
  b.sheet.range(QStringLiteral("J1")).setFormula(QStringLiteral("=SUM(A:H)"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("J1")).value(), Value(0.0));
  b.sheet.range(QStringLiteral("H30")).setValue(5);
  b.sheet.range(QStringLiteral("A2")).setValue(2);
  EXPECT_EQ(b.sheet.range(QStringLiteral("J1")).value(), Value(7.0));
  b.sheet.range(QStringLiteral("1:1")).insert();
  b.sheet.range(QStringLiteral("H31")).clearContents();
  EXPECT_EQ(b.sheet.range(QStringLiteral("J2")).value(), Value(2.0));
}
