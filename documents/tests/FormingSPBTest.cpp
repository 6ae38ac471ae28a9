// Forming a group specification: where its sheets, stamps, sheet numbers and change-registration
// sheet stand, the print setup, line 1 of the change-registration sheet, when that sheet comes,
// and a failure inside the page loop.

#include "documents/tests/FormingSPBFixture.h"

#include "platform/spreadsheet/Names.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "testsupport/CellTexts.h"

using namespace Qt::StringLiterals;

namespace ostrim_test {

namespace {

std::vector<int> ManualRowBreaks(const xl::Worksheet& ws) {
  std::vector<int> rows;
  const xl::PageBreaks breaks = ws.hPageBreaks();
  for (int i = 1; i <= breaks.count(); ++i)
    if (breaks.item(i).type() == xl::XlPageBreak::Manual) rows.push_back(breaks.item(i).position());
  return rows;
}

}  // namespace

using FormingSPB = FormingSPBFixture;

// Forty content rows on three content sheets, with and without the change-registration sheet,
// whose column A moves everything one column right.
TEST_F(FormingSPB, SheetsStampsAndNumbersStandWhereTheLayoutPutsThem) {
  const struct Case {
    const char* name;
    bool lr;
    qint32 count, cFr, cPr;
    QString first5, row32, row58, row72;  // the designations of data-entry rows 7, 15, 32, 46
    QString number, countCell, countFormula, countShows;
    QString sheet2, sheet2Formula, sheet3, sheet3Formula, lrNumber, lrFormula;
    QString heading, docName, printArea;
  } cases[] = {
      {"with the change-registration sheet",
       true,
       4,
       2,
       30,
       u"G5"_s,
       u"G32"_s,
       u"G58"_s,
       u"G72"_s,
       u"AC23"_s,
       u"AE23"_s,
       u"=SUM(AC23,3)"_s,
       u"4"_s,
       u"AF51"_s,
       u"=SUM(AC23,1)"_s,
       u"AF77"_s,
       u"=SUM(AC23,2)"_s,
       u"B117"_s,
       u"=SUM(AC23,3)"_s,
       u"U3"_s,
       u"=\"$Q$22:$Y$26\""_s,
       u"$A:$AF"_s},
      {"without it",
       false,
       3,
       1,
       29,
       u"F5"_s,
       u"F32"_s,
       u"F58"_s,
       u"F72"_s,
       u"AB23"_s,
       u"AD23"_s,
       u"=SUM(AB23,2)"_s,
       u"3"_s,
       u"AE51"_s,
       u"=SUM(AB23,1)"_s,
       u"AE77"_s,
       u"=SUM(AB23,2)"_s,
       QString(),
       QString(),
       u"T3"_s,
       u"=\"$P$22:$X$26\""_s,
       u"$A:$AE"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(40);
    Listed();
    FormingOptions o;
    o.addLR = c.lr;
    ASSERT_EQ(Form(o), c.count);
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_FALSE(events);

    std::optional<xl::Worksheet> sheet = doc;
    qint32 headRows = 0, cFr = 0, cPr = 0, rows1 = 0;
    EXPECT_EQ(ostrim.StateOfDocument(sheet, headRows, cFr, cPr, rows1), DocumentState::SPB_FORM);
    EXPECT_EQ(cFr, c.cFr);
    EXPECT_EQ(cPr, c.cPr);

    EXPECT_EQ(Shows(c.first5), u"АБВГ.711101"_s);
    EXPECT_EQ(Shows(c.row32), u"АБВГ.711109"_s);
    EXPECT_EQ(Shows(c.row58), u"АБВГ.711126"_s);
    EXPECT_EQ(Shows(c.row72), u"АБВГ.711140"_s);

    EXPECT_TRUE(ListFormula(c.number)) << FormulaR1C1(c.number).toStdString();
    EXPECT_EQ(Shows(c.number), u"1"_s);
    EXPECT_EQ(Formula(c.countCell), c.countFormula);
    EXPECT_EQ(Shows(c.countCell), c.countShows);
    EXPECT_EQ(Formula(c.sheet2), c.sheet2Formula);
    EXPECT_EQ(Formula(c.sheet3), c.sheet3Formula);
    if (!c.lrNumber.isEmpty()) {
      EXPECT_EQ(Formula(c.lrNumber), c.lrFormula);
      EXPECT_EQ(Shows(c.lrNumber), u"4"_s);
    }
    EXPECT_EQ(Shows(c.heading), kName + u"-"_s);
    EXPECT_EQ(doc.names().find(u"DocName"_s)->refersTo(), c.docName);
    EXPECT_EQ(doc.pageSetup().printArea(), c.printArea);
    EXPECT_EQ(doc.pageSetup().orientation(), xl::XlPageOrientation::Landscape);
    EXPECT_EQ(doc.pageSetup().zoom(), 98);
    const std::vector<int> breaks = ManualRowBreaks(doc);
    ASSERT_GE(breaks.size(), 2u);
    EXPECT_EQ(breaks[0], 28);
    EXPECT_EQ(breaks[1], 54);
    if (c.lr) {
      EXPECT_EQ(breaks, (std::vector<int>{28, 54, 80}));
    }
    EXPECT_EQ(doc.pageSetup().pagesCount(), c.count);
  }
}

// Line 1 of the change-registration sheet registers the document's current change, and the
// change cells of every stamp show it unless its sheets read "Все" or "—".
TEST_F(FormingSPB, LineOneOfTheChangeRegistrationSheetFollowsTheChange) {
  const struct Case {
    const char* name;
    QString izme, izml, ndoc;
    QString changed, replaced, added, total, incoming;  // Z85, Z88, Z92, Z98, Z106
    QString stampChange;                                // K50 and C82, the stamps' change numbers
  } cases[] = {
      {"change 2 with a notice", u"2"_s, u"3"_s, u"АБВГ.12-24"_s, u"—"_s, u"Все"_s, QString(), u"4"_s, u"—"_s,
       u"2"_s},
      {"change —", u"—"_s, u"—"_s, u"АБВГ.12-24"_s, u"—"_s, u"—"_s, u"Все"_s, u"—"_s, u"—"_s, QString()},
      {"sheets Все", u"3"_s, u"Все"_s, u"АБВГ.13-24"_s, u"—"_s, u"Все"_s, QString(), u"4"_s, u"—"_s,
       QString()},
      // The list cells of the change are empty: no change is registered.
      {"no change", QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(),
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(40);
    ad.aIzme(c.izme);
    ad.aIzml(c.izml);
    ad.aNdoc(c.ndoc);
    if (!c.izme.isEmpty()) ad.aIzmd(u"12.03.24"_s);
    Listed();
    ASSERT_EQ(Form(), 4);
    EXPECT_EQ(Shows(u"Z82"_s), c.izme);
    EXPECT_EQ(Shows(u"Z85"_s), c.changed);
    EXPECT_EQ(Shows(u"Z88"_s), c.replaced);
    EXPECT_EQ(Shows(u"Z92"_s), c.added);
    EXPECT_EQ(Shows(u"Z98"_s), c.total);
    EXPECT_EQ(Shows(u"Z102"_s), c.ndoc);
    EXPECT_EQ(Shows(u"Z106"_s), c.incoming);
    // The stamps of sheets 2 and 3 and of the change-registration sheet: change, sheets, notice,
    // date; formulas into the list either way.
    for (const QString& a1 : {u"K50"_s, u"K76"_s, u"C82"_s}) {
      EXPECT_TRUE(doc.range(a1).hasFormula()) << a1.toStdString();
      EXPECT_EQ(Shows(a1), c.stampChange) << a1.toStdString();
    }
    EXPECT_EQ(Shows(u"M50"_s), c.stampChange.isEmpty() ? QString() : c.ndoc);
    EXPECT_EQ(Shows(u"C86"_s), c.stampChange.isEmpty() ? QString() : c.ndoc);
    EXPECT_EQ(Shows(u"P50"_s), c.stampChange.isEmpty() ? QString() : u"12.03.24"_s);
  }
}

// The change-registration sheet is counted when the page loop adds a sheet: one sheet never gets
// it, and it comes from the threshold's next sheet on.
TEST_F(FormingSPB, TheChangeRegistrationSheetComesPastTheThreshold) {
  const struct Case {
    const char* name;
    int rows;
    qint16 threshold;
    qint32 count;
    QString countCell, countFormula;
  } cases[] = {
      {"one sheet, threshold 0", 5, 0, 1, u"AD23"_s, u"=SUM(AB23,0)"_s},
      {"one sheet, threshold 1", 5, 1, 1, u"AD23"_s, u"=SUM(AB23,0)"_s},
      {"three sheets, threshold 3", 40, 3, 3, u"AD23"_s, u"=SUM(AB23,2)"_s},
      {"three sheets, threshold 2", 40, 2, 4, u"AE23"_s, u"=SUM(AC23,3)"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(c.rows);
    Listed();
    FormingOptions o;
    o.lrSheets = c.threshold;
    ASSERT_EQ(Form(o), c.count);
    EXPECT_EQ(Formula(c.countCell), c.countFormula);
    EXPECT_EQ(doc.pageSetup().pagesCount(), c.count);
    const bool lr = c.count > (c.rows == 5 ? 1 : 3);
    EXPECT_EQ(doc.pageSetup().printArea(), lr ? u"$A:$AF"_s : u"$A:$AE"_s);
    if (c.rows == 5) {
      // A one-sheet document shows no sheet number.
      EXPECT_EQ(doc.range(u"AB23"_s).font().color(), 0xFFFFFF);
      EXPECT_EQ(Shows(u"AD23"_s), u"1"_s);
    }
  }
}

// A failure inside the page loop ends forming with one message of its own; the events flag is
// lowered and the alerts are as they were.
TEST_F(FormingSPB, AFailureInsideThePageLoopIsReportedOnceAndLowersTheEventsFlag) {
  for (const bool alerts : {true, false}) {
    SCOPED_TRACE(alerts);
    Fresh();
    Entry(20);
    Listed();
    // A row near the sheet's end that has a height of its own: the rows forming inserts before its
    // page loop still fit, the four rows of a further sheet would push it off the sheet.
    doc.rows(1048560).setRowHeight(30);
    ApplicationOf(doc).setDisplayAlerts(alerts);
    EXPECT_EQ(Form(), std::nullopt);
    ASSERT_EQ(messages->texts().size(), 1) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_TRUE(messages->texts().front().startsWith(u"FormingSPB:\r\n\r\n"_s));
    EXPECT_FALSE(events);
    EXPECT_EQ(ApplicationOf(doc).displayAlerts(), alerts);
    // The first sheet was laid, no further sheet: row 28 is still data-entry row 15.
    EXPECT_EQ(Shows(u"P27"_s), u"Копировал"_s);
    EXPECT_EQ(Shows(u"F28"_s), u"АБВГ.711109"_s);
  }
}

}  // namespace ostrim_test

namespace ostrim_test {

namespace {

// The cells of rows first..last, columns A to P, as "A7=text" (formulas as their A1 text).
QStringList Contents(const xl::Worksheet& ws, int first, int last) {
  return testsupport::CellTexts(ws, first, 1, last, 16);
}

}  // namespace

// Forming, then disbanding, gives every content cell back with its value or formula, the
// data-entry heading with the executions' numbers, the content rows at their height (one the
// user made taller too) and no manual break; while formed, the stamps follow the list sheet.
TEST_F(FormingSPB, FormingAndDisbandingGiveTheSpecificationBack) {
  const struct Case {
    const char* name;
    bool lr;
    QString oboz, heading, stamp2, stamp3, lrStamp;  // the designation's cells
  } cases[] = {
      {"with the change-registration sheet", true, u"Q19"_s, u"U3"_s, u"Q49"_s, u"Q75"_s, u"B96"_s},
      {"without it", false, u"P19"_s, u"T3"_s, u"P49"_s, u"P75"_s, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Entry(40);
    doc.range(u"P10"_s).setFormula(u"=F10+G10"_s);
    doc.rows(20).setRowHeight(40);
    Listed();
    const QStringList before = Contents(doc, 7, 46);
    FormingOptions o;
    o.addLR = c.lr;
    ASSERT_TRUE(Form(o).has_value());

    // The designation changed on the list sheet shows everywhere the sheets name it.
    const xl::Range listed = Spis().cells(2, ostrim.SpisColumn(attribs::Attribute::Oboz));
    ASSERT_EQ(listed.text(), kName);
    listed.setValueLiteral(u"АБВГ.301261.002"_s);
    for (const QString& a1 : {c.oboz, c.stamp2, c.stamp3, c.lrStamp}) {
      if (a1.isEmpty()) continue;
      EXPECT_EQ(Shows(a1), u"АБВГ.301261.002"_s) << a1.toStdString();
    }
    EXPECT_EQ(Shows(c.heading), u"АБВГ.301261.002-"_s);
    listed.setValueLiteral(kName);

    bool noChange = false, carry = false;
    qint32 count = 0;
    std::optional<xl::Worksheet> w = doc;
    ASSERT_TRUE(ostrim.Disband(app, w, u"Arial"_s, false, noChange, carry, count, QStringList(), false));
    EXPECT_EQ(messages->texts(), QStringList());
    EXPECT_EQ(ostrim.StateOfDocument(doc), DocumentState::SPB_EDIT);
    EXPECT_EQ(Contents(doc, 7, 46), before);
    EXPECT_EQ(Contents(doc, 47, 200), QStringList());
    QStringList numbers;
    for (int col = 6; col <= 15; ++col) numbers << Shows(doc.cells(2, col).address(false, false));
    EXPECT_EQ(numbers, (QStringList{u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s, u"08"_s,
                                    u"09"_s, u"10"_s}));
    EXPECT_EQ(Shows(u"P1"_s), u"Примечание"_s);
    for (int r = 7; r <= 46; ++r) EXPECT_EQ(Height(r), 26) << r;
    EXPECT_EQ(ManualRowBreaks(doc), std::vector<int>());
    EXPECT_EQ(doc.pageSetup().printArea(), QString());
  }
}

}  // namespace ostrim_test
