#include "app/tests/wander/LoopMark.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace wander {

namespace {

xcb_connection_t* Connection(void* connection) { return static_cast<xcb_connection_t*>(connection); }

}  // namespace

LoopMark::LoopMark(std::function<void(quint64)> taken) : m_taken(std::move(taken)) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return;
  static constexpr char kName[] = "OSTRIM_WANDER_MARK";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  m_property = atom->atom;
  free(atom);
  m_window = xcb_generate_id(c);
  const quint32 events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, m_window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
  xcb_flush(c);
  m_connection = c;
  QCoreApplication::instance()->installNativeEventFilter(this);
}

LoopMark::~LoopMark() {
  if (!m_connection) return;
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
  xcb_destroy_window(Connection(m_connection), m_window);
  xcb_flush(Connection(m_connection));
}

bool LoopMark::Send() {
  ++m_sent;
  // With no connection nothing can come between: the mark is taken as it is sent.
  if (!m_connection) {
    m_taken(++m_counted);
    return false;
  }
  const quint32 value = static_cast<quint32>(m_sent);
  xcb_change_property(Connection(m_connection), XCB_PROP_MODE_REPLACE, m_window, m_property, XCB_ATOM_CARDINAL, 32,
                      1, &value);
  xcb_flush(Connection(m_connection));
  return true;
}

bool LoopMark::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
  if (type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
  if (notify->window != m_window || notify->atom != m_property) return false;
  // The server tells of every change, in the order the marks were sent.
  m_taken(++m_counted);
  return true;
}

}  // namespace wander
