// Waits inside a command (the screen catching up, a pause, a window waited for until the window
// manager has shown it) let the window toolkit's events run, and leave the keys typed meanwhile
// until the command returns, in their order.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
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
      {"a window waited for",
       [&] {
         window.show();
         EXPECT_TRUE(platform::ui::waitUntilExposed(window));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wait);
    EXPECT_EQ(testsupport::TypedWhileWorking(u"ab"_s, c.run), u"|ab"_s);
  }
}

// A box that a command shows takes only the keys typed once it is on the screen; the keys typed
// before it wait until the command has returned, and land in their order where they were typed.
TEST(ScreenCatchUp, KeysTypedBeforeABoxWaitForTheCommandAndNoneAnswersTheBox) {
  using namespace platform::ui;
  struct Case {
    const char* what;
    QString before;    // typed while the command works, before the box shows
    QString during;    // typed once the box shows, before it is answered
    bool keyInTheBox;  // Enter typed into the box once it shows; else its "Нет" clicked
    int answer;
    QString landed;
  } cases[] = {
      {"letters, the box answered by a key typed for it", u"ab"_s, QString(), true, kAnswerYes, u"|ab"_s},
      {"Enter typed before a box whose Enter is Да", u"\r"_s, QString(), false, kAnswerNo, u"|\r"_s},
      {"letters typed on while the box stands", u"ab"_s, u"cd"_s, true, kAnswerYes, u"|abcd"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int answer = 0;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
      answering.stop();
      // Typed a moment after the box came on the screen: letters where the typing went on, then
      // the box's answer.
      QThread::msleep(5);
      if (!c.during.isEmpty()) testsupport::TypeAhead(box->windowHandle(), c.during);
      if (c.keyInTheBox)
        testsupport::TypeAhead(box->windowHandle(), u"\r"_s);
      else
        box->button(QMessageBox::No)->click();
    });
    const QString landed = testsupport::TypedWhileWorking(c.before, [&] {
      answering.start(5);
      answer =
          WindowMessageService().show({u"Удалить эти строки?"_s, u"Острим"_s, kYesNo, Icon::Exclamation});
      // The command goes on after its box: the keys still wait.
      catchUpScreen();
    });
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(landed, c.landed);
    EXPECT_EQ(BoxKeys::held(), 0);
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
