// Recognition of a worksheet's kind and layout: the specification of variant A in its
// data-entry and formed headings, the inventory book, the content rows of a formed
// specification, the choice of the worksheet, read failures and DocumIsForm.

#include "documents/kinds/Signatures.h"
#include "documents/tests/OstrimFixture.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

// Builds heading rows on fresh worksheets and checks what the program reads back from them. The
// table-driven tests write captions cell by cell and pass the sheet to Recognise; the others let
// DocumentBlank make a sheet and ask StateOfDocument or DocumIsForm about it. Output arguments
// start from odd values such as -5, 55 or true, so that an argument left alone can be told from
// one that was written. Tests that depend on there being no current worksheet create their own
// clsOstrim, because a sheet taken from Excel is remembered by the object.
class Recognition : public OstrimFixture {};

using Cells = std::vector<std::pair<QString, QString>>;  // cell, text

// The seven captions from A1 on.
Cells Row1(const std::vector<QString>& texts) {
  Cells cells;
  // Column numbers start at 1, so index 0 lands in A1 and index 6 in G1.
  for (size_t i = 0; i < texts.size(); ++i)
    cells.push_back({xl::columnLetters(int(i) + 1) + u"1"_s, texts[i]});
  return cells;
}

// Captions at the cells a formed heading puts them.
Cells At(const std::vector<const char*>& addresses, const std::vector<QString>& texts) {
  Cells cells;
  // Addresses and texts are paired by index and the addresses set the length, so texts must hold
  // at least as many entries. A surplus text is dropped silently, which would shift the captions
  // of a layout with fewer columns.
  for (size_t i = 0; i < addresses.size(); ++i)
    cells.push_back({QString::fromLatin1(addresses[i]), texts[i]});
  return cells;
}

// One sheet to build and the answer expected for it. The two column numbers count from 1, so a
// first caption in C1 gives 3 and a last one in X1 gives 24.
struct RecognitionCase {
  const char* what;
  Cells cells;
  qint32 state;
  qint32 cFr;  // -100: not written
  qint32 cPr;
};

TEST_F(Recognition, SpecificationHeadings) {
  const std::vector<QString> ru = {u"Формат"_s,       u"Зона"_s, u"Поз."_s,         u"Обозначение"_s,
                                   u"Наименование"_s, u"Кол."_s, u"Приме-\nчание"_s};
  const std::vector<QString> en = {u"Size"_s, u"Zone"_s,  u"Item"_s,  u"Designation"_s,
                                   u"Name"_s, u"Quant"_s, u"Remark"_s};
  // Takes the captions by value, so changing one of them for a case leaves the shared lists intact
  // for the next.
  auto with = [](std::vector<QString> texts, size_t i, const QString& t) {
    texts[i] = t;
    return texts;
  };
  // In each formed layout the first address decides cFr and the last decides cPr. C1 is 3
  // throughout, while X1, R1, Q1, O1, N1 and L1 give 24, 18, 17, 15, 14 and 12.
  const std::vector<const char*> v1 = {"C1", "D1", "E1", "G1", "P1", "V1", "X1"};
  const std::vector<const char*> v2 = {"C1", "D1", "E1", "G1", "L1", "P1", "R1"};
  const std::vector<const char*> v3 = {"C1", "D1", "E1", "G1", "K1", "O1", "Q1"};
  const std::vector<const char*> v4 = {"C1", "D1", "E1", "G1", "K1", "N1", "O1"};
  const std::vector<const char*> v5 = {"C1", "D1", "E1", "G1", "K1", "M1", "N1"};
  // Six captions instead of seven: there is no zone, so D1 holds the item and E1 the designation.
  // The lists for it below skip index 1 for that reason, and the Russian one ends in a shorter
  // remark.
  const std::vector<const char*> v6 = {"C1", "D1", "E1", "I1", "K1", "L1"};
  const std::vector<QString> ru6 = {ru[0], ru[2], ru[3], ru[4], ru[5], u"Прим."_s};
  const std::vector<QString> en6 = {en[0], en[2], en[3], en[4], en[5], en[6]};
  // Layouts 1 and 3 agree on C1, D1, E1 and G1, so the second pass rewrites those with the same
  // text and adds only K1, O1 and Q1. The sheet then satisfies both, and the expected cPr of 24
  // rather than 17 shows which was chosen.
  Cells both = At(v1, ru);
  for (const auto& c : At(v3, ru)) both.push_back(c);

  // Captions must match to the character and all come from one language. The single tolerance is
  // for blanks around the Russian A1 of the data-entry heading; the same blanks in the English A1,
  // or a blank after B1, make the sheet no document.
  const RecognitionCase cases[] = {
      {"Russian data entry", Row1(ru), 1, 1, 7},
      {"English data entry", Row1(en), 1, 1, 7},
      {"A1 with blanks around it", Row1(with(ru, 0, u"  Формат "_s)), 1, 1, 7},
      {"English A1 with blanks", Row1(with(en, 0, u" Size "_s)), 0, -100, -100},
      {"blank after B1", Row1(with(ru, 1, u"Зона "_s)), 0, -100, -100},
      {"tab after Формат", Row1(with(ru, 0, u"Формат\t"_s)), 0, -100, -100},
      {"lower-case формат", Row1(with(ru, 0, u"формат"_s)), 0, -100, -100},
      {"Примечание without the line feed", Row1(with(ru, 6, u"Примечание"_s)), 0, -100, -100},
      {"a blank for the line feed", Row1(with(ru, 6, u"Приме- чание"_s)), 0, -100, -100},
      {"CR LF for the line feed", Row1(with(ru, 6, u"Приме-\r\nчание"_s)), 0, -100, -100},
      {"mixed: Формат with English captions", Row1(with(en, 0, ru[0])), 0, -100, -100},
      {"mixed: Russian with English remark", Row1(with(ru, 6, en[6])), 0, -100, -100},
      // Latin o, p, m and a in place of their Cyrillic look-alikes.
      {"Latin look-alikes in Формат", Row1(with(ru, 0, u"\u0424opm\u0430\u0442"_s)), 0, -100, -100},
      {"Latin o in Зона", Row1(with(ru, 1, u"З\u006Fна"_s)), 0, -100, -100},
      {"formed 1 Russian", At(v1, ru), 2, 3, 24},
      {"formed 1 English", At(v1, en), 2, 3, 24},
      {"formed 2 English", At(v2, en), 2, 3, 18},
      {"formed 3 Russian", At(v3, ru), 2, 3, 17},
      {"formed 4 Russian", At(v4, ru), 2, 3, 15},
      {"formed 5 English", At(v5, en), 2, 3, 14},
      {"formed 6 Russian", At(v6, ru6), 2, 3, 12},
      {"formed 6 English", At(v6, en6), 2, 3, 12},
      {"formed 6 with the long remark", At(v6, with(ru6, 5, ru[6])), 0, -100, -100},
      {"formed 1 mixing languages", At(v1, with(ru, 4, en[4])), 0, -100, -100},
      {"formed 1 and 3 at once: the earlier wins", both, 2, 3, 24},
      {"empty sheet", {}, 0, -100, -100},
  };
  for (const RecognitionCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new sheet for each case, so captions of an earlier case cannot complete a later heading.
    xl::Worksheet ws = book.addWorksheet();
    for (const auto& [address, text] : c.cells) ws.range(address).setValueLiteral(text);
    const auto r = Recognise(ws);
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(r.cFr, c.cFr);
    EXPECT_EQ(r.cPr, c.cPr);
    // One heading row is reported even for a sheet that is not recognised.
    EXPECT_EQ(r.headRows, 1);
  }
  // Not recognising a sheet is an ordinary answer, so no message may appear.
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(Recognition, LinkCellsPlayNoPart) {
  ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, u"Arial"_s, false));
  // H1 lies just right of the seven captions in A1 to G1, so recognition must not depend on it.
  sheet.range(u"H1"_s).clear();
  EXPECT_EQ(ostrim.StateOfDocument(sheet), DocumentState::SPA_EDIT);
}

TEST_F(Recognition, ContentRowsOfAFormedSpecification) {
  struct Case {
    const char* what;
    // Applied on top of the standard heights. Counting starts at row 2 and stops at the first row
    // whose height does not fit: 27 pt in row 10 leaves rows 2 to 9, which is 8, and 25.3 pt in
    // row 2 leaves 0.
    std::vector<std::pair<int, double>> heights;  // rows 2.. in order
    qint32 expected;
  } cases[] = {
      {"29 rows of 26 pt, then 12 pt", {}, 29},   {"26.25 pt counts", {{10, 26.25}}, 29},
      {"25.4 pt counts", {{10, 25.4}}, 29},       {"27 pt ends the count", {{10, 27}}, 8},
      {"25.3 pt ends the count", {{2, 25.3}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xl::Worksheet ws = book.addWorksheet();
    // The empty string keeps the place of F1, so the designation falls on G1 as the first formed
    // layout needs.
    SetTexts(ws, u"C1"_s, {u"Формат"_s, u"Зона"_s, u"Поз."_s, QString(), u"Обозначение"_s});
    ws.range(u"P1"_s).setValueLiteral(u"Наименование"_s);
    ws.range(u"V1"_s).setValueLiteral(u"Кол."_s);
    ws.range(u"X1"_s).setValueLiteral(u"Приме-\nчание"_s);
    // Rows 2 to 30 are the 29 rows expected when no height is overridden.
    ws.rows(u"2:30"_s).setRowHeight(26);
    ws.rows(31).setRowHeight(12);
    ws.rows(u"32:40"_s).setRowHeight(26);  // 26 pt again further down: not counted
    // Text below the 12 pt row shows that the count ends because of the height and not because the
    // filled area ends.
    ws.range(u"D40"_s).setValueLiteral(u"конец"_s);
    // Must follow the range settings above, which would otherwise overwrite the special heights.
    for (const auto& [row, h] : c.heights) ws.rows(row).setRowHeight(h);
    const auto r = Recognise(ws);
    EXPECT_EQ(r.state, DocumentState::SPA_FORM);
    EXPECT_EQ(r.contentRows, c.expected);
  }
}

TEST_F(Recognition, ContentRowsAreWrittenOnlyForAFormedSpecification) {
  ASSERT_TRUE(ostrim.DocumentBlank(sheet, DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_EQ(Recognise(sheet).contentRows, -100);
}

TEST_F(Recognition, InventoryBook) {
  auto heading = [&](const xl::Worksheet& ws) {
    SetTexts(
        ws, u"A1"_s,
        {u"Инвен-\nтарный\nномер"_s, u"Дата"_s, u"Обозначение"_s, u"Кол.\nлистов"_s, u"Формат"_s,
         u"Наименование"_s, u"Кем\nвыпу-\nщен"_s, u"Подпись о\nприемке\nдокумента"_s, u"Приме-\nчание"_s});
  };
  struct Case {
    const char* what;
    const char* bordered;  // cells given a border, none when null
    qint32 state;
  } cases[] = {{"no borders", nullptr, 46}, {"one cell bordered", "D1", 47}, {"all bordered", "A1:I1", 47}};
  // The captions are the same in each case, so the borders alone separate 46 from 47, and one
  // bordered cell is enough for 47.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    xl::Worksheet ws = book.addWorksheet();
    heading(ws);
    if (c.bordered)
      ws.range(QString::fromLatin1(c.bordered)).borders().setLineStyle(xl::XlLineStyle::Continuous);
    const auto r = Recognise(ws);
    EXPECT_EQ(r.state, c.state);
    EXPECT_EQ(r.headRows, 1);
    // The heading does have a format caption in E1, but its column is not reported for this kind.
    EXPECT_EQ(r.cFr, -100);

    std::optional<xl::Worksheet> w = ws;
    qint32 sod = -9;
    bool spb = true, od = true;
    // Codes 46 and 47 count neither as data entry nor as formed, hence -1, yet sod still receives
    // the code.
    EXPECT_EQ(ostrim.DocumIsForm(w, sod, spb, od), -1);
    EXPECT_EQ(sod, c.state);
  }
  xl::Worksheet partial = book.addWorksheet();
  heading(partial);
  // Eight of the nine captions are not enough.
  partial.range(u"I1"_s).clear();
  EXPECT_EQ(ostrim.StateOfDocument(partial), DocumentState::NONE);
}

TEST_F(Recognition, InventoryBookIsTestedAfterEveryDocumentKind) {
  // The order of the table is the order of precedence, so moving an entry can change how a sheet
  // that fits two headings is recognised.
  const auto& table = HeadingSignatures();
  // Stops the test here if the table is empty, since back() and index 0 below need an entry.
  ASSERT_FALSE(table.empty());
  EXPECT_TRUE(table.back().bordersDecide);
  EXPECT_EQ(table.back().code, DocumentState::INV_BOOK);
  for (size_t i = 0; i + 1 < table.size(); ++i) EXPECT_FALSE(table[i].bordersDecide) << table[i].label;
  // The specification of variant A comes first, Russian data entry before English.
  EXPECT_EQ(QString::fromLatin1(table[0].label), u"SPA data entry, Russian"_s);
  EXPECT_TRUE(table[0].cells[0].trimmed);
  for (size_t i = 0; i < table.size(); ++i)
    for (size_t k = 0; k < table[i].cells.size(); ++k)
      EXPECT_EQ(table[i].cells[k].trimmed, i == 0 && k == 0) << table[i].label;
}

TEST_F(Recognition, ChoiceOfTheWorksheet) {
  xl::Worksheet spa = book.addWorksheet();
  ASSERT_TRUE(ostrim.DocumentBlank(spa, DocumentState::SPA_EDIT, u"Arial"_s, false));
  xl::Worksheet other = book.addWorksheet();
  other.activate();
  clsOstrim fresh;

  // No worksheet, no current one, no application: 0, nothing else written.
  {
    std::optional<xl::Worksheet> none;
    qint32 head = -5, cFr = -5, cPr = -5, rows = -5;
    EXPECT_EQ(fresh.StateOfDocument(none, head, cFr, cPr, rows), 0);
    // The heading row count is set to 1 even when there is no sheet to look at.
    EXPECT_EQ(head, 1);
    EXPECT_EQ(cFr, -5);
    EXPECT_FALSE(none.has_value());
  }
  // Excel's active sheet is taken, given back and becomes the current worksheet.
  spa.activate();
  {
    std::optional<xl::Worksheet> none;
    qint32 head = -5, cFr = -5, cPr = -5, rows = -5;
    EXPECT_EQ(fresh.StateOfDocument(none, head, cFr, cPr, rows, app), DocumentState::SPA_EDIT);
    EXPECT_EQ(none, std::optional<xl::Worksheet>(spa));
    EXPECT_EQ(fresh.CurrentSheet(), std::optional<xl::Worksheet>(spa));
    EXPECT_EQ(cFr, 1);
    EXPECT_EQ(cPr, 7);
  }
  // The second application is asked only when the first is not given.
  {
    // A separate object is needed because fresh now has a current worksheet and would use that
    // without asking an application.
    clsOstrim second;
    std::optional<xl::Worksheet> none;
    qint32 head = 0, cFr = 0, cPr = 0, rows = 0;
    EXPECT_EQ(second.StateOfDocument(none, head, cFr, cPr, rows, std::nullopt, app), DocumentState::SPA_EDIT);
  }
  // A worksheet given by the caller leaves the current one alone.
  {
    // This sheet is empty while both the active and the current one are specifications, so the 0
    // can only come from the argument.
    std::optional<xl::Worksheet> given = other;
    qint32 head = 0, cFr = 0, cPr = 0, rows = 0;
    EXPECT_EQ(fresh.StateOfDocument(given, head, cFr, cPr, rows, app), 0);
    EXPECT_EQ(fresh.CurrentSheet(), std::optional<xl::Worksheet>(spa));
  }
  // With a current worksheet, an empty argument takes it, not the active sheet.
  other.activate();
  {
    std::optional<xl::Worksheet> none;
    qint32 head = 0, cFr = 0, cPr = 0, rows = 0;
    // The active sheet is now the empty one, so this code proves that the current worksheet was
    // read.
    EXPECT_EQ(fresh.StateOfDocument(none, head, cFr, cPr, rows, app), DocumentState::SPA_EDIT);
  }
  // An application with no workbook open: nothing to recognise.
  {
    xl::Application empty;
    clsOstrim third;
    std::optional<xl::Worksheet> none;
    qint32 head = 0, cFr = 0, cPr = 0, rows = 0;
    EXPECT_EQ(third.StateOfDocument(none, head, cFr, cPr, rows, empty), 0);
  }
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(Recognition, ReadFailureIsReportedAndIsNoDocumentCode) {
  xl::Application other;
  xl::Workbook closed = other.addWorkbook();
  xl::Worksheet gone = closed.sheets(1);
  // Closing the workbook leaves a handle to a sheet that no longer exists, which makes the reads
  // below fail.
  closed.close();

  std::optional<xl::Worksheet> ws = gone;
  qint32 head = 0, cFr = -5, cPr = -5, rows = -5;
  EXPECT_EQ(ostrim.StateOfDocument(ws, head, cFr, cPr, rows), DocumentState::READ_FAILED);
  EXPECT_EQ(head, 1);
  EXPECT_EQ(cFr, -5);
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown().at(0).text.startsWith(u"StateOfDocument\r\n\r\n"_s));

  // DocumIsForm tells the failure apart from "no document".
  qint32 sod = 77;
  bool spb = true, od = true;
  EXPECT_EQ(ostrim.DocumIsForm(ws, sod, spb, od), clsOstrim::kDocumIsFormFailed);
  EXPECT_EQ(sod, DocumentState::READ_FAILED);
  // Both flags started as true, so they are cleared on a failure too.
  EXPECT_FALSE(spb);
  EXPECT_FALSE(od);

  // A new worksheet on such a sheet stops before anything is switched or written.
  messages->clear();
  EXPECT_FALSE(ostrim.DocumentBlank(gone, DocumentState::SPA_EDIT, u"Arial"_s, false));
  EXPECT_EQ(messages->shown().size(), 1);
}

TEST_F(Recognition, DocumIsForm) {
  xl::Worksheet edit = book.addWorksheet();
  ASSERT_TRUE(ostrim.DocumentBlank(edit, DocumentState::SPA_EDIT, u"Arial"_s, false));
  xl::Worksheet formed = book.addWorksheet();
  SetTexts(formed, u"C1"_s,
           {u"Size"_s, u"Item"_s, u"Designation"_s, QString(), QString(), QString(), u"Name"_s, QString(),
            u"Quant"_s, u"Remark"_s});
  xl::Worksheet blank = book.addWorksheet();

  struct Case {
    const char* what;
    xl::Worksheet ws;
    // Result 0 goes with data entry, 1 with a formed sheet and -1 with no document.
    qint32 result, sod;
  } cases[] = {{"data entry", edit, 0, 1}, {"formed", formed, 1, 2}, {"no document", blank, -1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<xl::Worksheet> ws = c.ws;
    qint32 sod = -9;
    bool spb = true, od = true;
    EXPECT_EQ(ostrim.DocumIsForm(ws, sod, spb, od), c.result);
    EXPECT_EQ(sod, c.sod);
    EXPECT_FALSE(spb);
    EXPECT_FALSE(od);
  }

  // No worksheet and no application: -1 and the out-arguments as the caller left them.
  std::optional<xl::Worksheet> none;
  qint32 sod = 55;
  bool spb = true, od = true;
  // Unlike the blank sheet above, which also gives -1 but has its outputs overwritten, nothing is
  // written here. It also shows that the calls with a given sheet left ostrim without a current
  // one.
  EXPECT_EQ(ostrim.DocumIsForm(none, sod, spb, od), -1);
  EXPECT_EQ(sod, 55);
  EXPECT_TRUE(spb);
  EXPECT_TRUE(od);

  // No worksheet: the application's active sheet.
  formed.activate();
  EXPECT_EQ(ostrim.DocumIsForm(none, sod, spb, od, app), 1);
  EXPECT_EQ(none, std::optional<xl::Worksheet>(formed));
  EXPECT_EQ(sod, 2);
}

TEST_F(Recognition, StateCodeClasses) {
  // The range runs past both ends of the codes, so that 0, negative values and 46 to 48 are
  // checked to be neither class.
  for (qint32 code = -2; code <= 48; ++code) {
    const bool edit =
        code == 1 || code == 3 || code == 5 || code == 6 || (code >= 8 && code <= 44 && code % 2 == 0);
    // From 7 on, odd codes are formed and even ones data entry, up to 45 and 44. Below that parity
    // does not hold: 1, 3, 5 and 6 are data entry, 2 and 4 formed.
    const bool formed = code == 2 || code == 4 || (code >= 7 && code <= 45 && code % 2 == 1);
    EXPECT_EQ(DocumentState::IsEdit(code), edit) << code;
    EXPECT_EQ(DocumentState::IsFormed(code), formed) << code;
  }
}

}  // namespace
