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
//   else holds it); closing one asks about its changes (Yes, No, Cancel). Closing the window, in
//   any way (File > Exit, the close box, the window manager), asks the same question once per
//   changed workbook (askToSaveBeforeQuitting): Cancel, or a save that failed, keeps the window
//   open with every workbook as it was; otherwise the close handler runs with what was done.
// - It opens where the user last closed it, maximised the first time (WindowPlace.h), and a
//   program's menu of commands stands beside its own (AddInMenu.h).

#include <QMainWindow>

#include <functional>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/store/ApplicationStore.h"
#include "platform/spreadsheet/window/AddInMenu.h"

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
  // Run when the window closes, after the question about the changed workbooks, with what was
  // saved, refused and left unsaved.
  void setCloseHandler(std::function<void(const EndOfRunReport&)> handler) { m_closeHandler = std::move(handler); }
  // The application whose per-user store keeps the window's place (WindowPlace.h); none: the
  // window opens where the window manager puts it and keeps nothing.
  void setPlaceStore(const QString& application) { m_placeStore = application; }
  // The program's menu of commands, titled `title`, after the window's own menus (AddInMenu.cpp);
  // set again, it replaces the items.
  void setAddInMenu(const QString& title, const QList<AddInCommand>& commands);

  // Shows the window as the application's: from now on Visible and WindowState drive it. It
  // returns once the window manager has placed the window (or after a few seconds without one),
  // so that the windows placed beside it find it where it stands.
  void start();
  // The cells' area on the screen (global pixels): below the menu, the bars and the column
  // headings, right of the row headings.
  QRect gridArea() const;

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
  std::function<void(const EndOfRunReport&)> m_closeHandler;
  QString m_placeStore;
  QMenu* m_addInMenu = nullptr;
  bool m_started = false;
  bool m_applying = false;  // the window follows the state: its own events are no news
  bool m_refreshPosted = false;
  bool m_pending = false;  // changes waiting for ScreenUpdating
  bool m_tabsUpdating = false;
};

}  // namespace xl::view
