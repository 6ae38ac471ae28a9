#pragma once
// The running spreadsheet application of this platform: the embedded engine, with the workbooks
// the command line names open (platform/spreadsheet/RunningApplication.h), and in a window run its
// window (platform/spreadsheet/window/SpreadsheetWindow.h). The file side (opening the named
// workbooks under their locks, and at the end of the run writing back the changed ones in batch
// mode or asking per changed workbook in a window run) and the window belong to the engine, whose
// host (app/run) derives from this class; the base runs the engine with no workbook open and no
// window, as the spreadsheet application with none would run, and refuses to open files it cannot
// read.

#include <QList>
#include <QRect>

#include <functional>
#include <optional>

#include "platform/spreadsheet/Application.h"
#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/window/AddInMenu.h"

class QWidget;

namespace frame {

class SpreadsheetHost {
 public:
  virtual ~SpreadsheetHost() = default;

  // Opens the workbooks the options name, the last one active, with its sheet and selection,
  // under their workbook locks: in a run that shows the window (`window`) a workbook someone
  // else holds opens read-only, the holder named; any other run refuses it (xl::WorkbookHeld).
  // Throws platform::Error naming a file that cannot be opened; the base throws
  // frame::NotAvailable when the options name any workbook.
  virtual void Open(const xl::ApplicationOptions& options, bool window = false);

  // The spreadsheet window of a window run, shown before the switch runs so that the program's
  // windows have a rectangle to dock to. The base has none.
  virtual void ShowWindow() {}
  // The window from its showing until the user closes it; none otherwise.
  virtual QWidget* Window() { return nullptr; }
  // The cells' area of the window on the screen (pixels): below its menu, bars and column
  // headings, right of the row headings. Empty: the window's frame stands for it.
  virtual QRect GridArea() { return {}; }
  // Brings the window to the front (the commands that activate a worksheet for the user).
  virtual void BringToFront() {}
  // The program's menu of commands in the window, as the spreadsheet application shows an
  // add-in's buttons (platform/spreadsheet/window/AddInMenu.h).
  virtual void SetAddInMenu(const QString& title, const QList<xl::view::AddInCommand>& commands) {}
  // Called when the user closes the window, once every changed workbook has been asked about
  // (Cancel keeps the window and calls nothing), before the window goes.
  virtual void SetOnWindowClosing(std::function<void()> handler) {}
  // The application, the same one on every call of the run; none when it cannot run.
  virtual std::optional<xl::Application> Application();
  // The end of the run (batch: no window was loaded): false when a changed workbook could not be
  // written back (the reason shown). After the user closed the window the answers given then
  // stand: nothing is asked again. The base has nothing to write.
  virtual bool Finish(bool batch) { return true; }
  // Forgets the application (the end of a run, tests).
  virtual void Reset() { m_application.reset(); }

 private:
  std::optional<xl::Application> m_application;
};

}  // namespace frame
