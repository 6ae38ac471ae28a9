// A forming-like scenario over the object model: the calls a page former makes on a data-entry
// sheet (side columns, rows inserted for the title block, a loop of next sheets driven by the
// text of the rows below the selection, page breaks moved by Location), and what the pages are.

#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

namespace {

void setHeights(const Range& rows, std::initializer_list<double> heights) {
  int i = 1;
  for (double h : heights) rows.rows(i++).setRowHeight(h);
}

}  // namespace

TEST(Scenario, SixtyContentRowsFormIntoThreeA4Sheets) {
  Book b;
  Worksheet ws = b.sheet;
  ws.cells().setRowHeight(26);
  ws.rows(1).setRowHeight(40);
  platform::Array2D<Value> rows(60, 1);
  for (int i = 1; i <= 60; ++i) rows(i, 1) = QStringLiteral("Строка %1").arg(i);
  ws.range(QStringLiteral("A2:A61")).setValues(rows);

  ws.columns(QStringLiteral("A:B")).insert();
  ws.columns(QStringLiteral("A:B")).setOrientation(90);
  const double widths[] = {2,   2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                           3.5, 2,    6,   10,  6, 2, 2,   2, 2, 2,   2, 4, 4.5};
  for (int c = 1; c <= 26; ++c) ws.columns(c).setColumnWidth(widths[c - 1]);

  // First sheet: the title block rows go in above the 23rd content row.
  ws.rows(QStringLiteral("24:36")).insert();
  setHeights(ws.rows(QStringLiteral("24:36")),
             {34, 14, 30, 24.5, 14.9, 14.9, 14.9, 14.9, 14.9, 14.9, 14.9, 14.9, 14.9});
  ws.range(QStringLiteral("S36")).setValue(QStringLiteral("Формат А4"));
  ws.range(QStringLiteral("C1:Z35")).borders().setLineStyle(XlLineStyle::Continuous);

  // Next sheets while anything shows in the 59 rows below the last laid sheet.
  ws.activate();
  ws.range(QStringLiteral("A36")).select();
  int n = 1;
  for (;;) {
    const Range selected = *b.app.selection();
    if (selected.range(QStringLiteral("2:60")).text() == std::optional<QString>(QString())) break;
    ++n;
    const int r = selected.row();
    const Range block = ws.range(QStringLiteral("%1:%2").arg(r).arg(r + 35));
    block.rows(2).insert();
    block.rows(2).setRowHeight(40);
    ws.range(QStringLiteral("C1:Z1")).copy(block.range(QStringLiteral("C2")));
    block.range(QStringLiteral("32:36")).insert();
    setHeights(block.range(QStringLiteral("32:36")), {14.9, 6, 9, 14.9, 14.9});
    ws.range(QStringLiteral("M36:Z36")).copy(block.range(QStringLiteral("M36")));
    block.range(QStringLiteral("C2:Z35")).borders().setLineStyle(XlLineStyle::Continuous);
    block.range(QStringLiteral("A36")).select();
  }
  EXPECT_EQ(n, 3);
  EXPECT_EQ(ws.range(QStringLiteral("C38")).value(), Value("Строка 23"));
  EXPECT_EQ(ws.range(QStringLiteral("C73")).value(), Value("Строка 52"));
  EXPECT_EQ(ws.range(QStringLiteral("S106")).value(), Value("Формат А4"));

  PageSetup ps = ws.pageSetup();
  ps.setPrintArea(QStringLiteral("$A:$Z"));
  for (auto set : {&PageSetup::setLeftMargin, &PageSetup::setRightMargin, &PageSetup::setTopMargin,
                   &PageSetup::setBottomMargin})
    (ps.*set)(0);
  ps.setCenterHorizontally(true);
  ps.setCenterVertically(true);
  ps.setPaperSize(static_cast<int>(XlPaperSize::A4));
  ps.setZoom(100);
  b.app.activeWindow().setView(XlWindowView::PageBreakPreview);
  for (int i = 1; i <= n; ++i) {
    PageBreaks breaks = ws.hPageBreaks();
    if (i > breaks.count()) continue;  // a break the sheet does not have is skipped
    breaks.item(i).setLocation(ws.range(QStringLiteral("A%1").arg(35 * i + 2)));
  }
  EXPECT_EQ(ws.pageSetup().pagesCount(), 3);
  ASSERT_EQ(ws.hPageBreaks().count(), 2);
  EXPECT_EQ(ws.hPageBreaks().item(1).position(), 37);
  EXPECT_EQ(ws.hPageBreaks().item(2).position(), 72);
  EXPECT_EQ(ws.vPageBreaks().count(), 0);
}
