#include "platform/ui/ScreenCatchUp.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>

namespace platform::ui {

namespace {

using SystemEvent = QWindowSystemInterfacePrivate::WindowSystemEvent;
using SystemKey = QWindowSystemInterfacePrivate::KeyEvent;

// Commands letting the screen catch up, nested: keys never land inside one.
int yielding = 0;

// The window system's time now, on the clock of its keys: the X server's on X (a round trip),
// else the clock Qt stamps the keys of other window systems with.
quint32 WindowSystemNow() {
  if (QGuiApplication::platformName() == u"xcb")
    if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
      if (QScreen* screen = QGuiApplication::primaryScreen())
        return quint32(quintptr(native->nativeResourceForScreen("gettimestamp", screen)));
  return quint32(QWindowSystemInterfacePrivate::eventTime.elapsed());
}

// A key that types text (a letter, a digit, a sign) without Ctrl, Alt or Meta: typed while a box
// stands, it belongs to the text being typed, not to the box, which no such key answers (a letter
// of a button's caption would press it). Enter, Escape, Space, Tab, the arrows and the keys with
// Alt are the box's.
bool IsText(const SystemKey& key) {
  if (key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key.unicode.isEmpty() || key.key == Qt::Key_Space) return false;
  for (const QChar c : key.unicode)
    if (!c.isPrint()) return false;
  return true;
}

// A key as the window system gave it, and the window it was aimed at.
struct HeldKey {
  QPointer<QWindow> aimed;
  ulong time;
  QEvent::Type type;
  int key;
  Qt::KeyboardModifiers modifiers;
  quint32 scanCode, virtualKey, nativeModifiers;
  QString text;
  bool repeat;
  ushort count;
};

// Sees every event of the window system before the application does: holds the keys older than
// the box on the screen, and lands them once the command that showed the box is over.
class KeyHold final : public QObject, public QWindowSystemEventHandler {
 public:
  // One for the application, made at the first box.
  static KeyHold& instance() {
    if (!one()) one() = new KeyHold(qApp);
    return *one();
  }
  static KeyHold* existing() { return one(); }

  void boxShown(QWidget& box) {
    const int level = QThread::currentThread()->loopLevel();
    m_level = m_boxes.isEmpty() && m_held.isEmpty() ? level : std::min(m_level, level);
    m_boxes.append({&box, std::nullopt, QGuiApplication::focusWindow()});
  }

  // Boxes close innermost first.
  void boxGone() {
    if (!m_boxes.isEmpty()) m_boxes.removeLast();
    if (!m_held.isEmpty()) postLanding();
  }

  int held() const { return int(m_held.size()); }

  // The command has let the screen catch up and goes on.
  void yielded() {
    if (!std::exchange(m_afterYield, false)) return;
    if (!m_held.isEmpty()) postLanding();
  }

  bool sendEvent(SystemEvent* event) override {
    const bool input = event->type == QWindowSystemInterfacePrivate::Key ||
                       event->type == QWindowSystemInterfacePrivate::Mouse ||
                       event->type == QWindowSystemInterfacePrivate::Wheel;
    if (input && !m_held.isEmpty() && mayLand()) {
      land();
      // The keys after the held ones wait behind them.
      if (!m_held.isEmpty() && event->type == QWindowSystemInterfacePrivate::Key) {
        hold(*static_cast<SystemKey*>(event));
        return true;
      }
    }
    if (event->type == QWindowSystemInterfacePrivate::Key && !m_boxes.isEmpty()) {
      const SystemKey& key = *static_cast<SystemKey*>(event);
      if (olderThanBox(key) || IsText(key)) {
        hold(key);
        return true;
      }
    }
    const bool sent = QWindowSystemEventHandler::sendEvent(event);
    if (event->type == QWindowSystemInterfacePrivate::Expose) noteShown();
    return sent;
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != landingType()) return QObject::event(e);
    m_posted = false;
    if (m_held.isEmpty()) return true;
    if (mayLand()) land();
    if (m_held.isEmpty()) return true;
    // Not over yet. The command lets the screen catch up: a look again once it goes on. A window
    // of its own loop stands (a dialog a landed key opened among them), or none has the keyboard:
    // a look again whenever an event loop is about to wait (waiting()), never by a timer.
    if (yielding > 0) m_afterYield = true;
    return true;
  }

 private:
  struct Box {
    QPointer<QWidget> widget;
    std::optional<quint32> since;  // when it came on the screen
    QPointer<QWindow> before;      // the window that had the keyboard before it
  };

  static QPointer<KeyHold>& one() {
    static QPointer<KeyHold> hold;
    return hold;
  }

  explicit KeyHold(QObject* parent) : QObject(parent) {
    QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &KeyHold::waiting);
  }
  ~KeyHold() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }

  static QEvent::Type landingType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  void postLanding() {
    if (m_posted) return;
    m_posted = true;
    QCoreApplication::postEvent(this, new QEvent(landingType()));
  }

  // Every loop about to wait for events, the command's and any window's of its own: the held keys
  // land once they may and a window takes them. Nothing is posted or timed meanwhile, so a window
  // that stands long (a dialog opened by a landed key) leaves the program at rest.
  void waiting() {
    if (!m_held.isEmpty() && !m_posted && mayLand() && target()) postLanding();
  }

  // The box on the screen since now, once the window system has shown it.
  void noteShown() {
    if (m_boxes.isEmpty() || m_boxes.last().since) return;
    QWidget* box = m_boxes.last().widget;
    const QWindow* window = box ? box->windowHandle() : nullptr;
    if (window && window->isExposed()) m_boxes.last().since = WindowSystemNow();
  }

  // Typed before the innermost box came on the screen (every key, until it has).
  bool olderThanBox(const SystemKey& key) {
    if (m_boxes.isEmpty()) return false;
    noteShown();
    const std::optional<quint32> since = m_boxes.last().since;
    return !since || qint32(quint32(key.timestamp) - *since) < 0;
  }

  // A key aimed at the box, typed on as text, is aimed at the window the box took the keyboard from.
  void hold(const SystemKey& key) {
    QPointer<QWindow> aimed = key.window;
    if (!m_boxes.isEmpty() && m_boxes.last().widget && aimed == m_boxes.last().widget->windowHandle())
      aimed = m_boxes.last().before;
    m_held.append({aimed, key.timestamp, key.keyType, key.key, key.modifiers, key.nativeScanCode,
                   key.nativeVirtualKey, key.nativeModifiers, key.unicode, key.repeat, key.repeatCount});
  }

  // The command that showed the boxes is over: no box stands, nothing yields, and the event loop
  // running is the one the command was called from.
  bool mayLand() const {
    return m_boxes.isEmpty() && yielding == 0 && !m_landing &&
           QThread::currentThread()->loopLevel() <= m_level;
  }

  // The window the first held key lands in: the one with the keyboard, else the one it was aimed
  // at while it stands.
  QWindow* target() const {
    if (QWindow* window = QGuiApplication::focusWindow()) return window;
    const QPointer<QWindow>& aimed = m_held.first().aimed;
    return aimed && aimed->isVisible() ? aimed.data() : nullptr;
  }

  // The first held key to the window that has the keyboard (while none has it, the window it was
  // aimed at, when it still stands); the next on the next pass of the event loop, so that what the
  // key started (a cell's editor closed and the next one opened) is done before it. A key that
  // shows a box holds the keys older than that box behind the rest.
  void land() {
    QWindow* window = target();
    if (!window) return;
    const HeldKey k = m_held.takeFirst();
    SystemKey key(window, k.time, k.type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers,
                  k.text, k.repeat, k.count);
    m_landing = true;
    QGuiApplicationPrivate::processWindowSystemEvent(&key);
    m_landing = false;
    if (!m_held.isEmpty()) postLanding();
  }

  QList<Box> m_boxes;
  QList<HeldKey> m_held;
  int m_level = 0;
  bool m_landing = false;
  bool m_posted = false;
  bool m_afterYield = false;
};

}  // namespace

void catchUpScreen() {
  if (!QCoreApplication::instance()) return;
  ++yielding;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (--yielding == 0)
    if (KeyHold* hold = KeyHold::existing()) hold->yielded();
}

BoxKeys::BoxKeys(QWidget& box) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) KeyHold::instance().boxShown(box);
}

BoxKeys::~BoxKeys() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) KeyHold::instance().boxGone();
}

int BoxKeys::held() {
  const KeyHold* hold = KeyHold::existing();
  return hold ? hold->held() : 0;
}

}  // namespace platform::ui
