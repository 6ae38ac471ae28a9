#include "windows/binding/ComboWidget.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

namespace windows {

void ComboWidget::showPopup() {
  if (droppingDown) droppingDown();
  m_moved = false;
  m_buttonHeld = QGuiApplication::mouseButtons() != Qt::NoButton;
  QComboBox::showPopup();
  // Installed again so that they come first, before the list's own handling of its keys and of
  // the release that would close it.
  QWidget* popup = view()->parentWidget();
  for (QObject* watched : {static_cast<QObject*>(view()), static_cast<QObject*>(lineEdit()),
                           static_cast<QObject*>(popup)}) {
    if (!watched) continue;
    watched->removeEventFilter(this);
    watched->installEventFilter(this);
  }
}

void ComboWidget::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (isEditable() && lineEdit() && reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
      reason != Qt::ActiveWindowFocusReason)
    lineEdit()->selectAll();
}

ComboWidget::Route ComboWidget::RouteOf(const QKeyEvent& key) const {
  const bool alt = key.modifiers() & Qt::AltModifier;
  switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      return alt ? Route::Close : Route::List;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
      return Route::List;
    case Qt::Key_F4:
      return Route::Close;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return m_moved && view()->currentIndex().isValid() ? Route::Choose : Route::CloseAndTextPart;
    case Qt::Key_Escape:
      return Route::Escape;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return Route::CloseAndTextPart;
    default:
      return Route::TextPart;
  }
}

void ComboWidget::ToTextPart(const QKeyEvent& key, bool withRelease) {
  QKeyEvent copy(key.type(), key.key(), key.modifiers(), key.text(), key.isAutoRepeat(), key.count());
  QCoreApplication::sendEvent(lineEdit(), &copy);
  if (!withRelease) return;
  QKeyEvent release(QEvent::KeyRelease, key.key(), key.modifiers(), key.text());
  QCoreApplication::sendEvent(lineEdit(), &release);
}

bool ComboWidget::PassPressOn(QWidget& popup, const QMouseEvent& press) {
  const QPointF global = press.globalPosition();
  const QPoint at = global.toPoint();
  QWidget* own = window();
  if (popup.geometry().contains(at) || rect().contains(mapFromGlobal(at)) ||
      !own->rect().contains(own->mapFromGlobal(at)))
    return false;
  const QPointer<QWindow> handle = own->windowHandle();
  if (!handle) return false;
  // The list closes now and the press goes on to the window at once, before the release of the
  // button is handled: the window's own routing gives the focus as a click does and remembers the
  // widget pressed, so that the release goes there too, wherever the pointer grab of the list
  // still sends it. The toolkit would pass the press on by itself later (after the release of a
  // quick click) where it could grab the pointer for the list; it is told not to.
  popup.setAttribute(Qt::WA_NoMouseReplay);
  hidePopup();
  if (!handle) return true;
  const QPointF local = handle->mapFromGlobal(global);
  QMouseEvent again(QEvent::MouseButtonPress, local, local, global, press.button(), press.buttons(),
                    press.modifiers());
  QCoreApplication::sendEvent(handle, &again);
  return true;
}

bool ComboWidget::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == view()->parentWidget()) {
    // The release of the button that was held when the list dropped down is no click on it.
    if (type == QEvent::MouseButtonPress) {
      m_buttonHeld = false;
      if (PassPressOn(*view()->parentWidget(), static_cast<const QMouseEvent&>(*event))) return true;
    }
    if (type == QEvent::MouseButtonRelease && m_buttonHeld) {
      m_buttonHeld = QGuiApplication::mouseButtons() != Qt::NoButton;
      return true;
    }
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
      return QComboBox::eventFilter(watched, event);
  }
  if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::KeyRelease)
    return QComboBox::eventFilter(watched, event);
  const auto& key = static_cast<const QKeyEvent&>(*event);
  if (watched == lineEdit()) {
    // The release of an Escape the text part has had already (the list took its press).
    if (type == QEvent::KeyRelease && key.key() == Qt::Key_Escape && m_escapeReleased) {
      m_escapeReleased = false;
      return true;
    }
    if (type == QEvent::KeyPress) m_escapeReleased = false;
    return QComboBox::eventFilter(watched, event);
  }
  if (watched != view() || !lineEdit()) return QComboBox::eventFilter(watched, event);

  const Route route = RouteOf(key);
  if (route == Route::List || route == Route::Choose) {
    if (type == QEvent::KeyPress && route == Route::List) m_moved = true;
    return false;
  }
  switch (type) {
    case QEvent::ShortcutOverride:
      // The list's own key, never a shortcut of the window.
      event->accept();
      return true;
    case QEvent::KeyPress:
      m_escapeReleased = false;
      switch (route) {
        case Route::TextPart:
          m_moved = false;
          ToTextPart(key, false);
          break;
        case Route::Close:
          hidePopup();
          break;
        case Route::CloseAndTextPart:
          hidePopup();
          ToTextPart(key, false);
          break;
        case Route::Escape:
          hidePopup();
          ToTextPart(key, true);
          m_escapeReleased = true;  // its own release, when it comes, has been given
          break;
        default:
          break;
      }
      return true;
    default:  // the release
      if (route == Route::Escape && m_escapeReleased) {
        m_escapeReleased = false;
        return true;
      }
      if (route == Route::TextPart || route == Route::CloseAndTextPart) ToTextPart(key, false);
      return true;
  }
}

}  // namespace windows
