#pragma once
// frmEnd, the end watcher of a window run: a window that is loaded and never shown (no border,
// not in the taskbar) whose timer tmrEnd (5000 ms) ends the run once no window of the program
// is visible, after logging "закрыто" with the title and version. A modal dialog or message box
// of the program, and a window hidden only while its own work runs, count as visible
// (frame::AnyFormVisible): the run never ends under them. Main loads it on the path of
// the title-block window; that window unloads it when its object is destroyed. Unloading the
// watcher unloads every other window of the program.

#include <QPointer>
#include <QTimer>
#include <QWidget>

class frmEnd : public QWidget {
  Q_OBJECT

 public:
  // The single instance: Load creates it hidden (once), Unload destroys it.
  static frmEnd* Load();
  static void Unload();
  static frmEnd* Instance();

  ~frmEnd() override;

  QTimer* tmrEnd = nullptr;
  // One tick of the timer: with a window visible (as AnyFormVisible counts), nothing; else the
  // closing log line and the end of the run.
  void tmrEnd_Timer();

 private:
  frmEnd();

  bool m_unloading = false;
  static QPointer<frmEnd> s_instance;
};
