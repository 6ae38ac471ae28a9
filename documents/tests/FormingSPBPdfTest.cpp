// A formed group specification printed to PDF: A4 landscape pages, the designation on every
// content sheet, empty stamp formulas printing nothing, and the frame of every page where the
// layout puts it and where the ESKD form does (turned: 20 mm from the top edge, 5 mm from the
// others, 287 x 185 mm).

#include "documents/tests/FormingSPBFixture.h"
#include "documents/tests/PdfReading.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {

TEST_F(FormingSPBFixture, FormedSheetsOnPaperAtTheirTrueSize) {
  if (!pdf::ToolsPresent()) GTEST_SKIP() << "poppler's tools are not installed";
  const struct Case {
    const char* name;
    bool lr;
    std::vector<QString> frames;  // the frame's cells on each page
  } cases[] = {
      {"with the change-registration sheet",
       true,
       {u"B3:AF26"_s, u"B30:AF52"_s, u"B56:AF78"_s, u"B82:AF118"_s}},
      {"without it", false, {u"A3:AE26"_s, u"A30:AE52"_s, u"A56:AE78"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(40);
    Listed();
    FormingOptions o;
    o.addLR = c.lr;
    ASSERT_EQ(Form(o), qint32(c.frames.size()));

    const QString path = testsupport::sandboxDir() + (c.lr ? u"/spb-lr.pdf"_s : u"/spb.pdf"_s);
    doc.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, path);
    const pdf::Info info = pdf::ReadInfo(path);
    EXPECT_EQ(info.pages, int(c.frames.size()));
    EXPECT_NEAR(info.width, 841.89, 0.5);
    EXPECT_NEAR(info.height, 595.28, 0.5);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(pdf::PageText(path, n).contains(kName)) << n;
    for (int n = 1; n <= info.pages; ++n) {
      // Change cells and sheet counts whose list cells are empty print nothing.
      const QStringList words = pdf::PageText(path, n).split(QRegularExpression(u"\\s+"_s));
      EXPECT_FALSE(words.contains(u"0"_s)) << "page " << n;
    }

    // Every page at the sheet's zoom, its frame lines where the layout puts them.
    pdf::ExpectFramesWhereLaid(doc, path, c.frames, 0.98, false, pdf::kTurned);
  }
}

}  // namespace ostrim_test
