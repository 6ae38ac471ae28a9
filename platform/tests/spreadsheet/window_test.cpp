// The spreadsheet window on the offscreen platform, driven by its widgets' object names: typing,
// tabs, selection, undo, multi-line entries, paste, repaints in bulk mode, the application's
// state, workbooks held by someone else, the question when it closes, the program's menu and the
// window's place.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/settings/SettingsStore.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/CellEditor.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/spreadsheet/window/WindowPlace.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/spreadsheet/xlsx/WorkbookReader.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"
#include "platform/tests/spreadsheet/KeyInput.h"
#include "platform/tests/spreadsheet/WindowFixture.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "platform/ui/MessageService.h"
#include "testsupport/SameBytes.h"

namespace {

using namespace xl;
using namespace Qt::StringLiterals;
using xl::view::SpreadsheetWindow;

// Paint events of a widget.
class PaintCounter : public QObject {
 public:
  // The filter is called for every event of the widget before the widget gets it. The counter has
  // no parent; Qt drops a filter by itself when the filter object is destroyed, so a counter on a
  // test's stack needs no removal.
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  // Tests set this back to 0 once earlier paints have been handled, so that only the paints of the
  // step being measured are counted.
  int count = 0;

 protected:
  // Returning false passes the event on, so the widget still paints; true would swallow the paint
  // and leave the widget blank.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

// Each test starts on a saved workbook with Лист1 active. The subscription made in SetUp turns the
// application's sheet events into short texts in the order they are raised, so a test can compare
// a whole course of events with one list.
class WindowTest : public xltest::WindowFixture {
 protected:
  // Two worksheets, a bold caption.
  QString MakeBook() override {
    // This application is local to the function, so it is gone before the caller gets the path.
    Application maker;
    Workbook b = maker.addWorkbook();
    b.sheets(1).setName(QStringLiteral("Лист1"));
    b.addWorksheet(std::nullopt, b.sheets(1)).setName(QStringLiteral("Лист2"));
    b.sheets(1).range(QStringLiteral("B2")).setValue(Value(QStringLiteral("Корпус")));
    b.sheets(1).range(QStringLiteral("B2")).font().setBold(true);
    // The first sheet is active in the saved file because the tests click and type without
    // choosing a sheet and then look for the result on Лист1.
    b.sheets(1).activate();
    return b.saveAs(folder.file(QStringLiteral("fixture.xlsx")));
  }
  void SetUp() override {
    WindowFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function. Without this check the
    // code below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    token = app.subscribe([this](const SheetEvent& e) {
      // The event kind is used as an index, so these names must keep the order of the enumerators
      // of SheetEventKind; a new kind needs its name here too.
      static const char* kinds[] = {"Activate", "Deactivate", "Change", "NewSheet"};
      // An event with a target gives three parts, as in "Change Лист1 B3"; one without gives two,
      // as in "Activate Лист2".
      events << QString::fromLatin1(kinds[static_cast<int>(e.kind)]) + u' ' + e.sheet.name() +
                    (e.target ? u' ' + e.target->address(false, false) : QString());
    });
  }
  // The handler writes to a member of this class, so it is taken off before the base class begins
  // its own teardown.
  void TearDown() override {
    app.unsubscribe(token);
    WindowFixture::TearDown();
  }

  QWidget* Viewport() const { return View()->viewport(); }
  Worksheet Sheet(const QString& name) const { return book.sheets(name); }
  // The rectangle is in the viewport's coordinates and the viewport gets the mouse events. The
  // cell has to lie in the visible part of the sheet for the click to reach it.
  void Click(int row, int col, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, mods, View()->cellRect(row, col).center());
  }
  // Three pixels from the left edge is inside the row headings; the height is taken from the row's
  // first cell.
  void ClickRowHeading(int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, mods, QPoint(3, View()->cellRect(row, 1).center().y()));
  }
  // Keys go where the window's focus is: the view, or the entry once typing began.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    // The window's own focus widget is used, not the application's, so keys arrive even when the
    // window is not the active one.
    QTest::keyClick(window->focusWidget(), key, mods);
  }
  void Type(const QString& text) {
    // The focus is looked up again for each character: the first opens the entry and the rest must
    // go into it.
    for (const QChar c : text) xltest::typeChar(window->focusWidget(), c);
  }
  // The name is the object name of an action the window already has. A disabled action ignores
  // trigger(), and the tests use this to show that a command is not available.
  void Trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }

  QStringList events;
  // What subscribe returned; TearDown needs it to end the subscription.
  int token = 0;
};

TEST_F(WindowTest, TypingSwitchingTabsAndSelectingRows) {
  Click(3, 2);
  Type(QStringLiteral("Болт М6"));
  Key(Qt::Key_Return);
  // Enter has moved the active cell from B3 to B4, so this number lands there, read with the
  // decimal comma as 12.5. Tab then moves right to C4.
  Type(QStringLiteral("12,5"));
  Key(Qt::Key_Tab);
  EXPECT_EQ(Sheet(u"Лист1"_s).range(u"B3"_s).value(), Value(QStringLiteral("Болт М6")));
  EXPECT_EQ(Sheet(u"Лист1"_s).range(u"B4"_s).value(), Value(12.5));
  EXPECT_EQ(app.activeCell()->address(false, false), u"C4"_s);

  // F2 edits the cell's text; Escape drops the entry; Delete clears.
  Click(3, 2);
  Key(Qt::Key_F2);
  Type(QStringLiteral(" x"));
  Key(Qt::Key_Escape);
  EXPECT_EQ(Sheet(u"Лист1"_s).range(u"B3"_s).value(), Value(QStringLiteral("Болт М6")));

  auto* tabs = window->findChild<QTabBar*>(QStringLiteral("sheetTabs"));
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), u"Лист1"_s);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(app.activeSheet()->name(), u"Лист2"_s);

  ClickRowHeading(5);
  // Shift extends the selection from the heading clicked before, so rows 5 to 7 are selected and
  // not row 7 alone.
  ClickRowHeading(7, Qt::ShiftModifier);
  EXPECT_EQ(app.selection()->address(), u"$5:$7"_s);
  EXPECT_EQ(Sheet(u"Лист2"_s).view().selection().address(), u"$5:$7"_s);

  // The list is compared as a whole: the entry dropped with Escape raised no Change, the old sheet
  // is deactivated before the new one is activated, and selecting rows raises nothing.
  EXPECT_EQ(events, (QStringList{u"Change Лист1 B3"_s, u"Change Лист1 B4"_s, u"Deactivate Лист1"_s,
                                 u"Activate Лист2"_s}));
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(WindowTest, UndoRestoresTheTypedCellAndAProgramChangeClearsIt) {
  const Range b2 = Sheet(u"Лист1"_s).range(u"B2"_s);
  Click(2, 2);
  Type(QStringLiteral("=1+1"));
  Key(Qt::Key_Return);
  EXPECT_EQ(b2.formula(), u"=1+1"_s);
  Click(2, 2);
  Key(Qt::Key_Delete);
  EXPECT_EQ(b2.value(), Value());
  // Forgets the Change events of the typing and the deletion, so the list below holds only what
  // the two undos raise.
  events.clear();
  Trigger("actionUndo");
  EXPECT_EQ(b2.formula(), u"=1+1"_s);
  // Steps come back last first: the first undo reversed the Delete and brought the formula back,
  // this one reverses the typing and brings back the text from the file with its bold font.
  Trigger("actionUndo");
  EXPECT_EQ(b2.value(), Value(QStringLiteral("Корпус")));
  EXPECT_TRUE(b2.font().bold());
  EXPECT_EQ(events, (QStringList{u"Change Лист1 B2"_s, u"Change Лист1 B2"_s}));  // undo raises Change

  // A change the window did not make (a command of the program) clears the undo.
  Click(2, 2);
  Type(QStringLiteral("новое"));
  Key(Qt::Key_Return);
  Sheet(u"Лист1"_s).range(u"D9"_s).setValue(Value(1.0));
  // The write to D9 has emptied the history, so this must do nothing; if the step were still
  // there, B2 would go back to its earlier text.
  Trigger("actionUndo");
  EXPECT_EQ(b2.value(), Value(QStringLiteral("новое")));
}

TEST_F(WindowTest, AltEnterTextWrapsAndItsRowGrows) {
  const Range c5 = Sheet(u"Лист1"_s).range(u"C5"_s);
  const double before = c5.rowHeight();
  Click(5, 3);
  Type(QStringLiteral("Номер"));
  Key(Qt::Key_Return, Qt::AltModifier);
  Type(QStringLiteral("документа"));
  Key(Qt::Key_Return);
  EXPECT_EQ(c5.value(), Value(QStringLiteral("Номер\nдокумента")));
  // Nothing here sets wrapping by itself: entering a text with a line break turned it on and made
  // the row taller.
  EXPECT_TRUE(c5.wrapText());
  EXPECT_GT(c5.rowHeight(), before);
  // One undo must take back the value, the wrapping and the row height together, since all three
  // came from one entry.
  Trigger("actionUndo");
  EXPECT_EQ(c5.value(), Value());
  EXPECT_FALSE(c5.wrapText());
  EXPECT_DOUBLE_EQ(c5.rowHeight(), before);
}

TEST_F(WindowTest, PastedTabSeparatedBlockFillsItsCells) {
  Click(3, 3);
  // Tabs separate cells and CR LF ends a row. The quoted cell keeps its line feed as part of the
  // text, and the final CR LF adds no third row, so the block is 2 by 2 and fills C3:D4.
  QApplication::clipboard()->setText(u"1\t2\r\nа\t\"б\nв\"\r\n"_s);
  Trigger("actionPaste");
  const Worksheet s = Sheet(u"Лист1"_s);
  EXPECT_EQ(s.range(u"C3"_s).value(), Value(1.0));
  EXPECT_EQ(s.range(u"D3"_s).value(), Value(2.0));
  EXPECT_EQ(s.range(u"C4"_s).value(), Value(u"а"_s));
  EXPECT_EQ(s.range(u"D4"_s).value(), Value(u"б\nв"_s));
  // The whole block raises a single Change, not one for each cell.
  EXPECT_EQ(events, QStringList{u"Change Лист1 C3:D4"_s});
  EXPECT_EQ(app.selection()->address(false, false), u"C3:D4"_s);

  // Copy gives the same block back.
  Trigger("actionCopy");
  EXPECT_EQ(QApplication::clipboard()->text(), u"1\t2\r\nа\t\"б\nв\"\r\n"_s);
  // Copying in between has not touched the history, so the step undone here is the paste.
  Trigger("actionUndo");
  EXPECT_EQ(s.range(u"D4"_s).value(), Value());
}

TEST_F(WindowTest, WholeRowsAndColumnsAreInsertedAndDeleted) {
  const Worksheet s = Sheet(u"Лист1"_s);
  // The formula refers to B2 and stands below it, so inserting row 2 must both move it to C10 and
  // turn its reference into B3.
  s.range(u"C9"_s).setFormula(u"=B2&\"!\""_s);
  ClickRowHeading(2);
  Trigger("actionInsertRows");
  EXPECT_EQ(s.range(u"B3"_s).value(), Value(u"Корпус"_s));
  EXPECT_EQ(s.range(u"C10"_s).formula(), u"=B3&\"!\""_s);  // a sheet with formulas takes whole rows
  // Row 2 is still selected after the insertion and is now the empty one, so deleting it moves
  // everything back up.
  Trigger("actionDeleteRows");
  EXPECT_EQ(s.range(u"B2"_s).value(), Value(u"Корпус"_s));
  // A single selected cell is enough for the column commands: they act on the whole of column A,
  // which moves the text from B2 to C2 and back.
  Click(2, 1);
  Trigger("actionInsertColumns");
  EXPECT_EQ(s.range(u"C2"_s).value(), Value(u"Корпус"_s));
  Trigger("actionDeleteColumns");
  EXPECT_EQ(s.range(u"B2"_s).value(), Value(u"Корпус"_s));
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(WindowTest, ClosingAChangedWorkbookAsksAndCancelKeepsItOpen) {
  Sheet(u"Лист1"_s).range(u"A1"_s).setValue(Value(1.0));
  // Answers are queued before the command that asks, because the question is answered inside
  // Trigger and the test gets no turn while it is open.
  messages->enqueue(platform::ui::kAnswerCancel);
  Trigger("actionCloseWorkbook");
  EXPECT_TRUE(book.isOpen());
  messages->enqueue(platform::ui::kAnswerNo);
  Trigger("actionCloseWorkbook");
  EXPECT_FALSE(book.isOpen());
  EXPECT_EQ(messages->texts().size(), 2);
  EXPECT_FALSE(QFile::exists(platform::system::WorkbookLock::lockFileOf(path)));  // its lock went with it
  const QTabBar* tabs = window->findChild<QTabBar*>(QStringLiteral("sheetTabs"));
  // The tabs may follow the closing only when the event loop runs, so the test waits for them
  // instead of checking at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return tabs->count() == 0; })) << tabs->count();
}

// With no workbook open the address box and the formula bar take no keys (an address typed there
// would name a cell of no sheet); a workbook opened again gives them back.
TEST_F(WindowTest, WithNoWorkbookOpenTheBarTakesNoKeys) {
  auto* address = window->findChild<QLineEdit*>(QStringLiteral("addressBox"));
  auto* bar = window->findChild<QWidget*>(QStringLiteral("formulaBar"));
  ASSERT_TRUE(address && bar);
  EXPECT_TRUE(address->isEnabled() && bar->isEnabled());
  // The workbook has no changes, so it closes without a question and no answer has to be queued.
  Trigger("actionCloseWorkbook");
  ASSERT_FALSE(book.isOpen());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !address->isEnabled(); }));
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_TRUE(messages->texts().isEmpty());
  // Opened through the application and not the window's menu: the window has to notice the new
  // workbook by itself.
  app.openWorkbook(path);
  EXPECT_TRUE(QTest::qWaitFor([&] { return address->isEnabled() && bar->isEnabled(); }));
}

TEST_F(WindowTest, BulkModeRepaintsOnceWhenItEnds) {
  PaintCounter paints(Viewport());
  // Lets the paints left over from opening the window happen before the count starts.
  QTest::qWait(50);
  paints.count = 0;
  // Switched off in the order of the program's bulk-mode bracket, and back on.
  app.setCalculation(XlCalculation::Manual);
  app.setDisplayStatusBar(false);
  app.setScreenUpdating(false);
  app.setCursor(XlMousePointer::Wait);
  app.setEnableEvents(false);
  EXPECT_EQ(window->cursor().shape(), Qt::WaitCursor);
  const Worksheet s = Sheet(u"Лист1"_s);
  for (int i = 1; i <= 1000; ++i) s.cells(i, 1).setValue(Value(static_cast<double>(i)));
  QTest::qWait(50);
  // The wait above gave the event loop time to paint, so zero means the repaints were held back
  // and not merely still pending.
  EXPECT_EQ(paints.count, 0);
  app.setCalculation(XlCalculation::Automatic);
  app.setDisplayStatusBar(true);
  app.setScreenUpdating(true);
  app.setCursor(XlMousePointer::Default);
  app.setEnableEvents(true);
  QTest::qWait(50);
  // The thousand writes and the switches set back give one paint in all: the repaint is owed once,
  // however many cells changed.
  EXPECT_EQ(paints.count, 1);
  EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);

  // With screen updating on, many writes in one turn repaint once too.
  paints.count = 0;
  for (int i = 1; i <= 1000; ++i) s.cells(i, 2).setValue(Value(static_cast<double>(i)));
  QTest::qWait(50);
  // Requests to repaint made before control returns to the event loop are merged by Qt into one
  // paint event.
  EXPECT_EQ(paints.count, 1);
}

TEST_F(WindowTest, TheApplicationsStateDrivesTheWindowAndFollowsIt) {
  app.setWindowState(XlWindowState::Minimized);
  EXPECT_TRUE(window->isMinimized());
  app.setWindowState(XlWindowState::Normal);
  EXPECT_FALSE(window->isMinimized());
  // From here the other direction is tested: the window is changed directly, as by its title bar,
  // and the application must report the new state.
  window->showMaximized();
  EXPECT_EQ(app.windowState(), XlWindowState::Maximized);
  window->showNormal();
  EXPECT_EQ(app.windowState(), XlWindowState::Normal);

  app.setVisible(false);
  EXPECT_FALSE(window->isVisible());
  app.setVisible(true);
  EXPECT_TRUE(window->isVisible());

  app.setDisplayStatusBar(false);
  // The status bar may follow the setting only in a later turn of the event loop, hence the wait;
  // the window's state and visibility above are checked at once.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->statusBar()->isVisible(); }));
  app.setDisplayStatusBar(true);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->statusBar()->isVisible(); }));
}

TEST_F(WindowTest, AWorkbookSomeoneElseHoldsOpensReadOnlyWithTheHolderNamed) {
  QString held;
  {
    // The block ends this application before the cases begin, so the file has no holder but the
    // one each case sets up.
    Application maker;
    held = maker.addWorkbook().saveAs(folder.file(QStringLiteral("занята.xlsx")));
  }
  struct Case {
    const char* name;
    bool liveRun;  // another run holds it; else LibreOffice's lock file
    const char* holder;
  } cases[] = {{"another run", true, "Иван Петров"}, {"LibreOffice Calc", false, "LibreOffice"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Messages of the case before are dropped, so the count of one below belongs to this opening
    // alone.
    messages->clear();
    // Both cases carry the same user and computer. They differ in the last field, the profile, and
    // in whether a live lock object stands behind the file; the message must name the person in
    // one case and the program in the other.
    const platform::system::LockIdentity other{
        QStringLiteral("Иван Петров"), QStringLiteral("ivan"), platform::system::computerName(),
        QStringLiteral("05.03.2025 10:15"),
        c.liveRun ? platform::system::LockIdentity::ofThisRun().profileUrl
                  : QStringLiteral("file:///home/ivan/.config/libreoffice/4")};
    // Declared outside the if so that the lock is held until the end of the iteration, through the
    // opening and the saving.
    std::optional<platform::system::WorkbookLock> running;
    if (c.liveRun) {
      running.emplace(held, other);
      ASSERT_TRUE(running->tryAcquire());
    } else {
      // Only the lock file is written here and no object owns it, so the test itself has to remove
      // it at the end of the iteration.
      xltest::writeBytes(platform::system::WorkbookLock::lockFileOf(held),
                         platform::system::WorkbookLock::lockLine(other));
    }
    const QString copy = folder.file(QStringLiteral("копия.xlsx"));
    // These functions answer in place of the file dialogs: one gives the file to open, the other
    // the name for Save As. They refer to local variables, so the previous pickers must be put
    // back before the iteration ends.
    const platform::system::Pickers previous = platform::system::setPickers(
        {nullptr, [&](const QString&, const QString&, const QString&) { return held; },
         [&](const QString&, const QString&, const QString&) { return copy; }});
    Trigger("actionOpen");
    const Workbook opened = *app.activeWorkbook();
    EXPECT_EQ(opened.name(), u"занята.xlsx"_s);
    EXPECT_TRUE(opened.readOnly());
    ASSERT_EQ(messages->texts().size(), 1);
    EXPECT_TRUE(messages->texts().at(0).contains(QString::fromUtf8(c.holder)))
        << messages->texts().at(0).toStdString();
    EXPECT_TRUE(window->windowTitle().contains(u"только для чтения"_s));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("statusText"))
                    ->text()
                    .contains(QString::fromUtf8(c.holder)));

    // Saving goes through Save As; the copy is held by this window then.
    opened.sheets(1).range(u"A1"_s).setValue(Value(1.0));
    // A read-only workbook cannot be saved in place, so plain Save asks the second picker for a
    // name and the workbook goes on as the copy, writable and with a lock of its own.
    Trigger("actionSave");
    EXPECT_EQ(opened.fullName(), copy);
    EXPECT_FALSE(opened.readOnly());
    EXPECT_TRUE(opened.holdsFileLock());
    EXPECT_TRUE(QFile::exists(platform::system::WorkbookLock::lockFileOf(copy)));
    opened.close();
    EXPECT_FALSE(QFile::exists(platform::system::WorkbookLock::lockFileOf(copy)));
    platform::system::setPickers(previous);
    QFile::remove(platform::system::WorkbookLock::lockFileOf(held));
    // The next case saves under the same name and must not meet a file left by this one.
    QFile::remove(copy);
  }
}

TEST_F(WindowTest, OpenTakesTheLockBeforeTheFileIsRead) {
  // The temporary application ends with this statement, so it no longer has the file open when the
  // window opens it.
  const QString other = Application().addWorkbook().saveAs(folder.file(QStringLiteral("другая.xlsx")));
  bool lockedWhenRead = false;
  // The replacement notes whether the lock file exists at the moment reading starts and then hands
  // over to the real reader, so the workbook still opens as usual.
  Application::setWorkbookReader([&](store::WorkbookStore& b, const QString& file) {
    lockedWhenRead = QFile::exists(platform::system::WorkbookLock::lockFileOf(file));
    xlsx::readWorkbookFile(b, file);
  });
  const platform::system::Pickers previous = platform::system::setPickers(
      {nullptr, [&](const QString&, const QString&, const QString&) { return other; }, nullptr});
  Trigger("actionOpen");
  platform::system::setPickers(previous);
  // The reader is set for all applications of the process and refers to a local variable, so it is
  // taken off before the test can end.
  Application::setWorkbookReader({});
  EXPECT_TRUE(lockedWhenRead);
  EXPECT_EQ(app.activeWorkbook()->fullName(), other);
  EXPECT_TRUE(app.activeWorkbook()->holdsFileLock());
}

TEST_F(WindowTest, ClosingAsksOncePerChangedWorkbookAndNothingWithoutChanges) {
  QList<EndOfRunReport> closed;
  window->setCloseHandler([&](const EndOfRunReport& r) { closed << r; });
  window->close();
  EXPECT_TRUE(messages->shown().isEmpty());
  ASSERT_EQ(closed.size(), 1);
  // Without changes nothing is asked, yet the handler is still called once, with an empty report.
  EXPECT_TRUE(closed.at(0).empty());

  // The application and its workbook outlive the closed window, so a second window can be put on
  // the same workbook.
  window = std::make_unique<SpreadsheetWindow>(app);
  window->setCloseHandler([&](const EndOfRunReport& r) { closed << r; });
  window->start();
  Click(2, 2);
  Type(QStringLiteral("изменено"));
  Key(Qt::Key_Return);
  const QByteArray before = xltest::fileBytes(path);
  // Cancel: the window stays, the workbook changed, nothing handed on.
  messages->enqueue(platform::ui::kAnswerCancel);
  // close() returns false when the window refuses to close, which is how Cancel shows to the
  // caller.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(book.saved());
  EXPECT_EQ(closed.size(), 1);
  // No: closed, the file as it was, the workbook left unsaved for the run's end.
  messages->enqueue(platform::ui::kAnswerNo);
  EXPECT_TRUE(window->close());
  // Cancel and No account for one question each; the first closing, without changes, added none.
  ASSERT_EQ(messages->shown().size(), 2);
  for (const platform::ui::Message& m : messages->shown()) {
    EXPECT_EQ(m.text, u"Сохранить изменения в книге \"fixture.xlsx\"?"_s);
    EXPECT_EQ(m.buttons, platform::ui::kYesNoCancel);
  }
  ASSERT_EQ(closed.size(), 2);
  // Answering No puts the workbook's path in the report, so whoever ends the run can tell which
  // files were left unsaved.
  EXPECT_EQ(closed.at(1).skipped, QStringList{path});
  EXPECT_TRUE(testsupport::SameBytes(xltest::fileBytes(path), before));
}

TEST_F(WindowTest, ASaveThatFailsWhenClosingKeepsTheWindowOpen) {
  window->setCloseHandler([](const EndOfRunReport&) { ADD_FAILURE() << "closed"; });
  Sheet(u"Лист1"_s).range(u"A1"_s).setValue(Value(1.0));
  xlsx::WriteFaults faults;
  // The returned text is taken as the error of opening the file for writing, so the save fails
  // without changing any rights on the disk.
  faults.open = [](const QString&) { return u"Папка только для чтения"_s; };
  xlsx::setWriteFaults(faults);
  messages->enqueue(platform::ui::kAnswerYes);
  EXPECT_FALSE(window->close());
  // The faults apply to later writes too, so they are removed as soon as the failed save is over.
  xlsx::setWriteFaults({});
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(book.saved());
  // The first message is the question about saving, the second the error that followed the answer
  // Yes.
  ASSERT_EQ(messages->texts().size(), 2);
  EXPECT_TRUE(messages->texts().at(1).startsWith(u"Ошибка сохранения книги"_s)) << messages->texts().at(1).toStdString();
  // The handler that reports a failure must go before the window is really closed below.
  window->setCloseHandler({});
  messages->enqueue(platform::ui::kAnswerNo);
  EXPECT_TRUE(window->close());
}

// The program's menu beside the window's own: its items, their states as the menu opens, and what
// choosing one does.
TEST_F(WindowTest, TheProgramsMenuStandsBesideTheWindowsOwn) {
  bool open = true;
  QStringList chosen;
  // An item has an object name, a caption, a condition for being enabled and what it does. The
  // first item has no condition and can be chosen at any time.
  window->setAddInMenu(u"&Программа"_s,
                       {{u"itemOne"_s, u"&Первый"_s, {}, [&] { chosen << u"один"_s; }},
                        {u"itemTwo"_s, u"&Второй"_s, [&] { return open; }, [&] { chosen << u"два"_s; }}});
  auto* menu = window->findChild<QMenu*>(u"menuAddIn"_s);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->title(), u"&Программа"_s);
  EXPECT_EQ(window->menuBar()->actions().last(), menu->menuAction());
  QStringList captions;
  for (const QAction* a : menu->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{u"&Первый"_s, u"&Второй"_s}));
  open = false;
  // The signal is emitted by hand so that the conditions are asked again as on a real opening,
  // without showing a popup. Changing the variable alone would not change the item.
  emit menu->aboutToShow();
  EXPECT_FALSE(window->findChild<QAction*>(u"itemTwo"_s)->isEnabled());
  // The item is disabled now, so this adds nothing; the only "два" in the final list comes from
  // the trigger after the menu has been opened again.
  Trigger("itemTwo");
  Trigger("itemOne");
  open = true;
  emit menu->aboutToShow();
  Trigger("itemTwo");
  EXPECT_EQ(chosen, (QStringList{u"один"_s, u"два"_s}));
}

// The window's place: maximised the first time, as the user left it afterwards.
TEST(WindowPlace, KeptForTheNextOpening) {
  xltest::Folder folder;
  // Settings go to a temporary folder, so the test starts with nothing stored and leaves the
  // user's settings alone. The last line of the test sets the folder back for the tests that
  // follow.
  platform::settings::setFolder(folder.dir.path());
  const QString store = u"ostrim-test"_s;
  EXPECT_TRUE(view::storedPlace(store).maximized);
  EXPECT_TRUE(view::storedPlace(store).normal.isEmpty());
  EXPECT_TRUE(view::storedPlace(QString()).maximized);

  QWidget window;
  // The window is never shown; its geometry is enough for storePlace, and having been set as an
  // ordinary one it must come back as not maximised.
  window.setGeometry(60, 70, 640, 480);
  view::storePlace(store, window);
  view::WindowPlace place = view::storedPlace(store);
  EXPECT_FALSE(place.maximized);
  EXPECT_EQ(place.normal, QRect(60, 70, 640, 480));

  // What no screen shows any more, or no geometry at all, is left out.
  struct Case {
    const char* text;
    bool kept;
  } cases[] = {{"60,70,640,480", true}, {"99999,99999,640,480", false}, {"60,70,0,480", false},
               {"60;70;640;480", false}, {"шесть,70,640,480", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Writes the text straight into the setting that storedPlace reads, since storePlace would not
    // produce the malformed ones.
    platform::settings::write(store, u"SpreadsheetWindow"_s, u"Geometry"_s, QString::fromUtf8(c.text));
    EXPECT_EQ(!view::storedPlace(store).normal.isEmpty(), c.kept);
  }
  platform::settings::setFolder(QString());
}

}  // namespace
