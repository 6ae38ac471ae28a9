// Formats: precedence of sheet, column, row and cell formats (the last write wins), fonts,
// character runs, fills, colours, alignment and refusals.

#include "platform/core/Error.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

TEST(Formats, WholeRowAfterWholeColumnWinsAtTheCrossing) {
  Book b;
  b.sheet.columns(QStringLiteral("C")).font().setSize(14);
  b.sheet.rows(5).font().setSize(8);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C5")).font().size(), 8);   // crossing: the row, written last
  EXPECT_EQ(b.sheet.range(QStringLiteral("C6")).font().size(), 14);  // the column elsewhere
  EXPECT_EQ(b.sheet.range(QStringLiteral("D5")).font().size(), 8);   // the row elsewhere
  EXPECT_EQ(b.sheet.range(QStringLiteral("D6")).font().size(), 10);  // the default
}

TEST(Formats, WholeColumnAfterWholeRowWinsAtTheCrossing) {
  Book b;
  b.sheet.rows(5).font().setSize(8);
  b.sheet.columns(QStringLiteral("C")).font().setSize(14);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C5")).font().size(), 14);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C6")).font().size(), 14);
  EXPECT_EQ(b.sheet.range(QStringLiteral("D5")).font().size(), 8);
}

TEST(Formats, OnlyTheWrittenPartChangesAndEachLayerKeepsTheRest) {
  Book b;
  b.sheet.cells().font().setName(QStringLiteral("GOST type A"));
  b.sheet.columns(QStringLiteral("A:B")).setHorizontalAlignment(XlHAlign::Center);
  b.sheet.range(QStringLiteral("A1")).font().setBold(true);
  b.sheet.rows(QStringLiteral("1:2")).setVerticalAlignment(XlVAlign::Top);
  Range a1 = b.sheet.range(QStringLiteral("A1"));
  EXPECT_EQ(a1.font().name(), QStringLiteral("GOST type A"));
  EXPECT_EQ(a1.horizontalAlignment(), XlHAlign::Center);
  EXPECT_TRUE(a1.font().bold());
  EXPECT_EQ(a1.verticalAlignment(), XlVAlign::Top);
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2")).horizontalAlignment(), XlHAlign::Center);
  EXPECT_EQ(b.sheet.range(QStringLiteral("B2")).verticalAlignment(), XlVAlign::Top);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C2")).horizontalAlignment(), XlHAlign::General);
  EXPECT_EQ(b.sheet.range(QStringLiteral("B3")).verticalAlignment(), XlVAlign::Bottom);
  // The whole sheet written last reaches every layer.
  b.sheet.cells().font().setItalic(true);
  for (const char* cell : {"A1", "B2", "C2", "Z1000"}) {
    SCOPED_TRACE(cell);
    EXPECT_TRUE(b.sheet.range(QString::fromLatin1(cell)).font().italic());
  }
  EXPECT_TRUE(a1.font().bold());
}

TEST(Formats, WholeSheetAndColumnFormatsStayCheap) {
  Book b;
  b.sheet.cells().font().setSize(12);
  b.sheet.columns(QStringLiteral("A:Z")).setNumberFormat(QStringLiteral("@"));
  auto book = b.sheet.bookRef().lock();
  const store::SheetStore& s = b.sheet.sheetStore(*book);
  EXPECT_EQ(s.grid.rowLimit(), 0);  // no row record for a million rows
  EXPECT_LE(book->styles.count(), 4);
  EXPECT_EQ(b.sheet.range(QStringLiteral("Z1048576")).numberFormat(), QStringLiteral("@"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("Z1048576")).font().size(), 12);
}

TEST(Formats, ValuesWrittenIntoFormattedRowsShowTheRowFormat) {
  Book b;
  b.sheet.rows(3).setNumberFormat(QStringLiteral("@"));
  b.sheet.range(QStringLiteral("D3")).setValue(QStringLiteral("0012"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("D3")).value(), Value("0012"));
  b.sheet.range(QStringLiteral("D4")).setValue(QStringLiteral("0012"));
  EXPECT_EQ(b.sheet.range(QStringLiteral("D4")).value(), Value(12.0));
}

TEST(Formats, FontColoursThroughPaletteThemeAndNumbers) {
  Book b;
  Font f = b.sheet.range(QStringLiteral("A1")).font();
  EXPECT_EQ(f.colorIndex(), static_cast<int>(XlColorIndex::Automatic));
  EXPECT_EQ(f.color(), 0);
  f.setColorIndex(11);
  EXPECT_EQ(f.color(), 0x800000);  // #000080 as R + G*256 + B*65536
  f.setColorIndex(36);
  EXPECT_EQ(f.color(), 0x99FFFF);  // #FFFF99
  f.setThemeColor(1);
  EXPECT_EQ(f.color(), 16777215);
  EXPECT_EQ(f.themeColor(), 1);
  f.setThemeColor(2);
  EXPECT_EQ(f.color(), 0);
  f.setColor(16777215);
  EXPECT_EQ(f.colorIndex(), 2);
  f.setColor(65535);
  EXPECT_EQ(f.colorIndex(), 6);  // yellow
  f.setColorIndex(static_cast<int>(XlColorIndex::Automatic));
  EXPECT_EQ(f.colorIndex(), static_cast<int>(XlColorIndex::Automatic));
  EXPECT_THROW(f.setColorIndex(0), platform::Error);
  EXPECT_THROW(f.setColorIndex(57), platform::Error);
  EXPECT_THROW(f.setThemeColor(13), platform::Error);
}

TEST(Formats, TintLightensAndDarkensThemeColours) {
  EXPECT_EQ(applyTint(0x000000, 0.5), 0x808080u);
  EXPECT_EQ(applyTint(0xFFFFFF, -0.5), 0x808080u);
  EXPECT_EQ(applyTint(0x4472C4, 0), 0x4472C4u);
  Book b;
  Font f = b.sheet.range(QStringLiteral("A1")).font();
  f.setThemeColor(2);
  f.setTintAndShade(0.5);
  EXPECT_EQ(f.color(), toVb(0x808080));
}

TEST(Formats, FontPartsAndRefusals) {
  Book b;
  Font f = b.sheet.range(QStringLiteral("B2:C3")).font();
  f.setName(QStringLiteral("Arial Narrow"));
  f.setSize(10.5);
  f.setUnderline(XlUnderlineStyle::Double);
  f.setStrikethrough(true);
  f.setSuperscript(true);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C3")).font().size(), 10.5);
  EXPECT_EQ(b.sheet.range(QStringLiteral("C3")).font().underline(), XlUnderlineStyle::Double);
  EXPECT_TRUE(b.sheet.range(QStringLiteral("C3")).font().superscript());
  f.setSubscript(true);
  EXPECT_FALSE(b.sheet.range(QStringLiteral("C3")).font().superscript());
  EXPECT_TRUE(b.sheet.range(QStringLiteral("C3")).font().subscript());
  EXPECT_THROW(f.setSize(0), platform::Error);
  EXPECT_THROW(f.setUnderline(static_cast<XlUnderlineStyle>(99)), platform::Error);
}

TEST(Formats, CharacterRunsFormatPartOfATextAndMoveWithTheCell) {
  Book b;
  Range cell = b.sheet.range(QStringLiteral("B2"));
  cell.setValue(QStringLiteral("10 мм2"));
  cell.characters(6, 1).font().setSuperscript(true);
  EXPECT_TRUE(cell.characters(6, 1).font().superscript());
  EXPECT_FALSE(cell.characters(1, 1).font().superscript());
  EXPECT_EQ(cell.characters(4, 2).text(), QStringLiteral("мм"));
  // Inserting a row above moves the cell with its runs.
  b.sheet.rows(1).insert();
  Range moved = b.sheet.range(QStringLiteral("B3"));
  EXPECT_EQ(moved.value(), Value("10 мм2"));
  EXPECT_TRUE(moved.characters(6, 1).font().superscript());
  // A font given to the whole cell applies to all of its text.
  moved.font().setSuperscript(false);
  EXPECT_FALSE(moved.characters(6, 1).font().superscript());
  // A new value drops the runs of the old text.
  moved.characters(1, 2).font().setBold(true);
  moved.setValue(QStringLiteral("20 мм"));
  EXPECT_FALSE(moved.characters(1, 1).font().bold());
}

TEST(Formats, InteriorFillAndPattern) {
  Book b;
  Interior in = b.sheet.range(QStringLiteral("A1:B2")).interior();
  EXPECT_EQ(in.colorIndex(), static_cast<int>(XlColorIndex::None));
  EXPECT_EQ(in.color(), 16777215);
  in.setColor(65535);
  EXPECT_EQ(in.pattern(), XlPattern::Solid);
  EXPECT_EQ(in.colorIndex(), 6);
  in.setPatternColorIndex(static_cast<int>(XlColorIndex::Automatic));
  in.setColorIndex(static_cast<int>(XlColorIndex::None));
  EXPECT_EQ(in.pattern(), XlPattern::None);
  in.setColorIndex(36);
  EXPECT_EQ(in.color(), 0x99FFFF);
  EXPECT_THROW(in.setColorIndex(0), platform::Error);
}

TEST(Formats, AlignmentOrientationAndRefusals) {
  Book b;
  Range r = b.sheet.range(QStringLiteral("A1"));
  struct Case {
    int set;
    int read;
  } cases[] = {{90, 90},
               {-90, -90},
               {0, static_cast<int>(XlOrientation::Horizontal)},
               {static_cast<int>(XlOrientation::Upward), 90},
               {static_cast<int>(XlOrientation::Vertical), -4166},
               {45, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    r.setOrientation(c.set);
    EXPECT_EQ(r.orientation(), c.read);
  }
  EXPECT_THROW(r.setOrientation(91), platform::Error);
  EXPECT_THROW(r.setHorizontalAlignment(static_cast<XlHAlign>(0)), platform::Error);
  r.setHorizontalAlignment(static_cast<XlHAlign>(-4108));
  EXPECT_EQ(r.horizontalAlignment(), XlHAlign::Center);
  r.setVerticalAlignment(static_cast<XlVAlign>(-4107));
  EXPECT_EQ(r.verticalAlignment(), XlVAlign::Bottom);
  r.setIndentLevel(2);
  r.setAddIndent(false);
  r.setReadingOrder(XlReadingOrder::Context);
  r.setWrapText(true);
  r.setShrinkToFit(true);
  EXPECT_EQ(r.indentLevel(), 2);
  EXPECT_TRUE(r.wrapText());
  EXPECT_TRUE(r.shrinkToFit());
  r.setNumberFormat(QStringLiteral("DD.MM.YY"));
  EXPECT_EQ(r.numberFormat(), QStringLiteral("DD.MM.YY"));
  r.setNumberFormat(QString());
  EXPECT_EQ(r.numberFormat(), QStringLiteral("General"));
}

// A text with a line feed put into a cell turns the cell's wrapping on, literally or typed;
// a formula whose value holds one does not, and wrapping turned off afterwards stays off.
TEST(Formats, ALineFeedPutIntoACellTurnsItsWrappingOn) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.range(QStringLiteral("A1")).setValue(QStringLiteral("Номер\nдокумента"));
  ws.range(QStringLiteral("A2")).setValueLiteral(QStringLiteral("=изме-\nненных"));
  ws.range(QStringLiteral("A3")).setFormula(QStringLiteral("=\"a\"&CHAR(10)&\"b\""));
  ws.range(QStringLiteral("A4")).setValue(QStringLiteral("одна строка"));
  EXPECT_TRUE(ws.range(QStringLiteral("A1")).wrapText());
  EXPECT_TRUE(ws.range(QStringLiteral("A2")).wrapText());
  EXPECT_FALSE(ws.range(QStringLiteral("A3")).wrapText());
  EXPECT_FALSE(ws.range(QStringLiteral("A4")).wrapText());
  ws.range(QStringLiteral("A1")).setWrapText(false);
  EXPECT_FALSE(ws.range(QStringLiteral("A1")).wrapText());
}

TEST(Formats, FormatsAreInternedOnce) {
  Book b;
  for (int r = 1; r <= 200; ++r) b.sheet.cells(r, 1).font().setBold(true);
  auto book = b.sheet.bookRef().lock();
  EXPECT_EQ(book->styles.count(), 2);
}
