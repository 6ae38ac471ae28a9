#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "frame/CommandLine.h"

#include "platform/spreadsheet/RunningApplication.h"

namespace {

using frame::Operation;

TEST(CommandLine, TableHoldsTheSeventeenSwitchesInTestOrder) {
  const char* order[] = {"-tit", "-db",    "-newspa", "-newspb", "-disb",  "-form", "-split", "-ra", "-rd",
                         "-del", "-renum", "-tree",   "-vn",     "-fpdf2", "-fpdf", "-pdf2",  "-pdf"};
  const auto table = frame::SwitchTable();
  ASSERT_EQ(table.size(), std::size(order));
  for (size_t i = 0; i < table.size(); ++i) {
    SCOPED_TRACE(order[i]);
    EXPECT_EQ(table[i].text, QString::fromLatin1(order[i]));
    // Only "-pdf", "-pdf2", "-ra" and "-rd" are batch.
    const QString s = table[i].text;
    EXPECT_EQ(table[i].batch, s == u"-ra" || s == u"-rd" || s == u"-pdf" || s == u"-pdf2");
  }
}

TEST(CommandLine, FirstSwitchAmongTheArgumentsWins) {
  struct Case {
    const char* line;
    Operation operation;
    bool batch;
  } cases[] = {
      {"-PDF", Operation::Pdf, true},
      {"-pdf", Operation::Pdf, true},
      {"-pdf2", Operation::PdfDated, true},
      {"-fpdf2", Operation::FormPdfDated, false},
      {"-fpdf", Operation::FormPdf, false},
      {"-FPdf", Operation::FormPdf, false},
      {"-pdf -tit", Operation::Title, true},
      {"-tit -pdf", Operation::Title, true},
      {"-ra", Operation::RowsAdd, true},
      {"-rd", Operation::RowsDelete, true},
      {"-renum", Operation::Renumber, false},
      {"-db", Operation::Picker, false},
      {"-newspa", Operation::NewSpecA, false},
      {"-newspb", Operation::NewSpecB, false},
      {"-disb", Operation::Disband, false},
      {"-form", Operation::Form, false},
      {"-split", Operation::Split, false},
      {"-del", Operation::Delete, false},
      {"-tree", Operation::Tree, false},
      {"-vn", Operation::CarrierList, false},
      {"", Operation::Title, false},
      {"-unknown", Operation::Title, false},
      {"/x", Operation::Title, false},
      {"-form -pdf", Operation::Form, true},
      {"-Pdf2", Operation::PdfDated, true},
      {"-RD", Operation::RowsDelete, true},
      // Only a whole argument is a switch: a word or a file name that holds one is none.
      {"xx-formyy", Operation::Title, false},
      {"notes-delivery", Operation::Title, false},
      {"cable-rd.xlsx", Operation::Title, false},
      {"report-pdf2.txt", Operation::Title, false},
      {"-pdfx", Operation::Title, false},
      {"notes-delivery -pdf", Operation::Pdf, true},
      {"cable-rd.xlsx -form", Operation::Form, false},
      {"\"-del me\" -split", Operation::Split, false},
      {"\"-pdf\"", Operation::Pdf, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const QString line = QString::fromLatin1(c.line);
    EXPECT_EQ(frame::SwitchOperation(line), c.operation);
    EXPECT_EQ(frame::IsBatch(line), c.batch);
  }
  EXPECT_EQ(frame::FindSwitch(QStringLiteral("-unknown")), nullptr);
  ASSERT_NE(frame::FindSwitch(QStringLiteral("-PDF")), nullptr);
  EXPECT_EQ(frame::FindSwitch(QStringLiteral("-PDF"))->text, u"-pdf");
}

// The arguments survive their command line text: a blank or a quote inside one stays in it.
TEST(CommandLine, ArgumentsComeBackFromTheirText) {
  const QStringList cases[] = {
      {},
      {QStringLiteral("-pdf")},
      {QStringLiteral("notes -del"), QStringLiteral("-form")},
      {QStringLiteral("a \"b\" c"), QString(), QStringLiteral("-PDF")},
      {QStringLiteral("tab\there")},
  };
  for (const QStringList& arguments : cases) {
    SCOPED_TRACE(arguments.join(u'|').toStdString());
    EXPECT_EQ(frame::CommandLineArguments(frame::CommandLineText(arguments)), arguments);
  }
  // One argument holding a blank and a switch is no switch.
  EXPECT_EQ(frame::SwitchOperation(frame::CommandLineText({QStringLiteral("notes -del")})), Operation::Title);
}

// The spreadsheet window is shown for the runs that open the program's windows, never for the
// one-shot and batch switches, which end by themselves.
TEST(CommandLine, RunsThatOpenTheProgramsWindows) {
  struct Case {
    const char* line;
    bool windows;
  } cases[] = {
      {"", true},       {"-tit", true},   {"-db", true},     {"-newspa", true},    {"-newspb", true},
      {"-disb", false}, {"-form", false}, {"-split", false}, {"-del", false},      {"-renum", false},
      {"-tree", false}, {"-vn", false},   {"-fpdf2", false}, {"-fpdf", false},     {"-ra", false},
      {"-rd", false},   {"-pdf2", false}, {"-pdf", false},   {"-tit -pdf", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(frame::OpensWindows(QString::fromLatin1(c.line)), c.windows);
  }
}

TEST(CommandLine, ClosingLineOfEachSwitch) {
  using frame::ClosingLine;
  for (const auto& s : frame::SwitchTable()) {
    SCOPED_TRACE(s.text.toStdString());
    ClosingLine expected = ClosingLine::AfterOperation;
    if (s.text == u"-tit") expected = ClosingLine::ByEndWatcher;
    if (s.text == u"-db" || s.text == u"-ra" || s.text == u"-rd") expected = ClosingLine::None;
    if (s.text == u"-newspa" || s.text == u"-newspb") expected = ClosingLine::BeforePicker;
    EXPECT_EQ(s.closing, expected);
  }
}

// The platform's options go before the switches are looked for.
TEST(StartOptions, TakenOutBeforeTheSwitches) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("проект-db")));
  const QString a = dir.filePath(QStringLiteral("проект-db/book.xlsx"));
  const QString b = dir.filePath(QStringLiteral("a-pdf.xlsx"));
  for (const QString& file : {a, b}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Case {
    QStringList args;
    QStringList workbooks;
    QString sheet, select;
    Operation operation;
    bool batch;
  } cases[] = {
      {{"--workbook", a}, {a}, {}, {}, Operation::Title, false},
      {{"--workbook=" + b, "-form"}, {b}, {}, {}, Operation::Form, false},
      {{"-pdf", "--workbook", a, "--sheet", "-tree", "--select", "A1:B2"},
       {a},
       "-tree",
       "A1:B2",
       Operation::Pdf,
       true},
      {{"--workbook", a, "--workbook", b, "-db"}, {a, b}, {}, {}, Operation::Picker, false},
      // A workbook named alone, as a file manager passes it, is no switch: "a-pdf.xlsx" is not "-pdf".
      {{b}, {b}, {}, {}, Operation::Title, false},
      {{"-form", b}, {b}, {}, {}, Operation::Form, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    QStringList rest = c.args;
    const xl::ApplicationOptions options = xl::takeApplicationOptions(rest);
    EXPECT_EQ(options.workbooks, c.workbooks);
    EXPECT_EQ(options.sheet, c.sheet);
    EXPECT_EQ(options.select, c.select);
    const QString line = frame::CommandLineText(rest);
    EXPECT_EQ(frame::SwitchOperation(line), c.operation);
    EXPECT_EQ(frame::IsBatch(line), c.batch);
  }
}

}  // namespace
