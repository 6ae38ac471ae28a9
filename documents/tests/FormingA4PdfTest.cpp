// A formed A4 document printed to PDF: pages, paper, texts, and where the frame lines land on
// the paper against the ESKD frame (20 mm from the left edge, 5 mm from the others, 185 x 287 mm).

#include <QFileInfo>

#include "documents/tests/FormingA4Fixture.h"
#include "documents/tests/PdfReading.h"

using namespace Qt::StringLiterals;
using A = FormingA4TestAccess;

namespace ostrim_test {

// Takes a filled entry sheet through the list record, the forming and the PDF export, then checks
// the page count, the paper, the texts and the frame lines in that order. A failure so tells which
// stage broke.
TEST_F(FormingA4Fixture, FormedSheetsOnPaper) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.123456.001"_s);
  ad.aNaim(u"Блок питания"_s);
  ad.aTdoc(u"Спецификация"_s);
  ad.aPage(u"1"_s);
  ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false, 0));
  for (int i = 1; i <= 60; ++i) {
    // Row 1 holds the heading, so text i goes to row i + 1: the last one, number 60, stands in row
    // 61.
    doc.rows(i + 1).setRowHeight(26);
    doc.cells(i + 1, 4).setValueLiteral(u"Строка "_s + QString::number(i));
  }
  // The stamps take their texts from the list sheet, so the record has to be there before the
  // forming runs.
  Write(ad, doc);
  std::optional<xl::Worksheet> ws = doc;
  qint32 pages = 0;
  bool events = false;
  // Without side fields: no strip left of the frame.
  A::FormingA4(ostrim, ad, ws, DocumentState::SPA_EDIT, true, false, true, false, false, u"1"_s, u"2"_s,
               u"Arial"_s, 1, 0, pages, events, nullptr);
  // The 60 rows split as 22 + 29 + 9. The frame ranges checked below need these three sheets, so
  // the test stops here if the count differs.
  ASSERT_EQ(pages, 3);

  const QString path = testsupport::sandboxDir() + u"/formed-a4.pdf"_s;
  doc.exportAsFixedFormat(xl::XlFixedFormatType::TypePDF, path);
  // Placed after the export on purpose: without the tools the forming and the export still run,
  // and just the reading back is skipped.
  if (!pdf::ToolsPresent()) GTEST_SKIP() << "poppler's tools are not installed";
  const pdf::Info info = pdf::ReadInfo(path);
  EXPECT_EQ(info.pages, 3);
  // A4 is 210 x 297 mm; 210 / 25.4 x 72 gives 595.28 points and 297 / 25.4 x 72 gives 841.89.
  EXPECT_NEAR(info.width, 595.28, 0.5);
  EXPECT_NEAR(info.height, 841.89, 0.5);
  for (int n = 1; n <= 3; ++n) EXPECT_TRUE(pdf::PageText(path, n).contains(u"АБВГ.123456.001"_s)) << n;
  // A range ends one row before the next page begins, because rows 36, 71 and 106 lie under the
  // frames. 0.97 is the print zoom that the formed sheet carries.
  pdf::ExpectFramesWhereLaid(doc, path, {u"C1:Z35"_s, u"C37:Z70"_s, u"C72:Z105"_s}, 0.97, false,
                             pdf::kUpright);
}

TEST_F(FormingA4Fixture, TitlePageAndChangeRegistrationSheetOnPaper) {
  MakeSpis();
  clsAttDoc ad;
  ad.aOboz(u"АБВГ.123456.001"_s);
  ad.aNaim(u"Блок питания"_s);
  ad.aTdoc(u"Спецификация"_s);
  ad.aPage(u"1"_s);
  // Has to precede Write, which puts the record with its title page mark into the list sheet.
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
  // Three content sheets and the change-registration sheet make 4. The title page is left out of
  // this count, though the PDF below has 5 pages.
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
  // The record holds the name in ordinary letters, the title page shows it in capitals, so the
  // search text is in capitals too.
  EXPECT_TRUE(pdf::PageText(path, 5).contains(u"БЛОК ПИТАНИЯ"_s));

  // Every page, the change-registration sheet and the title page too, has its frame at its place.
  pdf::ExpectFramesWhereLaid(doc, path,
                             {u"C1:Z35"_s, u"C37:Z70"_s, u"C72:Z105"_s, u"C107:Z140"_s, u"C142:Z175"_s}, 0.97,
                             true, pdf::kUpright);
}

}  // namespace ostrim_test
