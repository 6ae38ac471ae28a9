#include <gtest/gtest.h>

#include "frame/CommandLine.h"
#include "platform/spreadsheet/StartOptions.h"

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
    // Only the switches that contain "-pdf", "-ra" or "-rd" are batch.
    const QString s = table[i].text;
    EXPECT_EQ(table[i].batch, s == u"-ra" || s == u"-rd" || s == u"-pdf" || s == u"-pdf2");
  }
}

TEST(CommandLine, FirstContainedSwitchWins) {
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
      // Contained anywhere as text: a switch inside a longer word still counts.
      {"xx-formyy", Operation::Form, false},
      {"-form -pdf", Operation::Form, true},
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
  struct Case {
    QStringList args;
    QStringList workbooks;
    QString sheet, select;
    Operation operation;
    bool batch;
  } cases[] = {
      {{"--workbook", "/tmp/проект-db/book.xlsx"},
       {"/tmp/проект-db/book.xlsx"},
       {},
       {},
       Operation::Title,
       false},
      {{"--workbook=/tmp/a-pdf.xlsx", "-form"}, {"/tmp/a-pdf.xlsx"}, {}, {}, Operation::Form, false},
      {{"-pdf", "--workbook", "/a-db.xlsx", "--sheet", "-tree", "--select", "A1:B2"},
       {"/a-db.xlsx"},
       "-tree",
       "A1:B2",
       Operation::Pdf,
       true},
      {{"--workbook", "a.xlsx", "--workbook", "b.xlsx", "-db"},
       {"a.xlsx", "b.xlsx"},
       {},
       {},
       Operation::Picker,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(u' ').toStdString());
    const xl::TakenOptions taken = xl::TakeStartOptions(c.args);
    EXPECT_TRUE(taken.error.isEmpty());
    EXPECT_EQ(taken.options.workbooks, c.workbooks);
    EXPECT_EQ(taken.options.sheet, c.sheet);
    EXPECT_EQ(taken.options.select, c.select);
    const QString line = frame::CommandLineText(taken.rest);
    EXPECT_EQ(frame::SwitchOperation(line), c.operation);
    EXPECT_EQ(frame::IsBatch(line), c.batch);
  }
}

TEST(StartOptions, OptionWithoutValueIsAnError) {
  for (const QStringList& args : {QStringList{"-pdf", "--workbook"}, QStringList{"--sheet="}}) {
    SCOPED_TRACE(args.join(u' ').toStdString());
    EXPECT_FALSE(xl::TakeStartOptions(args).error.isEmpty());
  }
}

TEST(StartOptions, MissingWorkbookNamesTheFirstAbsentFile) {
  xl::StartOptions options;
  EXPECT_TRUE(xl::MissingWorkbook(options).isEmpty());
  options.workbooks = {QStringLiteral("/nonexistent/книга.xlsx")};
  EXPECT_EQ(xl::MissingWorkbook(options), u"/nonexistent/книга.xlsx");
}

}  // namespace
