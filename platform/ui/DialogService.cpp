#include "platform/ui/DialogService.h"

#include <QDialog>
#include <QPointer>

#include "platform/ui/MessageService.h"
#include "platform/ui/WindowOwner.h"

namespace platform::ui {

namespace {

std::unique_ptr<DialogService>& current() {
  static std::unique_ptr<DialogService> service;
  return service;
}

}  // namespace

int WindowDialogService::exec(QDialog& dialog) {
  // A dialog made without an owner gets the owner of boxes; its owner leaves the band of windows
  // that stay on top while it is open.
  if (!dialog.parentWidget())
    if (QWidget* owner = ownerWindow(); owner && owner != &dialog)
      dialog.setParent(owner, dialog.windowFlags() | Qt::Dialog);
  const StaysOnTopPause pause(dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr);
  return dialog.exec();
}

int UnattendedDialogService::exec(QDialog& dialog) {
  dialog.reject();
  return dialog.result();
}

int ScriptedDialogService::exec(QDialog& dialog) {
  m_shown << dialog.objectName();
  dialog.setResult(QDialog::Rejected);
  // Shown as a modal dialog is, so that its own show handling runs and its fields take focus.
  dialog.setModal(true);
  dialog.show();
  // The responder may unload the dialog's owner, which takes the dialog along.
  const QPointer<QDialog> alive(&dialog);
  if (const auto it = m_responders.constFind(dialog.objectName()); it != m_responders.constEnd())
    it.value()(dialog);
  if (!alive) return QDialog::Rejected;
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

DialogService& dialogService() {
  std::unique_ptr<DialogService>& service = current();
  if (!service) {
    if (hasDisplay())
      service = std::make_unique<WindowDialogService>();
    else
      service = std::make_unique<UnattendedDialogService>();
  }
  return *service;
}

std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> service) {
  std::unique_ptr<DialogService> previous = std::move(current());
  current() = std::move(service);
  return previous;
}

}  // namespace platform::ui
