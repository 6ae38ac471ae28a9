// Keys typed while a command of the title-block window or the database picker works wait until it
// returns and then land in their order: the screen catches up meanwhile, the keys do not.

#include <QAbstractButton>

#include "testsupport/TypedAhead.h"
#include "windows/tests/PickerFixture.h"

namespace {

using namespace Qt::StringLiterals;

using TypedAhead = pickertest::PickerWindow;

TEST_F(TypedAhead, KeysWaitUntilTheWindowsCommandReturns) {
  OpenFromTheTitleBlock();
  const auto press = [this](const QString& button) { Form().findChild<QAbstractButton*>(button)->click(); };
  struct Case {
    const char* command;
    std::function<void()> run;
  } cases[] = {
      {"the title-block window read again", [&] { title->Form_Activate(); }},
      {"its check of the first use", [&] { title->PervCheck(); }},
      {"its title-page button", [&] {
         C(u"chkTitPage"_s).setValue(1);
         press(u"cmdTitPage"_s);
       }},
      {"its input", [&] { press(u"cmdInput"_s); }},
      {"the picker's check", [&] { picker->mnuDBCheck_Click(0); }},
      {"the picker's reset of the check", [&] { picker->mnuDBCheck_Click(1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(testsupport::TypedWhileWorking(u"ab"_s, c.run), u"|ab"_s);
  }
}

}  // namespace
