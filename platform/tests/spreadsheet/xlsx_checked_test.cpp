// Workbooks the engine writes, for the independent reader: each test builds a workbook, saves
// it and states, in openpyxl's terms (workbook_summary.py), the facts that reader must find.
// check_workbooks.py runs these tests with OSTRIM_XLSX_CHECK_DIR set and checks every file
// with Debian's python3-openpyxl; run alone, each test reads its file back with the engine
// and expects the workbook it wrote.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "platform/spreadsheet/FontMetrics.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"

namespace {

using namespace xl;

// Column widths as the file and openpyxl give them: characters plus the 5-pixel padding in digits
// of the standard font (Arial 10).
double fileWidth(double characters) {
  // The padding is a fixed number of pixels, so in characters it depends on the font alone: the
  // widths 2.85 and 12 used below grow by the same amount.
  return characters + 5 / standardFontMetrics(QStringLiteral("Arial"), 10).maxDigitWidthPx;
}

// Saves `wb` as NAME.xlsx with its facts beside it (in OSTRIM_XLSX_CHECK_DIR when set), and
// checks that the engine reads back the same workbook.
void saveChecked(const Workbook& wb, const QString& name, const QJsonObject& expect) {
  // The folder is static, so it is shared by the tests and lives until the program ends. Each test
  // therefore needs a `name` of its own, or it would write over another's files.
  static xltest::Folder own;
  const QByteArray dir = qgetenv("OSTRIM_XLSX_CHECK_DIR");
  const QDir folder(dir.isEmpty() ? own.dir.path() : QString::fromLocal8Bit(dir));
  const QString path = wb.saveAs(folder.filePath(name + QStringLiteral(".xlsx")));
  // The facts name the workbook file they belong to and lie beside it under the same base name, in
  // both ways of running.
  const QJsonObject facts{{QStringLiteral("file"), name + QStringLiteral(".xlsx")},
                          {QStringLiteral("expect"), expect}};
  xltest::writeBytes(folder.filePath(name + QStringLiteral(".json")), QJsonDocument(facts).toJson());
  // A second application reads the file, so the comparison is made with what was saved and not
  // with the workbook still open in the first. This check also runs when the folder comes from the
  // environment.
  Application other;
  EXPECT_TRUE(xltest::sameDump(xltest::dumpBody(wb), xltest::dumpBody(other.openWorkbook(path))));
}

// Gives the value alone; where the kind of cell matters as well, the facts add a type, as for
// errors and for text that looks like a formula.
QJsonObject cell(const QJsonValue& value) { return {{QStringLiteral("value"), value}}; }
// For a formula the value is its text, while the result stored with it is stated apart as the
// cached value, so both what was written and what was calculated are checked.
QJsonObject formula(const QString& text, const QJsonValue& cached) {
  return {{QStringLiteral("value"), text},
          {QStringLiteral("type"), QStringLiteral("f")},
          {QStringLiteral("cached"), cached}};
}

TEST(XlsxChecked, ValuesAndFormulas) {
  xltest::Book b;
  b.sheet.setName(QStringLiteral("Данные"));
  // The block fills A1:D3, one inner list to a row. D2 is entered in row-and-column notation and
  // must be saved in the A1 one: from D2, RC[-3] is A2, so the file holds =$A$1+A2 with the result
  // 1.5 + (-3) = -1.5.
  xltest::setBlock(
      b.sheet, QStringLiteral("A1"),
      {{1.5, QStringLiteral("текст"), true, QStringLiteral("=A1*2")},
       {-3, QStringLiteral("  пробелы  "), false, QStringLiteral("=R1C1+RC[-3]")},
       {1e20, QStringLiteral("строка\nперенос"), Value(), QStringLiteral("=CONCATENATE(B1,\"!\")")}});
  // Three cells that are easily confused: E1 is an error put in as a value, E2 a formula whose
  // result is an error, and E3 a text that begins with an equals sign. The facts tell them apart
  // by the types "e", "f" and "s".
  b.sheet.range(QStringLiteral("E1")).setValue(ErrorValue::NA);
  b.sheet.range(QStringLiteral("E2")).setValue(QStringLiteral("=1/0"));
  b.sheet.range(QStringLiteral("E3")).setValueLiteral(QStringLiteral("=не формула"));
  // The same formula runs down five rows, each pointing at column A of its own row; the facts pick
  // out F1 (1.5 + 1 = 2.5) and F3, which adds 1 to the 1e20 of A3.
  for (int r = 1; r <= 5; ++r)
    b.sheet.range(QStringLiteral("F%1").arg(r)).setValue(QStringLiteral("=A%1+1").arg(r));
  Worksheet second = b.addSheet(QStringLiteral("Второй лист"));
  // The sheet name is entered once in quotes and once without. It needs none, so the file must
  // spell both references plainly. A1 there is a number joined to text, and the stored result
  // shows it with a decimal comma: "текст и 1,5".
  second.range(QStringLiteral("A1")).setValue(QStringLiteral("='Данные'!B1&\" и \"&Данные!A1"));

  // The facts are a selection: C3, which was set to an empty value, and F2, F4 and F5 are not
  // listed.
  const QJsonObject cells{
      {QStringLiteral("A1"), cell(1.5)},
      {QStringLiteral("A2"), cell(-3)},
      {QStringLiteral("A3"), cell(1e20)},
      {QStringLiteral("B1"), cell(QStringLiteral("текст"))},
      {QStringLiteral("B2"), cell(QStringLiteral("  пробелы  "))},
      {QStringLiteral("B3"), cell(QStringLiteral("строка\nперенос"))},
      {QStringLiteral("C1"), cell(true)},
      {QStringLiteral("C2"), cell(false)},
      {QStringLiteral("D1"), formula(QStringLiteral("=A1*2"), 3)},
      {QStringLiteral("D2"), formula(QStringLiteral("=$A$1+A2"), -1.5)},
      {QStringLiteral("D3"), formula(QStringLiteral("=CONCATENATE(B1,\"!\")"), QStringLiteral("текст!"))},
      {QStringLiteral("E1"), QJsonObject{{QStringLiteral("value"), QStringLiteral("#N/A")},
                                         {QStringLiteral("type"), QStringLiteral("e")}}},
      {QStringLiteral("E2"), formula(QStringLiteral("=1/0"), QStringLiteral("#DIV/0!"))},
      {QStringLiteral("E3"), QJsonObject{{QStringLiteral("value"), QStringLiteral("=не формула")},
                                         {QStringLiteral("type"), QStringLiteral("s")}}},
      {QStringLiteral("F1"), formula(QStringLiteral("=A1+1"), 2.5)},
      {QStringLiteral("F3"), formula(QStringLiteral("=A3+1"), 1e20 + 1)},
  };
  // The sheet added last is expected to be the active one, though nothing here activates it.
  saveChecked(b.book, QStringLiteral("values"),
              {{QStringLiteral("order"), QJsonArray{QStringLiteral("Данные"), QStringLiteral("Второй лист")}},
               {QStringLiteral("active"), QStringLiteral("Второй лист")},
               {QStringLiteral("sheets"),
                QJsonObject{{QStringLiteral("Данные"), QJsonObject{{QStringLiteral("cells"), cells}}},
                            {QStringLiteral("Второй лист"),
                             QJsonObject{{QStringLiteral("cells"),
                                          QJsonObject{{QStringLiteral("A1"),
                                                       formula(QStringLiteral("=Данные!B1&\" и \"&Данные!A1"),
                                                               QStringLiteral("текст и 1,5"))}}}}}}}});
}

// Many formats are numbered or named differently by the program and by the file, so the facts
// further down are not copies of the values set here. Each cell carries one or a few formats, so a
// failure points at a single conversion.
TEST(XlsxChecked, FormatsMergesAndSizes) {
  xltest::Book b;
  Worksheet s = b.sheet;
  s.range(QStringLiteral("A1")).setValue(QStringLiteral("жирный"));
  s.range(QStringLiteral("A1")).font().setBold(true);
  s.range(QStringLiteral("A1")).font().setName(QStringLiteral("Times New Roman"));
  s.range(QStringLiteral("A2")).setValue(QStringLiteral("курсив"));
  s.range(QStringLiteral("A2")).font().setItalic(true);
  s.range(QStringLiteral("A2")).font().setSize(10.5);
  s.range(QStringLiteral("A2")).font().setUnderline(XlUnderlineStyle::Double);
  s.range(QStringLiteral("A3")).setValue(QStringLiteral("цвет"));
  s.range(QStringLiteral("A3")).font().setColor(255);  // red in the program's numbering
  // Theme colours are counted from 1 here and from 0 in the file, so 5 becomes theme 4; the tint
  // of -0.25 goes over unchanged.
  s.range(QStringLiteral("A4")).font().setThemeColor(5);
  s.range(QStringLiteral("A4")).font().setTintAndShade(-0.25);
  s.range(QStringLiteral("A4")).setValue(QStringLiteral("тема"));
  // The palette index in the file is 7 higher than the one set here: 36 is stated below as 43, and
  // the 11 of the next cell as 18.
  s.range(QStringLiteral("B1")).interior().setColorIndex(36);
  // For a patterned fill the foreground colour in the file is the colour of the pattern, while for
  // the solid fill of B1 it is the colour of the cell.
  s.range(QStringLiteral("B2")).interior().setPattern(XlPattern::Gray50);
  s.range(QStringLiteral("B2")).interior().setPatternColorIndex(11);
  // The order of these border lines matters: C1 gets all four edges first, and the top edge of C2,
  // set later, takes over the edge the two cells share. Swapping them would change the facts for
  // both cells.
  s.range(QStringLiteral("C1")).borders().setLineStyle(XlLineStyle::Continuous);
  s.range(QStringLiteral("C2")).borders(XlBordersIndex::EdgeBottom).setLineStyle(XlLineStyle::Double);
  s.range(QStringLiteral("C2")).borders(XlBordersIndex::EdgeTop).setWeight(XlBorderWeight::Medium);
  s.range(QStringLiteral("C3")).borders(XlBordersIndex::EdgeLeft).setLineStyle(XlLineStyle::Dash);
  s.range(QStringLiteral("D1")).setHorizontalAlignment(XlHAlign::Center);
  s.range(QStringLiteral("D1")).setVerticalAlignment(XlVAlign::Center);
  s.range(QStringLiteral("D1")).setWrapText(true);
  // An upward turn keeps its number in the file, while a downward one is stored as 90 plus the
  // angle, so -45 is expected as 135.
  s.range(QStringLiteral("D2")).setOrientation(90);
  s.range(QStringLiteral("D3")).setOrientation(-45);
  s.range(QStringLiteral("D4")).setShrinkToFit(true);
  s.range(QStringLiteral("D4")).setIndentLevel(1);
  s.range(QStringLiteral("E1")).setNumberFormat(QStringLiteral("0.00"));
  s.range(QStringLiteral("E1")).setValue(2.5);
  s.range(QStringLiteral("E2")).setNumberFormat(QStringLiteral("DD.MM.YY"));
  s.range(QStringLiteral("E2")).setValue(45322);
  // The text format is set before the value, so that 007 is entered as text and keeps its zeros;
  // the facts expect the string.
  s.range(QStringLiteral("E3")).setNumberFormat(QStringLiteral("@"));
  s.range(QStringLiteral("E3")).setValue(QStringLiteral("007"));
  // The areas are merged in this order, but the facts list A10:C10 first, as the text order of the
  // references has it.
  s.range(QStringLiteral("G1:H2")).merge();
  s.range(QStringLiteral("A10:C10")).merge();
  s.columns(QStringLiteral("A")).setColumnWidth(2.85);
  // One call sets two columns; the facts state B and C separately, so the width has to reach both
  // of them in the file.
  s.columns(QStringLiteral("B:C")).setColumnWidth(12);
  s.columns(QStringLiteral("F")).setHidden(true);
  s.rows(2).setRowHeight(20.25);
  s.rows(5).setHidden(true);

  // Wraps the parts of a font into the form the facts of a cell take, for the cells that check
  // nothing but the font.
  auto font = [](const QJsonObject& parts) { return QJsonObject{{QStringLiteral("font"), parts}}; };
  // Only what a test line set is stated for a cell; for instance the value of E2 is left out and
  // its format alone is checked.
  const QJsonObject cells{
      {QStringLiteral("A1"),
       font({{QStringLiteral("bold"), true}, {QStringLiteral("name"), QStringLiteral("Times New Roman")}})},
      {QStringLiteral("A2"), font({{QStringLiteral("italic"), true},
                                   {QStringLiteral("size"), 10.5},
                                   {QStringLiteral("underline"), QStringLiteral("double")}})},
      {QStringLiteral("A3"), font({{QStringLiteral("color"), QStringLiteral("rgb:FF0000")}})},
      {QStringLiteral("A4"), font({{QStringLiteral("color"), QStringLiteral("theme:4:-0.25")}})},
      {QStringLiteral("B1"),
       QJsonObject{
           {QStringLiteral("fill"), QJsonObject{{QStringLiteral("pattern"), QStringLiteral("solid")},
                                                {QStringLiteral("fg"), QStringLiteral("indexed:43")}}}}},
      {QStringLiteral("B2"),
       QJsonObject{
           {QStringLiteral("fill"), QJsonObject{{QStringLiteral("pattern"), QStringLiteral("mediumGray")},
                                                {QStringLiteral("fg"), QStringLiteral("indexed:18")}}}}},
      // (C1's bottom edge went to C2's top, set afterwards: the last write over a shared edge wins.)
      {QStringLiteral("C1"),
       QJsonObject{
           {QStringLiteral("border"), QJsonObject{{QStringLiteral("left"), QStringLiteral("thin/auto")},
                                                  {QStringLiteral("right"), QStringLiteral("thin/auto")},
                                                  {QStringLiteral("top"), QStringLiteral("thin/auto")}}}}},
      {QStringLiteral("C2"),
       QJsonObject{
           {QStringLiteral("border"), QJsonObject{{QStringLiteral("bottom"), QStringLiteral("double/auto")},
                                                  {QStringLiteral("top"), QStringLiteral("medium/auto")}}}}},
      {QStringLiteral("C3"),
       QJsonObject{
           {QStringLiteral("border"), QJsonObject{{QStringLiteral("left"), QStringLiteral("dashed/auto")}}}}},
      {QStringLiteral("D1"),
       QJsonObject{
           {QStringLiteral("alignment"), QJsonObject{{QStringLiteral("horizontal"), QStringLiteral("center")},
                                                     {QStringLiteral("vertical"), QStringLiteral("center")},
                                                     {QStringLiteral("wrap"), true}}}}},
      {QStringLiteral("D2"),
       QJsonObject{{QStringLiteral("alignment"), QJsonObject{{QStringLiteral("rotation"), 90}}}}},
      {QStringLiteral("D3"),
       QJsonObject{{QStringLiteral("alignment"), QJsonObject{{QStringLiteral("rotation"), 135}}}}},
      {QStringLiteral("D4"),
       QJsonObject{{QStringLiteral("alignment"),
                    QJsonObject{{QStringLiteral("shrink"), true}, {QStringLiteral("indent"), 1}}}}},
      {QStringLiteral("E1"),
       QJsonObject{{QStringLiteral("format"), QStringLiteral("0.00")}, {QStringLiteral("value"), 2.5}}},
      {QStringLiteral("E2"), QJsonObject{{QStringLiteral("format"), QStringLiteral("DD.MM.YY")}}},
      {QStringLiteral("E3"), QJsonObject{{QStringLiteral("format"), QStringLiteral("@")},
                                         {QStringLiteral("value"), QStringLiteral("007")}}},
  };
  // Widths are stated as the file holds them, with the padding, and so go through fileWidth. A and
  // row 2 are also stated as not hidden, next to F and row 5, which are.
  const QJsonObject columns{
      {QStringLiteral("A"),
       QJsonObject{{QStringLiteral("width"), fileWidth(2.85)}, {QStringLiteral("hidden"), false}}},
      {QStringLiteral("B"), QJsonObject{{QStringLiteral("width"), fileWidth(12)}}},
      {QStringLiteral("C"), QJsonObject{{QStringLiteral("width"), fileWidth(12)}}},
      {QStringLiteral("F"), QJsonObject{{QStringLiteral("hidden"), true}}},
  };
  const QJsonObject rows{
      {QStringLiteral("2"),
       QJsonObject{{QStringLiteral("height"), 20.25}, {QStringLiteral("hidden"), false}}},
      {QStringLiteral("5"), QJsonObject{{QStringLiteral("hidden"), true}}},
  };
  // The sheet keeps its default name, under which its facts are filed. The default row height is
  // checked too, although nothing here sets it, so a change of the standard height shows up in
  // this test.
  saveChecked(b.book, QStringLiteral("formats"),
              {{QStringLiteral("sheets"),
                QJsonObject{{QStringLiteral("Лист1"),
                             QJsonObject{{QStringLiteral("cells"), cells},
                                         {QStringLiteral("merges"),
                                          QJsonArray{QStringLiteral("A10:C10"), QStringLiteral("G1:H2")}},
                                         {QStringLiteral("columns"), columns},
                                         {QStringLiteral("rows"), rows},
                                         {QStringLiteral("defaultRowHeight"), 12.75}}}}}});
}

// Most of the content comes from the rich workbook of the fixture, so the facts below must be kept
// in step with buildRichWorkbook; only the last sheet, scaled to fit its pages, is made here.
TEST(XlsxChecked, NamesPagesBreaksLinksAndViews) {
  xltest::Folder folder;
  Application app;
  Workbook wb = xltest::buildRichWorkbook(app, folder);
  // The new sheet goes behind the last one. The positions of the sheets before it stay as they
  // were, which the order in the facts and the call of sheets(2) below rely on.
  Worksheet fit = wb.addWorksheet(std::nullopt, wb.sheets(wb.sheetsCount()));
  fit.setName(QStringLiteral("по страницам"));
  fit.range(QStringLiteral("A1")).setValue(1);
  // The fixed scale is switched off, so that the page counts apply. One page wide and 0 tall means
  // that the height is left free, and the file must hold the 0 and not drop it.
  fit.pageSetup().setZoomOff();
  fit.pageSetup().setFitToPagesWide(1);
  fit.pageSetup().setFitToPagesTall(0);
  // The second sheet is activated last, after the adding of a sheet, which makes the new one
  // active, as the test of values expects.
  wb.sheets(2).activate();

  // The name has dots in it, so references to it are quoted in the file; the facts state them
  // without quotes, as the independent reader's summary gives them.
  const QString doc = QStringLiteral("АБВГ.123456.001");
  // The print area and the title rows and columns are stated without a sheet name or dollar signs,
  // unlike the defined names further down.
  const QJsonObject page{
      {QStringLiteral("orientation"), QStringLiteral("landscape")},
      {QStringLiteral("paperSize"), 8},
      {QStringLiteral("scale"), 85},
      {QStringLiteral("fitToPage"), false},
      {QStringLiteral("margins"), QJsonArray{0.2, 0.3, 0.4, 0.5, 0.1, 0.15}},
      {QStringLiteral("centerHorizontally"), true},
      {QStringLiteral("centerVertically"), false},
      {QStringLiteral("printArea"), QStringLiteral("A1:L40")},
      {QStringLiteral("titleRows"), QStringLiteral("1:2")},
      {QStringLiteral("titleColumns"), QStringLiteral("A:A")},
  };
  // The freeze is given by the first cell that still scrolls: C4 stands for two columns and three
  // rows held in place. The zoom of 80 belongs to the screen and is apart from the print scale of
  // 85.
  const QJsonObject view{
      {QStringLiteral("gridlines"), false},
      {QStringLiteral("zeros"), false},
      {QStringLiteral("zoom"), 80},
      {QStringLiteral("mode"), QStringLiteral("pageBreakPreview")},
      {QStringLiteral("freeze"), QStringLiteral("C4")},
      {QStringLiteral("activeCell"), QStringLiteral("E5")},
      {QStringLiteral("selection"), QStringLiteral("E5:F6")},
  };
  // A link within the workbook has an empty target and a location, one to the outside has a
  // target. The address contains an ampersand, which XML has to escape, so the check shows that it
  // comes back as a single character.
  const QJsonObject links{
      {QStringLiteral("H2"),
       QJsonObject{
           {QStringLiteral("link"), QJsonObject{{QStringLiteral("target"), QString()},
                                                {QStringLiteral("location"), QStringLiteral("'список'!A1")},
                                                {QStringLiteral("display"), QStringLiteral("к списку")},
                                                {QStringLiteral("tooltip"), QStringLiteral("подсказка")}}}}},
      {QStringLiteral("H3"),
       QJsonObject{
           {QStringLiteral("link"),
            QJsonObject{{QStringLiteral("target"), QStringLiteral("https://example.org/путь?a=1&b=2")}}}}},
      {QStringLiteral("C20"), cell(QStringLiteral("объединено"))},
  };
  // The merged area keeps its text in its first cell, which is why C20 stands among the cells
  // above and C20:F21 here. The last two numbers of the picture are offsets in the file's units,
  // 12,700 to a point, hence 2 points and 1 point.
  const QJsonObject docSheet{
      {QStringLiteral("page"), page},
      {QStringLiteral("view"), view},
      {QStringLiteral("cells"), links},
      {QStringLiteral("merges"), QJsonArray{QStringLiteral("C20:F21")}},
      {QStringLiteral("rowBreaks"), QJsonArray{20}},
      {QStringLiteral("columnBreaks"), QJsonArray{5}},
      {QStringLiteral("pictures"),
       QJsonArray{QJsonObject{{QStringLiteral("from"), QJsonArray{8, 19, 25400, 12700}}}}},
  };
  // The constant is a text in formula spelling: it stands in quotes, and each quote within it is
  // doubled, which gives three in a row at its end. The hidden name must be in the file all the
  // same, marked as hidden.
  const QJsonObject names{
      {QStringLiteral("DocName"), QJsonObject{{QStringLiteral("value"), doc + QStringLiteral("!$C$20:$F$21")},
                                              {QStringLiteral("hidden"), false}}},
      {QStringLiteral("Скрытое"), QJsonObject{{QStringLiteral("value"), QStringLiteral("список!$A$1")},
                                              {QStringLiteral("hidden"), true}}},
      {QStringLiteral("Константа"),
       QJsonObject{{QStringLiteral("value"), QStringLiteral("\"текст \"\"в кавычках\"\"\"")}}},
      {QStringLiteral("Местное@1"), QJsonObject{{QStringLiteral("value"), doc + QStringLiteral("!$A$1")}}},
  };
  // The hidden sheet still takes its place in the order; only its state tells it from the others.
  saveChecked(
      wb, QStringLiteral("pages"),
      {{QStringLiteral("order"),
        QJsonArray{QStringLiteral("список"), doc, QStringLiteral("скрытый"), QStringLiteral("по страницам")}},
       {QStringLiteral("active"), doc},
       {QStringLiteral("names"), names},
       {QStringLiteral("sheets"),
        QJsonObject{
            {doc, docSheet},
            {QStringLiteral("скрытый"), QJsonObject{{QStringLiteral("state"), QStringLiteral("hidden")}}},
            {QStringLiteral("по страницам"),
             QJsonObject{{QStringLiteral("page"), QJsonObject{{QStringLiteral("fitToPage"), true},
                                                              {QStringLiteral("fitToWidth"), 1},
                                                              {QStringLiteral("fitToHeight"), 0}}}}}}}});
}

// Sheet names that other programs read only quoted (a dot, a blank, a hyphen, a leading digit, a
// name that reads as a reference) are quoted in formulas, defined names and print areas; plain
// letters, digits and "_" (Cyrillic too) are not. openpyxl finds every reference's sheet, and the
// engine reads the file back, also in the unquoted spelling that earlier files hold.
TEST(XlsxChecked, SheetNamesQuotedInFormulasNamesAndPrintAreas) {
  // `written` is the spelling expected wherever the name stands before a reference; an apostrophe
  // within the name is doubled there, so It's becomes 'It''s'.
  struct Case {
    const char* name;
    const char* written;
    bool typedPlain;  // the reader tells the name typed unquoted, as earlier files hold it
  } cases[] = {
      // clang-format off
      {"АБВГ.436234.001", "'АБВГ.436234.001'", true},
      {"Лист 1",          "'Лист 1'",          false},
      {"a-b",             "'a-b'",             false},
      {"2019",            "'2019'",            false},
      {"1Лист",           "'1Лист'",           false},
      {"A1",              "'A1'",              false},
      {"R1C1",            "'R1C1'",            false},
      {"It's",            "'It''s'",           false},
      {"список",          "список",            true},
      {"Лист_2",          "Лист_2",            true},
      // clang-format on
  };
  xltest::Book b;
  b.sheet.setName(QStringLiteral("Ссылки"));
  QJsonObject refs, names, sheets;
  int row = 0;
  // The row number ties a case together: its sheet holds that number in A1, and its formula on the
  // first sheet doubles it. For the fifth case A5 is therefore expected as 10, and a reference
  // that led to another sheet would give another number.
  for (const Case& c : cases) {
    ++row;
    const QString name = QString::fromUtf8(c.name), written = QString::fromUtf8(c.written);
    SCOPED_TRACE(c.name);
    Worksheet ws = b.addSheet(name);
    ws.range(QStringLiteral("A1")).setValue(row);
    ws.pageSetup().setPrintArea(QStringLiteral("$A$1:$C$3"));
    const QString cellRef = QStringLiteral("A%1").arg(row);
    b.sheet.range(cellRef).setValue(QStringLiteral("=") + written + QStringLiteral("!A1*2"));
    EXPECT_EQ(b.sheet.range(cellRef).formula(), QStringLiteral("=") + written + QStringLiteral("!A1*2"));
    // Typed without quotes, the name has to lead to the same sheet, and the formula reads back in
    // the spelling of `written`: the dotted name gains its quotes, the two plain ones stay as
    // typed. These cells in column B are not among the facts.
    if (c.typedPlain) {
      const Range typed = b.sheet.range(QStringLiteral("B%1").arg(row));
      typed.setValue(QStringLiteral("=") + name + QStringLiteral("!A1"));
      EXPECT_EQ(typed.formula(), QStringLiteral("=") + written + QStringLiteral("!A1"));
      EXPECT_EQ(typed.value2(), Value(row));
    }
    // The area of the defined name is $A$1:$B$2 and that of the print area $A$1:$C$3, so that the
    // two can be told apart in the search through the file below.
    const QString nameOf = QStringLiteral("Имя_%1").arg(row);
    b.book.names().add(nameOf, QStringLiteral("=") + written + QStringLiteral("!$A$1:$B$2"));
    refs[cellRef] = formula(QStringLiteral("=") + written + QStringLiteral("!A1*2"), 2 * row);
    // The value and the destination are stated with the bare sheet name, without quotes: openpyxl
    // has to take the reference apart and find the real sheet.
    names[nameOf] = QJsonObject{
        {QStringLiteral("value"), name + QStringLiteral("!$A$1:$B$2")},
        {QStringLiteral("destinations"), QJsonArray{QJsonArray{name, QStringLiteral("$A$1:$B$2")}}}};
    sheets[name] = QJsonObject{
        {QStringLiteral("page"), QJsonObject{{QStringLiteral("printArea"), QStringLiteral("A1:C3")}}}};
  }
  // The facts of the first sheet are put in only after the loop, because the object takes a copy
  // of `refs` as it is at that moment.
  sheets[QStringLiteral("Ссылки")] = QJsonObject{{QStringLiteral("cells"), refs}};
  saveChecked(b.book, QStringLiteral("sheet-names"),
              {{QStringLiteral("names"), names}, {QStringLiteral("sheets"), sheets}});

  // The file spells every one as the formulas do.
  xltest::Folder folder;
  // The workbook is saved again into a folder of this test, since saveChecked does not give back
  // the path of its file.
  const QString path = b.book.saveAs(folder.dir.filePath(QStringLiteral("names.xlsx")));
  // Print areas are stored as defined names in the workbook part, not in the parts of the sheets,
  // so this one part is enough to see how the names are spelled.
  const QString workbookXml = QString::fromUtf8(xltest::zipEntries(path)[QStringLiteral("xl/workbook.xml")]);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString area = QString::fromUtf8(c.written) + QStringLiteral("!$A$1:$C$3");
    // An apostrophe may stand in XML as itself or as an entity, and either is accepted. For a
    // plain name the search also fails if quotes were written, because a quote would then stand
    // before the exclamation mark.
    EXPECT_TRUE(workbookXml.contains(area) ||
                workbookXml.contains(QString(area).replace(u'\'', QStringLiteral("&apos;"))))
        << workbookXml.toStdString();
  }

  // An earlier file names the sheet with a dot unquoted; it reads the same.
  const QString old = folder.dir.filePath(QStringLiteral("old.xlsx"));
  // The earlier spelling is made by taking the quotes off the dotted name in the workbook part and
  // in the sheets, which covers its print area, its defined name and the formulas that use it.
  xltest::rewriteZip(
      path, old, [](const QString& entry, const QByteArray& data) -> std::optional<QByteArray> {
        QByteArray out = data;
        if (entry == QStringLiteral("xl/workbook.xml") || entry.startsWith(QStringLiteral("xl/worksheets/")))
          out.replace(QByteArrayLiteral("'АБВГ.436234.001'!"), QByteArrayLiteral("АБВГ.436234.001!"));
        return out;
      });
  Application app;
  const Workbook back = app.openWorkbook(old);
  EXPECT_EQ(back.sheets(QStringLiteral("АБВГ.436234.001")).pageSetup().printArea(),
            QStringLiteral("$A$1:$C$3"));
  // The dotted name is the first case, so its sheet holds 1 in A1 and the formula gives 2.
  EXPECT_EQ(back.sheets(QStringLiteral("Ссылки")).range(QStringLiteral("A1")).value2(), Value(2));
  // The formula and the name come back with quotes although the file had none: the spelling is
  // settled on reading, so a workbook saved anew would hold the quoted form.
  EXPECT_EQ(back.sheets(QStringLiteral("Ссылки")).range(QStringLiteral("A1")).formula(),
            QStringLiteral("='АБВГ.436234.001'!A1*2"));
  EXPECT_EQ(back.names().item(QStringLiteral("Имя_1")).refersTo(),
            QStringLiteral("='АБВГ.436234.001'!$A$1:$B$2"));
}

}  // namespace
