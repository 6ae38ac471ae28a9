// Waits inside a command (the screen catching up, a pause, a window waited for until the window
// manager has shown it) let the window toolkit's events run, and leave the keys typed meanwhile
// until the command returns, in their order.

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>

#include "platform/system/System.h"
#include "platform/ui/ScreenCatchUp.h"
#include "platform/ui/WindowOwner.h"
#include "testsupport/TypedAhead.h"

namespace {

using namespace Qt::StringLiterals;

TEST(ScreenCatchUp, KeysTypedDuringAWaitLandAfterTheCommandInOrder) {
  QWidget window;
  struct Case {
    const char* wait;
    std::function<void()> run;
  } cases[] = {
      {"the screen catching up", [] { platform::ui::catchUpScreen(); }},
      {"a pause", [] { platform::system::pause(20); }},
      {"a window waited for", [&] {
         window.show();
         EXPECT_TRUE(platform::ui::waitUntilExposed(window));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    EXPECT_EQ(testsupport::TypedWhileWorking(u"ab"_s, c.run), u"|ab"_s);
  }
}

TEST(ScreenCatchUp, AWindowNotShownIsNotWaitedFor) {
  QWidget window;
  EXPECT_FALSE(platform::ui::waitUntilExposed(window));
  window.show();
  EXPECT_TRUE(platform::ui::waitUntilExposed(window));
  window.hide();
  EXPECT_FALSE(platform::ui::waitUntilExposed(window));
}

}  // namespace
