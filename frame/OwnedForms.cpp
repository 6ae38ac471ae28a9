#include "frame/OwnedForms.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include "frame/Forms.h"
#include "frame/Messages.h"
#include "frame/WinAPI.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ScopeGuards.h"
#include "platform/ui/ScreenCatchUp.h"

namespace Commun {

namespace {

// Puts the owner back among the top-most windows when the scope ends, a failure included.
class TopMostPause {
 public:
  explicit TopMostPause(QWidget& owner) : m_owner(&owner) {
    const auto* item = owner.findChild<QAction*>(QStringLiteral("mnuViewWtop"));
    m_paused = item && item->isChecked();
    if (m_paused) WinAPI::SetTopMost(owner, false);
  }
  ~TopMostPause() {
    if (m_paused && m_owner) WinAPI::SetTopMost(*m_owner, true);
  }
  TopMostPause(const TopMostPause&) = delete;
  TopMostPause& operator=(const TopMostPause&) = delete;

 private:
  QPointer<QWidget> m_owner;
  bool m_paused = false;
};

}  // namespace

int ShowModalOwned(QDialog& child, QWidget& owner) {
  const platform::ui::WaitCursor wait;
  // The wait cursor shows; keys typed meanwhile are left to the dialog's own loop.
  platform::ui::catchUpScreen();
  const TopMostPause pause(owner);
  child.setProperty("FormOwner", QVariant::fromValue<QObject*>(&owner));
  child.setProperty("Tag", owner.objectName());
  if (!child.parentWidget()) child.setParent(&owner, child.windowFlags() | Qt::Dialog);
  return platform::ui::dialogService().exec(child);
}

int ShowModalDialog(QDialog* dialog) {
  const QPointer<QDialog> alive(dialog);
  int result = QDialog::Rejected;
  try {
    result = platform::ui::dialogService().exec(*dialog);
  } catch (...) {
    delete alive.data();
    throw;
  }
  if (!alive) return QDialog::Rejected;
  delete alive.data();
  return result;
}

void SwitchForm(QWidget* show, QWidget* replace) {
  if (!show) {
    ShowMessage(QStringLiteral("Форма не найдена"));
    return;
  }
  const frame::HiddenForWork working(replace);
  if (replace) {
    replace->hide();
    platform::ui::catchUpScreen();
  }
  show->setWindowState(show->windowState() &
                       ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
  show->show();
  platform::ui::catchUpScreen();
  if (replace && replace != show) replace->deleteLater();
}

}  // namespace Commun
