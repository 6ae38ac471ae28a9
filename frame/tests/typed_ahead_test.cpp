// Keys typed while a command of the frame works (a window switched for another, a modal child
// opened, a text copied to the clipboard) wait until it returns and then land in their order.

#include <gtest/gtest.h>

#include <QDialog>
#include <QWidget>

#include <functional>

#include "frame/Func.h"
#include "frame/OwnedForms.h"
#include "frame/tests/HelperTestSupport.h"
#include "testsupport/TypedAhead.h"

namespace {

using namespace Qt::StringLiterals;

TEST(TypedAhead, KeysWaitUntilTheFramesCommandReturns) {
  helpertest::ScriptedDialogs dialogs;
  QWidget owner, shown;
  const clsFunc func;
  struct Case {
    const char* command;
    std::function<void()> run;
  } cases[] = {
      {"SwitchForm", [&] { Commun::SwitchForm(&shown, new QWidget); }},
      {"ShowModalOwned", [&] { Commun::ShowModalOwned(*new QDialog, owner); }},  // the owner deletes it
      {"ClipboardSetText", [&] { EXPECT_TRUE(func.ClipboardSetText(u"текст"_s)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(testsupport::TypedWhileWorking(u"ab"_s, c.run), u"|ab"_s);
  }
}

}  // namespace
