// Waits inside a command (the screen catching up, a pause, a window waited for until the window
// manager has shown it) let the window toolkit's events run, and leave the keys and clicks made
// meanwhile until the command returns, in their order, where they were aimed.

#include <gtest/gtest.h>

#include <qpa/qwindowsysteminterface.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <functional>
#include <ostream>
#include <utility>

#include "platform/system/System.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/ScreenCatchUp.h"
#include "platform/ui/WindowOwner.h"
#include "testsupport/QStringPrinting.h"
#include "testsupport/TypedAhead.h"

namespace platform::ui {

void PrintTo(const DroppedInput& dropped, std::ostream* out) {
  *out << "{closed " << dropped.closed << ", moved " << dropped.moved << "}";
}

}  // namespace platform::ui

namespace {

using namespace Qt::StringLiterals;

TEST(ScreenCatchUp, KeysAndClicksMadeDuringAWaitLandAfterTheCommandInOrder) {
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
    EXPECT_EQ(testsupport::TypedWhileWorking(u"a@b"_s, c.run), u"|a@b"_s);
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
      // Space presses the button that has the focus, Да here: typed on inside a name, it is text.
      {"a name typed on with its spaces while the box stands", u"Blok"_s, u" pit 24 V"_s, false, kAnswerNo,
       u"|Blok pit 24 V"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int answer = 0;
    bool typedOn = false;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
      // Typed a moment after the box came on the screen: letters where the typing went on, then,
      // once they are taken, the box's answer.
      if (!std::exchange(typedOn, true)) {
        QThread::msleep(5);
        testsupport::TypeAhead(box->windowHandle(), c.during);
        return;
      }
      answering.stop();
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
    EXPECT_EQ(heldInput(), 0);
  }
}

// Keys and clicks made while a command works are one queue, whatever the command shows meanwhile:
// those made before its box, and those made once it has returned, land in the order they were made.
TEST(ScreenCatchUp, KeysAndClicksMadeAroundABoxLandInTheOrderTheyWereMade) {
  using namespace platform::ui;
  struct Case {
    const char* what;
    QString before;  // made while the command works, before its box shows
    QString after;   // made once it has returned, before the program takes them
    QString landed;
  } cases[] = {
      {"a click among keys typed before the box", u"ab@c"_s, QString(), u"|ab@c"_s},
      {"a click before keys", u"@ab"_s, QString(), u"|@ab"_s},
      {"two clicks between keys", u"a@@b"_s, QString(), u"|a@@b"_s},
      {"a click made after the command, behind the held keys", u"abc"_s, u"@"_s, u"|abc@"_s},
      {"keys and a click after the command", u"a@"_s, u"b@c"_s, u"|a@b@c"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWindow* typedInto = nullptr;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
      answering.stop();
      box->button(QMessageBox::Ok)->click();
    });
    const QString landed = testsupport::TypedWhileWorking(c.before, [&] {
      typedInto = QGuiApplication::focusWindow();
      answering.start(5);
      WindowMessageService().show({u"Не могу открыть PDF-файл"_s, u"Острим"_s, kOK, Icon::Exclamation});
      catchUpScreen();
      testsupport::TypeAhead(typedInto, c.after);
    });
    EXPECT_EQ(landed, c.landed);
    EXPECT_EQ(heldInput(), 0);
  }
}

// Two windows noting the input they get, "a@b" typed ahead into the one that goes and "c@d" into the
// one that stays, and the counts the run's notice of dropped input is told meanwhile.
struct TypedIntoTwo {
  QString kept, lost;
  testsupport::InputNotes stays{kept}, goes{lost};
  QList<platform::ui::DroppedInput> said;
  platform::ui::InputDropNotice previous;
  TypedIntoTwo() {
    stays.setGeometry(0, 0, 160, 40);
    goes.setGeometry(0, 100, 160, 40);
    stays.show();
    goes.show();
    QCoreApplication::processEvents();
    previous = platform::ui::setInputDropNotice(
        [this](const platform::ui::DroppedInput& dropped) { said << dropped; });
    testsupport::TypeAhead(goes.windowHandle(), u"a@b"_s);
    testsupport::TypeAhead(stays.windowHandle(), u"c@d"_s);
  }
  ~TypedIntoTwo() { platform::ui::setInputDropNotice(previous); }
};

// Input aimed at a window that the command closes is dropped, and the keys and clicks so dropped
// are said; the rest lands where it was aimed, in its order.
TEST(ScreenCatchUp, InputAimedAtAWindowTheCommandClosedIsDroppedAndCounted) {
  TypedIntoTwo two;
  // The command closes one of the windows and lets the screen catch up.
  two.goes.close();
  platform::ui::catchUpScreen();
  testsupport::TakeTypedKeys();
  EXPECT_EQ(two.lost, QString());
  EXPECT_EQ(two.kept, u"c@d"_s);
  EXPECT_EQ(two.said, (QList<platform::ui::DroppedInput>{{3, 0}}));
}

// A click held for a part of a window whose content the command moves was aimed at what the part
// showed when it was made: made before the part showed the content where it lies now, it is
// dropped, with the keys and clicks held after it for that window, until a click lands; they are
// said. Keys alone land (they are aimed at no place), and so does a click made once the part has
// shown its content anew, or one under which nothing moved (the content beside it moved).
TEST(ScreenCatchUp, AClickOnContentTheCommandMovedIsDroppedWithTheInputAfterIt) {
  using namespace platform::ui;
  enum class Moves { Nothing, UnderTheClick, BesideIt };
  struct Case {
    const char* what;
    QString before;  // made while the command works, before it moves the content
    Moves moves;     // what of the content the command moves
    bool shows;      // and lets the screen catch up (the part painted anew)
    QString after;   // made once it has caught up, before the command returns
    QString landed;
    DroppedInput dropped;
  } cases[] = {
      {"a click and keys, the content moved and shown",
       u"@ab"_s,
       Moves::UnderTheClick,
       true,
       QString(),
       QString(),
       {0, 3}},
      {"a click and keys, the content moved and not yet shown",
       u"@ab"_s,
       Moves::UnderTheClick,
       false,
       QString(),
       QString(),
       {0, 3}},
      {"keys before the click land", u"a@b"_s, Moves::UnderTheClick, true, QString(), u"a"_s, {0, 2}},
      {"keys alone land", u"ab"_s, Moves::UnderTheClick, true, QString(), u"ab"_s, {}},
      {"a click made once the content was shown anew lands with the keys after it",
       u"@a"_s,
       Moves::UnderTheClick,
       true,
       u"@b"_s,
       u"@b"_s,
       {0, 2}},
      {"the content in its place", u"@ab"_s, Moves::Nothing, true, QString(), u"@ab"_s, {}},
      {"the content moved beside the click, not under it",
       u"@ab"_s,
       Moves::BesideIt,
       true,
       QString(),
       u"@ab"_s,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString landed;
    testsupport::InputNotes window(landed);
    window.setGeometry(0, 0, 200, 100);
    // The click is made at the middle of the window: under it the right half, beside it the left.
    int under = 1;
    int beside = 1;
    watchPlaces(window, [&] {
      return Places{size_t(under * 10 + beside),
                    [under, beside](QPoint place) { return size_t(place.x() >= 100 ? under : beside); }};
    });
    window.show();
    catchUpScreen();
    catchUpScreen();
    QList<DroppedInput> said;
    const InputDropNotice previous = setInputDropNotice([&](const DroppedInput& d) { said << d; });
    testsupport::TypeAhead(window.windowHandle(), c.before);
    {
      // The command waits for a moment (the input made so far held), moves the content, and may
      // let the screen catch up; then the input made meanwhile is held too.
      const HoldInput command;
      QWindowSystemInterface::flushWindowSystemEvents();
      QThread::msleep(5);
      if (c.moves == Moves::UnderTheClick) under = 2;
      if (c.moves == Moves::BesideIt) beside = 2;
      window.update();
      if (c.shows) {
        catchUpScreen();
        catchUpScreen();
        QThread::msleep(5);
      }
      testsupport::TypeAhead(window.windowHandle(), c.after);
      QWindowSystemInterface::flushWindowSystemEvents();
    }
    testsupport::TakeTypedKeys();
    setInputDropNotice(previous);
    EXPECT_EQ(landed, c.landed);
    EXPECT_EQ(said, c.dropped == DroppedInput() ? QList<DroppedInput>() : QList<DroppedInput>{c.dropped});
    EXPECT_EQ(heldInput(), 0);
  }
}

// Keys held for another window, made while a command moves the content under a click held for a
// sheet, are that window's: they land there, whether made before the click or among the keys after
// it, and the notice counts only the sheet's click and keys it dropped. A click the sheet took
// before the command began selects where it was made; the keys after it land there.
TEST(ScreenCatchUp, KeysForAnotherWindowAmongThoseAfterAClickOnMovedContentLandThere) {
  using namespace platform::ui;
  struct Case {
    const char* what;
    QString taken;  // made into the sheet and taken before the command begins
    QString other;  // into the other window, while the command works: before `sheet`
    QString sheet;  // into the sheet, while the command works ("@" a click on it)
    QString last;   // into the other window, after `sheet`'s first click or key
    QString inSheet, inOther;
    DroppedInput dropped;
  } cases[] = {
      {"a letter into the other window before the click",
       QString(),
       u"П"_s,
       u"@лата питания\r"_s,
       QString(),
       QString(),
       u"П"_s,
       {0, 14}},
      {"a letter into the other window after the click",
       QString(),
       QString(),
       u"@лата питания\r"_s,
       u"П"_s,
       QString(),
       u"П"_s,
       {0, 14}},
      {"the click taken before the command",
       u"@"_s,
       QString(),
       u"Плата питания\r"_s,
       QString(),
       u"@Плата питания\r"_s,
       QString(),
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QString inSheet, inOther;
    testsupport::InputNotes sheet(inSheet), other(inOther);
    sheet.setGeometry(0, 0, 200, 100);
    other.setGeometry(0, 150, 200, 100);
    int layout = 1;
    watchPlaces(sheet, [&] { return Places{size_t(layout), [layout](QPoint) { return size_t(layout); }}; });
    sheet.show();
    other.show();
    catchUpScreen();
    catchUpScreen();
    QList<DroppedInput> said;
    const InputDropNotice previous = setInputDropNotice([&](const DroppedInput& d) { said << d; });
    testsupport::TypeAhead(sheet.windowHandle(), c.taken);
    QCoreApplication::processEvents();
    testsupport::TypeAhead(other.windowHandle(), c.other);
    testsupport::TypeAhead(sheet.windowHandle(), c.sheet.left(1));
    testsupport::TypeAhead(other.windowHandle(), c.last);
    testsupport::TypeAhead(sheet.windowHandle(), c.sheet.mid(1));
    {
      // The command lays the sheet anew and lets the screen show it.
      const HoldInput command;
      QWindowSystemInterface::flushWindowSystemEvents();
      QThread::msleep(5);
      layout = 2;
      sheet.update();
      catchUpScreen();
      catchUpScreen();
    }
    testsupport::TakeTypedKeys();
    setInputDropNotice(previous);
    EXPECT_EQ(inSheet, c.inSheet);
    EXPECT_EQ(inOther, c.inOther);
    EXPECT_EQ(said, c.dropped == DroppedInput() ? QList<DroppedInput>() : QList<DroppedInput>{c.dropped});
    EXPECT_EQ(heldInput(), 0);
  }
}

// A command that refuses what the input made into a window was for drops that window's keys and
// clicks held so far (and says how many); the input made into the other windows lands, and the
// run's notice of dropped input says nothing of them.
TEST(ScreenCatchUp, InputHeldForAWindowWhoseCommandRefusedItIsDropped) {
  TypedIntoTwo two;
  int dropped = 0;
  {
    const platform::ui::HoldInput hold;
    QCoreApplication::processEvents();
    dropped = platform::ui::dropHeldInput(two.goes);
  }
  testsupport::TakeTypedKeys();
  EXPECT_EQ(dropped, 3);
  EXPECT_EQ(two.lost, QString());
  EXPECT_EQ(two.kept, u"c@d"_s);
  EXPECT_TRUE(two.said.isEmpty());
}

// A popup menu takes the keyboard and the pointer while it is open: the window system gives it the
// keys typed and the clicks made over other windows. Once the command it started has closed it,
// they go where they would have gone without it.
TEST(ScreenCatchUp, InputGivenToAPopupMenuThatClosedGoesWhereItWouldHaveGone) {
  using namespace platform::ui;
  QString notes;
  testsupport::InputNotes window(notes);
  window.setGeometry(0, 0, 300, 200);
  window.show();
  QCoreApplication::processEvents();
  QMenu menu(&window);
  menu.addAction(u"PDF"_s);
  menu.popup(window.mapToGlobal(QPoint(10, 10)));
  QCoreApplication::processEvents();
  ASSERT_TRUE(menu.isVisible());
  testsupport::TypeAhead(menu.windowHandle(), u"ab"_s);
  testsupport::ClickAhead(menu.windowHandle(), window.mapToGlobal(QPointF(250, 150)));
  testsupport::TypeAhead(menu.windowHandle(), u"c"_s);
  // The menu's item chosen: the menu closes, and its command lets the screen catch up.
  menu.close();
  catchUpScreen();
  testsupport::TakeTypedKeys();
  EXPECT_EQ(notes, u"ab@c"_s);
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
