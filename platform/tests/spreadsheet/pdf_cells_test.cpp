// What a printed cell shows, read back from the PDF: its displayed text, where the text stands
// for each alignment, wrapping, shrinking, spilling, rotation, white text, hidden zeros, hidden
// rows and columns, runs of characters, borders by style and weight, fills and pictures.

#include <QFile>
#include <QImage>

#include "platform/tests/spreadsheet/PdfFixture.h"

using namespace xl;
using pdftest::placeOf;
using pdftest::printSheet;
using xltest::Book;

namespace {

constexpr int kDpi = 144;

// Words of a page standing inside a rectangle (their centres), in reading order.
QStringList wordsIn(const pdftest::PdfPage& page, const QRectF& r) {
  QStringList out;
  for (const auto& w : page.words)
    if (r.contains(w.box.center())) out << w.text;
  return out;
}

}  // namespace

TEST(PdfCells, WhiteTextIsInTheTextLayerAndInvisible) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(1).setColumnWidth(20);
  ws.range(QStringLiteral("A1")).setValue(QStringLiteral("Белый"));
  ws.range(QStringLiteral("A1")).font().setColor(16777215);
  ws.range(QStringLiteral("A2")).setValue(QStringLiteral("Тема"));
  ws.range(QStringLiteral("A2")).font().setThemeColor(1);
  ws.range(QStringLiteral("A3")).setValue(QStringLiteral("Чёрный"));
  const auto p = printSheet(ws, QStringLiteral("white.pdf"));
  ASSERT_EQ(p.pages.size(), 1u);
  const QImage img = pdftest::renderPage(p.path, 1, kDpi);
  struct Case {
    const char* cell;
    const char* word;
    bool visible;
  } cases[] = {{"A1", "Белый", false}, {"A2", "Тема", false}, {"A3", "Чёрный", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    EXPECT_TRUE(p.pages[0].find(QString::fromUtf8(c.word)));
    EXPECT_EQ(pdftest::darkPixels(img, placeOf(ws, p.page(), QString::fromUtf8(c.cell)), kDpi) > 0,
              c.visible);
  }
}

TEST(PdfCells, ZeroPrintsNothingWhenTheSheetHidesZeros) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    Book b;
    const Worksheet& ws = b.sheet;
    xltest::setBlock(ws, QStringLiteral("A1"), {{0}, {"=1-1"}, {5}, {"=2+3"}});
    ws.view().setDisplayZeros(shown);
    const auto p = printSheet(ws, QStringLiteral("zeros.pdf"));
    ASSERT_EQ(p.pages.size(), 1u);
    EXPECT_EQ(wordsIn(p.pages[0], placeOf(ws, p.page(), QStringLiteral("A1:A2"))),
              shown ? QStringList({QStringLiteral("0"), QStringLiteral("0")}) : QStringList());
    EXPECT_EQ(wordsIn(p.pages[0], placeOf(ws, p.page(), QStringLiteral("A3:A4"))),
              QStringList({QStringLiteral("5"), QStringLiteral("5")}));
  }
}

TEST(PdfCells, PrintsTheDisplayedTextOfFormulasAndNumberFormats) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(1).setColumnWidth(30);
  struct Case {
    Value input;
    const char* format;
  } cases[] = {
      {0.5, "0.00"},       {1234.5, "General"},  {45000, "DD.MM.YY"}, {"=UPPER(\"схема\")", "General"},
      {"=1/0", "General"}, {"=SUM(2,3)", "0.0"}, {true, "General"},   {"=\"Лист\"&\"-\"&2", "General"},
      {"0012", "@"},       {-7.25, "0.00"},
  };
  int row = 1;
  for (const Case& c : cases) {
    const Range cell = ws.cells(row++, 1);
    cell.setNumberFormat(QString::fromUtf8(c.format));
    cell.setValue(c.input);
  }
  const auto p = printSheet(ws, QStringLiteral("formats.pdf"));
  ASSERT_EQ(p.pages.size(), 1u);
  for (int r = 1; r < row; ++r) {
    const QString shown = ws.cells(r, 1).text().value_or(QString());
    SCOPED_TRACE(shown.toStdString());
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(wordsIn(p.pages[0], placeOf(ws, p.page(), ws.cells(r, 1).address())).join(u' '), shown);
  }
}

TEST(PdfCells, HiddenRowsAndColumnsPrintNothing) {
  Book b;
  const Worksheet& ws = b.sheet;
  xltest::setBlock(ws, QStringLiteral("A1"),
                   {{"видно", "столбец", "после"}, {"скрыто", "", ""}, {"ниже", "", ""}});
  ws.rows(2).setHidden(true);
  ws.columns(2).setHidden(true);
  const auto p = printSheet(ws, QStringLiteral("hidden.pdf"));
  ASSERT_EQ(p.pages.size(), 1u);
  QStringList words = p.pages[0].text().split(u' ');
  words.sort();
  EXPECT_EQ(words, QStringList({QStringLiteral("видно"), QStringLiteral("ниже"), QStringLiteral("после")}));
  // Column C follows A directly; row 3 follows row 1.
  EXPECT_NEAR(p.pages[0].find(QStringLiteral("после"))->box.left(),
              placeOf(ws, p.page(), QStringLiteral("A1")).right() + 1.5, 0.3);
  EXPECT_LT(p.pages[0].find(QStringLiteral("ниже"))->box.top(),
            placeOf(ws, p.page(), QStringLiteral("A1")).bottom() + 14);
}

TEST(PdfCells, AlignmentsPlaceTheTextInItsCell) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(2).setColumnWidth(25);
  enum Expect { AtLeft, AtRight, AtCentre };
  enum VExpect { Top, Middle, Bottom };
  struct Case {
    Value value;
    XlHAlign h;
    XlVAlign v;
    int indent;
    Expect x;
    VExpect y;
  } cases[] = {
      {"лево", XlHAlign::Left, XlVAlign::Top, 0, AtLeft, Top},
      {"право", XlHAlign::Right, XlVAlign::Bottom, 0, AtRight, Bottom},
      {"центр", XlHAlign::Center, XlVAlign::Center, 0, AtCentre, Middle},
      {"общий", XlHAlign::General, XlVAlign::Bottom, 0, AtLeft, Bottom},
      {42, XlHAlign::General, XlVAlign::Center, 0, AtRight, Middle},
      {"отступ", XlHAlign::Left, XlVAlign::Center, 2, AtLeft, Middle},
      {"выделение", XlHAlign::CenterAcrossSelection, XlVAlign::Center, 0, AtCentre, Middle},
  };
  int row = 2;
  for (const Case& c : cases) {
    const Range cell = ws.cells(row, 2);
    ws.rows(row).setRowHeight(40);
    cell.setValue(c.value);
    cell.setHorizontalAlignment(c.h);
    cell.setVerticalAlignment(c.v);
    if (c.indent) cell.setIndentLevel(c.indent);
    row += 2;
  }
  const auto p = printSheet(ws, QStringLiteral("align.pdf"));
  ASSERT_EQ(p.pages.size(), 1u);
  row = 2;
  for (const Case& c : cases) {
    const QRectF cell = placeOf(ws, p.page(), ws.cells(row, 2).address());
    row += 2;
    const auto& words = p.pages[0].words;
    const auto it = std::find_if(words.begin(), words.end(),
                                 [&](const auto& w) { return cell.contains(w.box.center()); });
    ASSERT_NE(it, words.end());
    const QRectF box = it->box;
    SCOPED_TRACE(it->text.toStdString());
    switch (c.x) {
      case AtLeft:
        EXPECT_NEAR(box.left(), cell.left() + 1.5 + c.indent * 3 * 2.78, 0.3);
        break;
      case AtRight:
        EXPECT_NEAR(box.right(), cell.right() - 1.5, 0.3);
        break;
      case AtCentre:
        EXPECT_NEAR(box.center().x(), cell.center().x(), 0.3);
        break;
    }
    switch (c.y) {
      case Top:
        EXPECT_LT(box.center().y(), cell.top() + 10);
        break;
      case Middle:
        EXPECT_NEAR(box.center().y(), cell.center().y(), 2);
        break;
      case Bottom:
        EXPECT_GT(box.center().y(), cell.bottom() - 10);
        break;
    }
  }
}

TEST(PdfCells, WrappedTextBreaksIntoLinesInsideItsCell) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(2).setColumnWidth(14);
  ws.rows(2).setRowHeight(60);
  ws.range(QStringLiteral("B2")).setValue(QStringLiteral("один два три четыре пять шесть"));
  ws.range(QStringLiteral("B2")).setWrapText(true);
  ws.range(QStringLiteral("B4")).setValue(QStringLiteral("верх\nниз"));
  ws.range(QStringLiteral("B4")).setWrapText(true);
  ws.rows(4).setRowHeight(30);
  ws.range(QStringLiteral("B6")).setValue(QStringLiteral("верх\nниз"));
  ws.range(QStringLiteral("B6")).setWrapText(false);  // wrapping turned off again: one line
  const auto p = printSheet(ws, QStringLiteral("wrap.pdf"));
  ASSERT_EQ(p.pages.size(), 1u);
  const QRectF cell = placeOf(ws, p.page(), QStringLiteral("B2"));
  std::set<int> lines;
  int words = 0;
  for (const auto& w : p.pages[0].words) {
    if (!cell.contains(w.box.center())) continue;
    ++words;
    lines.insert(qRound(w.box.top()));
    EXPECT_GE(w.box.left(), cell.left());
    EXPECT_LE(w.box.right(), cell.right());
  }
  EXPECT_EQ(words, 6);
  EXPECT_GE(lines.size(), 2u);
  const auto* top = p.pages[0].find(QStringLiteral("верх"));
  const auto* bottom = p.pages[0].find(QStringLiteral("низ"));
  ASSERT_TRUE(top && bottom);
  EXPECT_GT(bottom->box.top(), top->box.top() + 8);
  EXPECT_TRUE(p.pages[0].find(QStringLiteral("верхниз")));
}

TEST(PdfCells, ShrinkToFitKeepsTheTextInsideItsCell) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(2).setColumnWidth(6);
  xltest::setBlock(ws, QStringLiteral("B2"), {{"Длинное-предлинное", "x"}, {}, {"Длинное-предлинное", "x"}});
  ws.range(QStringLiteral("B2")).setShrinkToFit(true);
  const auto p = printSheet(ws, QStringLiteral("shrink.pdf"));
  const QRectF cell = placeOf(ws, p.page(), QStringLiteral("B2"));
  const auto* shrunk = p.pages[0].find(QStringLiteral("Длинное-предлинное"));
  ASSERT_TRUE(shrunk);
  EXPECT_LE(shrunk->box.width(), cell.width() - 2.9);
  EXPECT_GE(shrunk->box.left(), cell.left());
  // Not shrunk, the same text is wider than its cell (clipped at its full neighbour).
  double widest = 0;
  for (const auto& w : p.pages[0].words)
    if (w.text == QStringLiteral("Длинное-предлинное")) widest = std::max(widest, w.box.width());
  EXPECT_GT(widest, cell.width());
}

TEST(PdfCells, ANumberTooWideForItsCellShowsHashes) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(1).setColumnWidth(3);
  xltest::setBlock(ws, QStringLiteral("A1"), {{123456789}, {7}});
  const auto p = printSheet(ws, QStringLiteral("hashes.pdf"));
  const QStringList first = wordsIn(p.pages[0], placeOf(ws, p.page(), QStringLiteral("A1")));
  ASSERT_EQ(first.size(), 1);
  EXPECT_FALSE(first[0].isEmpty());
  EXPECT_EQ(first[0], QString(first[0].size(), u'#'));
  EXPECT_EQ(wordsIn(p.pages[0], placeOf(ws, p.page(), QStringLiteral("A2"))),
            QStringList{QStringLiteral("7")});
}

TEST(PdfCells, TextRunsIntoEmptyNeighboursOnly) {
  Book b;
  const Worksheet& ws = b.sheet;
  const QString wide = QStringLiteral("ШШШШШШШШШШШШШШШШШШШШ");
  xltest::setBlock(ws, QStringLiteral("A1"), {{wide}, {wide, " "}, {}, {"", wide}});
  ws.range(QStringLiteral("B4")).setHorizontalAlignment(XlHAlign::Right);
  const auto p = printSheet(ws, QStringLiteral("spill.pdf"));
  const QImage img = pdftest::renderPage(p.path, 1, kDpi);
  auto inside = [&](const char* a1) {
    return placeOf(ws, p.page(), QString::fromUtf8(a1)).adjusted(1, 1, -1, -1);
  };
  EXPECT_GT(pdftest::darkPixels(img, inside("B1"), kDpi), 0);  // runs over the empty B1
  EXPECT_EQ(pdftest::darkPixels(img, inside("B2"), kDpi), 0);  // B2 holds a blank: stops there
  EXPECT_GT(pdftest::darkPixels(img, inside("A4"), kDpi), 0);  // right-aligned runs to the left
  EXPECT_EQ(pdftest::darkPixels(img, inside("C4"), kDpi), 0);
}

TEST(PdfCells, RotatedAndStackedText) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.rows(2).setRowHeight(80);
  ws.columns(QStringLiteral("B:E")).setColumnWidth(12);
  xltest::setBlock(ws, QStringLiteral("B2"), {{"вверх", "вниз", "АБВ", "наклон"}});
  ws.range(QStringLiteral("B2")).setOrientation(90);
  ws.range(QStringLiteral("C2")).setOrientation(-90);
  ws.range(QStringLiteral("D2")).setOrientation(static_cast<int>(XlOrientation::Vertical));
  ws.range(QStringLiteral("E2")).setOrientation(45);
  ws.range(QStringLiteral("B2:E2")).setHorizontalAlignment(XlHAlign::Center);
  ws.range(QStringLiteral("B2:E2")).setVerticalAlignment(XlVAlign::Center);
  const auto p = printSheet(ws, QStringLiteral("rotated.pdf"));
  ASSERT_EQ(p.pages.size(), 1u);
  const auto& page = p.pages[0];
  for (const char* word : {"вверх", "вниз"}) {
    SCOPED_TRACE(word);
    const auto* w = page.find(QString::fromUtf8(word));
    ASSERT_TRUE(w);
    EXPECT_GT(w->box.height(), 1.5 * w->box.width());
  }
  EXPECT_TRUE(
      placeOf(ws, p.page(), QStringLiteral("B2")).contains(page.find(QStringLiteral("вверх"))->box.center()));
  EXPECT_TRUE(
      placeOf(ws, p.page(), QStringLiteral("C2")).contains(page.find(QStringLiteral("вниз"))->box.center()));
  // Stacked letters: one under the other, on one centre line.
  const QStringList letters = wordsIn(page, placeOf(ws, p.page(), QStringLiteral("D2")));
  EXPECT_EQ(letters.join(QString()), QStringLiteral("АБВ"));
  const auto* a = page.find(QStringLiteral("А"));
  const auto* v = page.find(QStringLiteral("В"));
  ASSERT_TRUE(a && v);
  EXPECT_GT(v->box.top(), a->box.bottom() - 1);
  EXPECT_NEAR(a->box.center().x(), v->box.center().x(), 1.5);
  // Text turned by 45 degrees comes back in pieces, in its cell.
  EXPECT_EQ(wordsIn(page, placeOf(ws, p.page(), QStringLiteral("E2"))).join(QString()),
            QStringLiteral("наклон"));
}

TEST(PdfCells, CharacterRunsKeepTheirText) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(1).setColumnWidth(30);
  xltest::setBlock(ws, QStringLiteral("A1"), {{"Площадь м2"}, {"H2O"}, {"жирный курсив"}});
  ws.range(QStringLiteral("A1")).characters(10, 1).font().setSuperscript(true);
  ws.range(QStringLiteral("A2")).characters(2, 1).font().setSubscript(true);
  ws.range(QStringLiteral("A3")).characters(1, 6).font().setBold(true);
  ws.range(QStringLiteral("A3")).characters(8, 6).font().setItalic(true);
  ws.range(QStringLiteral("A3")).characters(8, 6).font().setUnderline(XlUnderlineStyle::Double);
  const auto p = printSheet(ws, QStringLiteral("runs.pdf"));
  const QString text = p.pages[0].text();
  for (const char* word : {"Площадь", "жирный", "курсив"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
  // The raised "2" stands higher than "м" beside it; the lowered one lower than "H".
  EXPECT_TRUE(text.contains(QStringLiteral("м2")) || text.contains(QStringLiteral("м 2")));
  EXPECT_TRUE(text.contains(QStringLiteral("H2O")) || text.contains(QStringLiteral("H 2 O")));
  const auto fonts = pdftest::runTool(QStringLiteral("pdffonts"), {p.path}).out;
  EXPECT_TRUE(fonts.contains("LiberationSans-Bold"));
  EXPECT_TRUE(fonts.contains("LiberationSans-Italic"));
}

TEST(PdfCells, BordersKeepTheirStyleAndWeight) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(QStringLiteral("B:F")).setColumnWidth(10);
  struct Case {
    const char* name;
    XlLineStyle style;
    XlBorderWeight weight;
    int thicknessPx;  // at 288 dpi, 4 px to the point
    int lines;        // across the line
    bool broken;      // gaps along the line
  } cases[] = {
      {"hairline", XlLineStyle::Continuous, XlBorderWeight::Hairline, 1, 1, false},
      {"thin", XlLineStyle::Continuous, XlBorderWeight::Thin, 2, 1, false},
      {"medium", XlLineStyle::Continuous, XlBorderWeight::Medium, 4, 1, false},
      {"thick", XlLineStyle::Continuous, XlBorderWeight::Thick, 6, 1, false},
      {"double", XlLineStyle::Double, XlBorderWeight::Thick, 2, 2, false},
      {"dash", XlLineStyle::Dash, XlBorderWeight::Thin, 2, 1, true},
      {"dot", XlLineStyle::Dot, XlBorderWeight::Thin, 2, 1, true},
      {"dash-dot", XlLineStyle::DashDot, XlBorderWeight::Medium, 4, 1, true},
  };
  int row = 2;
  for (const Case& c : cases) {
    ws.rows(row).setRowHeight(20);
    const Border edge = ws.range(QStringLiteral("B%1:F%1").arg(row)).borders(XlBordersIndex::EdgeBottom);
    edge.setLineStyle(c.style);
    edge.setWeight(c.weight);
    row += 3;
  }
  const auto p = printSheet(ws, QStringLiteral("borders.pdf"));
  constexpr int dpi = 288;
  const QImage img = pdftest::renderPage(p.path, 1, dpi);
  row = 2;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRectF cell = placeOf(ws, p.page(), QStringLiteral("D%1").arg(row));
    row += 3;
    const int lineY = qRound(cell.bottom() * dpi / 72);
    // Across the line, at a place where every pattern has ink (the start of the D column's run is
    // not reliable for dashes: look for the darkest column nearby).
    int bestThickness = 0, bestRuns = 0;
    for (int x = qRound(cell.left() * dpi / 72); x < qRound(cell.right() * dpi / 72); ++x) {
      int thickness = 0, runs = 0;
      bool inRun = false;
      for (int y = lineY - 12; y <= lineY + 12; ++y) {
        const bool dark = qGray(img.pixel(x, y)) < 128;
        thickness += dark;
        if (dark && !inRun) ++runs;
        inRun = dark;
      }
      if (thickness > bestThickness) {
        bestThickness = thickness;
        bestRuns = runs;
      }
    }
    EXPECT_EQ(bestRuns, c.lines);
    EXPECT_NEAR(bestThickness / c.lines, c.thicknessPx, 1);
    int gaps = 0;
    bool wasDark = true;
    for (int x = qRound(cell.left() * dpi / 72); x < qRound(cell.right() * dpi / 72); ++x) {
      bool dark = false;
      for (int y = lineY - 3; y <= lineY + 3; ++y) dark = dark || qGray(img.pixel(x, y)) < 128;
      if (!dark && wasDark) ++gaps;
      wasDark = dark;
    }
    EXPECT_EQ(gaps > 2, c.broken) << gaps;
  }
}

TEST(PdfCells, FillsAndPictures) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.columns(QStringLiteral("B:D")).setColumnWidth(12);
  ws.rows(2).setRowHeight(30);
  ws.range(QStringLiteral("B2")).interior().setColor(255);  // red
  ws.range(QStringLiteral("C2:D2")).merge();
  ws.range(QStringLiteral("C2")).interior().setColorIndex(36);  // #FFFF99
  QImage blue(40, 20, QImage::Format_RGB32);
  blue.fill(QColor(0, 0, 255));
  const QString png = testsupport::sandboxDir() + QStringLiteral("/blue.png");
  ASSERT_TRUE(blue.save(png));
  const Range anchor = ws.range(QStringLiteral("B5"));
  ws.shapes().addPicture(png, false, true, anchor.left(), anchor.top(), 60, 30);
  ws.range(QStringLiteral("E7")).setValue(QStringLiteral("конец"));  // the used range covers the picture
  const auto p = printSheet(ws, QStringLiteral("fills.pdf"));
  const QImage img = pdftest::renderPage(p.path, 1, kDpi, true);
  auto colourAt = [&](QPointF pt) { return QColor(img.pixel((pt * kDpi / 72).toPoint())); };
  EXPECT_EQ(colourAt(placeOf(ws, p.page(), QStringLiteral("B2")).center()), QColor(255, 0, 0));
  EXPECT_EQ(colourAt(placeOf(ws, p.page(), QStringLiteral("C2:D2")).center()), QColor(0xFF, 0xFF, 0x99));
  const QRectF cell = placeOf(ws, p.page(), QStringLiteral("B5"));
  // The writer may store the picture as JPEG: its colours come back within a step or two.
  const QColor picture = colourAt(cell.topLeft() + QPointF(30, 15));
  EXPECT_LE(picture.red(), 4);
  EXPECT_LE(picture.green(), 4);
  EXPECT_GE(picture.blue(), 250);
  const QByteArray images =
      pdftest::runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), p.path}).out;
  EXPECT_EQ(images.count('\n'), 3);  // two heading lines and one image
}
