// A formed A3 register printed to PDF: one A3 landscape page per sheet, each at the register's
// zoom, never shrunk; the frame of every content sheet where the ESKD A3 form puts it (20 mm
// from the left edge, 5 mm from the others, 395 x 287 mm), and the change-registration sheet and
// the title page with the A4 form's frame (185 x 287 mm) on the left of their paper.

#include <QDir>
#include <QFile>

#include "documents/A3TrueSize.h"
#include "documents/tests/FormingA3Fixture.h"
#include "documents/tests/PdfReading.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {

namespace {

class FormingA3Pdf : public FormingA3Fixture {};

TEST_F(FormingA3Pdf, EverySheetOnItsOwnPageWithItsFrameAtTheTrueSize) {
  ad.TitYes(u"1"_s);
  Entry(DocumentState::VPA_EDIT, 60);
  ASSERT_EQ(Form(), 5);
  ASSERT_EQ(messages->texts(), QStringList());

  const QString path = testsupport::sandboxDir() + u"/formed-a3.pdf"_s;
  doc.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, path);
  // Kept in the build folder beside the screenshots, to be looked at.
  const QString kept = testsupport::binDir() + u"/../screenshots"_s;
  QDir().mkpath(kept);
  QFile::remove(kept + u"/formed-a3.pdf"_s);
  QFile::copy(path, kept + u"/formed-a3.pdf"_s);
  if (!pdf::ToolsPresent()) GTEST_SKIP() << "poppler's tools are not installed";
  const pdf::Info info = pdf::ReadInfo(path);
  EXPECT_EQ(info.pages, 5);
  EXPECT_NEAR(info.width, 1190.55, 0.5);
  EXPECT_NEAR(info.height, 841.89, 0.5);
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(pdf::PageText(path, n).contains(u"АБВГ.123456.001"_s)) << n;
  EXPECT_TRUE(pdf::PageText(path, 4).contains(u"Лист регистрации изменений"_s));
  EXPECT_TRUE(pdf::PageText(path, 5).contains(u"БЛОК ПИТАНИЯ"_s));

  // Each page at the register's zoom, its frame where the layout puts it.
  const xl::print::Pagination pagination = pdf::Paginate(doc);
  const std::vector<pdf::PageFrame> measured = pdf::MeasureFrames(path);
  const QString frames[] = {u"C1:AT35"_s, u"C37:AT70"_s, u"C72:AT105"_s, u"C107:Z140"_s, u"C142:Z175"_s};
  ASSERT_EQ(pagination.pages.size(), 5u);
  ASSERT_EQ(measured.size(), 5u);
  const double mm = 72.0 / 25.4;
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    const xl::print::PrintPage& page = pagination.pages[i];
    EXPECT_DOUBLE_EQ(page.scale, a3size::kZoom / 100.0);
    const QRectF place = pdf::PlaceOf(doc, page, frames[i]);
    ASSERT_TRUE(measured[i].left && measured[i].width && measured[i].height);
    EXPECT_NEAR(*measured[i].left, place.left() / mm, 0.1);
    EXPECT_NEAR(*measured[i].width, place.width() / mm, 0.1);
    EXPECT_NEAR(*measured[i].height, place.height() / mm, 0.1);
  }
  pdf::ExpectTrueFrames({measured.begin(), measured.begin() + 3}, 0.5, true, u"A3 sheets"_s, pdf::kA3);
  pdf::ExpectTrueFrames({measured.begin() + 3, measured.end()}, 0.5, true, u"A4 forms"_s, pdf::kA4OnA3);
}

}  // namespace

}  // namespace ostrim_test
