// The workbook dump: stable text of everything a workbook holds.

#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

TEST(Dump, SmallWorkbookAsExpected) {
  Book b;
  b.sheet.columns(QStringLiteral("B")).setColumnWidth(4.5);
  b.sheet.rows(2).setRowHeight(26);
  xltest::setBlock(b.sheet, "A1", {{"x", "=A1&\"!\""}, {1.5, true}});
  b.sheet.range(QStringLiteral("A1:B1")).font().setBold(true);
  b.sheet.range(QStringLiteral("A1")).characters(1, 1).font().setItalic(true);
  b.sheet.range(QStringLiteral("C1:D2")).merge();
  b.sheet.names().add(QStringLiteral("DocName"), QStringLiteral("$C$1:$D$2"), false);
  const QString expected = QStringLiteral(
      "workbook \"Книга1\"\n"
      "  full-name \"Книга1\"\n"
      "  saved no\n"
      "  standard-font \"Arial\" 10\n"
      "  active-sheet \"Лист1\"\n"
      "sheet 1 \"Лист1\" worksheet visibility=-1\n"
      "  view gridlines=yes zeros=yes headings=yes view=1 zoom=100 scroll=A1 split=0,0 frozen=no\n"
      "  selection A1 active A1 automatic-breaks=no\n"
      "  page-setup paper=9 orientation=portrait margins=50.4,50.4,54,54 header=21.6 footer=21.6 "
      "center=no,no\n"
      "  scaling zoom=100 quality=600 black-and-white=no order=down-then-over\n"
      "  print-area - title-rows - title-columns -\n"
      "  manual-breaks rows=- columns=-\n"
      "  page-breaks rows - columns -\n"
      "  pages 1 scale=1\n"
      "    page 1 A1:B2 content=79.41x38.75 scale=1 origin=50.4,54\n"
      "  sizes default-row-height=12.75 standard-width=8.43 sheet-format=f1\n"
      "  column B width=4.5\n"
      "  cell A1 value text \"x\" text \"x\" format=f2\n"
      "    run 0+1 italic=yes\n"
      "  cell B1 formula \"=A1&\\\"!\\\"\" r1c1 \"=RC[-1]&\\\"!\\\"\" value text \"x!\" text \"x!\" "
      "format=f2\n"
      "  row 2 height=26\n"
      "  cell A2 value number 1.5 text \"1,5\" format=f1\n"
      "  cell B2 value boolean TRUE text \"ИСТИНА\" format=f1\n"
      "  merge C1:D2\n"
      "names\n"
      "  name \"DocName\" scope \"Лист1\" hidden text \"$C$1:$D$2\"\n"
      "formats\n"
      "  f1 font \"Arial\" 10 color=auto; number \"General\"\n"
      "  f2 font \"Arial\" 10 bold color=auto; number \"General\"\n");
  auto book = b.book.bookRef().lock();
  EXPECT_EQ(dump::dumpWorkbook(*book), expected);
}

TEST(Dump, FormatsAreNumberedByFirstUseNotByStoreId) {
  // Two workbooks that intern their formats in different orders dump the same text.
  Book first, second;
  first.sheet.range(QStringLiteral("Z9")).font().setItalic(true);  // interned first, used last
  first.sheet.range(QStringLiteral("A1")).font().setBold(true);
  second.sheet.range(QStringLiteral("A1")).font().setBold(true);
  second.sheet.range(QStringLiteral("Z9")).font().setItalic(true);
  EXPECT_EQ(dump::dumpWorkbook(*first.book.bookRef().lock()),
            dump::dumpWorkbook(*second.book.bookRef().lock()));
}
