// The spreadsheet window as a designer types in it, driven by keys on the offscreen platform: every
// edit undone and redone exactly, a program's command ending the history, the address box and
// the formula bar, the caption, keys typed while the program answers an edit, and zoom and
// scrolling that change no workbook.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/FormulaBar.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/tests/spreadsheet/KeyInput.h"
#include "platform/tests/spreadsheet/UndoFixture.h"
#include "platform/tests/spreadsheet/WindowFixture.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenCatchUp.h"
#include "testsupport/TypedAhead.h"

namespace {

using namespace xl;
using namespace Qt::StringLiterals;
using xl::view::SpreadsheetWindow;
using xltest::Held;

class EditingTest : public xltest::WindowFixture {
 protected:
  QString MakeBook() override {
    xltest::Project maker;
    return maker.book.saveAs(folder.file(u"изделие.xlsx"_s));
  }
  void SetUp() override {
    WindowFixture::SetUp();
    if (HasFatalFailure()) return;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    View()->setFocus();
  }

  QLineEdit* AddressBox() const { return window->findChild<QLineEdit*>(u"addressBox"_s); }
  view::FormulaEdit* Bar() const { return window->findChild<view::FormulaEdit*>(u"formulaBar"_s); }
  QAction* Action(const char* name) const { return window->findChild<QAction*>(QString::fromLatin1(name)); }
  Worksheet Doc() const { return book.sheets(u"Документ"_s); }
  QString Selected() const { return app.selection()->address(false, false); }

  // Keys go where the window's focus is, as a user's do; shortcuts go through the window's menu.
  void Key(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, mods);
  }
  void Keys(std::initializer_list<Qt::Key> keys, Qt::KeyboardModifiers mods = {}) {
    for (Qt::Key k : keys) Key(k, mods);
  }
  // A line break as Alt+Enter.
  void Type(const QString& text) {
    for (const QChar c : text) {
      if (c == u'\n')
        Key(Qt::Key_Return, Qt::AltModifier);
      else
        xltest::typeChar(QApplication::focusWidget(), c);
    }
  }
  // An address put into the address box, as the user types it.
  void GoTo(const QString& address) {
    QTest::mouseClick(AddressBox(), Qt::LeftButton);
    AddressBox()->selectAll();
    Type(address);
    Key(Qt::Key_Return);
  }
  QString UndoText() const { return Action("actionUndo")->text(); }
};

TEST_F(EditingTest, EveryEditByKeysGoesBackWithCtrlZAndComesAgainWithCtrlY) {
  xltest::Changes changes(book);
  struct Step {
    const char* undoText;
    std::function<void()> keys;
    QStringList changed;
  };
  const std::vector<Step> steps = {
      {"Отменить ввод",
       [&] {
         Keys({Qt::Key_Home}, Qt::ControlModifier);
         Keys({Qt::Key_Down, Qt::Key_Right});
         Type(u"Болт М6"_s);
         Key(Qt::Key_Return);
       },
       {u"Документ!B2"_s}},
      {"Отменить вставку",
       [&] {
         GoTo(u"A14"_s);
         QApplication::clipboard()->setText(
             u"21\t\"Плата\nпечатная\"\r\n22\tКорпус\r\n23\t\r\n24\t\"Винт \"\"М3\"\"\"\r\n25\tШайба\r\n26\tГайка\r\n"_s);
         Key(Qt::Key_V, Qt::ControlModifier);
       },
       {u"Документ!A14:B19"_s}},
      {"Отменить очистку",
       [&] {
         GoTo(u"C2:D3"_s);
         Key(Qt::Key_Delete);
       },
       {u"Документ!C2:D3"_s}},
      {"Отменить удаление строк",
       [&] {
         GoTo(u"C6"_s);
         Keys({Qt::Key_Down, Qt::Key_Down}, Qt::ShiftModifier);
         Key(Qt::Key_Minus, Qt::ControlModifier);
       },
       {u"Документ!6:8"_s}},
      {"Отменить вставку строк",
       [&] {
         GoTo(u"B3"_s);
         Key(Qt::Key_Down, Qt::ShiftModifier);
         Key(Qt::Key_Space, Qt::ShiftModifier);
         Key(Qt::Key_Plus, Qt::ControlModifier);
       },
       {u"Документ!3:4"_s}},
      {"Отменить перемещение",
       [&] {
         GoTo(u"B10"_s);
         Keys({Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}, Qt::ShiftModifier);
         Key(Qt::Key_X, Qt::ControlModifier);
         GoTo(u"F20"_s);
         Key(Qt::Key_V, Qt::ControlModifier);
       },
       {u"Документ!B10:C12"_s, u"Документ!F20:G22"_s}},
  };
  std::vector<std::string> states{Held(book)};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.undoText);
    s.keys();
    EXPECT_EQ(changes.take(), s.changed);
    EXPECT_EQ(UndoText(), QString::fromUtf8(s.undoText));
    states.push_back(Held(book));
  }
  EXPECT_EQ(Doc().range(u"B2"_s).value(), Value(u"Болт М6"_s));
  // Delete took the values and left the borders.
  EXPECT_TRUE(Doc().range(u"C2"_s).value().isEmpty());
  EXPECT_EQ(Doc().range(u"C2"_s).borders().lineStyle(), XlLineStyle::Continuous);
  EXPECT_EQ(Doc().range(u"F20"_s).value(), Value(u"АБВГ.301261.011"_s));  // row 11 of the start
  EXPECT_EQ(book.sheets(u"Итоги"_s).range(u"A1"_s).formula(), u"=Документ!#REF!"_s);

  // Back to the start, a step at a time, each raising Change as its edit did.
  for (size_t i = steps.size(); i-- > 0;) {
    SCOPED_TRACE(steps[i].undoText);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Held(book), states[i]);
    EXPECT_EQ(changes.take(), steps[i].changed);
  }
  EXPECT_EQ(Held(book), states.front());
  EXPECT_FALSE(Action("actionUndo")->isEnabled());
  EXPECT_EQ(Action("actionRedo")->text(), u"Вернуть ввод"_s);
  EXPECT_EQ(book.sheets(u"Итоги"_s).range(u"A1"_s).formula(), u"=Документ!A8"_s);

  // And forward again with Ctrl+Y and Ctrl+Shift+Z.
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(steps[i].undoText);
    if (i % 2 == 0)
      Key(Qt::Key_Y, Qt::ControlModifier);
    else
      Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Held(book), states[i + 1]);
    EXPECT_EQ(changes.take(), steps[i].changed);
  }
  EXPECT_FALSE(Action("actionRedo")->isEnabled());
  EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'|').toStdString();
}

TEST_F(EditingTest, AProgramsCommandEndsTheHistoryAndUndoSaysSo) {
  GoTo(u"B2"_s);
  Type(u"Болт"_s);
  Key(Qt::Key_Return);
  EXPECT_EQ(UndoText(), u"Отменить ввод"_s);
  // A command of the program (here a write of its own) between the user's edits.
  Doc().range(u"D20"_s).setValue(Value(u"сформировано"_s));
  CatchUp();
  EXPECT_FALSE(Action("actionUndo")->isEnabled());
  EXPECT_EQ(UndoText(), view::undoUnavailable());
  EXPECT_EQ(UndoText(), u"Отменить (недоступно после команды программы)"_s);
  EXPECT_EQ(window->findChild<QLabel*>(u"statusText"_s)->text(), view::undoUnavailable());
  const std::string after = Held(book);
  Key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Held(book), after);
  // The user's next edit starts a history again.
  Type(u"Гайка"_s);
  Key(Qt::Key_Return);
  CatchUp();
  EXPECT_EQ(UndoText(), u"Отменить ввод"_s);
  EXPECT_EQ(window->findChild<QLabel*>(u"statusText"_s)->text(), u"Готово"_s);
}

TEST_F(EditingTest, TheFormulaBarShowsAndEditsWhatTheCellHolds) {
  const Worksheet s = Doc();
  s.range(u"C4"_s).setValue(Value(u"Плата\nпечатная"_s));
  s.range(u"D4"_s).setValue(Value(u"=A3*2"_s));
  s.range(u"E4"_s).setNumberFormat(u"@"_s);
  s.range(u"E4"_s).setValue(Value(u"0012"_s));
  const int oneLine = Bar()->height();

  // A two-line name: shown on its two lines (the bar keeps its height while the cell is only
  // selected, and grows while it is edited), edited, its line break kept in the saved file.
  GoTo(u"C4"_s);
  EXPECT_EQ(Bar()->toPlainText(), u"Плата\nпечатная"_s);
  EXPECT_EQ(Bar()->height(), oneLine);
  QTest::mouseClick(Bar()->viewport(), Qt::LeftButton);
  EXPECT_GT(Bar()->height(), oneLine);
  Bar()->moveCursor(QTextCursor::End);
  Type(u" основная"_s);
  Key(Qt::Key_Return);
  EXPECT_EQ(s.range(u"C4"_s).value(), Value(u"Плата\nпечатная основная"_s));
  EXPECT_EQ(Selected(), u"C5"_s);  // Enter moves on as in the cell
  // Alt+Enter starts a line; Escape drops the edit.
  QTest::mouseClick(Bar()->viewport(), Qt::LeftButton);
  Type(u"Болт\nМ6"_s);
  Key(Qt::Key_Escape);
  EXPECT_EQ(s.range(u"C5"_s).value(), Value(u"Деталь 5"_s));
  EXPECT_EQ(Bar()->toPlainText(), u"Деталь 5"_s);

  // A formula, as the window writes it.
  GoTo(u"D4"_s);
  EXPECT_EQ(Bar()->toPlainText(), u"=A3*2"_s);
  QTest::mouseClick(Bar()->viewport(), Qt::LeftButton);
  Bar()->selectAll();
  Type(u"=A3*3"_s);
  Key(Qt::Key_Return);
  EXPECT_EQ(s.range(u"D4"_s).formula(), u"=A3*3"_s);
  EXPECT_EQ(s.range(u"D4"_s).value(), Value(6.0));

  // "0012" stays text under "@"; in a General cell it goes in as typed input.
  struct Case {
    const char* cell;
    Value after;
  } cases[] = {{"E4", Value(u"0012"_s)}, {"F4", Value(12.0)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    GoTo(QString::fromLatin1(c.cell));
    QTest::mouseClick(Bar()->viewport(), Qt::LeftButton);
    Bar()->selectAll();
    Type(u"0012"_s);
    EXPECT_EQ(Bar()->toPlainText(), u"0012"_s);
    Key(Qt::Key_Return);
    EXPECT_EQ(s.range(QString::fromLatin1(c.cell)).value(), c.after);
  }

  // The address box shows the active cell or the selection and goes where it is told.
  for (const QString& address : {u"D56"_s, u"A1:E10"_s}) {
    GoTo(address);
    EXPECT_EQ(Selected(), address);
    EXPECT_EQ(AddressBox()->text(), address);
  }
  GoTo(u"Итоги!B1"_s);
  EXPECT_EQ(app.activeSheet()->name(), u"Итоги"_s);
  EXPECT_EQ(Bar()->toPlainText(), u"=SUM(Документ!A6:A9)"_s);
  GoTo(u"Д7"_s);
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_EQ(messages->texts().at(0), u"Неверная ссылка: «Д7»."_s);

  book.save();
  Application reader;
  EXPECT_EQ(reader.openWorkbook(path).sheets(u"Документ"_s).range(u"C4"_s).value(),
            Value(u"Плата\nпечатная основная"_s));
}

// A refused address stays selected once its box is answered, even when the window is active again
// only for a moment before another window takes the keyboard (the toolkit then drops the selection
// of a line edit without the focus): the address typed next replaces it.
TEST_F(EditingTest, ARefusedAddressStaysSelectedWhenTheWindowsActivationComesAndGoes) {
  GoTo(u"Д7"_s);
  ASSERT_EQ(messages->texts().size(), 1);
  ASSERT_TRUE(AddressBox()->hasFocus());
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  window->activateWindow();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  QTest::qWait(20);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::qWait(20);
  ASSERT_TRUE(AddressBox()->hasFocus());
  Type(u"D56"_s);
  Key(Qt::Key_Return);
  EXPECT_EQ(messages->texts().size(), 1) << messages->texts().join(u' ').toStdString();
  EXPECT_EQ(Selected(), u"D56"_s);
}

// Keys typed while the program answers a cell's change (its handler letting the screen catch up)
// wait until the answer is done and then land in order: "1" Enter in B2, then "2" Enter typed
// meanwhile goes to B3, never into B2 before the first entry has moved on.
TEST_F(EditingTest, KeysTypedWhileAChangeIsAnsweredLandAfterItInOrder) {
  QStringList writes;
  bool typedAhead = false;
  const int token = book.subscribe([&](const SheetEvent& e) {
    if (e.kind != SheetEventKind::Change) return;
    writes << e.target->address(false, false) + u'=' + e.target->text().value_or(QString());
    if (std::exchange(typedAhead, true)) return;
    testsupport::TypeAhead(window->windowHandle(), u"2\r"_s);
    platform::ui::catchUpScreen();
  });
  GoTo(u"B2"_s);
  Type(u"1"_s);
  Key(Qt::Key_Return);
  testsupport::TakeTypedKeys();
  CatchUp();
  book.unsubscribe(token);
  EXPECT_EQ(writes, QStringList({u"B2=1"_s, u"B3=2"_s}));
  EXPECT_EQ(Doc().range(u"B2"_s).value(), Value(1.0));
  EXPECT_EQ(Doc().range(u"B3"_s).value(), Value(2.0));
  EXPECT_EQ(Selected(), u"B4"_s);
}

TEST_F(EditingTest, TheCaptionNamesTheWorkbookAndMarksItsChanges) {
  EXPECT_EQ(window->windowTitle(), u"изделие.xlsx[*] — "_s + app.name());
  EXPECT_FALSE(window->isWindowModified());
  GoTo(u"B2"_s);
  Type(u"Болт"_s);
  Key(Qt::Key_Return);
  CatchUp();
  EXPECT_TRUE(window->isWindowModified());
  Key(Qt::Key_S, Qt::ControlModifier);
  CatchUp();
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(EditingTest, ZoomAndScrollingByTheProgramLeaveTheWorkbookUnchanged) {
  const Window view = Doc().view();
  view.setZoom(85);
  view.setScrollRow(40);
  CatchUp();
  EXPECT_TRUE(book.saved());
  EXPECT_EQ(View()->layout()->scrollRow(), 40);
  window->close();
  EXPECT_TRUE(messages->shown().isEmpty()) << messages->texts().join(u'|').toStdString();
}

}  // namespace
