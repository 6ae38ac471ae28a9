// The three letter cells of a title block, from a letters text or from a reference to one.

#include "documents/tests/OstrimFixture.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

class Letters : public OstrimFixture {
 protected:
  void SetUp() override {
    OstrimFixture::SetUp();
    cells.font().setSize(12);
    cells.setHorizontalAlignment(xl::XlHAlign::Left);
    cells.setVerticalAlignment(xl::XlVAlign::Top);
  }
  void Insert(const QString& lite) { ostrim.LitesInsert(lite, c1, c2, c3); }
  QString Shown(const xl::Range& c) { return c.text().value(); }

  xl::Range cells = sheet.range(u"B5:D5"_s);
  xl::Range c1 = sheet.range(u"B5"_s);
  xl::Range c2 = sheet.range(u"C5"_s);
  xl::Range c3 = sheet.range(u"D5"_s);
};

TEST_F(Letters, FromText) {
  struct Case {
    QString lite;
    QString first, second, third;
    bool subscriptFirst;
  } cases[] = {
      {u"О1,,"_s, u"О1"_s, QString(), QString(), true},    {u"А,Б,В"_s, u"А"_s, u"Б"_s, u"В"_s, false},
      {u"Л"_s, u"Л"_s, QString(), QString(), false},       {u"А,Б,В,Г"_s, u"А"_s, u"Б"_s, u"В"_s, false},
      {QString(), QString(), QString(), QString(), false}, {u"о1,,"_s, u"о1"_s, QString(), QString(), false},
      {u"О12,,"_s, u"О12"_s, QString(), QString(), false}, {u"Ё1,,"_s, u"Ё1"_s, QString(), QString(), false},
      {u"O1,,"_s, u"O1"_s, QString(), QString(), true},     // a Latin O
      {u"А,=1+1,"_s, u"А"_s, u"=1+1"_s, QString(), false},  // typed text never becomes a formula
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lite.toStdString());
    sheet.range(u"A1:Z10"_s).clear();
    cells.font().setSize(12);
    c2.setValueLiteral(u"старое"_s);
    Insert(c.lite);
    EXPECT_EQ(Shown(c1), c.first);
    EXPECT_EQ(Shown(c2), c.second);
    EXPECT_EQ(Shown(c3), c.third);
    EXPECT_FALSE(c2.hasFormula());
    for (const xl::Range& cell : {c1, c2, c3}) {
      EXPECT_DOUBLE_EQ(cell.font().size(), 11);
      EXPECT_EQ(cell.horizontalAlignment(), xl::XlHAlign::Center);
    }
    EXPECT_EQ(c1.characters(2, 1).font().subscript(), c.subscriptFirst);
    EXPECT_EQ(c1.verticalAlignment(), c.subscriptFirst ? xl::XlVAlign::Bottom : xl::XlVAlign::Center);
    EXPECT_EQ(c2.verticalAlignment(), xl::XlVAlign::Center);
  }
}

TEST_F(Letters, TwiceMakesTheFontTwoPointsSmaller) {
  Insert(u"А,Б,В"_s);
  Insert(u"А,Б,В"_s);
  EXPECT_DOUBLE_EQ(c3.font().size(), 10);
}

TEST_F(Letters, FromAReference) {
  xl::Worksheet spis = book.addWorksheet();
  spis.setName(u"список"_s);
  struct Case {
    QString stored;  // the list-sheet cell's text; null: the cell stays empty
    QString first, second, third;
  } cases[] = {
      {u"О1,,"_s, u"О1"_s, QString(), QString()},
      {u"А,Б,В"_s, u"А"_s, u"Б"_s, u"В"_s},
      {u"А,Б,В,Г"_s, u"А"_s, u"Б"_s, u"В,Г"_s},
      // Fewer than two commas: empty places, never an error value.
      {u"А,Б"_s, u"А"_s, u"Б"_s, QString()},
      {u"Л"_s, u"Л"_s, QString(), QString()},
      {QString(), QString(), QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    spis.range(u"V3"_s).clear();
    spis.range(u"V3"_s).setNumberFormat(u"@"_s);
    if (!c.stored.isNull()) spis.range(u"V3"_s).setValueLiteral(c.stored);
    Insert(u"=список!R3C22"_s);
    for (const xl::Range& cell : {c1, c2, c3}) EXPECT_TRUE(cell.hasFormula());
    EXPECT_EQ(Shown(c1), c.first);
    EXPECT_EQ(Shown(c2), c.second);
    EXPECT_EQ(Shown(c3), c.third);
  }
  // The subscript step reads the shown value of the formula.
  spis.range(u"V3"_s).setValueLiteral(u"О1,,"_s);
  sheet.range(u"A1:Z10"_s).clear();
  Insert(u"=список!R3C22"_s);
  EXPECT_EQ(Shown(c1), u"О1"_s);
}

TEST_F(Letters, FormulaTexts) {
  const QString r = u"список!R3C22"_s;
  EXPECT_EQ(OstrimTestAccess::Lit1(u"="_s + r),
            u"=LEFT(список!R3C22&\",\",FIND(\",\",список!R3C22&\",\")-1)"_s);
  EXPECT_EQ(
      OstrimTestAccess::Lit3(u"="_s + r),
      u"=IFERROR(RIGHT(список!R3C22,LEN(список!R3C22)-FIND(\",\",список!R3C22,FIND(\",\",список!R3C22)+1)),\"\")"_s);
  EXPECT_TRUE(OstrimTestAccess::Lit2(u"="_s + r).startsWith(u"=MID(список!R3C22&\",,\",FIND(\",\","_s));
  EXPECT_EQ(OstrimTestAccess::Lit1(QString()), QString());
  EXPECT_EQ(OstrimTestAccess::Lit2(QString()), QString());
  EXPECT_EQ(OstrimTestAccess::Lit3(QString()), QString());
}

TEST_F(Letters, FailingCellsAreSkipped) {
  xl::Application other;
  xl::Workbook gone = other.addWorkbook();
  const xl::Range dead = gone.sheets(1).range(u"A1"_s);
  gone.close();
  ostrim.LitesInsert(u"А,Б,В"_s, dead, c2, c3);
  EXPECT_EQ(Shown(c2), u"Б"_s);
  EXPECT_EQ(Shown(c3), u"В"_s);
  EXPECT_TRUE(messages->shown().isEmpty());
}

}  // namespace
