// The fixed-format export read back through poppler: pages, paper sizes, the words of each page
// and where they stand, the frame lines, white text and hidden zeros.

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include "platform/core/Error.h"
#include "platform/spreadsheet/pdf/PdfExport.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/system/System.h"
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

TEST(PdfExport, FailuresLeaveTheTargetAsItWasAndSayWhy) {
  Book b;
  const QString dir = outPath(QStringLiteral("failures"));
  ASSERT_TRUE(QDir().mkpath(dir));
  const QString existing = dir + QStringLiteral("/old.pdf");
  {
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("the earlier file");
  }
  b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("текст"));
  Book empty;
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* says;
  } cases[] = {
      {"missing folder",
       [&] {
         b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, dir + QStringLiteral("/нет/x.pdf"), plain());
       },
       "/нет/x.pdf"},
      {"a folder as target", [&] { b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, dir, plain()); },
       "папка"},
      {"nothing to print",
       [&] { empty.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, existing, plain()); },
       "нет страниц"},
      {"pages past the end",
       [&] {
         FixedFormatOptions o = plain();
         o.from = 5;
         b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, existing, o);
       },
       "нет страниц"},
      {"XPS", [&] { b.sheet.exportAsFixedFormat(XlFixedFormatType::TypeXPS, existing, plain()); }, "PDF"},
      {"no name", [&] { b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, QString(), plain()); },
       "имя"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run();
      ADD_FAILURE() << "no failure";
    } catch (const platform::Error& e) {
      EXPECT_TRUE(e.description().contains(QString::fromUtf8(c.says))) << e.description().toStdString();
    }
    QFile f(existing);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("the earlier file"));
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.pdf")});
  }
  // A good export replaces it whole.
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, existing, plain());
  EXPECT_EQ(pdftest::pdfPageCount(existing), 1);
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.pdf")});
}

// A device that takes some bytes and then refuses the rest (a full disk).
class FailingDevice : public QIODevice {
 public:
  explicit FailingDevice(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 length) override {
    if (m_room <= 0) {
      setErrorString(QStringLiteral("нет места на диске"));
      return -1;
    }
    m_room -= length;
    return length;
  }

 private:
  qint64 m_room;
};

TEST(PdfExport, AWriteTheDeviceRefusesIsReported) {
  Book b;
  pdftest::formedSheet(b.sheet);
  FailingDevice device(2000);
  try {
    pdf::writePdf(pdf::PrintJob({{b.sheet, std::nullopt}}, false), device, QString());
    ADD_FAILURE() << "no failure";
  } catch (const platform::Error& e) {
    EXPECT_TRUE(e.description().contains(QStringLiteral("нет места на диске")))
        << e.description().toStdString();
  }
}

TEST(PdfExport, OpenAfterPublishOpensTheWrittenFile) {
  Book b;
  b.sheet.range(QStringLiteral("A1")).setValue(QStringLiteral("текст"));
  QStringList opened;
  auto previous = platform::system::setOpener([&](const QString& p) {
    opened << p;
    return true;
  });
  const QString path = outPath(QStringLiteral("opened.pdf"));
  FixedFormatOptions o = plain();
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, o);
  EXPECT_TRUE(opened.isEmpty());
  o.openAfterPublish = true;
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, o);
  EXPECT_EQ(opened, QStringList{path});
  // A failed export opens nothing.
  try {
    b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, outPath(QStringLiteral("нет/x.pdf")), o);
  } catch (const platform::Error&) {
  }
  EXPECT_EQ(opened, QStringList{path});
  platform::system::setOpener(previous);
}

TEST(PdfExport, PageRangePrintAreasAndPaper) {
  Book b;
  pdftest::formedSheet(b.sheet);
  const QString path = outPath(QStringLiteral("range.pdf"));
  FixedFormatOptions o = plain();
  o.from = 2;
  o.to = 3;
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, o);
  auto pages = pdftest::readPdf(path);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_TRUE(pages[0].text().contains(QStringLiteral("Лист 2")));
  EXPECT_TRUE(pages[1].text().contains(QStringLiteral("Лист 3")));

  // A print area limits what prints; IgnorePrintAreas prints the used range.
  b.sheet.pageSetup().setPrintArea(QStringLiteral("$C$1:$O$1"));
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, plain());
  pages = pdftest::readPdf(path);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].text(), QStringLiteral("Обозначение Наименование"));
  o = plain();
  o.ignorePrintAreas = true;
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, o);
  EXPECT_EQ(pdftest::pdfPageCount(path), 3);

  // A3 landscape: the page is 420 x 297 mm.
  b.sheet.pageSetup().setPrintArea(QString());
  b.sheet.pageSetup().setPaperSize(static_cast<int>(XlPaperSize::A3));
  b.sheet.pageSetup().setOrientation(XlPageOrientation::Landscape);
  b.sheet.exportAsFixedFormat(XlFixedFormatType::TypePDF, path, plain());
  pages = pdftest::readPdf(path);
  ASSERT_EQ(static_cast<int>(pages.size()), b.sheet.pageSetup().pagesCount());
  for (const auto& page : pages) {
    EXPECT_NEAR(page.width, 1190.55, 0.5);
    EXPECT_NEAR(page.height, 841.89, 0.5);
  }
}

TEST(PdfExport, PrintTitlesRepeatOnEveryPage) {
  Book b;
  const Worksheet& ws = b.sheet;
  ws.range(QStringLiteral("A1")).setValue(QStringLiteral("Заголовок"));
  for (int r = 2; r <= 150; ++r) ws.cells(r, 1).setValue(QStringLiteral("строка%1").arg(r));
  ws.pageSetup().setPrintTitleRows(QStringLiteral("$1:$1"));
  const auto p = pdftest::printSheet(ws, QStringLiteral("titles.pdf"));
  ASSERT_GE(p.pages.size(), 2u);
  ASSERT_EQ(static_cast<int>(p.pages.size()), ws.pageSetup().pagesCount());
  for (size_t k = 0; k < p.pages.size(); ++k) {
    SCOPED_TRACE(k + 1);
    const auto* title = p.pages[k].find(QStringLiteral("Заголовок"));
    ASSERT_TRUE(title);
    if (k == 0) continue;  // page 1 begins with the title row itself
    // Above the page's first row.
    const auto* first =
        p.pages[k].find(QStringLiteral("строка%1").arg(p.page(static_cast<int>(k) + 1).cells.top));
    ASSERT_TRUE(first);
    EXPECT_LT(title->box.bottom(), first->box.top() + 1);
  }
}

TEST(PdfExport, SeveralSheetsAndARangeIntoOneFile) {
  Book b;
  pdftest::formedSheet(b.sheet);
  const Worksheet second = b.addSheet(QStringLiteral("Второй"));
  xltest::setBlock(second, QStringLiteral("A1"), {{"раз"}, {"два"}, {"три"}, {"четыре"}});
  const QString path = outPath(QStringLiteral("several.pdf"));
  pdf::PrintJob job({{b.sheet, std::nullopt}, {second, second.range(QStringLiteral("A2:A3"))}}, false);
  EXPECT_EQ(job.pageCount(), 4);
  pdf::exportPdf(std::move(job), path, FixedFormatOptions(), QStringLiteral("Книга"));  // with properties
  const auto pages = pdftest::readPdf(path);
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_EQ(pages[3].text(), QStringLiteral("два три"));
  const QByteArray info =
      pdftest::runTool(QStringLiteral("pdfinfo"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path})
          .out;
  EXPECT_TRUE(QString::fromUtf8(info).contains(QStringLiteral("Книга")));
}

TEST(PdfExport, FitToPagesScalesTheSheetDown) {
  Book b;
  const Worksheet& ws = b.sheet;
  for (int r = 1; r <= 200; ++r) ws.cells(r, 1).setValue(QStringLiteral("строка%1").arg(r));
  ws.pageSetup().setZoomOff();
  ws.pageSetup().setFitToPagesWide(1);
  ws.pageSetup().setFitToPagesTall(1);
  const auto p = pdftest::printSheet(ws, QStringLiteral("fit.pdf"));
  ASSERT_EQ(p.pages.size(), 1u);
  EXPECT_TRUE(p.pages[0].find(QStringLiteral("строка1")));
  EXPECT_TRUE(p.pages[0].find(QStringLiteral("строка200")));
  EXPECT_LT(p.page().scale, 0.5);
}

TEST(PdfExport, VerticalBreaksCutTheColumns) {
  Book b;
  const Worksheet& ws = b.sheet;
  for (int c = 1; c <= 8; ++c) ws.cells(1, c).setValue(QStringLiteral("столбец%1").arg(c));
  ws.columns(QStringLiteral("A:H")).setColumnWidth(12);
  ws.vPageBreaks().add(ws.range(QStringLiteral("E1")));
  const auto p = pdftest::printSheet(ws, QStringLiteral("columns.pdf"));
  ASSERT_EQ(p.pages.size(), 2u);
  EXPECT_EQ(ws.vPageBreaks().count(), 1);
  EXPECT_EQ(p.pages[0].text(), QStringLiteral("столбец1 столбец2 столбец3 столбец4"));
  EXPECT_EQ(p.pages[1].text(), QStringLiteral("столбец5 столбец6 столбец7 столбец8"));
  // Each page starts at its own first column, 1.5 pt in from the printable area's left.
  EXPECT_NEAR(p.pages[1].find(QStringLiteral("столбец5"))->box.left(), p.page(2).origin.x() + 1.5, 0.3);
}

TEST(PdfExport, AWorkbookFilePrintsTheSamePagesAfterLoading) {
  Book b;
  pdftest::formedSheet(b.sheet);
  b.sheet.range(QStringLiteral("D3")).setValue(0);
  b.sheet.view().setDisplayZeros(false);
  b.sheet.range(QStringLiteral("E3")).setValue(QStringLiteral("белый"));
  b.sheet.range(QStringLiteral("E3")).font().setColor(16777215);
  const QString xlsx = outPath(QStringLiteral("formed.xlsx"));
  b.book.saveAs(xlsx);
  const auto direct = pdftest::printSheet(b.sheet, QStringLiteral("direct.pdf"));

  Application app;
  const Workbook loaded = app.openWorkbook(xlsx, true);
  const auto fromFile = pdftest::printSheet(loaded.sheets(1), QStringLiteral("loaded.pdf"));
  ASSERT_EQ(fromFile.pages.size(), direct.pages.size());
  for (size_t k = 0; k < direct.pages.size(); ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(fromFile.pages[k].text(), direct.pages[k].text());
    const auto* a = direct.pages[k].find(QStringLiteral("АБВГ.123456.001"));
    const auto* c = fromFile.pages[k].find(QStringLiteral("АБВГ.123456.001"));
    ASSERT_TRUE(a && c);
    EXPECT_NEAR(a->box.left(), c->box.left(), 0.05);
    EXPECT_NEAR(a->box.top(), c->box.top(), 0.05);
  }
  EXPECT_TRUE(fromFile.pages[0].find(QStringLiteral("белый")));
  EXPECT_FALSE(fromFile.pages[0].find(QStringLiteral("0")));

  // The diagnostic tool's command does the same from the command line.
  const QString sheetctl = testsupport::binDir() + QStringLiteral("/sheetctl");
  if (!QFileInfo::exists(sheetctl)) GTEST_SKIP() << "sheetctl is not built";
  const QString out = outPath(QStringLiteral("sheetctl.pdf"));
  const auto run = pdftest::runTool(sheetctl, {QStringLiteral("pdf"), xlsx, b.sheet.name(), out});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(QString::fromUtf8(run.out).trimmed(), QStringLiteral("%1: 3 pages").arg(out));
  const auto pages = pdftest::readPdf(out);
  ASSERT_EQ(pages.size(), direct.pages.size());
  for (size_t k = 0; k < pages.size(); ++k) EXPECT_EQ(pages[k].text(), direct.pages[k].text());
  // A sheet the workbook does not have: a message and no file.
  const QString none = outPath(QStringLiteral("none.pdf"));
  EXPECT_EQ(
      pdftest::runTool(sheetctl, {QStringLiteral("pdf"), xlsx, QStringLiteral("Нет такого"), none}).exitCode,
      1);
  EXPECT_FALSE(QFileInfo::exists(none));
}
