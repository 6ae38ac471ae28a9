// The display the window tests run on (scripts/xsession): a key held down is pressed once, so a key
// one test leaves held down on the server presses nothing in the windows of the tests after it.

#include <QKeyEvent>
#include <QWidget>

#include "app/tests/xcb/DeskRun.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

// A window that counts the presses and releases of a key it is given.
class KeyCounter : public QWidget {
 public:
  int presses = 0, releases = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_X) ++presses;
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_X) ++releases;
  }
};

TEST(Display, AKeyHeldDownIsPressedOnce) {
  ASSERT_EQ(QGuiApplication::platformName(), u"xcb"_s) << "run under scripts/xsession";
  KeyCounter window;
  window.resize(200, 100);
  window.show();
  ASSERT_TRUE(Shown(&window));
  ASSERT_TRUE(Activate(&window));
  ASSERT_TRUE(XTool(u"xdotool"_s, {u"keydown"_s, u"x"_s}));
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.presses > 0; }, 10000));
  // Held well past the server's delay before a key repeats (660 ms unless told) and several of
  // its repeats (25 a second).
  QTest::qWait(1500);
  ASSERT_TRUE(XTool(u"xdotool"_s, {u"keyup"_s, u"x"_s}));
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return window.releases > 0 && window.releases == window.presses; }, 10000));
  EXPECT_EQ(window.presses, 1);
  EXPECT_EQ(window.releases, 1);
}

}  // namespace
