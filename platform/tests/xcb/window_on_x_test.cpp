// The spreadsheet window on a real X server with a window manager, driven through the X server
// (xdotool) with the keyboard of a Russian desk (an English and a Russian group): Ctrl+"+" on the
// main keys and on the keypad inserts the selection's rows once in either group, and selecting a
// cell of several lines leaves the cells where they are, so the next click hits what was aimed at.

#include <QApplication>
#include <QCursor>
#include <QMutex>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/FormulaBar.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/ui/MessageService.h"
#include "testsupport/XInput.h"

namespace {

using namespace xl;
using namespace Qt::StringLiterals;

// The toolkit's warnings while the object lives.
class Warnings {
 public:
  Warnings() { m_previous = qInstallMessageHandler(&Warnings::keep); }
  ~Warnings() { qInstallMessageHandler(m_previous); }
  static QStringList taken() {
    const QMutexLocker lock(&mutex());
    return std::exchange(list(), {});
  }

 private:
  static void keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    const QMutexLocker lock(&mutex());
    list() << text;
  }
  static QStringList& list() {
    static QStringList warnings;
    return warnings;
  }
  static QMutex& mutex() {
    static QMutex m;
    return m;
  }
  QtMessageHandler m_previous = nullptr;
};

class WindowOnX : public testing::Test {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != u"xcb"_s) GTEST_SKIP() << "needs a real X server (xcb)";
    previousMessages = platform::ui::setMessageService(std::make_unique<platform::ui::ScriptedMessageService>());
    book = app.addWorkbook();
    window = std::make_unique<view::SpreadsheetWindow>(app);
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_TRUE(XTool(u"xdotool"_s, {u"windowactivate"_s, u"--sync"_s, QString::number(window->winId())}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    window.reset();
    platform::ui::setMessageService(std::move(previousMessages));
    XTool(u"setxkbmap"_s, {u"-layout"_s, u"us"_s});
  }

  Worksheet Sheet() const { return book.sheets(1); }
  // The texts of the first column's cells down to a row, empty ones at the end left out.
  static QStringList Column(const Worksheet& s, int rows) {
    QStringList texts;
    for (int row = 1; row <= rows; ++row) texts << s.cells(row, 1).text().value_or(QString());
    while (!texts.isEmpty() && texts.last().isEmpty()) texts.removeLast();
    return texts;
  }
  view::SheetView* View() const { return window->view(); }
  // The middle of a cell on the screen, as the window shows it now.
  QPoint CellMiddle(int row, int col) const { return View()->viewport()->mapToGlobal(View()->cellRect(row, col).center()); }
  // A click of the left button at a point of the screen, through the X server (xdotool waits for
  // a move only when the pointer is not there yet: its wait would not end).
  static void ClickAt(const QPoint& at) {
    QStringList move{u"mousemove"_s, QString::number(at.x()), QString::number(at.y())};
    if (QCursor::pos() != at) move.insert(1, u"--sync"_s);
    ASSERT_TRUE(XInput(move + QStringList{u"click"_s, u"1"_s}, {.presses = 1, .releases = 1}));
  }
  // Keys pressed together, named as X names them ("ctrl+shift+equal").
  static void Press(const QString& keys) { ASSERT_TRUE(XInput({u"key"_s, keys})); }

  Application app;
  Workbook book;
  std::unique_ptr<view::SpreadsheetWindow> window;
  std::unique_ptr<platform::ui::MessageService> previousMessages;
};

// Each physical "+" with Ctrl, in the English and in the Russian group (each group the active one
// by its place first in the layout list), inserts one row above the selected cell: the numbers
// below move down by one, with no word of an ambiguous key from the toolkit; Ctrl+"-" deletes one.
TEST_F(WindowOnX, CtrlPlusInsertsOneRowOnEveryPlusKeyInEitherGroup) {
  const struct {
    const char* layouts;
    const char* keys;
    int moved;  // rows the numbers below moved by
  } presses[] = {
      {"us,ru", "ctrl+shift+equal", 1}, {"us,ru", "ctrl+KP_Add", 1},      {"us,ru", "ctrl+minus", -1},
      {"us,ru", "ctrl+KP_Subtract", -1}, {"ru,us", "ctrl+shift+equal", 1}, {"ru,us", "ctrl+KP_Add", 1},
      {"ru,us", "ctrl+minus", -1},       {"ru,us", "ctrl+KP_Subtract", -1},
  };
  const Warnings warnings;
  for (const auto& p : presses) {
    SCOPED_TRACE(std::string(p.layouts) + " " + p.keys);
    ASSERT_TRUE(XTool(u"setxkbmap"_s, {u"-layout"_s, QString::fromLatin1(p.layouts)}));
    const Worksheet s = Sheet();
    s.cells().clearContents();
    for (int row = 1; row <= 6; ++row) s.cells(row, 1).setValue(Value(double(row)));
    ClickAt(CellMiddle(3, 1));
    ASSERT_EQ(app.activeCell()->address(false, false).toStdString(), "A3");
    Press(QString::fromLatin1(p.keys));
    QStringList expected{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    if (p.moved > 0)
      expected.insert(2, QString());
    else
      expected.removeAt(2);
    EXPECT_EQ(Column(s, 7).join(u'|').toStdString(), expected.join(u'|').toStdString());
    EXPECT_EQ(Warnings::taken().join(u'\n').toStdString(), "");
  }
}

// Cells of one, two and three lines selected by clicks in turn: the formula bar keeps its height,
// the cells stay where they are, and every click selects the cell it was aimed at. Editing in the
// bar may grow it; once the entry is put in, the bar is back to its height.
TEST_F(WindowOnX, SelectingACellOfSeveralLinesLeavesTheCellsWhereTheyAre) {
  const Worksheet s = Sheet();
  s.range(u"B2"_s).setValue(Value(u"Номер\nдокумента"_s));
  s.range(u"B4"_s).setValue(Value(u"Блок\nсменный\nА3"_s));
  s.range(u"B6"_s).setValue(Value(u"Корпус"_s));
  XSettle();
  auto* bar = window->findChild<view::FormulaEdit*>(u"formulaBar"_s);
  ASSERT_TRUE(bar);
  const QRect grid = window->gridArea();
  const int height = bar->height();
  const QPoint b2 = CellMiddle(2, 2), b3 = CellMiddle(3, 2), b4 = CellMiddle(4, 2), b5 = CellMiddle(5, 2),
               b6 = CellMiddle(6, 2);
  const struct {
    QPoint at;
    const char* cell;
  } clicks[] = {{b6, "B6"}, {b2, "B2"}, {b3, "B3"}, {b4, "B4"}, {b5, "B5"}, {b2, "B2"}, {b6, "B6"}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.cell);
    ClickAt(c.at);
    EXPECT_EQ(app.activeCell()->address(false, false).toStdString(), c.cell);
    EXPECT_EQ(bar->height(), height);
    EXPECT_EQ(window->gridArea(), grid);
  }
  ClickAt(b4);
  EXPECT_EQ(bar->toPlainText().toStdString(), "Блок\nсменный\nА3");
  ClickAt(bar->mapToGlobal(bar->rect().center()));
  ASSERT_TRUE(bar->isEditing());
  Press(u"ctrl+End"_s);
  Press(u"alt+Return"_s);
  Press(u"x"_s);
  Press(u"Return"_s);
  EXPECT_EQ(s.range(u"B4"_s).text().value_or(QString()).toStdString(), "Блок\nсменный\nА3\nx");
  EXPECT_EQ(bar->height(), height);
  EXPECT_EQ(window->gridArea(), grid);
}

}  // namespace
