#pragma once
// Modal child windows of the program's windows (the title-page dialog, the settings dialog, the
// about box), shown through one service beside the message box:
//   - WindowDialogService: the dialog runs modal in its own event loop over its owner window (one
//     made without an owner gets platform/ui/WindowOwner.h's), when a display is there;
//   - UnattendedDialogService: nobody can answer (no display): the dialog is not shown and counts
//     as cancelled;
//   - ScriptedDialogService: for tests; records each dialog by its object name and lets a
//     responder of the test fill and close it instead of a person, without an event loop.
// The result is the dialog's own (QDialog::Accepted or QDialog::Rejected).

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QDialog;

namespace platform::ui {

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Shows the dialog modal over its parent and returns its result once it is closed.
  virtual int exec(QDialog& dialog) = 0;
};

class WindowDialogService : public DialogService {
 public:
  int exec(QDialog& dialog) override;
};

class UnattendedDialogService : public DialogService {
 public:
  int exec(QDialog& dialog) override;
};

class ScriptedDialogService : public DialogService {
 public:
  // Acts on the shown dialog as a person would (types, ticks, presses OK or Cancel). A dialog
  // that the responder leaves open is closed as cancelled.
  using Responder = std::function<void(QDialog&)>;

  // The responder for dialogs of an object name; one for every further showing.
  void respond(const QString& objectName, Responder responder) {
    m_responders.insert(objectName, std::move(responder));
  }
  // The object names of the dialogs shown, in order.
  const QStringList& shown() const { return m_shown; }

  int exec(QDialog& dialog) override;

 private:
  QHash<QString, Responder> m_responders;
  QStringList m_shown;
};

// The service in use. Until one is installed: the window form where a person sees the screen,
// else the unattended form.
DialogService& dialogService();
// Installs a service (tests); returns the previous one.
std::unique_ptr<DialogService> setDialogService(std::unique_ptr<DialogService> service);

}  // namespace platform::ui
