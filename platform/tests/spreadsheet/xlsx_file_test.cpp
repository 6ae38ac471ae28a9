// Whole workbook files: what a save writes, that a saved workbook reads back as it was, and the
// file operations of the handles (Open, Save, SaveAs, Close, Add from the template).

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "platform/core/Array2D.h"
#include "platform/spreadsheet/FontMetrics.h"
#include "platform/spreadsheet/xlsx/StylesPart.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "testsupport/TestSupport.h"
#include "testsupport/SameBytes.h"

namespace {

using namespace xl;
using xltest::Folder;

// The cell padding a file's column width counts in: 5 px in digits of the standard font, Arial 10.
const double kPadding = 5 / standardFontMetrics(QStringLiteral("Arial"), 10).maxDigitWidthPx;

// The sheet part is compared as one string, so a change in the order of elements, in an attribute
// or in the writing of a number fails here. A small sheet with a column width, a row height, a
// formula and a merge brings the optional elements in.
TEST(XlsxFile, SheetPartAsWritten) {
  Folder folder;
  xltest::Book b;
  // Row 1 gets A1 and B1, row 2 gets A2 alone. That is why the expected rows carry different
  // spans, 1:2 and 1:1, and why A2 is written with the result 3 from 1.5 * 2.
  xltest::setBlock(b.sheet, QStringLiteral("A1"),
                   {{1.5, QStringLiteral("текст")}, {QStringLiteral("=A1*2")}});
  // The merge lies outside the filled cells and must not widen the sheet: C1:D1 turns up in
  // mergeCells, while the dimension stays A1:B2 and row 1 gets no cells for C and D.
  b.sheet.range(QStringLiteral("C1:D1")).merge();
  b.sheet.columns(3).setColumnWidth(12);
  b.sheet.rows(2).setRowHeight(20);
  // The name is given without an extension and the file is then looked up as small.xlsx, so the
  // save has to add it.
  b.book.saveAs(folder.file(QStringLiteral("small")));
  const auto entries = xltest::zipEntries(folder.file(QStringLiteral("small.xlsx")));
  // Widths set through the handles leave the padding out, and the file's widths include it. The 12
  // set on column C is therefore written as 12 + kPadding, and the standard 8.43 in
  // defaultColWidth grows by the same amount.
  const double columnFile = 12 + kPadding;
  const double standardFile = 8.43 + kPadding;
  const QString expected =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
          "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
          "<dimension ref=\"A1:B2\"/>"
          "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"><selection activeCell=\"A1\" "
          "sqref=\"A1\"/>"
          "</sheetView></sheetViews>"
          "<sheetFormatPr defaultColWidth=\"%1\" defaultRowHeight=\"12.75\"/>"
          "<cols><col min=\"3\" max=\"3\" width=\"%2\" customWidth=\"1\"/></cols>"
          "<sheetData><row r=\"1\" spans=\"1:2\"><c r=\"A1\"><v>1.5</v></c><c r=\"B1\" "
          "t=\"s\"><v>0</v></c></row>"
          "<row r=\"2\" spans=\"1:1\" ht=\"20\" customHeight=\"1\"><c r=\"A2\"><f>A1*2</f><v>3</v></c></row>"
          "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"C1:D1\"/></mergeCells>"
          "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
          "footer=\"0.3\"/>"
          "<pageSetup paperSize=\"9\" scale=\"100\" orientation=\"portrait\" horizontalDpi=\"600\" "
          "verticalDpi=\"600\"/></worksheet>")
          .arg(xlsx::numberText(standardFile), xlsx::numberText(columnFile));
  EXPECT_EQ(QString::fromUtf8(entries.at(QStringLiteral("xl/worksheets/sheet1.xml"))), expected);
  // B1 holds index 0 in the sheet part, and this is the text it points to. The two checks together
  // show that the number and the table agree.
  EXPECT_TRUE(entries.at(QStringLiteral("xl/sharedStrings.xml")).contains("<si><t>текст</t></si>"));
  // The part names are taken in the order of the entries' keys. The expected list stands in
  // character order, '[' before '_' before the small letters, and a new part has to be put in at
  // its place by that order.
  QStringList names;
  for (const auto& [name, data] : entries) names.append(name);
  EXPECT_EQ(names, (QStringList{"[Content_Types].xml", "_rels/.rels", "docProps/app.xml", "docProps/core.xml",
                                "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml", "xl/styles.xml",
                                "xl/theme/theme1.xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml"}));
}

// A last column span that runs to the sheet's last column is the sheet's column format, with
// whatever width or hidden it carries (openpyxl writes customWidth on every span): one record,
// not a record per column, so a whole-row format gives those columns no cells and the used range
// stays at the content; saving writes the span back as one.
TEST(XlsxFile, ALastColumnSpanToTheSheetsEndIsOneRecord) {
  // The three spans begin at column 3 and end at 16384, the sheet's last column, and differ in
  // what they carry. A hidden column reads as width 0 whatever width stands beside it. A width
  // without customWidth is not taken: 9.14 gives the standard 8.43, not 9.14 less the padding.
  struct Case {
    const char* name;
    const char* span;  // the last <col> of the file
    double width;      // of a column past the records, in characters
  } cases[] = {
      {"custom width", R"(<col min="3" max="16384" width="9.140625" customWidth="1" style="1"/>)",
       9.140625 - kPadding},
      {"hidden", R"(<col min="3" max="16384" width="12" hidden="1"/>)", 0},
      {"standard width", R"(<col min="3" max="16384" width="9.14" style="1"/>)", 8.43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    {
      xltest::Book b;
      b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("текст"));
      // Without this cell the file would hold no second format, and the style="1" of the spans
      // below would point past the end of the format list.
      b.sheet.range(QStringLiteral("B2")).font().setBold(true);  // a second cell format, xf 1
      b.book.saveAs(folder.file(QStringLiteral("made.xlsx")));
    }
    // The second branch is a lookahead, which matches the empty place before the sheetData tag.
    // Replacing that match inserts the new cols element there and leaves the tag itself in the
    // text.
    static const QRegularExpression cols(QStringLiteral("<cols>.*</cols>|(?=<sheetData)"));
    // The callback is handed the parts of the made file by name and gives back the bytes to write.
    // Parts other than the first sheet go through unchanged, so in.xlsx differs from made.xlsx in
    // its columns alone.
    xltest::rewriteZip(folder.file(QStringLiteral("made.xlsx")), folder.file(QStringLiteral("in.xlsx")),
                       [&](const QString& name, const QByteArray& data) -> std::optional<QByteArray> {
                         if (name != QStringLiteral("xl/worksheets/sheet1.xml")) return data;
                         QString text = QString::fromUtf8(data);
                         // Columns A and B get a span of their own before the one under test, so
                         // the records have a definite end, column 2, that the checks below can
                         // look for.
                         text.replace(cols, QStringLiteral(R"(<cols><col min="1" max="2" width="20" )"
                                                           R"(customWidth="1"/>%1</cols>)")
                                                .arg(QString::fromUtf8(c.span)));
                         return text.toUtf8();
                       });
    Application app;
    Workbook wb = app.openWorkbook(folder.file(QStringLiteral("in.xlsx")));
    const Worksheet ws = wb.sheets(1);
    // The limit is 2 because A and B alone have records. Had the last span been spread out, C to
    // XFD would have added 16382 records and the limit would be 16384.
    EXPECT_EQ(xltest::storeOf(wb).tabOrder().front()->grid.columnLimit(), 2);
    // XFD is column 16384, the far end of the span, and C its near end. Both have to answer from
    // the sheet's column format. The tolerance is there because the padding is a quotient and the
    // widths are sums and differences with it.
    EXPECT_NEAR(ws.columns(QStringLiteral("XFD")).columnWidth(), c.width, 1e-9);
    EXPECT_NEAR(ws.columns(QStringLiteral("C")).columnWidth(), c.width, 1e-9);
    EXPECT_NEAR(ws.columns(QStringLiteral("B")).columnWidth(), 20 - kPadding, 1e-9);
    // The row format crosses the column format along row 5. If C to XFD counted as formatted
    // columns with records, each crossing would need a cell and the used range would reach XFD. It
    // has to end at B5: column B from the bold B2, row 5 from this line.
    ws.rows(5).interior().setColorIndex(6);
    EXPECT_EQ(ws.usedRange().address(), QStringLiteral("$A$1:$B$5"));
    wb.saveAs(folder.file(QStringLiteral("out.xlsx")));

    const QString part = QString::fromUtf8(xltest::zipEntries(folder.file(QStringLiteral("out.xlsx")))
                                               .at(QStringLiteral("xl/worksheets/sheet1.xml")));
    // The space after "<col" keeps the enclosing cols element out of the count. Two are expected,
    // one for A:B and one for C:XFD.
    EXPECT_EQ(part.count(QStringLiteral("<col ")), 2) << part.toStdString();
    EXPECT_TRUE(part.contains(QStringLiteral(R"(<col min="3" max="16384")"))) << part.toStdString();
    EXPECT_TRUE(part.contains(QStringLiteral(R"(<dimension ref="A1:B5"/>)"))) << part.toStdString();
    // A second Application is needed to read the file. The first has out.xlsx open after the
    // saveAs, and opening an open file gives back the workbook already in memory, so the
    // comparison would be of wb with itself.
    Application again;
    const Workbook back = again.openWorkbook(folder.file(QStringLiteral("out.xlsx")));
    EXPECT_TRUE(xltest::sameDump(xltest::dumpBody(wb), xltest::dumpBody(back)));
  }
}

// Column spans written out of order or over each other: read in column order, a column given
// twice takes the span written first, a later span fills only the columns no earlier one gave.
TEST(XlsxFile, ColumnSpansOutOfOrderOrOverlappingTakeTheFirstGivenForAColumn) {
  // In the case of spans overlapping in part, column C is in both. The first span, 1 to 3, gives
  // it 20, the second, 3 to 5, then fills D and E with 30, and F is in neither and keeps the
  // standard width. In the last case the 30 for B comes after a span to the sheet's end: B keeps
  // its 20, and C to XFD keep 12.
  struct Case {
    const char* name;
    const char* cols;
    double widths[7];  // of columns A to F and XFD, in file units; 0: the standard width
  } cases[] = {
      {"a later span inside an earlier one",
       R"(<col min="1" max="6" width="20" customWidth="1"/><col min="2" max="3" width="5" customWidth="1"/>)",
       {20, 20, 20, 20, 20, 20, 0}},
      {"a span before an earlier one",
       R"(<col min="3" max="4" width="5" customWidth="1"/><col min="1" max="6" width="20" customWidth="1"/>)",
       {20, 20, 5, 5, 20, 20, 0}},
      {"spans overlapping in part",
       R"(<col min="1" max="3" width="20" customWidth="1"/><col min="3" max="5" width="30" customWidth="1"/>)",
       {20, 20, 20, 30, 30, 0, 0}},
      {"apart but out of order",
       R"(<col min="5" max="6" width="6" customWidth="1"/><col min="1" max="2" width="20" customWidth="1"/>)",
       {20, 20, 0, 0, 6, 6, 0}},
      {"a column again after the span to the sheet's end",
       R"(<col min="1" max="2" width="20" customWidth="1"/><col min="3" max="16384" width="12" )"
       R"(customWidth="1"/><col min="2" max="2" width="30" customWidth="1"/>)",
       {20, 20, 12, 12, 12, 12, 12}},
  };
  // These letters go with the widths of a case by index, so the two arrays must keep the same
  // order and length. XFD stands for the columns past the last one listed and shows whether a span
  // reached the sheet's end.
  const char* letters[] = {"A", "B", "C", "D", "E", "F", "XFD"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    {
      xltest::Book b;
      b.sheet.range(QStringLiteral("A1")).setValue(1);
      b.book.saveAs(folder.file(QStringLiteral("made.xlsx")));
    }
    xltest::rewriteZip(folder.file(QStringLiteral("made.xlsx")), folder.file(QStringLiteral("in.xlsx")),
                       [&](const QString& name, const QByteArray& data) -> std::optional<QByteArray> {
                         if (name != QStringLiteral("xl/worksheets/sheet1.xml")) return data;
                         // The data comes in const, so the replacement is made on a copy. The made
                         // book has one value and no column settings, and the cols element is put
                         // in directly before sheetData, where the format expects it.
                         return QByteArray(data).replace("<sheetData",
                                                         QByteArray("<cols>") + c.cols + "</cols><sheetData");
                       });
    Application app;
    Workbook wb = app.openWorkbook(folder.file(QStringLiteral("in.xlsx")));
    const Worksheet ws = wb.sheets(1);
    // The widths in the cases are in file units, so the padding comes off before the comparison:
    // 20 in the file is 20 - kPadding through the handle. A zero is replaced by the sheet's own
    // standard width, which has no padding to take off.
    for (size_t i = 0; i < std::size(letters); ++i)
      EXPECT_NEAR(ws.columns(QString::fromLatin1(letters[i])).columnWidth(),
                  c.widths[i] > 0 ? c.widths[i] - kPadding : ws.standardWidth(), 1e-9)
          << letters[i];
    wb.saveAs(folder.file(QStringLiteral("out.xlsx")));
    Application again;
    // The saved file has to give the same dump. The columns settled while reading, with the
    // repeats dropped, are therefore what gets written, and a second reading finds nothing left to
    // settle differently.
    EXPECT_TRUE(xltest::sameDump(
        xltest::dumpBody(wb), xltest::dumpBody(again.openWorkbook(folder.file(QStringLiteral("out.xlsx"))))));
  }
}

// A workbook that gives a column again after its span to the sheet's end reads as it reads
// without that second element, and a save and a second load keep its column formats.
TEST(XlsxFile, AColumnGivenAgainAfterTheSpanToTheSheetsEndKeepsTheColumnFormats) {
  Folder folder;
  const QString source = folder.file(QStringLiteral("cols-out-of-order.xlsx"));
  // The test works on a copy in its own folder, so the kept workbook is not touched. ASSERT stops
  // the test here if the copy fails, since the steps after it read this file.
  ASSERT_TRUE(QFile::copy(xltest::keptWorkbook(QStringLiteral("cols-out-of-order.xlsx")), source));
  // This is the repeated element, for column 26 (Z), spelled byte for byte as in the file, because
  // it is found by a plain search and not by parsing.
  const QByteArray again = R"(<col min="26" max="26" width="10" style="43" customWidth="1"/>)";
  xltest::rewriteZip(source, folder.file(QStringLiteral("once.xlsx")),
                     [&](const QString& name, const QByteArray& data) -> std::optional<QByteArray> {
                       if (name != QStringLiteral("xl/worksheets/sheet1.xml")) return data;
                       // If the element were not found, once.xlsx would equal the source and the
                       // comparison of the two would pass without having tested anything.
                       EXPECT_TRUE(data.contains(again));
                       return QByteArray(data).replace(again, "");
                     });
  Application app;
  Workbook wb = app.openWorkbook(source);
  // The full list of notes is compared, not searched. The one expected note is about conditional
  // formatting, so the repeated column must not add a note of its own.
  EXPECT_EQ(wb.openingNotes().join(u'\n').toStdString(),
            "Лист \"список\": условное форматирование не открыто, при сохранении книги оно будет потеряно");
  // Both files can be open in one Application because their names differ. The dump with the
  // element and the dump without it must be equal, which shows that the repeat changes neither
  // widths nor formats.
  EXPECT_TRUE(xltest::sameDump(xltest::dumpBody(app.openWorkbook(folder.file(QStringLiteral("once.xlsx")))),
                               xltest::dumpBody(wb)));
  wb.saveAs(folder.file(QStringLiteral("saved.xlsx")));
  Application second;
  EXPECT_TRUE(xltest::sameDump(xltest::dumpBody(wb), xltest::dumpBody(second.openWorkbook(
                                                         folder.file(QStringLiteral("saved.xlsx"))))));
}

// A text the file shares between cells is one text of the workbook's pool, held by each of them:
// a cell given another value lets go of it, and the others keep it.
TEST(XlsxFile, CellsNamingOneSharedStringHoldOneText) {
  Folder folder;
  {
    xltest::Book b;
    // This fills 900 cells with one text, and D1 gets another, so the slots compared below can
    // show both sharing and difference.
    b.sheet.range(QStringLiteral("A1:C300")).setValue(QStringLiteral("шт."));
    b.sheet.range(QStringLiteral("D1")).setValue(QStringLiteral("один"));
    b.book.saveAs(folder.file(QStringLiteral("shared.xlsx")));
  }
  Application app;
  const Workbook wb = app.openWorkbook(folder.file(QStringLiteral("shared.xlsx")));
  const store::SheetStore& s = *xltest::storeOf(wb).tabOrder().front();
  // A text cell's slot is its place in the pool, so equal slots mean one shared text and not two
  // equal copies. The arguments are row, then column: (300, 3) is C300 and (1, 4) is D1.
  const quint32 text = s.grid.cell(1, 1)->slot;
  EXPECT_EQ(s.grid.cell(300, 3)->slot, text);
  EXPECT_NE(s.grid.cell(1, 4)->slot, text);
  // Overwriting 897 of the 900 cells gives up as many holds on the text. A reader that had not
  // counted a hold for each cell would run out of them here, and row 300 would lose its text
  // although three cells still name it.
  wb.sheets(1).range(QStringLiteral("A1:C299")).setValue(2);
  EXPECT_EQ(wb.sheets(1).range(QStringLiteral("C300")).value(), Value(QStringLiteral("шт.")));
  EXPECT_EQ(wb.sheets(1).range(QStringLiteral("D1")).value(), Value(QStringLiteral("один")));
  // C300 now lets go as well, while A300 and B300 still hold the text, so B300 must read as
  // before.
  wb.sheets(1).range(QStringLiteral("C300")).setValue(QStringLiteral("кг"));
  EXPECT_EQ(wb.sheets(1).range(QStringLiteral("B300")).value(), Value(QStringLiteral("шт.")));
}

// A sheet is counted for its used range as its rows are read, so the first look at it (a window
// showing it) walks its rows no second time; its cells naming shared strings hold their texts
// however many come before the strings are in.
TEST(XlsxFile, ASheetIsCountedAsItIsReadAndItsSharedTextsArrive) {
  Folder folder;
  // Five columns of text, B to F, over 14000 rows make the 70,000. Column A holds numbers, so
  // cells of both kinds are read in each of these rows.
  const int rows = 14000;  // 70,000 cells naming shared strings
  {
    xltest::Book b;
    b.sheet.columns(QStringLiteral("D")).setNumberFormat(QStringLiteral("0.00"));
    platform::Array2D<Value> values(rows, 6);
    for (int r = 1; r <= rows; ++r) {
      values(r, 1) = Value(static_cast<double>(r));
      // r % 1000 + c runs from 2 to 1005, so the 70,000 cells share 1004 different texts, and a
      // text that arrives at the wrong cell is likely to be a different one.
      for (int c = 2; c <= 6; ++c) values(r, c) = Value(QStringLiteral("текст %1").arg(r % 1000 + c));
    }
    b.sheet.range(QStringLiteral("A1:F%1").arg(rows)).setValues(values);
    // A cell formatted as its column counts for nothing; one formatted apart counts.
    b.sheet.range(QStringLiteral("G%1").arg(rows + 5)).setNumberFormat(QStringLiteral("0.00"));
    // D14009 lies below G14005 but has the format of its column, set above. If it were counted,
    // the used range would end at row 14009.
    b.sheet.range(QStringLiteral("D%1").arg(rows + 9)).setNumberFormat(QStringLiteral("0.00"));
    b.book.saveAs(folder.file(QStringLiteral("rows.xlsx")));
  }
  Application app;
  const Workbook wb = app.openWorkbook(folder.file(QStringLiteral("rows.xlsx")));
  // The counter is copied right after opening and before anything asks for the used range. It must
  // already cover the 14000 rows, which shows that the counting went along with the reading.
  const quint64 counted = xltest::storeOf(wb).work.rowsCounted;
  EXPECT_GE(counted, static_cast<quint64>(rows));
  // The range ends at G14005, the lowest cell formatted apart from its column. The counter must
  // stand still across this call, since a rise would mean that the rows were walked again.
  EXPECT_EQ(wb.sheets(1).usedRange().address(), QStringLiteral("$A$1:$G$%1").arg(rows + 5));
  EXPECT_EQ(xltest::storeOf(wb).work.rowsCounted, counted);
  // The first, a middle and the last row are sampled in column F. The texts follow the formula
  // used for filling: row 4567 gives 567 + 6 = 573, and row 14000 gives 0 + 6 = 6.
  for (const int r : {1, 4567, rows})
    EXPECT_EQ(wb.sheets(1).cells(r, 6).value(), Value(QStringLiteral("текст %1").arg(r % 1000 + 6))) << r;
}

// Writers that do not share formulas write a filled column cell by cell: the cells that read as
// the formula above them share its parsed formula, as the cells of a shared formula do.
TEST(XlsxFile, AColumnOfFormulasWrittenCellByCellReadsAsOneFormula) {
  Folder folder;
  {
    xltest::Book b;
    for (int r = 1; r <= 50; ++r) {
      b.sheet.cells(r, 1).setValue(r);
      b.sheet.cells(r, 2).setValue(QStringLiteral("=A%1*2").arg(r));
    }
    b.sheet.cells(51, 2).setValue(QStringLiteral("=A1+1"));  // another formula below
    b.book.saveAs(folder.file(QStringLiteral("made.xlsx")));
  }
  // The count is raised in the callback and checked after it. Without that, a pattern that no
  // longer fits what the save writes would leave the shared formulas in place, and the test would
  // pass without trying its case.
  int written = 0;
  xltest::rewriteZip(
      folder.file(QStringLiteral("made.xlsx")), folder.file(QStringLiteral("cells.xlsx")),
      [&](const QString& name, const QByteArray& data) -> std::optional<QByteArray> {
        if (name != QStringLiteral("xl/worksheets/sheet1.xml")) return data;
        QString text = QString::fromUtf8(data);
        // A save writes a filled column as one shared formula, so the pattern takes both shapes of
        // f: the empty element of a follower and the one with text. The match ends after f, which
        // leaves the cell's value and closing tag to be copied.
        static const QRegularExpression cell(QStringLiteral(R"re(<c r="B(\d+)"><f[^>]*(?:/>|>[^<]*</f>))re"));
        QString out;
        qsizetype at = 0;
        // The new text is built piece by piece: what lies between two matches is copied, then the
        // plain formula is put in, and at moves to the end of the match. For row 51 at stays where
        // it was, so that cell goes over unchanged with the tail.
        for (auto it = cell.globalMatch(text); it.hasNext();) {
          const auto m = it.next();
          const int row = m.captured(1).toInt();
          if (row > 50) continue;
          out += text.mid(at, m.capturedStart() - at);
          out += QStringLiteral(R"(<c r="B%1"><f>A%1*2</f>)").arg(row);
          at = m.capturedEnd();
          ++written;
        }
        return (out + text.mid(at)).toUtf8();
      });
  ASSERT_EQ(written, 50);
  Application app;
  Workbook wb = app.openWorkbook(folder.file(QStringLiteral("cells.xlsx")));
  const Worksheet ws = wb.sheets(1);
  // B37 is inside the column, so its formula has to be worked out for its own row from the shared
  // tree: =A37*2, and 37 * 2 = 74.
  EXPECT_EQ(ws.range(QStringLiteral("B37")).formula(), QStringLiteral("=A37*2"));
  EXPECT_EQ(ws.range(QStringLiteral("B37")).value(), Value(74.0));
  EXPECT_EQ(ws.range(QStringLiteral("B51")).formula(), QStringLiteral("=A1+1"));
  const store::SheetStore& sheet = *xltest::storeOf(wb).tabOrder().front();
  // For a formula cell the slot leads to the grid's formula entry, whose parsed formula is
  // compared here. B1 and B50 show different texts, A1*2 and A50*2, and still share one tree, so
  // its references have to be relative to the cell. B51 breaks the pattern and must have its own.
  const auto tree = [&](int row) { return sheet.grid.formula(sheet.grid.cell(row, 2)->slot).formula; };
  EXPECT_TRUE(tree(1).isSameAs(tree(50)));
  EXPECT_FALSE(tree(50).isSameAs(tree(51)));
}

TEST(XlsxFile, ARichWorkbookReadsBackAsItWas) {
  Folder folder;
  Application app;
  Workbook wb = xltest::buildRichWorkbook(app, folder);
  const QString path = wb.saveAs(folder.file(QStringLiteral("богатая.xlsx")));
  EXPECT_TRUE(wb.saved());
  // The dump is taken after the save, from the workbook still in memory, and a separate
  // Application then reads the file, so the two sides of the comparison do not share any state.
  const QString before = xltest::dumpBody(wb);
  Application other;
  Workbook back = other.openWorkbook(path);
  EXPECT_TRUE(xltest::sameDump(before, xltest::dumpBody(back)));
  EXPECT_EQ(back.name(), QStringLiteral("богатая.xlsx"));
  // The active sheet is a setting of the workbook and not of a cell, and it has to come back too.
  EXPECT_EQ(back.activeSheet()->name(), QStringLiteral("АБВГ.123456.001"));
  // A second generation is the same again, byte for byte but for the modified time.
  const QString again = back.saveAs(folder.file(QStringLiteral("вторая.xlsx")));
  // The entries are compared unpacked, by name and content. The core properties part goes out
  // whole, because each save stamps its time there, so its other properties are not compared here.
  auto first = xltest::zipEntries(path);
  auto second = xltest::zipEntries(again);
  first.erase(QStringLiteral("docProps/core.xml"));
  second.erase(QStringLiteral("docProps/core.xml"));
  EXPECT_EQ(first, second);
}

// The cell formats of a saved file (cellXfs).
std::vector<CellFormat> fileFormats(const QString& path) {
  // The list keeps the order of the file, so an index in it is the number by which cells name the
  // format. The tests below compare these lists directly, and a mere change of order fails them.
  return xlsx::readStyles(xltest::zipEntries(path).at(QStringLiteral("xl/styles.xml")),
                          QStringLiteral("xl/styles.xml"))
      .cellXfs;
}

// The pool keeps every format the workbook ever made (forming and disbanding a document leaves
// hundreds behind); a save writes those a cell, row, column or sheet shows, numbered anew, and
// the workbook reads back showing the same formats everywhere. Saving what was read writes the
// same formats in the same order.
TEST(XlsxFile, ASaveWritesOnlyTheFormatsShown) {
  Folder folder;
  xltest::Book b;
  const Worksheet other = b.addSheet(QStringLiteral("второй"));
  // Sizes from 6.25 to 56 in steps of 0.25 give one format per row. Clearing them afterwards takes
  // them off the cells but not out of the pool, which the count of more than 200 confirms before
  // the save.
  for (int r = 1; r <= 200; ++r) b.sheet.range(QStringLiteral("A%1").arg(r)).font().setSize(6 + r * 0.25);
  b.sheet.range(QStringLiteral("A1:A200")).clearFormats();
  b.sheet.range(QStringLiteral("A1:A200")).setValue(QStringLiteral("строка"));
  b.sheet.range(QStringLiteral("A150")).font().setSize(6 + 150 * 0.25);  // one of them shown again
  b.sheet.range(QStringLiteral("B2")).font().setItalic(true);
  // The fill of column C and the bold of row 4 meet at C4, which needs a format with both. The
  // save has to find formats held by columns and rows as well as those held by cells.
  b.sheet.columns(QStringLiteral("C")).interior().setColorIndex(6);
  b.sheet.rows(4).font().setBold(true);
  b.sheet.range(QStringLiteral("C4")).setValue(QStringLiteral("пересечение"));
  // The second sheet has a format for all its cells, and D5 adds borders to it. This covers a
  // format held by the sheet as a whole.
  other.cells().setNumberFormat(QStringLiteral("@"));
  other.range(QStringLiteral("D5")).borders().setLineStyle(XlLineStyle::Continuous);
  other.range(QStringLiteral("D5")).setValue(QStringLiteral("рамка"));
  EXPECT_GT(xltest::storeOf(b.book).styles.count(), 200);

  const QString path = b.book.saveAs(folder.file(QStringLiteral("форматы.xlsx")));
  const QString before = xltest::dumpBody(b.book);
  // Every format the dump names is one a cell, row, column or sheet shows (the default among them).
  const auto shown = before.sliced(before.indexOf(QStringLiteral("\nformats\n"))).count(QStringLiteral("\n  f"));
  const std::vector<CellFormat> written = fileFormats(path);
  EXPECT_EQ(static_cast<qsizetype>(written.size()), shown);
  // Eight are on show at most: the default, size 43.5 on A150, italic on B2, the fill of column C,
  // the bold of row 4, the two together at C4, the text format of the second sheet, and that
  // format with the borders of D5.
  EXPECT_LE(written.size(), 8u);
  // Number 0 has to be the default, because a cell written without a format number takes format 0.
  EXPECT_EQ(written.front(), xltest::storeOf(b.book).styles.get(kDefaultStyle));

  Application app;
  const Workbook back = app.openWorkbook(path);
  EXPECT_TRUE(xltest::sameDump(before, xltest::dumpBody(back)));
  // Vectors are equal only with the same formats in the same order, so reading and saving again
  // must not renumber them.
  EXPECT_EQ(fileFormats(back.saveAs(folder.file(QStringLiteral("снова.xlsx")))), written);
}

// A macro sheet is kept as the file had it, and its cells name formats by their numbers there:
// a workbook holding one writes every format under the number it was read with.
TEST(XlsxFile, AKeptMacroSheetKeepsTheNumbersOfItsFormats) {
  Folder folder;
  xltest::Book b;
  const Worksheet macros = b.addSheet(QStringLiteral("макросы"));
  for (int r = 1; r <= 5; ++r) {
    // The second sheet gets five formats of its own, sizes 9 to 13, so its part holds format
    // numbers that would go wrong if the list were renumbered.
    macros.range(QStringLiteral("A%1").arg(r)).font().setSize(8 + r);
    macros.range(QStringLiteral("A%1").arg(r)).setValue(r);
  }
  b.sheet.range(QStringLiteral("A1")).font().setBold(true);
  const QString plain = b.book.saveAs(folder.file(QStringLiteral("лист.xlsx")));
  // The second worksheet made a macro sheet (its link and content type changed).
  const QString withMacros = folder.file(QStringLiteral("макросы.xlsx"));
  // The text replaced runs from the end of the relationship's type through its target. That ties
  // the change to sheet2.xml, and the link of the first sheet stays that of a worksheet.
  xltest::rewriteZip(plain, withMacros, [](const QString& name, const QByteArray& data) -> std::optional<QByteArray> {
    QByteArray out = data;
    if (name == QStringLiteral("xl/_rels/workbook.xml.rels"))
      out.replace("officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet2.xml",
                  "office/2006/relationships/xlMacrosheet\" Target=\"worksheets/sheet2.xml");
    return out;
  });
  const QByteArray macroPart = xltest::zipEntries(withMacros).at(QStringLiteral("xl/worksheets/sheet2.xml"));
  const std::vector<CellFormat> read = fileFormats(withMacros);

  Application app;
  const Workbook wb = app.openWorkbook(withMacros);
  // The rest depends on this: a sheet taken for a worksheet would be written anew, and the
  // comparison of its bytes would say nothing about keeping.
  ASSERT_FALSE(wb.sheets(2).isWorksheet());
  // The italic is a format the file did not have. It has to be added after those read, since a
  // place among them would shift the numbers the macro sheet uses.
  wb.sheets(1).range(QStringLiteral("B1")).font().setItalic(true);
  const QString saved = wb.saveAs(folder.file(QStringLiteral("снова.xlsx")));
  EXPECT_EQ(xltest::zipEntries(saved).at(QStringLiteral("xl/worksheets/sheet2.xml")), macroPart);
  const std::vector<CellFormat> written = fileFormats(saved);
  // The size is asserted first because the next check builds a range of read.size() elements from
  // written, which would run past its end if written were shorter.
  ASSERT_GE(written.size(), read.size());
  EXPECT_EQ(std::vector<CellFormat>(written.begin(), written.begin() + static_cast<qsizetype>(read.size())), read);
}

TEST(XlsxFile, NamesAreWrittenWithTheirSheet) {
  // A name has no host cell in the file: a reference given without a sheet is written with the
  // name's sheet, and reads back so, as the spreadsheet shows RefersTo.
  Folder folder;
  xltest::Book b;
  b.sheet.names().add(QStringLiteral("Местное"), QStringLiteral("=$A$1:$B$2"));
  // This name belongs to the workbook and has no sheet of its own, yet its reference inside SUM
  // must come back with a sheet too, here Лист1, the one sheet of the book.
  b.book.names().add(QStringLiteral("Общее"), QStringLiteral("=SUM($C$3)"));
  const QString path = b.book.saveAs(folder.file(QStringLiteral("имена.xlsx")));
  const QByteArray workbook = xltest::zipEntries(path).at(QStringLiteral("xl/workbook.xml"));
  // localSheetId is the sheet's position counted from zero, so the first sheet is 0. The reference
  // was given as $A$1:$B$2 and has gained the sheet's name.
  EXPECT_TRUE(
      workbook.contains("<definedName name=\"Местное\" localSheetId=\"0\">Лист1!$A$1:$B$2</definedName>"));
  Application other;
  Workbook back = other.openWorkbook(path);
  EXPECT_EQ(back.sheets(1).names().item(QStringLiteral("Местное")).refersTo(),
            QStringLiteral("=Лист1!$A$1:$B$2"));
  EXPECT_EQ(back.names().item(QStringLiteral("Общее")).refersTo(), QStringLiteral("=SUM(Лист1!$C$3)"));
  EXPECT_EQ(back.sheets(1).names().item(QStringLiteral("Местное")).refersToRange().address(),
            QStringLiteral("$A$1:$B$2"));
}

TEST(XlsxFile, FilledFormulaColumnsAreWrittenAsSharedFormulas) {
  Folder folder;
  xltest::Book b;
  for (int r = 1; r <= 5; ++r) {
    b.sheet.range(QStringLiteral("A%1").arg(r)).setValue(r);
    b.sheet.range(QStringLiteral("B%1").arg(r)).setValue(QStringLiteral("=A%1*2").arg(r));
  }
  // B1 to B3 are left as a run of three. B5 has the same relative formula but stands alone below
  // the break, so it is written in full as a plain formula and does not join the group above.
  b.sheet.range(QStringLiteral("B4")).setValue(QStringLiteral("=A4*3"));  // breaks the run
  const QString path = b.book.saveAs(folder.file(QStringLiteral("shared.xlsx")));
  const QByteArray sheet = xltest::zipEntries(path).at(QStringLiteral("xl/worksheets/sheet1.xml"));
  EXPECT_TRUE(sheet.contains("<c r=\"B1\"><f t=\"shared\" ref=\"B1:B3\" si=\"0\">A1*2</f><v>2</v></c>"));
  // A follower has no text of its own, just the group number si, and takes its formula from B1.
  // Its value is still written with it.
  EXPECT_TRUE(sheet.contains("<c r=\"B2\"><f t=\"shared\" si=\"0\"/><v>4</v></c>"));
  EXPECT_TRUE(sheet.contains("<c r=\"B4\"><f>A4*3</f><v>12</v></c>"));
  EXPECT_TRUE(sheet.contains("<c r=\"B5\"><f>A5*2</f><v>10</v></c>"));
  Application other;
  Worksheet back = other.openWorkbook(path).sheets(1);
  for (int r = 1; r <= 5; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(back.range(QStringLiteral("B%1").arg(r)).formula(),
              QStringLiteral("=A%1*%2").arg(r).arg(r == 4 ? 3 : 2));
  }
  // Changing A3 tests the formula and not the stored result: B3 was read as a follower of B1 and
  // must now use its own row, 10 * 2 = 20.
  back.range(QStringLiteral("A3")).setValue(10);
  EXPECT_EQ(back.range(QStringLiteral("B3")).value(), Value(20));
}

TEST(XlsxFile, RunsOnAFormulaCellAreNotKept) {
  // The file keeps per-character fonts only for texts; a formula's result has none. The
  // cell keeps its whole-cell format, the runs are dropped.
  Folder folder;
  xltest::Book b;
  b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("текст"));
  b.sheet.range(QStringLiteral("A2")).setValue(QStringLiteral("=A1&\"2\""));
  b.sheet.range(QStringLiteral("A2")).font().setItalic(true);
  // The arguments are start and length, counted from 1, so characters 2 and 3 become bold in both
  // cells. The first character stays plain and shows below that the bold did not spread over the
  // whole text.
  for (const char* ref : {"A1", "A2"})
    b.sheet.range(QString::fromLatin1(ref)).characters(2, 2).font().setBold(true);
  // The formula cell must really have the run before the save. Otherwise finding it gone after the
  // reading would prove nothing.
  ASSERT_TRUE(b.sheet.range(QStringLiteral("A2")).characters(2, 1).font().bold());
  const QString path = b.book.saveAs(folder.file(QStringLiteral("runs.xlsx")));
  Application other;
  Worksheet back = other.openWorkbook(path).sheets(1);
  EXPECT_TRUE(back.range(QStringLiteral("A1")).characters(2, 1).font().bold());
  EXPECT_FALSE(back.range(QStringLiteral("A1")).characters(1, 1).font().bold());
  EXPECT_FALSE(back.range(QStringLiteral("A2")).characters(2, 1).font().bold());
  EXPECT_TRUE(back.range(QStringLiteral("A2")).font().italic());
  EXPECT_EQ(back.range(QStringLiteral("A2")).value(), Value(QStringLiteral("текст2")));
}

TEST(XlsxFile, AnInPlaceSaveAlwaysChangesTheBytes) {
  Folder folder;
  QString path;
  {
    // The book is made in an Application that ends with this block, so the one below reads the
    // file from disk.
    Application app;
    path = app.addWorkbook().saveAs(folder.file(QStringLiteral("книга")));
  }
  Application app;
  Workbook wb = app.openWorkbook(path);
  QByteArray previous = xltest::fileBytes(path);
  QString previousStamp;
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    wb.save();  // nothing changed, saved within the same second
    const QByteArray now = xltest::fileBytes(path);
    EXPECT_NE(now, previous);
    const QString core = QString::fromUtf8(xltest::zipEntries(path).at(QStringLiteral("docProps/core.xml")));
    const QString stamp =
        QRegularExpression(QStringLiteral("<dcterms:modified[^>]*>([^<]+)<")).match(core).captured(1);
    // The stamps are compared as text, which agrees with their order in time because the fields
    // run from year to second at fixed widths. The empty previousStamp of the first round sorts
    // below a real stamp, and a stamp that was not found is empty too and fails.
    EXPECT_GT(stamp, previousStamp);
    previousStamp = stamp;
    previous = now;
  }
}

TEST(XlsxFile, SaveAsNamesAndContainers) {
  Folder folder;
  // An extension that names a workbook format is kept as typed, capitals included. The .2024 is
  // just part of the name, so .xlsx goes after it and does not replace it.
  struct Case {
    QString given;
    QString written;
  } cases[] = {
      {QStringLiteral("отчёт"), QStringLiteral("отчёт.xlsx")},
      {QStringLiteral("отчёт.XLSX"), QStringLiteral("отчёт.XLSX")},
      {QStringLiteral("версия.2024"), QStringLiteral("версия.2024.xlsx")},
      {QStringLiteral("шаблон.xltx"), QStringLiteral("шаблон.xltx")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given.toStdString());
    Application app;
    Workbook wb = app.addWorkbook();
    const QString written = wb.saveAs(folder.file(c.given));
    EXPECT_EQ(QFileInfo(written).fileName(), c.written);
    EXPECT_EQ(wb.name(), c.written);
    // Comparing as QDir and not as strings lets two spellings of the same folder pass.
    EXPECT_EQ(QDir(wb.path()), QDir(folder.dir.path()));
    EXPECT_TRUE(QFileInfo::exists(written));
  }
  // The extension also decides the content: a file named .xltx has to declare its main part as a
  // template.
  const QByteArray types = xltest::zipEntries(folder.file(QStringLiteral("шаблон.xltx")))
                               .at(QStringLiteral("[Content_Types].xml"));
  EXPECT_TRUE(types.contains("spreadsheetml.template.main+xml"));
  Application app;
  // A save to a binary format has to fail before it touches the disk, so no file of that name may
  // be left behind.
  for (const char* refused : {"старый.xls", "двоичный.xlsb"}) {
    SCOPED_TRACE(refused);
    EXPECT_THROW(app.addWorkbook().saveAs(folder.file(QString::fromUtf8(refused))), platform::Error);
    EXPECT_FALSE(QFileInfo::exists(folder.file(QString::fromUtf8(refused))));
  }
}

TEST(XlsxFile, OpenReadOnlyRefusesSaveButNotSaveAs) {
  Folder folder;
  QString path;
  {
    Application app;
    path = app.addWorkbook().saveAs(folder.file(QStringLiteral("только.xlsx")));
  }
  const QByteArray bytes = xltest::fileBytes(path);
  Application app;
  // The second argument opens the file read-only. Cells can still be changed in memory, as the
  // next lines do, and just the way back to this file is closed.
  Workbook wb = app.openWorkbook(path, true);
  EXPECT_TRUE(wb.readOnly());
  wb.sheets(1).range(QStringLiteral("A1")).setValue(1);
  EXPECT_THROW(wb.save(), platform::Error);
  // A saveAs to the workbook's own path would be a save under another name for it, so it is
  // refused like save, and the bytes on disk must be the same as before.
  EXPECT_THROW(wb.saveAs(path), platform::Error);
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(path), bytes));
  // Saving elsewhere moves the workbook to the new file, and the read-only state stays behind with
  // the old one. The plain save below therefore works and goes to the copy.
  const QString copy = wb.saveAs(folder.file(QStringLiteral("копия")));
  EXPECT_FALSE(wb.readOnly());
  EXPECT_TRUE(wb.saved());
  wb.sheets(1).range(QStringLiteral("A1")).setValue(2);
  wb.save();
  // The temporary Application lives to the end of this statement, long enough for the chain of
  // handles taken from it. The value 2, set after the saveAs, shows that save wrote to the copy.
  EXPECT_EQ(Application().openWorkbook(copy).sheets(1).range(QStringLiteral("A1")).value(), Value(2));
}

TEST(XlsxFile, OpeningTwiceAndClosingWithOrWithoutSaving) {
  Folder folder;
  // Two files of one name need two folders, and saving into the second needs it to exist.
  QDir(folder.dir.path()).mkdir(QStringLiteral("другая"));
  QString path, samename;
  {
    Application app;
    path = app.addWorkbook().saveAs(folder.file(QStringLiteral("книга.xlsx")));
    // The second книга.xlsx is made in an Application of its own, because app still has a workbook
    // of that name open and would refuse another.
    samename = Application().addWorkbook().saveAs(folder.file(QStringLiteral("другая/книга.xlsx")));
  }
  Application app;
  Workbook wb = app.openWorkbook(path);
  // The path is spelled differently but leads to the same file, so the workbook already open comes
  // back and the count stays at 1.
  EXPECT_EQ(app.openWorkbook(folder.file(QStringLiteral("./книга.xlsx"))), wb);
  EXPECT_EQ(app.workbooksCount(), 1);
  Workbook other = app.addWorkbook();
  EXPECT_THROW(app.openWorkbook(samename), platform::Error);  // two workbooks of one name
  EXPECT_EQ(app.workbooksCount(), 2);
  EXPECT_EQ(*app.activeWorkbook(), other);  // the failed open changed nothing
  // Names of open workbooks are compared without regard to case, so КНИГА.xlsx clashes with
  // книга.xlsx for saveAs just as an equal name does for opening.
  EXPECT_THROW(other.saveAs(folder.file(QStringLiteral("КНИГА.xlsx"))), platform::Error);
  other.close();

  wb.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("не сохранено"));
  // Closing with false drops the change: the handle is no longer open, and the file opened again
  // has an empty A1. Closing with true below writes the change first.
  wb.close(false);
  EXPECT_FALSE(wb.isOpen());
  wb = app.openWorkbook(path);
  EXPECT_TRUE(wb.sheets(1).range(QStringLiteral("A1")).value().isEmpty());
  wb.sheets(1).range(QStringLiteral("A1")).setValue(QStringLiteral("сохранено"));
  wb.close(true);
  EXPECT_EQ(app.openWorkbook(path).sheets(1).range(QStringLiteral("A1")).value(),
            Value(QStringLiteral("сохранено")));

  Workbook fresh = app.addWorkbook();
  EXPECT_THROW(fresh.save(), platform::Error);  // no file yet
  // The value gives close(true) a change to save. With no file to save to it throws, and the
  // workbook must stay open, or the change would be lost along with the error.
  fresh.sheets(1).range(QStringLiteral("A1")).setValue(1);
  EXPECT_THROW(fresh.close(true), platform::Error);
  EXPECT_TRUE(fresh.isOpen());
}

TEST(XlsxFile, TheTemplateGivesANewUnsavedWorkbook) {
  const QString templ = QDir(testsupport::binDir()).filePath(QStringLiteral("ostrim.xltx"));
  ASSERT_TRUE(QFileInfo::exists(templ)) << "the build makes ostrim.xltx beside ostrim";
  Folder folder;
  Application app;
  Workbook wb = app.addWorkbook(templ);
  // The new workbook is named after the template with a number added and no extension, as for a
  // book that has no file yet. Its path is empty for the same reason, and it counts as saved
  // because nothing has been changed.
  EXPECT_EQ(wb.name(), QStringLiteral("ostrim1"));
  EXPECT_TRUE(wb.path().isEmpty());
  EXPECT_TRUE(wb.saved());
  ASSERT_EQ(wb.sheetsCount(), 1);
  EXPECT_EQ(wb.sheets(1).name(), QStringLiteral("Лист1"));
  EXPECT_EQ(wb.sheets(1).pageSetup().paperSize(), static_cast<int>(XlPaperSize::A4));
  EXPECT_EQ(wb.sheets(1).range(QStringLiteral("A1")).font().name(), QStringLiteral("Arial"));
  EXPECT_THROW(wb.save(), platform::Error);
  const QString written = wb.saveAs(folder.file(QStringLiteral("по шаблону")));
  // The template's own extension and content type must not carry over: the file gets .xlsx, and
  // its main part is declared as a sheet workbook and not as a template.
  EXPECT_TRUE(written.endsWith(QStringLiteral("по шаблону.xlsx")));
  EXPECT_TRUE(
      xltest::zipEntries(written).at(QStringLiteral("[Content_Types].xml")).contains("sheet.main+xml"));
}

TEST(XlsxFile, ValuesAfterAFileOfThe1904DateSystem) {
  // A file dated from 1904 shows its dates the same here, where serials count from 1900.
  Folder folder;
  const QString path = folder.file(QStringLiteral("1904.xlsx"));
  // The package is written by hand with short relationship types and part names of its own, so the
  // reader has to find the sheet and the styles through the relationships. In the sheet, s="1"
  // picks the second xf, the date format, and B1 without s takes the first, a plain number.
  xltest::writeZip(
      path,
      {{QStringLiteral("_rels/.rels"),
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
        "Id=\"r\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
        "Target=\"xl/workbook.xml\"/></Relationships>"},
       {QStringLiteral("xl/workbook.xml"),
        "<workbook xmlns:r=\"r\"><workbookPr date1904=\"true\"/><sheets><sheet name=\"Л\" sheetId=\"1\" "
        "r:id=\"a\"/>"
        "</sheets></workbook>"},
       {QStringLiteral("xl/_rels/workbook.xml.rels"),
        "<Relationships><Relationship Id=\"a\" Type=\"x/worksheet\" Target=\"s.xml\"/><Relationship Id=\"b\" "
        "Type=\"x/styles\" Target=\"st.xml\"/></Relationships>"},
       {QStringLiteral("xl/st.xml"),
        "<styleSheet><numFmts><numFmt numFmtId=\"164\" formatCode=\"DD.MM.YYYY\"/></numFmts><cellXfs>"
        "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs></styleSheet>"},
       {QStringLiteral("xl/s.xml"),
        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" s=\"1\"><v>43000</v></c><c r=\"B1\"><v>43000</v></c>"
        "</row></sheetData></worksheet>"}});
  Application app;
  Worksheet s = app.openWorkbook(path).sheets(1);
  // The two date systems lie 1462 days apart, so 43000 counted from 1904 becomes 44462 counted
  // from 1900, which is 23.09.2021. Left as it was, it would show as 22.09.2017.
  EXPECT_EQ(s.range(QStringLiteral("A1")).text(), QStringLiteral("23.09.2021"));
  EXPECT_EQ(s.range(QStringLiteral("B1")).value(), Value(43000));  // not a date: the number stays
}

TEST(XlsxFile, BinaryWorkbooksAreRefusedByName) {
  Folder folder;
  // The first two cases have the same bytes under different names, so the refusal cannot rest on
  // the extension alone. The third begins as a zip package does but is filler after that, and
  // there is no workbook in it to read.
  struct Case {
    QString name;
    QByteArray bytes;
    const char* message;
  } cases[] = {
      {QStringLiteral("старая.xls"),
       QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'), ".xls"},
      {QStringLiteral("маскировка.xlsx"),
       QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(512, '\0'), ".xls"},
      {QStringLiteral("двоичная.xlsb"), QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'), ".xlsb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const QString path = folder.file(c.name);
    xltest::writeBytes(path, c.bytes);
    Application app;
    // A try block is used in place of EXPECT_THROW because the text of the error is checked as
    // well. The failure added after the call reports the case where nothing is thrown.
    try {
      app.openWorkbook(path);
      ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(c.name)) << e.what();
      EXPECT_TRUE(e.description().contains(QString::fromLatin1(c.message))) << e.what();
    }
    // A refused file must leave no half-opened workbook in the Application, and the file itself
    // must keep its bytes.
    EXPECT_EQ(app.workbooksCount(), 0);
    EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(path), c.bytes));
  }
}

}  // namespace
