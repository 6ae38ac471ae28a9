// The bounds of workbook files on both sides: reading takes no more memory than the cells of a
// file are worth, whatever sizes the file declares (spans of 16,384 columns on every row, cells
// at both ends of many rows); saving writes nothing the reader would refuse, so a saved
// workbook always opens again; and what reading mends or leaves out is told once.

#include <QBuffer>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/spreadsheet/xlsx/WorkbookReader.h"
#include "platform/spreadsheet/xlsx/WorkbookWriter.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "testsupport/SameBytes.h"

namespace {

using namespace xl;
using xltest::Folder;

// A copy of a small workbook whose sheet part holds `rows` rows made by `row(r)`.
QString WithRows(const Folder& folder, const QString& name, int rows,
                 const std::function<QByteArray(int)>& row) {
  // The sheet part is swapped inside a workbook the engine saved itself, so every other part is
  // what the engine writes. That template is made by the first call in a folder and reused by
  // later ones, so `name` must differ from its name, or the copy would be written over its own
  // source.
  const QString plain = folder.file(QStringLiteral("простая.xlsx"));
  if (!QFile::exists(plain)) {
    xltest::Book b;
    b.sheet.range(QStringLiteral("A1")).setValue(1);
    b.book.saveAs(plain);
  }
  // The row texts go in as they are, so `row(r)` has to give a whole row element, with its own
  // number in it; the loop counts from 1 as the file's row numbers do.
  QByteArray xml =
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  for (int r = 1; r <= rows; ++r) xml += row(r);
  xml += "</sheetData></worksheet>";
  const QString path = folder.file(name);
  xltest::rewriteZip(plain, path,
                     [&](const QString& part, const QByteArray& data) -> std::optional<QByteArray> {
                       // The callback is asked about each part of the template: the sheet part is
                       // replaced whole, the rest pass unchanged.
                       return part == u"xl/worksheets/sheet1.xml" ? xml : data;
                     });
  return path;
}

// Reserving room by the declared span would take 3,000 × 16,384 = 49,152,000 cells here, though
// the file holds 3,000. The test measures the room the rows really took after an ordinary opening.
TEST(XlsxBounds, ARowTakesTheRoomOfItsCellsNotOfItsDeclaredSpan) {
  Folder folder;
  const QString path = WithRows(folder, QStringLiteral("пролёты.xlsx"), 3000, [](int r) {
    // Row 7, for instance, declares columns 1 to 16,384 but holds the single cell B7 with the
    // value 7.
    return QByteArray("<row r=\"") + QByteArray::number(r) + "\" spans=\"1:16384\"><c r=\"B" +
           QByteArray::number(r) + "\"><v>" + QByteArray::number(r) + "</v></c></row>";
  });
  Application app;
  const Workbook book = app.openWorkbook(path);
  // The last row is checked first: a reader that stopped early would otherwise pass the room check
  // below with little stored.
  EXPECT_DOUBLE_EQ(book.sheets(1).range(QStringLiteral("B3000")).value().number(), 3000);
  const store::SheetStore& sheet = *xltest::storeOf(book).tabOrder().front();
  size_t room = 0;
  // The capacity is summed, not the size, because room that was reserved and left unfilled shows
  // only in the capacity. Each of the 3,000 rows holds a cell, so the grid has a row to give for
  // each number.
  for (int r = 1; r <= 3000; ++r) room += sheet.grid.row(r)->cells.capacity();
  // The bound comes to 27,000 cells for the sheet, which leaves slack for how a row's container
  // grows and still lies far below the 49 million of the spans.
  EXPECT_LE(room, size_t(3000) * 9);  // about one cell a row, not 16,384
}

// Here the cells themselves are far apart: A and XFD are the first and the last of 16,384 columns,
// so two cells make a row as wide as the sheet. The same kind of row is read under one limit
// twice, first with few rows and then with many.
TEST(XlsxBounds, CellsSpreadFarApartAreRefusedPastWhatThePartAllows) {
  Folder folder;
  const auto farApart = [](int r) {
    const QByteArray n = QByteArray::number(r);
    return "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>1</v></c><c r=\"XFD" + n + "\"><v>2</v></c></row>";
  };
  // Twenty such rows take 20 × 16,384 = 327,680 cells and two hundred take 3,276,800; the limit of
  // 1,048,576 set below is reached at 64 rows, so one file lies well under it and the other well
  // over.
  const QString few = WithRows(folder, QStringLiteral("немного.xlsx"), 20, farApart);
  const QString many = WithRows(folder, QStringLiteral("много.xlsx"), 200, farApart);
  xlsx::PackageLimits limits;
  limits.minCellRoom = 1 << 20;  // a million cells, where every row takes 16,384
  {
    Application app;
    // The file is read straight into a workbook added to the store, and not through openWorkbook,
    // because the limits have to be handed to the reader.
    auto book = app.store().addWorkbook(QStringLiteral("немного.xlsx"));
    EXPECT_NO_THROW(xlsx::readWorkbookFile(*book, few, limits));
  }
  Application app;
  auto book = app.store().addWorkbook(QStringLiteral("много.xlsx"));
  // The exception is caught by hand since its text matters as well as its type; the failure after
  // the call reports a reading that went through.
  try {
    xlsx::readWorkbookFile(*book, many, limits);
    ADD_FAILURE() << "read";
  } catch (const platform::Error& e) {
    // The user has to learn both the reason, cells spread too far apart, and which file it
    // concerns.
    EXPECT_TRUE(e.description().contains(QStringLiteral("разнесены так далеко"))) << e.what();
    EXPECT_TRUE(e.description().contains(QStringLiteral("много.xlsx"))) << e.what();
  }
}

// Shared texts over the part's bound (as cells of hundreds of megabytes would make them) are not
// written: the old file stays, and a workbook within the bound reads back under the same bound.
TEST(XlsxBounds, NothingIsSavedThatTheReaderWouldRefuse) {
  Folder folder;
  xlsx::PackageLimits limits;
  // The bound is 1,048,576 bytes. One text of 300,000 Cyrillic letters takes 600,000 bytes in
  // UTF-8 and fits; two different ones take 1,200,000 and do not.
  limits.maxPartBytes = 1 << 20;
  xltest::Book b;
  b.sheet.range(QStringLiteral("A1")).setValueLiteral(QString(300000, u'а'));
  const QString path = folder.file(QStringLiteral("книга.xlsx"));
  // Both saves go to the same path through the same lambda, so the second one, which fails while
  // the workbook is being written, puts the file of the first at stake.
  const auto save = [&] {
    xlsx::writeFileAtomically(path, [&](QIODevice& device) {
      xlsx::writeWorkbook(xltest::storeOf(b.book), device, xlsx::Container::Xlsx,
                          QDateTime::currentDateTimeUtc(), limits);
    });
  };
  // An assertion, not an expectation: the rest of the test compares against the file this save
  // leaves.
  ASSERT_NO_THROW(save());  // 600 KB of text in UTF-8
  {
    // The reader gets the very limits the writer had, which is the rule under test: what is
    // written under a bound can be read under it.
    Application app;
    auto back = app.store().addWorkbook(QStringLiteral("книга.xlsx"));
    EXPECT_NO_THROW(xlsx::readWorkbookFile(*back, path, limits));
  }
  // The bytes are taken before the failing save, to be compared with the file after it.
  const QByteArray old = xltest::fileBytes(path);
  // A different letter is needed here: the same text again could share the entry of the first one
  // in the shared texts, and the part would not grow past the bound.
  b.sheet.range(QStringLiteral("A2")).setValueLiteral(QString(300000, u'б'));
  try {
    save();
    ADD_FAILURE() << "saved";
  } catch (const platform::Error& e) {
    // The message names the part that is too large and says that the file could not have been
    // opened again.
    EXPECT_TRUE(e.description().contains(QStringLiteral("xl/sharedStrings.xml"))) << e.what();
    EXPECT_TRUE(e.description().contains(QStringLiteral("нельзя было бы открыть"))) << e.what();
  }
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(path), old));
  // The folder listing holds the workbook alone, so the broken-off save has left no half-written
  // file beside it.
  EXPECT_EQ(folder.entries(), QStringList{QStringLiteral("книга.xlsx")});
}

// What reading mends or leaves out is kept with the workbook, one line each, for the user.
// A workbook of one number in A1, saved by the engine, to be mended by the tests.
QString plainWorkbook(const Folder& folder) {
  xltest::Book b;
  b.sheet.range(QStringLiteral("A1")).setValue(1);
  // saveAs gives back the path of the file, which the tests then use as the source for their
  // altered copies.
  return b.book.saveAs(folder.file(QStringLiteral("простая.xlsx")));
}

TEST(XlsxBounds, OpeningTellsWhatItMendedAndWhatASaveWillLose) {
  Folder folder;
  const QString plain = plainWorkbook(folder);
  // The untouched workbook opens without a note, so each note found further down comes from what
  // this test puts into the file.
  EXPECT_TRUE(Application().openWorkbook(plain).openingNotes().isEmpty());
  const QString path = folder.file(QStringLiteral("с изъянами.xlsx"));
  xltest::rewriteZip(
      plain, path, [](const QString& part, const QByteArray& data) -> std::optional<QByteArray> {
        // The new sheet part carries two faults to mend: formats 99 and 120, which the styles do
        // not have, and the areas A3:C4 and B4:D5, which share B4:C4. Its drawing element points
        // by rId2 to the relationships added below.
        if (part == u"xl/worksheets/sheet1.xml")
          return QByteArray(
              "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
              "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheetData>"
              "<row r=\"1\"><c r=\"A1\" s=\"99\"><v>1</v></c><c r=\"B1\" "
              "s=\"120\"><v>2</v></c></row></sheetData>"
              "<mergeCells count=\"2\"><mergeCell ref=\"A3:C4\"/><mergeCell ref=\"B4:D5\"/></mergeCells>"
              "<drawing r:id=\"rId2\"/></worksheet>");
        return data;
      });
  // The sheet's comments and a drawing holding a chart and a shape; custom XML of the workbook.
  QuaZip zip(path);
  // The entries are added to the rewritten archive, so this has to come after rewriteZip, which
  // makes the file at that path.
  ASSERT_TRUE(zip.open(QuaZip::mdAdd));
  // Each entry is closed when `f` goes out of scope, before the next call opens another one; an
  // archive is written one entry at a time.
  const auto add = [&](const char* name, const QByteArray& data) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name))));
    f.write(data);
  };
  // The targets are relative to the sheet's folder, so "../drawings/drawing1.xml" is
  // xl/drawings/drawing1.xml. The id rId2 must match the drawing element of the sheet part.
  add("xl/worksheets/_rels/sheet1.xml.rels",
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/comments\" "
      "Target=\"../comments1.xml\"/>"
      "<Relationship Id=\"rId2\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing\" "
      "Target=\"../drawings/drawing1.xml\"/></Relationships>");
  // An empty comments part is enough: the note is expected because the part is there, whatever it
  // holds.
  add("xl/comments1.xml", "<comments/>");
  // One anchor holds a graphic frame and the other a shape, which together make the count of 2 in
  // the expected note.
  add("xl/drawings/drawing1.xml",
      "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\">"
      "<xdr:twoCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>1</xdr:row>"
      "<xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:to><xdr:col>5</xdr:col><xdr:colOff>0</xdr:colOff>"
      "<xdr:row>9</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:to><xdr:graphicFrame/><xdr:clientData/>"
      "</xdr:twoCellAnchor><xdr:oneCellAnchor><xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff>"
      "<xdr:row>1</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from><xdr:ext cx=\"1\" cy=\"1\"/><xdr:sp/>"
      "<xdr:clientData/></xdr:oneCellAnchor></xdr:wsDr>");
  // The test writes no relationship to this part; its presence in the archive has to be enough for
  // the note.
  add("customXml/item1.xml", "<data/>");
  // Closing writes the archive's directory, without which the reader would not find the added
  // parts, so it must come before the workbook is opened.
  zip.close();

  Application app;
  const Workbook book = app.openWorkbook(path);
  const QStringList notes = book.openingNotes();
  // The notes are expected in this order, those of the sheet before that of the workbook. Only
  // their beginnings are stated, so the wording after them may vary.
  const char* expected[] = {
      "Лист \"Лист1\": ячейкам, строкам и столбцам с номером формата, которого нет в файле (2)",
      "Лист \"Лист1\": объединения ячеек перекрывали друг друга; из перекрывающихся оставлено последнее "
      "(убрано 1)",
      "Лист \"Лист1\": примечания к ячейкам не открыты, при сохранении книги они будут потеряны",
      "Лист \"Лист1\": диаграммы и фигуры (2) не открыты, при сохранении книги они будут потеряны",
      "Пользовательские данные XML книги не открыты",
  };
  // The count is asserted first, since the loop below indexes the notes by the expected list.
  ASSERT_EQ(notes.size(), qsizetype(std::size(expected))) << notes.join(u'\n').toStdString();
  for (size_t i = 0; i < std::size(expected); ++i)
    EXPECT_TRUE(notes[static_cast<qsizetype>(i)].startsWith(QString::fromUtf8(expected[i])))
        << notes[static_cast<qsizetype>(i)].toStdString();
  // The mends hold: the later of two overlapping areas stays, the cells keep their values.
  EXPECT_EQ(book.sheets(1).range(QStringLiteral("C5")).mergeCells(), std::optional<bool>(true));
  // C5 lies only in the later area and A3 only in the earlier one: the earlier area is dropped
  // whole, not cut down to the cells that do not overlap.
  EXPECT_EQ(book.sheets(1).range(QStringLiteral("A3")).mergeCells(), std::optional<bool>(false));
  // B1 had the unknown format 120; losing the format must not cost the cell its number.
  EXPECT_DOUBLE_EQ(book.sheets(1).range(QStringLiteral("B1")).value().number(), 2);
}

// Two mends that were made without a word are told as the others: a format number below 0 (the
// standard format) and a worksheet placed outside the workbook (nothing outside is read; its tab
// opens empty).
TEST(XlsxBounds, AFormatBelowZeroAndASheetOutsideTheWorkbookAreTold) {
  Folder folder;
  const QString plain = plainWorkbook(folder);
  // Each case makes one textual replacement in one part of the plain workbook: `from` must stand
  // in that part as the engine writes it, and `to` takes its place.
  struct Case {
    const char* name;
    const char* part;
    QByteArray from, to;
    const char* note;
    bool cell;  // A1 keeps its value
  } cases[] = {
      {"s=-1", "xl/worksheets/sheet1.xml", "<c r=\"A1\"", "<c r=\"A1\" s=\"-1\"",
       "Лист \"Лист1\": ячейкам, строкам и столбцам с номером формата, которого нет в файле (1)", true},
      {"external sheet", "xl/_rels/workbook.xml.rels", "Target=\"worksheets/sheet1.xml\"",
       "Target=\"worksheets/sheet1.xml\" TargetMode=\"External\"",
       "Лист \"Лист1\": его часть указана вне книги (\"worksheets/sheet1.xml\") и не прочитана", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.file(QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
    xltest::rewriteZip(plain, path,
                       [&](const QString& part, const QByteArray& data) -> std::optional<QByteArray> {
                         if (part != QLatin1StringView(c.part)) return data;
                         // Without this check a change in how the engine writes the part would
                         // leave the file unaltered, and the failure would show up only as a
                         // missing note.
                         EXPECT_TRUE(data.contains(c.from)) << data.toStdString();
                         return QByteArray(data).replace(c.from, c.to);
                       });
    Application app;
    const Workbook book = app.openWorkbook(path);
    const QStringList notes = book.openingNotes();
    ASSERT_EQ(notes.size(), 1) << notes.join(u'\n').toStdString();
    EXPECT_TRUE(notes[0].startsWith(QString::fromUtf8(c.note))) << notes[0].toStdString();
    // The tab stays under its name in both cases, also when the part behind it was not read; only
    // the cell differs, holding 1 or nothing.
    EXPECT_EQ(book.sheets(1).name(), QStringLiteral("Лист1"));
    EXPECT_EQ(book.sheets(1).range(QStringLiteral("A1")).value(), c.cell ? Value(1) : Value());
  }
}

// Conditional formats, data validation, autofilters and sparklines are not read: the opening note
// says, per sheet, which of them a save will lose, also when the file keeps them in its extension
// list; lists that hold no rule are nothing to lose.
TEST(XlsxBounds, ConditionalFormatsDataValidationAutofiltersAndSparklinesAreToldPerSheet) {
  Folder folder;
  {
    const QString path = folder.file(QStringLiteral("validation-and-conditional-format.xlsx"));
    // The kept workbook is opened from a copy in the test's folder, so the original stays out of
    // the test's reach.
    ASSERT_TRUE(
        QFile::copy(xltest::keptWorkbook(QStringLiteral("validation-and-conditional-format.xlsx")), path));
    Application app;
    const Workbook book = app.openWorkbook(path);
    // The notes are compared whole, so a further note or another wording fails the test as well.
    EXPECT_EQ(
        book.openingNotes().join(u'\n').toStdString(),
        "Лист \"список\": проверка данных и условное форматирование не открыты, при сохранении книги они "
        "будут потеряны");
  }
  const QString plain = plainWorkbook(folder);
  const QByteArray validation =
      "<dataValidations count=\"1\"><dataValidation type=\"list\" sqref=\"B2\"><formula1>\"а,б\"</formula1>"
      "</dataValidation></dataValidations>";
  const QByteArray conditional =
      "<conditionalFormatting sqref=\"A1\"><cfRule type=\"cellIs\" dxfId=\"0\" priority=\"1\" "
      "operator=\"equal\"><formula>1</formula></cfRule></conditionalFormatting>";
  // The same two kinds of rule as above, but kept in the extension list under other element names;
  // the note has to come out the same as for the plain elements.
  const QByteArray extensions =
      "<extLst xmlns:x14=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\" "
      "xmlns:xm=\"http://schemas.microsoft.com/office/excel/2006/main\">"
      "<ext uri=\"{78C0D931-6437-407d-A8EE-F0AAD7539E65}\"><x14:conditionalFormattings>"
      "<x14:conditionalFormatting><x14:cfRule type=\"dataBar\" priority=\"1\" id=\"{1}\"/>"
      "<xm:sqref>A1:A5</xm:sqref></x14:conditionalFormatting></x14:conditionalFormattings></ext>"
      "<ext uri=\"{CCE6A557-97BC-4b89-ADB6-D9C93CAAB3DF}\"><x14:dataValidations count=\"1\">"
      "<x14:dataValidation type=\"list\"><x14:formula1><xm:f>Лист2!A1:A3</xm:f></x14:formula1>"
      "<xm:sqref>B1</xm:sqref></x14:dataValidation></x14:dataValidations></ext></extLst>";
  const QByteArray autoFilter =
      "<autoFilter ref=\"A1:B3\"><filterColumn colId=\"0\"><filters><filter "
      "val=\"1\"/></filters></filterColumn></autoFilter>";
  const QByteArray sparklines =
      "<extLst xmlns:x14=\"http://schemas.microsoft.com/office/spreadsheetml/2009/9/main\" "
      "xmlns:xm=\"http://schemas.microsoft.com/office/excel/2006/main\">"
      "<ext uri=\"{05C60535-1F16-4fd2-B633-F4F36F0B64E0}\"><x14:sparklineGroups><x14:sparklineGroup "
      "displayEmptyCellsAs=\"gap\"><x14:colorSeries rgb=\"FF376092\"/><x14:sparklines><x14:sparkline>"
      "<xm:f>Лист1!A1:C1</xm:f><xm:sqref>D1</xm:sqref></x14:sparkline></x14:sparklines>"
      "</x14:sparklineGroup></x14:sparklineGroups></ext></extLst>";
  // The containers are there with nothing in them: a conditional format without a rule, a
  // validation list counting 0 and an empty group of sparklines. A reader that looked only for the
  // containers would warn of a loss that cannot happen.
  const QByteArray noRules =
      "<conditionalFormatting sqref=\"A1\"/><dataValidations count=\"0\"/>"
      "<extLst><ext uri=\"{05C60535-1F16-4fd2-B633-F4F36F0B64E0}\"><sparklineGroups/></ext></extLst>";
  const QString sheet = QStringLiteral("Лист \"Лист1\": ");
  // Separate cases are needed for single kinds because the Russian sentence changes with the
  // gender and number of its subject. The combined ones show that the order of the notes is fixed:
  // the validation is named first even where the conditional format or the autofilter stands
  // before it in the file.
  struct Case {
    const char* name;
    QByteArray elements;  // at the end of the sheet's part
    QString note;         // empty: no note
  } cases[] = {
      {"data validation", validation,
       sheet + QStringLiteral("проверка данных не открыта, при сохранении книги она будет потеряна")},
      {"conditional format", conditional,
       sheet + QStringLiteral("условное форматирование не открыто, при сохранении книги оно будет потеряно")},
      {"both", conditional + validation,
       sheet + QStringLiteral(
                   "проверка данных и условное форматирование не открыты, при сохранении книги они будут "
                   "потеряны")},
      {"both in the extension list", extensions,
       sheet + QStringLiteral(
                   "проверка данных и условное форматирование не открыты, при сохранении книги они будут "
                   "потеряны")},
      {"lists without a rule", noRules, QString()},
      {"an autofilter", autoFilter,
       sheet + QStringLiteral("автофильтр не открыт, при сохранении книги он будет потерян")},
      {"sparklines", sparklines,
       sheet + QStringLiteral("спарклайны не открыты, при сохранении книги они будут потеряны")},
      {"an autofilter, sparklines and a validation", autoFilter + validation + sparklines,
       sheet + QStringLiteral("проверка данных не открыта, при сохранении книги она будет потеряна\n") +
           sheet + QStringLiteral("автофильтр не открыт, при сохранении книги он будет потерян\n") + sheet +
           QStringLiteral("спарклайны не открыты, при сохранении книги они будут потеряны")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = folder.file(QString::fromLatin1(c.name) + QStringLiteral(".xlsx"));
    xltest::rewriteZip(plain, path,
                       [&](const QString& part, const QByteArray& data) -> std::optional<QByteArray> {
                         if (part != u"xl/worksheets/sheet1.xml") return data;
                         // The elements go in just before the closing tag, so the cells the engine
                         // wrote stay untouched.
                         return QByteArray(data).replace("</worksheet>", c.elements + "</worksheet>");
                       });
    Application app;
    const Workbook book = app.openWorkbook(path);
    // Joined by line breaks, an empty list of notes equals the empty text of the case that expects
    // none.
    EXPECT_EQ(book.openingNotes().join(u'\n').toStdString(), c.note.toStdString());
    EXPECT_EQ(book.sheets(1).range(QStringLiteral("A1")).value(), Value(1));
  }
}

}  // namespace

// A width a column cannot have (not a number a width is, below 0) refuses the file at opening,
// naming the place; one wider than a sheet takes is narrowed to the widest, 255 characters, and
// said; the workbook then saves and opens again as it was. (A PDF of such a workbook:
// PdfSwitches.ANumberOfTheFileNeverMakesABrokenPdf.)
TEST(XlsxBounds, AColumnWidthASheetCannotTakeIsRefusedOrNarrowed) {
  Folder folder;
  const QString plain = plainWorkbook(folder);
  // The refused widths are spelled in several ways, with capitals, a sign or neither, to cover the
  // forms a number parser may accept. 1e308 is a finite number, so it is narrowed like 300 and not
  // refused.
  const struct Case {
    const char* width;
    const char* element;  // where it stands: "col" (column B), "defaultColWidth" or "baseColWidth"
    const char* refusal;  // empty: opened, narrowed
  } cases[] = {
      {"inf", "col", "ширина столбцов 2:2 \"inf\" недопустима"},
      {"-INF", "col", "ширина столбцов 2:2 \"-INF\" недопустима"},
      {"NaN", "col", "ширина столбцов 2:2 \"NaN\" недопустима"},
      {"-5", "col", "ширина столбцов 2:2 \"-5\" недопустима"},
      {"1e308", "col", ""},
      {"300", "col", ""},
      {"INF", "defaultColWidth", "ширина столбцов по умолчанию \"INF\" недопустима"},
      {"1e308", "defaultColWidth", ""},
      {"nan", "baseColWidth", "основная ширина столбцов \"nan\" недопустима"},
      {"300", "baseColWidth", ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    const QString element = QString::fromLatin1(c.element);
    SCOPED_TRACE((element + u' ' + QString::fromLatin1(c.width)).toStdString());
    // The files are numbered, since the same width occurs with more than one element.
    const QString path = folder.file(QStringLiteral("ширина-%1.xlsx").arg(++n));
    const QString width = QString::fromLatin1(c.width);
    xltest::rewriteZip(
        plain, path, [&](const QString& part, const QByteArray& data) -> std::optional<QByteArray> {
          if (part != u"xl/worksheets/sheet1.xml") return data;
          QString xml = QString::fromUtf8(data);
          // A column's width goes into a cols element before the cell data, for column 2 alone,
          // hence "2:2" in the messages; the two defaults replace the sheet's format element.
          // Should the pattern not match, the file would stay plain and the case would fail,
          // either as opened or for want of its note.
          if (element == u"col")
            xml.replace(
                QStringLiteral("<sheetData"),
                QStringLiteral("<cols><col min=\"2\" max=\"2\" width=\"%1\" customWidth=\"1\"/></cols>"
                               "<sheetData")
                    .arg(width));
          else
            xml.replace(
                QRegularExpression(QStringLiteral("<sheetFormatPr[^>]*/>")),
                QStringLiteral("<sheetFormatPr %1=\"%2\" defaultRowHeight=\"15\"/>").arg(element, width));
          return xml.toUtf8();
        });
    Application app;
    // An empty refusal marks a case to be opened and narrowed, so the first character decides the
    // branch.
    if (*c.refusal) {
      try {
        app.openWorkbook(path);
        ADD_FAILURE() << "opened";
      } catch (const platform::Error& e) {
        // The message has to name the part and repeat the width as the file spells it.
        EXPECT_TRUE(e.description().contains(QStringLiteral("часть xl/worksheets/sheet1.xml"))) << e.what();
        EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.refusal))) << e.what();
      }
      // A refused file leaves no half-read workbook behind in the application.
      EXPECT_EQ(app.workbooksCount(), 0);
      continue;
    }
    const Workbook book = app.openWorkbook(path);
    // The same single note, with the count 1, is expected whether the width stood on a column or
    // as a default of the sheet.
    EXPECT_EQ(book.openingNotes(),
              QStringList{QStringLiteral("Лист \"Лист1\": столбцы шире 255 знаков (1) сужены до 255")});
    const Worksheet sheet = book.sheets(1);
    // Column B serves all the cases: it is the column given a width of its own, and it takes the
    // default where a default was altered.
    EXPECT_DOUBLE_EQ(sheet.range(QStringLiteral("B1")).columnWidth(), 255);
    const QString saved = folder.file(QStringLiteral("ширина-%1-сохранённая.xlsx").arg(n));
    book.saveAs(saved);
    Application reader;
    const Workbook again = reader.openWorkbook(saved);
    // Files hold widths with the padding added (see fileWidth in xlsx_checked_test.cpp), so a
    // column of 255 characters is saved as a number above 255. It must not be taken for too wide
    // and narrowed once more.
    EXPECT_TRUE(again.openingNotes().isEmpty());
    EXPECT_DOUBLE_EQ(again.sheets(1).range(QStringLiteral("B1")).columnWidth(), 255);
  }
}
