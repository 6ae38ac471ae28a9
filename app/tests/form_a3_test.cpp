// An A3 register formed by the real program ("-form", "-fpdf"), run as a separate process,
// headless, on a workbook made here with the engine: the register of purchased items laid by the
// new-sheet routine of its kind, listed on "список" with its first sheet number 1, 60 content
// rows. The formed sheets, their numbers and breaks, our PDF and LibreOffice's print-out of the
// saved workbook, each page measured by testsupport/measure_frames.py; and the runs whose forming
// reports a failure.

#include "app/tests/DocumentWorkbook.h"
#include "app/tests/ProgramRun.h"

#include <set>

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Outcome;
namespace pdf = ostrim_test::pdf;

const QString kRegister = u"АБВГ.301261.001ВП"_s;

class FormA3 : public ostrim_test::ProgramRun {
 protected:
  FormA3() : ProgramRun(u"form-a3"_s, ostrim_test::Stdin::Null, 300000) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    // Beside its sample database, so that the run has nothing to say but forming's own words.
    ASSERT_TRUE(QFile::copy(testsupport::binDir() + u"/BAZA.sqlite"_s, m_folder + u"/BAZA.sqlite"_s));
    m_project = m_root.path() + u"/РАЗРАБОТКА/Изделие"_s;
    m_duplicates = m_project + u"/ДУБЛИКАТЫ/Конструкторы"_s;
    ASSERT_TRUE(QDir().mkpath(m_duplicates));
    ASSERT_TRUE(QDir().mkpath(m_project + u"/Конструкторы"_s));
    m_workbook = m_project + u"/Конструкторы/Изделие.xlsx"_s;
  }

  // The register `sod` with `rows` content rows (and `more` typed afterwards), listed on
  // "список"; saved as the workbook of the project.
  void MakeRegister(qint32 sod, int rows, const std::function<void(const xl::Worksheet&)>& more = {}) {
    ASSERT_FALSE(ostrim_test::MakeRegisterWorkbook(m_workbook, kRegister, sod, rows, more).isEmpty());
  }

  QString m_project, m_duplicates, m_workbook;
};

QString Text(const xl::Worksheet& ws, const QString& a1) {
  return ws.range(a1).text().value_or(u"<mixed>"_s);
}

std::vector<int> ManualBreaks(const xl::Worksheet& ws) {
  auto store = ws.bookRef().lock();
  const std::set<int>& rows = ws.sheetStore(*store).breaks.rows;
  return std::vector<int>(rows.begin(), rows.end());
}

TEST_F(FormA3, RegisterOfPurchasedItemsOnItsSheetsOnPaperAndInLibreOffice) {
  MakeRegister(DocumentState::VPA_EDIT, 60);
  const Outcome o = RunOn(u"-form"_s, m_workbook, kRegister);
  ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(o.err, QString());
  EXPECT_TRUE(CommonLog().contains(u"сформировано "_s)) << CommonLog().toStdString();
  {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(m_workbook).sheets(kRegister);
    clsOstrim ostrim;
    EXPECT_EQ(ostrim.StateOfDocument(ws), DocumentState::VPA_FORM);
    // Three content sheets and the change-registration sheet, each ending in its line under the
    // frame.
    for (int end : {36, 71, 106}) EXPECT_EQ(Text(ws, u"AH%1"_s.arg(end)), u"Копировал"_s) << end;
    EXPECT_EQ(Text(ws, u"M141"_s), u"Копировал"_s);
    EXPECT_EQ(Text(ws, u"C107"_s), u"Лист регистрации изменений"_s);
    for (int i = 1; i <= 28; ++i) {
      if (i <= 22) {
        EXPECT_EQ(Text(ws, u"C%1"_s.arg(2 + i)), QString::number(i));
      }
      EXPECT_EQ(Text(ws, u"C%1"_s.arg(38 + i)), QString::number(i));
      EXPECT_EQ(Text(ws, u"C%1"_s.arg(73 + i)), QString::number(i));
    }
    EXPECT_TRUE(ws.range(u"AQ32"_s).formulaR1C1().startsWith(u"=список!R"_s))
        << ws.range(u"AQ32"_s).formulaR1C1().toStdString();
    EXPECT_EQ(Text(ws, u"AQ32"_s), u"1"_s);
    EXPECT_EQ(ws.range(u"AS32"_s).formula(), u"=SUM(AQ32,3)"_s);
    EXPECT_EQ(Text(ws, u"AS32"_s), u"4"_s);
    EXPECT_EQ(ws.range(u"AT69"_s).formula(), u"=SUM(AQ32,1)"_s);
    EXPECT_EQ(ws.range(u"AT104"_s).formula(), u"=SUM(AQ32,2)"_s);
    EXPECT_EQ(ws.range(u"Z139"_s).formula(), u"=SUM(AQ32,3)"_s);
    EXPECT_TRUE(ws.range(u"O110"_s).formula().contains(u"AS32"_s))
        << ws.range(u"O110"_s).formula().toStdString();
    std::vector<int> breaks = ManualBreaks(ws);
    if (!breaks.empty() && breaks.back() == 142) breaks.pop_back();  // after the last page: prints nothing
    EXPECT_EQ(breaks, (std::vector<int>{37, 72, 107}));
    const xl::PageSetup setup = ws.pageSetup();
    EXPECT_EQ(setup.printArea(), u"$A:$AT"_s);
    EXPECT_EQ(setup.orientation(), xl::XlPageOrientation::Landscape);
    EXPECT_EQ(setup.paperSize(), static_cast<int>(xl::XlPaperSize::A3));
  }

  // Our PDF: formed again and exported into the project's duplicates.
  const Outcome exported = RunOn(u"-fpdf"_s, m_workbook, kRegister);
  ASSERT_EQ(exported.exitCode, frame::kExitOk) << exported.err.toStdString();
  const QStringList pdfs = QDir(m_duplicates).entryList({kRegister + u" *.pdf"_s}, QDir::Files);
  ASSERT_EQ(pdfs.size(), 1);
  const QString ours = m_duplicates + u'/' + pdfs.front();
  ASSERT_TRUE(pdf::ToolsPresent());
  const pdf::Info info = pdf::ReadInfo(ours);
  EXPECT_EQ(info.pages, 4);
  EXPECT_NEAR(info.width, 1190.55, 0.5);
  EXPECT_NEAR(info.height, 841.89, 0.5);
  const std::vector<pdf::PageFrame> frames = pdf::MeasureFrames(ours);
  ASSERT_EQ(frames.size(), 4u);
  pdf::ExpectTrueFrames({frames.begin(), frames.begin() + 3}, 0.5, true, u"ours, A3 sheets"_s, pdf::kA3);
  pdf::ExpectTrueFrames({frames.begin() + 3, frames.end()}, 0.5, true, u"ours, change registration"_s,
                        pdf::kA4OnA3);

  // LibreOffice prints the saved workbook at its stored settings, the list sheet hidden.
  const QString work = m_root.path() + u"/libreoffice"_s;
  ASSERT_TRUE(QDir().mkpath(work));
  const QString copy = work + u"/ведомость.xlsx"_s;
  {
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(m_workbook);
    for (int i = 1; i <= book.sheetsCount(); ++i)
      if (book.sheets(i).name() != kRegister) book.sheets(i).setVisible(xl::XlSheetVisibility::Hidden);
    book.saveAs(copy);
  }
  const pdf::Tool convert = pdf::LibreOfficePdf(work, copy);
  ASSERT_EQ(convert.exitCode, 0)
      << "soffice (Debian's libreoffice-calc-nogui, scripts/install-deps) did not convert";
  const QString theirs = work + u"/ведомость.pdf"_s;
  const std::vector<pdf::PageFrame> printed = pdf::MeasureFrames(theirs);
  ASSERT_EQ(printed.size(), 4u);
  pdf::ExpectTrueFrames({printed.begin(), printed.begin() + 3}, 2, true, u"LibreOffice, A3 sheets"_s,
                        pdf::kA3);
  pdf::ExpectTrueFrames({printed.begin() + 3, printed.end()}, 2, true, u"LibreOffice, change registration"_s,
                        pdf::kA4OnA3);
  // Stamp fields whose list cells are empty print nothing.
  for (int n = 1; n <= 4; ++n) {
    const QStringList words = pdf::PageText(theirs, n).split(QRegularExpression(u"\\s+"_s));
    EXPECT_FALSE(words.contains(u"0"_s)) << "page " << n;
    EXPECT_FALSE(words.contains(u"30.12.99"_s)) << "page " << n;
  }
}

// A failure while the sheets are laid (the register reaches the worksheet's last row, so no
// further sheet has room) is said once; nothing is logged as formed and the run ends with 1. A
// quantity the totals refuse is said too, and forming goes on: the user's entry to mend, not a
// failure of forming.
TEST_F(FormA3, FailuresOnTheWayAreSaid) {
  MakeRegister(DocumentState::DP_EDIT, 10, [](const xl::Worksheet& ws) {
    ws.cells(xl::kMaxRows - 12, 2).setValueLiteral(u"в самом низу"_s);
  });
  Outcome o = RunOn(u"-form"_s, m_workbook, kRegister);
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_EQ(o.err.count(u"Forming:"_s), 1) << o.err.toStdString();
  EXPECT_FALSE(CommonLog().contains(u"сформировано"_s)) << CommonLog().toStdString();

  MakeRegister(DocumentState::VPA_EDIT, 5, [](const xl::Worksheet& ws) {
    ws.range(u"G3"_s).setValue(1);
    ws.range(u"J3"_s).setValueLiteral(u"=1+"_s);
    ws.range(u"J4"_s).setValueLiteral(u"итого"_s);
  });
  o = RunOn(u"-form"_s, m_workbook, kRegister);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(o.err.count(u"VP_Summing: "_s), 1) << o.err.toStdString();
  EXPECT_TRUE(CommonLog().contains(u"сформировано "_s)) << CommonLog().toStdString();
  xl::Application app;
  clsOstrim ostrim;
  EXPECT_EQ(ostrim.StateOfDocument(app.openWorkbook(m_workbook).sheets(kRegister)), DocumentState::VPA_FORM);
}

// A stray point far below the ten rows of a register: forming lays the sheets down to it, as it
// did, and says once where it starts and on which sheet it stands: in a batch run on the
// terminal, the run still ending with 0.
TEST_F(FormA3, ContentFarBelowTheTableIsSaid) {
  MakeRegister(DocumentState::VPA_EDIT, 10,
               [](const xl::Worksheet& ws) { ws.range(u"K3000"_s).setValueLiteral(u"."_s); });
  const Outcome o = RunOn(u"-form"_s, m_workbook, kRegister);
  EXPECT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
  EXPECT_EQ(o.err.count(u"Содержимое ниже пропуска из 15 и более пустых строк начинается в ячейке K3000; "
                        u"оно размещено на листе 108."_s),
            1)
      << o.err.toStdString();
  EXPECT_EQ(o.err.count(u"Содержимое"_s), 1) << o.err.toStdString();
  EXPECT_TRUE(CommonLog().contains(u"сформировано "_s)) << CommonLog().toStdString();
}

}  // namespace
