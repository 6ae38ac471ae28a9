// The sheet model: columns by their Russian or English captions, the heading test, the heading
// search with insertion in section order, formatted rows, multi-line names, and the document's
// designation from the list sheet by the key rule.

#include "specification/tests/SpecFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

namespace {

class SheetModel : public SpecFixture {};

TEST_F(SheetModel, ColumnsOfEveryKind) {
  struct Case {
    Layout layout;
    qint32 cFr, cOb, cNa, cKo, cPr;
  } cases[] = {
      {kSpecA, 1, 4, 5, 6, 7},
      {kSpecAEnglish, 1, 4, 5, 6, 7},
      {kSpecB, 1, 4, 5, 6, 16},  // "Кол. на исполн." is no "Кол.": the name column + 1
      {kList, 1, 0, 3, 4, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(c.layout);
    qint32 cFr = 0, cOb = 0, cNa = 0, cKo = 0, cPr = 0;
    spec.DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
    EXPECT_EQ((std::vector<qint32>{cFr, cOb, cNa, cKo, cPr}),
              (std::vector<qint32>{c.cFr, c.cOb, c.cNa, c.cKo, c.cPr}));
  }
}

TEST_F(SheetModel, ColumnsNotWantedStayAndQuantityFollowsName) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  ws.cells(1, 6).clearContents();  // no "Кол."
  qint32 cFr = -1, cOb = -1, cNa = 0, cKo = 0, cPr = -1;
  spec.DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
  EXPECT_EQ((std::vector<qint32>{cFr, cOb, cNa, cKo, cPr}), (std::vector<qint32>{-1, -1, 5, 6, -1}));
  cKo = -1;
  spec.DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
  EXPECT_EQ(cKo, -1);
  ws.cells(1, 7).setValueLiteral(u"Примечание"_s);
  cPr = 0;
  spec.DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
  EXPECT_EQ(cPr, 7);
}

TEST(SectionHeading, Texts) {
  struct Case {
    QString text;
    bool heading;
  } cases[] = {
      {u"  Комплекты "_s, true},
      {u"Программные изделия\nи базы данных"_s, true},
      {u"П р и м е ч а н и е"_s, true},
      {u"Устанавливают при электромонтаже"_s, true},
      {u"Переменные данные для исполнений"_s, true},
      {u"Электромонтаж"_s, true},
      {u"Устанавливают"_s, false},
      {u"комплекты"_s, false},
      {u"электромонтаж"_s, false},
      {u"Вал"_s, false},
      {u"   "_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(Commun::IsSectionHeading(c.text), c.heading);
  }
}

TEST_F(SheetModel, MissingHeadingGoesInSectionOrder) {
  struct Case {
    const char* what;
    QString sect;
    qint32 expectedRow;
    Lines after;
  } cases[] = {
      {"above a later section",
       u"Сборочные единицы"_s,
       7,
       {u"_Документация"_s, QString(), u"|АБВГ.301261.000СБ|Сборочный чертеж||"_s, QString(), QString(),
        u"_Сборочные единицы"_s, QString(), u"_Детали"_s}},
      {"above the notes", u"Комплекты"_s, 11, {}},
      {"after the last row", u"Программные изделия и базы данных"_s, 12, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(kSpecA);
    Lay(ws, 2,
        {H(u"Документация"_s), E(), R({}, u"АБВГ.301261.000СБ"_s, u"Сборочный чертеж"_s), E(), H(u"Детали"_s),
         E(), R({}, u"АБВГ.301261.001"_s, u"Вал"_s, u"1"_s), E()});
    ws.cells(10, 4).setValueLiteral(u"П р и м е ч а н и я."_s);
    bool inserted = false;
    const qint32 row = spec.RowHeader(ws, ostrim, c.sect, 5, 4, true, inserted);
    EXPECT_TRUE(inserted);
    EXPECT_EQ(row, c.expectedRow);
    EXPECT_EQ(Rows(ws, row, row).front(), u"_"_s + c.sect);
    if (!c.after.empty()) {
      EXPECT_EQ(Rows(ws, 2, 9), c.after);
    }
    // The heading pushed down keeps its centring; the new one is centred too.
    EXPECT_EQ(ws.cells(row, 5).horizontalAlignment(), xl::XlHAlign::Center);
    if (c.expectedRow == 7) {
      EXPECT_EQ(ws.cells(9, 5).horizontalAlignment(), xl::XlHAlign::Center);
      EXPECT_DOUBLE_EQ(ws.rows(6).rowHeight(), 26);
    }
    EXPECT_TRUE(messages->shown().isEmpty());
  }
}

TEST_F(SheetModel, FirstHeadingOfAnEmptySheet) {
  for (const Layout& layout : {kSpecA, kSpecB}) {
    SCOPED_TRACE(layout.name);
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(layout);
    bool inserted = false;
    EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Детали"_s, 5, 4, true, inserted), layout.firstRow + 1);
    EXPECT_TRUE(inserted);
  }
}

TEST_F(SheetModel, SearchWithoutInsertion) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2, {H(u"Детали"_s), E(), R({}, u"АБВГ.301261.001"_s, u"Вал"_s), E(), H(u"Документация"_s), E()});
  bool inserted = true;
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Детали"_s, 5, 4, false, inserted), 2);
  EXPECT_FALSE(inserted);
  // Out of order: the search stops at the later "Детали" above the sought heading.
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Документация"_s, 5, 4, false, inserted), 0);
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Материалы"_s, 5, 4, false, inserted), 0);
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Материалы"_s, 0, 4, true, inserted), 0);
  EXPECT_EQ(Rows(ws, 2, 8), (Lines{u"_Детали"_s, QString(), u"|АБВГ.301261.001|Вал||"_s, QString(),
                                   u"_Документация"_s, QString(), QString()}));
}

TEST_F(SheetModel, EnglishCaptionsFindTheHeadings) {
  const xl::Worksheet ws = NewDocument(kSpecAEnglish);
  Lay(ws, 2, {H(u"Детали"_s), E()});
  qint32 cFr = 0, cOb = 0, cNa = 0, cKo = 0, cPr = 0;
  spec.DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
  bool inserted = false;
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Детали"_s, cNa, cOb, false, inserted), 2);
}

TEST_F(SheetModel, MultiLineNames) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {R({}, {}, u"Болт"_s), R({}, {}, u"М6-6gx20"_s), R({}, {}, u"Болт"_s), R({}, {}, u"М6-6gx20"_s),
       R({}, {}, u"ГОСТ 7798-70"_s)});
  const std::optional<xl::Range> found = spec.NaimRowFind(ws, u"Болт\r\nМ6-6gx20\r\nГОСТ 7798-70"_s, 2);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->address(false, false), u"E4:E6"_s);  // the third line differs below row 2
  EXPECT_FALSE(spec.NaimRowFind(ws, u"Болт\r\nМ8"_s, 2).has_value());
  EXPECT_FALSE(spec.NaimRowFind(ws, QString(), 2).has_value());
  EXPECT_FALSE(spec.NaimRowFind(ws, u"\r\nМ6-6gx20"_s, 2).has_value());
  EXPECT_EQ(spec.NaimRowFind(ws, u"Болт"_s, 3)->address(false, false), u"E4"_s);
}

TEST_F(SheetModel, DesignationByTheListRowOfTheSheet) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  EXPECT_EQ(spec.ObozBySheetName(ws), kSheetName);
  // Another sheet whose name holds this one's name is no row of it.
  const xl::Worksheet other = book.addWorksheet();
  other.setName(u"АБВГ.123456.001"_s);
  AddListRow(u"АБВГ.123456.001(1)"_s, u"АБВГ.123456.001(1)"_s);
  EXPECT_EQ(spec.ObozBySheetName(other), QString());
  AddListRow(u" абвг.123456.001 "_s, u"АБВГ.123456.001"_s);  // trimmed, ignoring case
  EXPECT_EQ(spec.ObozBySheetName(other), u"АБВГ.123456.001"_s);
  AddListRow(u"АБВГ.123456.001"_s, u"АБВГ.123456.009"_s);  // two rows say so: none
  EXPECT_EQ(spec.ObozBySheetName(other), QString());
  EXPECT_EQ(spec.ObozBySheetName(std::nullopt), QString());
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST(StringRepeat, FirstCharacter) {
  EXPECT_EQ(clsSpecification::StringRepeat(2, u"\r\n"_s), u"\r\r"_s);
  EXPECT_EQ(clsSpecification::StringRepeat(3, u"ab"_s), u"aaa"_s);
  EXPECT_EQ(clsSpecification::StringRepeat(2, QString()), QString());
}

}  // namespace

namespace {

TEST_F(SheetModel, TwoLineHeadings) {
  struct Case {
    QString sect;
    QString above;
    xl::XlHAlign headingAlign;
  } cases[] = {
      {u"Переменные данные для исполнений"_s, u"Переменные данные"_s, xl::XlHAlign::Left},
      {u"при электромонтаже"_s, u"Устанавливают"_s, xl::XlHAlign::Left},
      {u"по месту"_s, u"Устанавливают"_s, xl::XlHAlign::Left},
      {u"Комплекты"_s, QString(), xl::XlHAlign::Center},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sect.toStdString());
    book = app.addWorkbook();
    const xl::Worksheet ws = NewDocument(kSpecA);
    Lay(ws, 2, {H(u"Детали"_s), E(), R({}, u"АБВГ.301261.001"_s, u"Вал"_s)});
    qint32 r = 5;
    spec.InsertRzdel(ws, ostrim, r, 5, c.sect);
    EXPECT_EQ(r, 6);
    EXPECT_EQ(Rows(ws, 6, 6).front(), u"_"_s + c.sect);
    EXPECT_EQ(ws.cells(6, 5).horizontalAlignment(), c.headingAlign);
    EXPECT_EQ(Get(ws, 5, 5), c.above);
    if (!c.above.isEmpty()) {
      EXPECT_EQ(ws.cells(5, 5).horizontalAlignment(), xl::XlHAlign::Right);
      EXPECT_EQ(ws.cells(5, 5).font().underline(), xl::XlUnderlineStyle::Single);
    }
    EXPECT_EQ(Get(ws, 7, 5), QString());
    EXPECT_DOUBLE_EQ(ws.rows(7).rowHeight(), 26);
  }
}

TEST_F(SheetModel, InstallationAndVariableDataKeepTheirPlace) {
  const xl::Worksheet ws = NewDocument(kSpecA);
  Lay(ws, 2,
      {H(u"Детали"_s), E(), R({}, u"АБВГ.301261.001"_s, u"Вал"_s), E(), H(u"Устанавливают"_s),
       H(u"при электромонтаже"_s), E()});
  ws.cells(5 + 4, 4).setValueLiteral(u"Переменные данные для исполнений"_s);
  ws.cells(9, 5).font().setUnderline(xl::XlUnderlineStyle::Single);
  bool inserted = false;
  // A section goes above the installation block; the variable data are found by designation.
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Комплекты"_s, 5, 4, true, inserted), 7);
  EXPECT_EQ(spec.RowHeader(ws, ostrim, u"Переменные данные для исполнений"_s, 5, 4, false, inserted), 12);
  EXPECT_FALSE(inserted);
}

}  // namespace
