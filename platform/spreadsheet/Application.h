#pragma once
// The running spreadsheet application: its workbooks in order, the active workbook, sheet and
// cell, the selection, and the application-wide state programs switch while they work
// (calculation mode, screen updating, alerts, status bar, events, animations, background error
// checking, cursor, copy mode). The state is kept as set; EnableEvents really gates the events.
//
// An Application value shares one engine store; copies are the same application. When the last
// copy goes, its workbooks close and their handles fail.

#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "platform/spreadsheet/Events.h"
#include "platform/spreadsheet/Workbook.h"

namespace xl {

class Window;

// A change of the application's workbooks: the active workbook became another one (book: the
// new active one, none when no workbook is left), or a workbook was closed (book: the closed one,
// whose handle no longer opens anything but still compares by identity). A close that changes the
// active workbook is told as the close, then the activation.
enum class WorkbookEventKind { Activate, Close };

struct WorkbookEvent {
  WorkbookEventKind kind;
  std::optional<Workbook> book;
};

using WorkbookEventHandler = std::function<void(const WorkbookEvent&)>;

// Gives the name of the file a workbook is to be saved in (a file dialog); empty: not saved.
using FileNameChooser = std::function<QString(const Workbook&)>;

class Application {
 public:
  Application();  // a new application with no workbook open

  // "Острим" unless set: the engine is the program's own spreadsheet application, so the
  // captions and questions that name the application name the program.
  QString name() const;
  void setName(const QString& name) const;

  int workbooksCount() const;
  Workbook workbooks(int index) const;  // from 1
  std::optional<Workbook> findWorkbook(const QString& name) const;
  // A new empty workbook with one worksheet, active.
  Workbook addWorkbook() const;
  // A new unsaved workbook made from a template file (through workbookReader()); fails with a
  // message naming the file when it cannot be read.
  Workbook addWorkbook(const QString& templatePath) const;

  // How a run keeps the files of its workbooks (WorkbookFiles.cpp). With `on`, a workbook made from
  // now on (addWorkbook) takes the lock of the file it is first saved as, as one opened under its
  // lock (RunningApplication.h) holds its own. A save over a file that another program changed
  // since this run last read or wrote it (Workbook::save) asks the user "Перезаписать", "Сохранить
  // как" or "Отмена" when a `chooser` gives the name for saving elsewhere; without one (a batch run)
  // it is refused.
  void setLocksNewWorkbooks(bool on) const;
  void setChangedFileChooser(FileNameChooser chooser) const;

  // The workbook open from that file: the same file (device and inode), whatever name or link
  // leads to it.
  std::optional<Workbook> findWorkbookFile(const QString& path) const;
  // Opens a workbook file (WorkbookFiles.cpp): the workbook already open from that file is
  // activated and returned; otherwise the file is read (through workbookReader()) into a new
  // workbook, which becomes the active one. Fails with a message naming the file when it is
  // missing, damaged, of a binary format, or when another open workbook has the same name.
  Workbook openWorkbook(const QString& path, bool readOnly = false) const;

  std::optional<Workbook> activeWorkbook() const;
  std::optional<Worksheet> activeSheet() const;
  std::optional<Range> activeCell() const;
  std::optional<Range> selection() const;
  // The view of the active sheet; fails with no workbook open.
  Window activeWindow() const;

  bool visible() const;
  void setVisible(bool on) const;
  XlWindowState windowState() const;
  void setWindowState(XlWindowState state) const;
  XlCalculation calculation() const;
  void setCalculation(XlCalculation mode) const;
  bool screenUpdating() const;
  void setScreenUpdating(bool on) const;
  bool displayAlerts() const;
  void setDisplayAlerts(bool on) const;
  bool displayStatusBar() const;
  void setDisplayStatusBar(bool on) const;
  bool enableEvents() const;
  void setEnableEvents(bool on) const;
  bool enableAnimations() const;
  void setEnableAnimations(bool on) const;
  bool backgroundErrorChecking() const;
  void setBackgroundErrorChecking(bool on) const;
  XlMousePointer cursor() const;
  void setCursor(XlMousePointer c) const;
  XlCutCopyMode cutCopyMode() const;
  void setCutCopyMode(XlCutCopyMode mode) const;  // None forgets the copy source

  static double inchesToPoints(double inches) { return inches * 72.0; }
  static double centimetersToPoints(double cm) { return cm * 72.0 / 2.54; }

  // Events of every workbook's sheets; returns a token for unsubscribe.
  int subscribe(SheetEventHandler handler) const;
  void unsubscribe(int token) const;
  // Workbook events (while EnableEvents is on), each told once the operation that caused it is
  // done: opening a file (also one already open), adding a workbook, activating a workbook or a
  // sheet of another workbook, closing a workbook. An activation that opens or activates a sheet
  // is told after the sheet events. Returns a token for unsubscribeWorkbooks.
  int subscribeWorkbooks(WorkbookEventHandler handler) const;
  void unsubscribeWorkbooks(int token) const;

  // The reader that fills a new workbook from a file (workbooks opened, templates); the engine's
  // own xlsx reader unless another is installed (an empty one restores it). It throws
  // platform::Error naming the file when it cannot.
  using WorkbookReader = std::function<void(store::WorkbookStore& book, const QString& path)>;
  static void setWorkbookReader(WorkbookReader reader);
  static const WorkbookReader& workbookReader();

  bool operator==(const Application& other) const { return m_app == other.m_app; }

  // Engine use.
  store::ApplicationStore& store() const { return *m_app; }
  explicit Application(std::shared_ptr<store::ApplicationStore> app) : m_app(std::move(app)) {}
  static Application of(store::WorkbookStore& book);

 private:
  std::shared_ptr<store::ApplicationStore> m_app;
};

}  // namespace xl
