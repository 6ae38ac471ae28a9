#pragma once
// The spreadsheet window: the visible side of the running application (RunningApplication.h),
// where the designer types the rows of a document, selects rows and switches worksheets, and
// beside which the program's own windows dock.
//
// - It shows the active worksheet of the active workbook (SheetView) under the address box and
//   the formula bar (FormulaBar), the worksheets' tabs in workbook order below it (clicking one
//   activates the sheet, raising Deactivate and Activate), and a status bar. The caption is
//   "<workbook>[*] — <application>", the "*" while the workbook has unsaved changes. Menus: File
//   (open, save, save as, close, exit), Edit (EditMenu.cpp: undo, redo, cut, copy, paste, clear,
//   rows and columns inserted or deleted whole), Window (the open workbooks).
// - Every change of a workbook, the view or the application's state reaches it through the
//   engine store's screen hook. It repaints once per turn of the event loop however many cells
//   changed, and not at all while ScreenUpdating is off: the first turn after it is back on
//   repaints once. The application's state drives the window and follows it: Visible (shown),
//   WindowState (minimised, maximised), the cursor (the wait cursor of bulk mode) and
//   DisplayStatusBar.
// - Undo and redo go through the active workbook's undo history (Undo.h): every edit made in
//   the window is a step of it; a change the program makes outside the window's edits ends it,
//   and the Undo item (and the status bar) then say so.
// - Opening a workbook takes its lock (FileLocking, read-only with the holder named when someone
//   else holds it); closing one asks about its changes (Yes, No, Cancel). Closing the window runs
//   the close handler, which asks per changed workbook; without one the window asks itself, once
//   per changed workbook (askToSaveAtEndOfWindowRun).

#include <QMainWindow>

#include <functional>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/store/ApplicationStore.h"

class QLabel;
class QMenu;
class QTabBar;

namespace xl::view {

class SheetView;

// What the Undo item, disabled, and the status bar say once a change the program made ended the
// undo history: "Отменить (недоступно после команды программы)".
QString undoUnavailable();

// The file name a changed workbook without a file (or read-only) is saved under: the file
// dialog; empty when the user cancels.
QString askFileName(const Workbook& book);

class SpreadsheetWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit SpreadsheetWindow(Application app, QWidget* parent = nullptr);
  ~SpreadsheetWindow() override;

  Application application() const { return m_app; }
  SheetView* view() const { return m_view; }
  QTabBar* tabs() const { return m_tabs; }

  // How File > Open takes a workbook's lock; read-only when held, unless told otherwise.
  void setFileLocking(FileLocking locking) { m_locking = locking; }
  // Run when the window closes, in place of its own question about changed workbooks.
  void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }

  // Shows the window as the application's: from now on Visible and WindowState drive it.
  void start();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void buildMenus();
  void buildEditMenu();
  // The Undo and Redo items name the steps they would put back.
  void updateEditMenu();
  void storeChanged(store::ScreenChange what);
  void scheduleRefresh();
  void refresh();
  void applyState();
  void rebuildTabs();
  void fillWindowMenu();
  void showMessage(const QString& text);

  void openFile();
  void saveFile();
  void saveFileAs();
  void closeWorkbook();

  Application m_app;
  SheetView* m_view = nullptr;
  QTabBar* m_tabs = nullptr;
  QLabel* m_status = nullptr;
  QMenu* m_windowMenu = nullptr;
  FileLocking m_locking = FileLocking::ReadOnly;
  std::function<void()> m_closeHandler;
  bool m_started = false;
  bool m_applying = false;  // the window follows the state: its own events are no news
  bool m_refreshPosted = false;
  bool m_pending = false;  // changes waiting for ScreenUpdating
  bool m_tabsUpdating = false;
};

}  // namespace xl::view
