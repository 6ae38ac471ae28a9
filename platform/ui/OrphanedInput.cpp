#include "platform/ui/OrphanedInput.h"

#include <qpa/qplatformnativeinterface.h>
#include <qpa/qplatformwindow.h>
#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>

namespace platform::ui {

namespace {

// A window of the program the X server still knows it by.
bool Known(xcb_window_t id) {
  const QWindowList windows = QGuiApplication::allWindows();
  return std::any_of(windows.begin(), windows.end(),
                     [id](const QWindow* w) { return w->handle() && w->winId() == id; });
}

// The program's window under a point of the screen (the X server's pixels).
QWindow* WindowUnder(int x, int y) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
  QWindow* window = QGuiApplication::topLevelAt(QPoint(qRound(x / ratio), qRound(y / ratio)));
  return window && window->handle() ? window : nullptr;
}

// The window that has the keyboard, or had it last, a popup menu aside (it holds the keyboard only
// while it is open).
QPointer<QWindow>& KeyboardWindow() {
  static QPointer<QWindow> window;
  return window;
}

// A key given to a window that is gone goes to the window that has the keyboard.
void AdoptKey(xcb_key_press_event_t& key) {
  if (Known(key.event)) return;
  if (const QWindow* window = KeyboardWindow(); window && window->handle()) {
    key.event = xcb_window_t(window->winId());
    key.child = XCB_NONE;
  }
}

// A press, a release or a move of the pointer given to a window that is gone goes to the window
// under the pointer, at the pointer's place in it. `Unit` is one pixel in the event's coordinates: 1
// for the core events, 16.16 fixed point for those of the X input extension.
template <class Event, int Unit>
void AdoptPointer(Event& pointer) {
  if (Known(pointer.event)) return;
  const int x = int(pointer.root_x / Unit), y = int(pointer.root_y / Unit);
  const QWindow* under = WindowUnder(x, y);
  if (!under) return;
  const QPoint origin = under->handle()->geometry().topLeft();
  pointer.event = xcb_window_t(under->winId());
  pointer.child = XCB_NONE;
  pointer.event_x = decltype(pointer.event_x)((x - origin.x()) * Unit);
  pointer.event_y = decltype(pointer.event_y)((y - origin.y()) * Unit);
}

class Orphans final : public QAbstractNativeEventFilter {
 public:
  explicit Orphans(int xinput) : m_xinput(xinput) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    auto* event = static_cast<xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
      case XCB_KEY_PRESS:
      case XCB_KEY_RELEASE:
        AdoptKey(*reinterpret_cast<xcb_key_press_event_t*>(event));
        break;
      case XCB_BUTTON_PRESS:
      case XCB_BUTTON_RELEASE:
      case XCB_MOTION_NOTIFY:
        AdoptPointer<xcb_button_press_event_t, 1>(*reinterpret_cast<xcb_button_press_event_t*>(event));
        break;
      case XCB_GE_GENERIC:
        adoptExtended(*reinterpret_cast<xcb_ge_generic_event_t*>(event));
        break;
    }
    return false;
  }

 private:
  // The X input extension's presses, releases and moves (their layout is one).
  void adoptExtended(xcb_ge_generic_event_t& event) const {
    if (m_xinput < 0 || event.extension != m_xinput) return;
    if (event.event_type == XCB_INPUT_BUTTON_PRESS || event.event_type == XCB_INPUT_BUTTON_RELEASE ||
        event.event_type == XCB_INPUT_MOTION)
      AdoptPointer<xcb_input_button_press_event_t, 65536>(
          reinterpret_cast<xcb_input_button_press_event_t&>(event));
  }

  int m_xinput;  // the X input extension's opcode; -1: none
};

}  // namespace

void adoptOrphanedInput() {
  static bool installed = false;
  if (installed || QGuiApplication::platformName() != u"xcb") return;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* connection =
      native ? static_cast<xcb_connection_t*>(native->nativeResourceForIntegration("connection")) : nullptr;
  if (!connection) return;
  installed = true;
  const xcb_query_extension_reply_t* xinput = xcb_get_extension_data(connection, &xcb_input_id);
  static Orphans orphans(xinput && xinput->present ? xinput->major_opcode : -1);
  qApp->installNativeEventFilter(&orphans);
  const auto keyboardTo = [](QWindow* window) {
    if (window && window->type() != Qt::Popup) KeyboardWindow() = window;
  };
  keyboardTo(QGuiApplication::focusWindow());
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, keyboardTo);
}

}  // namespace platform::ui
