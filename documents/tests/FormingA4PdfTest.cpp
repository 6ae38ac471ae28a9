// A formed A4 document printed to PDF: pages, paper, texts, and where the frame lines land on
// the paper against the ESKD frame (20 mm from the left edge, 5 mm from the others, 185 mm wide).

#include <iostream>

#include "documents/tests/FormingA4Fixture.h"
#include "documents/tests/PdfReading.h"

using namespace Qt::StringLiterals;
using A = FormingA4TestAccess;

namespace ostrim_test {

namespace {

constexpr int kDpi = 300;
constexpr double kPxPerMm = kDpi / 25.4;

// Centres of the runs of neighbouring indexes whose darkness passes the threshold, in pixels.
std::vector<double> LineCentres(const std::vector<double>& darkness, double threshold) {
  std::vector<double> centres;
  int first = -1;
  for (int i = 0; i <= static_cast<int>(darkness.size()); ++i) {
    const bool dark = i < static_cast<int>(darkness.size()) && darkness[static_cast<size_t>(i)] >= threshold;
    if (dark && first < 0) first = i;
    if (!dark && first >= 0) {
      centres.push_back((first + i - 1) / 2.0 + 0.5);
      first = -1;
    }
  }
  return centres;
}

struct Frame {
  double left, top, right, bottom;  // mm from the paper's left and top edges
};

// The outer frame lines found in the picture of a page: the outermost lines that run through
// the whole frame (searched inside the frame's place widened by 3 mm).
Frame FrameInPicture(const QImage& img, const QRectF& placePt) {
  const QRect area = QRectF(placePt.topLeft() * (kDpi / 72.0) - QPointF(36, 36),
                            placePt.bottomRight() * (kDpi / 72.0) + QPointF(36, 36))
                         .toRect()
                         .intersected(img.rect());
  const QRect inner = QRectF(placePt.topLeft() * (kDpi / 72.0), placePt.bottomRight() * (kDpi / 72.0))
                          .toRect()
                          .adjusted(12, 12, -12, -12);
  std::vector<double> columns(static_cast<size_t>(img.width()), 0),
      rows(static_cast<size_t>(img.height()), 0);
  for (int x = area.left(); x <= area.right(); ++x) {
    int dark = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y) dark += qGray(img.pixel(x, y)) < 128;
    columns[static_cast<size_t>(x)] = double(dark) / inner.height();
  }
  for (int y = area.top(); y <= area.bottom(); ++y) {
    int dark = 0;
    for (int x = inner.left(); x <= inner.right(); ++x) dark += qGray(img.pixel(x, y)) < 128;
    rows[static_cast<size_t>(y)] = double(dark) / inner.width();
  }
  const std::vector<double> v = LineCentres(columns, 0.95), h = LineCentres(rows, 0.95);
  if (v.empty() || h.empty()) return {0, 0, 0, 0};
  return {v.front() / kPxPerMm, h.front() / kPxPerMm, v.back() / kPxPerMm, h.back() / kPxPerMm};
}

}  // namespace

TEST_F(FormingA4Fixture, FormedSheetsOnPaper) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.123456.001"_s);
  ad.aNaim(u"Блок питания"_s);
  ad.aTdoc(u"Спецификация"_s);
  ad.aPage(u"1"_s);
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false, 0));
  for (int i = 1; i <= 60; ++i) {
    doc.rows(i + 1).setRowHeight(26);
    doc.cells(i + 1, 4).setValueLiteral(u"Строка "_s + QString::number(i));
  }
  Write(ad, doc);
  std::optional<xl::Worksheet> ws = doc;
  qint32 pages = 0;
  bool events = false;
  // No side fields: their lines would stand left of the frame in the picture.
  A::FormingA4(ostrim, ad, ws, DocumentState::SPA_EDIT, true, false, true, false, false, u"1"_s, u"2"_s,
               u"Arial"_s, 1, 0, pages, events, nullptr);
  ASSERT_EQ(pages, 3);

  const QString path = testsupport::sandboxDir() + u"/formed-a4.pdf"_s;
  doc.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, path);
  if (!pdf::ToolsPresent()) GTEST_SKIP() << "poppler's tools are not installed";
  const pdf::Info info = pdf::ReadInfo(path);
  EXPECT_EQ(info.pages, 3);
  EXPECT_NEAR(info.width, 595.28, 0.5);
  EXPECT_NEAR(info.height, 841.89, 0.5);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(pdf::PageText(path, n).contains(u"АБВГ.123456.001"_s)) << n;
  const xl::print::Pagination pagination = pdf::Paginate(doc);
  ASSERT_EQ(pagination.pages.size(), 3u);

  const QString frames[] = {u"C1:Z35"_s, u"C37:Z70"_s, u"C72:Z105"_s};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    const xl::print::PrintPage& page = pagination.pages[static_cast<size_t>(n - 1)];
    const QRectF place = pdf::PlaceOf(doc, page, frames[n - 1]);
    const double mm = 72.0 / 25.4;
    const Frame laid{place.left() / mm, place.top() / mm, place.right() / mm, place.bottom() / mm};
    const QImage img = pdf::Render(path, n, kDpi);
    ASSERT_FALSE(img.isNull());
    const Frame seen = FrameInPicture(img, place);
    // The picture agrees with the layout to a pixel or two.
    EXPECT_NEAR(seen.left, laid.left, 0.3);
    EXPECT_NEAR(seen.top, laid.top, 0.3);
    EXPECT_NEAR(seen.right, laid.right, 0.3);
    EXPECT_NEAR(seen.bottom, laid.bottom, 0.3);
    // Offsets from the ESKD frame: 20 mm from the left edge, 5 mm from the others, 185 mm wide.
    const double dLeft = seen.left - 20, dRight = (210 - 5) - seen.right, dTop = seen.top - 5,
                 dBottom = (297 - 5) - seen.bottom, dWidth = (seen.right - seen.left) - 185;
    std::cout << "page " << n << " scale " << page.scale << ": frame left " << seen.left << " mm (" << dLeft
              << "), top " << seen.top << " (" << dTop << "), right " << seen.right << " (" << dRight
              << " short of 205), bottom " << seen.bottom << " (" << dBottom << " short of 292), width "
              << (seen.right - seen.left) << " (" << dWidth << ")\n";
    RecordProperty("frame_page" + std::to_string(n),
                   QStringLiteral("left %1 top %2 right %3 bottom %4 width %5 mm")
                       .arg(seen.left, 0, 'f', 2)
                       .arg(seen.top, 0, 'f', 2)
                       .arg(seen.right, 0, 'f', 2)
                       .arg(seen.bottom, 0, 'f', 2)
                       .arg(seen.right - seen.left, 0, 'f', 2)
                       .toStdString());
    // The left and bottom lines fall within a millimetre of their places. The top line does not:
    // the frame begins on the block's first row and the taller-than-A4 block is shrunk to the
    // paper's height, so that line lands on the paper's edge; the shrink takes 1.5 to 2.6 mm
    // off the width, all of it on the right.
    EXPECT_NEAR(dLeft, 0, 1.0);
    EXPECT_NEAR(dBottom, 0, 0.5);
    EXPECT_NEAR(dTop, -5, 0.5);
    EXPECT_NEAR(dWidth, -185 * (1 - page.scale) - 0.1, 1.0);
  }
}

TEST_F(FormingA4Fixture, TitlePageAndChangeRegistrationSheetOnPaper) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.123456.001"_s);
  ad.aNaim(u"Блок питания"_s);
  ad.aTdoc(u"Спецификация"_s);
  ad.aPage(u"1"_s);
  ad.TitYes(u"1"_s);
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false, 0));
  for (int i = 1; i <= 60; ++i) doc.cells(i + 1, 4).setValueLiteral(u"Строка "_s + QString::number(i));
  doc.rows(u"2:61"_s).setRowHeight(26);
  Write(ad, doc);
  std::optional<xl::Worksheet> ws = doc;
  qint32 pages = 0;
  bool events = false;
  A::FormingA4(ostrim, ad, ws, DocumentState::SPA_EDIT, true, true, true, true, false, u"1"_s, u"2"_s,
               u"Arial"_s, 1, 0, pages, events, nullptr);
  EXPECT_EQ(pages, 4);

  const QString path = testsupport::sandboxDir() + u"/formed-a4-title.pdf"_s;
  doc.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, path);
  if (!pdf::ToolsPresent()) GTEST_SKIP() << "poppler's tools are not installed";
  const pdf::Info info = pdf::ReadInfo(path);
  EXPECT_EQ(info.pages, 5);
  EXPECT_NEAR(info.width, 595.28, 0.5);
  EXPECT_NEAR(info.height, 841.89, 0.5);
  for (int n = 1; n <= 5; ++n) EXPECT_TRUE(pdf::PageText(path, n).contains(u"АБВГ.123456.001"_s)) << n;
  EXPECT_TRUE(pdf::PageText(path, 4).contains(u"Лист регистрации изменений"_s));
  EXPECT_TRUE(pdf::PageText(path, 5).contains(u"БЛОК ПИТАНИЯ"_s));

  // The frames of the change-registration sheet (a block ended by a break, shrunk like the
  // others) and of the title page (last, not ended by a break, printed at its own size).
  const xl::print::Pagination pagination = pdf::Paginate(doc);
  ASSERT_EQ(pagination.pages.size(), 5u);
  const QString frames[] = {u"C107:Z140"_s, u"C142:Z175"_s};
  for (int n = 4; n <= 5; ++n) {
    SCOPED_TRACE(n);
    const xl::print::PrintPage& page = pagination.pages[static_cast<size_t>(n - 1)];
    const QRectF place = pdf::PlaceOf(doc, page, frames[n - 4]);
    const double mm = 72.0 / 25.4;
    const Frame seen = FrameInPicture(pdf::Render(path, n, kDpi), place);
    EXPECT_NEAR(seen.left, place.left() / mm, 0.3);
    EXPECT_NEAR(seen.top, place.top() / mm, 0.3);
    EXPECT_NEAR(seen.right, place.right() / mm, 0.3);
    EXPECT_NEAR(seen.bottom, place.bottom() / mm, 0.3);
    std::cout << "page " << n << " scale " << page.scale << ": frame left " << seen.left << " mm, top "
              << seen.top << ", right " << seen.right << ", bottom " << seen.bottom << ", width "
              << (seen.right - seen.left) << "\n";
  }
}

}  // namespace ostrim_test
