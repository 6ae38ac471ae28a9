// Forming of the A3 registers: the sheets of the register of purchased items, its sheet numbers,
// page breaks and print setup; the change-registration sheet and the title page; the six kinds
// from their rows of the table of kinds; the options; and a failure in the middle of forming.

#include "documents/A3TrueSize.h"
#include "documents/tests/FormingA3Fixture.h"
#include "platform/spreadsheet/Window.h"

using namespace Qt::StringLiterals;
using ostrim_test::FormingA3Fixture;

namespace {

class FormingA3 : public FormingA3Fixture {};

TEST_F(FormingA3, SixtyRowsGiveThreeSheetsAndTheChangeRegistrationSheet) {
  Entry(DocumentState::VPA_EDIT, 60);
  EXPECT_EQ(Form(), 4);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_FALSE(events);
  EXPECT_EQ(Recognise(doc).state, DocumentState::VPA_FORM);
  EXPECT_EQ(SheetEnds(), (std::vector<int>{36, 71, 106, 141}));

  // The content rows in order, numbered on each sheet.
  const struct {
    int first, count, from;  // formed rows first.., the data-entry rows from..
  } sheets[] = {{3, 22, 1}, {39, 28, 23}, {74, 10, 51}};
  for (const auto& s : sheets)
    for (int i = 0; i < s.count; ++i) {
      SCOPED_TRACE(s.first + i);
      EXPECT_EQ(Text(u"D%1"_s.arg(s.first + i)), u"Строка %1"_s.arg(s.from + i));
      EXPECT_EQ(Text(u"C%1"_s.arg(s.first + i)), QString::number(i + 1));
      EXPECT_EQ(Height(s.first + i), 26);
    }
  EXPECT_EQ(Text(u"C101"_s), u"28"_s);
  EXPECT_EQ(Text(u"C66"_s), u"28"_s);

  // Sheet number and count: the list's first sheet number, and every sheet counted.
  EXPECT_TRUE(ListFormula(u"AQ32"_s)) << FormulaR1C1(u"AQ32"_s).toStdString();
  EXPECT_EQ(Text(u"AQ32"_s), u"1"_s);
  EXPECT_EQ(Formula(u"AS32"_s), u"=SUM(AQ32,3)"_s);
  EXPECT_EQ(Text(u"AS32"_s), u"4"_s);
  EXPECT_EQ(doc.range(u"AQ32"_s).font().color(), 0);
  EXPECT_EQ(Formula(u"AT69"_s), u"=SUM(AQ32,1)"_s);
  EXPECT_EQ(Formula(u"AT104"_s), u"=SUM(AQ32,2)"_s);
  EXPECT_EQ(Formula(u"Z139"_s), u"=SUM(AQ32,3)"_s);
  EXPECT_TRUE(Formula(u"O110"_s).contains(u"AS32"_s)) << Formula(u"O110"_s).toStdString();

  // Each further sheet repeats the heading and shows the designation in its stamp.
  for (int head : {37, 72}) {
    EXPECT_EQ(Text(u"D%1"_s.arg(head)), u"Наименование"_s);
    EXPECT_EQ(Text(u"AK%1"_s.arg(head)), u"Количество"_s);
    EXPECT_EQ(Text(u"AH%1"_s.arg(head + 30)), u"АБВГ.123456.001"_s);
  }
  EXPECT_EQ(Text(u"AH28"_s), u"АБВГ.123456.001"_s);
  EXPECT_EQ(Text(u"AH31"_s), u"Блок питания\nВедомость покупных изделий"_s);
  // The heading merges of the register: "Количество" over its four columns, the notes over both rows.
  EXPECT_EQ(Area(u"AK1"_s), u"AK1:AQ1"_s);
  EXPECT_EQ(Area(u"AR1"_s), u"AR1:AT2"_s);
  EXPECT_EQ(Area(u"AR37"_s), u"AR37:AT38"_s);

  // Printing: every page its own, at the true size.
  // A break after the last sheet may stand; it prints nothing.
  std::vector<int> breaks = ManualBreaks();
  if (!breaks.empty() && breaks.back() == 142) breaks.pop_back();
  EXPECT_EQ(breaks, (std::vector<int>{37, 72, 107}));
  const xl::PageSetup setup = doc.pageSetup();
  EXPECT_EQ(setup.printArea(), u"$A:$AT"_s);
  EXPECT_EQ(setup.orientation(), xl::XlPageOrientation::Landscape);
  EXPECT_EQ(setup.paperSize(), static_cast<int>(xl::XlPaperSize::A3));
  EXPECT_EQ(setup.zoom(), a3size::kZoom);
  EXPECT_EQ(setup.pagesCount(), 4);
  for (const auto& [first, last] : {std::pair{1, 35}, {37, 70}, {72, 105}, {107, 140}})
    EXPECT_NEAR(FrameRows(first, last), a3size::kFrameRows, 0.01) << first;
  EXPECT_EQ(doc.view().zoom(), 75);
}

TEST_F(FormingA3, TitlePageComesLastAndIsCountedAndEveryStampFollowsTheList) {
  ad.TitYes(u"1"_s);
  Entry(DocumentState::VPA_EDIT, 60);
  EXPECT_EQ(Form(), 5);
  EXPECT_EQ(messages->texts(), QStringList());
  EXPECT_EQ(SheetEnds(), (std::vector<int>{36, 71, 106, 141, 176}));
  EXPECT_EQ(Formula(u"AS32"_s), u"=SUM(AQ32,4)"_s);
  EXPECT_EQ(Text(u"AS32"_s), u"5"_s);
  EXPECT_EQ(Text(u"C107"_s), u"Лист регистрации изменений"_s);
  EXPECT_EQ(Text(u"D153"_s), u"БЛОК ПИТАНИЯ"_s);
  EXPECT_EQ(Text(u"D156"_s), u"АБВГ.123456.001"_s);
  EXPECT_EQ(doc.pageSetup().pagesCount(), 5);
  EXPECT_NEAR(FrameRows(142, 175), a3size::kFrameRows, 0.01);

  // A new designation on the list sheet shows in the title block, every stamp and the title page.
  SpisCell(2, u"Обозначение"_s).setValueLiteral(u"АБВГ.654321.002"_s);
  EXPECT_EQ(Text(u"AH28"_s), u"АБВГ.654321.002"_s);
  EXPECT_EQ(Text(u"AH67"_s), u"АБВГ.654321.002"_s);
  EXPECT_EQ(Text(u"AH102"_s), u"АБВГ.654321.002"_s);
  EXPECT_EQ(Text(u"M137"_s), u"АБВГ.654321.002"_s);
  EXPECT_EQ(Text(u"D156"_s), u"АБВГ.654321.002"_s);
}

// A register that fits on its first sheet has no further sheet and never a change-registration
// sheet; past the threshold, the last further sheet decides.
TEST_F(FormingA3, ChangeRegistrationSheetByTheCountOfContentSheets) {
  const struct Case {
    const char* name;
    int rows;
    qint16 threshold;
    bool title;
    int pages;
    bool lr;
  } cases[] = {
      {"one sheet, threshold 0", 20, 0, false, 1, false},
      {"three sheets, threshold 3", 70, 3, false, 3, false},
      {"four sheets, threshold 3", 90, 3, false, 5, true},
      {"three sheets and a title page, threshold 3", 70, 3, true, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc = book.addWorksheet();
    doc.setName(u"АБВГ.123456.%1"_s.arg(c.rows + (c.title ? 1 : 0), 3, 10, QChar(u'0')));
    ad.aOboz(doc.name());
    ad.TitYes(c.title ? u"1"_s : QString());
    Entry(DocumentState::VPA_EDIT, c.rows);
    FormingOptions options;
    options.lrSheets = c.threshold;
    EXPECT_EQ(Form(options), c.pages);
    EXPECT_EQ(Formula(u"AS32"_s), u"=SUM(AQ32,%1)"_s.arg(c.pages - 1));
    bool lr = false;
    for (int r = 1; r < doc.usedRange().rowsCount() + 1; ++r)
      lr = lr || Text(u"C%1"_s.arg(r)) == u"Лист регистрации изменений"_s;
    EXPECT_EQ(lr, c.lr);
    if (c.pages == 1) {
      // A single sheet shows no sheet number, and prints on one page.
      EXPECT_EQ(doc.range(u"AQ32"_s).font().color(), 0xFFFFFF);
      EXPECT_EQ(doc.pageSetup().pagesCount(), 1);
    }
  }
  EXPECT_EQ(messages->texts(), QStringList());
}

// Every A3 kind from its row of the table: formed and recognised as formed, its heading and
// content merges, its title and the numbering of column C. The register of specifications
// serves two documents: its own type numbers every row of each sheet; any other type is the
// register of electronic design documents, which numbers only the rows with a designation,
// through all sheets.
TEST_F(FormingA3, EveryKindFromItsRowOfTheTable) {
  const QString kElectronic = u"Ведомость электронной\nконструкторской документации"_s;
  const struct Case {
    const char* name;
    qint32 sod;
    QString type;
    QString heading, headingText;
    QString content;  // a group merged on every content row, and the data-entry column on its first cell
    int column;
    QString title;
    // What column C shows on rows 3, 4 and 24 of the first sheet and 39, 40 of the second.
    QString c3, c4, c24, c39, c40;
  } cases[] = {
      {"VSA_VED", DocumentState::VSA_EDIT, u"Ведомость спецификаций"_s, u"AC1:AI1"_s, u"Куда входит"_s,
       u"D3:N3"_s, 2, u"Ведомость спецификаций"_s, u"1"_s, u"2"_s, u"22"_s, u"1"_s, u"2"_s},
      {"VSA_VED, electronic", DocumentState::VSA_EDIT, QString(), u"AC1:AI1"_s, u"Куда входит"_s,
       u"AK3:AT3"_s, 7, kElectronic, u"1"_s, u"мой"_s, QString(), u"12"_s, QString()},
      {"VPA", DocumentState::VPA_EDIT, QString(), u"AK1:AQ1"_s, u"Количество"_s, u"AR3:AT3"_s, 11,
       u"Ведомость покупных изделий"_s, u"1"_s, u"2"_s, u"22"_s, u"1"_s, u"2"_s},
      {"VI", DocumentState::VI_EDIT, QString(), u"AP1:AT2"_s, u"Приме-\nчание"_s, u"AI3:AO3"_s, 6,
       u"Ведомость разрешения\nприменения покупных изделий"_s, u"1"_s, u"2"_s, u"22"_s, u"1"_s, u"2"_s},
      {"DP", DocumentState::DP_EDIT, QString(), u"AB1:AC2"_s, u"Кол.\nлистов"_s, u"AL3:AT3"_s, 6,
       u"Ведомость держателей\nподлинников"_s, u"1"_s, u"2"_s, u"22"_s, u"1"_s, u"2"_s},
      {"VM", DocumentState::VM_EDIT, QString(), u"C1:F2"_s, u"Позиция"_s, u"G3:U3"_s, 2,
       u"Ведомость материалов"_s, u"1"_s, u"2"_s, u"22"_s, u"1"_s, u"2"_s},
      {"D27", DocumentState::D27_EDIT, QString(), u"AD1:AE1"_s, u"Единица\nизмерения"_s, u"Z3:AC3"_s, 3,
       u"Ведомость кабельной\nпродукции"_s, u"п1"_s, u"мой"_s, QString(), QString(), QString()},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages->clear();
    doc = book.addWorksheet();
    doc.setName(u"АБВГ.654321.%1"_s.arg(++n, 3, 10, QChar(u'0')));
    ad.aOboz(doc.name());
    ad.aTdoc(c.type);
    Entry(c.sod, 30);
    // Column A: a position on the first row, a text of the user's on the second. The register of
    // electronic design documents has a designation on every second row only.
    doc.range(u"A3"_s).setValueLiteral(u"п1"_s);
    doc.range(u"A4"_s).setValueLiteral(u"мой"_s);
    if (c.title == kElectronic)
      for (int r = 4; r <= 32; r += 2) doc.cells(r, 2).clearContents();
    doc.cells(3, c.column).setValueLiteral(u"столбец %1"_s.arg(c.column));
    const QString content = c.content.section(u':', 0, 0);

    ASSERT_TRUE(Form().has_value()) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(Recognise(doc).state, c.sod + 1);
    EXPECT_EQ(Area(c.heading.section(u':', 0, 0)), c.heading);
    EXPECT_EQ(Text(c.heading.section(u':', 0, 0)), c.headingText);
    EXPECT_EQ(Area(content), c.content);
    EXPECT_EQ(Text(content), u"столбец %1"_s.arg(c.column));
    EXPECT_EQ(Text(u"AU1"_s), u"список"_s);
    EXPECT_EQ(Text(u"AH31"_s), u"Блок питания\n"_s + c.title);
    EXPECT_EQ((QStringList{Text(u"C3"_s), Text(u"C4"_s), Text(u"C24"_s), Text(u"C39"_s), Text(u"C40"_s)}),
              (QStringList{c.c3, c.c4, c.c24, c.c39, c.c40}));
  }
}

// The options of the side fields, the customer's fields and the heading's separation line.
TEST_F(FormingA3, OptionsOfTheFieldsAndTheSeparationLine) {
  const auto weightOf = [&](const QString& a1, xl::XlBordersIndex edge) {
    return doc.range(a1).borders(edge).lineStyle();
  };
  {
    SCOPED_TRACE("no accounting fields");
    Entry(DocumentState::VPA_EDIT, 40);
    FormingOptions o;
    o.accountFields = false;
    ASSERT_TRUE(Form(o).has_value());
    // The further sheets' fields too (a merged field shows the font of its first cell).
    for (const QString& a1 :
         {u"A1"_s, u"B7"_s, u"A31"_s, u"B31"_s, u"A52"_s, u"A59"_s, u"B62"_s, u"A66"_s, u"B66"_s})
      EXPECT_EQ(doc.range(a1).font().color(), 0xFFFFFF) << a1.toStdString();
    EXPECT_EQ(Text(u"A31"_s), u"Инв. № подл."_s);  // written, not shown
    for (const QString& a1 : {u"A1"_s, u"A20"_s, u"B31"_s, u"A60"_s})
      EXPECT_EQ(weightOf(a1, xl::XlBordersIndex::EdgeLeft), xl::XlLineStyle::None) << a1.toStdString();
    // The table's own lines stay.
    EXPECT_EQ(weightOf(u"C10"_s, xl::XlBordersIndex::EdgeLeft), xl::XlLineStyle::Continuous);
  }
  {
    SCOPED_TRACE("no customer's fields");
    doc = book.addWorksheet();
    doc.setName(u"АБВГ.123456.002"_s);
    ad.aOboz(doc.name());
    Entry(DocumentState::VPA_EDIT, 40);
    FormingOptions o;
    o.customFields = false;
    ASSERT_TRUE(Form(o).has_value());
    EXPECT_EQ(weightOf(u"AB26:AT27"_s, xl::XlBordersIndex::InsideHorizontal), xl::XlLineStyle::None);
    EXPECT_EQ(weightOf(u"AB26:AT27"_s, xl::XlBordersIndex::InsideVertical), xl::XlLineStyle::None);
    EXPECT_EQ(doc.range(u"AH27"_s).font().color(), 0xFFFFFF);
    EXPECT_EQ(weightOf(u"AB28"_s, xl::XlBordersIndex::EdgeTop), xl::XlLineStyle::Continuous);
  }
  {
    SCOPED_TRACE("separation line");
    doc = book.addWorksheet();
    doc.setName(u"АБВГ.123456.003"_s);
    ad.aOboz(doc.name());
    Entry(DocumentState::VPA_EDIT, 80);
    FormingOptions o;
    o.sepaHead = 1;
    ASSERT_TRUE(Form(o).has_value());
    for (int row : {3, 39, 74, 109}) {
      SCOPED_TRACE(row);
      const xl::Border top = doc.range(u"C%1:AT%1"_s.arg(row)).borders(xl::XlBordersIndex::EdgeTop);
      EXPECT_EQ(top.lineStyle(), xl::XlLineStyle::Double);
      EXPECT_EQ(top.weight(), xl::XlBorderWeight::Thick);
    }
    EXPECT_NE(doc.range(u"C4"_s).borders(xl::XlBordersIndex::EdgeTop).lineStyle(), xl::XlLineStyle::Double);
  }
}

// The register, its change-registration sheet and title page keep Russian captions whatever the
// caption language.
TEST_F(FormingA3, CaptionsAreRussianWhateverTheCaptionLanguage) {
  frame::settings.LanguageSpec = u"1"_s;
  ad.TitYes(u"1"_s);
  Entry(DocumentState::VPA_EDIT, 30);
  ASSERT_EQ(Form(), 4);
  EXPECT_EQ(SheetEnds(), (std::vector<int>{36, 71, 106, 141}));
  for (const QString& a1 : {u"AB30"_s, u"AB70"_s, u"C105"_s})
    EXPECT_EQ(Text(a1), u"Изм."_s) << a1.toStdString();
  EXPECT_EQ(Text(u"A31"_s), u"Инв. № подл."_s);
  EXPECT_EQ(Text(u"S106"_s), u"Формат А4"_s);
  EXPECT_EQ(Text(u"A136"_s), u"Инв. № подл."_s);
  // Captions outside forming follow the setting again.
  EXPECT_EQ(ostrim.RusOrEng(u"Изм."_s), u"Rev."_s);
}

// Content after a long run of empty rows gets its sheets, so that nothing lies under the
// change-registration sheet.
TEST_F(FormingA3, ContentAfterAGapIsPaginatedOn) {
  Entry(DocumentState::VPA_EDIT, 22);
  for (int r = 45; r <= 50; ++r) doc.cells(r, 2).setValueLiteral(u"Дальше %1"_s.arg(r));
  EXPECT_EQ(Form(), 3);
  EXPECT_EQ(SheetEnds(), (std::vector<int>{36, 71, 106}));
  for (int r = 45; r <= 50; ++r) EXPECT_EQ(Text(u"D%1"_s.arg(r + 14)), u"Дальше %1"_s.arg(r));
  EXPECT_EQ(Text(u"C72"_s), u"Лист регистрации изменений"_s);
  EXPECT_EQ(doc.pageSetup().pagesCount(), 3);
}

// A failure in the middle of the sheets (content on the worksheet's last row leaves no room for
// the rows of a further sheet) ends forming with one message; the events flag is lowered and the
// alerts are as they were.
TEST_F(FormingA3, AFailureInThePageLoopIsReportedOnceAndLowersTheEventsFlag) {
  Entry(DocumentState::DP_EDIT, 10);
  doc.cells(xl::kMaxRows - 12, 2).setValueLiteral(u"в самом низу"_s);
  app.setDisplayAlerts(true);
  EXPECT_EQ(Form(), std::nullopt);
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts().front().startsWith(u"Forming:\r\n\r\n"_s))
      << messages->texts().front().toStdString();
  EXPECT_FALSE(events);
  EXPECT_TRUE(app.displayAlerts());
  // The first sheet was laid before the failure.
  EXPECT_EQ(Text(u"AH36"_s), u"Копировал"_s);
}

}  // namespace
