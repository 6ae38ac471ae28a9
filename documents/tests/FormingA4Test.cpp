// A4 forming: geometry, sheets, sheet numbers, page breaks and print setup of formed documents.

#include <gmock/gmock.h>

#include <set>

#include "documents/A4TrueSize.h"
#include "documents/kinds/DocumentKind.h"
#include "documents/tests/FormingA4Fixture.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Window.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

using namespace Qt::StringLiterals;
using A = FormingA4TestAccess;
using ostrim_test::FormingA4Fixture;

namespace ostrim_test {

// The options of one forming; the defaults are the settings' defaults with the
// change-registration sheet off.
struct FormOptions {
  bool custFields = true;
  bool accoFields = true;
  bool forPrint = true;
  // Asks for the change-registration sheet; whether it is really laid also depends on lrSheets and
  // on the number of content sheets.
  bool addLR = false;
  // Threshold for that sheet: content sheets plus the title page must exceed it. With two content
  // sheets and a title page, 2 still adds the sheet and 3 does not.
  qint16 lrSheets = 1;
  // Line weights are passed as text codes: "1" stands for thin inner lines and "2" for the medium
  // outer frame.
  QString intWeight = u"1"_s;
  QString extWeight = u"2"_s;
  // 0 leaves the heading's lower line as it is; 1 makes it double.
  qint16 sepaHead = 0;
  // Borrowed, not owned; null forms without a status panel.
  platform::ui::StatusPanel* panel = nullptr;
};

// A test adjusts the record or the options, calls Entry to build the sheet and its list row, then
// Form to turn that same worksheet into formed sheets, and reads the result from doc. Changes to
// ad that the list sheet must show belong before Entry.
class FormingA4Test : public FormingA4Fixture {
 protected:
  // The base set-up comes first because MakeSpis and doc build on it. Page "1" becomes the number
  // of the first sheet, from which the other numbers are counted.
  void SetUp() override {
    FormingA4Fixture::SetUp();
    MakeSpis();
    ad.aOboz(u"АБВГ.123456.001"_s);
    ad.aNaim(u"Блок питания"_s);
    ad.aTdoc(u"Спецификация"_s);
    ad.aPage(u"1"_s);
  }

  // A data-entry worksheet of the kind with n content rows below its heading rows; its list row
  // written from the record.
  void Entry(qint32 sod, int n, int column = 4, int headRows = 1) {
    // A failed ASSERT returns from this helper alone; the calling test runs on and reports its own
    // failures after it.
    ASSERT_TRUE(ostrim.DocumentBlank(doc, sod, u"Arial"_s, false, 0));
    for (int i = 1; i <= n; ++i) {
      // 26 points is also the height that the tests expect of laid content rows, so one entry row
      // fills one row of the form.
      doc.rows(headRows + i).setRowHeight(26);
      doc.cells(headRows + i, column).setValueLiteral(u"Строка "_s + QString::number(i));
    }
    Write(ad, doc);
  }

  // Forms doc in place and returns the number of sheets the stamps count, without the title page.
  // The count starts at -1, which no forming can yield, so a call that never writes it is noticed.
  qint32 Form(qint32 sod, const FormOptions& o = FormOptions()) {
    std::optional<xl::Worksheet> ws = doc;
    qint32 pages = -1;
    events = false;
    A::FormingA4(ostrim, ad, ws, sod, o.custFields, o.accoFields, o.forPrint, o.addLR, false, o.intWeight,
                 o.extWeight, u"Arial"_s, o.lrSheets, o.sepaHead, pages, events, o.panel);
    return pages;
  }

  // Every manual row break the sheet keeps, also one past the last printed row.
  std::vector<int> ManualBreaks() {
    // The locked store has to stay in scope while rows refers into it; the vector returned is a
    // copy. The set yields the rows ascending and without duplicates, so tests can compare them in
    // order.
    auto store = doc.bookRef().lock();
    const std::set<int>& rows = doc.sheetStore(*store).breaks.rows;
    return std::vector<int>(rows.begin(), rows.end());
  }
  // Counts printed pages, so the title page is included here, unlike in the result of Form.
  int Pages() { return doc.pageSetup().pagesCount(); }
  // The stored height of the rows first..last, the rows inside one page's frame.
  double FrameRows(int first, int last) {
    double sum = 0;
    for (int r = first; r <= last; ++r) sum += Height(r);
    return sum;
  }
  // The row whose cell in the column shows the text, 0 when none does.
  int RowOf(const QString& text, int column = 7) {
    // The text must match in full and the topmost match wins. The default column 7 is G, where the
    // specification's names stand once they are laid. Rows past 400 are not searched.
    for (int r = 1; r <= 400; ++r)
      if (doc.cells(r, column).text().value_or(QString()) == text) return r;
    return 0;
  }

  // Outlives the single Entry and Form calls, so a test that forms several sheets has to reset the
  // fields it changed.
  clsAttDoc ad;
  bool events = true;
};

// Follows 60 rows through the whole result: 22 fit the first sheet and 29 a next one, which leaves
// 60 - 22 - 29 = 9 for the third.
TEST_F(FormingA4Test, SixtyRowSpecificationGivesThreeSheets) {
  Entry(DocumentState::SPA_EDIT, 60);
  EXPECT_EQ(Form(DocumentState::SPA_EDIT), 3);
  EXPECT_FALSE(events);

  // Sheets of rows 1-36, 37-71 and 72-106; nothing is printed after them.
  EXPECT_EQ(Pages(), 3);
  // The first sheet takes 36 rows and a next one 35, so breaks fall at 37 and 37 + 35 = 72. A
  // further one at 107 would lie after the last printed row and adds no page, hence both lists are
  // accepted.
  EXPECT_THAT(ManualBreaks(),
              testing::AnyOf(testing::ElementsAre(37, 72), testing::ElementsAre(37, 72, 107)));

  // Content rows: 22 on the first sheet, 29 on the second, the rest on the third.
  EXPECT_EQ(RowOf(u"Строка 1"_s), 2);
  EXPECT_EQ(RowOf(u"Строка 22"_s), 23);
  // Text 23 skips from row 23 to row 38: rows 24-36 hold the first sheet's lower part and row 37
  // the repeated heading.
  EXPECT_EQ(RowOf(u"Строка 23"_s), 38);
  // Last content row of the second sheet: 38 + 28 = 66. The next text then moves on to row 73,
  // below the heading in row 72.
  EXPECT_EQ(RowOf(u"Строка 51"_s), 66);
  EXPECT_EQ(RowOf(u"Строка 52"_s), 73);
  EXPECT_EQ(RowOf(u"Строка 60"_s), 81);
  EXPECT_EQ(Text(u"G37"_s), Text(u"G1"_s));
  EXPECT_EQ(Text(u"G72"_s), Text(u"G1"_s));
  EXPECT_TRUE(Merged(u"G38:O38"_s));
  EXPECT_TRUE(Merged(u"P66:U66"_s));

  // Sheet numbers and count.
  EXPECT_EQ(doc.range(u"Z69"_s).formula(), u"=SUM(V32,1)"_s);
  // Later sheets add their distance to the first number instead of storing their own: the third
  // shows 1 + 2 = 3 and changes when V32 does.
  EXPECT_EQ(doc.range(u"Z104"_s).formula(), u"=SUM(V32,2)"_s);
  // The total is built in the same way, the first number plus the sheets after it.
  EXPECT_EQ(doc.range(u"Y32"_s).formula(), u"=SUM(V32,2)"_s);
  EXPECT_EQ(Text(u"V32"_s), u"1"_s);
  EXPECT_EQ(Text(u"Z69"_s), u"2"_s);
  EXPECT_EQ(Text(u"Z104"_s), u"3"_s);
  EXPECT_EQ(Text(u"Y32"_s), u"3"_s);
  // Black, so the first number is visible; on a document of a single sheet the same cell turns
  // white.
  EXPECT_EQ(doc.range(u"V32"_s).font().color(), 0);

  // The title block and every stamp show the list sheet's values and follow them.
  EXPECT_TRUE(ListFormula(u"M28"_s));
  EXPECT_TRUE(ListFormula(u"V32"_s));
  for (const QString& cell : {u"M28"_s, u"M67"_s, u"M102"_s}) EXPECT_EQ(Text(cell), u"АБВГ.123456.001"_s);
  // The name is 12 characters long, so whatever follows it in the cell does not matter here.
  EXPECT_EQ(Text(u"M31"_s).left(12), u"Блок питания"_s);
  // Changed after the forming, without forming again: the stamps must be live formulas, not copies
  // of the texts.
  SpisCell(2, u"Обозначение"_s).setValueLiteral(u"АБВГ.123456.009"_s);
  for (const QString& cell : {u"M28"_s, u"M67"_s, u"M102"_s}) EXPECT_EQ(Text(cell), u"АБВГ.123456.009"_s);
  // The third sheet becomes 5 + 2 = 7, so the first number reaches the last sheet through V32.
  SpisCell(2, u"НомЗаглЛиста"_s).setValue(5);
  EXPECT_EQ(Text(u"Z104"_s), u"7"_s);

  // Print setup and view.
  const xl::PageSetup setup = doc.pageSetup();
  // Whole columns, so the print area sets no last row; it just keeps out what stands right of Z.
  EXPECT_EQ(setup.printArea(), u"$A:$Z"_s);
  // 9 is the spreadsheet's code for A4 paper.
  EXPECT_EQ(setup.paperSize(), 9);
  EXPECT_EQ(setup.orientation(), xl::XlPageOrientation::Portrait);
  // The sheet prints at its true size: 97 %, the frame placed by the margins, not centred.
  const double mm = 72 / 25.4;
  EXPECT_EQ(setup.zoom(), std::optional<int>(97));
  // Columns A and B print 5 + 7 = 12 mm wide; with a margin of 8 mm the frame, which starts at C,
  // stands 20 mm from the paper's edge.
  EXPECT_DOUBLE_EQ(setup.leftMargin(), 8 * mm);
  EXPECT_DOUBLE_EQ(setup.topMargin(), 5 * mm);
  EXPECT_DOUBLE_EQ(setup.bottomMargin(), 0);
  // 210 - 20 - 185 leaves exactly 5 mm at the right. A margin below that gives some slack, so
  // rounding cannot push column Z to another page.
  EXPECT_LT(setup.rightMargin(), 5 * mm);
  EXPECT_FALSE(setup.centerHorizontally());
  EXPECT_FALSE(setup.centerVertically());
  EXPECT_FALSE(doc.view().displayGridlines());
  EXPECT_FALSE(doc.view().displayZeros());
  EXPECT_EQ(doc.view().view(), xl::XlWindowView::PageBreakPreview);
  // One row stays fixed above the split, the heading.
  EXPECT_EQ(doc.view().splitRow(), 1);

  EXPECT_EQ(Recognise(doc).state, DocumentState::SPA_FORM);
}

TEST_F(FormingA4Test, TitlePageAndChangeRegistrationSheetGiveFivePages) {
  // Set before Entry, because Entry writes the record into the list row.
  ad.TitYes(u"1"_s);
  Entry(DocumentState::SPA_EDIT, 60);
  FormOptions o;
  o.addLR = true;
  o.lrSheets = 1;
  // 3 content sheets and 1 change-registration sheet; the title page is printed but not counted,
  // so Pages gives one more.
  EXPECT_EQ(Form(DocumentState::SPA_EDIT, o), 4);
  EXPECT_EQ(Pages(), 5);
  // Row 107 opens the change-registration sheet and row 142 the title page.
  EXPECT_THAT(ManualBreaks(), testing::ElementsAre(37, 72, 107, 142));
  // Total of the numbered sheets, 1 + 3 = 4, and equal to the number on the change-registration
  // sheet itself.
  EXPECT_EQ(doc.range(u"Y32"_s).formula(), u"=SUM(V32,3)"_s);
  EXPECT_EQ(doc.range(u"Z139"_s).formula(), u"=SUM(V32,3)"_s);
  EXPECT_EQ(RowOf(u"Лист регистрации изменений"_s, 3), 107);
  // Every page has the same rows inside its frame, the change-registration sheet (its table rows
  // of a content row's height) and the title page too; the lines under the frames are alike.
  const int frames[][2] = {{1, 35}, {37, 70}, {72, 105}, {107, 140}, {142, 175}};
  for (const auto& f : frames) {
    SCOPED_TRACE(f[0]);
    // The sum adds many fractional heights, so it gets a tolerance; the single row below is
    // compared as a double.
    EXPECT_NEAR(FrameRows(f[0], f[1]), a4size::kFrameRows, 1e-9);
    EXPECT_DOUBLE_EQ(Height(f[1] + 1), a4size::kLineRow);
  }
  for (int r = 111; r <= 136; ++r) EXPECT_DOUBLE_EQ(Height(r), 26) << r;

  // Every stamp and the title page show the designation and follow the list sheet.
  const auto shownIn = [&](int first, int last, const QString& text) {
    // Searches the whole block A:Z, since the designation stands in different cells on the first
    // sheet, the next sheets and the title page.
    for (int r = first; r <= last; ++r)
      for (int c = 1; c <= 26; ++c)
        if (doc.cells(r, c).text().value_or(QString()) == text) return true;
    return false;
  };
  // These blocks include the line row under each frame, so they join without a gap: 36 rows first,
  // then 35 each.
  const int blocks[][2] = {{1, 36}, {37, 71}, {72, 106}, {107, 141}, {142, 176}};
  for (const auto& b : blocks) EXPECT_TRUE(shownIn(b[0], b[1], u"АБВГ.123456.001"_s)) << b[0];
  SpisCell(2, u"Обозначение"_s).setValueLiteral(u"АБВГ.123456.009"_s);
  for (const auto& b : blocks) EXPECT_TRUE(shownIn(b[0], b[1], u"АБВГ.123456.009"_s)) << b[0];
}

TEST_F(FormingA4Test, WithoutListRowTypedTextsStayTexts) {
  // Entry is avoided here because it would write the list row, and this test needs the forming to
  // find none.
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false, 0));
  for (int i = 1; i <= 30; ++i) doc.cells(i + 1, 4).setValueLiteral(u"Строка "_s + QString::number(i));
  // Texts that begin with "=" show whether the forming writes them literally; entered as formulas
  // they would display 2 and 6.
  ad.aOboz(u"=1+1"_s);
  ad.aPage(u"=2*3"_s);
  // 22 rows on the first sheet and 8 on the second, so there is a next sheet whose stamp can be
  // checked.
  EXPECT_EQ(Form(DocumentState::SPA_EDIT), 2);
  for (const QString& cell : {u"M28"_s, u"M67"_s, u"V32"_s}) {
    SCOPED_TRACE(cell.toStdString());
    EXPECT_FALSE(doc.range(cell).hasFormula());
  }
  EXPECT_EQ(Text(u"M67"_s), u"=1+1"_s);
  EXPECT_EQ(Text(u"V32"_s), u"=2*3"_s);
  ad.aPage(u"4"_s);
  // The forming changes the worksheet in place, so the next case needs a fresh one.
  doc = book.addWorksheet();
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false, 0));
  for (int i = 1; i <= 30; ++i) doc.cells(i + 1, 4).setValueLiteral(u"Строка "_s + QString::number(i));
  Form(DocumentState::SPA_EDIT);
  EXPECT_EQ(Text(u"V32"_s), u"4"_s);
  // A page text that is a number still counts on: 4 + 1 = 5 on the second sheet.
  EXPECT_EQ(Text(u"Z69"_s), u"5"_s);
  // No number at all: the first sheet is 1.
  ad.aPage(QString());
  doc = book.addWorksheet();
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false, 0));
  for (int i = 1; i <= 30; ++i) doc.cells(i + 1, 4).setValueLiteral(u"Строка "_s + QString::number(i));
  Form(DocumentState::SPA_EDIT);
  // With no number given the count runs from 1, so the total and the second sheet's number are
  // both 2.
  EXPECT_EQ(Text(u"Y32"_s), u"2"_s);
  EXPECT_EQ(Text(u"Z69"_s), u"2"_s);
}

TEST_F(FormingA4Test, GeometryOfTheFirstAndNextSheets) {
  Entry(DocumentState::SPA_EDIT, 30);
  Form(DocumentState::SPA_EDIT);
  // Rows 1-36 form the first sheet and rows 37-71 a next one. The first has 7 content rows fewer,
  // 7 x 26 = 182 points, which its larger stamp and the free row 24 take up.
  struct Case {
    int row;
    double height;
  } cases[] = {{2, 26},    {23, 26},   {24, 39.1}, {25, 14},   {26, 30}, {27, 24.5},
               {28, 14.9}, {35, 14.9}, {36, 13},   {37, 40},   {38, 26}, {66, 26},
               {67, 14.9}, {68, 6},    {69, 9},    {70, 14.9}, {71, 13}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(Height(c.row), c.height) << c.row;
  // The free row under the table brings the first sheet's frame to the height of a next sheet's.
  EXPECT_NEAR(FrameRows(1, 35), a4size::kFrameRows, 1e-9);
  // The heights of the second sheet add up to 40 + 29 x 26 + 14.9 + 6 + 9 + 14.9 = 838.8 points.
  // At 97 % that prints about 287 mm high, the height of the frame.
  EXPECT_NEAR(FrameRows(37, 70), a4size::kFrameRows, 1e-9);
  // Frame weights: outer medium, inner lines of the table thin.
  EXPECT_EQ(doc.range(u"C1"_s).borders(xl::XlBordersIndex::EdgeLeft).weight(), xl::XlBorderWeight::Medium);
  EXPECT_EQ(doc.range(u"C5"_s).borders(xl::XlBordersIndex::EdgeBottom).weight(), xl::XlBorderWeight::Thin);
  EXPECT_EQ(doc.range(u"Z40"_s).borders(xl::XlBordersIndex::EdgeRight).weight(), xl::XlBorderWeight::Medium);
  EXPECT_EQ(doc.range(u"D40"_s).borders(xl::XlBordersIndex::EdgeBottom).weight(), xl::XlBorderWeight::Thin);
  // Side columns and the copied line under the frame.
  EXPECT_EQ(doc.range(u"A5"_s).orientation(), 90);
  // Rows 36 and 71 are the ones under the frames; the later sheet repeats the texts of the first.
  EXPECT_EQ(Text(u"M71"_s), Text(u"M36"_s));
  EXPECT_EQ(Text(u"S71"_s), Text(u"S36"_s));
}

// A stamp field whose list cell is empty shows nothing also where a program shows zeros (a date
// field neither "30.12.99"); a field with a value and the sheet numbers show as before. Content
// cells keep their formats.
TEST_F(FormingA4Test, EmptyStampFieldsShowNothingWhereZerosShow) {
  Entry(DocumentState::SPA_EDIT, 40);
  // A content formula whose result is 0, put over the entry's text in column 5, where the stamp
  // cells' zero-hiding format must not reach.
  doc.cells(6, 5).setValue(u"=2-2"_s);
  Form(DocumentState::SPA_EDIT);
  // The forming switches zeros off in the view. Switching them on again proves that the empty
  // fields are hidden by their number format and not by the view.
  doc.view().setDisplayZeros(true);
  for (const QString& cell : {u"B31"_s, u"K31"_s, u"C29"_s, u"F29"_s, u"C68"_s, u"K68"_s, u"B66"_s}) {
    SCOPED_TRACE(cell.toStdString());
    EXPECT_TRUE(doc.range(cell).hasFormula());
    // A formula that refers to an empty cell yields 0, so the cell has a value although nothing is
    // displayed.
    EXPECT_EQ(doc.range(cell).value2(), xl::Value(0));
    EXPECT_EQ(Text(cell), QString());
  }
  // The third section, for zero, is empty and hides it; without it a zero date would be displayed.
  // The fourth lets text through unchanged.
  EXPECT_EQ(doc.range(u"K31"_s).numberFormat(), u"DD.MM.YY;-DD.MM.YY;;@"_s);
  EXPECT_EQ(Text(u"M28"_s), u"АБВГ.123456.001"_s);
  EXPECT_EQ(Text(u"V32"_s), u"1"_s);
  EXPECT_EQ(Text(u"Y32"_s), u"2"_s);
  EXPECT_EQ(Text(u"Z69"_s), u"2"_s);
  // The content row's own formula keeps its format and shows its 0 where zeros show.
  int content = 0;
  // Entry columns move when they are laid, so the column is looked up by the formula. Finding it
  // ends both loops, and 0 means not found.
  for (int r = 2; r <= 23 && !content; ++r)
    for (int c = 3; c <= 26 && !content; ++c)
      if (doc.cells(r, c).formula() == u"=2-2"_s) content = c;
  ASSERT_GT(content, 0);
  // The row needs no lookup: on the first sheet a specification's content keeps its entry row,
  // here 6.
  EXPECT_EQ(doc.cells(6, content).numberFormat(), u"General"_s);
  EXPECT_EQ(doc.cells(6, content).text().value_or(QString()), u"0"_s);
}

TEST_F(FormingA4Test, OneSheetHasNoManualBreakAndHidesItsNumber) {
  Entry(DocumentState::SPA_EDIT, 5);
  FormOptions o;
  o.addLR = true;
  // Even with a threshold of 0 a single content sheet gets no change-registration sheet.
  o.lrSheets = 0;
  EXPECT_EQ(Form(DocumentState::SPA_EDIT, o), 1);
  EXPECT_TRUE(ManualBreaks().empty());
  EXPECT_EQ(Pages(), 1);
  EXPECT_EQ(doc.range(u"Y32"_s).formula(), u"=SUM(V32,0)"_s);
  // White on white hides the number, but the value stays in V32 because the total in Y32 is
  // computed from it.
  EXPECT_EQ(doc.range(u"V32"_s).font().color(), 0xFFFFFF);
  EXPECT_EQ(RowOf(u"Лист регистрации изменений"_s, 3), 0);
}

TEST_F(FormingA4Test, ChangeRegistrationSheetByThresholdAndTitlePage) {
  // Two content sheets: the count takes the change-registration sheet, never the title page.
  struct Case {
    bool addLR;
    qint16 lrSheets;
    bool title;
    qint32 count;
  } cases[] = {
      {true, 1, false, 3}, {true, 2, false, 2}, {true, 2, true, 3},  {true, 3, true, 2},
      {true, 3, false, 2}, {false, 0, true, 2}, {true, 0, false, 3},
  };
  // The sheet is added when 2 content sheets plus the title page exceed the threshold: 2 + 1 > 2
  // gives a count of 3, while 2 > 2 and 2 + 1 > 3 leave it at 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "addLR " << c.addLR << " threshold " << c.lrSheets << " title "
                                    << c.title);
    doc = book.addWorksheet();
    // The reference's distance from the start of the array is the case index, which gives each
    // worksheet its own name, ending in 10 to 16.
    doc.setName(u"АБВГ.123456.0"_s + QString::number(10 + (&c - cases)));
    // The record is shared by the cases, so the mark is cleared explicitly where there is no title
    // page.
    ad.TitYes(c.title ? u"1"_s : QString());
    Entry(DocumentState::SPA_EDIT, 40);
    FormOptions o;
    o.addLR = c.addLR;
    o.lrSheets = c.lrSheets;
    EXPECT_EQ(Form(DocumentState::SPA_EDIT, o), c.count);
    EXPECT_EQ(doc.range(u"Y32"_s).formula(), u"=SUM(V32,"_s + QString::number(c.count - 1) + u")"_s);
  }
}

// A title page and one content sheet together exceed the threshold of 1, yet no
// change-registration sheet appears: it takes more than one content sheet.
TEST_F(FormingA4Test, OneSheetWithTitlePageCountsOne) {
  ad.TitYes(u"1"_s);
  Entry(DocumentState::SPA_EDIT, 5);
  FormOptions o;
  o.addLR = true;
  o.lrSheets = 1;
  EXPECT_EQ(Form(DocumentState::SPA_EDIT, o), 1);
  EXPECT_EQ(Pages(), 2);
  // The title page begins at row 37, right after the 36 rows of the first sheet. A break at 72
  // lies behind it and prints nothing.
  EXPECT_THAT(ManualBreaks(), testing::AnyOf(testing::ElementsAre(37), testing::ElementsAre(37, 72)));
  // The title page is not counted, so the total stays 1 although two pages are printed.
  EXPECT_EQ(Text(u"Y32"_s), u"1"_s);
  EXPECT_EQ(RowOf(u"Лист регистрации изменений"_s, 3), 0);
}

TEST_F(FormingA4Test, HiddenSideAndCustomerFields) {
  Entry(DocumentState::SPA_EDIT, 30);
  FormOptions o;
  o.accoFields = false;
  o.custFields = false;
  Form(DocumentState::SPA_EDIT, o);
  // Hidden fields are coloured white, and the checks below expect their lines to be gone too. A50
  // and B66 show that the second sheet is treated like the first; M24 and Z27 belong to the
  // customer's fields.
  for (const QString& cell : {u"A5"_s, u"B30"_s, u"A50"_s, u"B66"_s, u"M24"_s, u"Z27"_s})
    EXPECT_EQ(doc.range(cell).font().color(), 0xFFFFFF) << cell.toStdString();
  EXPECT_EQ(doc.range(u"A20"_s).borders(xl::XlBordersIndex::EdgeLeft).lineStyle(),
            std::optional(xl::XlLineStyle::None));
  EXPECT_EQ(doc.range(u"A60"_s).borders(xl::XlBordersIndex::EdgeLeft).lineStyle(),
            std::optional(xl::XlLineStyle::None));
  EXPECT_EQ(doc.range(u"M25"_s).borders(xl::XlBordersIndex::EdgeTop).lineStyle(),
            std::optional(xl::XlLineStyle::None));
  EXPECT_EQ(doc.range(u"P26"_s).borders(xl::XlBordersIndex::EdgeLeft).lineStyle(),
            std::optional(xl::XlLineStyle::None));
}

TEST_F(FormingA4Test, NumberedKindsNumberEveryContentRow) {
  ad.aTdoc(u"Ведомость ссылочных документов"_s);
  Entry(DocumentState::VD_OP_EDIT, 30, 2);
  Form(DocumentState::VD_OP_EDIT);
  // Numbers start again on each sheet: 1-22 in rows 2-23, then 1-29 in rows 38-66.
  for (int i = 1; i <= 22; ++i) EXPECT_EQ(doc.cells(i + 1, 3).value(), xl::Value(i)) << i;
  // Just 8 of the 30 entry rows reach the second sheet, so numbers 9-29 stand in rows without
  // content.
  for (int i = 1; i <= 29; ++i) EXPECT_EQ(doc.cells(i + 37, 3).value(), xl::Value(i)) << i;
  EXPECT_FALSE(doc.range(u"C1"_s).value().isEmpty());
  EXPECT_TRUE(Merged(u"N5:Z5"_s));
  EXPECT_TRUE(Merged(u"D40:M40"_s));
}

TEST_F(FormingA4Test, EveryKindIsRecognisedFormed) {
  const qint32 kinds[] = {DocumentState::SPA_EDIT,   DocumentState::PE_EDIT_Z, DocumentState::PE_EDIT,
                          DocumentState::VD_OP_EDIT, DocumentState::OP1_EDIT,  DocumentState::PT_EP_TP_EDIT,
                          DocumentState::VN_EDIT,    DocumentState::TB_EDIT,   DocumentState::VE_EDIT,
                          DocumentState::VF_EDIT,    DocumentState::VDZ_EDIT,  DocumentState::UD_EDIT,
                          DocumentState::OD_EDIT,    DocumentState::VK_EDIT,   DocumentState::CHU_EDIT,
                          DocumentState::CHU1_EDIT};
  for (const qint32 sod : kinds) {
    SCOPED_TRACE(sod);
    doc = book.addWorksheet();
    // Sheet names must differ within a workbook; the kind's code makes them so.
    doc.setName(u"АБВГ.123456.1"_s + QString::number(sod));
    Entry(sod, 40, 2);
    EXPECT_EQ(Form(sod), 2);
    // A formed state is its entry state plus one, except for PE_EDIT_Z, whose formed sheet is
    // recognised as PE_FORM. A new kind in the list has to keep this numbering or get its own
    // exception.
    const qint32 formed = sod == DocumentState::PE_EDIT_Z ? DocumentState::PE_FORM : sod + 1;
    EXPECT_EQ(Recognise(doc).state, formed);
    EXPECT_EQ(doc.range(u"Z69"_s).formula(), u"=SUM(V32,1)"_s);
    EXPECT_TRUE(ListFormula(u"M67"_s));
    // Whatever height the kind's heading has, both pages fill their frames alike.
    EXPECT_NEAR(FrameRows(1, 35), a4size::kFrameRows, 1e-9);
    EXPECT_NEAR(FrameRows(37, 70), a4size::kFrameRows, 1e-9);
  }
}

// Three rows make a record here. The first sheet's 22 rows hold 7 records, rows 2-22, and the
// spare row 23 is merged with the free row 24. A next sheet's 29 rows hold 9 records, rows 38-64,
// and rows 65-66 are merged.
TEST_F(FormingA4Test, CertificateKeepsThreeRowRecords) {
  Entry(DocumentState::UD_EDIT, 40, 2);
  Form(DocumentState::UD_EDIT);
  // Inside a record the groups have no line between their rows; between records they have one.
  EXPECT_EQ(doc.range(u"C2"_s).borders(xl::XlBordersIndex::EdgeBottom).lineStyle(),
            std::optional(xl::XlLineStyle::None));
  EXPECT_EQ(doc.range(u"V3"_s).borders(xl::XlBordersIndex::EdgeBottom).lineStyle(),
            std::optional(xl::XlLineStyle::None));
  // Row 4 closes the record of rows 2-4, so its lower line is drawn.
  EXPECT_EQ(doc.range(u"C4"_s).borders(xl::XlBordersIndex::EdgeBottom).weight(), xl::XlBorderWeight::Thin);
  EXPECT_TRUE(Merged(u"C23:Z24"_s));
  EXPECT_EQ(doc.range(u"C38"_s).borders(xl::XlBordersIndex::EdgeBottom).lineStyle(),
            std::optional(xl::XlLineStyle::None));
  // The grouping starts afresh below the repeated heading: rows 38-40 are the first record of the
  // second sheet.
  EXPECT_EQ(doc.range(u"C40"_s).borders(xl::XlBordersIndex::EdgeBottom).weight(), xl::XlBorderWeight::Thin);
  EXPECT_TRUE(Merged(u"C65:Z66"_s));
}

TEST(FormingA4Kinds, TitlesOfTheFirstSheet) {
  struct Case {
    qint32 sod;
    // The record's document type is used as the title or replaced by the kind's own. Line breaks
    // go in just for an exact match: a small first letter or a trailing space leaves the text
    // unbroken.
    const char16_t* tdoc;
    const char16_t* title;
  } cases[] = {
      {DocumentState::SPA_EDIT, u"Спецификация", u"Спецификация"},
      {DocumentState::PE_EDIT, u"Что угодно", u"Перечень элементов"},
      {DocumentState::VD_OP_EDIT, u"Ведомость ссылочных документов", u"Ведомость ссылочных\nдокументов"},
      {DocumentState::VD_OP_EDIT, u"ведомость ссылочных документов", u"ведомость ссылочных документов"},
      {DocumentState::PT_EP_TP_EDIT, u"Ведомость эскизного проекта", u"Ведомость эскизного\nпроекта"},
      {DocumentState::PT_EP_TP_EDIT, u"Ведомость технического проекта", u"Ведомость технического\nпроекта"},
      {DocumentState::PT_EP_TP_EDIT, u"Ведомость эскизного проекта ", u"Ведомость эскизного проекта "},
      {DocumentState::VE_EDIT, u"x", u"Ведомость\nэксплуатационных документов"},
      {DocumentState::UD_EDIT, u"", u"Носитель данных.\nУдостоверяющий лист"},
      {DocumentState::CHU_EDIT, u"", u"Чертеж установки\nоборудования и\nметаллоконструкций"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.tdoc).toStdString());
    EXPECT_EQ(A4KindTitle(c.sod, QString::fromUtf16(c.tdoc), u"Ведомость\nэксплуатационных документов"_s),
              QString::fromUtf16(c.title));
  }
  // A kind without an A4 layout is reported by a null pointer, so callers have to check before
  // they use the result.
  EXPECT_EQ(A4KindSpreadOf(DocumentState::VSA_EDIT), nullptr);
}

TEST_F(FormingA4Test, ReferencedDocumentNamesShowThroughTheirMerge) {
  // Column 3 of the entry lands in N. A merged area displays its top-left cell, so the text has to
  // be in N2 to show across N2:Z2.
  Entry(DocumentState::VD_OP_EDIT, 3, 3);
  Form(DocumentState::VD_OP_EDIT);
  EXPECT_EQ(Text(u"N2"_s), u"Строка 1"_s);
  EXPECT_TRUE(Merged(u"N2:Z2"_s));
}

TEST_F(FormingA4Test, ContentAfterManyEmptyRowsIsStillLaid) {
  Entry(DocumentState::SPA_EDIT, 10);
  // Leaves a gap of empty rows 12-149, so a search for the last content row that stopped at the
  // first empty row would lose this text.
  doc.cells(150, 4).setValueLiteral(u"Последняя"_s);
  const qint32 pages = Form(DocumentState::SPA_EDIT);
  const int row = RowOf(u"Последняя"_s);
  ASSERT_GT(row, 0);
  // Sheet n begins at row 35(n - 1) + 2 from the second sheet on, so the row gives back its sheet
  // number: row 81 yields 79 / 35 + 1 = 3.
  EXPECT_EQ(pages, (row - 2) / 35 + 1);
  // The row lies inside the last sheet's content rows, and that sheet is printed.
  EXPECT_LE(row, 35 * pages - 4);
  EXPECT_EQ(Pages(), pages);
}

TEST_F(FormingA4Test, FormattedEmptyRowsBelowPrintNoPage) {
  Entry(DocumentState::SPA_EDIT, 10);
  // Format and height without content. Were these rows counted as content, the 119 rows up to 120
  // would take 5 sheets instead of 2.
  const xl::Range blank = doc.rows(u"12:120"_s);
  blank.font().setSize(14);
  blank.setRowHeight(26);
  doc.range(u"AB40"_s).setValueLiteral(u"вне листа"_s);  // lands in AU, right of the print area
  EXPECT_EQ(Form(DocumentState::SPA_EDIT), 2);
  EXPECT_EQ(Pages(), 2);
  // Content is never cleared: the text right of the print area laid a second sheet and stays.
  EXPECT_EQ(RowOf(u"вне листа"_s, 47), 54);
}

TEST_F(FormingA4Test, EarlierManualBreaksAreReplaced) {
  Entry(DocumentState::SPA_EDIT, 40);
  // Both breaks lie inside the first sheet; left in place they would split it and raise the page
  // count above 2.
  doc.hPageBreaks().add(doc.range(u"A10"_s));
  doc.hPageBreaks().add(doc.range(u"A30"_s));
  Form(DocumentState::SPA_EDIT);
  EXPECT_THAT(ManualBreaks(), testing::AnyOf(testing::ElementsAre(37), testing::ElementsAre(37, 72)));
  EXPECT_EQ(Pages(), 2);
}

TEST_F(FormingA4Test, UnknownLineWeightCodesTakeTheDefaults) {
  Entry(DocumentState::SPA_EDIT, 5);
  FormOptions o;
  // Neither text is a known weight code, so the thin inner and medium outer lines must come from
  // the fallback.
  o.intWeight = u"x"_s;
  o.extWeight = QString();
  Form(DocumentState::SPA_EDIT, o);
  EXPECT_EQ(doc.range(u"C1"_s).borders(xl::XlBordersIndex::EdgeLeft).weight(), xl::XlBorderWeight::Medium);
  EXPECT_EQ(doc.range(u"C5"_s).borders(xl::XlBordersIndex::EdgeBottom).weight(), xl::XlBorderWeight::Thin);
}

TEST_F(FormingA4Test, WithoutPrintSetupNothingIsPrintedDifferently) {
  Entry(DocumentState::SPA_EDIT, 40);
  FormOptions o;
  o.forPrint = false;
  Form(DocumentState::SPA_EDIT, o);
  // An empty print area and no manual breaks show that the page setup was left alone, while the
  // split under the heading is still made.
  EXPECT_TRUE(doc.pageSetup().printArea().isEmpty());
  EXPECT_TRUE(ManualBreaks().empty());
  EXPECT_FALSE(events);
  EXPECT_EQ(doc.view().splitRow(), 1);
}

TEST_F(FormingA4Test, DoubleLineUnderEveryHeading) {
  Entry(DocumentState::SPA_EDIT, 30);
  FormOptions o;
  o.sepaHead = 1;
  Form(DocumentState::SPA_EDIT, o);
  for (const QString& cell : {u"C2"_s, u"C38"_s}) {
    SCOPED_TRACE(cell.toStdString());
    // The line between heading and content is read as the top edge of the first content row, on
    // the first sheet and on the next one.
    const auto top = doc.range(cell).borders(xl::XlBordersIndex::EdgeTop);
    EXPECT_EQ(top.lineStyle(), std::optional(xl::XlLineStyle::Double));
  }
}

// A status panel that fails on its n-th text.
class FailingPanel : public platform::ui::StatusPanel {
 public:
  // Calls are numbered from 1, since the counter is raised before it is compared.
  explicit FailingPanel(int failAt) : m_failAt(failAt) {}
  void setText(const QString& text) override {
    // Throws before the text is stored, so text() keeps the last one that succeeded. Calls after
    // the failing one work again.
    if (++m_calls == m_failAt) throw platform::Error(u"Панель недоступна"_s, 5);
    m_text = text;
  }
  QString text() const override { return m_text; }

 private:
  int m_failAt;
  int m_calls = 0;
  QString m_text;
};

TEST_F(FormingA4Test, EventsFlagIsLoweredWhenFormingFails) {
  Entry(DocumentState::SPA_EDIT, 30);
  // Failing on the second text lets the forming get past its first message, so the error comes
  // while work is under way.
  FailingPanel panel(2);
  FormOptions o;
  o.panel = &panel;
  std::optional<xl::Worksheet> ws = doc;
  qint32 pages = -1;
  events = false;
  // Called directly and not through Form, whose local page count would be lost when the exception
  // passes.
  EXPECT_THROW(A::FormingA4(ostrim, ad, ws, DocumentState::SPA_EDIT, true, true, true, false, false, u"1"_s,
                            u"2"_s, u"Arial"_s, 1, 0, pages, events, &panel),
               platform::Error);
  EXPECT_FALSE(events);
  // The count is not touched by a forming that fails, so the caller still sees its own start
  // value.
  EXPECT_EQ(pages, -1);
}

}  // namespace ostrim_test
