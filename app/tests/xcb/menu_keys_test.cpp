// The keys of the program's windows on a desk: a menu key pressed in the title-block window or in
// the picker goes to that window's command, also from a text field that has a use of its own for
// the key (with the keys of X11 Ctrl+E moves to the end of a line), and also where the spreadsheet
// window, their owner, has a command of its own on that key (Ctrl+W closes its workbook).

#include <QSignalSpy>

#include "app/tests/xcb/DeskRun.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

class MenuKeys : public DeskRun {
 protected:
  // A click into a field of a window through the X server; true once the field has the keyboard.
  static bool ClickInto(QWidget* window, const QString& field) {
    QWidget* widget = window ? window->findChild<QWidget*>(field) : nullptr;
    if (!widget) return false;
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    return XTool(u"xdotool"_s, {u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y()),
                                u"click"_s, u"1"_s}) &&
           QTest::qWaitFor([widget] { return widget->hasFocus(); }, 5000);
  }
  // A key pressed on the keyboard, to the window that has it.
  static bool Press(const QString& keys) { return XTool(u"xdotool"_s, {u"key"_s, keys}).has_value(); }
  static bool Checked(QWidget* window, const QString& item) {
    const QAction* action = Action(window, item);
    return action && action->isChecked();
  }
};

TEST_F(MenuKeys, AKeyPressedInAProgramWindowGoesToThatWindowsCommand) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  const auto compact = [] {
    const QAction* panel = Action(TitleWindow(), u"mnuViewPanel"_s);
    return panel && panel->text() == u"Осн. надпись"_s;
  };
  bool docked = false, back = false, titleOnTop = false, titleOffTop = false, pickerOnTop = false;
  int workbookClosings = -1;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    const QSignalSpy closings(Action(SheetWindow(), u"actionCloseWorkbook"_s), &QAction::triggered);
    ASSERT_TRUE(closings.isValid());
    ASSERT_TRUE(Activate(TitleWindow()));

    // Ctrl+E in the designation field: the compact control panel, docked; again: the title block.
    ASSERT_TRUE(ClickInto(TitleWindow(), u"txtOboz"_s));
    ASSERT_TRUE(Press(u"ctrl+e"_s));
    docked = QTest::qWaitFor(compact, 5000);
    ASSERT_TRUE(Press(u"ctrl+e"_s));
    back = QTest::qWaitFor([&] { return !compact(); }, 5000);

    // Ctrl+W in a field: the window's "Поверх всех окон", on and off; the workbook stays open.
    ASSERT_TRUE(ClickInto(TitleWindow(), u"txtOboz"_s));
    ASSERT_TRUE(Press(u"ctrl+w"_s));
    titleOnTop = QTest::qWaitFor([] { return Checked(TitleWindow(), u"mnuViewWtop"_s); }, 5000);
    ASSERT_TRUE(Activate(TitleWindow()));
    ASSERT_TRUE(Press(u"ctrl+w"_s));
    titleOffTop = QTest::qWaitFor([] { return !Checked(TitleWindow(), u"mnuViewWtop"_s); }, 5000);

    // The picker from "База данных": Ctrl+W in its search field is its own "Поверх всех окон".
    Action(TitleWindow(), u"db"_s)->trigger();
    ASSERT_TRUE(Shown(PickerWindow()));
    ASSERT_TRUE(Activate(PickerWindow()));
    ASSERT_TRUE(ClickInto(PickerWindow(), u"txtFind"_s));
    ASSERT_TRUE(Press(u"ctrl+w"_s));
    pickerOnTop = QTest::qWaitFor([] { return Checked(PickerWindow(), u"mnuViewWtop"_s); }, 5000);
    workbookClosings = static_cast<int>(closings.count());
    PickerWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PickerWindow(); }, 5000));
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(docked);
  EXPECT_TRUE(back);
  EXPECT_TRUE(titleOnTop);
  EXPECT_TRUE(titleOffTop);
  EXPECT_TRUE(pickerOnTop);
  EXPECT_EQ(workbookClosings, 0);
}

}  // namespace
