// The numbers a workbook file gives for sizes, places and looks, whatever another program wrote
// there (inf, NaN, 1e308, a negative or a huge number): each is refused at opening naming its
// place, or brought within the engine's bounds and said in the opening notes; a workbook that
// opens prints pages a PDF reader takes, and saves the values it opened with.

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <map>

#include <gtest/gtest.h>

#include "platform/spreadsheet/dump/WorkbookDump.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"

namespace {

using namespace xl;
using xltest::Folder;

// A small workbook whose every number of the kinds above stands as a placeholder "{name}": a
// sheet with a frozen view, sized rows and columns, a rich text, a formatted cell, margins and a
// page setup, and two pictures (one anchored at a cell, one at a place).
const std::map<QString, QByteArray> kParts = {
    {QStringLiteral("[Content_Types].xml"),
     "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
     "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
     "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
     "<Default Extension=\"png\" ContentType=\"image/png\"/>"
     "<Override PartName=\"/xl/workbook.xml\" "
     "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
     "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
     "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
     "<Override PartName=\"/xl/styles.xml\" "
     "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
     "<Override PartName=\"/xl/sharedStrings.xml\" "
     "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
     "<Override PartName=\"/xl/drawings/drawing1.xml\" "
     "ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/></Types>"},
    {QStringLiteral("_rels/.rels"),
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
     "Target=\"xl/workbook.xml\"/></Relationships>"},
    {QStringLiteral("xl/workbook.xml"),
     "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
     "<sheets><sheet name=\"Детали\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
    {QStringLiteral("xl/_rels/workbook.xml.rels"),
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
     "Target=\"worksheets/sheet1.xml\"/>"
     "<Relationship Id=\"rId2\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
     "Target=\"styles.xml\"/>"
     "<Relationship Id=\"rId3\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
     "Target=\"sharedStrings.xml\"/></Relationships>"},
    {QStringLiteral("xl/styles.xml"),
     "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
     "<fonts count=\"2\"><font><sz val=\"10\"/><name val=\"Arial\"/></font>"
     "<font><sz val=\"{fontSize}\"/><color theme=\"{theme}\" tint=\"{tint}\"/><name "
     "val=\"Arial\"/></font></fonts>"
     "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
     "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
     "<borders count=\"1\"><border/></borders>"
     "<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
     "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"0\" applyAlignment=\"1\">"
     "<alignment horizontal=\"left\" indent=\"{indent}\" textRotation=\"{textRotation}\"/></xf></cellXfs>"
     "</styleSheet>"},
    {QStringLiteral("xl/sharedStrings.xml"),
     "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"1\" uniqueCount=\"1\">"
     "<si><r><rPr><sz val=\"{runSize}\"/></rPr><t>Площадь</t></r><r><t xml:space=\"preserve\"> "
     "детали</t></r></si>"
     "</sst>"},
    {QStringLiteral("xl/worksheets/sheet1.xml"),
     "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
     "<sheetPr><pageSetUpPr fitToPage=\"{fitToPage}\"/></sheetPr>"
     "<sheetViews><sheetView workbookViewId=\"0\" zoomScale=\"{zoomScale}\">"
     "<pane xSplit=\"{xSplit}\" ySplit=\"{ySplit}\" topLeftCell=\"B2\" activePane=\"bottomRight\" "
     "state=\"frozen\"/>"
     "</sheetView></sheetViews>"
     "<sheetFormatPr baseColWidth=\"{baseColWidth}\" defaultColWidth=\"{defaultColWidth}\" "
     "defaultRowHeight=\"{defaultRowHeight}\" customHeight=\"1\"/>"
     "<cols><col min=\"2\" max=\"2\" width=\"{width}\" customWidth=\"1\"/></cols>"
     "<sheetData>"
     "<row r=\"1\"><c r=\"A1\" t=\"s\" s=\"1\"><v>0</v></c><c r=\"B1\"><v>{value}</v></c></row>"
     "<row r=\"2\" ht=\"{height}\" customHeight=\"1\"><c r=\"A2\" t=\"inlineStr\"><is><r><rPr><sz "
     "val=\"{inlineSize}\"/></rPr><t>строка</t></r></is></c><c r=\"B2\"><v>2</v></c></row>"
     "<row r=\"3\"><c r=\"C3\"><v>3</v></c></row>"
     "</sheetData>"
     "<pageMargins left=\"{left}\" right=\"{right}\" top=\"{top}\" bottom=\"{bottom}\" header=\"{header}\" "
     "footer=\"{footer}\"/>"
     "<pageSetup paperSize=\"9\" scale=\"{scale}\" fitToWidth=\"{fitToWidth}\" fitToHeight=\"{fitToHeight}\" "
     "orientation=\"portrait\"/>"
     "<drawing r:id=\"rId1\"/></worksheet>"},
    {QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"),
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/drawing\" "
     "Target=\"../drawings/drawing1.xml\"/></Relationships>"},
    {QStringLiteral("xl/drawings/drawing1.xml"),
     "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
     "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
     "<xdr:oneCellAnchor><xdr:from><xdr:col>{column}</xdr:col><xdr:colOff>{columnOffset}</xdr:colOff>"
     "<xdr:row>{row}</xdr:row><xdr:rowOff>{rowOffset}</xdr:rowOff></xdr:from>"
     "<xdr:ext cx=\"{cx}\" cy=\"{cy}\"/>"
     "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"2\" name=\"Рисунок 1\"/><xdr:cNvPicPr/></xdr:nvPicPr>"
     "<xdr:blipFill><a:blip r:embed=\"rId1\"/></xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/>"
     "</xdr:oneCellAnchor>"
     "<xdr:absoluteAnchor><xdr:pos x=\"{x}\" y=\"{y}\"/><xdr:ext cx=\"127000\" cy=\"127000\"/>"
     "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"3\" name=\"Рисунок 2\"/><xdr:cNvPicPr/></xdr:nvPicPr>"
     "<xdr:blipFill><a:blip r:embed=\"rId1\"/></xdr:blipFill><xdr:spPr/></xdr:pic><xdr:clientData/>"
     "</xdr:absoluteAnchor></xdr:wsDr>"},
    {QStringLiteral("xl/drawings/_rels/drawing1.xml.rels"),
     "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
     "<Relationship Id=\"rId1\" "
     "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/image\" "
     "Target=\"../media/image1.png\"/></Relationships>"},
};

// Each number of the file: its placeholder, the part it stands in, and the value it has in every
// other case (what writers put there).
const struct Attribute {
  const char* name;
  const char* part;
  const char* usual;
} kAttributes[] = {
    {"height", "xl/worksheets/sheet1.xml", "20"},
    {"defaultRowHeight", "xl/worksheets/sheet1.xml", "15"},
    {"width", "xl/worksheets/sheet1.xml", "12.7109375"},
    {"defaultColWidth", "xl/worksheets/sheet1.xml", "9.140625"},
    {"baseColWidth", "xl/worksheets/sheet1.xml", "8"},
    {"left", "xl/worksheets/sheet1.xml", "0.7"},
    {"right", "xl/worksheets/sheet1.xml", "0.7"},
    {"top", "xl/worksheets/sheet1.xml", "0.75"},
    {"bottom", "xl/worksheets/sheet1.xml", "0.75"},
    {"header", "xl/worksheets/sheet1.xml", "0.3"},
    {"footer", "xl/worksheets/sheet1.xml", "0.3"},
    {"scale", "xl/worksheets/sheet1.xml", "90"},
    {"fitToWidth", "xl/worksheets/sheet1.xml", "1"},
    {"fitToHeight", "xl/worksheets/sheet1.xml", "0"},
    {"zoomScale", "xl/worksheets/sheet1.xml", "100"},
    {"xSplit", "xl/worksheets/sheet1.xml", "1"},
    {"ySplit", "xl/worksheets/sheet1.xml", "1"},
    {"value", "xl/worksheets/sheet1.xml", "42"},
    {"inlineSize", "xl/worksheets/sheet1.xml", "12"},
    {"fontSize", "xl/styles.xml", "14"},
    {"theme", "xl/styles.xml", "4"},
    {"tint", "xl/styles.xml", "-0.25"},
    {"indent", "xl/styles.xml", "1"},
    {"textRotation", "xl/styles.xml", "45"},
    {"runSize", "xl/sharedStrings.xml", "9"},
    {"column", "xl/drawings/drawing1.xml", "2"},
    {"row", "xl/drawings/drawing1.xml", "1"},
    {"columnOffset", "xl/drawings/drawing1.xml", "12700"},
    {"rowOffset", "xl/drawings/drawing1.xml", "12700"},
    {"cx", "xl/drawings/drawing1.xml", "254000"},
    {"cy", "xl/drawings/drawing1.xml", "254000"},
    {"x", "xl/drawings/drawing1.xml", "635000"},
    {"y", "xl/drawings/drawing1.xml", "635000"},
};

const char* const kNumbers[] = {"inf", "-INF", "NaN", "1e308", "-5", "0", "123456789"};

QByteArray Png() {
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::darkBlue);
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return data;
}

// The workbook with `attribute` at `number` and every other number as usual.
void MakeWorkbook(const QString& path, const Attribute& attribute, const QByteArray& number) {
  std::map<QString, QByteArray> parts = kParts;
  parts[QStringLiteral("xl/media/image1.png")] = Png();
  const bool fitting = QByteArrayView(attribute.name).startsWith("fitTo");
  for (auto& [name, data] : parts) {
    if (!name.endsWith(u".xml")) continue;
    data.replace("{fitToPage}", fitting ? "1" : "0");
    for (const Attribute& a : kAttributes)
      data.replace("{" + QByteArray(a.name) + "}", &a == &attribute ? number : QByteArray(a.usual));
  }
  xltest::writeZip(path, parts);
}

// A dump with its fractions cut to thousandths: a picture's place is kept in whole EMU (1/12700 of
// a point) in the file, so one placed at a fraction of that comes back a hair apart.
QString Rounded(QString dump) {
  static const QRegularExpression fraction(QStringLiteral("(\\d\\.\\d{3})\\d+"));
  return dump.replace(fraction, QStringLiteral("\\1"));
}

// What qpdf finds wrong with a PDF file; empty when it finds nothing.
QString PdfFaults(const QString& path) {
  QProcess qpdf;
  qpdf.setProcessChannelMode(QProcess::MergedChannels);
  qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
  if (!qpdf.waitForFinished(60000)) return QStringLiteral("qpdf did not finish");
  if (qpdf.exitStatus() == QProcess::NormalExit && qpdf.exitCode() == 0) return QString();
  return QString::fromUtf8(qpdf.readAll()).left(2000);
}

TEST(XlsxNumbers, EachNumberIsRefusedNamedOrBroughtWithinBoundsAndPrints) {
  Folder folder;
  int n = 0, refused = 0, noted = 0;
  for (const Attribute& attribute : kAttributes)
    for (const char* number : kNumbers) {
      SCOPED_TRACE(std::string(attribute.name) + "=" + number);
      const QString path = folder.file(QStringLiteral("числа-%1.xlsx").arg(++n));
      MakeWorkbook(path, attribute, number);
      const QString written = QStringLiteral("\"%1\"").arg(QLatin1StringView(number));
      Application app;
      std::optional<Workbook> book;
      try {
        book = app.openWorkbook(path);
      } catch (const platform::Error& e) {
        // Refused as a damaged file, naming the part and the number as written.
        ++refused;
        EXPECT_TRUE(
            e.description().contains(QStringLiteral("часть %1").arg(QLatin1StringView(attribute.part))))
            << e.what();
        EXPECT_TRUE(e.description().contains(written)) << e.what();
        EXPECT_EQ(app.workbooksCount(), 0);
        continue;
      }
      // No size, place or look is infinite or not a number.
      const double value = QByteArray(number).toDouble();
      EXPECT_TRUE(std::isfinite(value)) << "opened";
      // A number brought within bounds is said, with the number as written (a column too wide
      // for a sheet is said as narrowed to the widest).
      const QString notes = book->openingNotes().join(u'\n');
      if (!notes.isEmpty()) {
        ++noted;
        EXPECT_EQ(book->openingNotes().size(), 1) << notes.toStdString();
        EXPECT_TRUE(notes.contains(written) || notes.endsWith(QStringLiteral("сужены до 255")))
            << notes.toStdString();
      }
      // Its pages make a PDF a reader takes.
      const QString pdf = folder.file(QStringLiteral("числа-%1.pdf").arg(n));
      book->sheets(1).exportAsFixedFormat(XlFixedFormatType::TypePDF, pdf);
      EXPECT_EQ(PdfFaults(pdf).toStdString(), "");
      // Saved, it holds what it opened with (the numbers as the note said), and opens again
      // without a note.
      const QString opened = Rounded(xltest::dumpBody(*book));
      const QString saved = folder.file(QStringLiteral("числа-%1-сохранённая.xlsx").arg(n));
      book->saveAs(saved);
      Application again;
      const Workbook back = again.openWorkbook(saved);
      EXPECT_EQ(back.openingNotes(), QStringList());
      EXPECT_TRUE(xltest::sameDump(opened, Rounded(xltest::dumpBody(back))));
    }
  // Each way is taken by some of the numbers.
  EXPECT_GT(refused, 0);
  EXPECT_GT(noted, 0);
  std::printf("%d numbers: %d refused, %d brought within bounds with a note\n", n, refused, noted);
}

// A note names the number as written and the bounds it was brought to; so does a refusal, with
// the row or columns where the line of the part does not tell them.
TEST(XlsxNumbers, NotesAndRefusalsSayWhatAndWhere) {
  Folder folder;
  const auto find = [](const char* name) -> const Attribute& {
    for (const Attribute& a : kAttributes)
      if (QByteArrayView(a.name) == name) return a;
    return kAttributes[0];
  };
  const QString path = folder.file(QStringLiteral("высота.xlsx"));
  MakeWorkbook(path, find("height"), "1e308");
  Application app;
  const Workbook book = app.openWorkbook(path);
  EXPECT_EQ(book.openingNotes(),
            QStringList{QStringLiteral("Лист \"Детали\": высота строки: значения вне пределов от 0 до 409 (1, "
                                       "первое \"1e308\") приведены к ближайшему пределу")});
  EXPECT_DOUBLE_EQ(book.sheets(1).range(QStringLiteral("A2")).rowHeight(), 409);
  const struct Case {
    const char* attribute;
    const char* number;
    const char* refusal;
  } cases[] = {
      {"height", "inf", "высота строки 2 \"inf\" недопустима"},
      {"width", "NaN", "ширина столбцов 2:2 \"NaN\" недопустима"},
      {"fontSize", "-5", "размер шрифта \"-5\" недопустим"},
      {"left", "-INF", "поле страницы \"-INF\" недопустимо"},
      {"value", "NaN", "ячейка B1: число \"NaN\" недопустимо"},
      {"zoomScale", "55.5", "масштаб листа \"55.5\" не целое число"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    MakeWorkbook(path, find(c.attribute), c.number);
    try {
      Application().openWorkbook(path);
      ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.refusal))) << e.what();
    }
  }
}

}  // namespace
