// Every row of the table of document kinds, so that a new row is covered without an edit here:
// its new worksheet recognised, also after save and reload; formed and disbanded back where this
// build forms it, else left alone with the missing former named; and the printed sheets its
// marks, its carry of sections and its moves before forming count. The numbers expected are
// typed here by the kind's page format, never read from the table.

#include <QTemporaryDir>

#include "documents/kinds/DocumentKind.h"
#include "documents/tests/FormingA4Fixture.h"

using namespace Qt::StringLiterals;
using ostrim_test::FormedDocumentFixture;

namespace {

constexpr long kKindGreen = 32768;
constexpr long kKindRed = 255;

// What each page format fixes: the heading rows of its data-entry layout, the content rows of the
// first and of every further sheet, the rows a move never removes, and whether a carried heading
// lands one row below the sheet's first row (A4: its first row stays empty).
struct Sheets {
  qint32 headRows, first, next, untouched;
  bool landsBelowFirstRow;
};

Sheets SheetsOf(kinds::Former former) {
  switch (former) {
    case kinds::Former::A4:
      return {1, 22, 29, 1, true};
    case kinds::Former::A3:
      return {2, 22, 28, 2, false};
    case kinds::Former::GroupSpecification:
      return {6, 8, 17, 4, false};
    case kinds::Former::None:
      break;
  }
  ADD_FAILURE() << "a kind without a page format";
  return {1, 1, 1, 1, false};
}

QString NameOf(const kinds::DocumentKind& kind) { return u"Вид "_s + QString::number(kind.editCode); }

class KindTable : public FormedDocumentFixture {
 protected:
  // A new worksheet of the kind with content rows below its heading (column C) down to the
  // third sheet, and its list row.
  xl::Worksheet Entry(const kinds::DocumentKind& kind, const QString& suffix = QString()) {
    xl::Worksheet ws = book.addWorksheet();
    ws.setName(NameOf(kind) + suffix);
    EXPECT_TRUE(ostrim.DocumentBlank(ws, kind.editCode, u"Arial"_s, false));
    const Sheets s = SheetsOf(kind.former);
    for (qint32 r = s.headRows + 1; r <= s.headRows + s.first + 2 * s.next; ++r)
      ws.cells(r, 3).setValueLiteral(u"строка "_s + QString::number(r));
    Write(ad, ws);
    return ws;
  }
  // The rows of the green and red "Лист n" marks.
  static std::vector<qint32> MarkRows(const xl::Worksheet& ws) {
    std::vector<qint32> rows;
    const xl::Range used = ws.usedRange();
    for (qint32 r = 1; r <= used.row() + used.rowsCount() - 1; ++r)
      for (qint32 c = 1; c <= 40; ++c) {
        const xl::Range cell = ws.cells(r, c);
        const long colour = cell.font().color();
        if (cell.text().value_or(QString()).startsWith(u"Лист "_s) &&
            (colour == kKindGreen || colour == kKindRed))
          rows.push_back(r);
      }
    return rows;
  }
  static qint32 RowOf(const xl::Worksheet& ws, const QString& text) {
    for (qint32 r = 1; r <= 200; ++r)
      for (qint32 c = 1; c <= 40; ++c)
        if (ws.cells(r, c).text().value_or(QString()) == text) return r;
    return 0;
  }
  std::optional<qint32> Form(const xl::Worksheet& ws, bool peda) {
    std::optional<xl::Worksheet> w = ws;
    FormingOptions options;
    options.addLR = false;
    options.fontItalic = false;
    options.pedaWithNewPage = peda;
    bool events = false;
    return ostrim.Forming(ad, w, options, events, nullptr);
  }
};

TEST_F(KindTable, EveryKindsNewSheetIsRecognisedAlsoAfterSaveAndReload) {
  for (const kinds::DocumentKind& kind : kinds::Kinds()) {
    SCOPED_TRACE(kind.name);
    const xl::Worksheet ws = book.addWorksheet();
    ws.setName(NameOf(kind));
    ASSERT_TRUE(ostrim.DocumentBlank(ws, kind.editCode, u"Arial"_s, false));
    const ostrim_test::Recognised r = Recognise(ws);
    EXPECT_EQ(r.state, kind.editCode);
    EXPECT_EQ(r.headRows, SheetsOf(kind.former).headRows);
    std::optional<xl::Worksheet> sheet = ws;
    qint32 sod = 0;
    bool isSpb = false, isOd = false;
    EXPECT_EQ(ostrim.DocumIsForm(sheet, sod, isSpb, isOd), 0);
  }

  QTemporaryDir dir;
  const QString file = dir.filePath(u"kinds.xlsx"_s);
  book.saveAs(file);
  xl::Application other;
  const xl::Workbook reopened = other.openWorkbook(file);
  for (const kinds::DocumentKind& kind : kinds::Kinds()) {
    SCOPED_TRACE(kind.name);
    const ostrim_test::Recognised r = Recognise(reopened.sheets(NameOf(kind)));
    EXPECT_EQ(r.state, kind.editCode);
    EXPECT_EQ(r.headRows, SheetsOf(kind.former).headRows);
  }
  EXPECT_EQ(messages->texts(), QStringList());
}

TEST_F(KindTable, EveryKindIsFormedAndDisbandedBack) {
  for (const kinds::DocumentKind& kind : kinds::Kinds()) {
    SCOPED_TRACE(kind.name);
    messages->clear();
    const xl::Worksheet ws = Entry(kind);
    const Sheets s = SheetsOf(kind.former);
    const std::optional<qint32> pages = Form(ws, false);
    ASSERT_TRUE(pages.has_value()) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(*pages, 3);
    EXPECT_EQ(Recognise(ws).state, kind.formedCode);
    std::optional<xl::Worksheet> sheet = ws;
    qint32 sod = 0;
    bool isSpb = false, isOd = false;
    EXPECT_EQ(ostrim.DocumIsForm(sheet, sod, isSpb, isOd), 1);

    bool noChange = false, carry = false;
    qint32 count = 0;
    std::optional<xl::Worksheet> w = ws;
    ASSERT_TRUE(ostrim.Disband(app, w, u"Arial"_s, false, noChange, carry, count, QStringList(), true));
    const ostrim_test::Recognised back = Recognise(ws);
    EXPECT_EQ(back.state, kind.editCode);
    EXPECT_EQ(back.headRows, s.headRows);
    // The content rows close up under the heading, in their column, as they were typed: the
    // first rows of each sheet (a kind may merge the last rows of a sheet into one record).
    for (qint32 r :
         {s.headRows + 1, s.headRows + 2, s.headRows + s.first + 1, s.headRows + s.first + s.next + 2})
      EXPECT_EQ(ws.cells(r, 3).text(), u"строка "_s + QString::number(r)) << r;
    EXPECT_EQ(messages->texts(), QStringList());
  }
}

TEST_F(KindTable, MarksCarryAndMovesCountTheSheetsOfTheKind) {
  for (const kinds::DocumentKind& kind : kinds::Kinds()) {
    SCOPED_TRACE(kind.name);
    const Sheets s = SheetsOf(kind.former);
    const xl::Worksheet ws = Entry(kind);
    const qint32 firstEnd = s.headRows + s.first;

    // The marks: under the last row of each sheet.
    qint32 count = 0, sod = 0;
    ASSERT_TRUE(ostrim.PageSpliterUpdate(ws, false, count, sod, QStringList()));
    EXPECT_EQ(sod, kind.editCode);
    EXPECT_EQ(MarkRows(ws), (std::vector<qint32>{firstEnd, firstEnd + s.next, firstEnd + 2 * s.next}));

    // The carry: a heading in sheet 1 goes to where the second sheet begins.
    qint32 r = s.headRows + 3;
    ws.cells(r, 3).setValueLiteral(u"Раздел"_s);
    EXPECT_EQ(ostrim.CarryOverOnNewPage(ws, r, s.first, s.next, s.untouched), 2);
    EXPECT_EQ(r, firstEnd + 1 + (s.landsBelowFirstRow ? 1 : 0));
    EXPECT_EQ(RowOf(ws, u"Раздел"_s), r);

    // The moves before forming, where this build forms the kind: the variable-data section opens
    // the second sheet, on its second content row on A4 (after one empty row) and on its first
    // under the two heading rows of A3: row 39 of the formed sheets both.
    if (kind.former == kinds::Former::GroupSpecification) continue;
    const xl::Worksheet moved = Entry(kind, u" п"_s);
    moved.cells(s.headRows + 5, 3).setValueLiteral(u"Переменные данные"_s);
    ASSERT_TRUE(Form(moved, true).has_value()) << messages->texts().join(u"|"_s).toStdString();
    EXPECT_EQ(RowOf(moved, u"Переменные данные"_s), 39);
  }
}

}  // namespace
