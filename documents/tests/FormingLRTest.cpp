// The change-registration sheet laid after a first sheet.

#include "documents/tests/PageBuildersFixture.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {
namespace {

constexpr qint32 kMedium = qint32(xl::XlBorderWeight::Medium);
constexpr qint32 kThin = qint32(xl::XlBorderWeight::Thin);

class FormingLRFixture : public PageBuildersFixture {
 protected:
  // The first sheet laid and its sheet count 4; the sheet follows it from row 36.
  void Lay(const clsAttDoc* ad, qint32 n, bool lined, qint16 sepa) {
    A::PageA4First(ostrim, doc, ad, QString(), true, u"Arial"_s);
    doc.range(u"Y32"_s).setValue(4);
    A::FormingLR(ostrim, doc, doc.range(u"36:71"_s), ad, n, kMedium, kThin, true, u"Arial"_s, lined, sepa);
    ASSERT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u"|"_s).toStdString();
  }
};

TEST_F(FormingLRFixture, HeadingsRowsAndMerges) {
  const clsAttDoc ad = Linked(Record());
  Lay(&ad, 1, true, 1);
  EXPECT_EQ(Text(u"C37"_s), u"Лист регистрации изменений"_s);
  EXPECT_EQ(MergeOf(u"C37"_s), u"C37:Z37"_s);
  EXPECT_EQ(MergeOf(u"O38"_s), u"O38:P39"_s);
  EXPECT_EQ(Text(u"O38"_s), u"Всего\nлистов\n(страниц) в\nдокументе"_s);
  EXPECT_EQ(Text(u"M39"_s), u"аннули-\nрованных"_s);
  EXPECT_DOUBLE_EQ(doc.range(u"M39"_s).font().size(), 9);
  EXPECT_DOUBLE_EQ(doc.range(u"C37"_s).font().size(), 11);
  EXPECT_DOUBLE_EQ(doc.range(u"C36"_s).font().size(), 10);  // the row of the sheet before
  const struct Height {
    int row;
    double points;
  } heights[] = {{37, 25.4}, {38, 25.4}, {39, 40}, {40, 25}, {67, 14.9}, {68, 6}, {69, 9}, {71, 14.9}};
  for (const Height& h : heights) {
    SCOPED_TRACE(h.row);
    EXPECT_DOUBLE_EQ(doc.rows(h.row).rowHeight(), h.points);
  }
  for (int row : {40, 52, 66}) {
    SCOPED_TRACE(row);
    for (const QString& cols :
         {u"C:D"_s, u"E:G"_s, u"H:I"_s, u"J:L"_s, u"M:N"_s, u"O:P"_s, u"R:U"_s, u"V:X"_s, u"Y:Z"_s}) {
      const QString from = cols.section(u':', 0, 0) + QString::number(row);
      EXPECT_EQ(MergeOf(from), from + u':' + cols.section(u':', 1, 1) + QString::number(row));
    }
    EXPECT_EQ(MergeOf(u"Q%1"_s.arg(row)), u"Q%1"_s.arg(row));
  }
  // The stamp of a next sheet: sheet number of the second sheet, line under the frame.
  EXPECT_EQ(doc.range(u"Z69"_s).formula(), u"=SUM(V32,1)"_s);
  EXPECT_EQ(Text(u"M71"_s), u"Копировал"_s);
  EXPECT_EQ(Text(u"S71"_s), u"Формат А4"_s);
  EXPECT_EQ(Text(u"M67"_s), u"АБВГ.123456.001"_s);
}

TEST_F(FormingLRFixture, FirstRowShowsTheCurrentChange) {
  const clsAttDoc ad = Linked(Record());
  Lay(&ad, 4, true, 0);
  EXPECT_EQ(Formula(u"C40"_s), ad.aIzmeRef());
  EXPECT_EQ(Formula(u"E40"_s), u"=IF("_s + ad.aIzmeRef().mid(1) + u"=\"\",\"\",\"—\")"_s);
  EXPECT_EQ(Formula(u"O40"_s),
            u"=IF(AND(RC[-7]<>\"\", RC[-7]<>\"—\"),R[-8]C[10],IF(AND(RC[-2]<>\"\", "
            u"RC[-2]<>\"—\"),R[-8]C[10],IF(AND(RC[-7]=\"\", RC[-2]=\"\"),\"\",\"—\")))"_s);
  EXPECT_EQ(Formula(u"Q40"_s), ad.aNdocRef());
  EXPECT_EQ(Formula(u"Y40"_s), ad.aIzmdRef());
  EXPECT_TRUE(doc.range(u"Q40"_s).shrinkToFit());
  EXPECT_EQ(doc.range(u"Z69"_s).formula(), u"=SUM(V32,4)"_s);

  const struct Case {
    QString change, e, h, j, o;
  } cases[] = {
      {u"3"_s, u"—"_s, u"Все"_s, QString(), u"4"_s},
      {u"—"_s, u"—"_s, u"—"_s, u"Все"_s, u"—"_s},
      // An empty list cell reads as 0 in C: only the changed-sheets cell, which reads the list,
      // stays empty.
      {QString(), QString(), u"Все"_s, QString(), u"4"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change.toStdString());
    SpisCell(2, u"Изм"_s).setValueLiteral(c.change);
    EXPECT_EQ(Text(u"E40"_s), c.e);
    EXPECT_EQ(Text(u"H40"_s), c.h);
    EXPECT_EQ(Text(u"J40"_s), c.j);
    EXPECT_EQ(Text(u"O40"_s), c.o);
    EXPECT_EQ(Text(u"R40"_s), u"—"_s);
  }
  // Annulled sheets written by hand give the total too.
  SpisCell(2, u"Изм"_s).setValueLiteral(u"—"_s);
  doc.range(u"M40"_s).setValueLiteral(u"5"_s);
  EXPECT_EQ(Text(u"O40"_s), u"4"_s);
}

TEST_F(FormingLRFixture, BordersFollowTheSettings) {
  const clsAttDoc ad = Linked(Record());
  Lay(&ad, 1, false, 2);
  const auto edge = [&](const QString& a1, xl::XlBordersIndex i) { return doc.range(a1).borders(i); };
  EXPECT_EQ(edge(u"C37:Z70"_s, xl::XlBordersIndex::EdgeLeft).weight(), xl::XlBorderWeight::Medium);
  EXPECT_EQ(edge(u"C37:Z70"_s, xl::XlBordersIndex::EdgeBottom).weight(), xl::XlBorderWeight::Medium);
  EXPECT_EQ(edge(u"C40:Z66"_s, xl::XlBordersIndex::InsideHorizontal).lineStyle(), xl::XlLineStyle::None);
  EXPECT_EQ(edge(u"C40:Z66"_s, xl::XlBordersIndex::InsideVertical).lineStyle(), xl::XlLineStyle::Continuous);
  EXPECT_EQ(edge(u"C67:L69"_s, xl::XlBordersIndex::InsideHorizontal).weight(), xl::XlBorderWeight::Thin);
  EXPECT_EQ(edge(u"C40:Z40"_s, xl::XlBordersIndex::EdgeTop).lineStyle(), xl::XlLineStyle::Double);
  EXPECT_EQ(edge(u"A53:B70"_s, xl::XlBordersIndex::InsideHorizontal).lineStyle(),
            xl::XlLineStyle::Continuous);
  EXPECT_EQ(doc.range(u"A53"_s).font().color(), 0);

  const xl::Worksheet ws = book.addWorksheet();
  A::PageA4First(ostrim, ws, &ad, QString(), true, u"Arial"_s);
  A::FormingLR(ostrim, ws, ws.range(u"36:71"_s), &ad, 1, kMedium, kThin, false, u"Arial"_s, true, 0);
  EXPECT_EQ(ws.range(u"C40:Z66"_s).borders(xl::XlBordersIndex::InsideHorizontal).weight(),
            xl::XlBorderWeight::Thin);
  EXPECT_EQ(ws.range(u"C40:Z40"_s).borders(xl::XlBordersIndex::EdgeTop).lineStyle(),
            xl::XlLineStyle::Continuous);
  EXPECT_EQ(ws.range(u"A53:B70"_s).borders(xl::XlBordersIndex::InsideHorizontal).lineStyle(),
            xl::XlLineStyle::None);
}

TEST_F(FormingLRFixture, WithoutAListRowTheChangeIsTextAndNoFormulaIsBuiltOnIt) {
  clsAttDoc ad = Record();
  ad.aIzme(u"=1+1"_s);
  ad.aNdoc(u"\"Изв\""_s);
  Lay(&ad, 1, true, 0);
  EXPECT_FALSE(doc.range(u"C40"_s).hasFormula());
  EXPECT_EQ(Text(u"C40"_s), u"=1+1"_s);
  EXPECT_FALSE(doc.range(u"E40"_s).hasFormula());
  EXPECT_EQ(Text(u"Q40"_s), u"\"Изв\""_s);
  EXPECT_EQ(Text(u"H40"_s), u"Все"_s);  // the formulas along the row read the cells
  EXPECT_EQ(Text(u"R40"_s), u"—"_s);

  const xl::Worksheet ws = book.addWorksheet();
  A::PageA4First(ostrim, ws, nullptr, QString(), true, u"Arial"_s);
  A::FormingLR(ostrim, ws, ws.range(u"36:71"_s), nullptr, 1, kMedium, kThin, true, u"Arial"_s, true, 0);
  EXPECT_FALSE(ws.range(u"H40"_s).hasFormula());
  EXPECT_EQ(ws.range(u"C37"_s).text().value_or(QString()), u"Лист регистрации изменений"_s);
}

}  // namespace
}  // namespace ostrim_test
