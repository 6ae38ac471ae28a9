// Executions beyond the tenth of a group specification: moved below the table ten at a time, each
// group on sheets of its own with its numbers in their heading, the note on the first sheet that
// says where they stand; execution-group rows carried to a sheet's first row; forming, disbanding
// and forming again.

#include "documents/tests/FormingSPBFixture.h"
#include "documents/tests/PdfReading.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {

namespace {

using Access = FormingSPBTestAccess;

QString Numbers(int first, int last) {
  QStringList out;
  for (int e = first; e <= last; ++e) out << u"%1"_s.arg(e, 2, 10, QChar(u'0'));
  return out.join(u' ');
}

const QString kNote25 = u"Исполнения 11...20 - см. лист 4...6\n              21...25 - см. лист 7...9"_s;

}  // namespace

class FormingSPBExecutions : public FormingSPBFixture {
 protected:
  // Formed through the forming dispatcher, without the change-registration sheet.
  std::optional<qint32> FormedByDispatcher() {
    FormingOptions o;
    o.addLR = false;
    std::optional<xl::Worksheet> w = doc;
    return ostrim.Forming(ad, w, o, events, nullptr);
  }
  bool Disband() {
    bool noChange = false, carry = false;
    qint32 count = 0;
    std::optional<xl::Worksheet> w = doc;
    return ostrim.Disband(app, w, u"Arial"_s, false, noChange, carry, count, QStringList(), false);
  }
};

TEST(ExecutionGroups, ListsSheetReferencesAndGroupRows) {
  const struct ListCase {
    QStringList numbers;
    QString list;
  } lists[] = {
      {{u"01"_s, u"02"_s, u"03"_s, u"05"_s}, u"01...03, 05"_s},
      {{u"01"_s, u"02"_s, u"05"_s}, u"01, 02, 05"_s},
      {Numbers(11, 20).split(u' '), u"11...20"_s},
      {{u"21"_s, u"22"_s}, u"21, 22"_s},
      {{u"07"_s, u"03"_s, u"04"_s, u"05"_s}, u"07, 03...05"_s},
      {{}, QString()},
  };
  for (const ListCase& c : lists) {
    SCOPED_TRACE(c.numbers.join(u',').toStdString());
    EXPECT_EQ(Access::ExecutionsList(c.numbers), c.list);
  }

  const struct SheetCase {
    qint32 first, last;
    QString reference;
  } sheets[] = {{5, 5, u" - см. лист 5"_s}, {5, 6, u" - см. лист 5, 6"_s}, {5, 8, u" - см. лист 5...8"_s}};
  for (const SheetCase& c : sheets) {
    SCOPED_TRACE(c.last);
    QString text = u"Исполнения 11"_s;
    clsOstrim::FormingSPB_AddPageNumber(text, c.last, c.first);
    EXPECT_EQ(text, u"Исполнения 11"_s + c.reference);
  }

  for (const QString& yes : {u"0"_s, u"12"_s, u"123"_s})
    EXPECT_TRUE(Access::IsExecutionGroupRow(yes)) << yes.toStdString();
  for (const QString& no : {u"1234"_s, u"A1"_s, u"#"_s, QString()})
    EXPECT_FALSE(Access::IsExecutionGroupRow(no)) << no.toStdString();
}

// On the data-entry sheet: each group of ten further executions becomes a block that starts on the
// first row of the data-entry sheet after everything used (15 + 17k): the execution-group row with
// the group's ordinal in D and its numbers in F onward, and under it the whole table with the
// group's quantities; the moved numbers and quantities are cleared. A row-2 cell that is no
// two-digit number ends the scan: the executions right of it stay.
TEST_F(FormingSPBExecutions, FurtherExecutionsAreMovedBelowTheTableTenAtATime) {
  const struct Case {
    const char* name;
    int executions;
    QString r2;  // written over R2 (execution 12's number) when given
    std::vector<int> blocks;
    QStringList numbers;  // per block, F onward
  } cases[] = {
      {"eleven executions", 11, QString(), {49}, {u"11"_s}},
      {"twenty-five executions", 25, QString(), {49, 100}, {Numbers(11, 20), Numbers(21, 25)}},
      {"«5» after «11»", 13, u"5"_s, {49}, {u"11"_s}},
      {"«-» after «11»", 13, u"-"_s, {49}, {u"11"_s}},
      {"nothing after «11»", 13, u""_s, {49}, {u"11"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(40, c.executions);
    if (!c.r2.isNull()) doc.range(u"R2"_s).setValueLiteral(c.r2);
    ASSERT_TRUE(Access::MoveFurtherExecutions(ostrim, doc));

    for (size_t k = 0; k < c.blocks.size(); ++k) {
      const int s = c.blocks[k];
      SCOPED_TRACE(s);
      EXPECT_EQ(Shows(u"D%1"_s.arg(s)), QString::number(k));
      const QStringList numbers = c.numbers[k].split(u' ');
      QStringList shown;
      for (int col = 6; col <= 15; ++col) shown << Text(doc.cells(s, col).address(false, false));
      EXPECT_EQ(shown.mid(0, numbers.size()), numbers);
      EXPECT_EQ(shown.mid(numbers.size()).join(QString()), QString());
      // The execution-group row holds nothing else; the whole table stands under it: the first
      // row's designation and the group's quantities of every row, names, remarks.
      EXPECT_EQ(Shows(u"E%1"_s.arg(s)), QString());
      EXPECT_EQ(Shows(u"P%1"_s.arg(s)), QString());
      EXPECT_EQ(Shows(u"D%1"_s.arg(s + 1)), u"АБВГ.711101"_s);
      EXPECT_EQ(Shows(u"E%1"_s.arg(s + 4)), u"Деталь 4"_s);
      EXPECT_EQ(Shows(u"P%1"_s.arg(s + 40)), u"пр. 40"_s);
      for (int j = 0; j < int(numbers.size()); ++j) {
        const int e = numbers[j].toInt();
        for (const int i : {1, 4, 40})
          EXPECT_EQ(Shows(doc.cells(s + i, 6 + j).address(false, false)), QString::number(e + i)) << e;
      }
    }
    // The moved executions leave nothing behind.
    const int moved = c.r2.isNull() ? c.executions - 10 : 1;
    const xl::Range numbers = doc.range(doc.cells(2, 17), doc.cells(2, 16 + moved));
    const xl::Range quantities = doc.range(doc.cells(7, 17), doc.cells(46, 16 + moved));
    EXPECT_EQ(numbers.text(), QString());
    EXPECT_EQ(quantities.text(), QString());
    if (!c.r2.isNull()) {
      // Executions 12 and 13 stay where they were.
      EXPECT_EQ(Shows(u"R2"_s), c.r2);
      EXPECT_EQ(Shows(u"S2"_s), u"13"_s);
      EXPECT_EQ(Shows(u"S7"_s), u"14"_s);
      EXPECT_EQ(Shows(u"S46"_s), u"53"_s);
    }
  }
}

// Twenty-five executions formed without the change-registration sheet: the table on sheets 1-3,
// executions 11 to 20 on 4-6 and 21 to 25 on 7-9, each group's numbers in its sheets' heading, the
// note on the first sheet; disbanded, the execution-group rows are back in the automatic colour,
// and forming again gives the same sheets.
TEST_F(FormingSPBExecutions, FormedDisbandedAndFormedAgainGivesTheSameSheets) {
  Entry(40, 25);
  Listed();

  const auto expectFormed = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(messages->texts(), QStringList());
    const QString quantityColumns[] = {u"O"_s, u"P"_s, u"Q"_s, u"S"_s, u"T"_s,
                                       u"U"_s, u"V"_s, u"W"_s, u"Y"_s, u"AA"_s};
    const struct Heading {
      int row, first, last;
    } headings[] = {{31, 1, 10},   {57, 1, 10},   {83, 11, 20},  {109, 11, 20},
                    {135, 11, 20}, {161, 21, 25}, {187, 21, 25}, {213, 21, 25}};
    for (const Heading& h : headings) {
      QStringList shown;
      for (const QString& col : quantityColumns) shown << Shows(col + QString::number(h.row));
      QStringList expected = Numbers(h.first, h.last).split(u' ');
      while (expected.size() < 10) expected << QString();
      EXPECT_EQ(shown, expected) << h.row;
    }
    EXPECT_EQ(Shows(u"Q8"_s), u"1"_s);    // execution 3 of data-entry row 10
    EXPECT_EQ(Shows(u"Q88"_s), u"17"_s);  // execution 13 of it, below the execution-group row
    EXPECT_EQ(Shows(u"A13"_s), kNote25);
    EXPECT_EQ(Formula(u"AD23"_s), u"=SUM(AB23,8)"_s);
    // The execution-group rows keep their ordinal and numbers, hidden.
    for (const QString& a1 : {u"F84"_s, u"O84"_s, u"F162"_s, u"T162"_s})
      EXPECT_EQ(doc.range(a1).font().color(), 0xFFFFFF) << a1.toStdString();
    EXPECT_EQ(Shows(u"F84"_s), u"0"_s);
    EXPECT_EQ(Shows(u"O84"_s), u"11"_s);
    EXPECT_EQ(Shows(u"F162"_s), u"1"_s);
  };

  ASSERT_EQ(FormedByDispatcher(), 9);
  expectFormed("first forming");

  ASSERT_TRUE(Disband());
  EXPECT_EQ(ostrim.StateOfDocument(doc), DocumentState::SPB_EDIT);
  EXPECT_EQ(Shows(u"D49"_s), u"0"_s);
  EXPECT_EQ(Shows(u"D100"_s), u"1"_s);
  for (int col = 6; col <= 15; ++col) {
    const xl::Range cell = doc.cells(49, col);
    EXPECT_EQ(Text(cell.address(false, false)), u"%1"_s.arg(col + 5)) << col;
    EXPECT_EQ(cell.font().colorIndex(), int(xl::XlColorIndex::Automatic)) << col;
  }
  EXPECT_EQ(doc.range(u"D49"_s).font().colorIndex(), int(xl::XlColorIndex::Automatic));
  EXPECT_EQ(doc.range(u"J100"_s).font().colorIndex(), int(xl::XlColorIndex::Automatic));

  ASSERT_EQ(FormedByDispatcher(), 9);
  expectFormed("second forming");
}

// The first table row holds a designation and a quantity in every one of 25 executions: each value
// prints on its sheet (the table's on sheet 1, the groups' on sheets 4 and 7, under the hidden
// execution-group row), disbanding gives every one back where it was typed, and forming again
// prints the same pages.
TEST_F(FormingSPBExecutions, EveryValueOfTheFirstTableRowPrintsAndComesBack) {
  if (!pdf::ToolsPresent()) GTEST_SKIP() << "poppler's tools are not installed";
  Entry(40, 25);
  for (int e = 1; e <= 25; ++e) doc.cells(7, ExecutionColumn(e)).setValue(100 + e);
  Listed();

  ASSERT_EQ(FormedByDispatcher(), 9);
  const QStringList first = pdf::PageTexts(doc, u"spb-25-first"_s);
  ASSERT_EQ(first.size(), 9);
  const struct Sheet {
    int page, from, to;  // the executions whose quantities of the first row it prints
  } sheets[] = {{1, 1, 10}, {4, 11, 20}, {7, 21, 25}};
  for (const Sheet& sheet : sheets) {
    SCOPED_TRACE(sheet.page);
    const QStringList words = pdf::Words(first[sheet.page - 1]);
    EXPECT_TRUE(words.contains(u"АБВГ.711101"_s));
    EXPECT_TRUE(words.contains(u"Деталь"_s));
    for (int e = sheet.from; e <= sheet.to; ++e) EXPECT_TRUE(words.contains(QString::number(100 + e))) << e;
  }

  ASSERT_TRUE(Disband());
  // The table's row, and its copies under the two execution-group rows (49 and 100).
  const struct Row {
    int row, from, to;
    QString numbers;  // the execution-group row above it, when it has one
  } rows[] = {{7, 1, 10, QString()}, {50, 11, 20, Numbers(11, 20)}, {101, 21, 25, Numbers(21, 25)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(Shows(u"D%1"_s.arg(r.row)), u"АБВГ.711101"_s);
    EXPECT_EQ(Shows(u"E%1"_s.arg(r.row)), u"Деталь 1"_s);
    EXPECT_EQ(Shows(u"P%1"_s.arg(r.row)), u"пр. 1"_s);
    for (int e = r.from; e <= r.to; ++e)
      EXPECT_EQ(Text(doc.cells(r.row, 6 + e - r.from).address(false, false)), QString::number(100 + e)) << e;
    if (r.numbers.isEmpty()) continue;
    QStringList shown;
    for (int j = 0; j < r.to - r.from + 1; ++j)
      shown << Text(doc.cells(r.row - 1, 6 + j).address(false, false));
    EXPECT_EQ(shown.join(u' '), r.numbers);
  }

  ASSERT_EQ(FormedByDispatcher(), 9);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(pdf::PageTexts(doc, u"spb-25-again"_s), first);
}

// A formula of the table copied into a group's block names the cells its original names: the
// remark =F10+G10 (executions 01 and 02) shows their sum, 5, beside the same row on the group's
// sheet too, and the saved workbook still holds =F10+G10 there once disbanded.
TEST_F(FormingSPBExecutions, AFormulaOfTheTableNamesTheSameCellsInTheGroupsBlock) {
  Entry(40, 12);
  doc.range(u"P10"_s).setFormula(u"=F10+G10"_s);
  Listed();
  ASSERT_EQ(FormedByDispatcher(), 6);
  // Data-entry row 10 is row 8 of the first sheet; its copy under the execution-group row (data-
  // entry 49) is row 88 of sheet 4. The remark stands in AC:AE.
  EXPECT_EQ(Shows(u"AC8"_s), u"5"_s);
  EXPECT_EQ(Shows(u"AC88"_s), u"5"_s);
  EXPECT_EQ(Formula(u"AC88"_s), Formula(u"AC8"_s));

  ASSERT_TRUE(Disband());
  const QString path = testsupport::sandboxDir() + u"/spb-formula.xlsx"_s;
  book.saveAs(path);
  const xl::Worksheet saved = app.openWorkbook(path).sheets(kName);
  EXPECT_EQ(saved.range(u"P10"_s).formula(), u"=F10+G10"_s);
  EXPECT_EQ(saved.range(u"P53"_s).formula(), u"=F10+G10"_s);
  EXPECT_EQ(saved.range(u"P53"_s).text(), u"5"_s);
}

// Rows inserted after disbanding push the execution-group rows off the first rows of their sheets:
// forming carries each to the first row of the next sheet and the note follows.
TEST_F(FormingSPBExecutions, ExecutionGroupRowsAreCarriedToTheFirstRowOfASheet) {
  Entry(40, 25);
  Listed();
  ASSERT_EQ(FormedByDispatcher(), 9);
  ASSERT_TRUE(Disband());
  doc.rows(u"20:22"_s).insert();
  doc.rows(u"20:22"_s).setRowHeight(26);
  ASSERT_EQ(Shows(u"D52"_s), u"0"_s);

  // The carry alone, as forming makes it first.
  EXPECT_FALSE(Access::MoveFurtherExecutions(ostrim, doc));
  EXPECT_EQ(Shows(u"D66"_s), u"0"_s);
  EXPECT_EQ(Shows(u"F66"_s), u"11"_s);
  EXPECT_EQ(Shows(u"D117"_s), u"1"_s);
  EXPECT_EQ(Shows(u"F117"_s), u"21"_s);
  EXPECT_EQ(Shows(u"D118"_s), u"АБВГ.711101"_s);
  EXPECT_EQ(Shows(u"E119"_s), u"Деталь 2"_s);

  ASSERT_EQ(FormedByDispatcher(), 10);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(Shows(u"A13"_s),
            u"Исполнения 11...20 - см. лист 5...7\n              21...25 - см. лист 8...10"_s);
  EXPECT_EQ(Formula(u"AD23"_s), u"=SUM(AB23,9)"_s);
  EXPECT_EQ(Shows(u"O109"_s), u"11"_s);  // sheet 5's heading
  EXPECT_EQ(Shows(u"O83"_s), u"01"_s);   // sheet 4 is still the table's
}

// Asked for directly, the marks are redrawn over the moved blocks and removed again: the same
// sheets, no mark left beside them.
TEST_F(FormingSPBExecutions, MarksRedrawnOnRequestLeaveNothingBehind) {
  Entry(40, 25);
  Listed();
  FormingOptions o;
  o.addLR = false;
  o.pageSplitterUpdate = true;
  ASSERT_EQ(Form(o), 9);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(Shows(u"A13"_s), kNote25);
  EXPECT_EQ(Shows(u"O161"_s), u"21"_s);
  EXPECT_EQ(doc.range(doc.cells(1, 32), doc.cells(300, 80)).text(), QString());
}

// Eleven executions: one group of one execution, its note.
TEST_F(FormingSPBExecutions, ElevenExecutionsMakeOneGroupOfOne) {
  Entry(40, 11);
  Listed();
  FormingOptions o;
  o.addLR = false;
  ASSERT_EQ(Form(o), 6);
  EXPECT_EQ(Shows(u"A13"_s), u"Исполнения 11 - см. лист 4...6"_s);
  EXPECT_EQ(Shows(u"O83"_s), u"11"_s);
  EXPECT_EQ(Shows(u"P83"_s), QString());
  EXPECT_EQ(Shows(u"O88"_s), u"15"_s);  // execution 11 of data-entry row 10, under the group's row
}

}  // namespace ostrim_test
