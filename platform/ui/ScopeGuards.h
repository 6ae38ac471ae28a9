#pragma once
// Two scopes of the window toolkit that end on every path out of the code that opened them,
// a failure included:
//   WaitCursor   the wait cursor over every window of the program until the scope ends;
//   UpdateLock   a window that does not paint until the scope ends (a long refill of its
//                controls shows once, at the end); then it is painted whole at once.
// Scopes nest: an inner scope ends without ending the outer one.

#include <QPointer>
#include <QWidget>

namespace platform::ui {

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

  // True while a wait cursor is shown (an override cursor of the application).
  static bool shown();
};

class UpdateLock {
 public:
  // No window: nothing is locked.
  explicit UpdateLock(QWidget* window);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  // True while a lock holds the window.
  static bool locked(const QWidget* window);

 private:
  QPointer<QWidget> m_window;
};

}  // namespace platform::ui
