// Page setup, page breaks and pagination: the break collections and Pages.Count come from the
// paginator; the sequences that forming runs give the pages it expects.

#include "platform/core/Error.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

namespace {

// A4 portrait, no margins, zoom 100, print area $A:$Z and the ESKD column widths of A:Z: the
// print setup forming makes.
void formingSetup(const Worksheet& ws) {
  const double widths[] = {2,   2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                           3.5, 2,    6,   10,  6, 2, 2,   2, 2, 2,   2, 4, 4.5};
  // Columns count from 1 and the array from 0. Together the widths take about 558.5 points, less
  // than the 595.28 of A4, so the sheet stays one page wide.
  for (int c = 1; c <= 26; ++c) ws.columns(c).setColumnWidth(widths[c - 1]);
  PageSetup ps = ws.pageSetup();
  // The area names whole columns, so the last used row decides where printing ends. Tests that use
  // this setup therefore put something into their last row.
  ps.setPrintArea(QStringLiteral("$A:$Z"));
  // Without margins the full 841.89 points of A4 are there for rows; the page counts in the tests
  // rest on that.
  ps.setLeftMargin(0);
  ps.setRightMargin(0);
  ps.setTopMargin(0);
  ps.setBottomMargin(0);
  ps.setCenterHorizontally(true);
  ps.setCenterVertically(true);
  ps.setOrientation(XlPageOrientation::Portrait);
  ps.setPaperSize(static_cast<int>(XlPaperSize::A4));
  ps.setPrintQuality(1200);
  ps.setZoom(100);
}

// Asks for the breaks one by one, by number from 1. A position is the first row after the break,
// so 37 means that rows up to 36 are on the page before.
std::vector<int> rowBreaks(const Worksheet& ws) {
  std::vector<int> out;
  const PageBreaks breaks = ws.hPageBreaks();
  for (int i = 1; i <= breaks.count(); ++i) out.push_back(breaks.item(i).position());
  return out;
}

// The listed breaks that are manual.
std::vector<int> manualBreaks(const Worksheet& ws) {
  // Reads the whole list at once, unlike rowBreaks, so the tests go through both ways of reading.
  std::vector<int> out;
  for (const PageBreak& b : ws.hPageBreaks().all())
    if (b.type() == XlPageBreak::Manual) out.push_back(b.position());
  return out;
}

// The rows of a formed A4 first sheet (848.6 pt) from `first`; a next sheet (853.7 pt) or a
// title page (839.7 pt) takes 35 rows after it.
void firstSheetRows(const Worksheet& ws) {
  // The heights add up as 40 + 22 * 26 + 34 + 14 + 30 + 24.5 + 9 * 14.9 = 848.6, a little more
  // than A4 can take.
  ws.rows(1).setRowHeight(40);
  ws.rows(QStringLiteral("2:23")).setRowHeight(26);
  ws.rows(24).setRowHeight(34);
  ws.rows(25).setRowHeight(14);
  ws.rows(26).setRowHeight(30);
  ws.rows(27).setRowHeight(24.5);
  ws.rows(QStringLiteral("28:36")).setRowHeight(14.9);
}
void nextSheetRows(const Worksheet& ws, int first) {  // rows first..first+34
  ws.rows(first).setRowHeight(40);
  // Twenty-nine rows of 26 points. With the first row of 40 and the last five, 59.7 together, that
  // makes 853.7.
  ws.range(QStringLiteral("%1:%2").arg(first + 1).arg(first + 29)).setRowHeight(26);
  ws.rows(first + 30).setRowHeight(14.9);
  ws.rows(first + 31).setRowHeight(6);
  ws.rows(first + 32).setRowHeight(9);
  ws.rows(first + 33).setRowHeight(14.9);
  ws.rows(first + 34).setRowHeight(14.9);
}
void titlePageRows(const Worksheet& ws, int first) {
  // Fifteen rows of 26.5 and fifteen of 25.5 make 780. The five stamp rows add 59.7, giving 839.7,
  // which fits on A4 without scaling.
  for (int i = 0; i < 30; ++i) ws.rows(first + i).setRowHeight(i % 2 == 0 ? 26.5 : 25.5);
  const double stamp[] = {14.9, 6, 9, 14.9, 14.9};
  for (int i = 0; i < 5; ++i) ws.rows(first + 30 + i).setRowHeight(stamp[i]);
}

}  // namespace

TEST(Pages, PaperSizesInPoints) {
  // 9 is A4 and 8 is A3. 210 mm / 25.4 * 72 gives 595.28 points.
  EXPECT_NEAR(paperDimensions(9)->width, 595.28, 0.01);
  EXPECT_NEAR(paperDimensions(9)->height, 841.89, 0.01);
  EXPECT_NEAR(paperDimensions(8)->width, 841.89, 0.01);
  EXPECT_NEAR(paperDimensions(8)->height, 1190.55, 0.01);
  // An unknown paper number gives an empty result here, while setPaperSize throws for it.
  EXPECT_FALSE(paperDimensions(999));
  EXPECT_EQ(Application::inchesToPoints(1), 72);
  EXPECT_EQ(Application::inchesToPoints(0), 0);
}

TEST(Pages, SetupReadsBackAndRefusesWhatPrintersRefuse) {
  Book b;
  PageSetup ps = b.sheet.pageSetup();
  ps.setPrintArea(QStringLiteral("$A:$AT"));
  EXPECT_EQ(ps.printArea(), QStringLiteral("$A:$AT"));
  // An empty text removes the print area.
  ps.setPrintArea(QString());
  EXPECT_TRUE(ps.printArea().isEmpty());
  ps.setPrintTitleRows(QStringLiteral("$1:$2"));
  EXPECT_EQ(ps.printTitleRows(), QStringLiteral("$1:$2"));
  ps.setLeftMargin(Application::inchesToPoints(0.5));
  EXPECT_EQ(ps.leftMargin(), 36);
  ps.setOrientation(XlPageOrientation::Landscape);
  ps.setPaperSize(8);
  EXPECT_EQ(ps.paperSize(), 8);
  EXPECT_THROW(ps.setPaperSize(999), platform::Error);
  ps.setPrintQuality(1200);
  EXPECT_EQ(ps.printQuality(), 1200);
  EXPECT_THROW(ps.setPrintQuality(2400), platform::Error);
  ps.setZoom(98);
  EXPECT_EQ(ps.zoom(), std::optional<int>(98));
  // With the zoom off there is no percentage to report, hence nullopt. This is the state in which
  // the fit-to-pages numbers apply.
  ps.setZoomOff();
  EXPECT_EQ(ps.zoom(), std::nullopt);
  EXPECT_THROW(ps.setZoom(5), platform::Error);
  ps.setBlackAndWhite(true);
  EXPECT_TRUE(ps.blackAndWhite());
  EXPECT_THROW(ps.setPrintArea(QStringLiteral("zz")), platform::Error);
}

TEST(Pages, LocationSequenceOnAFourPageSheet) {
  Book b;
  formingSetup(b.sheet);
  // 35 * 24 = 840 points fit into 841.89, and a 36th row would not. So the automatic breaks fall
  // before rows 36, 71 and 106.
  b.sheet.rows(QStringLiteral("1:140")).setRowHeight(24);  // 35 rows a page
  b.sheet.range(QStringLiteral("Z140")).setValue(QStringLiteral("конец"));
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 4);
  EXPECT_EQ(rowBreaks(b.sheet), (std::vector<int>{36, 71, 106}));
  EXPECT_EQ(b.sheet.hPageBreaks().item(1).type(), XlPageBreak::Automatic);
  // The breaks move to rows 37, 72 and 107, from the first to the last, because moving one lays
  // out the automatic breaks after it anew. The first page then has 36 rows, or 864 points, and is
  // scaled instead of split.
  for (int i = 1; i <= 3; ++i)
    b.sheet.hPageBreaks().item(i).setLocation(b.sheet.range(QStringLiteral("A%1").arg(35 * i + 2)));
  EXPECT_EQ(rowBreaks(b.sheet), (std::vector<int>{37, 72, 107}));
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(b.sheet.hPageBreaks().item(i).type(), XlPageBreak::Manual);
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 4);
}

// The walks forming makes over the row breaks: the manual breaks left from earlier work deleted
// from the last, once from a list read at the start and once reading each break anew, leave the
// same breaks, on a sheet whose manual breaks bound long, short and wholly hidden stretches. Then
// a break set before the rows 35i + 2 one after the other: the break asked for by number is the
// one the whole list gives, every time.
TEST(Pages, BreaksReadOnceOrOneByOneAgree) {
  // Gives both books the same start. The breaks at 150 and 170 enclose exactly the hidden rows,
  // 300 and 301 enclose a single row, and the 120 rows from 30 to 149 are too many for one page,
  // so automatic breaks fall among the manual ones.
  const auto laid = [](const Book& b) {
    formingSetup(b.sheet);
    b.sheet.rows(QStringLiteral("1:400")).setRowHeight(24);
    b.sheet.rows(QStringLiteral("150:169")).setHidden(true);
    b.sheet.range(QStringLiteral("Z400")).setValue(QStringLiteral("конец"));
    for (int row : {20, 30, 150, 170, 300, 301})
      b.sheet.hPageBreaks().add(b.sheet.range(QStringLiteral("A%1").arg(row)));
  };
  Book each, once;
  laid(each);
  laid(once);
  EXPECT_EQ(rowBreaks(each.sheet), rowBreaks(once.sheet));
  const PageBreaks breaks = each.sheet.hPageBreaks();
  // Going from the last to the first keeps the numbers still to be visited valid, since deleting a
  // break changes only what comes after it.
  for (int i = breaks.count(); i >= 1; --i)
    if (const PageBreak b = breaks.item(i); b.type() == XlPageBreak::Manual) b.deleteBreak();
  // The list is read once, and its entries must still point at the right breaks while others are
  // being deleted.
  const std::vector<PageBreak> left = once.sheet.hPageBreaks().all();
  for (auto b = left.rbegin(); b != left.rend(); ++b)
    if (b->type() == XlPageBreak::Manual) b->deleteBreak();
  EXPECT_EQ(rowBreaks(each.sheet), rowBreaks(once.sheet));
  EXPECT_EQ(manualBreaks(each.sheet), manualBreaks(once.sheet));

  for (int i = 1; i <= 12; ++i) {
    SCOPED_TRACE(i);
    // Read anew in every round, because the move made in the round before shifts the automatic
    // breaks that follow.
    const std::vector<PageBreak> all = once.sheet.hPageBreaks().all();
    if (i > static_cast<int>(all.size())) {
      // One past the end of the list must throw, not return some last break. The loop ends there,
      // however many breaks the layout has.
      EXPECT_THROW(each.sheet.hPageBreaks().item(i), platform::Error);
      break;
    }
    const PageBreak asked = each.sheet.hPageBreaks().item(i);
    EXPECT_EQ(asked.position(), all[static_cast<size_t>(i - 1)].position());
    EXPECT_EQ(asked.type(), all[static_cast<size_t>(i - 1)].type());
    const Range at = each.sheet.range(QStringLiteral("A%1").arg(35 * i + 2));
    asked.setLocation(at);
    // The same move is made in both books, or the next round would compare different layouts.
    all[static_cast<size_t>(i - 1)].setLocation(once.sheet.range(QStringLiteral("A%1").arg(35 * i + 2)));
  }
  EXPECT_EQ(rowBreaks(each.sheet), rowBreaks(once.sheet));
  EXPECT_EQ(manualBreaks(each.sheet), manualBreaks(once.sheet));
}

TEST(Pages, FormedBlocksTallerThanA4StayOnePageEach) {
  Book b;
  formingSetup(b.sheet);
  firstSheetRows(b.sheet);
  nextSheetRows(b.sheet, 37);
  nextSheetRows(b.sheet, 72);
  titlePageRows(b.sheet, 107);
  // Something in row 141 makes the used area reach the end of the fourth block: 36 + 35 + 35 + 35
  // rows.
  b.sheet.range(QStringLiteral("S141")).setValue(QStringLiteral("Формат А4"));
  EXPECT_NEAR(b.sheet.range(QStringLiteral("1:36")).height(), 848.6, 1e-9);
  EXPECT_NEAR(b.sheet.range(QStringLiteral("37:71")).height(), 853.7, 1e-9);
  // No manual break yet: the paginator splits where A4 ends.
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 5);
  for (int i = 1; i <= 3; ++i)
    b.sheet.hPageBreaks().item(i).setLocation(b.sheet.range(QStringLiteral("A%1").arg(35 * i + 2)));
  EXPECT_EQ(rowBreaks(b.sheet), (std::vector<int>{37, 72, 107}));
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 4);
  auto book = b.sheet.bookRef().lock();
  const print::Pagination p = print::paginate(b.sheet.sheetStore(*book));
  ASSERT_EQ(p.pages.size(), 4u);
  // The order is top, left, bottom, right: rows 1 to 36 and columns A to Z.
  EXPECT_EQ(p.pages[0].cells, (RangeRect{1, 1, 36, 26}));
  EXPECT_EQ(p.pages[1].cells, (RangeRect{37, 1, 71, 26}));
  EXPECT_EQ(p.pages[3].cells, (RangeRect{107, 1, 141, 26}));
  // A page taller than the paper is scaled down to fit it, never split.
  EXPECT_NEAR(p.pages[0].scale, 841.89 / 848.6, 1e-4);
  EXPECT_NEAR(p.pages[1].content.height() * p.pages[1].scale, 841.89, 0.01);
  EXPECT_EQ(p.pages[3].scale, 1);
}

TEST(Pages, ABreakJustPastTheLastRowEndsTheLastBlockButIsNotListed) {
  Book b;
  formingSetup(b.sheet);
  firstSheetRows(b.sheet);
  nextSheetRows(b.sheet, 37);
  nextSheetRows(b.sheet, 72);
  b.sheet.range(QStringLiteral("S106")).setValue(QStringLiteral("Формат А4"));
  // The used rows end at 106, so the break before 107 has no printed row after it. It is accepted,
  // but it neither shows in the list nor adds a page.
  for (int row : {37, 72, 107}) b.sheet.hPageBreaks().add(b.sheet.range(QStringLiteral("A%1").arg(row)));
  EXPECT_EQ(rowBreaks(b.sheet), (std::vector<int>{37, 72}));
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 3);
}

TEST(Pages, DragOffTheOnlyBreakOfOneBlockGivesOnePage) {
  Book b;
  formingSetup(b.sheet);
  firstSheetRows(b.sheet);
  b.sheet.range(QStringLiteral("S36")).setValue(QStringLiteral("Формат А4"));
  // Rows 1 to 35 take 833.7 points and fit, and row 36 brings the total to 848.6. That puts one
  // automatic break before row 36.
  ASSERT_EQ(b.sheet.hPageBreaks().count(), 1);
  EXPECT_EQ(b.sheet.hPageBreaks().item(1).type(), XlPageBreak::Automatic);
  // An automatic break comes from the layout and is not stored, so it cannot be deleted. Dragging
  // it off is the way to get rid of it.
  EXPECT_THROW(b.sheet.hPageBreaks().item(1).deleteBreak(), platform::Error);
  b.sheet.hPageBreaks().item(1).dragOff(XlDirection::Down, 1);
  EXPECT_EQ(b.sheet.hPageBreaks().count(), 0);
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 1);
  // Dragging the break off lowers the zoom until the block fits: 841.89 / 848.6 is 0.992, rounded
  // down to 99 percent. At 100 the last row would slip over again.
  EXPECT_EQ(b.sheet.pageSetup().zoom(), std::optional<int>(99));
  EXPECT_THROW(b.sheet.hPageBreaks().item(1), platform::Error);
}

TEST(Pages, ManualBreaksDeleteAndDragOff) {
  Book b;
  // Thirty rows of the default 12.75 points fit on one page, so the breaks seen below are the
  // manual ones alone.
  b.sheet.range(QStringLiteral("A30")).setValue(1);
  b.sheet.hPageBreaks().add(b.sheet.range(QStringLiteral("A10")));
  // For a row break only the row of the cell counts; column C adds no vertical break.
  b.sheet.hPageBreaks().add(b.sheet.range(QStringLiteral("C20")));
  EXPECT_EQ(rowBreaks(b.sheet), (std::vector<int>{10, 20}));
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 3);
  b.sheet.hPageBreaks().item(1).deleteBreak();
  EXPECT_EQ(rowBreaks(b.sheet), (std::vector<int>{20}));
  // After the deletion the break at 20 has become number 1. Dragging a manual break off removes it
  // as well.
  b.sheet.hPageBreaks().item(1).dragOff(XlDirection::Down, 1);
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 1);
  // No row comes before row 1, so a break there is refused.
  EXPECT_THROW(b.sheet.hPageBreaks().add(b.sheet.range(QStringLiteral("A1"))), platform::Error);
}

TEST(Pages, WholeColumnPrintAreaIsCutAtTheLastUsedRowFormatsIncluded) {
  Book b;
  formingSetup(b.sheet);
  b.sheet.range(QStringLiteral("B3")).setValue(1);
  // C80 has a border and no value. Formats count as use, so the printed area must still reach row
  // 80.
  b.sheet.range(QStringLiteral("C80"))
      .borders(XlBordersIndex::EdgeBottom)
      .setLineStyle(XlLineStyle::Continuous);
  auto book = b.sheet.bookRef().lock();
  const print::Pagination p = print::paginate(b.sheet.sheetStore(*book));
  ASSERT_EQ(p.pages.size(), 2u);  // 80 rows of 12.75 pt
  EXPECT_EQ(p.pages.back().cells.bottom, 80);
  // Only the rows are cut. The columns stay as the print area names them, up to Z, though nothing
  // stands to the right of C.
  EXPECT_EQ(p.pages.front().cells.right, 26);
}

TEST(Pages, EmptySheetPrintsNothing) {
  Book b;
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 0);
  EXPECT_EQ(b.sheet.hPageBreaks().count(), 0);
}

TEST(Pages, WideContentGetsVerticalBreaksAndDragOffToTheRightFitsIt) {
  Book b;
  b.sheet.pageSetup().setLeftMargin(0);
  b.sheet.pageSetup().setRightMargin(0);
  b.sheet.columns(QStringLiteral("A:L")).setColumnWidth(10);  // 12 x 59.36 pt > 595.28
  b.sheet.range(QStringLiteral("L1")).setValue(1);
  ASSERT_EQ(b.sheet.vPageBreaks().count(), 1);
  // Ten columns take 593.6 points and fit into 595.28; the eleventh does not, so the break falls
  // before column K.
  EXPECT_EQ(b.sheet.vPageBreaks().item(1).position(), 11);
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 2);
  // Dragging the break to the right shrinks the print until all twelve columns, about 712 points,
  // fit the width.
  b.sheet.vPageBreaks().item(1).dragOff(XlDirection::ToRight, 1);
  EXPECT_EQ(b.sheet.vPageBreaks().count(), 0);
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 1);
}

TEST(Pages, FitToPagesIgnoresManualBreaksAndScales) {
  Book b;
  b.sheet.rows(QStringLiteral("1:200")).setRowHeight(20);
  b.sheet.range(QStringLiteral("A200")).setValue(1);
  b.sheet.hPageBreaks().add(b.sheet.range(QStringLiteral("A50")));
  PageSetup ps = b.sheet.pageSetup();
  // The zoom has to be off for the page numbers set next to take effect.
  ps.setZoomOff();
  ps.setFitToPagesWide(1);
  ps.setFitToPagesTall(2);
  EXPECT_EQ(ps.pagesCount(), 2);
  auto book = b.sheet.bookRef().lock();
  const print::Pagination p = print::paginate(b.sheet.sheetStore(*book));
  // The rows take 4000 points and two A4 pages hold at most 1684, so the print must shrink. The
  // break before row 50 would otherwise have forced a page of its own.
  EXPECT_LT(p.scale, 1.0);
  EXPECT_GE(p.scale, 0.1);
}

TEST(Pages, MarginsCentringOrientationAndTitles) {
  Book b;
  PageSetup ps = b.sheet.pageSetup();
  ps.setOrientation(XlPageOrientation::Landscape);
  ps.setPaperSize(static_cast<int>(XlPaperSize::A3));
  ps.setLeftMargin(50);
  ps.setTopMargin(20);
  ps.setCenterHorizontally(true);
  ps.setPrintTitleRows(QStringLiteral("$1:$2"));
  b.sheet.rows(QStringLiteral("1:2")).setRowHeight(40);
  b.sheet.rows(QStringLiteral("3:300")).setRowHeight(20);
  b.sheet.range(QStringLiteral("B300")).setValue(1);
  auto book = b.sheet.bookRef().lock();
  const print::Pagination p = print::paginate(b.sheet.sheetStore(*book));
  ASSERT_GE(p.pages.size(), 2u);
  const print::PrintPage& first = p.pages[0];
  // Landscape swaps the sides of A3, so the width is now the longer one.
  EXPECT_NEAR(first.paper.width(), 1190.55, 0.01);
  EXPECT_NEAR(first.paper.height(), 841.89, 0.01);
  EXPECT_EQ(first.printable.left(), 50);
  EXPECT_EQ(first.printable.top(), 20);
  EXPECT_FALSE(first.titleRows);  // the first page begins with the title rows themselves
  const print::PrintPage& second = p.pages[1];
  // From the second page on, the title rows are repeated above the rows that belong to the page.
  ASSERT_TRUE(second.titleRows);
  EXPECT_EQ(second.titleRows->top, 1);
  EXPECT_EQ(second.titleRows->bottom, 2);
  EXPECT_LE(second.content.height(), second.printable.height() + 1e-6);
  // Centring shares out the width left between the margins, so the content starts at the left
  // margin plus half of the spare room.
  EXPECT_NEAR(first.origin.x(), 50 + (first.printable.width() - first.content.width()) / 2, 1e-6);
  // Vertical centring was not asked for, so the content starts right at the top margin.
  EXPECT_EQ(first.origin.y(), 20);
}

TEST(Pages, HiddenRowsPrintNothingAndTakeNoRoom) {
  Book b;
  b.sheet.pageSetup().setTopMargin(0);
  b.sheet.pageSetup().setBottomMargin(0);
  b.sheet.rows(QStringLiteral("1:60")).setRowHeight(20);  // 1200 pt: two pages
  b.sheet.range(QStringLiteral("A60")).setValue(1);
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 2);
  // Hiding 21 of the 60 rows leaves 39 * 20 = 780 points, which fit on one page.
  b.sheet.rows(QStringLiteral("30:50")).setHidden(true);
  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 1);
}

TEST(Pages, PagesGoDownThenOverOrOverThenDown) {
  Book b;
  b.sheet.columns(QStringLiteral("A:L")).setColumnWidth(10);
  b.sheet.rows(QStringLiteral("1:100")).setRowHeight(20);
  b.sheet.range(QStringLiteral("L100")).setValue(1);
  auto book = b.sheet.bookRef().lock();
  print::Pagination p = print::paginate(b.sheet.sheetStore(*book));
  ASSERT_EQ(p.pages.size(), 6u);        // three pages down, two over
  EXPECT_EQ(p.pages[1].cells.left, 1);  // down first
  b.sheet.pageSetup().setOrder(XlOrder::OverThenDown);
  // The pages are a result worked out at the time of the call, so a change of the setup shows only
  // after paginating again.
  p = print::paginate(b.sheet.sheetStore(*book));
  EXPECT_GT(p.pages[1].cells.left, 1);  // over first
}
