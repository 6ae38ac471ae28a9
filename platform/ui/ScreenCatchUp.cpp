#include "platform/ui/ScreenCatchUp.h"

#include <private/qguiapplication_p.h>
#include <qpa/qplatformnativeinterface.h>
#include <qpa/qwindowsysteminterface_p.h>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>

#include "platform/ui/OrphanedInput.h"

namespace platform::ui {

namespace {

using System = QWindowSystemInterfacePrivate;
using SystemEvent = System::WindowSystemEvent;

// Scopes that hold input (the screen catching up, a command's wait), nested, and the loop level
// the outermost was opened at.
int holding = 0;
int holdingLevel = 0;

InputDropNotice& DropNotice() {
  static InputDropNotice notice;
  return notice;
}

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

// The loop level input held now lands at: the running loop's, that of the command's caller (the
// main loop's for what runs before it, the program's start).
int CallerLevel() { return std::max(LoopLevel(), 1); }

// The window system's time now, on the clock of its input: the X server's on X (a round trip),
// else the clock Qt stamps the input of other window systems with.
quint32 WindowSystemNow() {
  if (QGuiApplication::platformName() == u"xcb")
    if (QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface())
      if (QScreen* screen = QGuiApplication::primaryScreen())
        return quint32(quintptr(native->nativeResourceForScreen("gettimestamp", screen)));
  return quint32(System::eventTime.elapsed());
}

// ---- the kinds of input the queue holds ----

// A kind of the window system's input: how to copy one (the window system deletes its own once
// handed on) and the window it is aimed at. Timed kinds carry the window system's time.
struct InputKind {
  System::EventType type;
  std::unique_ptr<SystemEvent> (*copy)(const SystemEvent&);
  QPointer<QWindow>& (*aimed)(SystemEvent&);
  bool timed;
};

template <class Event>
std::unique_ptr<SystemEvent> CopyOf(const SystemEvent& event) {
  return std::make_unique<Event>(static_cast<const Event&>(event));
}

template <class Event, class Owner, QPointer<QWindow> Owner::*window>
QPointer<QWindow>& AimOf(SystemEvent& event) {
  return static_cast<Event&>(event).*window;
}

template <class Event>
constexpr InputKind Timed(System::EventType type) {
  return {type, CopyOf<Event>, AimOf<Event, System::UserEvent, &System::UserEvent::window>, true};
}

// Input of other kinds (touch, tablets, gestures) does not come on this desk: it goes on unheld.
const InputKind kInputKinds[] = {
    Timed<System::KeyEvent>(System::Key),
    Timed<System::MouseEvent>(System::Mouse),
    Timed<System::WheelEvent>(System::Wheel),
    {System::Enter, CopyOf<System::EnterEvent>,
     AimOf<System::EnterEvent, System::EnterEvent, &System::EnterEvent::enter>, false},
    {System::Leave, CopyOf<System::LeaveEvent>,
     AimOf<System::LeaveEvent, System::LeaveEvent, &System::LeaveEvent::leave>, false},
    {System::Close, CopyOf<System::CloseEvent>,
     AimOf<System::CloseEvent, System::CloseEvent, &System::CloseEvent::window>, false},
    {System::ContextMenu, CopyOf<System::ContextMenuEvent>,
     AimOf<System::ContextMenuEvent, System::ContextMenuEvent, &System::ContextMenuEvent::window>, false},
};

const InputKind* KindOf(const SystemEvent& event) {
  const auto* kind = std::find_if(std::begin(kInputKinds), std::end(kInputKinds),
                                  [&](const InputKind& k) { return k.type == event.type; });
  return kind == std::end(kInputKinds) ? nullptr : kind;
}

const System::KeyEvent* KeyOf(const SystemEvent& event) {
  return event.type == System::Key ? static_cast<const System::KeyEvent*>(&event) : nullptr;
}

const System::MouseEvent* MouseOf(const SystemEvent& event) {
  return event.type == System::Mouse ? static_cast<const System::MouseEvent*>(&event) : nullptr;
}

// The pointer's place of a click or a wheel's turn: the window's and the screen's.
std::optional<std::pair<QPointF*, QPointF>> PlaceOf(SystemEvent& event) {
  if (event.type == System::Mouse) {
    auto& mouse = static_cast<System::MouseEvent&>(event);
    return std::pair{&mouse.localPos, mouse.globalPos};
  }
  if (event.type == System::Wheel) {
    auto& wheel = static_cast<System::WheelEvent&>(event);
    return std::pair{&wheel.localPos, wheel.globalPos};
  }
  return std::nullopt;
}

// Input the window system gave a popup menu (it takes the keyboard and the pointer while it is
// open) that has closed since goes where it would have gone without it: a key to the window the
// menu was opened from, a click to the window under the pointer.
void AimPastClosedPopup(SystemEvent& event, QPointer<QWindow>& aimed) {
  if (!aimed || aimed->isVisible() || aimed->type() != Qt::Popup) return;
  if (event.type == System::Key) {
    aimed = aimed->transientParent() ? aimed->transientParent() : QGuiApplication::focusWindow();
  } else if (const auto place = PlaceOf(event)) {
    aimed = QGuiApplication::topLevelAt(place->second.toPoint());
    if (aimed) *place->first = aimed->mapFromGlobal(place->second);
  }
}

// A key pressed (not a modifier held for the next) or a mouse button pressed: what the user counts
// as a key or a click made.
bool Made(const SystemEvent& event) {
  static const int modifiers[] = {Qt::Key_Shift,    Qt::Key_Control, Qt::Key_Meta,      Qt::Key_Alt,
                                  Qt::Key_AltGr,    Qt::Key_Super_L, Qt::Key_Super_R,   Qt::Key_Mode_switch,
                                  Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock};
  if (const auto* key = KeyOf(event))
    return key->keyType == QEvent::KeyPress &&
           std::find(std::begin(modifiers), std::end(modifiers), key->key) == std::end(modifiers);
  if (const auto* mouse = MouseOf(event))
    return mouse->buttonType == QEvent::MouseButtonPress || mouse->buttonType == QEvent::MouseButtonDblClick;
  return false;
}

// The pointer moving, entering or leaving a window: it lands with the input after it.
bool Passing(const SystemEvent& event) {
  if (const auto* mouse = MouseOf(event)) return mouse->buttonType == QEvent::MouseMove;
  return event.type == System::Enter || event.type == System::Leave;
}

// A key that types text (a letter, a digit, a sign, Space) without Ctrl, Alt or Meta: typed while
// a box stands, it belongs to the text being typed, not to the box, which no such key answers (a
// letter of a button's caption, or Space, would press it). Enter, Escape, Tab, the arrows and the
// keys with Alt are the box's.
bool IsText(const System::KeyEvent& key) {
  if (key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  if (key.unicode.isEmpty()) return false;
  return std::all_of(key.unicode.begin(), key.unicode.end(), [](QChar c) { return c.isPrint(); });
}

// ---- parts whose content moves ----

// Watches a part of a window (watchPlaces): the places of its content it showed last, each since
// when on the window system's clock, taken once its paint is done (the screen shows them then). A
// few are kept, enough for the layouts a command shows on its way (forming, then the sheet shown
// again); a click made before the oldest counts as made on content that moved.
class PlacesWatch final : public QObject {
 public:
  PlacesWatch(QWidget& part, std::function<Places()> places) : QObject(&part), m_places(std::move(places)) {
    part.installEventFilter(this);
    all().append(this);
  }
  ~PlacesWatch() override { all().removeAll(this); }

  // Whether what the part showed under a click made at `time` at `place` lies elsewhere now.
  bool movedSince(ulong time, QPoint place) const {
    const Shown* then = nullptr;
    for (const Shown& shown : m_shown)
      if (shown.since && qint32(quint32(time) - *shown.since) >= 0) then = &shown;
    return !then || then->places.at(place) != m_places().at(place);
  }

  // The watch of the part under a place of a window, or of a part it lies in, with the place in it.
  static std::pair<const PlacesWatch*, QPoint> at(const QWindow& window, QPointF place) {
    const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return {};
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->windowHandle() != &window) continue;
      QWidget* under = top->childAt(place.toPoint());
      for (const QWidget* w = under ? under : top; w; w = w->parentWidget())
        for (const PlacesWatch* watch : all())
          if (watch->parent() == w) return {watch, w->mapFrom(top, place.toPoint())};
    }
    return {};
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      Places places = m_places();
      if (m_shown.empty() || places.all != m_shown.back().places.all) {
        m_shown.push_back({std::move(places), std::nullopt, ++m_paints});
        if (m_shown.size() > kKept) m_shown.pop_front();
        QMetaObject::invokeMethod(
            this,
            [this, paint = m_paints] {
              for (Shown& shown : m_shown)
                if (shown.paint == paint) shown.since = WindowSystemNow();
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  static constexpr size_t kKept = 16;

  struct Shown {
    Places places;
    std::optional<quint32> since;
    quint64 paint;  // the paint that showed them
  };

  static QList<PlacesWatch*>& all() {
    static QList<PlacesWatch*> watches;
    return watches;
  }

  std::function<Places()> m_places;
  std::deque<Shown> m_shown;
  quint64 m_paints = 0;
};

// A press of a mouse button on a part whose content moved under it since the click was made.
bool MadeOnMovedPlaces(const SystemEvent& event, const QWindow* aimed) {
  const System::MouseEvent* mouse = MouseOf(event);
  if (!mouse || !aimed || !Made(event)) return false;
  const auto [watch, place] = PlacesWatch::at(*aimed, mouse->localPos);
  return watch && watch->movedSince(mouse->timestamp, place);
}

// ---- the queue ----

// Input held, with the loop level of the command's caller: it lands once the loop running is at
// that level or below.
struct Held {
  std::unique_ptr<SystemEvent> event;
  const InputKind* kind;
  int level;
};

// Sees every event of the window system before the application does: holds the input made while
// a command runs, and lands it once the command is over.
class InputQueue final : public QObject, public QWindowSystemEventHandler {
 public:
  // One for the application, made at the first command that holds input or box.
  static InputQueue& instance() {
    if (!one()) one() = new InputQueue(QCoreApplication::instance());
    return *one();
  }
  static InputQueue* existing() { return one(); }

  void boxShown(QWidget& box) {
    m_boxes.append({&box, std::nullopt, QGuiApplication::focusWindow(), CallerLevel()});
  }

  // Boxes close innermost first.
  void boxGone() {
    if (!m_boxes.isEmpty()) m_boxes.removeLast();
    if (!m_held.empty()) postLanding();
  }

  // The last scope holding input has ended: the command goes on, or is over.
  void holdEnded() {
    if (!m_held.empty()) postLanding();
  }

  int held() const { return int(m_held.size()); }

  // The keys and clicks held for `window` go; the pointer's moves, the window's own commands (a
  // combination with Ctrl, Alt or the logo key, a function key) and the rest stay.
  int drop(const QWindow* window) {
    const auto command = [](const System::KeyEvent& key) {
      return (key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
             (key.key >= Qt::Key_F1 && key.key <= Qt::Key_F35);
    };
    int dropped = 0;
    for (auto it = m_held.begin(); it != m_held.end();) {
      const System::KeyEvent* key = KeyOf(*it->event);
      const bool made = (key && !command(*key)) || (MouseOf(*it->event) && !Passing(*it->event));
      if (made && window && it->kind->aimed(*it->event) == window) {
        dropped += Made(*it->event);
        it = m_held.erase(it);
      } else {
        ++it;
      }
    }
    return dropped;
  }

  bool sendEvent(SystemEvent* event) override {
    if (const InputKind* kind = KindOf(*event)) {
      m_lastHeld = holds(*event, *kind);
      if (m_lastHeld) {
        hold(*event, *kind);
        return true;
      }
    }
    const bool sent = QWindowSystemEventHandler::sendEvent(event);
    if (event->type == System::Expose) noteShown();
    return sent;
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() != landingType()) return QObject::event(e);
    m_posted = false;
    if (mayLand()) land();
    // The next on the next pass. Not over yet (a box, a wait of the command, a window of its own
    // loop): a look again when that ends, or when an event loop is about to wait (waiting()).
    if (mayLand()) postLanding();
    return true;
  }

 private:
  struct Box {
    QPointer<QWidget> widget;
    std::optional<quint32> since;  // when it came on the screen
    QPointer<QWindow> before;      // the window that had the keyboard before it
    int level;                     // the loop level of the command that shows it
  };

  static QPointer<InputQueue>& one() {
    static QPointer<InputQueue> queue;
    return queue;
  }

  explicit InputQueue(QObject* parent) : QObject(parent) {
    System::installWindowSystemEventHandler(this);
    adoptOrphanedInput();
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
      connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &InputQueue::waiting);
  }
  ~InputQueue() override { System::removeWindowSystemEventhandler(this); }

  static QEvent::Type landingType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }

  void postLanding() {
    if (m_posted) return;
    m_posted = true;
    QCoreApplication::postEvent(this, new QEvent(landingType()));
  }

  // Every loop about to wait for events, the command's and any window's of its own: the held input
  // lands once it may. Nothing is posted or timed meanwhile, so a window that stands long (a dialog
  // opened by a landed key) leaves the program at rest.
  void waiting() {
    if (!m_posted && mayLand()) postLanding();
  }

  // Whether the input is held: made for no box that stands, while a command runs.
  bool holds(const SystemEvent& event, const InputKind& kind) {
    if (!m_boxes.isEmpty()) {
      const Box& box = m_boxes.last();
      // Answered, its command not yet going on: nothing lands inside it.
      if (!box.widget || !box.widget->isVisible()) return true;
      // The pointer entering a window, a close asked of it: with the input before it.
      if (!kind.timed) return m_lastHeld;
      if (olderThanBox(static_cast<const System::UserEvent&>(event).timestamp)) return true;
      const System::KeyEvent* key = KeyOf(event);
      return key && IsText(*key);
    }
    if (holding > 0) return true;
    // Behind input still held, unless a window of its own loop stands above its command.
    return !m_held.empty() && LoopLevel() <= heldLevel();
  }

  // A key aimed at a box, typed on as text (or after the box was answered), is aimed at the window
  // the box took the keyboard from.
  void hold(const SystemEvent& event, const InputKind& kind) {
    std::unique_ptr<SystemEvent> copy = kind.copy(event);
    if (event.type == System::Key) {
      QPointer<QWindow>& aimed = kind.aimed(*copy);
      for (const Box& box : m_boxes)
        if (aimed && box.widget && aimed == box.widget->windowHandle()) aimed = box.before;
    }
    const int level = !m_boxes.isEmpty() ? m_boxes.last().level : holding > 0 ? holdingLevel : CallerLevel();
    m_held.push_back({std::move(copy), &kind, level});
  }

  // The lowest loop level of the input held.
  int heldLevel() const {
    int level = m_held.front().level;
    for (const Held& h : m_held) level = std::min(level, h.level);
    return level;
  }

  // The box on the screen since now, once the window system has shown it.
  void noteShown() {
    if (m_boxes.isEmpty() || m_boxes.last().since) return;
    QWidget* box = m_boxes.last().widget;
    const QWindow* window = box ? box->windowHandle() : nullptr;
    if (window && window->isExposed()) m_boxes.last().since = WindowSystemNow();
  }

  // Made before the innermost box came on the screen (all input, until it has).
  bool olderThanBox(ulong time) {
    noteShown();
    const std::optional<quint32> since = m_boxes.last().since;
    return !since || qint32(quint32(time) - *since) < 0;
  }

  // The command that held the input is over: no box stands, nothing holds input, and the event
  // loop running is the one the command was called from.
  bool mayLand() const {
    return !m_held.empty() && m_boxes.isEmpty() && holding == 0 && !m_landing && LoopLevel() <= heldLevel();
  }

  // The first key or click held lands, with the pointer's moves before it, where it was aimed; a
  // window closed meanwhile gets nothing, nor does a part whose content moved under a click (nor
  // that window the keys and clicks after it). Once none is left, the keys and clicks dropped are
  // said.
  void land() {
    m_landing = true;
    while (!m_held.empty()) {
      const Held h = std::move(m_held.front());
      m_held.pop_front();
      QPointer<QWindow>& aimed = h.kind->aimed(*h.event);
      AimPastClosedPopup(*h.event, aimed);
      if (int* dropped = droppedAs(*h.event, aimed)) {
        if (Made(*h.event)) ++*dropped;
      } else {
        QGuiApplicationPrivate::processWindowSystemEvent(h.event.get());
      }
      if (!Passing(*h.event) || !m_boxes.isEmpty() || holding > 0) break;
    }
    m_landing = false;
    if (!m_held.empty()) return;
    m_movedUnder = nullptr;
    if (m_dropped == DroppedInput()) return;
    if (const InputDropNotice notice = DropNotice(); notice) notice(std::exchange(m_dropped, {}));
  }

  // The count an input held goes to when it is dropped; none when it lands. A press on a part whose
  // content moved starts dropping the keys and the buttons held for its window, a press that lands
  // ends it.
  int* droppedAs(const SystemEvent& event, const QPointer<QWindow>& aimed) {
    if (!event.nullWindow() && !(aimed && aimed->isVisible())) return &m_dropped.closed;
    if (MouseOf(event) && Made(event)) m_movedUnder = MadeOnMovedPlaces(event, aimed) ? aimed : nullptr;
    const bool typedOrPressed = KeyOf(event) || (MouseOf(event) && !Passing(event));
    if (typedOrPressed && m_movedUnder && aimed == m_movedUnder) return &m_dropped.moved;
    return nullptr;
  }

  QList<Box> m_boxes;
  std::deque<Held> m_held;
  DroppedInput m_dropped;
  QPointer<QWindow> m_movedUnder;  // the window whose input goes with a click on moved content
  bool m_landing = false;
  bool m_posted = false;
  bool m_lastHeld = false;
};

}  // namespace

void catchUpScreen() {
  if (!QCoreApplication::instance()) return;
  const HoldInput hold;
  QCoreApplication::processEvents();
}

HoldInput::HoldInput() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) InputQueue::instance();
  if (holding++ == 0) holdingLevel = CallerLevel();
}

HoldInput::~HoldInput() {
  if (--holding == 0)
    if (InputQueue* queue = InputQueue::existing()) queue->holdEnded();
}

BoxKeys::BoxKeys(QWidget& box) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) InputQueue::instance().boxShown(box);
}

BoxKeys::~BoxKeys() {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) InputQueue::instance().boxGone();
}

int heldInput() {
  const InputQueue* queue = InputQueue::existing();
  return queue ? queue->held() : 0;
}

void watchPlaces(QWidget& part, std::function<Places()> places) { new PlacesWatch(part, std::move(places)); }

int dropHeldInput(const QWidget& window) {
  InputQueue* queue = InputQueue::existing();
  return queue ? queue->drop(window.windowHandle()) : 0;
}

InputDropNotice setInputDropNotice(InputDropNotice notice) {
  return std::exchange(DropNotice(), std::move(notice));
}

}  // namespace platform::ui
