// Workbook file parts, one element at a time: each writer against a literal XML string, each
// reader from one, and the conversions the file format imposes (colour numbering, rotation,
// line styles, escapes, relative targets).

#include <QBuffer>

#include <gtest/gtest.h>

#include "platform/spreadsheet/xlsx/ContentTypes.h"
#include "platform/spreadsheet/xlsx/DrawingPart.h"
#include "platform/spreadsheet/xlsx/Relationships.h"
#include "platform/spreadsheet/xlsx/SharedStringsPart.h"
#include "platform/spreadsheet/xlsx/StyleElements.h"
#include "platform/spreadsheet/xlsx/StylesPart.h"
#include "platform/spreadsheet/xlsx/TablePart.h"
#include "platform/spreadsheet/xlsx/WorkbookPart.h"
#include "platform/spreadsheet/xlsx/WorksheetElements.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

namespace {

using namespace xl;
using namespace xl::xlsx;

// What a writer function puts out, as text.
template <typename F>
QString written(F write) {
  // Stands outside the block below because it must outlive both the buffer that writes into it and
  // the writer on that buffer.
  QByteArray out;
  {
    // The buffer has to be open before the writer gets it. At the closing brace the writer goes
    // first and the buffer after it, so the bytes are read when neither can still add to them.
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    XmlWriter w(&buffer);
    write(w);
    // Ends the document after the callback. The literals compared with this text hold just the
    // elements the callback wrote, with no XML declaration, unlike those for whole parts such as
    // writeTable's.
    w.endDocument();
  }
  return QString::fromUtf8(out);
}

// A reader standing on the root element of `xml`.
struct At {
  // QByteArray(xml) makes a deep copy of the text, so a test may pass constData() of a temporary
  // that is gone once the At is built, as the border and alignment tests do. "test.xml" is the
  // part name given to the reader.
  explicit At(const char* xml, const char* root) : r(QByteArray(xml), QStringLiteral("test.xml")) {
    // The read functions under test expect the reader to stand on their element already, so the
    // root is entered here and its name has to match the element the test is about to read.
    r.expectRoot(root);
  }
  XmlReader r;
};

// The file counts theme colours from 0 and the engine from 1. Palette colours 8..63 of the file
// are the engine's 1..56, that is minus 7 (10 gives 3, 63 gives 56), while 0..7 are plus 1 (2
// gives 3 as well). Index 64, auto and an empty element mean the automatic colour. An rgb value
// may come with or without its two leading alpha digits.
TEST(XlsxColors, ReadInTheFilesNumbering) {
  struct Case {
    const char* xml;
    Color expected;
  } cases[] = {
      {"<color rgb=\"FF1F497D\"/>", Color::fromRgb(0x1F497D)},
      {"<color rgb=\"1F497D\"/>", Color::fromRgb(0x1F497D)},
      {"<color theme=\"0\"/>", Color::theme(1)},  // the light background: ThemeColor 1
      {"<color theme=\"1\" tint=\"-0.25\"/>", Color::theme(2, -0.25)},
      {"<color indexed=\"8\"/>", Color::indexed(1)},
      {"<color indexed=\"10\"/>", Color::indexed(3)},
      {"<color indexed=\"2\"/>", Color::indexed(3)},  // 0..7 repeat the first eight
      {"<color indexed=\"63\"/>", Color::indexed(56)},
      {"<color indexed=\"64\"/>", Color::automatic()},
      {"<color auto=\"1\"/>", Color::automatic()},
      {"<color/>", Color::automatic()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    At at(c.xml, "color");
    EXPECT_EQ(readColor(at.r), c.expected);
  }
}

// The way back: theme minus 1, palette plus 7 (11 gives 18), so an index read as 2 would be saved
// as 10. RGB gets the alpha digits FF, a zero tint is left out, and the automatic colour is
// written as index 64, not as an auto attribute.
TEST(XlsxColors, WrittenInTheFilesNumbering) {
  struct Case {
    Color color;
    const char* xml;
  } cases[] = {
      {Color::fromRgb(0x00FF00), "<color rgb=\"FF00FF00\"/>"},
      {Color::theme(1), "<color theme=\"0\"/>"},
      {Color::theme(5, 0.4), "<color theme=\"4\" tint=\"0.4\"/>"},
      {Color::indexed(11), "<color indexed=\"18\"/>"},
      {Color::automatic(), "<color indexed=\"64\"/>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(written([&](XmlWriter& w) { writeColor(w, "color", c.color); }), QString::fromUtf8(c.xml));
  }
}

TEST(XlsxFonts, PartsReadAndWrittenWhole) {
  At at(
      "<font><b/><i val=\"0\"/><strike val=\"true\"/><u val=\"double\"/><vertAlign val=\"superscript\"/>"
      "<sz val=\"10.5\"/><color rgb=\"FFFF0000\"/><name val=\"Arial\"/><family val=\"2\"/></font>",
      "font");
  // readFont gives a delta, the parts the element names; over() lays it on a default font to get a
  // full format. A flag without val counts as on, val="0" as off, and "true" is taken as well as
  // "1". The family element has no counterpart in the format and is missing from the text written
  // below.
  const FontFormat f = readFont(at.r).over(FontFormat());
  EXPECT_TRUE(f.bold);
  EXPECT_FALSE(f.italic);
  EXPECT_TRUE(f.strikethrough);
  EXPECT_EQ(f.underline, XlUnderlineStyle::Double);
  EXPECT_TRUE(f.superscript);
  EXPECT_DOUBLE_EQ(f.size, 10.5);
  EXPECT_EQ(f.color, Color::fromRgb(0xFF0000));
  EXPECT_EQ(f.name, QStringLiteral("Arial"));

  // writeFont puts out the children alone, so the caller opens the enclosing element. fullDelta
  // sets the parts of the font, yet italic, being off, leaves no element: an absent flag reads as
  // off. The last argument names the element that holds the font family.
  EXPECT_EQ(written([&](XmlWriter& w) {
              w.start("font");
              writeFont(w, fullDelta(f), "name");
              w.end();
            }),
            QStringLiteral(
                "<font><b/><strike/><u val=\"double\"/><vertAlign val=\"superscript\"/><sz val=\"10.5\"/>"
                "<color rgb=\"FFFF0000\"/><name val=\"Arial\"/></font>"));
  // A run's font names its family as rFont; only the parts it sets are written.
  FontDelta run;
  // The size, colour and flags of this delta stay unset, which is different from being set to a
  // default: writing them would override what the run takes from its cell's font.
  run.subscript = true;
  run.name = QStringLiteral("Times New Roman");
  EXPECT_EQ(written([&](XmlWriter& w) { writeFont(w, run, "rFont"); }),
            QStringLiteral("<vertAlign val=\"subscript\"/><rFont val=\"Times New Roman\"/>"));
}

TEST(XlsxFills, SolidKeepsTheCellColourInFgAndPatternsInBg) {
  // In a solid fill the file's fgColor is the cell colour and bgColor the pattern colour, here
  // left automatic and so index 64. In the other patterns the two change places, as the gray case
  // shows.
  FillFormat solid;
  solid.pattern = XlPattern::Solid;
  solid.color = Color::fromRgb(0xFFFF99);
  EXPECT_EQ(written([&](XmlWriter& w) { writeFill(w, solid); }),
            QStringLiteral("<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFFFFF99\"/>"
                           "<bgColor indexed=\"64\"/></patternFill></fill>"));
  // Cell colour white goes to bgColor and pattern colour 11 to fgColor as 11 + 7 = 18. If the
  // writer or the reader swapped the two for a solid fill alone or for a pattern alone, one of
  // these comparisons would fail.
  FillFormat gray;
  gray.pattern = XlPattern::Gray50;
  gray.color = Color::fromRgb(0xFFFFFF);
  gray.patternColor = Color::indexed(11);
  EXPECT_EQ(written([&](XmlWriter& w) { writeFill(w, gray); }),
            QStringLiteral("<fill><patternFill patternType=\"mediumGray\"><fgColor indexed=\"18\"/>"
                           "<bgColor rgb=\"FFFFFFFF\"/></patternFill></fill>"));
  At at(
      "<fill><patternFill patternType=\"mediumGray\"><fgColor indexed=\"18\"/><bgColor rgb=\"FFFFFFFF\"/>"
      "</patternFill></fill>",
      "fill");
  EXPECT_EQ(readFill(at.r), gray);
  At gradient(
      "<fill><gradientFill degree=\"90\"><stop position=\"0\"><color rgb=\"FF000000\"/></stop>"
      "</gradientFill></fill>",
      "fill");
  // The format has no place for a gradient, so the cell loads as if it had no fill; the gradient's
  // stops are not turned into a single colour.
  EXPECT_EQ(readFill(gradient.r), FillFormat());
}

// The file has a single style name for a pair of line style and weight, and not every pair has a
// name. Such a pair is written under the nearest name, so it comes back changed once and stays the
// same from then on: thick dashes become mediumDashed, read as medium, which is again
// mediumDashed.
TEST(XlsxBorders, StyleAndWeightAreOneNameInTheFile) {
  struct Case {
    XlLineStyle style;
    XlBorderWeight weight;
    const char* name;
    // The weight after a load. It differs from the weight written where the name cannot carry it:
    // thick Dash comes back medium, while medium SlantDashDot and thick Double come back thin.
    XlBorderWeight readBack;
  } cases[] = {
      {XlLineStyle::Continuous, XlBorderWeight::Thin, "thin", XlBorderWeight::Thin},
      {XlLineStyle::Continuous, XlBorderWeight::Hairline, "hair", XlBorderWeight::Hairline},
      {XlLineStyle::Continuous, XlBorderWeight::Medium, "medium", XlBorderWeight::Medium},
      {XlLineStyle::Continuous, XlBorderWeight::Thick, "thick", XlBorderWeight::Thick},
      {XlLineStyle::Dash, XlBorderWeight::Thin, "dashed", XlBorderWeight::Thin},
      {XlLineStyle::Dash, XlBorderWeight::Medium, "mediumDashed", XlBorderWeight::Medium},
      {XlLineStyle::Dash, XlBorderWeight::Thick, "mediumDashed", XlBorderWeight::Medium},
      {XlLineStyle::Dot, XlBorderWeight::Thin, "dotted", XlBorderWeight::Thin},
      {XlLineStyle::DashDot, XlBorderWeight::Medium, "mediumDashDot", XlBorderWeight::Medium},
      {XlLineStyle::DashDotDot, XlBorderWeight::Thin, "dashDotDot", XlBorderWeight::Thin},
      {XlLineStyle::SlantDashDot, XlBorderWeight::Thin, "slantDashDot", XlBorderWeight::Thin},
      {XlLineStyle::SlantDashDot, XlBorderWeight::Medium, "slantDashDot", XlBorderWeight::Thin},
      {XlLineStyle::Double, XlBorderWeight::Thin, "double", XlBorderWeight::Thin},
      {XlLineStyle::Double, XlBorderWeight::Thick, "double", XlBorderWeight::Thin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The braces value-initialise the array, so the edges other than the top start without a line;
    // the check of the left edge below relies on that.
    std::array<BorderLine, kEdgeCount> edges{};
    edges[static_cast<int>(Edge::Top)] = {c.style, c.weight, Color::automatic()};
    const QString xml = written([&](XmlWriter& w) { writeBorder(w, edges); });
    EXPECT_TRUE(xml.contains(QStringLiteral("<top style=\"%1\"><color indexed=\"64\"/></top>").arg(c.name)))
        << xml.toStdString();
    // The text made by toUtf8() lives until the end of this statement, which is enough because At
    // copies it.
    At at(xml.toUtf8().constData(), "border");
    const auto back = readBorder(at.r);
    EXPECT_EQ(back[static_cast<int>(Edge::Top)].style, c.style);
    EXPECT_EQ(back[static_cast<int>(Edge::Top)].weight, c.readBack);
    EXPECT_TRUE(back[static_cast<int>(Edge::Left)].isNone());
  }
}

// The file holds one diagonal element and two direction flags, the engine two separate edges.
// Reading gives the line to the edge whose flag is on and leaves the other empty. Writing turns
// the flag on for the edge that has a line and leaves the other flag out; edges without a line
// still get their empty elements.
TEST(XlsxBorders, OneDiagonalLineServesBothDirections) {
  At at(
      "<border diagonalUp=\"1\" diagonalDown=\"0\"><left/><right/><top/><bottom/>"
      "<diagonal style=\"thin\"><color rgb=\"FFFF0000\"/></diagonal></border>",
      "border");
  const auto edges = readBorder(at.r);
  EXPECT_EQ(edges[static_cast<int>(Edge::DiagonalUp)].style, XlLineStyle::Continuous);
  EXPECT_EQ(edges[static_cast<int>(Edge::DiagonalUp)].color, Color::fromRgb(0xFF0000));
  EXPECT_TRUE(edges[static_cast<int>(Edge::DiagonalDown)].isNone());
  EXPECT_EQ(written([&](XmlWriter& w) { writeBorder(w, edges); }),
            QStringLiteral("<border diagonalUp=\"1\"><left/><right/><top/><bottom/>"
                           "<diagonal style=\"thin\"><color rgb=\"FFFF0000\"/></diagonal></border>"));
}

// From 0 to 90 degrees both sides agree. A negative angle d is written as 90 - d, so -1 is 91, -45
// is 135 and -90 is 180. Vertical text is no angle and has the number 255 to itself.
TEST(XlsxAlignment, RotationCountsDownwardsFrom91) {
  struct Case {
    int degrees;
    int file;
  } cases[] = {{0, 0}, {45, 45}, {90, 90}, {-1, 91}, {-45, 135}, {-90, 180}, {kVerticalText, 255}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    AlignmentFormat a;
    a.rotation = c.degrees;
    const QString xml = written([&](XmlWriter& w) {
      w.start("xf");
      writeAlignment(w, a);
      w.end();
    });
    // Zero is the default, and an alignment made of defaults writes no element at all, so there is
    // nothing to read back for this case.
    if (c.degrees == 0) {
      EXPECT_EQ(xml, QStringLiteral("<xf/>"));
      continue;
    }
    EXPECT_EQ(xml, QStringLiteral("<xf><alignment textRotation=\"%1\"/></xf>").arg(c.file));
    const QByteArray element = QStringLiteral("<alignment textRotation=\"%1\"/>").arg(c.file).toUtf8();
    At at(element.constData(), "alignment");
    EXPECT_EQ(readAlignment(at.r).rotation, c.degrees);
  }
}

// Rotation is left at its default and therefore has no attribute in the text. A part added to
// AlignmentFormat needs a value other than its default here; otherwise the final comparison would
// pass even if the writer or reader dropped it.
TEST(XlsxAlignment, AllPartsRoundTrip) {
  AlignmentFormat a;
  a.horizontal = XlHAlign::CenterAcrossSelection;
  a.vertical = XlVAlign::Top;
  a.wrapText = true;
  a.shrinkToFit = true;
  a.indentLevel = 2;
  a.readingOrder = XlReadingOrder::RightToLeft;
  const QString xml = written([&](XmlWriter& w) { writeAlignment(w, a); });
  EXPECT_EQ(xml, QStringLiteral("<alignment horizontal=\"centerContinuous\" vertical=\"top\" wrapText=\"1\" "
                                "indent=\"2\" shrinkToFit=\"1\" readingOrder=\"2\"/>"));
  At at(xml.toUtf8().constData(), "alignment");
  EXPECT_EQ(readAlignment(at.r), a);
}

// The two directions are not mirror images. Id 14 reads as a date code, but that code gives no id
// back: programs show id 14 in the date style of their own locale, so writing it would let the
// look change from one machine to another.
TEST(XlsxNumberFormats, BuiltinIdsOnlyForCodesThatMeanTheSameEverywhere) {
  EXPECT_EQ(builtinNumberFormat(0), QStringLiteral("General"));
  EXPECT_EQ(builtinNumberFormat(49), QStringLiteral("@"));
  EXPECT_EQ(builtinNumberFormat(14), QStringLiteral("DD.MM.YYYY"));  // the locale's short date
  // An id without a built-in code gives an empty string, and a code without an id gives -1 below.
  EXPECT_EQ(builtinNumberFormat(163), QString());
  EXPECT_EQ(builtinNumberFormatId(QStringLiteral("0.00")), 2);
  EXPECT_EQ(builtinNumberFormatId(QStringLiteral("@")), 49);
  EXPECT_EQ(builtinNumberFormatId(QStringLiteral("DD.MM.YYYY")), -1);  // written as a code of its own
  EXPECT_EQ(builtinNumberFormatId(QStringLiteral("DD.MM.YY")), -1);
}

// A cell names its format by position in cellXfs, so the three formats must come out in the order
// given, even where their fonts, fills or number formats are shared.
TEST(XlsxStyles, FormatsWrittenInIdOrderShareTheirPieces) {
  CellFormat plain;
  plain.font.name = QStringLiteral("Arial");
  CellFormat bold = plain;
  bold.font.bold = true;
  bold.numberFormat = QStringLiteral("DD.MM.YY");
  CellFormat boldAgain = bold;
  boldAgain.alignment.wrapText = true;
  // bold and boldAgain differ in wrapping alone, so they share one font and one number format: two
  // fonts and one numFmt for three formats. The numFmt id is 164, the first one free for a file's
  // own codes.
  const QByteArray xml = writeStyles({plain, bold, boldAgain});
  const QString text = QString::fromUtf8(xml);
  EXPECT_TRUE(text.contains(
      QStringLiteral("<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"DD.MM.YY\"/>")));
  EXPECT_TRUE(text.contains(QStringLiteral("<fonts count=\"2\">")));
  EXPECT_TRUE(text.contains(QStringLiteral("<fills count=\"2\">")));  // none and gray125, always
  EXPECT_TRUE(text.contains(QStringLiteral("<cellXfs count=\"3\">")));
  const StylesData back = readStyles(xml, QStringLiteral("xl/styles.xml"));
  ASSERT_EQ(back.cellXfs.size(), 3u);
  EXPECT_EQ(back.cellXfs[0], plain);
  EXPECT_EQ(back.cellXfs[1], bold);
  EXPECT_EQ(back.cellXfs[2], boldAgain);
}

// A palette entry equal to the standard one stays a palette colour, and one that differs becomes
// plain RGB, since the engine's own palette does not change with the file.
TEST(XlsxStyles, ACustomPaletteRepaintsOnlyTheColoursItChanges) {
  QByteArray palette = "<colors><indexedColors>";
  // Builds the 64 entries in the file's order: 0..7 take the engine's colours 1..8, and from 8 on
  // entry i takes colour i - 7, so 8 is colour 1 again and 63 is colour 56. Only entry 10, the
  // engine's colour 3, gets another value. The zero padding to six digits matters for colours with
  // little or no red.
  for (int i = 0; i < 64; ++i)
    palette += i == 10 ? "<rgbColor rgb=\"FF123456\"/>"
                       : QStringLiteral("<rgbColor rgb=\"FF%1\"/>")
                             .arg(i >= 8 ? paletteRgb(i - 7) : paletteRgb(i + 1), 6, 16, QLatin1Char('0'))
                             .toUtf8();
  palette += "</indexedColors></colors>";
  const QByteArray xml =
      "<styleSheet><fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
      "<font><color indexed=\"10\"/></font><font><color indexed=\"11\"/></font></fonts>"
      "<cellXfs><xf fontId=\"0\"/><xf fontId=\"1\"/><xf fontId=\"2\"/></cellXfs>" +
      palette + "</styleSheet>";
  const StylesData s = readStyles(xml, QStringLiteral("xl/styles.xml"));
  // Index 10 is the changed entry and gives its RGB. Index 11 is unchanged and stays the palette
  // colour 11 - 7 = 4.
  EXPECT_EQ(s.cellXfs[1].font.color, Color::fromRgb(0x123456));
  EXPECT_EQ(s.cellXfs[2].font.color, Color::indexed(4));
  // A font that names neither family nor size takes those of the first font.
  EXPECT_EQ(s.cellXfs[1].font.name, QStringLiteral("Calibri"));
  EXPECT_EQ(s.cellXfs[1].font.size, 11);
}

// A character XML cannot carry is written as _xHHHH_. Text that already looks like such an escape
// has its first underscore written as _x005F_, or it would turn into a character on reading. A
// carriage return is escaped because XML parsers change it to a line feed; tab and line feed stay
// as they are.
TEST(XlsxSharedStrings, EscapesOfTheFileFormat) {
  struct Case {
    QString text;
    QString file;
  } cases[] = {
      {QStringLiteral("обычный"), QStringLiteral("обычный")},
      {QStringLiteral("a\rb"), QStringLiteral("a_x000D_b")},
      {QStringLiteral("\x01x"), QStringLiteral("_x0001_x")},
      {QStringLiteral("a_x0041_b"), QStringLiteral("a_x005F_x0041_b")},
      {QStringLiteral("под_черк"), QStringLiteral("под_черк")},
      {QStringLiteral("a\nb\tc"), QStringLiteral("a\nb\tc")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    EXPECT_EQ(encodeEscapes(c.text), c.file);
    EXPECT_EQ(decodeEscapes(c.file), c.text);
  }
  // An escape needs exactly this shape with four hexadecimal digits: "g" is not one, and "41" is
  // too short, so both texts come through unchanged.
  EXPECT_EQ(decodeEscapes(QStringLiteral("_x004g_ _x41_")), QStringLiteral("_x004g_ _x41_"));
}

TEST(XlsxSharedStrings, RichTextRunsAndTheGapsBetweenThem) {
  store::Runs runs;
  FontDelta sup;
  sup.superscript = true;
  // Start, length and font of a run, counted from 0 in QString characters: the text is 14 long and
  // its last character, the raised 2, stands at 13. The first 13 belong to no run.
  runs.push_back({13, 1, sup});
  const QString xml =
      written([&](XmlWriter& w) { writeRichText(w, QStringLiteral("Площадь 10 мм2"), runs); });
  // The gap before the run is written as an r without rPr, and reading it must not make a run of
  // it, or the comparison of the runs below would fail.
  EXPECT_EQ(xml,
            QStringLiteral(
                "<r><t>Площадь 10 мм</t></r><r><rPr><vertAlign val=\"superscript\"/></rPr><t>2</t></r>"));
  // writeRichText gives the content without its item element, and the reader needs a single root
  // to stand on.
  const QByteArray si = ("<si>" + xml + "</si>").toUtf8();
  At at(si.constData(), "si");
  QString text;
  store::Runs back;
  readRichText(at.r, &text, &back);
  EXPECT_EQ(text, QStringLiteral("Площадь 10 мм2"));
  EXPECT_EQ(back, runs);
  // Without runs there is one bare t element. The leading space needs xml:space="preserve", or a
  // reader may drop it; the texts above have no space at either end and go without the attribute.
  EXPECT_EQ(written([&](XmlWriter& w) { writeRichText(w, QStringLiteral(" с пробелом"), {}); }),
            QStringLiteral("<t xml:space=\"preserve\"> с пробелом</t>"));
}

TEST(XlsxSharedStrings, EqualPlainTextsShareOneItem) {
  SharedStrings s;
  EXPECT_EQ(s.add(QStringLiteral("а")), 0);
  EXPECT_EQ(s.add(QStringLiteral("б")), 1);
  EXPECT_EQ(s.add(QStringLiteral("а")), 0);
  // The indexes 0 and 1 are taken, so number i gets i + 2 and the last, 4999, gets 5001. Looking
  // that one up again afterwards shows that entries are still found after the table has grown.
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(s.add(QString::number(i)), i + 2);  // the index grows
  EXPECT_EQ(s.add(QStringLiteral("4999")), 5001);
  FontDelta bold;
  bold.bold = true;
  // The plain "а" already has index 0, but a text with runs gets an item of its own; sharing the
  // plain one would lose the bold.
  EXPECT_EQ(s.addRich(QStringLiteral("а"), {{0, 1, bold}}), 5002);
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  s.write(buffer, QStringLiteral("xl/sharedStrings.xml"));
  buffer.close();
  // count is the number of adds, repeats included: 3 + 5000 + 1 + 1 = 5005. uniqueCount is the
  // number of items, 5005 less the two repeats.
  EXPECT_TRUE(out.contains("count=\"5005\" uniqueCount=\"5003\""));
  // Opening the buffer again starts from its beginning, so the table reads what was just written;
  // without the close above it would still be open for writing.
  buffer.open(QIODevice::ReadOnly);
  store::TextPool pool;
  const SharedStringTable back =
      SharedStringTable::read(&buffer, QStringLiteral("xl/sharedStrings.xml"), pool);
  EXPECT_EQ(back.count(), 5003);
  // Cells name a text by its index in the file, while the engine keeps texts in the pool under ids
  // of its own; id() leads from the first to the second.
  EXPECT_EQ(pool.view(back.id(1)), QStringLiteral("б"));
  ASSERT_NE(back.runs(5002), nullptr);
  // The parts of a run's font are optional values: true here is different from a part the run does
  // not mention.
  EXPECT_EQ(back.runs(5002)->front().font.bold, std::optional<bool>(true));
}

// The type of a part comes from an override for its name, else from the default for its extension,
// else it is empty. Extensions are put in lower case on writing, and names match whatever their
// case and with or without the leading slash.
TEST(XlsxContentTypes, OverridesBeforeDefaults) {
  ContentTypes t;
  t.setDefault(QStringLiteral("XML"), QStringLiteral("application/xml"));
  t.setOverride(QStringLiteral("xl/workbook.xml"), QString::fromLatin1(ct::kWorkbook));
  EXPECT_EQ(t.write(),
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                       "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                       "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
                       "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/></Types>"));
  const ContentTypes back = ContentTypes::read(t.write());
  EXPECT_EQ(back.typeOf(QStringLiteral("/XL/Workbook.xml")), QString::fromLatin1(ct::kWorkbook));
  EXPECT_EQ(back.typeOf(QStringLiteral("xl/styles.xml")), QStringLiteral("application/xml"));
  EXPECT_EQ(back.typeOf(QStringLiteral("xl/media/image1.png")), QString());
}

// A target is resolved against the folder of the part that holds the relationship, or against the
// package root if it starts with a slash. The steps "." and ".." are worked out and percent
// escapes decoded. An empty source stands for the package itself.
TEST(XlsxRelationships, TargetsRelativeToTheSourcePart) {
  struct Case {
    const char* source;
    const char* target;
    const char* part;
  } cases[] = {
      {"", "xl/workbook.xml", "xl/workbook.xml"},
      {"xl/workbook.xml", "worksheets/sheet1.xml", "xl/worksheets/sheet1.xml"},
      {"xl/workbook.xml", "/xl/sharedStrings.xml", "xl/sharedStrings.xml"},
      {"xl/drawings/drawing1.xml", "../media/image%201.png", "xl/media/image 1.png"},
      {"xl/worksheets/sheet1.xml", "./../drawings/drawing1.xml", "xl/drawings/drawing1.xml"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(Relationships::resolve(QString::fromUtf8(c.source), QString::fromUtf8(c.target)),
              QString::fromUtf8(c.part));
  }
  // One ".." from the folder xl reaches the package root and the second would leave it, which is
  // refused as a format error.
  EXPECT_THROW(Relationships::resolve(QStringLiteral("xl/workbook.xml"), QStringLiteral("../../etc/passwd")),
               FormatError);
  // The opposite of resolve: the common folder xl falls away and one step up leads out of
  // worksheets. Two parts in the same folder need just the file name.
  EXPECT_EQ(Relationships::relativeTarget(QStringLiteral("xl/worksheets/sheet1.xml"),
                                          QStringLiteral("xl/drawings/drawing1.xml")),
            QStringLiteral("../drawings/drawing1.xml"));
  EXPECT_EQ(Relationships::relativeTarget(QStringLiteral("xl/workbook.xml"), QStringLiteral("xl/styles.xml")),
            QStringLiteral("styles.xml"));
  EXPECT_EQ(Relationships::partFor(QStringLiteral("xl/worksheets/sheet1.xml")),
            QStringLiteral("xl/worksheets/_rels/sheet1.xml.rels"));
  // The package's own relationships have no source part, hence the file name that is nothing but
  // the extension.
  EXPECT_EQ(Relationships::partFor(QString()), QStringLiteral("_rels/.rels"));
}

TEST(XlsxRelationships, ReadWithTypesOfEitherSpelling) {
  Relationships rels;
  rels.add(QString::fromLatin1(rel::kWorksheet), QStringLiteral("worksheets/sheet1.xml"));
  // The last argument marks the target as external: a link and not a part of the package. It comes
  // back as written, with its ampersand escaped in the XML and restored. add() returns the new id,
  // counting up from rId1.
  const QString link =
      rels.add(QString::fromLatin1(rel::kHyperlink), QStringLiteral("https://example.org/?a=1&b=2"), true);
  EXPECT_EQ(link, QStringLiteral("rId2"));
  const Relationships back = Relationships::read(rels.write(), QStringLiteral("x.rels"));
  ASSERT_EQ(back.items.size(), 2u);
  EXPECT_TRUE(back.byId(link)->external);
  EXPECT_EQ(back.byId(link)->target, QStringLiteral("https://example.org/?a=1&b=2"));
  const Relationships strict = Relationships::read(
      "<Relationships><Relationship Id=\"x\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/"
      "worksheet\" Target=\"a.xml\"/></Relationships>",
      QStringLiteral("x.rels"));
  // Strict files spell relationship types under another address, so firstOf is given just the last
  // word of the type and finds it under either.
  EXPECT_NE(strict.firstOf("worksheet"), nullptr);
}

// Tab and sheet numbers in this part count from 0: activeTab 1 is the second sheet and
// localSheetId 0 ties a name to the first. A name without a sheet belongs to the whole workbook
// and is written without localSheetId.
TEST(XlsxWorkbookPart, SheetsNamesAndTheActiveTab) {
  WorkbookData data;
  data.sheets = {{QStringLiteral("список"), 1, QStringLiteral("rId1"), XlSheetVisibility::Visible},
                 {QStringLiteral("скрытый"), 2, QStringLiteral("rId2"), XlSheetVisibility::VeryHidden}};
  data.activeTab = 1;
  data.names = {{QString::fromLatin1(kPrintArea), 0, false, QStringLiteral("'список'!$A$1:$Z$35"), QString()},
                {QStringLiteral("Константа"), std::nullopt, true, QStringLiteral("\"a & b\""), QString()}};
  const QByteArray xml = writeWorkbook(data);
  EXPECT_TRUE(xml.contains("<sheet name=\"скрытый\" sheetId=\"2\" state=\"veryHidden\" r:id=\"rId2\"/>"));
  EXPECT_TRUE(
      xml.contains("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'список'!$A$1:$Z$35"
                   "</definedName>"));
  EXPECT_TRUE(xml.contains("<definedName name=\"Константа\" hidden=\"1\">\"a &amp; b\"</definedName>"));
  const WorkbookData back = readWorkbook(xml, QStringLiteral("xl/workbook.xml"));
  ASSERT_EQ(back.sheets.size(), 2u);
  EXPECT_EQ(back.sheets[1].visibility, XlSheetVisibility::VeryHidden);
  EXPECT_EQ(back.sheets[1].relId, QStringLiteral("rId2"));
  EXPECT_EQ(back.activeTab, 1);
  ASSERT_EQ(back.names.size(), 2u);
  EXPECT_EQ(back.names[0].localSheetId, std::optional<int>(0));
  EXPECT_TRUE(back.names[1].hidden);
  EXPECT_EQ(back.names[1].formula, QStringLiteral("\"a & b\""));
  // A workbook must have at least one sheet, so an empty list is a format error and not an empty
  // workbook.
  EXPECT_THROW(readWorkbook("<workbook><sheets/></workbook>", QStringLiteral("xl/workbook.xml")),
               FormatError);
}

TEST(XlsxWorksheetElements, FrozenPanesAndSelection) {
  WorksheetLayout layout;
  layout.view.freezePanes = true;
  // Two frozen rows and one frozen column. The file gives the first cell of the scrolling pane
  // instead of a scroll position: column 1 + 1 and row 1 + 2, so B3. With both splits set, that
  // pane is the bottom right one.
  layout.view.splitRow = 2;
  layout.view.splitColumn = 1;
  layout.view.scrollRow = 1;
  layout.view.scrollColumn = 1;
  layout.view.displayGridlines = false;
  layout.view.view = XlWindowView::PageBreakPreview;
  layout.view.zoom = 85;
  // Rectangles are top, left, bottom, right, so {7, 1, 9, 2} is A7:B9. The active cell lies in the
  // first of them and is written beside the list as well as in it.
  layout.view.selection = {RangeRect{5, 3, 5, 3}, RangeRect{7, 1, 9, 2}};
  layout.view.activeCell = {5, 3};
  layout.tabSelected = true;
  const QString xml = written([&](XmlWriter& w) { xlsx::detail::writeSheetViews(w, layout); });
  EXPECT_EQ(xml, QStringLiteral(
                     "<sheetViews><sheetView tabSelected=\"1\" showGridLines=\"0\" view=\"pageBreakPreview\" "
                     "zoomScale=\"85\" zoomScaleSheetLayoutView=\"85\" workbookViewId=\"0\">"
                     "<pane xSplit=\"1\" ySplit=\"2\" topLeftCell=\"B3\" activePane=\"bottomRight\" "
                     "state=\"frozen\"/><selection pane=\"bottomRight\" activeCell=\"C5\" "
                     "sqref=\"C5 A7:B9\"/></sheetView></sheetViews>"));
  At at(xml.toUtf8().constData(), "sheetViews");
  WorksheetLayout back;
  xlsx::detail::readSheetViews(at.r, back);
  EXPECT_TRUE(back.view.freezePanes);
  EXPECT_EQ(back.view.splitRow, 2);
  EXPECT_EQ(back.view.splitColumn, 1);
  // The frozen rows are taken off again: row 3 of topLeftCell less the 2 split rows gives 1.
  // Leaving that out would move the view down by the frozen rows at each load and save.
  EXPECT_EQ(back.view.scrollRow, 1);  // the first row shown, above the frozen ones
  EXPECT_EQ(back.view.selection, layout.view.selection);
  EXPECT_EQ(back.view.activeCell, (CellPos{5, 3}));
  EXPECT_EQ(back.view.view, XlWindowView::PageBreakPreview);
  EXPECT_EQ(back.view.zoom, 85);
  EXPECT_FALSE(back.view.displayGridlines);
  EXPECT_TRUE(back.tabSelected);
}

TEST(XlsxWorksheetElements, ColumnsBreaksAndPageSetup) {
  WorksheetLayout layout;
  // First and last column, width, whether the width is custom, whether hidden, and style. Style -1
  // means none and leaves the attribute out; false flags are left out too.
  layout.columns = {{1, 1, 3.5, true, false, -1}, {4, 6, 9.14, false, true, 2}};
  layout.rowBreaks = {37, 72};
  // No zoom means the sheet is fitted to pages: 1 page wide and, with 0, as many tall as it needs.
  // The scale attribute is still written as 100.
  layout.pageSetup.zoom.reset();
  layout.pageSetup.fitWide = 1;
  layout.pageSetup.fitTall = 0;
  layout.pageSetup.orientation = XlPageOrientation::Landscape;
  layout.pageSetup.paperSize = static_cast<int>(XlPaperSize::A3);
  // Margins are kept in points and written in inches: 36 / 72 = 0.5. The other five in the text
  // below come from the defaults.
  layout.pageSetup.leftMargin = 36;
  EXPECT_EQ(written([&](XmlWriter& w) { xlsx::detail::writeCols(w, layout); }),
            QStringLiteral("<cols><col min=\"1\" max=\"1\" width=\"3.5\" customWidth=\"1\"/>"
                           "<col min=\"4\" max=\"6\" width=\"9.14\" style=\"2\" hidden=\"1\"/></cols>"));
  // A break names the row after which it falls: before row 37 is id 36.
  EXPECT_EQ(
      written([&](XmlWriter& w) { xlsx::detail::writeBreaks(w, "rowBreaks", layout.rowBreaks, 16383); }),
      QStringLiteral("<rowBreaks count=\"2\" manualBreakCount=\"2\"><brk id=\"36\" max=\"16383\" man=\"1\"/>"
                     "<brk id=\"71\" max=\"16383\" man=\"1\"/></rowBreaks>"));
  // The page counts given here take effect only with the fitToPage flag, which stands in sheetPr,
  // so the next check belongs to the same setting.
  EXPECT_EQ(written([&](XmlWriter& w) { xlsx::detail::writePageSetup(w, layout); }),
            QStringLiteral("<pageSetup paperSize=\"8\" scale=\"100\" fitToWidth=\"1\" fitToHeight=\"0\" "
                           "orientation=\"landscape\" horizontalDpi=\"600\" verticalDpi=\"600\"/>"));
  EXPECT_EQ(written([&](XmlWriter& w) { xlsx::detail::writeSheetPr(w, layout); }),
            QStringLiteral("<sheetPr><pageSetUpPr fitToPage=\"1\"/></sheetPr>"));
  EXPECT_EQ(
      written([&](XmlWriter& w) { xlsx::detail::writePageMargins(w, layout); }),
      QStringLiteral("<pageMargins left=\"0.5\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
                     "footer=\"0.3\"/>"));

  // The ids come out of order on purpose: the result is sorted, and each is raised by one, from
  // the row above the break to the first row of the new page.
  At breaks("<rowBreaks><brk id=\"71\" man=\"1\"/><brk id=\"36\" man=\"1\"/><brk id=\"50\"/></rowBreaks>",
            "rowBreaks");
  std::vector<int> rows;
  xlsx::detail::readBreaks(breaks.r, rows);
  EXPECT_EQ(rows, (std::vector<int>{37, 72}));  // automatic ones (no man) are not kept
  At cols("<cols><col min=\"2\" max=\"3\" width=\"12.7109375\" customWidth=\"1\" hidden=\"true\"/></cols>",
          "cols");
  WorksheetLayout back;
  xlsx::detail::readCols(cols.r, back);
  ASSERT_EQ(back.columns.size(), 1u);
  EXPECT_EQ(back.columns[0], (ColumnSpan{2, 3, 12.7109375, true, true, -1}));
}

// Row and column count from 1, up to row 1048576 and column XFD, the 16384th; XFE is one too many.
// Dollar signs and small letters are accepted. A refused text is checked for its false result
// alone, so nothing is promised about the position after it.
TEST(XlsxCellReferences, ReadAndWritten) {
  struct Case {
    const char* text;
    bool ok;
    CellPos pos;
  } cases[] = {
      {"A1", true, {1, 1}}, {"$B$2", true, {2, 2}},  {"xfd1048576", true, {1048576, 16384}},
      {"XFE1", false, {}},  {"A1048577", false, {}}, {"A0", false, {}},
      {"1A", false, {}},    {"A", false, {}},        {"", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CellPos p;
    EXPECT_EQ(parseCellRef(c.text, &p), c.ok);
    if (c.ok) {
      EXPECT_EQ(p, c.pos);
    }
  }
  EXPECT_EQ(cellRef(1048576, 16384), QStringLiteral("XFD1048576"));
  // Top, left, bottom, right: column 3 is C, and column 28 is AB (26 + 2).
  EXPECT_EQ(rangeRef({2, 3, 4, 28}), QStringLiteral("C2:AB4"));
  RangeRect r;
  // The corners may be given in any order; they come out as top left and bottom right.
  ASSERT_TRUE(parseRangeRef("D4:B2", &r));
  EXPECT_EQ(r, (RangeRect{2, 2, 4, 4}));
}

TEST(XlsxDrawing, PicturesAnchoredAtOneCellWithTheirSize) {
  DrawingPicture p;
  // The fields go column, row, column offset, row offset, while the XML has each offset right
  // after its column or row. Columns and rows count from 0 here, unlike cell references. Offsets
  // and sizes are in EMU, 12700 to a point: 25400 is 2 points, and the picture is 30 by 15 points.
  p.from = {18, 27, 25400, 0};
  p.cx = 381000;
  p.cy = 190500;
  p.id = 2;
  p.name = QStringLiteral("LOGO");
  p.imageRelId = QStringLiteral("rId1");
  const QByteArray xml = writeDrawing({p});
  EXPECT_TRUE(
      xml.contains("<xdr:oneCellAnchor><xdr:from><xdr:col>18</xdr:col><xdr:colOff>25400</xdr:colOff>"
                   "<xdr:row>27</xdr:row><xdr:rowOff>0</xdr:rowOff></xdr:from>"
                   "<xdr:ext cx=\"381000\" cy=\"190500\"/>"));
  EXPECT_TRUE(xml.contains("<xdr:cNvPr id=\"2\" name=\"LOGO\"/>"));
  EXPECT_TRUE(xml.contains("<a:blip r:embed=\"rId1\"/>"));
  const auto back = readDrawing(xml, QStringLiteral("xl/drawings/drawing1.xml"));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], p);

  // Other programs anchor at two cells; shapes and charts are not pictures.
  const auto other = readDrawing(
      "<xdr:wsDr xmlns:xdr=\"x\" xmlns:a=\"a\" xmlns:r=\"r\"><xdr:twoCellAnchor editAs=\"oneCell\">"
      "<xdr:from><xdr:col>1</xdr:col><xdr:colOff>0</xdr:colOff><xdr:row>2</xdr:row><xdr:rowOff>0</"
      "xdr:rowOff></xdr:from>"
      "<xdr:to><xdr:col>3</xdr:col><xdr:colOff>12700</xdr:colOff><xdr:row>4</xdr:row><xdr:rowOff>0</"
      "xdr:rowOff></xdr:to>"
      "<xdr:pic><xdr:nvPicPr><xdr:cNvPr id=\"3\" name=\"Рисунок 2\"/><xdr:cNvPicPr><a:picLocks "
      "noChangeAspect=\"0\"/>"
      "</xdr:cNvPicPr></xdr:nvPicPr><xdr:blipFill><a:blip r:embed=\"rId7\"/></xdr:blipFill></xdr:pic>"
      "<xdr:clientData/></xdr:twoCellAnchor><xdr:twoCellAnchor><xdr:from/><xdr:to/><xdr:sp/></"
      "xdr:twoCellAnchor>"
      "</xdr:wsDr>",
      QStringLiteral("xl/drawings/drawing2.xml"));
  // The second anchor holds a shape, so one picture is left. Its from and to are empty and must
  // not stop the reading.
  ASSERT_EQ(other.size(), 1u);
  EXPECT_EQ(other[0].anchor, DrawingPicture::Anchor::TwoCell);
  // With a two-cell anchor the size follows from the end cell, here 12700 EMU, or one point, into
  // the column, so `to` has to be read as well as `from`.
  EXPECT_EQ(other[0].to.col, 3);
  EXPECT_EQ(other[0].to.colOffset, 12700);
  EXPECT_EQ(other[0].name, QStringLiteral("Рисунок 2"));
  EXPECT_FALSE(other[0].lockAspectRatio);
}

TEST(XlsxTable, WrittenAndReadBack) {
  TableData t;
  t.id = 3;
  t.name = QStringLiteral("Таблица3");
  t.displayName = QStringLiteral("Детали");
  t.ref = {5, 3, 9, 5};
  // The table covers rows 5 to 9 and the last is the totals row, so the filter's range ends one
  // row earlier, at C5:E8. The single header row is the default and gets no attribute.
  t.totalsRows = 1;
  t.filterButtons = true;
  // The ids have gaps and are kept as they are, not numbered anew. The line break in the second
  // name must be written as a character reference, since an XML parser turns a raw one inside an
  // attribute into a space.
  t.columns = {{1, QStringLiteral("Имя"), QString(), QStringLiteral("Итого")},
               {4, QStringLiteral("Кол\nшт"), QStringLiteral("sum"), QString()},
               {5, QStringLiteral("Цена & <руб.>"), QString(), QString()}};
  t.style = TableStyleData{QStringLiteral("TableStyleMedium2"), false, false, true, false};
  const QByteArray xml = writeTable(t);
  EXPECT_EQ(
      QString::fromUtf8(xml),
      QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                     "<table xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" id=\"3\" "
                     "name=\"Таблица3\" displayName=\"Детали\" ref=\"C5:E9\" totalsRowCount=\"1\">"
                     "<autoFilter ref=\"C5:E8\"/><tableColumns count=\"3\">"
                     "<tableColumn id=\"1\" name=\"Имя\" totalsRowLabel=\"Итого\"/>"
                     "<tableColumn id=\"4\" name=\"Кол&#10;шт\" totalsRowFunction=\"sum\"/>"
                     "<tableColumn id=\"5\" name=\"Цена &amp; &lt;руб.&gt;\"/></tableColumns>"
                     "<tableStyleInfo name=\"TableStyleMedium2\" showFirstColumn=\"0\" showLastColumn=\"0\" "
                     "showRowStripes=\"1\" showColumnStripes=\"0\"/></table>"));
  EXPECT_EQ(readTable(xml, QStringLiteral("xl/tables/table3.xml")), t);
  // Without a header row there are no filter buttons to stand on.
  t.headerRows = 0;
  EXPECT_FALSE(writeTable(t).contains("autoFilter"));
  EXPECT_TRUE(writeTable(t).contains(" headerRowCount=\"0\""));
}

// A table as the application saves it, with more than TableData holds. What is dropped must not
// stop the reading. The filter condition and the query behind the table leave a mark in lostFilter
// and lostSource, so the loss can be told.
TEST(XlsxTable, ReadAsTheSpreadsheetWritesIt) {
  const TableData t = readTable(
      "<table xmlns=\"m\" id=\"1\" name=\"Т\" displayName=\"Т\" ref=\"A1:B4\" tableType=\"queryTable\" "
      "totalsRowCount=\"1\" totalsRowShown=\"0\" headerRowDxfId=\"2\" connectionId=\"1\">"
      "<autoFilter ref=\"A1:B3\"><filterColumn colId=\"0\"><filters><filter val=\"1\"/></filters>"
      "</filterColumn></autoFilter><sortState ref=\"A2:B3\"><sortCondition ref=\"A2:A3\"/></sortState>"
      "<tableColumns count=\"2\"><tableColumn id=\"1\" uniqueName=\"1\" name=\"А\" "
      "totalsRowFunction=\"custom\" "
      "dataDxfId=\"1\"><calculatedColumnFormula>Т[[#This Row],[Б]]*2</calculatedColumnFormula>"
      "<totalsRowFormula>SUM(Т[А])</totalsRowFormula></tableColumn>"
      "<tableColumn id=\"2\" name=\"Б\" totalsRowFunction=\"average\"/></tableColumns><extLst/></table>",
      QStringLiteral("xl/tables/table1.xml"));
  EXPECT_EQ(t.ref, (RangeRect{1, 1, 4, 2}));
  EXPECT_EQ(t.totalsRows, 1);
  EXPECT_FALSE(t.totalsRowShown);
  EXPECT_TRUE(t.filterButtons);
  EXPECT_TRUE(t.lostFilter);
  EXPECT_TRUE(t.lostSource);
  ASSERT_EQ(t.columns.size(), 2u);
  // A totals function of the column's own formula is not kept: the totals cell keeps its formula.
  EXPECT_EQ(t.columns[0], (TableColumnData{1, QStringLiteral("А"), QString(), QString()}));
  EXPECT_EQ(t.columns[1], (TableColumnData{2, QStringLiteral("Б"), QStringLiteral("average"), QString()}));
  // An empty text means that the table can be kept.
  EXPECT_EQ(tableProblem(t), QString());
  // Half a range is refused at once: without its range a table has no place on the sheet.
  EXPECT_THROW(readTable("<table ref=\"A1:\"/>", QStringLiteral("xl/tables/table1.xml")), FormatError);
}

TEST(XlsxTable, ProblemsThatKeepATableFromBeingKept) {
  // Makes a table with the few fields tableProblem looks at here; one header row and no totals row
  // unless told otherwise.
  const auto table = [](const char* ref, std::vector<TableColumnData> columns, int header = 1,
                        int totals = 0) {
    TableData t;
    t.displayName = QStringLiteral("Т");
    parseRangeRef(QByteArrayView(ref), &t.ref);
    t.columns = std::move(columns);
    t.headerRows = header;
    t.totalsRows = totals;
    return t;
  };
  // The names А and а differ in case alone and count as the same, so this pair is a repeat; the
  // message quotes the later one as it is spelled.
  const TableColumnData a{1, QStringLiteral("А")}, b{2, QStringLiteral("Б")}, twin{3, QStringLiteral("а")};
  // Data rows are the rows of the range less header and totals: A1:B1 has one without a header and
  // none with it. A1:B3 with one header and two totals rows has none left either, yet the message
  // is about the totals, so that check comes before the one for data rows.
  struct Case {
    TableData table;
    const char* problem;
  } cases[] = {
      {table("A1:B2", {a, b}), ""},
      {table("A1:B1", {a, b}, 0), ""},
      {table("A1:B1", {a, b}), "в ней нет строк данных"},
      {table("A1:B3", {a, b}, 1, 2), "строк заголовка или итогов больше одной"},
      {table("A1:C2", {a, b}), "столбцов в ней 2, а в её диапазоне 3"},
      {table("A1:B2", {a, twin}), "столбец \"а\" повторяется"},
      {table("A1:B2", {a, {2, QString()}}), "у столбца нет имени"},
  };
  for (const Case& c : cases) EXPECT_EQ(tableProblem(c.table), QString::fromUtf8(c.problem));
}

// The sheet names its tables by relationship id alone, in order; their contents are in parts of
// their own.
TEST(XlsxWorksheetElements, TablePartsNamedByTheirRelationships) {
  WorksheetLayout layout;
  layout.tableRelIds = {QStringLiteral("rId2"), QStringLiteral("rId3")};
  const QString xml = written([&](XmlWriter& w) { xlsx::detail::writeTableParts(w, layout); });
  EXPECT_EQ(xml, QStringLiteral("<tableParts count=\"2\"><tablePart r:id=\"rId2\"/><tablePart r:id=\"rId3\"/>"
                                "</tableParts>"));
  // The address behind the prefix r is made up, and the id is still found.
  At at("<tableParts xmlns:r=\"r\" count=\"1\"><tablePart r:id=\"rId9\"/></tableParts>", "tableParts");
  WorksheetLayout back;
  xlsx::detail::readTableParts(at.r, back);
  EXPECT_EQ(back.tableRelIds, std::vector<QString>{QStringLiteral("rId9")});
}

}  // namespace
