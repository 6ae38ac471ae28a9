#pragma once
// frmOptions, the settings dialog: four pages in a tab strip over the settings the program reads
// at start-up. Each opening builds a new object: its load fills the pages from the shared
// settings (frame::settings) with every flag clear; the user's changes live in the dialog's
// copies and flags (windows/options/OptionsModel.h) until "&Принять" or "&OK" applies them
// (windows/options/OptionsApply.h); "Закрыть", Esc and the close box discard them. Closing in
// any way raises frame::gModalClosed. The page last shown is stored at once
// ("LastTabOptionsSelecteted") and opened again next time.
//
// The Qt side is a dialog (objectName "frmOptions") holding the window the binder builds from the
// catalogue (windows/options/OptionsControls.h); the opener shows it modal through
// Commun::ShowModalOwned, which hands it its owner (the dialog's property "FormOwner").
// Procedures read and write the controls, never the widgets.

#include <QPointer>
#include <QString>

#include <memory>

#include "windows/controls/Control.h"
#include "windows/controls/ControlSet.h"
#include "windows/options/OptionsApply.h"
#include "windows/options/OptionsModel.h"

class QDialog;
class QWidget;
class frmTitle1;

namespace windows {
class Binder;
namespace options {
class OptionsForm;
}
}  // namespace windows

class frmOptions {
 public:
  // Builds and loads the dialog. `title` is the title-block window that opens it (Apply's
  // follow-ups reach its change row and logos; none: they are skipped). `targets` replaces the
  // run's follow-up targets (tests).
  explicit frmOptions(frmTitle1* title = nullptr,
                      std::unique_ptr<windows::options::ApplyTargets> targets = {});
  ~frmOptions();
  frmOptions(const frmOptions&) = delete;
  frmOptions& operator=(const frmOptions&) = delete;

  // Opens a new dialog modal for the title-block window (its command "&Параметры...") and
  // returns once it is closed and discarded.
  static void ShowModal(frmTitle1& title);

  // The dialog to show modal (Commun::ShowModalOwned). The object of a dialog: frmOptions::Of.
  QDialog& Dialog() const;
  static frmOptions* Of(const QDialog& dialog);
  // The window the dialog was opened for (the property "FormOwner" Commun::ShowModalOwned sets).
  QWidget* FormOwner() const;

  windows::ControlSet& controls() const { return *m_controls; }
  windows::Control& operator()(QStringView name, int index = -1) const { return (*m_controls)(name, index); }
  windows::Binder& binder() const { return *m_binder; }
  frmTitle1* title() const { return m_title; }

  // ---- the dialog's state ----
  windows::options::OptionsModel& model() { return m_model; }
  const windows::options::OptionsModel& model() const { return m_model; }
  bool bLoading() const { return m_model.bLoading; }
  // Records a page control's value as the copy of `setting` (a member of frame::settings) and
  // updates the buttons; nothing while loading.
  template <typename T, typename V>
  void Record(const T& setting, const V& value) {
    if (m_model.bLoading) return;
    m_model.Record(setting, value);
    ApplyEnabled();
  }

  // ---- procedures ----
  // "&Принять" and "&OK" enabled exactly while a flag is set.
  void ApplyEnabled();
  // The system's open-file dialog: `filter` pairs of description and pattern joined by "|"
  // ("Рисунки (*.bmp;*.jpg)|*.bmp;*.jpg"), the initial folder (the program's when empty), the
  // title. The chosen file's full name; empty after Cancel.
  QString SelectFile(const QString& filter, const QString& installDir, const QString& title);
  // The tab shown (1 to 4).
  int SelectedTab() const;

  // ---- events ----
  void Form_Load();
  void Form_QueryUnload();
  void tsOptions_Click();
  void cmdOK_Click();
  void cmdCancel_Click();
  // Apply; true when it ran to its end.
  bool cmdApply_Click();

 private:
  void Wire();
  void ShowPage(int tab);
  void Close();

  frmTitle1* m_title;
  std::unique_ptr<windows::options::ApplyTargets> m_targets;
  std::shared_ptr<windows::ControlSet> m_controls;
  QPointer<windows::options::OptionsForm> m_form;
  windows::Binder* m_binder = nullptr;
  windows::options::OptionsModel m_model;
};
