// The real program on a Russian desk: the demo's sample project formed and exported (`-fpdf`), and
// its specification renumbered (`-renum`), under ru_RU.UTF-8 give the very workbook and PDFs the
// same runs give under C.UTF-8: no number of the program follows the process locale.

#include "app/tests/ProgramRun.h"

#include <QRegularExpression>

#include "documents/tests/PdfReading.h"
#include "frame/Main.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "specification/tools/SampleProject.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::Outcome;
namespace pdf = ostrim_test::pdf;

const QString kRussian = u"ru_RU.UTF-8"_s;
const QString kC = u"C.UTF-8"_s;

// The text dump of a workbook file (sheetctl), without the cells that hold the time of a run:
// the column "ДатаВремя" of the list sheet, which the runs fill when they write a document's row.
QStringList Dump(const QString& workbook) {
  const pdf::Tool tool = pdf::Run(testsupport::binDir() + u"/sheetctl"_s, {u"dump"_s, workbook});
  EXPECT_EQ(tool.exitCode, 0) << "sheetctl dump " << workbook.toStdString();
  const QStringList lines = QString::fromUtf8(tool.out).split(u'\n');
  static const QRegularExpression heading(u"^\\s*cell ([A-Z]+)1 value text \"ДатаВремя\""_s);
  QString timeColumn;
  bool listSheet = false;
  QStringList out;
  for (const QString& line : lines) {
    if (line.startsWith(u"sheet "_s)) listSheet = line.contains(u"\"список\""_s);
    if (listSheet && timeColumn.isEmpty())
      if (const auto m = heading.match(line); m.hasMatch()) timeColumn = m.captured(1);
    if (listSheet && !timeColumn.isEmpty() &&
        QRegularExpression(u"^\\s*cell "_s + timeColumn + u"([2-9]|\\d\\d+) "_s).match(line).hasMatch())
      continue;
    out << line;
  }
  return out;
}

class LocaleRuns : public ostrim_test::ProgramRun {
 protected:
  LocaleRuns() : ProgramRun(u"locale-runs"_s, ostrim_test::Stdin::Null, 300000) {}

  void SetUp() override {
    ProgramRun::SetUp();
    if (HasFatalFailure()) return;
    CopySampleDatabaseAndTemplate();
  }

  // The sample project made afresh in a folder of the locale's own, and the switch run on each of
  // `sheets` (every document when none is named) by the program under that locale.
  sample_project::Made RunIn(const QString& locale, const QString& sw, QStringList sheets = {}) {
    const sample_project::Made made =
        sample_project::MakeSampleProject(m_root.path() + u'/' + locale.section(u'.', 0, 0), false);
    if (sheets.isEmpty()) sheets = made.documents;
    m_locale = locale;
    for (const QString& sheet : sheets) {
      const Outcome o = RunOn(sw, made.workbook, sheet);
      EXPECT_EQ(o.exitCode, frame::kExitOk) << locale.toStdString() << " " << sw.toStdString() << " "
                                            << sheet.toStdString() << ": " << o.err.toStdString();
    }
    m_locale.clear();
    return made;
  }
};

// Each document's PDF as pdftotext lays its text out.
QString PdfTexts(const sample_project::Made& made) {
  QString out;
  for (const QString& sheet : made.documents) {
    const QStringList pdfs = QDir(made.duplicates).entryList({sheet + u" *.pdf"_s}, QDir::Files);
    EXPECT_EQ(pdfs.size(), 1) << sheet.toStdString();
    for (const QString& file : pdfs)
      out += QString::fromUtf8(
          pdf::Run(u"pdftotext"_s, {u"-layout"_s, made.duplicates + u'/' + file, u"-"_s}).out);
  }
  return out;
}

TEST_F(LocaleRuns, FormingAndExportGiveTheSameWorkbookAndPdfsInTheRussianAndTheCLocale) {
  ASSERT_TRUE(pdf::ToolsPresent());
  const sample_project::Made russian = RunIn(kRussian, u"-fpdf"_s);
  const sample_project::Made plain = RunIn(kC, u"-fpdf"_s);

  const QStringList russianDump = Dump(russian.workbook);
  ASSERT_GT(russianDump.size(), 1000);
  EXPECT_EQ(russianDump, Dump(plain.workbook));

  const QString russianText = PdfTexts(russian);
  ASSERT_TRUE(russianText.contains(u"Плата управления"_s));
  EXPECT_EQ(russianText, PdfTexts(plain));
  // Position 21 is "21", sheet 1 is "1": no number carries the locale's comma twice.
  EXPECT_FALSE(russianText.contains(u",,"_s));

  // LibreOffice prints the workbook saved under ru_RU.UTF-8 with every formula's value: no "###"
  // of a formula it cannot read. (Its list sheet holds the letters as one text, "О1,,".)
  const QString work = m_root.path() + u"/libreoffice"_s;
  ASSERT_TRUE(QDir().mkpath(work));
  const QString copy = work + u"/книга.xlsx"_s;
  ASSERT_TRUE(QFile::copy(russian.workbook, copy));
  ASSERT_EQ(pdf::LibreOfficePdf(work, copy).exitCode, 0)
      << "soffice (Debian's libreoffice-calc-nogui, scripts/install-deps) did not convert";
  const QString printed =
      QString::fromUtf8(pdf::Run(u"pdftotext"_s, {u"-layout"_s, work + u"/книга.pdf"_s, u"-"_s}).out);
  ASSERT_TRUE(printed.contains(u"Плата управления"_s));
  EXPECT_FALSE(printed.contains(u"###"_s));
}

TEST_F(LocaleRuns, RenumberingNumbersEveryPositionAsInTheCLocale) {
  const QString spec = sample_project::SpecificationSheet();
  const sample_project::Made russian = RunIn(kRussian, u"-renum"_s, {spec});
  const sample_project::Made plain = RunIn(kC, u"-renum"_s, {spec});
  // The positions of the items, 1 to n down the column "Поз.".
  const auto positions = [&](const sample_project::Made& made) {
    xl::Application app;
    const xl::Worksheet ws = app.openWorkbook(made.workbook).sheets(spec);
    int column = 1;
    while (column < 30 && ws.cells(1, column).text() != u"Поз."_s) ++column;
    QStringList out;
    for (int r = 2; r <= ws.usedRange().rowsCount(); ++r)
      if (const QString text = ws.cells(r, column).text().value_or(QString()); !text.isEmpty()) out << text;
    return out;
  };
  const QStringList numbered = positions(plain);
  ASSERT_GE(numbered.size(), 8);
  for (int i = 0; i < numbered.size(); ++i) EXPECT_EQ(numbered[i], QString::number(i + 1));
  EXPECT_EQ(positions(russian), numbered);
  EXPECT_EQ(Dump(russian.workbook), Dump(plain.workbook));
}

}  // namespace
