/*
 * Checks how windows give way to one another: a modal child shown over its owner, one window
 * replaced by another, and the choice of the working form. The modal tests use real widgets, while
 * ScriptedDialogs answers a dialog looked up by its object name; what the answer sees during the
 * call is kept in locals and compared once the call has returned. Flags, visibility and deletion
 * are read from the widgets themselves, so a running QApplication is needed.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

#include "frame/Forms.h"
#include "frame/OwnedForms.h"
#include "frame/WinAPI.h"
#include "frame/tests/HelperTestSupport.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScopeGuards.h"

namespace {

// Reads the flag Qt holds for the window, not its actual place in the stacking order.
bool TopMost(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// An owner window with its stay-on-top item, on top of all others or not.
struct Owner {
  explicit Owner(bool topMost) {
    window.setObjectName(QStringLiteral("frmTitle1"));
    wtop = new QAction(&window);
    wtop->setObjectName(QStringLiteral("mnuViewWtop"));
    wtop->setCheckable(true);
    wtop->setChecked(topMost);
    // Flag and checked item start from the same value, so the two agree before the call under
    // test.
    WinAPI::SetTopMost(window, topMost);
  }
  QWidget window;
  QAction* wtop = nullptr;
};

using helpertest::ScriptedDialogs;

TEST(ShowModalOwned, TheOwnerStepsOffTheTopWhileTheChildIsOpenAndStaysAsItWasAfter) {
  for (const bool topMost : {true, false}) {
    SCOPED_TRACE(topMost ? "top-most owner" : "ordinary owner");
    Owner owner(topMost);
    ScriptedDialogs dialogs;
    auto* child = new QDialog;  // the owner becomes its parent and deletes it
    child->setObjectName(QStringLiteral("frmOptions"));
    // The start values are the opposite of what is expected, so an answer that is never called
    // fails the checks.
    bool topMostWhileOpen = true, waitWhileOpen = false;
    QObject* formOwner = nullptr;
    QString tag;
    dialogs.service->respond(QStringLiteral("frmOptions"), [&](QDialog& d) {
      topMostWhileOpen = TopMost(owner.window);
      waitWhileOpen = platform::ui::WaitCursor::shown();
      formOwner = d.property("FormOwner").value<QObject*>();
      tag = d.property("Tag").toString();
      d.accept();
    });

    EXPECT_EQ(Commun::ShowModalOwned(*child, owner.window), QDialog::Accepted);
    EXPECT_EQ(dialogs.service->shown(), QStringList{QStringLiteral("frmOptions")});
    EXPECT_FALSE(topMostWhileOpen);
    EXPECT_TRUE(waitWhileOpen);
    EXPECT_EQ(formOwner, &owner.window);
    EXPECT_EQ(tag, QStringLiteral("frmTitle1"));
    EXPECT_EQ(child->parentWidget(), &owner.window);
    // Both passes matter here: a top-most owner goes true, false, true, while an ordinary one must
    // not be raised by the restore.
    EXPECT_EQ(TopMost(owner.window), topMost);
    EXPECT_FALSE(platform::ui::WaitCursor::shown());
  }
}

TEST(ShowModalOwned, AFailingChildStillPutsTheOwnerBackOnTop) {
  Owner owner(true);
  ScriptedDialogs dialogs;
  QDialog child;
  child.setObjectName(QStringLiteral("frmOptions"));
  dialogs.service->respond(QStringLiteral("frmOptions"), [](QDialog&) { throw std::runtime_error("boom"); });
  EXPECT_THROW(Commun::ShowModalOwned(child, owner.window), std::runtime_error);
  EXPECT_TRUE(TopMost(owner.window));
  // This child is on the stack, so the parent link is cut and the scope alone deletes it.
  child.setParent(nullptr);
}

TEST(SwitchForm, WithoutAWindowToShowSaysSoAndLeavesTheOtherAlone) {
  helpertest::RecordedMessages messages;
  QWidget replace;
  replace.show();
  Commun::SwitchForm(nullptr, &replace);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Форма не найдена")});
  EXPECT_TRUE(replace.isVisible());
}

TEST(SwitchForm, ShowsTheFirstInItsNormalStateAndUnloadsTheOneItReplaces) {
  helpertest::RecordedMessages messages;
  QWidget show;
  show.setWindowState(Qt::WindowMinimized);
  // QPointer turns null once the widget is deleted, which tells a hidden window from a destroyed
  // one.
  QPointer<QWidget> replace = new QWidget;
  replace->show();
  Commun::SwitchForm(&show, replace);
  EXPECT_TRUE(show.isVisible());
  ASSERT_TRUE(replace);
  EXPECT_FALSE(replace->isVisible());
  // No event loop runs here, so the posted deletion has to be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(replace);
  // On X the window manager reports the state back in its own time.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(show.windowState() & Qt::WindowMinimized); }, 3000));

  Commun::SwitchForm(&show, nullptr);  // nothing to replace: only shown
  EXPECT_TRUE(show.isVisible());
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace

namespace {

// The window of the program the user works in, to which boxes and dialogs belong.
TEST(WorkingForm, TheActiveWindowOfTheProgramElseTheOneOnTopElseTheLastOnTheScreen) {
  QWidget first, second, third;
  for (QWidget* w : {&first, &second, &third}) frame::RegisterForm(w);
  EXPECT_EQ(frame::WorkingForm(), nullptr);  // none on the screen
  first.show();
  second.show();
  EXPECT_EQ(frame::WorkingForm(), &second);
  WinAPI::SetTopMost(first, true);
  EXPECT_EQ(frame::WorkingForm(), &first);
  third.show();
  // The first window still has the top-most flag, so this shows that activity outranks it.
  third.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&third));
  EXPECT_EQ(frame::WorkingForm(), &third);
  // Another window of the process, active, is no window of the program.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  // With no registered window active the flag decides again, although third was shown later than
  // first.
  EXPECT_EQ(frame::WorkingForm(), &first);
}

}  // namespace
