// New documents started one after another before any of them is entered, in one workbook and in
// two: each keeps its sheet and what was typed for it until its own Ввод; coming back to any of them
// (its tab, the Окно menu, its workbook saved, closed and opened again) shows it again, adds no sheet
// and marks nothing changed; Ввод on each writes its own «список» row. Everything through the X
// server: Ctrl+N and the texts typed, clicks on the fields, the tabs and the menus, the file dialog.

#include <QFileInfo>
#include <QRegularExpression>

#include "app/tests/xcb/XUser.h"
#include "documents/DocumentState.h"
#include "frame/EndWatcher.h"
#include "windows/title/frmTitle1.h"

namespace waiting_documents {

using namespace desk;
using namespace Qt::StringLiterals;

frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
xl::Workbook ActiveBook() { return *frame::gExcel->activeWorkbook(); }
QString ActiveSheetName() { return ActiveBook().activeSheet()->name(); }

struct Waiting {
  QString designation, name;
};
const Waiting kFirst{u"ABVG.301307.037"_s, u"Modul svyazi 7"_s};
const Waiting kSecond{u"ABVG.301329.084"_s, u"Blok svyazi 29"_s};

// What the window and the workbook on screen show, for a failure's message.
std::string Seen() {
  QString seen = ActiveBook().name() + u" / "_s + ActiveSheetName();
  if (Title().IsLoaded())
    seen += u" / "_s + Title().Controls(u"txtOboz"_s).text() + u" / "_s +
            QString(Title().Controls(u"txtNaim"_s).text()).remove(u'¶') +
            (Title().DocNew() ? u" (new)"_s : u" (not new)"_s);
  else
    seen += u" / no window"_s;
  return seen.toStdString();
}

// The window at rest showing the new document `doc` waiting for its input, on its sheet.
bool ShowsWaiting(const Waiting& doc) {
  return QTest::qWaitFor(
      [&] {
        if (!Title().IsLoaded() || !TitleWindow() || !TitleWindow()->isVisible() ||
            Title().vars().bActivating)
          return false;
        const std::optional<xl::Worksheet> bound = Title().session().sheet();
        return Title().DocNew() && bound && bound->name() == doc.designation &&
               ActiveSheetName() == doc.designation &&
               Title().Controls(u"txtOboz"_s).text() == doc.designation &&
               QString(Title().Controls(u"txtNaim"_s).text()).remove(u'¶') == doc.name;
      },
      20000);
}

// The program started: its windows shown and their first reading over.
void Started() {
  ASSERT_TRUE(Shown(SheetWindow()));
  ASSERT_TRUE(Shown(TitleWindow()));
  ASSERT_TRUE(QTest::qWaitFor([] { return !Title().vars().bActivating; }, 20000));
}

// Ctrl+N in the title-block window, the designation typed at once, a click on the name field and
// the name typed.
void StartNew(const Waiting& doc) {
  ASSERT_TRUE(SendActivate(TitleWindow()));
  ASSERT_TRUE(SendKeys(u"ctrl+n"_s));
  ASSERT_TRUE(SendText(doc.designation));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        return Title().DocNew() && !Title().vars().bActivating &&
               Title().Controls(u"txtOboz"_s).text() == doc.designation &&
               ActiveSheetName() == doc.designation;
      },
      30000))
      << Seen();
  Rest();
  ASSERT_TRUE(XClickAt(TitleWidget(u"txtNaim"_s)));
  ASSERT_TRUE(SendText(doc.name));
  ASSERT_TRUE(ShowsWaiting(doc)) << Seen();
}

// Ввод (Ctrl+I) in the title-block window; returns once the document is no longer waiting.
void Enter() {
  ASSERT_TRUE(SendActivate(TitleWindow()));
  ASSERT_TRUE(SendKeys(u"ctrl+i"_s));
  ASSERT_TRUE(QTest::qWaitFor([] { return !Title().DocNew() && !Title().vars().inputRunning; }, 60000))
      << Seen();
  Rest();
}

// The rows of a workbook's «список», as "designation | name | sheet".
QStringList ListRows(const xl::Workbook& book) {
  QStringList rows;
  const std::optional<xl::Worksheet> list = book.findSheet(u"список"_s);
  if (!list) return rows;
  const auto text = [&](int r, int c) { return list->cells(r, c).text().value_or(QString()); };
  int oboz = 0, naim = 0, sheet = 0;
  for (int c = 1; c <= 80; ++c) {
    const QString heading = text(1, c);
    if (heading == u"Обозначение") oboz = c;
    if (heading == u"Наименование") naim = c;
    if (heading == u"Лист") sheet = c;
  }
  if (!oboz || !naim || !sheet) return {u"no headings"_s};
  for (int r = 2; r <= 60; ++r) {
    const QString row =
        text(r, oboz) + u" | "_s + QString(text(r, naim)).replace(u'\n', u' ') + u" | "_s + text(r, sheet);
    if (row != u" |  | "_s) rows << row;
  }
  return rows;
}

QStringList SheetsOf(const xl::Workbook& book) {
  QStringList names;
  for (int i = 1; i <= book.sheetsCount(); ++i) names << book.sheets(i).name();
  return names;
}

class WaitingDocuments : public DeskRun {
 protected:
  void SetUp() override {
    DeskRun::SetUp();
    m_book = ostrim_test::MakeRegisterWorkbook(m_root.path() + u"/project.xlsx"_s, u"ABVG.436234.001"_s,
                                               DocumentState::SPA_EDIT, 3);
    m_other = ostrim_test::MakeRegisterWorkbook(m_root.path() + u"/panel.xlsx"_s, u"ABVG.436244.001"_s,
                                                DocumentState::SPA_EDIT, 3);
    ASSERT_FALSE(m_book.isEmpty() || m_other.isEmpty());
  }
  static void KeepTheRunOn() {
    // The end watcher is not what these tests are about: while no window of the program shows (a
    // workbook closed) it would end the program's part.
    ASSERT_TRUE(frmEnd::Instance());
    frmEnd::Instance()->tmrEnd->stop();
  }
  QString m_book, m_other;
};

TEST_F(WaitingDocuments, TwoInOneWorkbookEachKeepItsSheetAndItsTextsUntilItsOwnInput) {
  const BoxesAnswered boxes;
  QStringList sheetsBefore, sheetsAfter, rows;
  const int code = Run(
      {m_book},
      [&] {
        ASSERT_NO_FATAL_FAILURE(Started());
        sheetsBefore = SheetsOf(ActiveBook());
        StartNew(kFirst);
        StartNew(kSecond);
        // Back to the first, then to the second: each shows what was typed for it.
        ASSERT_TRUE(XClickTab(kFirst.designation));
        EXPECT_TRUE(ShowsWaiting(kFirst)) << Seen();
        ASSERT_TRUE(XClickTab(kSecond.designation));
        EXPECT_TRUE(ShowsWaiting(kSecond)) << Seen();
        sheetsAfter = SheetsOf(ActiveBook());
        // Ввод on the second leaves the first waiting; then Ввод on the first.
        Enter();
        ASSERT_TRUE(XClickTab(kFirst.designation));
        EXPECT_TRUE(ShowsWaiting(kFirst)) << Seen();
        Enter();
        rows = ListRows(ActiveBook());
        CloseWithoutSaving();
      },
      600000);
  EXPECT_EQ(code, frame::kExitOk);
  QStringList expected = sheetsBefore;
  expected << kFirst.designation << kSecond.designation;
  expected.sort();
  sheetsAfter.sort();
  EXPECT_EQ(sheetsAfter.join(u" | "_s).toStdString(), expected.join(u" | "_s).toStdString());
  for (const Waiting& doc : {kFirst, kSecond})
    EXPECT_TRUE(rows.contains(doc.designation + u" | "_s + doc.name + u" | "_s + doc.designation))
        << rows.join(u"\n"_s).toStdString();
  for (const QString& row : rows)
    EXPECT_FALSE(row.startsWith(u" | "_s)) << "a row without a designation: " << row.toStdString();
  EXPECT_TRUE(boxes.said.isEmpty()) << boxes.said.join(u" | "_s).toStdString();
}

TEST_F(WaitingDocuments, OneInEachOfTwoWorkbooksComesBackThroughTheWindowMenuAndAReopening) {
  const BoxesAnswered boxes;
  QStringList rows, otherRows;
  bool markedChanged = false;
  const int code = Run(
      {m_other, m_book},
      [&] {
        ASSERT_NO_FATAL_FAILURE(Started());
        KeepTheRunOn();
        const QString book = QFileInfo(m_book).fileName(), other = QFileInfo(m_other).fileName();
        ASSERT_EQ(ActiveBook().name(), book);
        StartNew(kFirst);
        // The second new document in the other workbook.
        ASSERT_TRUE(XChooseMenu(SheetWindow(), u"Окно"_s, other));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ActiveBook().name() == other && !Title().vars().bActivating; }, 20000));
        Rest();
        StartNew(kSecond);
        // Back to the first through the Окно menu.
        ASSERT_TRUE(XChooseMenu(SheetWindow(), u"Окно"_s, book));
        EXPECT_TRUE(ShowsWaiting(kFirst)) << Seen();
        // Its workbook saved while it waits, closed and opened again: the sheet on screen is its own.
        ASSERT_TRUE(SendActivate(SheetWindow()));
        ASSERT_TRUE(SendKeys(u"ctrl+s"_s));
        ASSERT_TRUE(QTest::qWaitFor([] { return ActiveBook().saved(); }, 20000));
        ASSERT_TRUE(XChooseMenu(SheetWindow(), u"Файл"_s, u"Закрыть книгу"_s));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !frame::gExcel->findWorkbook(book); }, 20000));
        Rest();
        ASSERT_TRUE(XOpenFile(m_book));
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame::gExcel->findWorkbook(book).has_value(); }, 20000));
        EXPECT_TRUE(ShowsWaiting(kFirst)) << Seen();
        // Another sheet and back by the keys: nothing added, nothing marked changed.
        ASSERT_TRUE(XClickTab(u"ABVG.436234.001"_s));
        ASSERT_TRUE(QTest::qWaitFor([] { return !Title().vars().bActivating && Title().IsLoaded(); }, 20000));
        Rest();
        const QStringList sheets = SheetsOf(ActiveBook());
        const bool up = sheets.indexOf(kFirst.designation) < sheets.indexOf(ActiveSheetName());
        ASSERT_TRUE(SendActivate(SheetWindow()));
        ASSERT_TRUE(SendKeys(up ? u"ctrl+Prior"_s : u"ctrl+Next"_s));
        EXPECT_TRUE(ShowsWaiting(kFirst)) << Seen();
        markedChanged = !ActiveBook().saved();
        EXPECT_EQ(SheetsOf(ActiveBook()).join(u" | "_s).toStdString(), sheets.join(u" | "_s).toStdString());
        // The second, in the other workbook, still waits with its texts.
        ASSERT_TRUE(XChooseMenu(SheetWindow(), u"Окно"_s, other));
        EXPECT_TRUE(ShowsWaiting(kSecond)) << Seen();
        Enter();
        otherRows = ListRows(ActiveBook());
        ASSERT_TRUE(XChooseMenu(SheetWindow(), u"Окно"_s, book));
        EXPECT_TRUE(ShowsWaiting(kFirst)) << Seen();
        Enter();
        rows = ListRows(ActiveBook());
        CloseWithoutSaving();
      },
      600000);
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_FALSE(markedChanged) << "the reopened workbook marked changed by the keys onto its new document";
  EXPECT_TRUE(rows.contains(kFirst.designation + u" | "_s + kFirst.name + u" | "_s + kFirst.designation))
      << rows.join(u"\n"_s).toStdString();
  EXPECT_TRUE(
      otherRows.contains(kSecond.designation + u" | "_s + kSecond.name + u" | "_s + kSecond.designation))
      << otherRows.join(u"\n"_s).toStdString();
  for (const QString& row : rows + otherRows)
    EXPECT_FALSE(row.startsWith(u" | "_s)) << "a row without a designation: " << row.toStdString();
  EXPECT_TRUE(boxes.said.isEmpty()) << boxes.said.join(u" | "_s).toStdString();
}

// Ctrl+N and Ввод with nothing typed enter a document without a designation on the sheet
// «ОБОЗ.НАЧЕНИЯ.НЕТ» (its «список» row written); Ctrl+N again leaves that document its sheet and
// row: the new document gets a sheet of its own, keeps what was typed for it when another sheet is
// shown and its own comes back, and its Ввод writes its own row beside the first one's.
TEST_F(WaitingDocuments, OneStartedAfterADocumentEnteredWithoutADesignationLeavesItsRowAndKeepsItsTexts) {
  const BoxesAnswered boxes;
  QStringList rows;
  QString said;
  const int code = Run(
      {m_book},
      [&] {
        ASSERT_NO_FATAL_FAILURE(Started());
        ASSERT_TRUE(SendActivate(TitleWindow()));
        ASSERT_TRUE(SendKeys(u"ctrl+n"_s));
        ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew() && !Title().vars().bActivating; }, 30000))
            << Seen();
        Rest();
        Enter();
        const QStringList entered = ListRows(ActiveBook());
        ASSERT_TRUE(entered.filter(QRegularExpression(u"^ \\| .* \\| ОБОЗ.НАЧЕНИЯ.НЕТ$"_s)).size() == 1)
            << entered.join(u"\n"_s).toStdString();
        StartNew(kFirst);
        ASSERT_TRUE(XClickTab(u"ABVG.436234.001"_s));
        ASSERT_TRUE(QTest::qWaitFor([] { return !Title().vars().bActivating && !Title().DocNew(); }, 20000))
            << Seen();
        Rest();
        ASSERT_TRUE(XClickTab(kFirst.designation));
        EXPECT_TRUE(ShowsWaiting(kFirst)) << Seen();
        said = Title().Controls(u"sbStatus"_s, 1).text();
        Enter();
        rows = ListRows(ActiveBook());
        CloseWithoutSaving();
      },
      600000);
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_FALSE(said.contains(u"больше не ждёт ввода"_s)) << said.toStdString();
  EXPECT_TRUE(rows.contains(kFirst.designation + u" | "_s + kFirst.name + u" | "_s + kFirst.designation))
      << rows.join(u"\n"_s).toStdString();
  EXPECT_EQ(rows.filter(QRegularExpression(u"^ \\| .* \\| ОБОЗ.НАЧЕНИЯ.НЕТ$"_s)).size(), 1)
      << rows.join(u"\n"_s).toStdString();
  // The input without a designation says so; the question on the rows below the heading that
  // may follow the designation («Нет») is not what this test is about.
  EXPECT_EQ(boxes.said.value(0).toStdString(), "Документ в базу данных не добавлен");
}

}  // namespace waiting_documents
