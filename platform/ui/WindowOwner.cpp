#include "platform/ui/WindowOwner.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>

namespace platform::ui {

namespace {

OwnerRule& rule() {
  static OwnerRule r;
  return r;
}

}  // namespace

QWidget* ownerWindow() {
  // A box raised from inside a modal dialog belongs to that dialog.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (rule())
    if (QWidget* owner = rule()()) return owner;
  return QApplication::activeWindow();
}

OwnerRule setOwnerRule(OwnerRule r) {
  OwnerRule previous = std::move(rule());
  rule() = std::move(r);
  return previous;
}

bool staysOnTop(const QWidget& window) { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

void setStaysOnTop(QWidget& window, bool on) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, on);
  if (flags == window.windowFlags()) return;
  if (QWindow* handle = window.windowHandle()) {
    // The window exists: its state changes in place. Setting the widget's flags would hide it,
    // and an open box or dialog it owns would lose its owner on the screen for a moment.
    window.overrideWindowFlags(flags);
    handle->setFlags(flags);
  } else {
    window.setWindowFlags(flags);
  }
}

StaysOnTopPause::StaysOnTopPause(QWidget* window) : m_window(window) {
  m_paused = window && staysOnTop(*window);
  if (m_paused) setStaysOnTop(*window, false);
}

StaysOnTopPause::~StaysOnTopPause() {
  if (m_paused && m_window) setStaysOnTop(*m_window, true);
}

bool waitUntilExposed(QWidget& window, int timeoutMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    const QWindow* handle = window.windowHandle();
    if (handle && handle->isExposed()) return true;
    if (!window.isVisible() || clock.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
}

}  // namespace platform::ui
