// New worksheets of the group specification, the lists of elements, the registers of
// specifications, purchased items, permits and master-copy holders and the installation
// drawings: each laid out through its entry point, recognised with its data-entry code, and
// its heading texts, widths, merges and row heights as its layout gives them. Then the
// details: execution columns and the designation prefix of the group specification, the one
// letter between the two installation drawings, the formed headings, near misses, column A
// emptied on every run, alignments kept on rebuilding, the order of the tests and the
// writers' own failure messages.
//
// The workbooks live in the spreadsheet engine; they are recognised as laid out (saving and
// reloading through a workbook file is not part of these tests).

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "documents/DocumentState.h"
#include "documents/Ostrim.h"
#include "documents/kinds/Signatures.h"
#include "documents/tests/OstrimFixture.h"
#include "frame/Messages.h"
#include "frame/Settings.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/ui/MessageService.h"

using namespace Qt::StringLiterals;

namespace {

namespace DS = DocumentState;

// The Latin small o that makes "Пoз." the position heading of the drawing of cable laying.
const QString kPozChu = u"Поз."_s;
const QString kPozChu1 = u"П\u006Fз."_s;

// Values the caller puts into cFr and cPr before recognition; kinds other than the
// specifications must leave them so.
constexpr qint32 kCallerFr = 77;
// 77 and 88 differ from every column pair a group specification gives back here (1 and 16, 2 and
// 30, 1 and 29, 1 and 27), so a value left alone can be told from one that recognition wrote.
constexpr qint32 kCallerPr = 88;

// A kind's layout writer, given bBlank.
using Writer = std::function<bool(clsOstrim&, bool)>;
// Arial is more than a filler: the group specification centres A1 vertically for this font and
// sets it in size 9, while GroupSpecificationFormatHeadingFollowsTheFont shows other results for
// other fonts.
const QString kArial = u"Arial"_s;
// Ten executions is the largest number that still fits before the remark column, so sheets from
// this writer have the list link in Q1 and no execution columns after P. Tests that need another
// number pass their own lambda.
const Writer kSpb = [](clsOstrim& o, bool b) {
  return o.ColWidthAndHead(DocumentState::SPB_EDIT, kArial, b, 10);
};
const Writer kPeZona = [](clsOstrim& o, bool b) {
  return o.ColWidthAndHead(DocumentState::PE_EDIT_Z, kArial, b);
};
const Writer kPeNoZona = [](clsOstrim& o, bool b) {
  return o.ColWidthAndHead(DocumentState::PE_EDIT, kArial, b);
};
const Writer kVsaVed = [](clsOstrim& o, bool b) {
  return o.ColWidthAndHead(DocumentState::VSA_EDIT, kArial, b);
};
const Writer kVpa = [](clsOstrim& o, bool b) {
  return o.ColWidthAndHead(DocumentState::VPA_EDIT, kArial, b);
};
const Writer kVi = [](clsOstrim& o, bool b) { return o.ColWidthAndHead(DocumentState::VI_EDIT, kArial, b); };
const Writer kDp = [](clsOstrim& o, bool b) { return o.ColWidthAndHead(DocumentState::DP_EDIT, kArial, b); };
const Writer kChu = [](clsOstrim& o, bool b) {
  return o.ColWidthAndHead(DocumentState::CHU_EDIT, kArial, b);
};
const Writer kChu1 = [](clsOstrim& o, bool b) {
  return o.ColWidthAndHead(DocumentState::CHU1_EDIT, kArial, b);
};

// Adds to the common fixture what these tests share: adding named sheets to one workbook, running
// a writer on a chosen sheet, and reading back recognition, texts and merges. Sheets of earlier
// cases stay in the workbook while a test loops.
class KindsFixture : public ostrim_test::OstrimFixture {
 protected:
  // A further worksheet of the workbook, named.
  xl::Worksheet addSheet(const QString& name) {
    // The count is read before the new sheet exists. Callers also build their sheet names from
    // this count, which grows with each sheet added, so the names made in a loop do not collide.
    xl::Worksheet s = book.addWorksheet(std::nullopt, book.sheets(book.sheetsCount()));
    s.setName(name);
    return s;
  }

  // Recognition with the caller's kCallerFr and kCallerPr in cFr and cPr.
  ostrim_test::Recognised recognise(const xl::Worksheet& ws) {
    // StateOfDocument returns the code and hands the other results back through its arguments, so
    // cFr and cPr are set beforehand. A test can then check that a kind without these columns left
    // 77 and 88 in place.
    ostrim_test::Recognised r;
    r.cFr = kCallerFr;
    r.cPr = kCallerPr;
    std::optional<xl::Worksheet> sheet = ws;
    r.state = ostrim.StateOfDocument(sheet, r.headRows, r.cFr, r.cPr, r.contentRows);
    return r;
  }

  // Runs a layout writer on a worksheet as its current one: with bBlank true as a new sheet gets
  // it (without the base format of the whole sheet, which the table test covers), with false as
  // disbanding rebuilds the heading.
  bool write(const xl::Worksheet& ws, const Writer& writer, bool bBlank) {
    // The writers take no worksheet and work on the current one of the clsOstrim object, so it has
    // to be set first. WritersReportTheirOwnFailure relies on the same rule by leaving it unset.
    ostrim.CurrentSheet(ws);
    return writer(ostrim, bBlank);
  }

  // A range without one common text yields the marker "<mixed>" instead of an empty string, so
  // such a range cannot pass where an empty cell is expected.
  static QString text(const xl::Worksheet& ws, const QString& a1) {
    return ws.range(a1).text().value_or(u"<mixed>"_s);
  }

  // Every merged area touching rows 1 to 8 and columns A to AD, as "A1:A2".
  static std::set<QString> mergedAreas(const xl::Worksheet& ws) {
    // A merged area is met once for each of its cells, F1:I1 for example four times; the set keeps
    // it once. Comparing whole sets later also catches a merge that was not expected.
    std::set<QString> out;
    for (int r = 1; r <= 8; ++r)
      for (int c = 1; c <= 30; ++c) {
        // For an unmerged cell the merge area is the cell itself, with a count of 1, which is why
        // only larger areas are collected. The address is taken without dollar signs to match the
        // tables.
        const xl::Range area = ws.cells(r, c).mergeArea();
        if (area.count() > 1) out.insert(area.address(false, false));
      }
    return out;
  }

  // Comparing this with an empty list shows that a run was silent: a writer that returned true and
  // still showed a message would fail the test.
  QStringList shownTexts() const { return messages->texts(); }
};

// ---- a new worksheet of each kind ----

struct KindCase {
  // Goes into SCOPED_TRACE, so a failed expectation inside the loop names its kind.
  const char* kind;
  std::function<bool(clsOstrim&, const xl::Worksheet&)> blank;  // the entry point, font "Arial"
  // The code that recognition has to give back for the finished sheet, under both language
  // settings.
  qint32 code;
  qint32 headRows;  // also the rows frozen
  qint32 cFr, cPr;  // what recognition gives back for the caller's kCallerFr and kCallerPr
  // A null QString means that the cell has to be empty, as J1 and R1 of a new group specification
  // are.
  std::vector<std::pair<QString, QString>> texts;  // heading cells and their texts
  std::vector<double> widths;                      // from column A on, the link column included
  std::set<QString> merges;                        // every merged heading area
  QString link;                                    // the list link cell
  // Pairs of row number and height. They reach past the heading: a register with two heading rows
  // also lists row 3 with 26, the first row for content.
  std::vector<std::pair<int, double>> rowHeights;
};

std::vector<KindCase> KindCases() {
  // The line feeds belong to the caption. Recognition compares them exactly: HeadingCases shows
  // that the same words with CR LF, or with blanks in place of the line feeds, are not taken for a
  // list of elements.
  const QString pos = u"Поз.\nобозна-\nчение"_s;
  // Builds 17 widths: five for A to E, ten of 4.5 for the execution columns F to O, 15 for the
  // remark in P and 8 for the link in Q. The loop's ten must agree with the ten executions given
  // to DocumentBlank below.
  std::vector<double> spbWidths = {3, 3, 4, 30, 32};
  for (int i = 0; i < 10; ++i) spbWidths.push_back(4.5);
  spbWidths.push_back(15);
  spbWidths.push_back(8);
  return {
      {"SPB",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // With ten executions the heading over them is split into F1:I1, which holds the caption,
         // and J1:O1, which stays empty on a new sheet and gets the designation prefix only on a
         // rebuild. The expected 1 and 16 are columns A and P, where "Формат" and "Примечание"
         // stand.
         return o.DocumentBlank(ws, DocumentState::SPB_EDIT, kArial, false, 10);
       },
       DS::SPB_EDIT,
       6,
       1,
       16,
       {{u"A1"_s, u"Формат"_s},
        {u"B1"_s, u"Зона"_s},
        {u"C1"_s, u"Поз."_s},
        {u"D1"_s, u"Обозначение"_s},
        {u"E1"_s, u"Наименование"_s},
        {u"F1"_s, u"Кол. на исполн."_s},
        {u"J1"_s, QString()},
        {u"P1"_s, u"Примечание"_s},
        {u"Q1"_s, u"список"_s},
        {u"R1"_s, QString()}},
       spbWidths,
       {u"A1:A2"_s, u"B1:B2"_s, u"C1:C2"_s, u"D1:D2"_s, u"E1:E2"_s, u"F1:I1"_s, u"J1:O1"_s, u"P1:P2"_s,
        u"Q1:Q2"_s, u"S1:S2"_s, u"T1:T2"_s, u"U1:U2"_s},
       u"Q1"_s,
       {{1, 20}, {2, 23}, {3, 14.9}, {4, 14.9}, {5, 14.9}, {6, 57}, {7, 26}}},
      {"PE with zone column",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // The heading takes a single row, so no merged area is expected and one row is frozen.
         // The position caption sits in B1 behind the zone column.
         return o.DocumentBlank(ws, DocumentState::PE_EDIT_Z, kArial, false);
       },
       DS::PE_EDIT_Z,
       1,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, u"Зона"_s},
        {u"B1"_s, pos},
        {u"C1"_s, u"Наименование"_s},
        {u"D1"_s, u"Кол."_s},
        {u"E1"_s, u"Примечание"_s},
        {u"F1"_s, u"список"_s}},
       {3, 11, 59, 5, 14.7, 8},
       {},
       u"F1"_s,
       {{1, 40}, {2, 26}}},
      {"PE without zone column",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // Without the zone column each heading moves one column to the left, so the link cell is
         // E1 instead of F1 while the widths of the shared columns stay the same.
         return o.DocumentBlank(ws, DocumentState::PE_EDIT, kArial, false);
       },
       DS::PE_EDIT,
       1,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, pos},
        {u"B1"_s, u"Наименование"_s},
        {u"C1"_s, u"Кол."_s},
        {u"D1"_s, u"Примечание"_s},
        {u"E1"_s, u"список"_s}},
       {11, 59, 5, 14.7, 8},
       {},
       u"E1"_s,
       {{1, 40}, {2, 26}}},
      {"VSA_VED",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // D1 spans two columns, with its own captions for them in D2 and E2; this is what makes
         // the heading two rows high. The other headings are merged downwards over both rows.
         return o.DocumentBlank(ws, DocumentState::VSA_EDIT, kArial, false);
       },
       DS::VSA_EDIT,
       2,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, u"№ строки"_s},
        {u"B1"_s, u"Обозначение"_s},
        {u"C1"_s, u"Наименование"_s},
        {u"D1"_s, u"Куда входит"_s},
        {u"D2"_s, u"Обозначение"_s},
        {u"E2"_s, u"Кол."_s},
        {u"F1"_s, u"Общее\nкол."_s},
        {u"G1"_s, u"Примечание"_s},
        {u"H1"_s, u"список"_s}},
       {3, 38.4, 68.26, 35.79, 4.5, 6, 42.2, 8},
       {u"A1:A2"_s, u"B1:B2"_s, u"C1:C2"_s, u"D1:E1"_s, u"F1:F2"_s, u"G1:G2"_s, u"H1:H2"_s},
       u"H1"_s,
       {{1, 24}, {2, 50}, {3, 26}}},
      {"VPA",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // The quantity caption G1 covers four columns of 7.75 each, named in G2 to J2. The
         // where-used caption in F1 has a line feed here, but recognition of this kind also takes
         // it on one line, as HeadingCases shows.
         return o.DocumentBlank(ws, DocumentState::VPA_EDIT, kArial, false);
       },
       DS::VPA_EDIT,
       2,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, u"№ строки"_s},
        {u"B1"_s, u"Наименование"_s},
        {u"C1"_s, u"Код продукции"_s},
        {u"D1"_s, u"Обозначение\nдокумента\nна поставку"_s},
        {u"E1"_s, u"Поставщик"_s},
        {u"F1"_s, u"Куда входит\n(обозначение)"_s},
        {u"G1"_s, u"Количество"_s},
        {u"G2"_s, u"на из-\nделие"_s},
        {u"H2"_s, u"в ком-\nплекты"_s},
        {u"I2"_s, u"на ре-\nгулир."_s},
        {u"J2"_s, u"всего"_s},
        {u"K1"_s, u"Приме-\nчание"_s},
        {u"L1"_s, u"список"_s}},
       {3, 38, 19.5, 32.25, 26.7, 35.5, 7.75, 7.75, 7.75, 7.75, 12, 8},
       {u"A1:A2"_s, u"B1:B2"_s, u"C1:C2"_s, u"D1:D2"_s, u"E1:E2"_s, u"F1:F2"_s, u"G1:J1"_s, u"K1:K2"_s,
        u"L1:L2"_s},
       u"L1"_s,
       {{1, 24}, {2, 50}, {3, 26}}},
      {"VI",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // Unlike the purchased items, this kind needs the line feed in the where-used caption F1:
         // the same heading with that text on one line is expected to give NONE in HeadingCases.
         return o.DocumentBlank(ws, DocumentState::VI_EDIT, kArial, false);
       },
       DS::VI_EDIT,
       2,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, u"№ строки"_s},
        {u"B1"_s, u"Наименование"_s},
        {u"C1"_s, u"Обозначение\nдокумента\nна поставку"_s},
        {u"D1"_s, u"Организация,\nвыдавшая\nразрешение"_s},
        {u"E1"_s, u"№ протокола\nразрешения\nи дата"_s},
        {u"F1"_s, u"Куда входит\n(обозначение)"_s},
        {u"G1"_s, u"Приме-\nчание"_s},
        {u"H1"_s, u"список"_s}},
       {3, 48.2, 38, 38, 19.8, 37.2, 17.2, 8},
       {u"A1:A2"_s, u"B1:B2"_s, u"C1:C2"_s, u"D1:D2"_s, u"E1:E2"_s, u"F1:F2"_s, u"G1:G2"_s, u"H1:H2"_s},
       u"H1"_s,
       {{1, 24}, {2, 50}, {3, 26}}},
      {"DP",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // Six headings, each merged over rows 1 and 2, plus the link cell G1 merged in the same
         // way. There are no captions in row 2, although both rows count as heading and are
         // frozen.
         return o.DocumentBlank(ws, DocumentState::DP_EDIT, kArial, false);
       },
       DS::DP_EDIT,
       2,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, u"№ строки"_s},
        {u"B1"_s, u"Обозначение"_s},
        {u"C1"_s, u"Наименование"_s},
        {u"D1"_s, u"Кол.\nлистов"_s},
        {u"E1"_s, u"Держатель подлинника"_s},
        {u"F1"_s, u"Примечание"_s},
        {u"G1"_s, u"список"_s}},
       {3, 43, 72, 9.5, 57, 40.4, 8},
       {u"A1:A2"_s, u"B1:B2"_s, u"C1:C2"_s, u"D1:D2"_s, u"E1:E2"_s, u"F1:F2"_s, u"G1:G2"_s},
       u"G1"_s,
       {{1, 24}, {2, 50}, {3, 26}}},
      {"CHU",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // This entry and the next agree in widths, heights, link and all captions but A1, so a
         // mix-up of the two drawings can show only in the recognised code and in the text of A1.
         return o.DocumentBlank(ws, DocumentState::CHU_EDIT, kArial, false);
       },
       DS::CHU_EDIT,
       1,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, kPozChu},
        {u"B1"_s, u"Обозначение"_s},
        {u"C1"_s, u"Наименование"_s},
        {u"D1"_s, u"Кол."_s},
        {u"E1"_s, u"Примечание"_s},
        {u"F1"_s, u"список"_s}},
       {6, 35, 32, 5, 15.5, 8},
       {},
       u"F1"_s,
       {{1, 40}, {2, 26}}},
      {"CHU1",
       [](clsOstrim& o, const xl::Worksheet& ws) {
         // A1 carries the Latin letter here. On screen the sheet looks like the one of the entry
         // before it, yet it has to come back as CHU1_EDIT.
         return o.DocumentBlank(ws, DocumentState::CHU1_EDIT, kArial, false);
       },
       DS::CHU1_EDIT,
       1,
       kCallerFr,
       kCallerPr,
       {{u"A1"_s, kPozChu1},
        {u"B1"_s, u"Обозначение"_s},
        {u"C1"_s, u"Наименование"_s},
        {u"D1"_s, u"Кол."_s},
        {u"E1"_s, u"Примечание"_s},
        {u"F1"_s, u"список"_s}},
       {6, 35, 32, 5, 15.5, 8},
       {},
       u"F1"_s,
       {{1, 40}, {2, 26}}},
  };
}

// Runs each entry of KindCases through DocumentBlank on a sheet of its own, then checks
// recognition, texts, widths, merges, row heights, the link and the window. The sheet is passed in
// directly, so the current sheet is a result to check and not a preparation.
TEST_F(KindsFixture, NewWorksheetOfEachKindIsRecognisedWithItsHeadingAsLaidOut) {
  // Laid out while the captions are set to English: these kinds have Russian headings only, and
  // their recognition reads them under either setting.
  frame::settings.LanguageSpec = u"1"_s;
  for (const KindCase& k : KindCases()) {
    SCOPED_TRACE(k.kind);
    // The number is padded to three digits and taken from the sheet count before adding: with one
    // sheet in the workbook the name becomes АБВГ.758123.001(1).
    const xl::Worksheet ws =
        addSheet(u"АБВГ.758123.%1(1)"_s.arg(QString::number(book.sheetsCount()).rightJustified(3, u'0')));
    // Fatal on failure, because the checks below would only repeat that nothing was laid out.
    ASSERT_TRUE(k.blank(ostrim, ws));
    EXPECT_EQ(shownTexts(), QStringList());

    // Only recognition is repeated under the two settings; the sheet itself was laid out once,
    // with the setting at "1".
    for (const QString& language : {u"1"_s, u"0"_s}) {
      SCOPED_TRACE("LanguageSpec " + language.toStdString());
      frame::settings.LanguageSpec = language;
      // A fresh result on each pass, with 77 and 88 set again, so the second language cannot pass
      // on values left by the first.
      const ostrim_test::Recognised r = recognise(ws);
      EXPECT_EQ(r.state, k.code);
      EXPECT_EQ(r.headRows, k.headRows);
      EXPECT_EQ(r.cFr, k.cFr);
      EXPECT_EQ(r.cPr, k.cPr);
    }
    // The loop above ends with "0". Without this line the kinds after the first would be laid out
    // under the other setting, and the test would no longer cover Russian headings written while
    // English is set.
    frame::settings.LanguageSpec = u"1"_s;

    for (const auto& [cell, expected] : k.texts) EXPECT_EQ(text(ws, cell), expected) << cell.toStdString();
    // The vector counts from 0 and worksheet columns from 1, hence the + 1. The link column is the
    // last width in each list.
    for (size_t c = 0; c < k.widths.size(); ++c)
      EXPECT_DOUBLE_EQ(ws.columns(int(c) + 1).columnWidth(), k.widths[c]) << "column " << c + 1;
    EXPECT_EQ(mergedAreas(ws), k.merges);
    for (const auto& [row, height] : k.rowHeights)
      EXPECT_DOUBLE_EQ(ws.rows(row).rowHeight(), height) << "row " << row;

    // The one link of a new sheet goes to the list sheet; none goes to the tree sheet.
    ASSERT_EQ(ws.hyperlinks().count(), 1);
    EXPECT_EQ(ws.hyperlinks().item(1).range().address(false, false), k.link);
    EXPECT_EQ(ws.hyperlinks().item(1).subAddress(), u"'список'!A1"_s);

    const xl::Window win = ws.view();
    EXPECT_TRUE(win.freezePanes());
    // Compared with the same number as recognition gives for the heading rows, so the frozen part
    // and the recognised heading cannot drift apart: six rows for the group specification, one or
    // two for the others.
    EXPECT_EQ(win.splitRow(), k.headRows);
    EXPECT_EQ(win.zoom(), 100);
    // After DocumentBlank the new sheet is the current one, so later calls on the same object work
    // on it.
    EXPECT_EQ(ostrim.CurrentSheet(), std::optional<xl::Worksheet>(ws));
  }
}

// ---- group specification ----

TEST_F(KindsFixture, GroupSpecificationRebuiltPutsTheSheetNamesDesignationOverTheExecutions) {
  // The expected J1 is the sheet name up to "(" with "-" added: АБВГ.758123.001(2) gives
  // АБВГ.758123.001-. A name that starts with "(" would leave nothing before the bracket, so it is
  // kept whole.
  struct Case {
    QString sheetName;
    QString j1;
  } cases[] = {
      {u"АБВГ.758123.001(2)"_s, u"АБВГ.758123.001-"_s},
      {u"АБВГ.758123.001 СП"_s, u"АБВГ.758123.001 СП-"_s},  // no change number
      {u"(2)АБВГ"_s, u"(2)АБВГ-"_s},                        // "(" first: the whole name
      {u"=1+2(1)"_s, u"=1+2-"_s},                           // a sheet name is no formula
      {u"123(1)"_s, u"123-"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheetName.toStdString());
    const xl::Worksheet ws = addSheet(c.sheetName);
    // A new sheet comes first and must leave J1 empty; only the rebuild below fills it. Checking
    // both steps on one sheet shows that the prefix comes from the rebuild.
    ASSERT_TRUE(write(ws, kSpb, true));
    EXPECT_EQ(text(ws, u"J1"_s), QString());
    // Row 9 lies below the six heading rows, and column B is not one of the execution columns,
    // whose content is centred again on each rebuild.
    ws.range(u"B9"_s).setHorizontalAlignment(xl::XlHAlign::Right);

    ASSERT_TRUE(write(ws, kSpb, false));
    EXPECT_EQ(text(ws, u"J1"_s), c.j1);
    // Matters for the sheet name =1+2(1): written as an ordinary entry, =1+2- could be taken for a
    // formula, so J1 has to hold it as plain text.
    EXPECT_FALSE(ws.range(u"J1"_s).hasFormula());
    // The link to the tree sheet is another difference between the two runs: R1 is empty on a new
    // sheet and is filled and merged with R2 on a rebuild.
    EXPECT_EQ(text(ws, u"R1"_s), u"дерево"_s);
    EXPECT_EQ(ws.range(u"R1"_s).hyperlinks().item(1).subAddress(), u"'дерево'!A1"_s);
    EXPECT_EQ(ws.range(u"R1"_s).mergeArea().address(false, false), u"R1:R2"_s);
    // Not left-aligned first: a content cell keeps its alignment.
    EXPECT_EQ(ws.range(u"B9"_s).horizontalAlignment(), xl::XlHAlign::Right);
    // Recognition has to survive the rebuild: neither the prefix in J1 nor the second link may
    // keep the sheet from being taken for a group specification.
    EXPECT_EQ(recognise(ws).state, DS::SPB_EDIT);
  }
  EXPECT_EQ(shownTexts(), QStringList());
}

TEST_F(KindsFixture, GroupSpecificationExecutionsBeyondTenFollowTheRemark) {
  // Executions after the tenth go to the columns after the remark, P being column 16, so the last
  // one is 16 + (n - 10): 11 gives 17 and 20 gives 26. A million would go far past the sheet and
  // stops at its last column, 16384. Zero and negative numbers act like ten.
  struct Case {
    qint32 executions;
    int lastExtraColumn;  // 0: none, the link cells instead
  } cases[] = {{10, 0}, {0, 0}, {-3, 0}, {11, 17}, {20, 26}, {1'000'000, 16384}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.executions);
    const xl::Worksheet ws = addSheet(u"АБВГ.%1(1)"_s.arg(book.sheetsCount()));
    ASSERT_TRUE(write(
        ws,
        [&](clsOstrim& o, bool b) {
          // Passes the number of the case, since kSpb is fixed at ten.
          return o.ColWidthAndHead(DocumentState::SPB_EDIT, kArial, b, c.executions);
        },
        true));
    EXPECT_EQ(recognise(ws).state, DS::SPB_EDIT);
    // Up to ten executions, column 17 is free and holds the list link with its width of 8, and the
    // empty cells S1 and S2 are merged.
    if (c.lastExtraColumn == 0) {
      EXPECT_EQ(ws.hyperlinks().count(), 1);
      EXPECT_EQ(text(ws, u"Q1"_s), u"список"_s);
      EXPECT_DOUBLE_EQ(ws.columns(17).columnWidth(), 8);
      EXPECT_EQ(ws.range(u"S1"_s).mergeArea().address(false, false), u"S1:S2"_s);
      continue;
    }
    // Column 17, where the list link would stand, is an execution column now, so the sheet has no
    // link at all. S1 must stay unmerged too, even with 11 executions, when column S is not yet in
    // use.
    EXPECT_EQ(ws.hyperlinks().count(), 0);
    EXPECT_EQ(ws.range(u"S1"_s).mergeArea().count(), 1);
    // Looks at the first and the last extra column only; with 11 executions both are column 17.
    // The text format is read in row 2, the vertical alignment in row 9 below the heading.
    for (int col : {17, c.lastExtraColumn}) {
      EXPECT_DOUBLE_EQ(ws.columns(col).columnWidth(), 4.5) << col;
      EXPECT_EQ(ws.cells(2, col).numberFormat(), u"@"_s) << col;
      EXPECT_EQ(ws.cells(9, col).verticalAlignment(), xl::XlVAlign::Center) << col;
    }
    // Shows that the execution width ends where it should. There is no column after 16384, so that
    // case is left out.
    if (c.lastExtraColumn < 16384) {
      EXPECT_NE(ws.columns(c.lastExtraColumn + 1).columnWidth(), 4.5);
    }
  }
  EXPECT_EQ(shownTexts(), QStringList());
}

TEST_F(KindsFixture, GroupSpecificationFormatHeadingFollowsTheFont) {
  // Only Arial centres A1 vertically. The size also depends on the font name: Arial and Calibri
  // give 9, GOST type A 12, and Arial Narrow 11, so a name that merely begins with Arial is not
  // treated as Arial.
  struct Case {
    QString font;
    xl::XlVAlign a1Vertical;
    double a1Size;
  } cases[] = {
      {u"Arial"_s, xl::XlVAlign::Center, 9},
      {u"Calibri"_s, xl::XlVAlign::Bottom, 9},
      {u"GOST type A"_s, xl::XlVAlign::Bottom, 12},
      {u"Arial Narrow"_s, xl::XlVAlign::Bottom, 11},
      // No font: none of the font's sizes, only the heading range's (the Arial size).
      {QString(), xl::XlVAlign::Bottom, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.font.toStdString());
    const xl::Worksheet ws = addSheet(u"Док%1"_s.arg(book.sheetsCount()));
    ASSERT_TRUE(write(
        ws, [&](clsOstrim& o, bool b) { return o.ColWidthAndHead(DocumentState::SPB_EDIT, c.font, b, 10); },
        true));
    EXPECT_EQ(ws.range(u"A1"_s).verticalAlignment(), c.a1Vertical);
    EXPECT_DOUBLE_EQ(ws.range(u"A1"_s).font().size(), c.a1Size);
    EXPECT_EQ(ws.range(u"A1"_s).orientation(), 90);
    // The font changes how the heading looks but not its texts, so the sheet has to be recognised
    // in every case, the one without a font included.
    EXPECT_EQ(recognise(ws).state, DS::SPB_EDIT);
  }
}

// ---- the two installation drawings ----

TEST_F(KindsFixture, InstallationDrawingsAreToldApartByOneLetter) {
  // Each drawing gets its own sheet. The first serves for the changes to A1 below, the second for
  // the rebuild, so neither part disturbs the other.
  const xl::Worksheet chu = addSheet(u"АБВГ.001 ЧУ(1)"_s);
  const xl::Worksheet chu1 = addSheet(u"АБВГ.002 ЧУ(1)"_s);
  ASSERT_TRUE(write(chu, kChu, true));
  ASSERT_TRUE(write(chu1, kChu1, true));
  // Guards the constants themselves: had an edit made them equal, the recognition checks after it
  // would fail without pointing to the cause.
  ASSERT_NE(kPozChu, kPozChu1);
  // Index 1 is the letter after "П", the only place where the two captions differ.
  EXPECT_EQ(text(chu, u"A1"_s).at(1).unicode(), 0x043E);
  EXPECT_EQ(text(chu1, u"A1"_s).at(1).unicode(), 0x006F);
  EXPECT_EQ(recognise(chu).state, DS::CHU_EDIT);
  EXPECT_EQ(recognise(chu1).state, DS::CHU1_EDIT);

  // Applied one after another to A1 of the same sheet, with its other cells left as the CHU writer
  // made them. The first case therefore shows that A1 alone turns the sheet into the other
  // drawing, and the second that it can be turned back. A lost point, an added blank or a
  // lower-case first letter gives NONE.
  struct Case {
    QString a1;
    qint32 code;
  } cases[] = {
      {kPozChu1, DS::CHU1_EDIT}, {kPozChu, DS::CHU_EDIT}, {u"Поз"_s, DS::NONE},
      {u"Поз. "_s, DS::NONE},    {u" Поз."_s, DS::NONE},  {u"поз."_s, DS::NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a1.toStdString());
    chu.range(u"A1"_s).setValueLiteral(c.a1);
    EXPECT_EQ(recognise(chu).state, c.code);
  }

  // Rebuilt with bBlank false: headings and link again, horizontal alignment and D1 as they were.
  EXPECT_EQ(chu1.range(u"D1"_s).orientation(), 90);
  // Set to something other than the 90 of a new sheet; otherwise a rebuild that turned D1 again
  // could not be noticed. The value is then read back, so the later comparison does not depend on
  // how the engine reports an unrotated cell.
  chu1.range(u"D1"_s).setOrientation(0);
  const int d1Orientation = chu1.range(u"D1"_s).orientation();
  chu1.range(u"B5"_s).setHorizontalAlignment(xl::XlHAlign::Right);
  ASSERT_TRUE(write(chu1, kChu1, false));
  EXPECT_EQ(recognise(chu1).state, DS::CHU1_EDIT);
  EXPECT_EQ(chu1.range(u"D1"_s).orientation(), d1Orientation);
  EXPECT_EQ(chu1.range(u"B5"_s).horizontalAlignment(), xl::XlHAlign::Right);
  EXPECT_EQ(text(chu1, u"F1"_s), u"список"_s);
  EXPECT_EQ(shownTexts(), QStringList());
}

// ---- formed headings and near misses ----

struct HeadingCase {
  const char* label;
  // Written in this order, so a later pair for the same cell replaces the earlier one. The near
  // misses depend on it.
  std::vector<std::pair<QString, QString>> cells;
  qint32 code;
  // Where the code is NONE, recognition gives 1 heading row and leaves cFr and cPr as the caller
  // set them; the cases below spell this out.
  qint32 headRows;
  qint32 cFr, cPr;
};

// Headings given as bare cell texts, without widths, merges or links. The formed arrangements have
// no writer in these tests, so their cells are listed by hand; near misses differ from a valid
// heading in one detail.
std::vector<HeadingCase> HeadingCases() {
  const QString pos = u"Поз.\nобозна-\nчение"_s;
  const QString supply = u"Обозначение\nдокумента\nна поставку"_s;
  const QString where = u"Куда входит\n(обозначение)"_s;
  // The caption with a blank for the line feed. The kinds treat it differently: purchased items
  // take both forms in data entry and in the first formed arrangement, the second formed one wants
  // only this form, and the permits refuse it in data entry.
  const QString whereOneLine = u"Куда входит (обозначение)"_s;
  // Pairs the given cells with the captions by position, so the cells must come in the order
  // format, zone, position, designation, name, quantity, remark, and there may be no more than
  // seven. The extra pairs go last and overwrite: {F1, "Кол."} replaces the quantity caption
  // already listed for F1.
  auto spb = [](const std::vector<QString>& at, std::vector<std::pair<QString, QString>> more = {}) {
    const QString captions[] = {u"Формат"_s,      u"Зона"_s,         u"Поз."_s,
                                u"Обозначение"_s, u"Наименование"_s, u"Кол. на исполн."_s,
                                u"Примечание"_s};
    std::vector<std::pair<QString, QString>> cells;
    for (size_t i = 0; i < at.size(); ++i) cells.emplace_back(at[i], captions[i]);
    for (auto& m : more) cells.push_back(m);
    return cells;
  };
  auto pe = [&](const QString& zone, const QString& p, const QString& n, const QString& q, const QString& r) {
    std::vector<std::pair<QString, QString>> cells;
    // An empty zone cell stands for an arrangement without that column; the formed cases 5 to 8
    // use it by passing {}.
    if (!zone.isEmpty()) cells.emplace_back(zone, u"Зона"_s);
    cells.emplace_back(p, pos);
    cells.emplace_back(n, u"Наименование"_s);
    cells.emplace_back(q, u"Кол."_s);
    cells.emplace_back(r, u"Примечание"_s);
    return cells;
  };
  // The two formed drawings have the same cells as well and differ only in the caption passed for
  // C1.
  auto chu = [](const QString& first) {
    return std::vector<std::pair<QString, QString>>{{u"C1"_s, first},
                                                    {u"E1"_s, u"Обозначение"_s},
                                                    {u"O1"_s, u"Наименование"_s},
                                                    {u"U1"_s, u"Кол."_s},
                                                    {u"W1"_s, u"Примечание"_s}};
  };
  // Holds row 1 only. The captions G2 to J2 that the writer puts in row 2 are left out, and the
  // heading still has to be recognised with two heading rows.
  const std::vector<std::pair<QString, QString>> vpaEntry = {
      {u"A1"_s, u"№ строки"_s},   {u"B1"_s, u"Наименование"_s}, {u"C1"_s, u"Код продукции"_s},
      {u"D1"_s, supply},          {u"E1"_s, u"Поставщик"_s},    {u"F1"_s, whereOneLine},
      {u"G1"_s, u"Количество"_s}, {u"K1"_s, u"Приме-\nчание"_s}};
  // Agrees with the laid out heading of this kind in every caption of row 1 except F1, so the
  // expected NONE can be put down to the missing line feed there.
  const std::vector<std::pair<QString, QString>> viEntryOneLine = {
      {u"A1"_s, u"№ строки"_s},
      {u"B1"_s, u"Наименование"_s},
      {u"C1"_s, supply},
      {u"D1"_s, u"Организация,\nвыдавшая\nразрешение"_s},
      {u"E1"_s, u"№ протокола\nразрешения\nи дата"_s},
      {u"F1"_s, whereOneLine},
      {u"G1"_s, u"Приме-\nчание"_s}};
  // Leaves open the three details that vary: the quantity is accepted in AJ1 or AK1 and the remark
  // in AQ1 or AR1, with either form of the where-used caption, while a quantity in AL1 is one
  // column too far and gives NONE.
  auto vpaFormed1 = [&](const QString& quantCell, const QString& remarkCell, const QString& whereText) {
    return std::vector<std::pair<QString, QString>>{
        {u"D1"_s, u"Наименование"_s},    {u"O1"_s, u"Код продукции"_s}, {u"R1"_s, supply},
        {u"AA1"_s, u"Поставщик"_s},      {u"AE1"_s, whereText},         {quantCell, u"Количество"_s},
        {remarkCell, u"Приме-\nчание"_s}};
  };
  return {
      // Group specification: only row 1 counts in data entry; formed arrangements give their columns.
      {"SPB data entry, row 1 alone", spb({u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s, u"P1"_s}),
       DS::SPB_EDIT, 6, 1, 16},
      {"SPB with F1 \"Кол.\"",
       spb({u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s, u"P1"_s}, {{u"F1"_s, u"Кол."_s}}), DS::NONE,
       1, kCallerFr, kCallerPr},
      {"SPB with a blank after P1",
       spb({u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s, u"P1"_s}, {{u"P1"_s, u"Примечание "_s}}),
       DS::NONE, 1, kCallerFr, kCallerPr},
      {"SPB with a blank before A1",
       spb({u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s, u"P1"_s}, {{u"A1"_s, u" Формат"_s}}),
       DS::NONE, 1, kCallerFr, kCallerPr},
      {"SPB formed 1", spb({u"B3"_s, u"D3"_s, u"F3"_s, u"G3"_s, u"J3"_s, u"P3"_s, u"AD3"_s}), DS::SPB_FORM, 3,
       2, 30},
      {"SPB formed 2", spb({u"A3"_s, u"C3"_s, u"E3"_s, u"F3"_s, u"I3"_s, u"O3"_s, u"AC3"_s}), DS::SPB_FORM, 3,
       1, 29},
      {"SPB formed 3", spb({u"A3"_s, u"B3"_s, u"C3"_s, u"D3"_s, u"G3"_s, u"M3"_s, u"AA3"_s}), DS::SPB_FORM, 3,
       1, 27},
      // Registers of specifications and purchased items.
      {"VSA_VED formed",
       {{u"C1"_s, u"№ строки"_s},
        {u"D1"_s, u"Обозначение"_s},
        {u"O1"_s, u"Наименование"_s},
        {u"AC1"_s, u"Куда входит"_s},
        {u"AC2"_s, u"Обозначение"_s},
        {u"AJ1"_s, u"Общее\nкол."_s},
        {u"AK1"_s, u"Примечание"_s}},
       DS::VSA_FORM,
       2,
       kCallerFr,
       kCallerPr},
      {"VPA data entry, where-used on one line", vpaEntry, DS::VPA_EDIT, 2, kCallerFr, kCallerPr},
      {"VPA formed 1", vpaFormed1(u"AJ1"_s, u"AQ1"_s, where), DS::VPA_FORM, 2, kCallerFr, kCallerPr},
      {"VPA formed 1, quantity in AK1, remark in AR1", vpaFormed1(u"AK1"_s, u"AR1"_s, whereOneLine),
       DS::VPA_FORM, 2, kCallerFr, kCallerPr},
      {"VPA formed 1, quantity in AL1", vpaFormed1(u"AL1"_s, u"AQ1"_s, where), DS::NONE, 1, kCallerFr,
       kCallerPr},
      {"VPA formed 2",
       {{u"D1"_s, u"Наименование"_s},
        {u"E1"_s, u"Код продукции"_s},
        {u"F1"_s, supply},
        {u"G1"_s, u"Поставщик"_s},
        {u"K1"_s, whereOneLine},
        {u"P1"_s, u"Количество"_s},
        {u"W1"_s, u"Приме-\nчание"_s}},
       DS::VPA_FORM,
       2,
       kCallerFr,
       kCallerPr},
      {"VPA formed 2 wants the one-line where-used",
       {{u"D1"_s, u"Наименование"_s},
        {u"E1"_s, u"Код продукции"_s},
        {u"F1"_s, supply},
        {u"G1"_s, u"Поставщик"_s},
        {u"K1"_s, where},
        {u"P1"_s, u"Количество"_s},
        {u"W1"_s, u"Приме-\nчание"_s}},
       DS::NONE,
       1,
       kCallerFr,
       kCallerPr},
      // Permits and master-copy holders.
      {"VI with the one-line where-used", viEntryOneLine, DS::NONE, 1, kCallerFr, kCallerPr},
      {"VI formed",
       {{u"C1"_s, u"№ строки"_s},
        {u"D1"_s, u"Наименование"_s},
        {u"Q1"_s, supply},
        {u"Z1"_s, u"Организация,\nвыдавшая\nразрешение"_s},
        {u"AF1"_s, u"№ протокола\nразрешения\nи дата"_s},
        {u"AI1"_s, where},
        {u"AP1"_s, u"Приме-\nчание"_s}},
       DS::VI_FORM,
       2,
       kCallerFr,
       kCallerPr},
      {"DP formed",
       {{u"C1"_s, u"№ строки"_s},
        {u"D1"_s, u"Обозначение"_s},
        {u"O1"_s, u"Наименование"_s},
        {u"AB1"_s, u"Кол.\nлистов"_s},
        {u"AD1"_s, u"Держатель подлинника"_s},
        {u"AL1"_s, u"Примечание"_s}},
       DS::DP_FORM,
       2,
       kCallerFr,
       kCallerPr},
      // Lists of elements: one formed code for all eight arrangements.
      {"PE formed 1", pe(u"C1"_s, u"D1"_s, u"H1"_s, u"U1"_s, u"W1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE formed 2", pe(u"C1"_s, u"D1"_s, u"G1"_s, u"O1"_s, u"Q1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE formed 3", pe(u"C1"_s, u"D1"_s, u"G1"_s, u"N1"_s, u"P1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE formed 4", pe(u"C1"_s, u"D1"_s, u"G1"_s, u"M1"_s, u"N1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE formed 5", pe({}, u"C1"_s, u"G1"_s, u"M1"_s, u"N1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE formed 6", pe({}, u"C1"_s, u"E1"_s, u"J1"_s, u"K1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE formed 7", pe({}, u"D1"_s, u"G1"_s, u"L1"_s, u"M1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE formed 8", pe({}, u"C1"_s, u"G1"_s, u"U1"_s, u"W1"_s), DS::PE_FORM, 1, kCallerFr, kCallerPr},
      {"PE with CR LF in the position heading",
       {{u"A1"_s, u"Зона"_s},
        {u"B1"_s, u"Поз.\r\nобозна-\r\nчение"_s},
        {u"C1"_s, u"Наименование"_s},
        {u"D1"_s, u"Кол."_s},
        {u"E1"_s, u"Примечание"_s}},
       DS::NONE,
       1,
       kCallerFr,
       kCallerPr},
      {"PE with blanks in the position heading",
       {{u"A1"_s, pos.split(u'\n').join(u' ')},
        {u"B1"_s, u"Наименование"_s},
        {u"C1"_s, u"Кол."_s},
        {u"D1"_s, u"Примечание"_s}},
       DS::NONE,
       1,
       kCallerFr,
       kCallerPr},
      // Installation drawings, formed.
      {"CHU formed", chu(kPozChu), DS::CHU_FORM, 1, kCallerFr, kCallerPr},
      {"CHU1 formed", chu(kPozChu1), DS::CHU1_FORM, 1, kCallerFr, kCallerPr},
  };
}

TEST_F(KindsFixture, FormedHeadingsAndNearMisses) {
  for (const HeadingCase& h : HeadingCases()) {
    SCOPED_TRACE(h.label);
    const xl::Worksheet ws = addSheet(u"Док%1"_s.arg(book.sheetsCount()));
    // Nothing but the texts is written, so recognition may not lean on merges, widths or links
    // here. The literal form stores each caption as given, with its line feeds and outer blanks.
    for (const auto& [cell, value] : h.cells) ws.range(cell).setValueLiteral(value);
    const ostrim_test::Recognised r = recognise(ws);
    EXPECT_EQ(r.state, h.code);
    EXPECT_EQ(r.headRows, h.headRows);
    EXPECT_EQ(r.cFr, h.cFr);
    EXPECT_EQ(r.cPr, h.cPr);
  }
  EXPECT_EQ(shownTexts(), QStringList());
}

// A sheet that breaks one later heading cell of a register is not taken for that register.
TEST_F(KindsFixture, BrokenLaterCellIsNotTheRegister) {
  // Each case starts from a complete sheet of its kind and then changes a single cell, some of
  // them far from the first heading. This catches a recognition that stops comparing after the
  // first few captions.
  struct Case {
    const char* kind;
    Writer writer;
    QString cell, text;
    qint32 notCode;
  } cases[] = {
      {"VSA_VED, E2 without its point", kVsaVed, u"E2"_s, u"Кол"_s, DS::VSA_EDIT},
      {"DP, another holder heading", kDp, u"E1"_s, u"Держатель"_s, DS::DP_EDIT},
      {"VPA, lower-case first letter", kVpa, u"E1"_s, u"поставщик"_s, DS::VPA_EDIT},
      {"VI, a blank for the line feed", kVi, u"G1"_s, u"Приме- чание"_s, DS::VI_EDIT},
      {"PE, zone heading cleared", kPeZona, u"A1"_s, QString(), DS::PE_EDIT_Z},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const xl::Worksheet ws = addSheet(u"Док%1"_s.arg(book.sheetsCount()));
    ASSERT_TRUE(write(ws, c.writer, true));
    // Replaces the caption after the layout is complete. For the list of elements the text is a
    // null QString, which leaves the zone heading empty.
    ws.range(c.cell).setValueLiteral(c.text);
    const qint32 code = recognise(ws).state;
    EXPECT_NE(code, c.notCode);
    // None of the other kinds takes it either; only the three-cell register of referenced
    // documents may.
    EXPECT_FALSE(DS::IsEdit(code) && code != DS::VD_OP_EDIT) << code;
  }
}

// ---- rebuilding a heading ----

// Column A of a register holds the line numbers forming writes: a new sheet starts it empty, a
// heading rebuilt over content (disbanding) keeps the numbers of the rows that hold content and
// clears a number alone in its row, which would keep the sheets of a register that has since been
// shortened and count to a section in the contents list.
TEST_F(KindsFixture, RegistersEmptyColumnAOnANewSheetOnly) {
  struct Case {
    const char* kind;
    Writer writer;
    qint32 code;
  } cases[] = {
      {"VSA_VED", kVsaVed, DS::VSA_EDIT},
      {"VPA", kVpa, DS::VPA_EDIT},
      {"VI", kVi, DS::VI_EDIT},
      {"DP", kDp, DS::DP_EDIT},
  };
  for (const Case& c : cases) {
    // Both values run for each register, each on a sheet of its own, because the second layout
    // changes the content that is being checked.
    for (const bool bBlank : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.kind << ", bBlank " << bBlank);
      const xl::Worksheet ws = addSheet(u"Док%1"_s.arg(book.sheetsCount()));
      ASSERT_TRUE(write(ws, c.writer, true));
      // Three rows are prepared: A3 holds a number beside content in B3, while A40 holds text that
      // looks like a number and stands alone in its row. Thus both kinds of entry in column A are
      // covered.
      ws.range(u"A3"_s).setValue(xl::Value(1.0));
      ws.range(u"A40"_s).setValueLiteral(u"12"_s);
      ws.range(u"B3"_s).setValueLiteral(u"АБВГ.001"_s);
      ASSERT_TRUE(write(ws, c.writer, bBlank));
      // A rebuild keeps the 1 because B3 holds content; a new sheet clears it all the same. A40
      // has nothing beside it and is cleared in both runs.
      EXPECT_EQ(text(ws, u"A3"_s), bBlank ? QString() : u"1"_s);
      EXPECT_EQ(text(ws, u"A40"_s), QString());
      EXPECT_EQ(text(ws, u"A1"_s), u"№ строки"_s);
      EXPECT_EQ(ws.range(u"A1"_s).mergeArea().address(false, false), u"A1:A2"_s);
      // Only column A is emptied: content in the other columns stays even when bBlank is true.
      EXPECT_EQ(text(ws, u"B3"_s), u"АБВГ.001"_s);
      EXPECT_DOUBLE_EQ(ws.columns(1).columnWidth(), 3);
      EXPECT_EQ(ws.hyperlinks().count(), 1);  // the list link, written again, not doubled
      EXPECT_EQ(recognise(ws).state, c.code);
    }
  }
  EXPECT_EQ(shownTexts(), QStringList());
}

// Takes each cell through three steps: a new layout, an alignment set by hand, then a rebuild. The
// result equals the typed alignment where the kind keeps content as it is, and the new sheet's
// alignment where the kind sets it again.
TEST_F(KindsFixture, RebuildingKeepsOrSetsContentAlignmentAsEachKindSays) {
  using H = xl::XlHAlign;
  struct Case {
    const char* label;
    Writer writer;
    QString cell;
    H afterBlank;  // as a new sheet has it
    // Has to differ from afterBlank in every case, or a kept alignment could not be told from one
    // set again. The cells lie below the heading: row 5 for most kinds, row 9 for the group
    // specification with its six heading rows.
    H typed;       // what the user set before the rebuild
    H afterRebuild;
  } cases[] = {
      {"VI: column E centred again", kVi, u"E5"_s, H::Center, H::Left, H::Center},
      {"VI: column B left again", kVi, u"B5"_s, H::Left, H::Center, H::Left},
      {"DP: content kept", kDp, u"B5"_s, H::Left, H::Center, H::Center},
      {"VSA_VED: content kept", kVsaVed, u"C5"_s, H::Left, H::Center, H::Center},
      {"VPA: quantities always centred", kVpa, u"H5"_s, H::Center, H::Left, H::Center},
      {"VPA: text column kept", kVpa, u"F5"_s, H::Left, H::Right, H::Right},
      {"PE without zone: quantity centred", kPeNoZona, u"C5"_s, H::Center, H::Left, H::Center},
      {"PE without zone: name kept", kPeNoZona, u"B5"_s, H::Left, H::Right, H::Right},
      {"PE with zone: quantity centred", kPeZona, u"D5"_s, H::Center, H::Left, H::Center},
      {"PE with zone: name kept", kPeZona, u"C5"_s, H::Left, H::Right, H::Right},
      {"SPB: remark kept", kSpb, u"P9"_s, H::Left, H::Right, H::Right},
      {"SPB: quantities centred", kSpb, u"G9"_s, H::Center, H::Left, H::Center},
      {"CHU: kept", kChu, u"D5"_s, H::Left, H::Center, H::Center},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const xl::Worksheet ws = addSheet(u"Док%1"_s.arg(book.sheetsCount()));
    ASSERT_TRUE(write(ws, c.writer, true));
    EXPECT_EQ(ws.range(c.cell).horizontalAlignment(), c.afterBlank);
    ws.range(c.cell).setHorizontalAlignment(c.typed);
    ASSERT_TRUE(write(ws, c.writer, false));
    EXPECT_EQ(ws.range(c.cell).horizontalAlignment(), c.afterRebuild);
  }
  EXPECT_EQ(shownTexts(), QStringList());
}

// ---- the order of the tests ----

TEST(KindSignatureOrder, KindsStandWhereTheirPrefixesNeedThem) {
  // The table is checked directly, without a workbook, so a signature added in the wrong place is
  // reported by its codes and not by a sheet that is recognised as something else.
  const std::vector<HeadingSignature>& table = HeadingSignatures();
  // Index of the first signature with this code, or -1 if there is none; the check against 0 below
  // turns a missing code into a failure.
  auto first = [&](qint32 code) {
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const HeadingSignature& s) { return s.code == code; });
    return it == table.end() ? -1 : int(it - table.begin());
  };
  auto last = [&](qint32 code) {
    const auto it =
        std::find_if(table.rbegin(), table.rend(), [&](const HeadingSignature& s) { return s.code == code; });
    // The distance from the match to rend() is its position counted from 1, so one is taken off to
    // get the index. In a table of ten with the last match at index 7 the distance is 8, and the
    // result is 7.
    return it == table.rend() ? -1 : int(table.rend() - it) - 1;
  };
  // In order: SPA, group specification, specifications and purchased items, permits and holders,
  // lists of elements, installation drawings, inventory book.
  const qint32 order[] = {DS::SPA_FORM, DS::SPB_EDIT,  DS::SPB_FORM,  DS::VSA_EDIT, DS::VSA_FORM,
                          DS::VPA_EDIT, DS::VPA_FORM,  DS::VI_EDIT,   DS::VI_FORM,  DS::DP_EDIT,
                          DS::DP_FORM,  DS::PE_EDIT_Z, DS::PE_EDIT,   DS::PE_FORM,  DS::CHU_EDIT,
                          DS::CHU_FORM, DS::CHU1_EDIT, DS::CHU1_FORM, DS::INV_BOOK};
  for (size_t i = 1; i < std::size(order); ++i) {
    SCOPED_TRACE(testing::Message() << order[i - 1] << " before " << order[i]);
    ASSERT_GE(first(order[i]), 0);
    // Compares the last signature of one code with the first of the next, so codes with several
    // signatures, such as the eight of PE_FORM, have to lie entirely between their neighbours and
    // may not be mixed with them.
    EXPECT_LT(last(order[i - 1]), first(order[i]));
  }
  // Counts of signatures: one data entry each, 3 formed SPB, 2 formed VPA, 8 formed PE.
  const std::pair<qint32, int> counts[] = {
      {DS::SPB_EDIT, 1},  {DS::SPB_FORM, 3}, {DS::VSA_EDIT, 1}, {DS::VSA_FORM, 1}, {DS::VPA_EDIT, 1},
      {DS::VPA_FORM, 2},  {DS::VI_EDIT, 1},  {DS::VI_FORM, 1},  {DS::DP_EDIT, 1},  {DS::DP_FORM, 1},
      {DS::PE_EDIT_Z, 1}, {DS::PE_EDIT, 1},  {DS::PE_FORM, 8},  {DS::CHU_EDIT, 1}, {DS::CHU_FORM, 1},
      {DS::CHU1_EDIT, 1}, {DS::CHU1_FORM, 1}};
  // The numbers of formed signatures match the arrangements listed in HeadingCases. A signature
  // added to or dropped from one of these codes fails here, which is the reminder to bring the
  // heading cases in line.
  for (const auto& [code, n] : counts)
    EXPECT_EQ(
        std::count_if(table.begin(), table.end(), [&](const HeadingSignature& s) { return s.code == code; }),
        n)
        << code;
}

// ---- failures of the writers ----

TEST_F(KindsFixture, WritersReportTheirOwnFailure) {
  // Each writer names itself at the start of its message, and the caption differs too: only the
  // zone list and the permits show the program's title and version. The expected starts follow the
  // messages letter by letter, line breaks included.
  struct Case {
    const char* kind;
    std::function<bool(clsOstrim&)> write;
    QString textStart;
    bool programCaption;  // the program's title and version, else " Ostrim"
  } cases[] = {
      {"SPB", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::SPB_EDIT, kArial, true, 10); },
       u"ColWidthAndHead_SPB: "_s, false},
      {"PE zone", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::PE_EDIT_Z, kArial, true); },
       u"ColWidthAndHead_PE_Zona: \r\n"_s, true},
      {"PE no zone", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::PE_EDIT, kArial, true); },
       u"ColWidthAndHead_PE_NoZona: "_s, false},
      {"VSA_VED", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::VSA_EDIT, kArial, true); },
       u"ColWidthAndHead_VSA_VDE: "_s, false},
      {"VPA", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::VPA_EDIT, kArial, true); },
       u"ColWidthAndHead_VPA: "_s, false},
      {"VI", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::VI_EDIT, kArial, true); },
       u"ColWidthAndHead_VI: \r\n\r\n"_s, true},
      {"DP", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::DP_EDIT, kArial, true); },
       u"ColWidthAndHead_DP: "_s, false},
      {"CHU", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::CHU_EDIT, kArial, true); },
       u"ColWidthAndHead_CHU: "_s, false},
      {"CHU1", [](clsOstrim& o) { return o.ColWidthAndHead(DocumentState::CHU1_EDIT, kArial, true); },
       u"ColWidthAndHead_CHU1: "_s, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Messages would otherwise add up over the loop, and the check for exactly one would fail from
    // the second case on.
    messages->clear();
    // A new object for each case, because the fixture's own may have a current sheet. Its message
    // still reaches the fixture's list, so that list is not tied to one clsOstrim object.
    clsOstrim fresh;  // no current worksheet
    EXPECT_FALSE(c.write(fresh));
    // Must be fatal: front() on an empty list would be undefined behaviour.
    ASSERT_EQ(messages->shown().size(), 1);
    const platform::ui::Message& m = messages->shown().front();
    EXPECT_TRUE(m.text.startsWith(c.textStart)) << m.text.toStdString();
    // Something has to follow the fixed start, so a message that names the writer but gives no
    // detail of the failure does not pass.
    EXPECT_GT(m.text.size(), c.textStart.size());
    EXPECT_EQ(m.caption, c.programCaption ? Commun::TitleVersion() : u" Ostrim"_s);
    EXPECT_EQ(m.icon, platform::ui::Icon::Exclamation);
  }
}

}  // namespace
