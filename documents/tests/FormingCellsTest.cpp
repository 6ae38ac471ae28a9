// Forming cell helpers and the narrow lookups over the list sheet.

#include <QDate>

#include "documents/A4TrueSize.h"
#include "documents/tests/ListSheetFixture.h"
#include "platform/spreadsheet/FontMetrics.h"

using namespace Qt::StringLiterals;
using ostrim_test::ListSheetFixture;

// Checks the text helpers without a workbook: they build formula strings, so the expected results
// are compared literally, spaces and quotes included.
TEST(FormingCellTexts, FormulaTexts) {
  using A = ListSheetTestAccess;
  EXPECT_EQ(A::SumFormula(u"V32"_s, 3), u"=SUM(V32,3)"_s);
  EXPECT_EQ(A::SumFormula(u"V32"_s, 0), u"=SUM(V32,0)"_s);
  // A negative number is passed through unchanged; the helper does not limit its range.
  EXPECT_EQ(A::SumFormula(u"V32"_s, -1), u"=SUM(V32,-1)"_s);
  // The first text loses its leading "=" and opens the formula, the second goes in as it stands.
  // Callers have to pass the second without "=", as the next case shows.
  EXPECT_EQ(A::ConcatFormula(u"=список!R7C12"_s, u"список!R7C3"_s),
            u"=CONCATENATE(список!R7C12,\"     \",список!R7C3)"_s);
  EXPECT_EQ(A::ConcatFormula(u"=a"_s, u"=b"_s), u"=CONCATENATE(a,\"     \",=b)"_s);
  // Both references lose their "=" here. For "Все" or "—" the IF has an omitted result, which a
  // spreadsheet evaluates as 0; otherwise the second reference is shown.
  EXPECT_EQ(A::IzmFormula(u"=список!R7C30"_s, u"=список!R7C29"_s),
            u"=IF(OR(список!R7C30=\"Все\",список!R7C30=\"—\"),,список!R7C29)"_s);
  // Without a second reference there is nothing to show, so the formula is empty too.
  EXPECT_EQ(A::IzmFormula(u"=список!R7C30"_s, QString()), QString());
  // A first text that is no reference cannot be tested in a formula, so the second comes back
  // alone.
  EXPECT_EQ(A::IzmFormula(u"Все"_s, u"=список!R7C29"_s), u"=список!R7C29"_s);
  // The weights are the spreadsheet's own constants: 1 hairline, 2 thin, -4138 medium, 4 thick.
  // Codes are compared as exact text, so " 2" and "02" give 0, which is no weight, and the caller
  // has to supply a default.
  const struct Case {
    QString code;
    qint32 weight;
  } weights[] = {{u"0"_s, 1},  {u"1"_s, 2},  {u"2"_s, -4138}, {u"3"_s, 4},
                 {u" 2"_s, 0}, {u"02"_s, 0}, {u""_s, 0}};
  for (const Case& c : weights) {
    SCOPED_TRACE(c.code.toStdString());
    EXPECT_EQ(A::LineWeightByCode(c.code), c.weight);
  }
}

// The size depends on the number of lines and on the font: in GOST type A one or two lines get 18
// and three get 16. An empty name still gets a usable size.
TEST_F(ListSheetFixture, NameFontSizeByLinesAndFont) {
  const struct Case {
    QString name, font;
    float size;
  } cases[] = {
      {u"Корпус"_s, u"GOST type A"_s, 18},     {u"Корпус\nсварной"_s, u"GOST type A"_s, 18},
      {u"a\nb\nc"_s, u"GOST type A"_s, 16},    {u"1\n2\n3\n4\n5\n6\n7"_s, u"Calibri"_s, 7},
      {u"Корпус"_s, u"Times New Roman"_s, 13}, {u""_s, u"Arial"_s, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_FLOAT_EQ(ListSheetTestAccess::NaimFontSize(ostrim, c.name, c.font), c.size);
  }
}

TEST_F(ListSheetFixture, DocNameIsKeptOnce) {
  ListSheetTestAccess::DocNameUpdate(doc, u"$M$31"_s);
  // Repeating the call must replace the hidden name and not add another; an empty address, passed
  // below, removes it.
  ListSheetTestAccess::DocNameUpdate(doc, u"$M$31"_s);
  EXPECT_EQ(doc.names().count(), 1);
  EXPECT_FALSE(doc.names().item(1).visible());
  ListSheetTestAccess::DocNameUpdate(doc, QString());
  EXPECT_EQ(doc.names().count(), 0);
}

TEST_F(ListSheetFixture, PageNumberCells) {
  doc.range(u"V32"_s).setValue(1);
  // The range to colour is passed apart from the number's own cell, because it is the first
  // sheet's number that gets hidden on a single sheet.
  const xl::Range colour = doc.range(u"A1:B1"_s);
  ListSheetTestAccess::PageNumberSet(ostrim, doc.range(u"C5:D5"_s), u"Arial"_s, QString(), u"V32"_s, 1,
                                     colour);
  // The offset is the number of sheets less one: 1 sheet gives SUM(V32,0) and white, 2 sheets give
  // black.
  EXPECT_EQ(doc.range(u"C5"_s).formula(), u"=SUM(V32,0)"_s);
  EXPECT_EQ(colour.font().color(), 0xFFFFFF);
  EXPECT_TRUE(doc.range(u"C5"_s).mergeCells().value_or(false));
  ListSheetTestAccess::PageNumberSet(ostrim, doc.range(u"C6"_s), u"Arial"_s, QString(), u"V32"_s, 2, colour);
  EXPECT_EQ(colour.font().color(), 0);
  MakeSpis();
  // V is column 22, so V2 is the cell that R2C22 names in the reference below.
  Spis().range(u"V2"_s).setValue(4);
  ListSheetTestAccess::PageNumberSet(ostrim, doc.range(u"C7"_s), u"Arial"_s, u"=список!R2C22"_s, QString(), 1,
                                     colour);
  EXPECT_EQ(doc.range(u"C7"_s).formulaR1C1(), u"=список!R2C22"_s);
  EXPECT_EQ(doc.range(u"C7"_s).text().value_or(QString()), u"4"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"C7"_s).font().size(), 12);
  // A text that is no list reference is written as it is.
  ListSheetTestAccess::PageNumberSet(ostrim, doc.range(u"C8"_s), u"Arial"_s, u"=R32C22"_s, QString(), 1,
                                     colour);
  EXPECT_FALSE(doc.range(u"C8"_s).hasFormula());
  EXPECT_EQ(doc.range(u"C8"_s).text().value_or(QString()), u"=R32C22"_s);
}

// At the print zoom A and B print 5 and 7 mm wide, C:Z 185 mm in the forms' proportions (Q, the
// widest, as 10 characters to Z's 4.5).
TEST_F(ListSheetFixture, ColumnWidthsAtoZ) {
  ListSheetTestAccess::ColumnWidthAtoZ(ostrim, doc);
  // Widths are held in points before zooming; times the zoom and divided by the points of a
  // millimetre they give millimetres on paper.
  const double scale = a4size::kZoom / 100.0, mm = 72 / 25.4;
  const auto printed = [&](const QString& columns) { return doc.columns(columns).width() * scale / mm; };
  EXPECT_NEAR(printed(u"A:A"_s), 5, 1e-9);
  EXPECT_NEAR(printed(u"B:B"_s), 7, 1e-9);
  EXPECT_NEAR(printed(u"C:Z"_s), 185, 1e-9);
  // Widths in characters are not proportional to points, since a column also has fixed padding.
  // The ratio is therefore compared after both are converted, not as 10 / 4.5.
  const double mdw = xl::standardFontMetrics(u"Arial"_s, 10).maxDigitWidthPx;
  EXPECT_NEAR(doc.columns(17).width() / doc.columns(26).width(),
              xl::columnWidthToPoints(10, mdw) / xl::columnWidthToPoints(4.5, mdw), 1e-9);
}

TEST_F(ListSheetFixture, LogoWithoutFile) {
  ostrim.LogoAdd(doc, QString(), 0, 0, 40, 40);
  // An empty path means that no logo is wanted and stays silent; a path to a missing file is
  // reported. Neither adds a shape.
  EXPECT_TRUE(messages->shown().isEmpty());
  ostrim.LogoAdd(doc, u"/nonexistent/logo.png"_s, 0, 0, 40, 40);
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_EQ(messages->texts().at(0), u"Файл логотипа не найден"_s);
  EXPECT_EQ(doc.shapes().count(), 0);
}

TEST_F(ListSheetFixture, RolledMetalRowsJoin) {
  SetTexts(doc, u"A1"_s, {u"Поз."_s, u"Обозначение"_s});
  // Every border in the block starts as a continuous line, so a missing one afterwards can just be
  // the result of joining.
  doc.range(u"B3:B6"_s).borders().setLineStyle(xl::XlLineStyle::Continuous);
  doc.range(u"A3"_s).setValueLiteral(u"5"_s);
  for (const QString& a : {u"B3"_s, u"B4"_s, u"B5"_s, u"B6"_s}) doc.range(a).setValueLiteral(u"ГОСТ"_s);
  ostrim.FormingRolledMetal(doc);
  // Row 3 has a position: the border between 3 and 4 stays; 4-5 and 5-6 are joined.
  EXPECT_EQ(doc.range(u"B3"_s).borders(xl::XlBordersIndex::EdgeBottom).lineStyle(),
            xl::XlLineStyle::Continuous);
  EXPECT_EQ(doc.range(u"B4"_s).borders(xl::XlBordersIndex::EdgeBottom).lineStyle(), xl::XlLineStyle::None);
  EXPECT_EQ(doc.range(u"B5"_s).borders(xl::XlBordersIndex::EdgeBottom).lineStyle(), xl::XlLineStyle::None);
}

TEST_F(ListSheetFixture, DocumentsOfTheWorkbookFileAndThePdfName) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.123456.001"_s);
  // The line break shows how the name is treated: the list keeps it as a plain newline, while the
  // PDF name gets a space in its place.
  ad.aNaim(u"Корпус\r\nсварной"_s);
  ad.aAppr(u"Кузнецов"_s);
  ad.aAppd(u"01.01.20"_s);
  ad.aDesd(u"01.01.20"_s);
  Write(ad, doc);
  const xl::Worksheet spis = Spis();
  // Row 3 belongs to another workbook file, so its designation must not turn up in the list.
  spis.cells(3, 1).setValueLiteral(u"другой.xlsx"_s);
  spis.cells(3, 3).setValueLiteral(u"ЧУЖОЕ"_s);
  const QStringList list = ostrim.ListObozNaimFromSpis(book);
  EXPECT_EQ(list, QStringList{u"АБВГ.123456.001 Корпус\nсварной"_s});

  QString izmRnd, naim;
  std::optional<xl::Worksheet> ws = doc;
  const QString pdf = ostrim.ObozNaimFromSpis(ws, izmRnd, naim, false, true, false, false, false, true);
  EXPECT_EQ(pdf, u"АБВГ.123456.001 Корпус сварной"_s);
  EXPECT_EQ(naim, u"Корпус сварной"_s);
  // With no change number in the record, a dash stands in the brackets.
  EXPECT_EQ(izmRnd, u"АБВГ.123456.001(-)"_s);
  const QString today = QDate::currentDate().toString(u"dd.MM.yy"_s);
  // Today's date is written as text in the form dd.MM.yy, replacing the earlier date, because the
  // record names an approver.
  EXPECT_EQ(SpisCell(2, u"ДатаУ"_s).value(), xl::Value(today));
  EXPECT_EQ(SpisCell(2, u"ДатаР"_s).value(), xl::Value(u"01.01.20"_s));  // no designer: unchanged

  // A workbook that is not active is still searched in its own list sheet.
  app.addWorkbook();
  naim.clear();
  EXPECT_EQ(ostrim.ObozNaimFromSpis(ws, izmRnd, naim, false, false, false, false, false, false),
            u"АБВГ.123456.001 Корпус сварной"_s);
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(ListSheetFixture, AListWithoutRowsOfTheFile) {
  MakeSpis();
  Spis().range(u"A2"_s).setValueLiteral(u"другой.xlsx"_s);
  EXPECT_EQ(ostrim.ListObozNaimFromSpis(book).size(), 3);  // used rows + 1, all empty
  xl::Workbook bare = app.addWorkbook();
  // A workbook without a list sheet gives an empty list and one message that begins with the
  // method's name; no exception reaches the caller.
  EXPECT_TRUE(ostrim.ListObozNaimFromSpis(bare).isEmpty());
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts().at(0).startsWith(u"ListObozNaimFromSpis: "_s));
}

TEST_F(ListSheetFixture, SheetOfADesignation) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.123456.001"_s);
  Write(ad, doc);
  // The list holds the designation without "-01", and the variant still leads to the sheet of its
  // base document.
  const std::optional<xl::Worksheet> ws =
      ostrim.SheetSpecByOboz(book, u"АБВГ.123456.001-01"_s, QString(), u"Arial"_s, false);
  ASSERT_TRUE(ws.has_value());
  EXPECT_EQ(ws->name(), doc.name());
  // An unknown designation gives an empty result, so callers have to test it before use.
  EXPECT_FALSE(ostrim.SheetSpecByOboz(book, u"НЕТ.1"_s, QString(), u"Arial"_s, false).has_value());
}
