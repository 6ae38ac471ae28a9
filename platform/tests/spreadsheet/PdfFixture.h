#pragma once
// Fixtures of the PDF tests: a sheet laid out like a formed A4 document, and readers of a PDF
// file through poppler's tools (pdfinfo for pages and sizes, pdftotext -bbox for the words and
// their places, pdftoppm for pixels), run without a shell.
//
// The formed sheet: side columns A:B and the frame columns C:Z (185 mm), three blocks of 36,
// 35 and 35 rows with manual breaks before rows 37 and 72, each block a frame of medium lines
// with thin inner lines, a merged heading row, a merged title-block cell with the designation
// and the side field "Инв. № подл." turned by 90 degrees. The print setup is forming's: print area
// $A:$Z, no margins, centred, A4 portrait, zoom 100. Block 1 is 848.6 pt tall and block 2
// 853.7 pt: each is shrunk to fit its sheet of paper. Block 3 has nothing under its frame, so
// the used range ends with the frame (838.8 pt) and it fits as it is.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "testsupport/TestSupport.h"

namespace pdftest {

constexpr double kMm = 72.0 / 25.4;

// Column widths in characters for a width in millimetres (Arial 10's 7.415 px digits).
inline double charsFor(double mm) { return (mm * kMm / 0.75 - 5.0) / 7.415; }

// Rows of block `k` (0, 1, 2): block 0 is rows 1-36, block k rows 35k+2 .. 35k+36.
inline int blockTop(int k) { return k == 0 ? 1 : 35 * k + 2; }

inline void frameBlock(const xl::Worksheet& ws, int k) {
  using namespace xl;
  const int top = blockTop(k);
  const int last = k == 0 ? 35 : top + 33;  // the frame's last row; the row under it is outside
  if (k == 0) {
    ws.rows(1).setRowHeight(40);
    ws.rows(QStringLiteral("2:23")).setRowHeight(26);
    ws.rows(24).setRowHeight(34);
    ws.rows(25).setRowHeight(14);
    ws.rows(26).setRowHeight(30);
    ws.rows(27).setRowHeight(24.5);
    ws.rows(QStringLiteral("28:36")).setRowHeight(14.9);
  } else {
    ws.rows(top).setRowHeight(40);
    ws.rows(QStringLiteral("%1:%2").arg(top + 1).arg(top + 29)).setRowHeight(26);
    const double stamp[] = {14.9, 6, 9, 14.9, 14.9};
    for (int i = 0; i < 5; ++i) ws.rows(top + 30 + i).setRowHeight(stamp[i]);
  }
  const Range frame = ws.range(QStringLiteral("C%1:Z%2").arg(top).arg(last));
  frame.borders().setLineStyle(XlLineStyle::Continuous);
  frame.borders().setWeight(XlBorderWeight::Medium);
  ws.range(QStringLiteral("C%1:Z%2").arg(top + 1).arg(top + 21))
      .borders(XlBordersIndex::InsideHorizontal)
      .setWeight(XlBorderWeight::Thin);
  // Heading: merged cells.
  ws.range(QStringLiteral("C%1:F%1").arg(top)).merge();
  ws.range(QStringLiteral("C%1").arg(top)).setValue(QStringLiteral("Обозначение"));
  ws.range(QStringLiteral("G%1:O%1").arg(top)).merge();
  ws.range(QStringLiteral("G%1").arg(top)).setValue(QStringLiteral("Наименование"));
  ws.range(QStringLiteral("C%1:O%1").arg(top)).setHorizontalAlignment(XlHAlign::Center);
  ws.range(QStringLiteral("C%1:O%1").arg(top)).setVerticalAlignment(XlVAlign::Center);
  // Title block: the designation over a merged area, the sheet number beside it.
  const int stamp = last - 3;
  const Range designation = ws.range(QStringLiteral("M%1:U%2").arg(stamp).arg(last));
  designation.merge();
  designation.setHorizontalAlignment(XlHAlign::Center);
  designation.setVerticalAlignment(XlVAlign::Center);
  designation.cells(1, 1).setValue(QStringLiteral("АБВГ.123456.001"));
  designation.font().setSize(14);
  ws.range(QStringLiteral("V%1").arg(stamp)).setValue(QStringLiteral("Лист %1").arg(k + 1));
  // The side field, turned upwards.
  const Range side = ws.range(QStringLiteral("A%1:A%2").arg(last - 14).arg(last));
  side.merge();
  side.setOrientation(90);
  side.setHorizontalAlignment(XlHAlign::Center);
  side.setVerticalAlignment(XlVAlign::Center);
  side.cells(1, 1).setValue(QStringLiteral("Инв. № подл."));
  ws.range(QStringLiteral("A%1:B%2").arg(last - 14).arg(last))
      .borders()
      .setLineStyle(XlLineStyle::Continuous);
  // The line under the frame of the first two blocks; the last block ends with its frame.
  if (k < 2) ws.range(QStringLiteral("M%1").arg(last + 1)).setValue(QStringLiteral("Копировал"));
}

inline void formedSheet(const xl::Worksheet& ws) {
  using namespace xl;
  ws.columns(1).setColumnWidth(charsFor(5));
  ws.columns(2).setColumnWidth(charsFor(7));
  ws.columns(QStringLiteral("C:Z")).setColumnWidth(charsFor(185.0 / 24));
  for (int k = 0; k < 3; ++k) frameBlock(ws, k);
  for (int r = 2; r <= 23; ++r)
    ws.range(QStringLiteral("C%1").arg(r)).setValue(QStringLiteral("Строка %1").arg(r - 1));
  PageSetup ps = ws.pageSetup();
  ps.setPrintArea(QStringLiteral("$A:$Z"));
  ps.setLeftMargin(0);
  ps.setRightMargin(0);
  ps.setTopMargin(0);
  ps.setBottomMargin(0);
  ps.setCenterHorizontally(true);
  ps.setCenterVertically(true);
  ps.setOrientation(XlPageOrientation::Portrait);
  ps.setPaperSize(static_cast<int>(XlPaperSize::A4));
  ps.setZoom(100);
  ws.hPageBreaks().add(ws.range(QStringLiteral("A37")));
  ws.hPageBreaks().add(ws.range(QStringLiteral("A72")));
  ws.view().setDisplayGridlines(false);
}

// --- poppler ------------------------------------------------------------------------------

struct ToolResult {
  int exitCode = -1;
  QByteArray out;
};

inline ToolResult runTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  ToolResult r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  return r;
}

struct PdfPage {
  double width = 0;
  double height = 0;
  struct Word {
    QString text;
    QRectF box;  // points from the page's top-left corner
  };
  std::vector<Word> words;
  // The first word equal to `text`; null when the page has none.
  const Word* find(const QString& text) const {
    for (const Word& w : words)
      if (w.text == text) return &w;
    return nullptr;
  }
  QString text() const {
    QStringList all;
    for (const Word& w : words) all << w.text;
    return all.join(u' ');
  }
};

// The pages of a PDF file with their sizes and words, from pdftotext -bbox.
inline std::vector<PdfPage> readPdf(const QString& path) {
  std::vector<PdfPage> pages;
  const ToolResult r =
      runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  EXPECT_EQ(r.exitCode, 0) << "pdftotext failed on " << path.toStdString();
  QXmlStreamReader xml(r.out);
  while (!xml.atEnd()) {
    if (!xml.readNextStartElement()) continue;
    if (xml.name() == u"page") {
      PdfPage p;
      p.width = xml.attributes().value(QStringLiteral("width")).toDouble();
      p.height = xml.attributes().value(QStringLiteral("height")).toDouble();
      pages.push_back(p);
    } else if (xml.name() == u"word" && !pages.empty()) {
      const auto a = xml.attributes();
      const QRectF box(
          QPointF(a.value(QStringLiteral("xMin")).toDouble(), a.value(QStringLiteral("yMin")).toDouble()),
          QPointF(a.value(QStringLiteral("xMax")).toDouble(), a.value(QStringLiteral("yMax")).toDouble()));
      pages.back().words.push_back({xml.readElementText(), box});
    }
  }
  return pages;
}

// The number of pages pdfinfo counts.
inline int pdfPageCount(const QString& path) {
  const ToolResult r = runTool(QStringLiteral("pdfinfo"), {path});
  for (const QByteArray& line : r.out.split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// Page `n` (from 1) rendered at `dpi`, in grey or in colour.
inline QImage renderPage(const QString& pdf, int n, int dpi, bool colour = false) {
  const QString base = testsupport::sandboxDir() + QStringLiteral("/page-%1").arg(n);
  QStringList args{QStringLiteral("-png"),
                   QStringLiteral("-r"),
                   QString::number(dpi),
                   QStringLiteral("-f"),
                   QString::number(n),
                   QStringLiteral("-l"),
                   QString::number(n),
                   QStringLiteral("-singlefile"),
                   pdf,
                   base};
  if (!colour) args.prepend(QStringLiteral("-gray"));
  const ToolResult r = runTool(QStringLiteral("pdftoppm"), args);
  EXPECT_EQ(r.exitCode, 0);
  return QImage(base + QStringLiteral(".png"));
}

// Pixels darker than mid-grey inside a rectangle given in points.
inline int darkPixels(const QImage& img, const QRectF& points, int dpi) {
  const double k = dpi / 72.0;
  const QRect px = QRectF(points.topLeft() * k, points.bottomRight() * k).toRect().intersected(img.rect());
  int n = 0;
  for (int y = px.top(); y <= px.bottom(); ++y)
    for (int x = px.left(); x <= px.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

// The rectangle of a cell range on a printed page (no title rows or columns), in points.
inline QRectF placeOf(const xl::Worksheet& ws, const xl::print::PrintPage& page, const QString& a1) {
  auto book = ws.bookRef().lock();
  const xl::store::SheetStore& s = ws.sheetStore(*book);
  const xl::RangeRect r = ws.range(a1).rect();
  const double x = s.columnsWidth(page.cells.left, r.left - 1), y = s.rowsHeight(page.cells.top, r.top - 1);
  const QRectF content(x, y, s.columnsWidth(r.left, r.right), s.rowsHeight(r.top, r.bottom));
  return QRectF(page.origin + content.topLeft() * page.scale, content.size() * page.scale);
}

// A sheet exported to a file of the sandbox, with its pagination and the pages read back.
struct Printed {
  QString path;
  xl::print::Pagination pagination;
  std::vector<PdfPage> pages;
  const xl::print::PrintPage& page(int n = 1) const {
    return pagination.pages.at(static_cast<size_t>(n - 1));
  }
};

inline Printed printSheet(const xl::Worksheet& ws, const QString& name) {
  Printed p;
  p.path = testsupport::sandboxDir() + u'/' + name;
  xl::FixedFormatOptions o;
  o.includeDocProperties = false;
  ws.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, p.path, o);
  // A folder to keep the files in for a look at them.
  const QString keep = qEnvironmentVariable("OSTRIM_KEEP_PDF_DIR");
  if (!keep.isEmpty()) {
    QFile::remove(keep + u'/' + name);
    QFile::copy(p.path, keep + u'/' + name);
  }
  auto book = ws.bookRef().lock();
  p.pagination = xl::print::paginate(ws.sheetStore(*book));
  p.pages = readPdf(p.path);
  return p;
}

}  // namespace pdftest
