#pragma once
// Apply's follow-ups in a run: the document class (frame::gOstrim), the database class
// (frame::gDesiDocDB), the title-block window that opened the dialog, and the dialog's own
// controls (the zone preview, the note's box).

#include "windows/options/OptionsApply.h"

class frmOptions;

namespace windows::options {

class RunTargets : public ApplyTargets {
 public:
  explicit RunTargets(frmOptions& dialog) : m_dialog(dialog) {}

  void ZonePreviewFocus() override;
  // No database object: -1, as a database that cannot be reached.
  qint64 MaskToDB(const QString& note, const QString& column) override;
  void ShowApprovalNote(const QString& note) override;
  void VerticAlign(const QString& value) override;
  void SpecHeadingAgain() override;
  QString ChangeNumber() override;
  QString ChangedSheets() override;
  void SetChangedSheets(const QString& text) override;
  void LogoAddOrDelete() override;

 private:
  frmOptions& m_dialog;
};

}  // namespace windows::options
