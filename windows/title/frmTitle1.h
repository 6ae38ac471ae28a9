#pragma once
// frmTitle1, the title-block window: the main window of the program. One object for the whole
// run (the run's assembly hands it out as frame::TitleWindow); it is loaded, shown, closed and
// loaded again many times. Each load makes a fresh set of controls from the window's catalogue
// (windows/title/TitleControls.h) and a fresh Qt window over them (windows/title/TitleForm.h),
// registered as a window of the program (frame/Forms.h); the window's variables (Variables) live
// as long as the object and keep their values from load to load.
//
// Procedures and controls that other windows and modules reach by a name given as text go
// through the window's one name table (CallByName, Controls); an unknown name is a failure
// (platform::Error) that the caller's handler reports.
//
// Loading (Form_Load) hooks the workbook events, empties the attribute record, sets the caption,
// the visible menus, toolbar buttons and fields, the logos, the option boxes from the settings,
// the customer's index format (a stored alignment or font height outside the accepted values is
// replaced for the load; the quend015 profile fixes "1" and "18") and the stored stay-on-top
// choice; it writes no setting. It reads no document.
//
// Closing (the close box, Esc and "Выход", or the program closing the window) removes the
// page-boundary marks of a data-entry document on the worksheet being worked on and clears the
// loaded flag; the window is never kept open. Destroying the object (the end of the run)
// unloads the end watcher.
//
// Window modes: the extra fields folded or shown (MoreFieldsShow: frame heights 4360, 5300,
// 6135, the window's height following), the compact control panel (mnuViewPanel_Click: 7917 by
// 1400 twips, docked at the spreadsheet window's right edge) and back (11310 wide, centred on
// it), and stay-on-top (mnuViewWtop_Click, stored under the window's name outside the load).

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>

#include "frame/WindowServices.h"
#include "windows/controls/Control.h"
#include "windows/controls/ControlSet.h"
#include "windows/controls/NameTable.h"

namespace windows {
class Binder;
namespace title {
class TitleForm;
}
}  // namespace windows

class frmTitle1 : public frame::TitleWindow {
 public:
  // The window's variables: they outlive every load.
  struct Variables {
    bool loading = false;  // from the first to the last step of a load
    bool loaded = false;   // from the end of a load until the window closes (TitleIsLoaded)
    bool bActivating = false;
    bool bObozChanging = false;
    bool bTdocFromOboz = false;
    bool bSpinPlacing = false;
    bool gDocNew = false;  // the worksheet has just been prepared as a new document
    QString textBuffer;    // 512 blanks, made at each load
    // The ten extra fields, in the order of the load: txtInpo ... txtIcus.
    QList<windows::Control*> extraFields;
    // The lists read from the database while activating.
    QStringList employees;
    QStringList names;
    QStringList materials;
    QStringList organisations;
    QStringList suppliers;
    QStringList technologies;
  };

  frmTitle1();
  ~frmTitle1() override;  // Terminate

  // ---- frame::TitleWindow ----
  void Load() override;
  // Loads the window when it is not loaded, then shows it and brings it to the front.
  void Show() override;
  void Unload() override;
  bool IsLoaded() const override { return TitleIsLoaded(); }
  // Shows the sheet count in txtPags and its tool tip (one less without the title page, at
  // least 1), and makes it the record's sheet count when it differs from it; a count of 0
  // without the title page (nothing counted) changes nothing. Nothing while the window is not
  // loaded. Failures are skipped. Returns 0.
  qint32 TextBoxPagesCount(qint32 nPagesCountOnSheet, bool bTitPageExist) override;

  bool TitleIsLoaded() const { return m_vars.loaded; }
  Variables& vars() { return m_vars; }
  const Variables& vars() const { return m_vars; }

  // ---- by name ----
  QVariant CallByName(const QString& name, const QVariantList& args = {});
  windows::Control& Controls(const QString& name, int index = -1) const;
  const windows::NameTable& names() const { return m_names; }

  // The controls of the current (or last) load; none before the first load.
  windows::ControlSet* controls() const { return m_controls.get(); }
  // The Qt window of the current load; none while the window is not loaded.
  windows::title::TitleForm* form() const;

  // ---- life ----
  void Form_Load();
  void Form_Click();
  void Form_QueryUnload();
  void Form_Unload();
  void LogoAddOrDelete();
  void AccoCustFieldsVisible();

  // ---- modes ----
  // 1: extra fields with the accounting row (6135), 2: without it (5300), 3: folded (4360);
  // another mode only moves the command strip and sizes the window.
  void MoreFieldsShow(int mode);
  void mnuViewPanel_Click();
  // The stay-on-top command: while loading, the stored choice; otherwise the menu item's check
  // mark as the user's choice left it, stored under the window's name.
  void mnuViewWtop_Click();
  // The stay-on-top choice reversed from code (the toolbar button, commands that switch it).
  void ToggleTopMost();
  void mnuFileExit_Click();
  // The toolbar's button of that key was pressed; an unknown key does nothing.
  void tbSp_ButtonClick(const QString& key);

  // ---- the common pattern of the fields ----
  // Every caption label grey, the given ones black (the first only with lightFirst), the spin
  // control hidden; nothing in the default-text mode.
  void LabelsHighlight(windows::Control* first, windows::Control* second, bool lightFirst);
  void LabelsHighlightBoth(windows::Control* first, windows::Control* second);

  // ---- from the Qt window ----
  void CloseFromWindow(windows::title::TitleForm& window);
  void FormGone(windows::title::TitleForm& window);

 private:
  windows::Control& C(const char16_t* name, int index = -1) const;
  void RegisterNames();
  void Wire(windows::ControlSet& controls);
  void CentreOnScreen();
  void ClosingSteps(windows::title::TitleForm& window);
  void Close(bool fromOwnHandler);
  // The top of a control on the client area counted from under the menu bar (toolbar included).
  int ClientTop(const windows::Control& control) const;

  Variables m_vars;
  windows::NameTable m_names;
  std::shared_ptr<windows::ControlSet> m_controls;
  QPointer<windows::title::TitleForm> m_form;
  bool m_terminating = false;
};
