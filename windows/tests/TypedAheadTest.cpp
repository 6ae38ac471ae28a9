// Keys typed while a command of the title-block window or the database picker works wait until it
// returns and then land in their order: the screen catches up meanwhile, the keys do not.

#include <QAbstractButton>

#include "testsupport/TypedAhead.h"
#include "windows/tests/PickerFixture.h"

namespace {

using namespace Qt::StringLiterals;

using TypedAhead = pickertest::PickerWindow;

TEST_F(TypedAhead, KeysWaitUntilTheWindowsCommandReturns) {
  SpecificationA();
  frame::gActiveSheet = book->sheets(1);
  title->Show();
  const auto press = [this](const QString& button) { Form().findChild<QAbstractButton*>(button)->click(); };
  // In this order: the title-block window's commands while it is on the screen, then the picker
  // opened from it, its commands, and the way back.
  struct Case {
    const char* command;
    std::function<void()> run;
  } cases[] = {
      {"the title-block window read again", [&] {
         ASSERT_TRUE(C(u"frmTitle1"_s).visible());
         title->Form_Activate();
       }},
      {"its check of the first use", [&] { title->PervCheck(); }},
      {"its title-page button", [&] {
         C(u"chkTitPage"_s).setValue(1);
         press(u"cmdTitPage"_s);
       }},
      {"its input", [&] { press(u"cmdInput"_s); }},
      {"the picker opened from it", [&] {
         title->tbSp_ButtonClick(u"db"_s);
         ASSERT_TRUE(picker->IsLoaded());
       }},
      {"the picker's check", [&] { picker->mnuDBCheck_Click(0); }},
      {"the picker's reset of the check", [&] { picker->mnuDBCheck_Click(1); }},
      {"the picker's way back to the title-block window", [&] {
         picker->mnuTitle_Click();
         EXPECT_TRUE(C(u"frmTitle1"_s).visible());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(testsupport::TypedWhileWorking(u"ab"_s, c.run), u"|ab"_s);
  }
}

}  // namespace
