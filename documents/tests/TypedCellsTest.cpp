// Content rows (inserted at 26 pt, layout rows deleted) and typed cells brought into their forms.

#include "documents/tests/ListSheetFixture.h"
#include "platform/spreadsheet/store/WorkbookStore.h"

using namespace Qt::StringLiterals;
using ostrim_test::ListSheetFixture;

namespace {

class TypedCells : public ListSheetFixture {
 protected:
  void SetUp() override {
    ListSheetFixture::SetUp();
    m_previous = Commun::setCatalogueServices(std::make_shared<ostrim_test::CodeParser>());
  }
  void TearDown() override {
    Commun::setCatalogueServices(m_previous);
    ListSheetFixture::TearDown();
  }
  // Format in A, designation in B, remark in C of row r.
  xl::Range F(int r) { return doc.cells(r, 1); }
  xl::Range O(int r) { return doc.cells(r, 2); }
  xl::Range P(int r) { return doc.cells(r, 3); }

 private:
  std::shared_ptr<Commun::CatalogueServices> m_previous;
};

}  // namespace

TEST_F(TypedCells, FormatColumnGetsItsStandardValues) {
  const struct Case {
    QString format, oboz, remark, wantFormat, wantRemark;
  } cases[] = {
      {u"4"_s, u"АБВГ.123456.001СБ"_s, u""_s, u"А4"_s, u""_s},
      {u"a3"_s, u"АБВГ.123456.001СБ"_s, u""_s, u"А3"_s, u""_s},
      {u"A 3"_s, u"АБВГ.123456.001СБ"_s, u""_s, u"А3"_s, u""_s},
      {u"А 4"_s, u"АБВГ.123456.001СБ"_s, u""_s, u"А4"_s, u""_s},
      {u"А4х3"_s, u"АБВГ.123456.001СБ"_s, u""_s, u"А4х3"_s, u""_s},
      {u"A4 x 3"_s, u"АБВГ.123456.001"_s, u""_s, u"А4х3"_s, u""_s},
      {u"*"_s, u"АБВГ.123456.001СБ"_s, u"см. ТУ"_s, u"*)"_s, u"*)см. ТУ"_s},
      {u")"_s, u"АБВГ.123456.001СБ"_s, u"*)есть"_s, u"*)"_s, u"*)есть"_s},
      {u""_s, u"АБВГ.123456.001"_s, u""_s, u"А4"_s, u""_s},
      {u""_s, u"АБВГ.712345.001"_s, u""_s, u""_s, u""_s},
      {u""_s, u"АБВГ.123456.001СБ"_s, u""_s, u""_s, u""_s},
      {u"А3"_s, u"АБВГ.123456.001-01"_s, u""_s, u"А4"_s, u""_s},
      {u"5"_s, u""_s, u""_s, u"5"_s, u""_s},  // no designation: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.format + u" | "_s + c.oboz).toStdString());
    F(2).setValueLiteral(c.format);
    O(2).setValueLiteral(c.oboz);
    P(2).setValueLiteral(c.remark);
    ListSheetTestAccess::FormatFromInput(ostrim, F(2), O(2), P(2));
    EXPECT_EQ(F(2).text().value_or(u"?"_s), c.wantFormat);
    EXPECT_EQ(P(2).text().value_or(u"?"_s), c.wantRemark);
  }
}

TEST_F(TypedCells, SectionHeadingsAreRecognisedAndOtherNamesCapitalised) {
  const struct Case {
    QString typed, left, right, want;
    bool underlined;
  } cases[] = {
      {u"Lt"_s, u""_s, u""_s, u"Детали"_s, true},
      {u"Де"_s, u""_s, u""_s, u"Детали"_s, true},
      {u"3"_s, u""_s, u""_s, u"Детали"_s, true},
      {u"Ltnfkb"_s, u""_s, u""_s, u"Детали"_s, true},
      {u"Детали"_s, u""_s, u""_s, u"Детали"_s, true},
      {u"C,"_s, u""_s, u""_s, u"Сборочные единицы"_s, true},
      {u"де"_s, u""_s, u""_s, u"де"_s, false},
      {u" Де"_s, u""_s, u""_s, u" Де"_s, false},
      {u"болт М6"_s, u"АБВГ.1"_s, u""_s, u"Болт М6"_s, false},
      {u"болт М6"_s, u""_s, u""_s, u"болт М6"_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    doc.rows(3).clear();
    doc.range(u"E3"_s).setValueLiteral(c.left);
    doc.range(u"F3"_s).setValueLiteral(c.typed);
    doc.range(u"G3"_s).setValueLiteral(c.right);
    ListSheetTestAccess::SectionNameFromInput(ostrim, doc.range(u"F3"_s));
    EXPECT_EQ(doc.range(u"F3"_s).value(), xl::Value(c.want));
    EXPECT_EQ(doc.range(u"F3"_s).font().underline() == xl::XlUnderlineStyle::Single, c.underlined);
    if (c.underlined) {
      EXPECT_EQ(doc.range(u"F3"_s).horizontalAlignment(), xl::XlHAlign::Center);
    }
  }
}

TEST_F(TypedCells, EveryUnitExponentIsRaised) {
  const struct Case {
    QString text;
    std::vector<int> raised;  // positions from 1
  } cases[] = {
      {u"Площадь 3 мм2 и 5 м2"_s, {13, 20}},
      {u"Площадь 5 м2 и 3 мм2"_s, {12, 20}},  // "м2" before "мм2" is raised too
      {u"10 мм23"_s, {6}},
      {u"без единиц"_s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const xl::Range cell = doc.range(u"D5"_s);
    cell.clear();
    cell.setValueLiteral(c.text);
    ListSheetTestAccess::UnitPowersSuperscript(ostrim, cell);
    for (int i = 1; i <= c.text.size(); ++i) {
      const bool want = std::find(c.raised.begin(), c.raised.end(), i) != c.raised.end();
      EXPECT_EQ(cell.characters(i, 1).font().superscript(), want) << i;
    }
  }
}

TEST_F(TypedCells, ExecutionNumberPosition) {
  const struct Case {
    QString remembered, oboz;
    qint32 want;
  } cases[] = {
      {u"АБВГ.123456.001"_s, u"АБВГ.123456.001-01"_s, 16},  {u"АБВГ.123456.001"_s, u"АБВГ.123456.001-1"_s, 0},
      {u"АБВГ.123456.001"_s, u"АБВГ.123456.001"_s, 0},      {u"АБВГ.123456.001"_s, u"АБВГ.123456.001-"_s, 0},
      {u"АБВГ.123456.001"_s, u"АБВГ.123456.001-01СБ"_s, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.oboz.toStdString());
    EXPECT_EQ(ListSheetTestAccess::IspSuffixPos(ostrim, c.remembered, c.oboz), c.want);
  }
}

TEST_F(TypedCells, DocumentsCopiedOnDemandGetTheirRemark) {
  const QStringList list = {u"-ЛУ"_s, u"-УД"_s, u"ПЭ3"_s};
  O(2).setValueLiteral(u"АБВГ.123456.001-ЛУ"_s);
  O(3).setValueLiteral(u"АБВГ.123456.002"_s);  // the next record
  qint32 r = 2;
  ListSheetTestAccess::MultiplyAsDirected(ostrim, list, F(2), O(2), P(2), r);
  EXPECT_EQ(F(2).value(), xl::Value(u"А4"_s));
  EXPECT_EQ(P(2).value(), xl::Value(u"Размножать"_s));
  EXPECT_EQ(P(3).value(), xl::Value(u"по указанию"_s));
  EXPECT_EQ(O(4).value(), xl::Value(u"АБВГ.123456.002"_s));  // a row was inserted for the line
  EXPECT_EQ(r, 3);
  EXPECT_DOUBLE_EQ(doc.rows(3).rowHeight(), 26);

  // A data carrier; the next row is free, so no row is inserted.
  O(6).setValueLiteral(u"АБВГ.467000.001ДН1"_s);
  r = 6;
  ListSheetTestAccess::MultiplyAsDirected(ostrim, list, F(6), O(6), P(6), r);
  EXPECT_EQ(F(6).value(), xl::Value(u"*)"_s));
  EXPECT_EQ(P(6).value(), xl::Value(u"*) Диск"_s));
  EXPECT_EQ(P(7).value(), xl::Value(u"оптический"_s));
  EXPECT_EQ(r, 6);

  // No list, or a code that does not match: nothing.
  O(9).setValueLiteral(u"АБВГ.467000.001ДН"_s);
  r = 9;
  ListSheetTestAccess::MultiplyAsDirected(ostrim, std::nullopt, F(9), O(9), P(9), r);
  EXPECT_TRUE(F(9).value().isEmpty());
  O(10).setValueLiteral(u"АБВГ.123456.001 ЛУ"_s);
  ListSheetTestAccess::MultiplyAsDirected(ostrim, list, F(10), O(10), P(10), r);
  EXPECT_TRUE(P(10).value().isEmpty());
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(TypedCells, RowInsertGivesTheDataEntryFormat) {
  doc.rows(5).font().setName(u"GOST type A"_s);
  doc.range(u"A5"_s).setValueLiteral(u"запись"_s);
  ListSheetTestAccess::RowInsert(ostrim, doc, 5, QString(), std::nullopt);
  EXPECT_EQ(doc.range(u"A6"_s).value(), xl::Value(u"запись"_s));
  EXPECT_DOUBLE_EQ(doc.rows(5).rowHeight(), 26);
  EXPECT_EQ(doc.range(u"A5"_s).font().name(), u"GOST type A"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"A5"_s).font().size(), 16);

  doc.rows(20).font().setName(u"Times New Roman"_s);
  ListSheetTestAccess::RowInsert(ostrim, doc, 20, QString(), std::nullopt);
  EXPECT_DOUBLE_EQ(doc.range(u"A20"_s).font().size(), 12);

  doc.range(u"A30"_s).setValueLiteral(u"низ"_s);
  ListSheetTestAccess::RowInsert(ostrim, doc, 3, u"Arial"_s, doc.range(u"A28:C40"_s));
  EXPECT_EQ(doc.range(u"A31"_s).value(), xl::Value(u"низ"_s));  // inserted at row 30
  EXPECT_DOUBLE_EQ(doc.rows(30).rowHeight(), 26);
}

// A sheet whose layout cannot be read by its sheets (no "Копировал" row): a row off the content
// height is a layout row only when it shows nothing. A row that holds a value stays whatever its
// height, since a content row the user made taller, shorter or hidden is no layout row; every
// row that stays takes the content height.
TEST_F(TypedCells, LayoutRowsAreDeletedInRunsContentRowsStay) {
  const struct Row {
    double height;
    bool filled;  // a value in column B, else nothing
  } rows[] = {
      {26, true}, {25.7, true}, {26.3, true}, {25.5, true}, {27, true}, {25.5, false}, {27, false},
      {26, true}, {0, true},    {40, false},  {26, true},   {0, false}, {40, true},    {14.9, false},
  };
  for (int i = 0; i < int(std::size(rows)); ++i) {
    doc.rows(i + 2).setRowHeight(rows[i].height);
    if (rows[i].filled) doc.cells(i + 2, 2).setValueLiteral(QString::number(i + 2));
  }
  doc.cells(16, 3).setValueLiteral(u"конец"_s);  // row 16: the last filled row
  ListSheetTestAccess::DeleteRowsNot26(ostrim, doc, 2);

  QStringList left;
  for (int r = 2; r <= 11; ++r) {
    left << doc.cells(r, 2).text().value_or(QString());
    EXPECT_DOUBLE_EQ(doc.rows(r).rowHeight(), 26) << r;
  }
  // 7 and 8 (empty, 25.5 and 27) go together, 11 (empty, 40) and 15 (empty, 14.9) alone; the
  // hidden rows 10 and 13 and the filled rows of every height stay.
  EXPECT_EQ(left.join(u','), u"2,3,4,5,6,9,10,12,,14"_s);
  EXPECT_EQ(doc.cells(12, 3).text(), u"конец"_s);
  EXPECT_TRUE(messages->shown().isEmpty());
}

// The empty rows below the last row that shows anything go, whatever their height (the empty
// rows that filled a formed document's last sheet): none is left with a height of its own below
// the content. Empty rows among the content stay.
TEST_F(TypedCells, EmptyRowsBelowTheContentGo) {
  doc.rows(u"2:20"_s).setRowHeight(26);
  doc.cells(2, 2).setValueLiteral(u"Корпус"_s);
  doc.cells(5, 2).setValueLiteral(u"Крышка"_s);
  doc.rows(21).setRowHeight(14.9);  // a layout row under them, showing nothing
  doc.cells(21, 2).font().setBold(true);
  ListSheetTestAccess::DeleteRowsNot26(ostrim, doc, 2);

  EXPECT_EQ(doc.cells(2, 2).text(), u"Корпус"_s);
  EXPECT_EQ(doc.cells(5, 2).text(), u"Крышка"_s);
  for (int r = 2; r <= 5; ++r) EXPECT_DOUBLE_EQ(doc.rows(r).rowHeight(), 26) << r;
  const auto store = doc.bookRef().lock();
  const xl::store::SheetGrid& grid = doc.sheetStore(*store).grid;
  for (int r = 6; r <= grid.rowLimit(); ++r)
    if (const xl::store::Row* row = grid.row(r)) EXPECT_LT(row->height, 0) << r;
}
