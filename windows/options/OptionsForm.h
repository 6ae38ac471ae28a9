#pragma once
// The Qt dialog of one opening of frmOptions (objectName "frmOptions"): it holds, as its only
// content, the window the binder builds from the dialog's controls, takes that window's caption
// and size, and hands its closing to frmOptions: the close box runs Form_QueryUnload, Esc and a
// dialog closed without an answer run "Закрыть". While it is shown the pointer is the default
// one, whatever wait cursor its opener holds around the modal show.

#include <QDialog>

#include <memory>

#include "windows/controls/ControlSet.h"

class QMainWindow;
class frmOptions;

namespace windows {
class Binder;
}

namespace windows::options {

class OptionsForm : public QDialog {
 public:
  explicit OptionsForm(frmOptions& owner);

  // Builds the widgets of the controls; once. The binder holds them as long as the dialog lives.
  Binder& Bind(std::shared_ptr<ControlSet> controls);
  frmOptions* owner() const { return m_owner; }
  // frmOptions is going: nothing more is passed to it.
  void detach() { m_owner = nullptr; }
  QMainWindow* surface() const { return m_surface; }

  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  frmOptions* m_owner;
  QMainWindow* m_surface = nullptr;
  bool m_pointer = false;  // the default pointer is pushed over the opener's
};

}  // namespace windows::options
