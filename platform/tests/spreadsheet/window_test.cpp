// The spreadsheet window on the offscreen platform, driven by its widgets' object names: typing,
// tabs, selection, undo, multi-line entries, paste, repaints in bulk mode, the application's
// state, workbooks held by someone else, and the question when it closes.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/CellEditor.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/system/System.h"
#include "platform/system/WorkbookLock.h"
#include "platform/tests/spreadsheet/KeyInput.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "platform/ui/MessageService.h"

namespace {

using namespace xl;
using namespace Qt::StringLiterals;
using xl::view::SpreadsheetWindow;

// Paint events of a widget.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++count;
    return false;
  }
};

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    auto scripted = std::make_unique<platform::ui::ScriptedMessageService>();
    messages = scripted.get();
    previousMessages = platform::ui::setMessageService(std::move(scripted));
    // The fixture workbook: two worksheets, a bold caption, saved to a file and opened as a run
    // opens its workbooks.
    {
      Application maker;
      Workbook b = maker.addWorkbook();
      b.sheets(1).setName(QStringLiteral("Лист1"));
      b.addWorksheet(std::nullopt, b.sheets(1)).setName(QStringLiteral("Лист2"));
      b.sheets(1).range(QStringLiteral("B2")).setValue(Value(QStringLiteral("Корпус")));
      b.sheets(1).range(QStringLiteral("B2")).font().setBold(true);
      b.sheets(1).activate();
      path = b.saveAs(folder.file(QStringLiteral("fixture.xlsx")));
    }
    book = openWorkbookFile(app, path, FileLocking::ReadOnly);
    window = std::make_unique<SpreadsheetWindow>(app);
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    token = app.subscribe([this](const SheetEvent& e) {
      static const char* kinds[] = {"Activate", "Deactivate", "Change", "NewSheet"};
      events << QString::fromLatin1(kinds[static_cast<int>(e.kind)]) + u' ' + e.sheet.name() +
                    (e.target ? u' ' + e.target->address(false, false) : QString());
    });
  }
  void TearDown() override {
    app.unsubscribe(token);
    window.reset();
    platform::ui::setMessageService(std::move(previousMessages));
  }

  view::SheetView* View() const { return window->findChild<view::SheetView*>(QStringLiteral("sheetView")); }
  QWidget* Viewport() const { return View()->viewport(); }
  Worksheet Sheet(const QString& name) const { return book.sheets(name); }
  void Click(int row, int col, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, mods, View()->cellRect(row, col).center());
  }
  void ClickRowHeading(int row, Qt::KeyboardModifiers mods = {}) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, mods, QPoint(3, View()->cellRect(row, 1).center().y()));
  }
  // Keys go where the window's focus is: the view, or the entry once typing began.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(window->focusWidget(), key, mods);
  }
  void Type(const QString& text) {
    for (const QChar c : text) xltest::typeChar(window->focusWidget(), c);
  }
  void Trigger(const char* action) { window->findChild<QAction*>(QString::fromLatin1(action))->trigger(); }

  xltest::Folder folder;
  QString path;
  Application app;
  Workbook book;
  std::unique_ptr<SpreadsheetWindow> window;
  platform::ui::ScriptedMessageService* messages = nullptr;
  std::unique_ptr<platform::ui::MessageService> previousMessages;
  QStringList events;
  int token = 0;
};

TEST_F(WindowTest, TypingSwitchingTabsAndSelectingRows) {
  Click(3, 2);
  Type(QStringLiteral("Болт М6"));
  Key(Qt::Key_Return);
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
  ClickRowHeading(7, Qt::ShiftModifier);
  EXPECT_EQ(app.selection()->address(), u"$5:$7"_s);
  EXPECT_EQ(Sheet(u"Лист2"_s).view().selection().address(), u"$5:$7"_s);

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
  events.clear();
  Trigger("actionUndo");
  EXPECT_EQ(b2.formula(), u"=1+1"_s);
  Trigger("actionUndo");
  EXPECT_EQ(b2.value(), Value(QStringLiteral("Корпус")));
  EXPECT_TRUE(b2.font().bold());
  EXPECT_EQ(events, (QStringList{u"Change Лист1 B2"_s, u"Change Лист1 B2"_s}));  // undo raises Change

  // A change the window did not make (a command of the program) clears the undo.
  Click(2, 2);
  Type(QStringLiteral("новое"));
  Key(Qt::Key_Return);
  Sheet(u"Лист1"_s).range(u"D9"_s).setValue(Value(1.0));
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
  EXPECT_TRUE(c5.wrapText());
  EXPECT_GT(c5.rowHeight(), before);
  Trigger("actionUndo");
  EXPECT_EQ(c5.value(), Value());
  EXPECT_FALSE(c5.wrapText());
  EXPECT_DOUBLE_EQ(c5.rowHeight(), before);
}

TEST_F(WindowTest, PastedTabSeparatedBlockFillsItsCells) {
  Click(3, 3);
  QApplication::clipboard()->setText(u"1\t2\r\nа\t\"б\nв\"\r\n"_s);
  Trigger("actionPaste");
  const Worksheet s = Sheet(u"Лист1"_s);
  EXPECT_EQ(s.range(u"C3"_s).value(), Value(1.0));
  EXPECT_EQ(s.range(u"D3"_s).value(), Value(2.0));
  EXPECT_EQ(s.range(u"C4"_s).value(), Value(u"а"_s));
  EXPECT_EQ(s.range(u"D4"_s).value(), Value(u"б\nв"_s));
  EXPECT_EQ(events, QStringList{u"Change Лист1 C3:D4"_s});
  EXPECT_EQ(app.selection()->address(false, false), u"C3:D4"_s);

  // Copy gives the same block back.
  Trigger("actionCopy");
  EXPECT_EQ(QApplication::clipboard()->text(), u"1\t2\r\nа\t\"б\nв\"\r\n"_s);
  Trigger("actionUndo");
  EXPECT_EQ(s.range(u"D4"_s).value(), Value());
}

TEST_F(WindowTest, WholeRowsAndColumnsAreInsertedAndDeleted) {
  const Worksheet s = Sheet(u"Лист1"_s);
  s.range(u"C9"_s).setFormula(u"=B2&\"!\""_s);
  ClickRowHeading(2);
  Trigger("actionInsertRows");
  EXPECT_EQ(s.range(u"B3"_s).value(), Value(u"Корпус"_s));
  EXPECT_EQ(s.range(u"C10"_s).formula(), u"=B3&\"!\""_s);  // a sheet with formulas takes whole rows
  Trigger("actionDeleteRows");
  EXPECT_EQ(s.range(u"B2"_s).value(), Value(u"Корпус"_s));
  Click(2, 1);
  Trigger("actionInsertColumns");
  EXPECT_EQ(s.range(u"C2"_s).value(), Value(u"Корпус"_s));
  Trigger("actionDeleteColumns");
  EXPECT_EQ(s.range(u"B2"_s).value(), Value(u"Корпус"_s));
  EXPECT_TRUE(messages->shown().isEmpty());
}

TEST_F(WindowTest, ClosingAChangedWorkbookAsksAndCancelKeepsItOpen) {
  Sheet(u"Лист1"_s).range(u"A1"_s).setValue(Value(1.0));
  messages->enqueue(platform::ui::kAnswerCancel);
  Trigger("actionCloseWorkbook");
  EXPECT_TRUE(book.isOpen());
  messages->enqueue(platform::ui::kAnswerNo);
  Trigger("actionCloseWorkbook");
  EXPECT_FALSE(book.isOpen());
  EXPECT_EQ(messages->texts().size(), 2);
  EXPECT_FALSE(QFile::exists(platform::system::WorkbookLock::lockFileOf(path)));  // its lock went with it
  QTest::qWait(20);
  EXPECT_EQ(window->findChild<QTabBar*>(QStringLiteral("sheetTabs"))->count(), 0);
}

TEST_F(WindowTest, BulkModeRepaintsOnceWhenItEnds) {
  PaintCounter paints(Viewport());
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
  EXPECT_EQ(paints.count, 0);
  app.setCalculation(XlCalculation::Automatic);
  app.setDisplayStatusBar(true);
  app.setScreenUpdating(true);
  app.setCursor(XlMousePointer::Default);
  app.setEnableEvents(true);
  QTest::qWait(50);
  EXPECT_EQ(paints.count, 1);
  EXPECT_NE(window->cursor().shape(), Qt::WaitCursor);

  // With screen updating on, many writes in one turn repaint once too.
  paints.count = 0;
  for (int i = 1; i <= 1000; ++i) s.cells(i, 2).setValue(Value(static_cast<double>(i)));
  QTest::qWait(50);
  EXPECT_EQ(paints.count, 1);
}

TEST_F(WindowTest, TheApplicationsStateDrivesTheWindowAndFollowsIt) {
  app.setWindowState(XlWindowState::Minimized);
  EXPECT_TRUE(window->isMinimized());
  app.setWindowState(XlWindowState::Normal);
  EXPECT_FALSE(window->isMinimized());
  window->showMaximized();
  EXPECT_EQ(app.windowState(), XlWindowState::Maximized);
  window->showNormal();
  EXPECT_EQ(app.windowState(), XlWindowState::Normal);

  app.setVisible(false);
  EXPECT_FALSE(window->isVisible());
  app.setVisible(true);
  EXPECT_TRUE(window->isVisible());

  app.setDisplayStatusBar(false);
  QTest::qWait(20);
  EXPECT_FALSE(window->statusBar()->isVisible());
  app.setDisplayStatusBar(true);
  QTest::qWait(20);
  EXPECT_TRUE(window->statusBar()->isVisible());
}

TEST_F(WindowTest, AWorkbookSomeoneElseHoldsOpensReadOnlyWithTheHolderNamed) {
  QString held;
  {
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
    messages->clear();
    const platform::system::LockIdentity other{
        QStringLiteral("Иван Петров"), QStringLiteral("ivan"), platform::system::computerName(),
        QStringLiteral("05.03.2025 10:15"),
        c.liveRun ? platform::system::LockIdentity::ofThisRun().profileUrl
                  : QStringLiteral("file:///home/ivan/.config/libreoffice/4")};
    std::optional<platform::system::WorkbookLock> running;
    if (c.liveRun) {
      running.emplace(held, other);
      ASSERT_TRUE(running->tryAcquire());
    } else {
      xltest::writeBytes(platform::system::WorkbookLock::lockFileOf(held),
                         platform::system::WorkbookLock::lockLine(other));
    }
    const QString copy = folder.file(QStringLiteral("копия.xlsx"));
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
    Trigger("actionSave");
    EXPECT_EQ(opened.fullName(), copy);
    EXPECT_FALSE(opened.readOnly());
    EXPECT_TRUE(opened.holdsFileLock());
    EXPECT_TRUE(QFile::exists(platform::system::WorkbookLock::lockFileOf(copy)));
    opened.close();
    EXPECT_FALSE(QFile::exists(platform::system::WorkbookLock::lockFileOf(copy)));
    platform::system::setPickers(previous);
    QFile::remove(platform::system::WorkbookLock::lockFileOf(held));
    QFile::remove(copy);
  }
}

TEST_F(WindowTest, ClosingAsksOncePerChangedWorkbookAndNothingWithoutChanges) {
  window->close();
  EXPECT_TRUE(messages->shown().isEmpty());

  window = std::make_unique<SpreadsheetWindow>(app);
  window->start();
  Click(2, 2);
  Type(QStringLiteral("изменено"));
  Key(Qt::Key_Return);
  messages->enqueue(platform::ui::kAnswerNo);
  window->close();
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_EQ(messages->texts().at(0), u"Сохранить изменения в книге \"fixture.xlsx\"?"_s);
  EXPECT_EQ(Application().openWorkbook(path).sheets(1).range(u"B2"_s).value(), Value(u"Корпус"_s));
}

}  // namespace
