#pragma once
// Who owns a message box, a dialog or a file dialog, and the band of windows that stay on top.
//
// Every message box and dialog of the program has an owner window: it is the owner's transient
// child, so the window manager keeps it above its owner, also when the owner stays on top of all
// other windows, and it never opens behind another window of the program. The owner is
// ownerWindow(): by default the modal dialog that is open, else the active window; the program
// installs its own rule (the window of the program the user works in, else the spreadsheet
// window).
//
// While a box or dialog is open, the windows of the program that stay on top leave that band and go
// back after (StaysOnTopPause): its owner, as the modal children of the program's windows do, and
// every other, which would otherwise cover a box its owner keeps only above itself.

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform::ui {

// The owner of a box or dialog about to open; none when no window is there.
QWidget* ownerWindow();
// Installs the rule that finds it; returns the previous one (none: the default rule).
using OwnerRule = std::function<QWidget*()>;
OwnerRule setOwnerRule(OwnerRule rule);

// True when the window stays on top of all others.
bool staysOnTop(const QWidget& window);
// Puts the window into the band of windows that stay on top, or takes it out, without hiding it:
// a window on the screen keeps its place, its owner and its children.
void setStaysOnTop(QWidget& window, bool on);

// A box or dialog without an owner (a run that has no window yet): it comes above every window
// of the screen, those of another program that stay on top included, and takes the keyboard when
// shown. Call before it is shown.
void showAboveAll(QWidget& window);

// Takes `owner` and every other window of the program on the screen that stays on top out of the
// band for the scope, and puts them back when the scope ends, a failure included. Windows that do
// not stay on top, and popups (a list dropped down), are left as they are.
class StaysOnTopPause {
 public:
  explicit StaysOnTopPause(QWidget* owner);
  ~StaysOnTopPause();
  StaysOnTopPause(const StaysOnTopPause&) = delete;
  StaysOnTopPause& operator=(const StaysOnTopPause&) = delete;

 private:
  QList<QPointer<QWidget>> m_paused;
};

// Waits until the window is on the screen, with its frame placed by the window manager; false
// when that took longer than `timeoutMs`, or the window was hidden or gone meanwhile. The window
// toolkit's events run meanwhile, except the user's keys and clicks: they wait until the caller
// returns.
bool waitUntilExposed(QWidget& window, int timeoutMs = 3000);

}  // namespace platform::ui
