#pragma once
// The loaded windows of the program. A window of the program is loaded from its creation until
// its object is destroyed, shown or not (the end watcher is loaded and never shown); each window
// registers itself when it loads. The run goes on in the event loop while a window is loaded and
// ends when the last one is unloaded, or when the end watcher ends it.
//
// Every window of the program registers: the end watcher, the tree window and the about box
// here, the title-block window and the database picker where they are built.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace frame {

// Registers a loaded window; it counts as unloaded once its object is destroyed.
void RegisterForm(QWidget* form);
QList<QWidget*> LoadedForms();
bool AnyFormLoaded();
// True when a window of the program is in front of the user or only out of sight for a moment:
// a loaded window visible or hidden for its own work (HiddenForWork), or a modal window of the
// program open (a dialog, a message box).
bool AnyFormVisible();
// The window of the program the user works in: the active one of its windows on the screen, else
// one that stays on top of all others, else the last loaded one on the screen; none when no window
// of the program is on the screen.
QWidget* WorkingForm();

// While it lives, the window counts as shown though it is hidden: a window hidden only while its
// own work or its dialog runs (the title-block window while the title-page dialog is open, the
// picker while its closing records the specification, a window being replaced by another). The
// end watcher then does not end the run, and unload every window, under that work.
class HiddenForWork {
 public:
  explicit HiddenForWork(QWidget* form);
  ~HiddenForWork();
  HiddenForWork(const HiddenForWork&) = delete;
  HiddenForWork& operator=(const HiddenForWork&) = delete;

 private:
  QPointer<QWidget> m_form;
};

// Unloads a window: it is hidden and its object destroyed at once. A window that unloads itself
// from one of its own event handlers calls deleteLater() instead.
void UnloadForm(QWidget* form);
// Unloads every loaded window except `except`.
void UnloadAllForms(QWidget* except = nullptr);

// Called once each time the last loaded window has been unloaded; empty: nothing is called.
void SetOnLastFormUnloaded(std::function<void()> callback);

}  // namespace frame
