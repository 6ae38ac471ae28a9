// The demo's documents on paper: the sample project of scripts/demo formed and exported by the
// real program (`ostrim -fpdf`, beside its sample database and template, as the demo runs it),
// each PDF page measured by testsupport/measure_frames.py; the workbook it saved converted once
// by LibreOffice headless, whose pages are measured the same way; and the specification formed
// and disbanded again, and formed once more.

#include "app/tests/ProgramRun.h"

#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/xlsx/Package.h"
#include "platform/spreadsheet/xlsx/StylesPart.h"
#include "specification/tools/SampleProject.h"
#include "testsupport/CellTexts.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Outcome;
using ostrim_test::pdf::ExpectTrueFrames;
using ostrim_test::pdf::MeasureFrames;
using ostrim_test::pdf::PageFrame;

// Every cell of the used range that shows something, as "A1=text", for comparing two states.
QStringList Cells(const xl::Worksheet& ws) {
  const xl::Range used = ws.usedRange();
  return testsupport::CellTexts(ws, used.row(), used.column(), used.row() + used.rowsCount() - 1,
                                used.column() + used.columnsCount() - 1);
}

// How many cell formats (cellXfs) the workbook file holds.
size_t FileFormats(const QString& workbook) {
  xl::xlsx::PackageReader package(workbook);
  return xl::xlsx::readStyles(package.read(u"xl/styles.xml"_s), u"xl/styles.xml"_s).cellXfs.size();
}

class DemoPrint : public ostrim_test::ProgramRun {
 protected:
  DemoPrint() : ProgramRun(u"demo-print"_s, ostrim_test::Stdin::Null, 300000) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    CopySampleDatabaseAndTemplate();
    if (HasFatalFailure()) return;
    made = sample_project::MakeSampleProject(m_root.path() + u"/demo"_s, false);
  }

  sample_project::Made made;
};

TEST_F(DemoPrint, PdfsAndLibreOfficesPrintOutShowEveryFrameAtItsTrueSize) {
  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  int pages = 0;
  for (const QString& sheet : made.documents) {
    const Outcome o = RunOn(u"-fpdf"_s, made.workbook, sheet);
    ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    const QStringList pdfs = QDir(made.duplicates).entryList({sheet + u" *.pdf"_s}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1) << sheet.toStdString();
    const std::vector<PageFrame> frames = MeasureFrames(made.duplicates + u'/' + pdfs.front());
    EXPECT_GE(frames.size(), 2u);
    ExpectTrueFrames(frames, 0.5, true, u"ours "_s + sheet);
    pages += static_cast<int>(frames.size());
  }

  // The saved workbook as LibreOffice prints it at its stored settings. The list and tree sheets
  // are hidden in the copy converted, so that the file holds the documents' pages alone.
  const QString work = m_root.path() + u"/libreoffice"_s;
  ASSERT_TRUE(QDir().mkpath(work));
  const QString copy = work + u"/демо.xlsx"_s;
  {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(made.workbook);
    for (int i = 1; i <= book.sheetsCount(); ++i)
      if (!made.documents.contains(book.sheets(i).name()))
        book.sheets(i).setVisible(xl::XlSheetVisibility::Hidden);
    book.saveAs(copy);
  }
  const ostrim_test::pdf::Tool convert = ostrim_test::pdf::LibreOfficePdf(work, copy);
  ASSERT_EQ(convert.exitCode, 0)
      << "soffice (Debian's libreoffice-calc-nogui, scripts/install-deps) did not convert";
  const QString pdf = work + u"/демо.pdf"_s;
  ASSERT_TRUE(QFileInfo::exists(pdf));
  // One page per formed sheet: no sheet split in two, no page of the columns beyond Z.
  const std::vector<PageFrame> frames = MeasureFrames(pdf);
  EXPECT_EQ(static_cast<int>(frames.size()), pages);
  ExpectTrueFrames(frames, 2, true, u"LibreOffice"_s);
  // Stamp fields whose list cells are empty print nothing, neither 0 nor the date of day 0.
  for (int n = 1; n <= static_cast<int>(frames.size()); ++n) {
    const QStringList words = ostrim_test::pdf::PageText(pdf, n).split(QRegularExpression(u"\\s+"_s));
    EXPECT_FALSE(words.contains(u"0"_s)) << "page " << n;
    EXPECT_FALSE(words.contains(u"30.12.99"_s)) << "page " << n;
  }
}

TEST_F(DemoPrint, FormingAndDisbandingGiveTheSpecificationBack) {
  const QString spec = sample_project::SpecificationSheet();
  const auto cells = [&] {
    xl::Application app;
    return Cells(app.openWorkbook(made.workbook).sheets(spec));
  };
  const QStringList before = cells();
  ASSERT_GT(before.size(), 100);
  Outcome o = RunOn(u"-form"_s, made.workbook, spec);
  ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_NE(cells(), before);
  o = RunOn(u"-disb"_s, made.workbook, spec);
  ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(cells(), before);
}

// Forming makes hundreds of formats and disbanding leaves them unused in the workbook's pool; the
// file holds only those its cells show, so forming again leaves it where one forming did.
TEST_F(DemoPrint, FormingAgainLeavesTheFileItsNumberOfFormats) {
  const QString spec = sample_project::SpecificationSheet();
  const size_t sample = FileFormats(made.workbook);
  Outcome o = RunOn(u"-form"_s, made.workbook, spec);
  ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  const size_t once = FileFormats(made.workbook);
  EXPECT_GT(once, sample);
  for (const QString& step : {u"-disb"_s, u"-form"_s}) {
    o = RunOn(step, made.workbook, spec);
    ASSERT_EQ(o.exitCode, frame::kExitOk) << step.toStdString() << ": " << o.err.toStdString();
  }
  EXPECT_LE(FileFormats(made.workbook), once + 2) << "one forming left " << once;
}

}  // namespace
