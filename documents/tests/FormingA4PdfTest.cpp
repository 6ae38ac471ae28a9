// A formed A4 document printed to PDF: pages, paper, texts, and where the frame lines land on
// the paper against the ESKD frame (20 mm from the left edge, 5 mm from the others, 185 x 287 mm).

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

// Page n of the PDF holds the frame `frame` (block C..Z rows) where the ESKD form puts it: 20 mm
// from the paper's left edge, 5 mm from the others, 185 x 287 mm, printed at the sheet's zoom and
// never shrunk; the picture agrees with the layout to a pixel or two.
void ExpectTrueFrame(const xl::Worksheet& ws, const QString& path, const xl::print::Pagination& pagination,
                     int n, const QString& frame) {
  SCOPED_TRACE(n);
  const xl::print::PrintPage& page = pagination.pages[static_cast<size_t>(n - 1)];
  EXPECT_DOUBLE_EQ(page.scale, 0.97);
  const QRectF place = pdf::PlaceOf(ws, page, frame);
  const double mm = 72.0 / 25.4;
  const QImage img = pdf::Render(path, n, kDpi);
  ASSERT_FALSE(img.isNull());
  const Frame seen = FrameInPicture(img, place);
  EXPECT_NEAR(seen.left, place.left() / mm, 0.3);
  EXPECT_NEAR(seen.top, place.top() / mm, 0.3);
  EXPECT_NEAR(seen.right, place.right() / mm, 0.3);
  EXPECT_NEAR(seen.bottom, place.bottom() / mm, 0.3);
  std::cout << "page " << n << ": frame left " << seen.left << " mm, top " << seen.top << ", right "
            << 210 - seen.right << " from the right edge, bottom " << 297 - seen.bottom
            << " from the bottom, " << seen.right - seen.left << " x " << seen.bottom - seen.top << " mm\n";
  EXPECT_NEAR(seen.left, 20, 0.5);
  EXPECT_NEAR(seen.top, 5, 0.5);
  EXPECT_NEAR(210 - seen.right, 5, 0.5);
  EXPECT_NEAR(297 - seen.bottom, 5, 0.5);
  EXPECT_NEAR(seen.right - seen.left, 185, 0.5);
  EXPECT_NEAR(seen.bottom - seen.top, 287, 0.5);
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
  for (int n = 1; n <= 3; ++n) ExpectTrueFrame(doc, path, pagination, n, frames[n - 1]);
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

  // Every page, the change-registration sheet and the title page too, has its frame at its place.
  const xl::print::Pagination pagination = pdf::Paginate(doc);
  ASSERT_EQ(pagination.pages.size(), 5u);
  const QString frames[] = {u"C1:Z35"_s, u"C37:Z70"_s, u"C72:Z105"_s, u"C107:Z140"_s, u"C142:Z175"_s};
  for (int n = 1; n <= 5; ++n) ExpectTrueFrame(doc, path, pagination, n, frames[n - 1]);
}

}  // namespace ostrim_test
