#pragma once
// What the frame needs of the title-block window frmTitle1 and of the database picker frmDB
// (the layer windows/), declared here and implemented there. Each is used through its single
// instance; a window registers itself as loaded (frame/Forms.h) so that the run lasts while it
// is loaded.
//
// The base classes stand for a window that is not in the build: loading or showing it throws
// frame::NotAvailable; asking whether it is loaded says no and unloading it does nothing.

#include <QString>

#include <optional>

#include "platform/spreadsheet/Worksheet.h"

class QWidget;

namespace frame {

// frmTitle1.
class TitleWindow {
 public:
  virtual ~TitleWindow() = default;

  // Loads the window without showing it; its load hooks the workbook events
  // (StartOstrim::HookWorkbookEvents) and reads the customer's index settings.
  virtual void Load();
  // Shows the window modeless and visible, loading it first when it is not loaded; its load and
  // activation read the document of the active worksheet.
  virtual void Show();
  virtual void Unload() {}
  virtual bool IsLoaded() const { return false; }
  // True while the window's activation runs: what it does to the workbooks (a workbook added when
  // none is open) is its own, not a change for the workbook event sink to follow.
  virtual bool Activating() const { return false; }
  // The Qt window of the current load; none while the window is not loaded.
  virtual QWidget* Window() const { return nullptr; }
  // Shows the number of sheets in the sheet-count field and its tool tip (corrected for the
  // title page); returns 0.
  virtual qint32 TextBoxPagesCount(qint32 nPagesCount, bool bTitPageExist);
  // The designation typed for the new document of `sheet` before its first input (its list row
  // does not exist yet); empty for any other sheet.
  virtual QString NewDocumentDesignation(const xl::Worksheet&) const { return QString(); }
  // The worksheet of the window's document (the commands of the window and the picker opened from
  // it work on it), while its workbook is open; none otherwise.
  virtual std::optional<xl::Worksheet> DocumentSheet() const { return std::nullopt; }
  // The window's document was on a worksheet that is gone (its workbook closed, or it deleted).
  virtual bool DocumentGone() const { return false; }
  // The database picker opened from the window closed, after showing the window again when it is
  // loaded: what the window kept of its fields for its reading after the picker goes (the window
  // not loaded then reads its document anew when it comes back).
  virtual void PickerClosed() {}
};

// frmDB.
class PickerWindow {
 public:
  virtual ~PickerWindow() = default;

  // The window; the first access loads it, and its load builds it for the section
  // frame::gPickerSection and shows it on top of all windows.
  virtual QWidget& Form();
  // False where no screen can show the window (a run without a display): Form() then says so and
  // fails.
  virtual bool HasScreen() const { return true; }
  // The window while it is loaded (loading nothing); none otherwise.
  virtual QWidget* Window() const { return nullptr; }
};

}  // namespace frame
