// The dialog service of the program's modal children and the two scopes of the window toolkit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

#include "platform/ui/DialogService.h"
#include "platform/ui/ScopeGuards.h"

namespace {

using namespace platform::ui;

// A dialog with a box to tick and OK / Cancel.
class Dialog : public QDialog {
 public:
  Dialog() {
    setObjectName(QStringLiteral("frmTest"));
    auto* layout = new QVBoxLayout(this);
    box = new QCheckBox(QStringLiteral("Да"), this);
    layout->addWidget(box);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  }
  QCheckBox* box;
  QDialogButtonBox* buttons;
};

TEST(DialogService, AScriptedResponderActsAsAPersonWould) {
  ScriptedDialogService service;
  service.respond(QStringLiteral("frmTest"), [](QDialog& d) {
    auto& dialog = static_cast<Dialog&>(d);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.isModal());
    dialog.box->click();
    dialog.buttons->button(QDialogButtonBox::Ok)->click();
  });
  Dialog dialog;
  EXPECT_EQ(service.exec(dialog), QDialog::Accepted);
  EXPECT_TRUE(dialog.box->isChecked());
  EXPECT_FALSE(dialog.isVisible());

  // Without a responder, or one that leaves it open, the dialog counts as cancelled.
  Dialog other;
  other.setObjectName(QStringLiteral("frmOther"));
  EXPECT_EQ(service.exec(other), QDialog::Rejected);
  EXPECT_FALSE(other.isVisible());
  EXPECT_EQ(service.shown(), (QStringList{QStringLiteral("frmTest"), QStringLiteral("frmOther")}));

  // Nobody to answer: cancelled, never shown.
  UnattendedDialogService unattended;
  Dialog third;
  EXPECT_EQ(unattended.exec(third), QDialog::Rejected);
}

TEST(DialogService, TheInstalledServiceAnswers) {
  auto scripted = std::make_unique<ScriptedDialogService>();
  ScriptedDialogService* installed = scripted.get();
  std::unique_ptr<DialogService> previous = setDialogService(std::move(scripted));
  Dialog dialog;
  dialogService().exec(dialog);
  EXPECT_EQ(installed->shown(), QStringList{QStringLiteral("frmTest")});
  setDialogService(std::move(previous));
}

TEST(ScopeGuards, TheWaitCursorEndsOnEveryPath) {
  EXPECT_FALSE(WaitCursor::shown());
  {
    WaitCursor outer;
    EXPECT_TRUE(WaitCursor::shown());
    { WaitCursor inner; }
    EXPECT_TRUE(WaitCursor::shown());
  }
  EXPECT_FALSE(WaitCursor::shown());
  try {
    WaitCursor wait;
    throw std::runtime_error("сбой");
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(WaitCursor::shown());
}

TEST(ScopeGuards, ALockedWindowDoesNotPaintUntilTheLockEnds) {
  QWidget window;
  window.resize(100, 60);
  window.show();
  try {
    UpdateLock lock(&window);
    EXPECT_FALSE(window.updatesEnabled());
    {
      UpdateLock nested(&window);
      EXPECT_TRUE(UpdateLock::locked(&window));
    }
    EXPECT_FALSE(window.updatesEnabled());
    throw std::runtime_error("сбой");
  } catch (const std::exception&) {
  }
  EXPECT_TRUE(window.updatesEnabled());
  EXPECT_FALSE(UpdateLock::locked(&window));
  // No window: nothing to lock.
  UpdateLock none(nullptr);
}

}  // namespace
