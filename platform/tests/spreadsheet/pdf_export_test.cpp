// The fixed-format export read back through poppler: pages, paper sizes, the words of each page
// and where they stand, the frame lines, white text and hidden zeros.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/core/Error.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/PdfFixture.h"

using namespace xl;
using xltest::Book;

namespace {

QString outPath(const QString& name) { return testsupport::sandboxDir() + u'/' + name; }

FixedFormatOptions plain() {
  FixedFormatOptions o;
  o.includeDocProperties = false;
  return o;
}

print::Pagination paginationOf(const Worksheet& ws) {
  auto book = ws.bookRef().lock();
  return print::paginate(ws.sheetStore(*book));
}

double columnsWidth(const Worksheet& ws, int first, int last) {
  auto book = ws.bookRef().lock();
  return ws.sheetStore(*book).columnsWidth(first, last);
}

double rowsHeight(const Worksheet& ws, int first, int last) {
  auto book = ws.bookRef().lock();
  return ws.sheetStore(*book).rowsHeight(first, last);
}

}  // namespace

TEST(PdfExport, FormedSheetGivesOneA4PagePerBlock) {
  Book b;
  pdftest::formedSheet(b.sheet);
  const QString path = outPath(QStringLiteral("formed.pdf"));
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, plain());
  if (qEnvironmentVariableIsSet("OSTRIM_KEEP_PDF")) {
    QFile::remove(qEnvironmentVariable("OSTRIM_KEEP_PDF"));
    QFile::copy(path, qEnvironmentVariable("OSTRIM_KEEP_PDF"));
  }

  EXPECT_EQ(b.sheet.pageSetup().pagesCount(), 3);
  EXPECT_EQ(b.sheet.hPageBreaks().count(), 2);
  EXPECT_EQ(pdftest::pdfPageCount(path), 3);
  const std::vector<pdftest::PdfPage> pages = pdftest::readPdf(path);
  ASSERT_EQ(pages.size(), 3u);
  const print::Pagination pagination = paginationOf(b.sheet);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    const pdftest::PdfPage& page = pages[static_cast<size_t>(k)];
    const print::PrintPage& expected = pagination.pages[static_cast<size_t>(k)];
    // A4 at its size in whole points (the file's media box).
    EXPECT_NEAR(page.width, 595.28, 0.5);
    EXPECT_NEAR(page.height, 841.89, 0.5);
    // Blocks 1 and 2 are taller than the paper and shrunk to fit it whole; block 3 fits.
    if (k < 2) {
      EXPECT_LT(expected.scale, 1.0);
      EXPECT_NEAR(expected.content.height() * expected.scale, 841.89, 0.01);
    } else {
      EXPECT_EQ(expected.scale, 1.0);
    }

    // The sheet number of this page, and no other.
    for (int other = 1; other <= 3; ++other) {
      const QString text = page.text();
      EXPECT_EQ(text.contains(QStringLiteral("Лист %1").arg(other)), other == k + 1) << text.toStdString();
    }
    EXPECT_TRUE(page.find(QStringLiteral("АБВГ.123456.001")));
    EXPECT_TRUE(page.find(QStringLiteral("Обозначение")));
    EXPECT_TRUE(page.find(QStringLiteral("Наименование")));

    // "Лист" stands left-aligned in column V of the stamp's first row, 1.5 pt in.
    const int top = pdftest::blockTop(k);
    const int stampRow = (k == 0 ? 35 : top + 33) - 3;
    const pdftest::PdfPage::Word* sheetWord = page.find(QStringLiteral("Лист"));
    ASSERT_TRUE(sheetWord);
    const double x = expected.origin.x() + expected.scale * (columnsWidth(b.sheet, 1, 21) + 1.5);
    EXPECT_NEAR(sheetWord->box.left(), x, 0.3);
    const double rowTop = expected.origin.y() + expected.scale * rowsHeight(b.sheet, top, stampRow - 1);
    const double rowBottom = rowTop + expected.scale * rowsHeight(b.sheet, stampRow, stampRow);
    EXPECT_GT(sheetWord->box.center().y(), rowTop);
    EXPECT_LT(sheetWord->box.center().y(), rowBottom);

    // The designation is centred in its merged area M:U.
    const pdftest::PdfPage::Word* designation = page.find(QStringLiteral("АБВГ.123456.001"));
    const double areaCentre = expected.origin.x() + expected.scale * (columnsWidth(b.sheet, 1, 12) +
                                                                      columnsWidth(b.sheet, 13, 21) / 2);
    EXPECT_NEAR(designation->box.center().x(), areaCentre, 0.5);

    // The side field reads upwards inside column A: its box is tall and narrow.
    const pdftest::PdfPage::Word* side = page.find(QStringLiteral("подл."));
    ASSERT_TRUE(side);
    EXPECT_GT(side->box.height(), side->box.width());
    EXPECT_GE(side->box.left(), expected.origin.x() - 0.5);
    EXPECT_LE(side->box.right(), expected.origin.x() + expected.scale * columnsWidth(b.sheet, 1, 1) + 0.5);
  }
  // Rows of block 1 are on page 1 only.
  EXPECT_TRUE(pages[0].find(QStringLiteral("Строка")));
  EXPECT_FALSE(pages[1].find(QStringLiteral("Строка")));
}

TEST(PdfExport, FrameLinesStandWhereTheColumnsPutThem) {
  Book b;
  pdftest::formedSheet(b.sheet);
  const QString path = outPath(QStringLiteral("frame.pdf"));
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, plain());
  const print::PrintPage page = paginationOf(b.sheet).pages[1];
  constexpr int kDpi = 144;
  const QImage img = pdftest::renderPage(path, 2, kDpi);
  ASSERT_FALSE(img.isNull());
  auto dark = [&](double xPt, double yPt) {
    const int x = static_cast<int>(xPt * kDpi / 72), y = static_cast<int>(yPt * kDpi / 72);
    for (int dx = -1; dx <= 1; ++dx)
      if (qGray(img.pixel(x + dx, y)) < 128) return true;
    return false;
  };
  const double middle = page.origin.y() + page.scale * rowsHeight(b.sheet, 37, 50);
  const double frameLeft = page.origin.x() + page.scale * columnsWidth(b.sheet, 1, 2);
  const double frameRight = page.origin.x() + page.scale * columnsWidth(b.sheet, 1, 26);
  EXPECT_TRUE(dark(frameLeft, middle));
  EXPECT_TRUE(dark(frameRight, middle));
  EXPECT_FALSE(dark(frameLeft + 10, middle + 4));  // no gridlines between the frame's lines
  // The frame is 185 mm wide on paper, less the block's shrink.
  EXPECT_NEAR((frameRight - frameLeft) / page.scale, 185 * pdftest::kMm, 0.05);
}
