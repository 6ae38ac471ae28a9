// The dialog service of the program's modal children, the owners of dialogs and the band of
// windows that stay on top, and the two scopes of the window toolkit.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <stdexcept>

#include "platform/ui/DialogService.h"
#include "platform/ui/ScopeGuards.h"
#include "platform/ui/WindowOwner.h"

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

// The window a box or dialog belongs to: the modal dialog open, else the installed rule's, else
// the active window; a dialog made without an owner is given it, and an owner that stays on top
// steps out of that band while the dialog is open, back in after.
TEST(WindowOwner, DialogsAreOwnedAndTheirOwnerLeavesTheTopBandMeanwhile) {
  QWidget owner;
  setStaysOnTop(owner, true);
  owner.show();
  const OwnerRule previous = setOwnerRule([&] { return &owner; });
  EXPECT_EQ(ownerWindow(), &owner);

  Dialog dialog;
  QWidget* parent = nullptr;
  bool ownerOnTopMeanwhile = true;
  QWidget* ownerWithin = nullptr;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget() != &dialog) return;
    poll.stop();
    parent = dialog.parentWidget();
    ownerOnTopMeanwhile = staysOnTop(owner);
    ownerWithin = ownerWindow();  // a box raised now belongs to the dialog
    dialog.accept();
  });
  poll.start(10);
  EXPECT_EQ(WindowDialogService().exec(dialog), QDialog::Accepted);
  EXPECT_EQ(parent, &owner);
  EXPECT_FALSE(ownerOnTopMeanwhile);
  EXPECT_EQ(ownerWithin, &dialog);
  EXPECT_TRUE(staysOnTop(owner));
  EXPECT_TRUE(owner.isVisible());

  setOwnerRule([] { return nullptr; });
  EXPECT_EQ(ownerWindow(), QApplication::activeWindow());
  setOwnerRule(previous);
}

// A window on the screen changes its band in place: it stays shown, with the same native window.
TEST(WindowOwner, StayingOnTopChangesInPlace) {
  QWidget window;
  window.show();
  const QWindow* handle = window.windowHandle();
  setStaysOnTop(window, true);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowHandle(), handle);
  EXPECT_TRUE(staysOnTop(window));
  EXPECT_TRUE(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
  {
    const StaysOnTopPause pause(&window);
    EXPECT_FALSE(staysOnTop(window));
    EXPECT_FALSE(handle->flags().testFlag(Qt::WindowStaysOnTopHint));
  }
  EXPECT_TRUE(staysOnTop(window));
  // A window not created yet takes the flag for its first showing.
  QWidget later;
  setStaysOnTop(later, true);
  later.show();
  EXPECT_TRUE(later.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
  // A pause on a window that does not stay on top changes nothing.
  setStaysOnTop(window, false);
  { const StaysOnTopPause pause(&window); }
  EXPECT_FALSE(staysOnTop(window));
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
