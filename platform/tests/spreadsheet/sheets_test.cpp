// Workbooks and sheets: adding, naming, moving, deleting, and handles that outlive what they
// point at.

#include <random>

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

TEST(Sheets, NewWorkbookHasOneSheetAndIsActive) {
  Application app;
  EXPECT_EQ(app.workbooksCount(), 0);
  EXPECT_FALSE(app.activeWorkbook());
  EXPECT_FALSE(app.activeSheet());
  Workbook wb = app.addWorkbook();
  EXPECT_EQ(wb.name(), QStringLiteral("Книга1"));
  EXPECT_TRUE(wb.path().isEmpty());
  EXPECT_EQ(wb.fullName(), QStringLiteral("Книга1"));
  EXPECT_EQ(wb.sheetsCount(), 1);
  EXPECT_EQ(wb.sheets(1).name(), QStringLiteral("Лист1"));
  EXPECT_TRUE(wb.saved());
  ASSERT_TRUE(app.activeWorkbook());
  EXPECT_EQ(*app.activeWorkbook(), wb);
  EXPECT_EQ(app.activeSheet()->name(), QStringLiteral("Лист1"));
  EXPECT_EQ(app.addWorkbook().name(), QStringLiteral("Книга2"));
  EXPECT_EQ(app.workbooksCount(), 2);
  EXPECT_EQ(app.workbooks(1), wb);
}

TEST(Sheets, AddBeforeAndAfterKeepsTabOrder) {
  Book b;
  Worksheet s2 = b.book.addWorksheet(std::nullopt, b.sheet);
  EXPECT_EQ(s2.name(), QStringLiteral("Лист2"));
  Worksheet s3 = b.book.addWorksheet(b.sheet);
  EXPECT_EQ(s3.name(), QStringLiteral("Лист3"));
  EXPECT_EQ(s3.index(), 1);
  EXPECT_EQ(b.sheet.index(), 2);
  EXPECT_EQ(s2.index(), 3);
  EXPECT_EQ(*b.book.activeSheet(), s3);
  EXPECT_THROW(b.book.addWorksheet(b.sheet, s2), platform::Error);
  s3.moveAfter(s2);
  EXPECT_EQ(b.book.sheets(1), b.sheet);
  EXPECT_EQ(b.book.sheets(3), s3);
  s3.moveBefore(b.sheet);
  EXPECT_EQ(b.book.sheets(1), s3);
}

TEST(Sheets, LookupByNameIgnoresCase) {
  Book b;
  b.sheet.setName(QStringLiteral("список"));
  EXPECT_EQ(b.book.sheets(QStringLiteral("СПИСОК")), b.sheet);
  EXPECT_FALSE(b.book.findSheet(QStringLiteral("дерево")));
  try {
    b.book.sheets(QStringLiteral("дерево"));
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.number(), 9);
  }
}

TEST(Sheets, RenameFollowsTheRulesAndRefusalLeavesTheName) {
  Book b;
  Worksheet other = b.addSheet(QStringLiteral("дерево"));
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"список", true},
      {"АБВГ.123456.001(1)", true},
      {"1234567890123456789012345678901", true},    // 31 characters
      {"12345678901234567890123456789012", false},  // 32
      {"", false},
      {"a:b", false},
      {"a\\b", false},
      {"a/b", false},
      {"a?b", false},
      {"a*b", false},
      {"a[b", false},
      {"a]b", false},
      {"'ab", false},
      {"ab'", false},
      {"a'b", true},
      {"ДЕРЕВО", false},  // another sheet's name, ignoring case
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.sheet.setName(QStringLiteral("start"));
    const QString name = QString::fromUtf8(c.name);
    if (c.accepted) {
      EXPECT_NO_THROW(b.sheet.setName(name));
      EXPECT_EQ(b.sheet.name(), name);
    } else {
      EXPECT_THROW(b.sheet.setName(name), platform::Error);
      EXPECT_EQ(b.sheet.name(), QStringLiteral("start"));
    }
  }
  // A sheet may take its own name in other letter case.
  other.setName(QStringLiteral("ДЕРЕВО"));
  EXPECT_EQ(other.name(), QStringLiteral("ДЕРЕВО"));
}

TEST(Sheets, DeletingFailsForTheLastSheetAndHandlesThenFail) {
  Book b;
  EXPECT_THROW(b.sheet.deleteSheet(), platform::Error);
  Worksheet second = b.addSheet(QStringLiteral("второй"));
  Range cell = second.range(QStringLiteral("B2"));
  second.deleteSheet();
  EXPECT_EQ(b.book.sheetsCount(), 1);
  EXPECT_FALSE(second.isValid());
  EXPECT_FALSE(cell.isValid());
  EXPECT_THROW(second.name(), platform::Error);
  EXPECT_THROW(cell.value(), platform::Error);
  EXPECT_EQ(*b.book.activeSheet(), b.sheet);
}

TEST(Sheets, ClosedWorkbookHandlesFailClearly) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("A1"));
  cell.setValue(1);
  b.book.close();
  EXPECT_EQ(b.app.workbooksCount(), 0);
  EXPECT_FALSE(b.book.isOpen());
  EXPECT_FALSE(cell.isValid());
  try {
    cell.value();
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("закрыта")));
  }
  EXPECT_THROW(b.sheet.name(), platform::Error);
  EXPECT_THROW(b.book.name(), platform::Error);
}

TEST(Sheets, HandlesFailWhenTheApplicationGoes) {
  Range cell;
  {
    Book b;
    cell = b.sheet.range(QStringLiteral("A1"));
  }
  EXPECT_FALSE(cell.isValid());
  EXPECT_THROW(cell.value(), platform::Error);
  EXPECT_THROW(Range().value(), platform::Error);
}

TEST(Sheets, HiddenSheetsAndTheLastVisibleOne) {
  Book b;
  Worksheet other = b.addSheet(QStringLiteral("другой"));
  other.setVisible(XlSheetVisibility::Hidden);
  EXPECT_THROW(other.activate(), platform::Error);
  EXPECT_THROW(b.sheet.setVisible(XlSheetVisibility::Hidden), platform::Error);
  other.setVisible(XlSheetVisibility::Visible);
  other.activate();
  EXPECT_EQ(*b.book.activeSheet(), other);
}

TEST(Sheets, UsedRangeCountsContentAndOwnFormatsFromA1) {
  Book b;
  EXPECT_EQ(b.sheet.usedRange().address(), QStringLiteral("$A$1"));
  b.sheet.range(QStringLiteral("C3")).setValue(1);
  EXPECT_EQ(b.sheet.usedRange().address(), QStringLiteral("$A$1:$C$3"));
  b.sheet.range(QStringLiteral("E7")).font().setBold(true);
  EXPECT_EQ(b.sheet.usedRange().address(), QStringLiteral("$A$1:$E$7"));
  EXPECT_EQ(b.sheet.lastCell().address(), QStringLiteral("$E$7"));
  b.sheet.range(QStringLiteral("E7")).clearFormats();
  EXPECT_EQ(b.sheet.usedRange().address(), QStringLiteral("$A$1:$C$3"));
  // Whole columns formatted do not stretch it; a formatted row counts with its row.
  b.sheet.columns(QStringLiteral("F:H")).font().setItalic(true);
  EXPECT_EQ(b.sheet.usedRange().address(), QStringLiteral("$A$1:$C$3"));
  b.sheet.rows(9).font().setBold(true);
  EXPECT_EQ(b.sheet.usedRange().rowsCount(), 9);
  // Row heights alone do not count.
  b.sheet.rows(20).setRowHeight(30);
  EXPECT_EQ(b.sheet.usedRange().rowsCount(), 9);
}

// The used range is kept row by row as the sheet changes; after any edits it is what counting
// every row again gives.
TEST(Sheets, UsedRangeAfterAnyEditsIsWhatARecountGives) {
  Book b;
  const Worksheet& ws = b.sheet;
  std::mt19937 random(7);
  const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  const auto block = [&] {
    const int top = pick(1, 40), left = pick(1, 12);
    return ws.range(ws.cells(top, left), ws.cells(top + pick(0, 4), left + pick(0, 3)));
  };
  const auto rows = [&] {
    const int first = pick(1, 45);
    return ws.rows(QStringLiteral("%1:%2").arg(first).arg(first + pick(0, 3)));
  };
  const auto columns = [&] {
    const int first = pick(1, 14);
    return ws.range(ws.cells(1, first), ws.cells(1, first + pick(0, 2))).entireColumn();
  };
  const auto recounted = [&] {
    auto book = ws.range(QStringLiteral("A1")).lockedBook();
    store::SheetStore& s = ws.range(QStringLiteral("A1")).sheetStore(*book);
    s.noteAllRowsChanged();
    const auto used = s.usedRect();
    return used ? formatA1(*used) : QStringLiteral("$A$1");
  };
  for (int step = 0; step < 600; ++step) {
    SCOPED_TRACE(step);
    switch (pick(0, 13)) {
      case 0:
      case 1:
        ws.cells(pick(1, 45), pick(1, 16))
            .setValue(pick(0, 1) ? Value(pick(1, 99)) : Value(QStringLiteral("т")));
        break;
      case 2:
        block().clearContents();
        break;
      case 3:
        block().font().setBold(true);
        break;
      case 4:
        block().clearFormats();
        break;
      case 5:
        rows().interior().setColorIndex(pick(3, 6));
        break;
      case 6:
        rows().clearFormats();
        break;
      case 7:
        columns().font().setItalic(pick(0, 1) == 0);
        break;
      case 8:
        rows().insert();
        break;
      case 9:
        rows().deleteCells();
        break;
      case 10:
        pick(0, 1) ? columns().insert() : columns().deleteCells();
        break;
      case 11:
        block().copy(ws.cells(pick(1, 45), pick(1, 12)));
        break;
      case 12:
        rows().copy(ws.cells(pick(1, 45), 1));
        break;
      case 13:
        block().merge();
        break;
    }
    const QString used = ws.usedRange().address();
    ASSERT_EQ(used, recounted());
  }
}
