// The first sheet of a formed group specification: the heading rows moved below the table, the
// side fields, the title block with and without an attribute record, the designation over the
// executions' numbers, surnames, the customer's index and the switches of the forming options.

#include "documents/tests/FormingSPBFixture.h"

#include "platform/spreadsheet/Names.h"
#include "platform/spreadsheet/RangeFormat.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {

namespace {

using FormingSPBFirst = FormingSPBFixture;

// The line style of one edge of a cell.
xl::XlLineStyle Line(const xl::Worksheet& ws, const QString& a1, xl::XlBordersIndex edge) {
  return ws.range(a1).borders(edge).lineStyle().value_or(xl::XlLineStyle::None);
}

}  // namespace

// The full data-entry heading (its lowest row 57 pt high, or the three rows above it 14.9 pt)
// moves four rows below the table; any other moves its two upper rows and leaves two empty.
TEST_F(FormingSPBFirst, TheHeadingTestDecidesHowManyRowsMove) {
  const struct Case {
    const char* name;
    double row4, row6;  // heights of data-entry rows 4 and 6
    bool four;
  } cases[] = {
      {"as laid", 14.9, 57, true},
      {"lowest row 40 pt, three rows 14.9 pt", 14.9, 40, true},
      {"lowest row 57 pt, one row 20 pt", 20, 57, true},
      {"lowest row 40 pt, one row 20 pt", 20, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(3);
    doc.rows(4).setRowHeight(c.row4);
    doc.rows(6).setRowHeight(c.row6);
    SetTexts(doc, u"F3"_s, {u"а"_s});
    SetTexts(doc, u"F4"_s, {u"б"_s});
    SetTexts(doc, u"F5"_s, {u"в"_s});
    SetTexts(doc, u"F6"_s, {u"г"_s});
    Listed();
    ASSERT_EQ(Form(), 1);
    const QStringList moved = {Shows(u"O13"_s), Shows(u"O14"_s), Shows(u"O15"_s), Shows(u"O16"_s)};
    if (c.four) {
      EXPECT_EQ(moved, (QStringList{u"а"_s, u"б"_s, u"в"_s, u"г"_s}));
      EXPECT_EQ(Shows(u"F5"_s), u"АБВГ.711101"_s);
    } else {
      EXPECT_EQ(moved, (QStringList{QString(), QString(), u"а"_s, u"б"_s}));
      EXPECT_EQ(Shows(u"O5"_s), u"в"_s);
      EXPECT_EQ(Shows(u"O6"_s), u"г"_s);
      EXPECT_EQ(Shows(u"F7"_s), u"АБВГ.711101"_s);
    }
    for (int r = 13; r <= 15; ++r) EXPECT_EQ(Height(r), 14.9) << r;
    EXPECT_EQ(Shows(u"N13"_s), u"Лит."_s);
    EXPECT_EQ(Shows(u"N16"_s), u"Код"_s);
    EXPECT_EQ(Shows(u"P27"_s), u"Копировал"_s);
  }
}

// Without an attribute record the title block has its captions, merges, formats and borders and
// no value; the name cell is named all the same, and the first sheet's number stays empty.
TEST_F(FormingSPBFirst, WithoutAnAttributeRecordOnlyTheFormIsLaid) {
  Entry(5);
  Listed();
  ASSERT_EQ(Form(FormingOptions(), false), 1);
  EXPECT_EQ(messages->texts(), QStringList());
  for (const QString& a1 :
       {u"A2"_s,  u"G2"_s,  u"H2"_s,   u"I2"_s,   u"L2"_s,  u"P2"_s,  u"W2"_s,  u"T3"_s,  u"J17"_s,
        u"R17"_s, u"X17"_s, u"P18"_s,  u"J20"_s,  u"K20"_s, u"L20"_s, u"O20"_s, u"P19"_s, u"P22"_s,
        u"Y23"_s, u"Z23"_s, u"AA23"_s, u"AB23"_s, u"Y24"_s, u"A27"_s, u"J24"_s, u"L22"_s, u"O22"_s}) {
    EXPECT_EQ(Shows(a1), QString()) << a1.toStdString();
    EXPECT_FALSE(doc.range(a1).hasFormula()) << a1.toStdString();
  }
  EXPECT_EQ(Shows(u"J22"_s), u"Разраб."_s);
  EXPECT_EQ(Shows(u"J23"_s), u"Пров."_s);
  EXPECT_EQ(Shows(u"J25"_s), u"Н. контр."_s);
  EXPECT_EQ(Shows(u"J26"_s), u"Утв."_s);
  EXPECT_EQ(Shows(u"A1"_s), u"Инв. № подл."_s);
  EXPECT_EQ(Shows(u"W1"_s), u"Перв. примен."_s);
  EXPECT_EQ(Shows(u"Y22"_s), u"Лит."_s);
  EXPECT_EQ(Shows(u"AD22"_s), u"Листов"_s);
  EXPECT_EQ(Shows(u"Y27"_s), u"Формат А4"_s);
  for (const QString& a1 :
       {u"P19:AE21"_s, u"P22:X26"_s, u"Y24:AE26"_s, u"A13:I26"_s, u"AB23:AC23"_s, u"T3:AB3"_s})
    EXPECT_TRUE(Merged(a1)) << a1.toStdString();
  EXPECT_EQ(doc.range(u"O22"_s).numberFormat(), u"DD.MM.YY"_s);
  EXPECT_EQ(Line(doc, u"P19"_s, xl::XlBordersIndex::EdgeTop), xl::XlLineStyle::Continuous);
  EXPECT_EQ(Line(doc, u"A26"_s, xl::XlBordersIndex::EdgeBottom), xl::XlLineStyle::Continuous);
  EXPECT_EQ(doc.names().find(u"DocName"_s)->refersTo(), u"=\"$P$22:$X$26\""_s);
  EXPECT_EQ(Formula(u"AD23"_s), u"=SUM(AB23,0)"_s);
}

// A surname of 11 or 12 characters is written smaller, of 13 or more smaller still, and from 15
// on it takes the signature place too.
TEST_F(FormingSPBFirst, SurnamesTakeTheSizeOfTheirLength) {
  const struct Case {
    int length;
    double size;
    bool wide;
  } cases[] = {{10, 10, false}, {12, 10, false}, {14, 8, false}, {15, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    Fresh();
    Entry(5);
    ad.aDesi(QString(c.length, QChar(u'Ж')));
    Listed();
    ASSERT_EQ(Form(), 1);
    EXPECT_TRUE(ListFormula(u"L22"_s));
    EXPECT_EQ(Shows(u"L22"_s), QString(c.length, QChar(u'Ж')));
    EXPECT_EQ(doc.range(u"L22"_s).font().size(), c.size);
    EXPECT_EQ(Merged(u"L22:N22"_s), c.wide);
    EXPECT_EQ(doc.range(u"L23"_s).font().size(), 10);
  }
}

TEST_F(FormingSPBFirst, TheCustomersIndexFollowsItsSettings) {
  const struct Case {
    QString size, align;
    double points;
    xl::XlHAlign horizontal;
  } cases[] = {
      {QString(), u"0"_s, 18, xl::XlHAlign::Left},
      {u"14"_s, u"1"_s, 14, xl::XlHAlign::Right},
      {QString(), u"2"_s, 18, xl::XlHAlign::Center},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size.toStdString() + "/" + c.align.toStdString());
    Fresh();
    Entry(5);
    ad.aIcus(u"ГК-1"_s);
    Listed();
    ostrim.IcusFontSize(c.size);
    ostrim.IcusAlignIndex(c.align);
    ASSERT_EQ(Form(), 1);
    const xl::Range icus = doc.range(u"P18"_s);
    EXPECT_EQ(icus.text(), u"ГК-1"_s);
    EXPECT_EQ(icus.font().size(), c.points);
    EXPECT_EQ(icus.horizontalAlignment(), c.horizontal);
    EXPECT_TRUE(Merged(u"P18:AE18"_s));
  }
}

// The customer's area hidden: its texts white, only its right edge (part of the frame) drawn.
// The accounting side fields hidden: white texts, no lines. The separating line under the
// heading: double when asked for.
TEST_F(FormingSPBFirst, TheOptionsShowOrHideTheFieldsAndTheSeparatingLine) {
  const struct Case {
    const char* name;
    bool customer, accounting;
    qint16 separator;
  } cases[] = {
      {"everything shown", true, true, 0},
      {"customer's area hidden", false, true, 0},
      {"side fields hidden", true, false, 0},
      {"double line under the heading", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(5);
    ad.aAlit(u"Решение 1"_s);
    ad.aInpo(u"1234"_s);
    Listed();
    FormingOptions o;
    o.customFields = c.customer;
    o.accountFields = c.accounting;
    o.sepaHead = c.separator;
    ASSERT_EQ(Form(o), 1);
    EXPECT_EQ(doc.range(u"R17"_s).font().color(), c.customer ? 0 : 0xFFFFFF);
    EXPECT_EQ(Shows(u"R17"_s), u"Решение 1"_s);
    EXPECT_EQ(Line(doc, u"R17"_s, xl::XlBordersIndex::EdgeLeft),
              c.customer ? xl::XlLineStyle::Continuous : xl::XlLineStyle::None);
    EXPECT_EQ(Line(doc, u"AE17"_s, xl::XlBordersIndex::EdgeRight), xl::XlLineStyle::Continuous);
    for (const QString& a1 : {u"A1"_s, u"A2"_s}) {
      EXPECT_EQ(doc.range(a1).font().color(), c.accounting ? 0 : 0xFFFFFF) << a1.toStdString();
      EXPECT_EQ(Line(doc, a1, xl::XlBordersIndex::EdgeLeft),
                c.accounting ? xl::XlLineStyle::Continuous : xl::XlLineStyle::None);
    }
    EXPECT_EQ(Shows(u"A2"_s), u"1234"_s);
    EXPECT_EQ(Line(doc, u"A5"_s, xl::XlBordersIndex::EdgeTop),
              c.separator == 1 ? xl::XlLineStyle::Double : xl::XlLineStyle::Continuous);
  }
}

// The designation over the executions' numbers, with a hyphen: the list's designation, or
// without a list row the record's own without its execution number; none without a designation.
TEST_F(FormingSPBFirst, TheHeadingNamesTheDesignationWithAHyphen) {
  const struct Case {
    const char* name;
    bool listed;
    QString oboz, shows;
  } cases[] = {
      {"with a list row", true, kName, kName + u"-"_s},
      {"without one", false, u"АБВГ.301261.001-01"_s, u"АБВГ.301261.001-"_s},
      {"without a designation", false, QString(), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(5);
    ad.aOboz(c.oboz);
    if (c.listed) Listed();
    ASSERT_EQ(Form(), 1);
    EXPECT_EQ(Shows(u"T3"_s), c.shows);
    EXPECT_EQ(doc.range(u"T3"_s).hasFormula(), c.listed);
    EXPECT_TRUE(Merged(u"T3:AB3"_s));
  }
}

// Without a list row every value is the record's own text, written as it is: the project under
// the frame, the first use and the project in the side field, a name that looks like a formula.
TEST_F(FormingSPBFirst, WithoutAListRowTheTextsThemselvesAreWritten) {
  Entry(5);
  ad.aProj(u"ПР-1"_s);
  ad.aPerv(kName);
  ad.aNaim(u"=1+1"_s);
  ASSERT_EQ(Form(), 1);
  EXPECT_EQ(messages->texts(), QStringList());
  const struct {
    QString a1, shows;
  } cells[] = {
      {u"A27"_s, u"ПР-1"_s}, {u"W2"_s, kName + u"     ПР-1"_s}, {u"P22"_s, u"=1+1"_s}, {u"AB23"_s, u"1"_s}};
  for (const auto& c : cells) {
    EXPECT_EQ(Shows(c.a1), c.shows) << c.a1.toStdString();
    EXPECT_FALSE(doc.range(c.a1).hasFormula()) << c.a1.toStdString();
  }
}

// With a list row the first use and the project come from it, joined by five blanks.
TEST_F(FormingSPBFirst, WithAListRowTheSideFieldsAndTheProjectFollowIt) {
  Entry(5);
  ad.aProj(u"ПР-1"_s);
  ad.aPerv(kName);
  ad.aSpra(u"С-5"_s);
  Listed();
  ASSERT_EQ(Form(), 1);
  EXPECT_EQ(Shows(u"W2"_s), kName + u"     ПР-1"_s);
  EXPECT_TRUE(doc.range(u"W2"_s).formula().startsWith(u"=CONCATENATE("_s));
  EXPECT_EQ(Shows(u"A27"_s), u"ПР-1"_s);
  EXPECT_TRUE(ListFormula(u"A27"_s));
  EXPECT_EQ(Shows(u"P2"_s), u"С-5"_s);
  EXPECT_TRUE(ListFormula(u"P2"_s));
}

// A font other than the four with sizes of their own takes the Arial sizes.
TEST_F(FormingSPBFirst, AnotherFontTakesTheArialSizes) {
  Entry(5);
  Listed();
  FormingOptions o;
  o.fontName = u"Times New Roman"_s;
  ASSERT_EQ(Form(o), 1);
  const struct {
    QString a1;
    double size;
  } sizes[] = {{u"A1"_s, 10},  {u"A2"_s, 10},   {u"N13"_s, 12}, {u"P19"_s, 18},
               {u"J22"_s, 10}, {u"AB23"_s, 12}, {u"Y24"_s, 12}, {u"A13"_s, 14}};
  for (const auto& s : sizes) EXPECT_EQ(doc.range(s.a1).font().size(), s.size) << s.a1.toStdString();
  EXPECT_EQ(doc.range(u"J22"_s).font().name(), u"Times New Roman"_s);
}

}  // namespace ostrim_test
