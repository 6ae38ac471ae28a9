// A popup menu on a real X server with a window manager holds the keyboard and the pointer while it
// is open. When the program has not yet read the keys typed and the clicks made meanwhile (it works,
// or the machine is busy) and the menu closes first (its item chosen), the menu's window is gone by
// the time the program reads them: they go where they would have gone without the menu, the keys to
// the window that has the keyboard and the clicks to the window under the pointer.

#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/ui/ScreenCatchUp.h"
#include "testsupport/QStringPrinting.h"
#include "testsupport/TypedAhead.h"
#include "testsupport/XInput.h"

namespace {

using namespace Qt::StringLiterals;

TEST(OrphanedInput, KeysAndClicksGivenToAPopupMenuThatClosedGoWhereTheyWouldHaveGone) {
  if (QGuiApplication::platformName() != u"xcb"_s) GTEST_SKIP() << "needs a real X server (xcb)";
  // The program's start lets the screen catch up, as every run does.
  platform::ui::catchUpScreen();
  QString notes;
  testsupport::InputNotes window(notes);
  window.setGeometry(100, 100, 400, 300);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QMenu menu(&window);
  menu.addAction(u"PDF"_s);
  menu.popup(window.mapToGlobal(QPoint(10, 10)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
  XSettle();

  // Made while the program reads nothing: the X server gives them to the menu.
  const QPoint over = window.mapToGlobal(QPoint(300, 200));
  ASSERT_TRUE(XTool(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"10"_s, u"ab"_s}));
  ASSERT_TRUE(XTool(u"xdotool"_s, {u"mousemove"_s, QString::number(over.x()), QString::number(over.y()),
                                   u"click"_s, u"1"_s}));
  ASSERT_TRUE(XTool(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"10"_s, u"c"_s}));
  // The menu's item chosen: the menu closes before the program reads the rest.
  menu.close();
  XSettle();
  EXPECT_TRUE(QTest::qWaitFor([&] { return notes.size() >= 4; }, 5000));
  EXPECT_EQ(notes, u"ab@c"_s);
}

}  // namespace
