// Page-boundary marks of data-entry worksheets: where they fall, their colours and count, what
// removes them, and the carry of records that a sheet end would split.

#include "documents/tests/ListSheetFixture.h"

using namespace Qt::StringLiterals;
using ostrim_test::ListSheetFixture;

namespace {

constexpr long kPageGreen = 32768;
constexpr long kPageRed = 255;
constexpr long kWhite = 16777215;

class PageMarks : public ListSheetFixture {
 protected:
  void SetUp() override {
    ListSheetFixture::SetUp();
    m_previous = Commun::setCatalogueServices(std::make_shared<ostrim_test::CodeParser>());
    ASSERT_TRUE(ostrim.DocumentBlank(doc, DocumentState::SPA_EDIT, u"Arial"_s, false));
    spisCol = SpisColumnOf(doc);
    ASSERT_GT(spisCol, 0);
  }
  void TearDown() override {
    Commun::setCatalogueServices(m_previous);
    ListSheetFixture::TearDown();
  }

  static qint32 SpisColumnOf(const xl::Worksheet& ws) {
    for (qint32 c = 1; c <= 40; ++c)
      if (ws.cells(1, c).text().value_or(QString()) == u"список"_s) return c;
    return 0;
  }
  // A name in E of every row first..last.
  void Names(const xl::Worksheet& ws, qint32 first, qint32 last) {
    for (qint32 r = first; r <= last; ++r) ws.cells(r, 5).setValueLiteral(u"Изделие "_s + QString::number(r));
  }
  struct Mark {
    qint32 row;
    QString text;
    long colour;
    bool operator==(const Mark&) const = default;
  };
  // Every mark of the worksheet's mark column: its text, font colour, and a dash-dot medium
  // bottom border of that colour from column A to the mark.
  std::vector<Mark> Marks(const xl::Worksheet& ws, qint32 col) {
    std::vector<Mark> marks;
    for (qint32 r = 2; r <= 400; ++r) {
      const xl::Range cell = ws.cells(r, col);
      const QString t = cell.text().value_or(QString());
      if (!t.startsWith(u"Лист "_s)) continue;
      marks.push_back({r, t, cell.font().color()});
      const xl::Border bottom = ws.range(ws.cells(r, 1), cell).borders(xl::XlBordersIndex::EdgeBottom);
      EXPECT_EQ(bottom.lineStyle(), xl::XlLineStyle::DashDot) << "row " << r;
      EXPECT_EQ(bottom.weight(), xl::XlBorderWeight::Medium) << "row " << r;
      EXPECT_EQ(bottom.color(), cell.font().color()) << "row " << r;
    }
    return marks;
  }
  bool Update(const xl::Worksheet& ws, bool carry, qint32& pages, qint32& sod,
              const std::optional<QStringList>& tdocs = QStringList{u"-ЛУ"_s, u"-УД"_s, u"-УЛ"_s}) {
    return ostrim.PageSpliterUpdate(ws, carry, pages, sod, tdocs);
  }

  qint32 spisCol = 0;

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previous;
};

}  // namespace

TEST_F(PageMarks, ContentInRows2To101GetsFourMarksAndFiveSheets) {
  Names(doc, 2, 101);
  qint32 pages = -1, sod = -1;
  ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
  EXPECT_EQ(sod, 1);
  EXPECT_EQ(pages, 5);
  const std::vector<Mark> want = {{23, u"Лист 1"_s, kPageGreen},
                                  {52, u"Лист 2"_s, kPageGreen},
                                  {81, u"Лист 3"_s, kPageGreen},
                                  {110, u"Лист 4"_s, kPageRed}};
  EXPECT_EQ(Marks(doc, spisCol), want);
  EXPECT_TRUE(doc.cells(110, spisCol).shrinkToFit());
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(PageMarks, TheLastMarkIsRedAndLiesWithinASheetOfTheLastRow) {
  const struct Case {
    qint32 lastRow;  // 1: the heading only
    std::vector<std::pair<qint32, long>> marks;
    qint32 pages;
  } cases[] = {
      {1, {{23, kPageRed}}, 2},
      {23, {{23, kPageRed}}, 2},
      {24, {{23, kPageGreen}, {52, kPageRed}}, 3},
      {60, {{23, kPageGreen}, {52, kPageGreen}, {81, kPageRed}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastRow);
    xl::Worksheet ws = book.addWorksheet();
    ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    if (c.lastRow > 1) Names(ws, 2, c.lastRow);
    qint32 pages = 0, sod = 0;
    ASSERT_TRUE(Update(ws, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
    std::vector<std::pair<qint32, long>> got;
    for (const Mark& m : Marks(ws, SpisColumnOf(ws))) got.emplace_back(m.row, m.colour);
    EXPECT_EQ(got, c.marks);
    EXPECT_EQ(pages, c.pages);
  }
}

TEST_F(PageMarks, EachKindHasItsOwnSheetEnds) {
  const struct Case {
    const char* kind;
    std::function<bool(clsOstrim&, const xl::Worksheet&)> blank;
    qint32 sod;
    std::vector<qint32> rows;
  } cases[] = {
      {"list of elements",
       [](clsOstrim& o, const xl::Worksheet& w) {
         return o.DocumentBlank(w, DocumentState::PE_EDIT_Z, u"Arial"_s, false);
       },
       5,
       {23, 52}},
      {"register of purchased items",
       [](clsOstrim& o, const xl::Worksheet& w) {
         return o.DocumentBlank(w, DocumentState::VPA_EDIT, u"Arial"_s, false);
       },
       14,
       {24, 52}},
      {"group specification",
       [](clsOstrim& o, const xl::Worksheet& w) {
         return o.DocumentBlank(w, DocumentState::SPB_EDIT, u"Arial"_s, false, 0);
       },
       3,
       {14, 31, 48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    xl::Worksheet ws = book.addWorksheet();
    ASSERT_TRUE(c.blank(ostrim, ws));
    const qint32 col = SpisColumnOf(ws);
    ASSERT_GT(col, 0);
    // Content down to the second sheet's end: the mark there is the last, red one.
    const qint32 last = c.rows[c.rows.size() - 2] + 1;
    for (qint32 r = ws.usedRange().rowsCount() + 1; r <= last; ++r) ws.cells(r, 5).setValueLiteral(u"х"_s);
    qint32 pages = 0, sod = 0;
    ASSERT_TRUE(Update(ws, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(sod, c.sod);
    std::vector<qint32> got;
    for (const Mark& m : Marks(ws, col)) got.push_back(m.row);
    EXPECT_EQ(got, c.rows);
    EXPECT_EQ(pages, qint32(c.rows.size()) + 1);
  }
}

TEST_F(PageMarks, DrawingAgainGivesTheSameMarksAndNoExtraRows) {
  Names(doc, 2, 60);
  qint32 pages = 0, sod = 0;
  ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
  const std::vector<Mark> first = Marks(doc, spisCol);
  const qint32 rows = doc.usedRange().rowsCount();
  ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
  EXPECT_EQ(Marks(doc, spisCol), first);
  EXPECT_EQ(doc.usedRange().rowsCount(), rows);
  EXPECT_EQ(pages, 4);
}

TEST_F(PageMarks, WorksheetsWithoutMarksKeepTheirCount) {
  xl::Worksheet plain = book.addWorksheet();
  plain.range(u"A1"_s).setValueLiteral(u"что-то"_s);
  qint32 pages = 77, sod = -5;
  EXPECT_FALSE(Update(plain, false, pages, sod));
  EXPECT_EQ(pages, 77);
  EXPECT_EQ(sod, 0);
  EXPECT_TRUE(Marks(plain, 1).empty());
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(PageMarks, DeleteRemovesOnlyGreenAndRedMarksAndTheEmptyEndRows) {
  Names(doc, 2, 30);
  qint32 pages = 0, sod = 0;
  ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
  // A black text of the same pattern is no mark.
  doc.cells(10, spisCol).setValueLiteral(u"Лист 5"_s);
  qint32 cSpis = 0;
  ASSERT_TRUE(ostrim.PageSpliterDelete(doc, cSpis, 0));
  EXPECT_EQ(cSpis, spisCol);
  EXPECT_EQ(doc.cells(10, spisCol).text(), u"Лист 5"_s);
  EXPECT_EQ(doc.cells(23, spisCol).text(), u""_s);
  EXPECT_EQ(doc.cells(52, spisCol).text(), u""_s);
  EXPECT_EQ(
      doc.range(doc.cells(23, 1), doc.cells(23, spisCol)).borders(xl::XlBordersIndex::EdgeBottom).lineStyle(),
      xl::XlLineStyle::None);
  EXPECT_EQ(doc.usedRange().rowsCount(), 30);
}

// Without the heading's link cell the marks stand in the first column right of the last used
// one that holds nothing: never over a remark, never formed as content, and drawn again in the
// same column, since a column holding only marks counts as free.
TEST_F(PageMarks, WithoutTheListLinkMarksStandRightOfTheContentAndGoAgain) {
  Names(doc, 2, 30);
  doc.cells(1, spisCol).clearContents();
  ASSERT_EQ(spisCol, 8);  // H, right of the remark column G
  doc.cells(23, 7).setValueLiteral(u"примечание"_s);
  doc.cells(70, 2).font().setBold(true);  // a format alone: the row shows nothing
  const auto marksIn = [&](qint32 col) {
    QStringList out;
    for (const Mark& m : Marks(doc, col)) out << QString::number(m.row) + u' ' + m.text;
    return out;
  };

  qint32 pages = 0, sod = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(marksIn(8), (QStringList{u"23 Лист 1"_s, u"52 Лист 2"_s}));
    EXPECT_EQ(doc.cells(23, 7).text(), u"примечание"_s);
    EXPECT_TRUE(marksIn(9).isEmpty());
  }

  // Something typed into that column: the marks go one further right, and none stay behind.
  doc.cells(10, 8).setValueLiteral(u"заметка"_s);
  ASSERT_TRUE(Update(doc, false, pages, sod));
  EXPECT_EQ(marksIn(9), (QStringList{u"23 Лист 1"_s, u"52 Лист 2"_s}));
  EXPECT_TRUE(marksIn(8).isEmpty());
  EXPECT_EQ(doc.cells(10, 8).text(), u"заметка"_s);

  // Deleting them finds them right of the heading; what the user typed stays; the empty end
  // rows go.
  qint32 cSpis = -3;
  ASSERT_TRUE(ostrim.PageSpliterDelete(doc, cSpis, 1));
  EXPECT_EQ(cSpis, -3);
  EXPECT_TRUE(marksIn(9).isEmpty());
  EXPECT_EQ(doc.cells(23, 7).text(), u"примечание"_s);
  EXPECT_EQ(doc.cells(10, 8).text(), u"заметка"_s);
  EXPECT_EQ(doc.usedRange().rowsCount(), 30);
  EXPECT_FALSE(ostrim.PageSpliterDelete(book.addWorksheet(), cSpis, 0));  // no document
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(PageMarks, CarryKeepsARecordTogetherOnTheNextSheet) {
  // Columns: A format, C position, D designation, E name, F quantity, G remark.
  struct Row {
    qint32 row;
    QString a, c, d, e, f, g;
  };
  const struct Case {
    const char* name;
    std::vector<Row> rows;
    std::vector<std::pair<qint32, QString>> wantE;  // rows and their names afterwards
  } cases[] = {
      {"two-row record at the sheet end",
       {{21, u"А4"_s, u"1"_s, u"АБВГ.1.001"_s, u"Плата"_s, u"1"_s, {}},
        {22, u"А4"_s, u"2"_s, u"АБВГ.1.002"_s, u"Корпус"_s, u"1"_s, {}},
        {23, {}, {}, {}, u"верхний"_s, {}, {}}},
       {{21, u"Плата"_s}, {22, u""_s}, {23, u""_s}, {24, u"Корпус"_s}, {25, u"верхний"_s}}},
      {"a record of more than three rows on the sheet stays split",
       {{20, u"А4"_s, u"1"_s, u"АБВГ.1.001"_s, u"Плата"_s, u"1"_s, {}},
        {21, {}, {}, {}, u"а"_s, {}, {}},
        {22, {}, {}, {}, u"б"_s, {}, {}},
        {23, {}, {}, {}, u"в"_s, {}, {}},
        {24, {}, {}, {}, u"г"_s, {}, {}}},
       {{20, u"Плата"_s}, {23, u"в"_s}, {24, u"г"_s}}},
      {"a heading and its empty rows go along",
       {{18, u"А4"_s, u"1"_s, u"АБВГ.1.001"_s, u"Плата"_s, u"1"_s, {}},
        {20, {}, {}, {}, u"Детали"_s, {}, {}},
        {22, u"А4"_s, u"2"_s, u"АБВГ.1.002"_s, u"Корпус"_s, u"1"_s, {}},
        {23, {}, {}, {}, u"верхний"_s, {}, {}}},
       {{18, u"Плата"_s}, {20, u""_s}, {24, u"Детали"_s}, {26, u"Корпус"_s}, {27, u"верхний"_s}}},
      {"a named record without remark before another record",
       {{23, u"А4"_s, u"1"_s, u"АБВГ.1.001"_s, u"Плата"_s, u"1"_s, {}},
        {24, u"А4"_s, u"2"_s, u"АБВГ.1.002"_s, u"Корпус"_s, u"1"_s, {}}},
       {{23, u""_s}, {24, u"Плата"_s}, {25, u"Корпус"_s}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    xl::Worksheet ws = book.addWorksheet();
    ASSERT_TRUE(ostrim.DocumentBlank(ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    for (const Row& r : c.rows) {
      const QString cells[] = {r.a, {}, r.c, r.d, r.e, r.f, r.g};
      for (int col = 1; col <= 7; ++col)
        if (!cells[col - 1].isEmpty()) ws.cells(r.row, col).setValueLiteral(cells[col - 1]);
    }
    qint32 pages = 0, sod = 0;
    ASSERT_TRUE(Update(ws, true, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
    for (const auto& [row, name] : c.wantE) EXPECT_EQ(ws.cells(row, 5).text(), name) << "row " << row;
  }
}

TEST_F(PageMarks, WithoutCarryNoRowMoves) {
  doc.cells(22, 4).setValueLiteral(u"АБВГ.1.002"_s);
  doc.cells(22, 5).setValueLiteral(u"Корпус"_s);
  doc.cells(23, 5).setValueLiteral(u"верхний"_s);
  qint32 pages = 0, sod = 0;
  ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
  EXPECT_EQ(doc.cells(22, 5).text(), u"Корпус"_s);
  EXPECT_EQ(doc.cells(23, 5).text(), u"верхний"_s);
}

TEST_F(PageMarks, RepeatedBaseOfExecutionsTurnsWhite) {
  const QString oboz[] = {u"АБВГ.123456.001"_s, u"АБВГ.123456.001-01"_s, u"АБВГ.123456.001-02"_s};
  for (int i = 0; i < 3; ++i) {
    doc.cells(3 + i, 4).setValueLiteral(oboz[i]);
    doc.cells(3 + i, 1).setValueLiteral(u"А4"_s);
  }
  // An empty row breaks the chain; a plain name keeps it.
  doc.cells(7, 4).setValueLiteral(u"АБВГ.123456.001-03"_s);
  doc.cells(8, 5).setValueLiteral(u"вариант"_s);
  doc.cells(9, 4).setValueLiteral(u"АБВГ.123456.001-04"_s);
  qint32 pages = 0, sod = 0;
  ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
  const auto hidden = [&](qint32 r) { return doc.cells(r, 4).characters(1, 1).font().color() == kWhite; };
  EXPECT_FALSE(hidden(3));
  EXPECT_TRUE(hidden(4));
  EXPECT_TRUE(hidden(5));
  EXPECT_EQ(doc.cells(4, 1).font().color(), kWhite);
  EXPECT_NE(doc.cells(4, 4).characters(16, 3).font().color(), kWhite);  // «-01» shows
  EXPECT_FALSE(hidden(7));
  EXPECT_TRUE(hidden(9));
}

TEST_F(PageMarks, ASheetEndTakenByRemarkLinesIsStillMarked) {
  // The document copied on demand on row 22 takes rows 23 and 24 for its remark lines; row 23
  // is the end of sheet 1.
  doc.cells(22, 1).setValueLiteral(u"*)"_s);
  doc.cells(22, 4).setValueLiteral(u"АБВГ.123456.001-УД"_s);
  doc.cells(22, 5).setValueLiteral(u"Ведомость"_s);
  doc.cells(24, 4).setValueLiteral(u"АБВГ.123456.002"_s);
  Names(doc, 25, 40);
  qint32 pages = 0, sod = 0;
  ASSERT_TRUE(Update(doc, false, pages, sod)) << messages->texts().join(u"|"_s).toStdString();
  EXPECT_EQ(doc.cells(23, 7).text(), u"Размножать"_s);
  EXPECT_EQ(doc.cells(24, 7).text(), u"по указанию"_s);
  EXPECT_EQ(doc.cells(25, 4).text(), u"АБВГ.123456.002"_s);
  EXPECT_EQ(doc.cells(23, spisCol).text(), u"Лист 1"_s);
  EXPECT_EQ(doc.cells(52, spisCol).text(), u"Лист 2"_s);
  EXPECT_EQ(pages, 3);
}
