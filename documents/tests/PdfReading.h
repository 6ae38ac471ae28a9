#pragma once
// Reading a PDF file the engine wrote, through poppler's tools run without a shell: the page
// count and sizes (pdfinfo), each page's text (pdftotext) and a page as a picture (pdftoppm).
// The place of a range on a printed page comes from the engine's own pagination.

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "testsupport/TestSupport.h"

namespace ostrim_test::pdf {

struct Tool {
  int exitCode = -1;
  QByteArray out;
};

inline Tool Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  Tool t;
  if (!p.waitForStarted(10000) || !p.waitForFinished(60000)) return t;
  t.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  t.out = p.readAllStandardOutput();
  return t;
}

inline bool ToolsPresent() { return Run(QStringLiteral("pdfinfo"), {QStringLiteral("-v")}).exitCode == 0; }

// Page count and the size of the first page in points, from pdfinfo.
struct Info {
  int pages = -1;
  double width = 0, height = 0;
};
inline Info ReadInfo(const QString& path) {
  Info info;
  const QString out = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {path}).out);
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"),
                                        QRegularExpression::MultilineOption);
  static const QRegularExpression size(QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                       QRegularExpression::MultilineOption);
  if (const auto m = pages.match(out); m.hasMatch()) info.pages = m.captured(1).toInt();
  if (const auto m = size.match(out); m.hasMatch()) {
    info.width = m.captured(1).toDouble();
    info.height = m.captured(2).toDouble();
  }
  return info;
}

// The text of page n (from 1).
inline QString PageText(const QString& path, int n) {
  return QString::fromUtf8(Run(QStringLiteral("pdftotext"),
                               {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                QString::number(n), QStringLiteral("-layout"), path, QStringLiteral("-")})
                               .out);
}

// Page n rendered in grey at dpi.
inline QImage Render(const QString& path, int n, int dpi) {
  const QString base = testsupport::sandboxDir() + QStringLiteral("/render-%1").arg(n);
  Run(QStringLiteral("pdftoppm"),
      {QStringLiteral("-gray"), QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
       QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"), QString::number(n),
       QStringLiteral("-singlefile"), path, base});
  return QImage(base + QStringLiteral(".png"));
}

inline xl::print::Pagination Paginate(const xl::Worksheet& ws) {
  auto book = ws.bookRef().lock();
  return xl::print::paginate(ws.sheetStore(*book));
}

// The rectangle of a range on its printed page, in points from the paper's top-left corner.
inline QRectF PlaceOf(const xl::Worksheet& ws, const xl::print::PrintPage& page, const QString& a1) {
  auto book = ws.bookRef().lock();
  const xl::store::SheetStore& s = ws.sheetStore(*book);
  const xl::RangeRect r = ws.range(a1).rect();
  const double x = s.columnsWidth(page.cells.left, r.left - 1), y = s.rowsHeight(page.cells.top, r.top - 1);
  const QRectF content(x, y, s.columnsWidth(r.left, r.right), s.rowsHeight(r.top, r.bottom));
  return QRectF(page.origin + content.topLeft() * page.scale, content.size() * page.scale);
}

}  // namespace ostrim_test::pdf
