#pragma once
// The Qt window of one load of the title-block window: a main window named "frmTitle1" whose
// widgets are the view of that load's controls (windows/binding/Binder.h), Tab walking them in
// the window's order of keys (windows/title/TitleControls.h). It lives from the load
// to the unload; the window object frmTitle1 (windows/title/frmTitle1.h) lives for the run and
// does everything else.
//
// The window's own close box asks frmTitle1 to close (its closing steps run, then the window goes
// after the event). The command "mnuViewPanel_Click" is invokable by name, as the placement of
// windows beside the spreadsheet calls it (Commun::PlaceFormOnExcel). The keys of a menu command
// that is disabled do nothing: they never reach a field as an edit of its own (Ctrl+D of «Удалить»
// deleting a letter of the designation).

#include <QMainWindow>

#include <functional>
#include <memory>

#include "windows/binding/Binder.h"
#include "windows/controls/ControlSet.h"

class frmTitle1;

namespace windows::title {

class TitleForm : public QMainWindow {
  Q_OBJECT

 public:
  TitleForm(frmTitle1& owner, std::shared_ptr<ControlSet> controls);
  ~TitleForm() override;

  Binder& binder() const { return *m_binder; }
  ControlSet& controls() const { return *m_controls; }

  // The closing steps of frmTitle1 ran for this window (by a close of any kind): the window is
  // only to be destroyed.
  bool closed() const { return m_closed; }
  void setClosed() { m_closed = true; }
  // The window object is gone (end of the run): the window no longer calls it.
  void detach() { m_owner = nullptr; }

  Q_INVOKABLE void mnuViewPanel_Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  frmTitle1* m_owner;
  // The controls live as long as their window: a handler still on the stack when the window
  // goes keeps working on them.
  std::shared_ptr<ControlSet> m_controls;
  Binder* m_binder = nullptr;
  bool m_closed = false;
};

}  // namespace windows::title
