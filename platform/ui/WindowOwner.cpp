#include "platform/ui/WindowOwner.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include "platform/ui/ScreenCatchUp.h"

namespace platform::ui {

namespace {

OwnerRule& rule() {
  static OwnerRule r;
  return r;
}

// Ends a wait once the window is exposed, hidden or gone.
class ExposeWatch : public QObject {
 public:
  ExposeWatch(QWindow& window, QEventLoop& loop) : m_loop(loop) {
    window.installEventFilter(this);
    connect(&window, &QWindow::visibleChanged, &loop, [&loop](bool visible) {
      if (!visible) loop.quit();
    });
    connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window takes its exposed state before the event reaches it.
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) m_loop.quit();
    return false;
  }

 private:
  QEventLoop& m_loop;
};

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

void showAboveAll(QWidget& window) {
  window.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Once it is shown: in front, with the keyboard.
  class ActivateWhenShown : public QObject {
   public:
    using QObject::QObject;

   protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Show) {
        auto* shown = static_cast<QWidget*>(watched);
        shown->raise();
        shown->activateWindow();
      }
      return false;
    }
  };
  window.installEventFilter(new ActivateWhenShown(&window));
}

StaysOnTopPause::StaysOnTopPause(QWidget* owner) {
  QWidgetList windows = QApplication::topLevelWidgets();
  if (owner && !windows.contains(owner)) windows.prepend(owner);
  for (QWidget* w : windows) {
    const bool onScreen = w == owner || (w->isVisible() && w->windowType() != Qt::Popup);
    if (!onScreen || !staysOnTop(*w)) continue;
    setStaysOnTop(*w, false);
    m_paused.append(w);
  }
}

StaysOnTopPause::~StaysOnTopPause() {
  for (const QPointer<QWidget>& w : m_paused)
    if (w) setStaysOnTop(*w, true);
}

bool waitUntilExposed(QWidget& window, int timeoutMs) {
  const auto exposed = [&window] {
    const QWindow* handle = window.windowHandle();
    return handle && handle->isExposed();
  };
  // A hidden window is not waited for (its handle may not have heard yet that it is gone).
  if (!window.isVisible()) return false;
  if (exposed()) return true;
  QWindow* handle = window.windowHandle();
  if (!handle) return false;
  // The window manager's answers (the window mapped, framed, exposed) come as window events; keys
  // and clicks wait in their queue until the caller returns, as during any command.
  const QPointer<QWidget> alive(&window);
  const HoldInput hold;
  QEventLoop loop;
  ExposeWatch watch(*handle, loop);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  return alive && window.isVisible() && exposed();
}

}  // namespace platform::ui
