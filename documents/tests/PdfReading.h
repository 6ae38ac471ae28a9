#pragma once
// Reading a PDF file, through poppler's tools run without a shell: the page count and sizes
// (pdfinfo), each page's text (pdftotext) and the frame of every page (testsupport/measure_frames.py). The
// place of a range on a printed page comes from the engine's own pagination.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <vector>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/print/Paginator.h"
#include "platform/spreadsheet/store/WorkbookStore.h"
#include "testsupport/TestSupport.h"

namespace ostrim_test::pdf {

struct Tool {
  int exitCode = -1;
  QByteArray out;
};

inline Tool Run(const QString& program, const QStringList& args, int timeoutMs = 60000,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess p;
  p.setProcessEnvironment(environment);
  p.start(program, args);
  Tool t;
  if (!p.waitForStarted(10000) || !p.waitForFinished(timeoutMs)) return t;
  t.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  t.out = p.readAllStandardOutput();
  return t;
}

// LibreOffice, the reference the print-outs are compared with, turns `file` into a PDF in the
// folder `work` (its profile kept there). It runs in the C.UTF-8 locale whatever the test's own,
// so the reference does not change with the language of the desk the tests run on.
inline Tool LibreOfficePdf(const QString& work, const QString& file) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  environment.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
  return Run(QStringLiteral("soffice"),
             {QStringLiteral("-env:UserInstallation=file://") + work + QStringLiteral("/profile"),
              QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
              QStringLiteral("--outdir"), work, file},
             240000, environment);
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

// The worksheet printed to a PDF of the sandbox named `name`, and the text of each of its pages;
// none when poppler's tools are missing.
inline QStringList PageTexts(const xl::Worksheet& ws, const QString& name) {
  const QString path = testsupport::sandboxDir() + u'/' + name + QStringLiteral(".pdf");
  ws.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, path);
  QStringList pages;
  for (int n = 1, count = ReadInfo(path).pages; n <= count; ++n) pages << PageText(path, n);
  return pages;
}

// The words of a page's text.
inline QStringList Words(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  return text.split(blanks, Qt::SkipEmptyParts);
}

// The frame of one page (the thick outer lines) in mm from the paper's edges, and the left edge
// of the strip of additional columns; none where the page has none.
struct PageFrame {
  int page = 0;
  std::optional<double> left, top, right, bottom, width, height, strip;
};

// The frame of every page, as testsupport/measure_frames.py reads the drawing (run with Debian's
// python3-fitz under /usr/bin/python3).
inline std::vector<PageFrame> MeasureFrames(const QString& path) {
  const Tool run = Run(QStringLiteral("/usr/bin/python3"),
                       {testsupport::sourceDir() + QStringLiteral("/testsupport/measure_frames.py"), path,
                        QStringLiteral("--json")});
  const auto number = [](const QJsonValue& v) {
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
  };
  std::vector<PageFrame> pages;
  if (run.exitCode != 0) return pages;
  for (const QJsonValue& v : QJsonDocument::fromJson(run.out).array()) {
    const QJsonObject o = v.toObject();
    pages.push_back({o[QStringLiteral("page")].toInt(), number(o[QStringLiteral("left")]),
                     number(o[QStringLiteral("top")]), number(o[QStringLiteral("right")]),
                     number(o[QStringLiteral("bottom")]), number(o[QStringLiteral("width")]),
                     number(o[QStringLiteral("height")]), number(o[QStringLiteral("strip")])});
  }
  return pages;
}

inline QString Mm(const std::optional<double>& v) {
  return v ? QString::number(*v, 'f', 2) : QStringLiteral("-");
}

// Where the ESKD form puts the frame on the paper, in mm from its edges, and its size; `strip`:
// the left edge of the strip of additional columns, none for a form without one.
struct FramePlace {
  double left, top, right, bottom, width, height;
  std::optional<double> strip;
};
// A4 upright: 20 mm from the left edge and 5 mm from the others, 185 x 287 mm; the strip 8 mm from
// the left edge.
inline constexpr FramePlace kUpright{20, 5, 5, 5, 185, 287, 8.0};
// A4 turned to landscape (the group specification): 20 mm from the top edge, which carries the
// side fields, 5 mm from the others, 287 x 185 mm.
inline constexpr FramePlace kTurned{5, 20, 5, 5, 287, 185, std::nullopt};
// A3 landscape (the content sheets of an A3 register): as upright A4, 395 x 287 mm.
inline constexpr FramePlace kA3{20, 5, 5, 5, 395, 287, 8.0};
// The upright A4 form laid on the left of A3 landscape paper (the change-registration sheet and
// title page of an A3 register).
inline constexpr FramePlace kA4OnA3{20, 5, 215, 5, 185, 287, 8.0};

// Every page has its frame where the ESKD form puts it, each figure within `tolerance`; with
// `strip` the strip of additional columns begins where the form says. The figures go to the
// output, named `what`.
inline void ExpectTrueFrames(const std::vector<PageFrame>& pages, double tolerance, bool strip,
                             const QString& what, const FramePlace& form = kUpright) {
  for (const PageFrame& p : pages) {
    SCOPED_TRACE(what.toStdString() + " page " + std::to_string(p.page));
    std::cout << what.toStdString() << " page " << p.page << ": left " << Mm(p.left).toStdString() << " top "
              << Mm(p.top).toStdString() << " right " << Mm(p.right).toStdString() << " bottom "
              << Mm(p.bottom).toStdString() << ", " << Mm(p.width).toStdString() << " x "
              << Mm(p.height).toStdString() << " mm, strip " << Mm(p.strip).toStdString() << " mm\n";
    const double formStrip = form.strip.value_or(0);
    const struct {
      const char* name;
      std::optional<double> value;
      double want;
    } checks[] = {{"left", p.left, form.left},
                  {"top", p.top, form.top},
                  {"right", p.right, form.right},
                  {"bottom", p.bottom, form.bottom},
                  {"width", p.width, form.width},
                  {"height", p.height, form.height},
                  {"strip", strip ? p.strip : formStrip, formStrip}};
    for (const auto& c : checks) {
      ASSERT_TRUE(c.value.has_value()) << c.name << ": none found";
      EXPECT_NEAR(*c.value, c.want, tolerance) << c.name;
    }
    if (!form.strip) {
      EXPECT_FALSE(p.strip.has_value()) << "a strip left of the frame";
    }
  }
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

// Every page of the PDF `path` exported from `ws` is printed at the sheet's zoom `scale`, never
// shrunk; its frame lines (the cells `frames[n - 1]`) lie where the layout puts them, and where
// the ESKD form does.
inline void ExpectFramesWhereLaid(const xl::Worksheet& ws, const QString& path,
                                  const std::vector<QString>& frames, double scale, bool strip,
                                  const FramePlace& form) {
  const xl::print::Pagination pagination = Paginate(ws);
  const std::vector<PageFrame> measured = MeasureFrames(path);
  ASSERT_EQ(pagination.pages.size(), frames.size());
  ASSERT_EQ(measured.size(), frames.size());
  const double mm = 72.0 / 25.4;
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const xl::print::PrintPage& page = pagination.pages[i];
    EXPECT_DOUBLE_EQ(page.scale, scale);
    const QRectF place = PlaceOf(ws, page, frames[i]);
    const PageFrame& seen = measured[i];
    ASSERT_TRUE(seen.left && seen.top && seen.width && seen.height);
    EXPECT_NEAR(*seen.left, place.left() / mm, 0.1);
    EXPECT_NEAR(*seen.top, place.top() / mm, 0.1);
    EXPECT_NEAR(*seen.width, place.width() / mm, 0.1);
    EXPECT_NEAR(*seen.height, place.height() / mm, 0.1);
  }
  const QString name = path.mid(path.lastIndexOf(u'/') + 1);
  ExpectTrueFrames(measured, 0.5, strip, name, form);
}

}  // namespace ostrim_test::pdf
