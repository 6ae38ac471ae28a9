// The group specification formed by the real program ("-fpdf", "-form", "-pdf", "-disb"), run as
// a separate process, headless, on a workbook of a project tree made here with the engine: the
// formed sheets, the PDF's pages and frames, LibreOffice's print-out of the saved workbook, the
// way back by disbanding, a failure while the sheets are laid, and executions beyond the tenth
// formed on sheets of their own.

#include "app/tests/ProgramRun.h"

#include "attributes/clsAttDoc.h"
#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "platform/settings/SettingsStore.h"
#include "platform/spreadsheet/Names.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "testsupport/CellTexts.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Outcome;
using ostrim_test::pdf::MeasureFrames;
using ostrim_test::pdf::PageFrame;

const QString kSheet = u"АБВГ.301261.001"_s;

std::vector<int> ManualRowBreaks(const xl::Worksheet& ws) {
  std::vector<int> rows;
  const xl::PageBreaks breaks = ws.hPageBreaks();
  for (int i = 1; i <= breaks.count(); ++i)
    if (breaks.item(i).type() == xl::XlPageBreak::Manual) rows.push_back(breaks.item(i).position());
  return rows;
}

// The cells of the content rows 7..46 of the data-entry layout, columns A to P.
QStringList Contents(const xl::Worksheet& ws) { return testsupport::CellTexts(ws, 7, 1, 46, 16); }

class FormGroupSpecification : public ostrim_test::ProgramRun {
 protected:
  FormGroupSpecification() : ProgramRun(u"form-spb"_s, ostrim_test::Stdin::Null, 300000) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    const QString project = m_root.path() + u"/РАЗРАБОТКА/Изделие"_s;
    m_duplicates = project + u"/ДУБЛИКАТЫ/Конструкторы"_s;
    ASSERT_TRUE(QDir().mkpath(m_duplicates));
    ASSERT_TRUE(QDir().mkpath(project + u"/Конструкторы"_s));
    m_workbook = project + u"/Конструкторы/Изделие.xlsx"_s;
  }
  void TearDown() override { platform::settings::remove(u"ostrim"_s, u"Settings"_s, u"AddLR"_s); }

  // A group specification laid by the kind's new-sheet routine: `executions` executions, their
  // numbers «01»... in row 2, 40 content rows from row 7 with a quantity of every execution (a
  // further execution e holding e + i in row 6 + i), its list row (first sheet 1); `change`
  // makes further changes to it before it is saved.
  void MakeWorkbook(int executions = 10, const std::function<void(const xl::Worksheet&)>& change = {}) {
    xl::Application app;
    const xl::Workbook book = app.addWorkbook();
    const xl::Worksheet ws = book.sheets(1);
    ws.setName(kSheet);
    clsOstrim ostrim;
    ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPB_EDIT, u"Arial"_s, false, executions));
    for (int e = 1; e <= executions; ++e)
      ws.cells(2, e <= 10 ? 5 + e : 6 + e).setValueLiteral(u"%1"_s.arg(e, 2, 10, QChar(u'0')));
    for (int i = 1; i <= 40; ++i) {
      const int r = 6 + i;
      ws.cells(r, 4).setValueLiteral(u"АБВГ.7111%1"_s.arg(i, 2, 10, QChar(u'0')));
      ws.cells(r, 5).setValueLiteral(u"Деталь %1"_s.arg(i));
      for (int c = 6; c <= 15; ++c) ws.cells(r, c).setValue((i + c) % 3 + 1);
      for (int e = 11; e <= executions; ++e) ws.cells(r, 6 + e).setValue(e + i);
    }
    ws.range(u"P10"_s).setFormula(u"=F10+G10"_s);
    if (change) change(ws);
    bool events = false;
    ASSERT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
    clsAttDoc ad;
    ad.aOboz(kSheet);
    ad.aNaim(u"Блок питания"_s);
    ad.aPage(u"1"_s);
    std::optional<xl::Worksheet> sheet = ws;
    ostrim.AttribsToSPIS(sheet, ad, u"Arial"_s, false);
    ws.activate();
    book.saveAs(m_workbook);
  }

  // The saved workbook as LibreOffice prints it at its stored settings, the list sheet hidden in
  // the copy converted.
  std::vector<PageFrame> LibreOfficePrintOut(const QString& name) {
    const QString work = m_root.path() + u"/libreoffice-"_s + name;
    EXPECT_TRUE(QDir().mkpath(work));
    const QString copy = work + u"/"_s + name + u".xlsx"_s;
    {
      xl::Application app;
      const xl::Workbook book = app.openWorkbook(m_workbook);
      for (int i = 1; i <= book.sheetsCount(); ++i)
        if (book.sheets(i).name() != kSheet) book.sheets(i).setVisible(xl::XlSheetVisibility::Hidden);
      book.saveAs(copy);
    }
    const ostrim_test::pdf::Tool convert = ostrim_test::pdf::LibreOfficePdf(work, copy);
    EXPECT_EQ(convert.exitCode, 0)
        << "soffice (Debian's libreoffice-calc-nogui, scripts/install-deps) did not convert";
    return MeasureFrames(work + u"/"_s + name + u".pdf"_s);
  }

  // The one PDF the program exported into the duplicates folder, checked to have `pages` A4
  // landscape pages; empty when there is not exactly one.
  QString LandscapePdf(int pages) {
    const QStringList pdfs = QDir(m_duplicates).entryList({kSheet + u" *.pdf"_s}, QDir::Files);
    EXPECT_EQ(pdfs.size(), 1);
    if (pdfs.size() != 1) return QString();
    const QString pdf = m_duplicates + u'/' + pdfs.front();
    const ostrim_test::pdf::Info info = ostrim_test::pdf::ReadInfo(pdf);
    EXPECT_EQ(info.pages, pages);
    EXPECT_NEAR(info.width, 841.89, 0.5);
    EXPECT_NEAR(info.height, 595.28, 0.5);
    return pdf;
  }

  QString m_workbook, m_duplicates;
};

// Formed by "-fpdf" with and without the change-registration sheet: the sheets, stamps and
// numbers in place, the PDF's landscape pages with every frame at its true size, LibreOffice's
// print-out of the saved workbook one page a sheet with the frames within 2 mm; "-disb" gives the
// content back.
TEST_F(FormGroupSpecification, IsFormedAtItsTrueSizeAndDisbandedBack) {
  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  const struct Case {
    const char* name;
    bool lr;
    int pages, cFr, cPr;
    QString first, countCell, countFormula, sheet2, sheet2Formula, sheet3, sheet3Formula, heading, docName,
        printArea;
  } cases[] = {
      {"lr", true, 4, 2, 30, u"G5"_s, u"AE23"_s, u"=SUM(AC23,3)"_s, u"AF51"_s, u"=SUM(AC23,1)"_s, u"AF77"_s,
       u"=SUM(AC23,2)"_s, u"U3"_s, u"=\"$Q$22:$Y$26\""_s, u"$A:$AF"_s},
      {"no-lr", false, 3, 1, 29, u"F5"_s, u"AD23"_s, u"=SUM(AB23,2)"_s, u"AE51"_s, u"=SUM(AB23,1)"_s,
       u"AE77"_s, u"=SUM(AB23,2)"_s, u"T3"_s, u"=\"$P$22:$X$26\""_s, u"$A:$AE"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.lr) platform::settings::write(u"ostrim"_s, u"Settings"_s, u"AddLR"_s, u"0"_s);
    MakeWorkbook();
    QStringList before;
    {
      xl::Application app;
      before = Contents(app.openWorkbook(m_workbook).sheets(kSheet));
    }
    const Outcome o = RunOn(u"-fpdf"_s, m_workbook, kSheet);
    ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_TRUE(CommonLog().contains(u"сформировано "_s));

    {
      xl::Application app;
      const xl::Worksheet ws = app.openWorkbook(m_workbook).sheets(kSheet);
      clsOstrim ostrim;
      std::optional<xl::Worksheet> sheet = ws;
      qint32 headRows = 0, cFr = 0, cPr = 0, rows1 = 0;
      EXPECT_EQ(ostrim.StateOfDocument(sheet, headRows, cFr, cPr, rows1), DocumentState::SPB_FORM);
      EXPECT_EQ(cFr, c.cFr);
      EXPECT_EQ(cPr, c.cPr);
      const int by = c.lr ? 1 : 0;
      const auto at = [&](int row, int col) { return ws.cells(row, col + by); };
      EXPECT_EQ(at(5, 6).text(), u"АБВГ.711101"_s);
      EXPECT_EQ(at(12, 6).text(), u"АБВГ.711108"_s);
      EXPECT_EQ(at(32, 6).text(), u"АБВГ.711109"_s);
      EXPECT_EQ(at(58, 6).text(), u"АБВГ.711126"_s);
      EXPECT_EQ(at(72, 6).text(), u"АБВГ.711140"_s);
      EXPECT_TRUE(at(23, 28).formulaR1C1().startsWith(u"=список!R"_s));
      EXPECT_EQ(at(23, 28).text(), u"1"_s);
      EXPECT_EQ(ws.range(c.countCell).formula(), c.countFormula);
      EXPECT_EQ(ws.range(c.countCell).text(), QString::number(c.pages));
      EXPECT_EQ(ws.range(c.sheet2).formula(), c.sheet2Formula);
      EXPECT_EQ(ws.range(c.sheet3).formula(), c.sheet3Formula);
      if (c.lr) {
        EXPECT_EQ(ws.range(u"B117"_s).formula(), u"=SUM(AC23,3)"_s);
        EXPECT_EQ(ws.range(u"B117"_s).text(), u"4"_s);
      }
      EXPECT_EQ(ws.range(c.heading).text(), kSheet + u"-"_s);
      EXPECT_EQ(ws.names().find(u"DocName"_s)->refersTo(), c.docName);
      EXPECT_EQ(ws.pageSetup().printArea(), c.printArea);
      const std::vector<int> breaks = ManualRowBreaks(ws);
      ASSERT_GE(breaks.size(), 2u);
      EXPECT_EQ(breaks[0], 28);
      EXPECT_EQ(breaks[1], 54);
      if (c.lr) {
        EXPECT_EQ(breaks, (std::vector<int>{28, 54, 80}));
      }
    }

    // Our PDF.
    const QString pdf = LandscapePdf(c.pages);
    ASSERT_FALSE(pdf.isEmpty());
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(ostrim_test::pdf::PageText(pdf, n).contains(kSheet)) << n;
    const std::vector<PageFrame> ours = MeasureFrames(pdf);
    EXPECT_EQ(int(ours.size()), c.pages);
    ostrim_test::pdf::ExpectTrueFrames(ours, 0.5, false, u"ours "_s + c.name, ostrim_test::pdf::kTurned);

    // LibreOffice's print-out of the saved workbook: one page a sheet, the frames within 2 mm.
    const std::vector<PageFrame> theirs = LibreOfficePrintOut(QString::fromUtf8(c.name));
    EXPECT_EQ(int(theirs.size()), c.pages);
    ostrim_test::pdf::ExpectTrueFrames(theirs, 2, false, u"LibreOffice "_s + c.name,
                                       ostrim_test::pdf::kTurned);

    // Disbanded, the content is back.
    ASSERT_EQ(RunOn(u"-disb"_s, m_workbook, kSheet).exitCode, frame::kExitOk);
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(m_workbook).sheets(kSheet);
    clsOstrim ostrim;
    EXPECT_EQ(ostrim.StateOfDocument(ws), DocumentState::SPB_EDIT);
    EXPECT_EQ(Contents(ws), before);
    EXPECT_EQ(ManualRowBreaks(ws), std::vector<int>());
    QFile::remove(pdf);
    platform::settings::remove(u"ostrim"_s, u"Settings"_s, u"AddLR"_s);
  }
}

// Positions renumbered on the formed sheet ("-renum" writes the number of the row under the
// heading of every further sheet, whose execution numbers read as quantities, into its item
// caption), then formed again and disbanded: every content row comes back, those of the further
// sheets too.
TEST_F(FormGroupSpecification, RenumberedWhileFormedItKeepsEveryRowFormedAgain) {
  MakeWorkbook();
  QStringList before;
  {
    xl::Application app;
    before = testsupport::CellTexts(app.openWorkbook(m_workbook).sheets(kSheet), 7, 4, 46, 5);
  }
  for (const QString& sw : {u"-form"_s, u"-renum"_s, u"-form"_s, u"-disb"_s}) {
    const Outcome o = RunOn(sw, m_workbook, kSheet);
    ASSERT_EQ(o.exitCode, frame::kExitOk) << sw.toStdString() << ": " << o.err.toStdString();
  }
  xl::Application app;
  EXPECT_EQ(testsupport::CellTexts(app.openWorkbook(m_workbook).sheets(kSheet), 7, 4, 46, 5), before);
}

// A failure while the sheets are laid: the program says it ("FormingSPB:"), logs no forming and
// ends with the failure exit code.
TEST_F(FormGroupSpecification, AFailureWhileTheSheetsAreLaidIsNoForming) {
  // A row near the sheet's end that has a height of its own: the rows the first sheet inserts
  // still fit, those of the second sheet would push it off the sheet.
  MakeWorkbook(10, [](const xl::Worksheet& ws) { ws.rows(1048560).setRowHeight(30); });
  const Outcome o = RunOn(u"-form"_s, m_workbook, kSheet);
  EXPECT_EQ(o.exitCode, frame::kExitFailed) << o.err.toStdString();
  EXPECT_TRUE(o.err.contains(u"FormingSPB:"_s)) << o.err.toStdString();
  EXPECT_FALSE(CommonLog().contains(u"сформировано"_s));
}

// Twenty-five executions formed by "-form" and exported by "-pdf", without the change-registration
// sheet and with the default settings (it comes after sheet 9, every column one further right):
// executions 11 to 20 on sheets 4-6 and 21 to 25 on 7-9, their numbers in those sheets' heading,
// the note on the first sheet, one landscape page a sheet.
TEST_F(FormGroupSpecification, FurtherExecutionsAreFormedOnSheetsOfTheirOwn) {
  ASSERT_TRUE(ostrim_test::pdf::ToolsPresent());
  const struct Case {
    const char* name;
    bool lr;
    int pages;
    QString countCell, countFormula;
  } cases[] = {
      {"no-lr", false, 9, u"AD23"_s, u"=SUM(AB23,8)"_s},
      {"default", true, 10, u"AE23"_s, u"=SUM(AC23,9)"_s},
  };
  const int quantityColumns[] = {15, 16, 17, 19, 20, 21, 22, 23, 25, 27};  // O, P, Q, S, T, U, V, W, Y, AA
  const auto numbers = [](int first, int last) {
    QStringList out;
    for (int e = first; e <= last; ++e) out << u"%1"_s.arg(e, 2, 10, QChar(u'0'));
    while (out.size() < 10) out << QString();
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.lr) platform::settings::write(u"ostrim"_s, u"Settings"_s, u"AddLR"_s, u"0"_s);
    MakeWorkbook(25);
    const Outcome o = RunOn(u"-form"_s, m_workbook, kSheet);
    ASSERT_EQ(o.exitCode, frame::kExitOk) << o.err.toStdString();
    EXPECT_TRUE(CommonLog().contains(u"сформировано "_s));
    {
      xl::Application app;
      const xl::Worksheet ws = app.openWorkbook(m_workbook).sheets(kSheet);
      const int by = c.lr ? 1 : 0;
      const auto at = [&](int row, int col) { return ws.cells(row, col + by); };
      const struct Heading {
        int row, first, last;
      } headings[] = {{31, 1, 10},   {57, 1, 10},   {83, 11, 20},  {109, 11, 20},
                      {135, 11, 20}, {161, 21, 25}, {187, 21, 25}, {213, 21, 25}};
      for (const Heading& h : headings) {
        QStringList shown;
        for (int col : quantityColumns) shown << at(h.row, col).text().value_or(u"<mixed>"_s);
        EXPECT_EQ(shown, numbers(h.first, h.last)) << h.row;
      }
      // Execution 3 of data-entry row 10 on the first sheet, execution 13 of the same row on sheet 4
      // (below the execution-group row, which stands above the whole table).
      EXPECT_EQ(at(8, 17).text(), u"1"_s);
      EXPECT_EQ(at(88, 17).text(), u"17"_s);
      // The execution-group rows (data-entry rows 49 and 100) keep their ordinal and numbers, hidden.
      EXPECT_EQ(at(84, 6).text(), u"0"_s);
      EXPECT_EQ(at(84, 15).text(), u"11"_s);
      EXPECT_EQ(at(162, 6).text(), u"1"_s);
      EXPECT_EQ(at(84, 6).font().color(), 0xFFFFFF);
      EXPECT_EQ(at(84, 15).font().color(), 0xFFFFFF);
      EXPECT_EQ(at(13, 1).text(),
                u"Исполнения 11...20 - см. лист 4...6\n              21...25 - см. лист 7...9"_s);
      EXPECT_EQ(ws.range(c.countCell).formula(), c.countFormula);
      EXPECT_EQ(ws.range(c.countCell).text(), QString::number(c.pages));
      // Nothing of the moved executions is left right of the grid.
      EXPECT_EQ(ws.range(ws.cells(1, 32 + by), ws.cells(300, 60)).text(), QString());
      std::vector<int> breaks = ManualRowBreaks(ws);
      if (!c.lr && !breaks.empty() && breaks.back() == 236) breaks.pop_back();
      EXPECT_EQ(breaks, c.lr ? (std::vector<int>{28, 54, 80, 106, 132, 158, 184, 210, 236})
                             : (std::vector<int>{28, 54, 80, 106, 132, 158, 184, 210}));
      if (c.lr) {
        EXPECT_EQ(ws.range(u"B273"_s).formula(), u"=SUM(AC23,9)"_s);
      }
    }

    ASSERT_EQ(RunOn(u"-pdf"_s, m_workbook, kSheet).exitCode, frame::kExitOk);
    const QString pdf = LandscapePdf(c.pages);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(ostrim_test::pdf::PageText(pdf, 1).contains(u"Исполнения"_s));
    ostrim_test::pdf::ExpectTrueFrames(MeasureFrames(pdf), 0.5, false, u"ours "_s + c.name,
                                       ostrim_test::pdf::kTurned);
    // Kept beside the test program, to be looked at.
    const QString kept = testsupport::binDir() + u"/form-spb-executions-"_s + c.name + u".pdf"_s;
    QFile::remove(kept);
    QFile::copy(pdf, kept);
    QFile::remove(pdf);
    platform::settings::remove(u"ostrim"_s, u"Settings"_s, u"AddLR"_s);
  }
}

}  // namespace
