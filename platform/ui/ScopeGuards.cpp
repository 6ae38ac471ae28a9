#include "platform/ui/ScopeGuards.h"

#include <QApplication>
#include <QCursor>

namespace platform::ui {

namespace {

// How many locks hold a window, kept on the window itself.
constexpr const char* kLockCount = "ostrimUpdateLocks";

int LockCount(const QWidget* window) { return window ? window->property(kLockCount).toInt() : 0; }

bool HasGuiApplication() { return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr; }

}  // namespace

WaitCursor::WaitCursor() {
  if (HasGuiApplication()) QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
  if (HasGuiApplication()) QApplication::restoreOverrideCursor();
}

bool WaitCursor::shown() {
  return HasGuiApplication() && QApplication::overrideCursor() &&
         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

UpdateLock::UpdateLock(QWidget* window) : m_window(window) {
  if (!window) return;
  const int count = LockCount(window);
  window->setProperty(kLockCount, count + 1);
  if (count == 0) window->setUpdatesEnabled(false);
}

UpdateLock::~UpdateLock() {
  if (!m_window) return;
  const int count = LockCount(m_window) - 1;
  m_window->setProperty(kLockCount, count > 0 ? count : 0);
  if (count <= 0) {
    m_window->setUpdatesEnabled(true);
    // Painted whole now, not by a request for later: a request the toolkit took while the window
    // was locked (an event loop the filling let run) is spent, and a window only marked for
    // painting would go on showing what it showed before the lock.
    m_window->repaint();
  }
}

bool UpdateLock::locked(const QWidget* window) { return LockCount(window) > 0; }

}  // namespace platform::ui
