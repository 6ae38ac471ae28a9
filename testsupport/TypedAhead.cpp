#include "testsupport/TypedAhead.h"

#include <qpa/qwindowsysteminterface.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include "platform/ui/ScreenCatchUp.h"

namespace testsupport {

namespace {

// The key of a letter or digit: its upper-case code; Enter's, Tab's and Space's own.
int KeyOf(QChar c) {
  if (c == u'\r') return Qt::Key_Return;
  if (c == u'\t') return Qt::Key_Tab;
  return c.toUpper().unicode();
}

}  // namespace

void ClickAhead(QWindow* window, QPointF global) {
  using Queued = QWindowSystemInterface::AsynchronousDelivery;
  const QPointF local = window->mapFromGlobal(global);
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                   QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                   QEvent::MouseButtonRelease);
}

InputNotes::InputNotes(QString& notes) : m_notes(notes) { setFocusPolicy(Qt::StrongFocus); }

void InputNotes::keyPressEvent(QKeyEvent* event) { m_notes += event->text(); }

void InputNotes::mousePressEvent(QMouseEvent*) { m_notes += u'@'; }

void TypeAhead(QWindow* window, const QString& keys) {
  using Queued = QWindowSystemInterface::AsynchronousDelivery;
  for (const QChar c : keys) {
    if (c == u'@') {
      ClickAhead(window, window->mapToGlobal(QPointF(window->width() / 2.0, window->height() / 2.0)));
      continue;
    }
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, KeyOf(c), Qt::NoModifier,
                                                   QString(c));
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, KeyOf(c), Qt::NoModifier,
                                                   QString(c));
  }
}

void TakeTypedKeys() {
  QWindowSystemInterface::flushWindowSystemEvents();
  // The input held while the command ran lands once it is over, one key or click a pass.
  for (int pass = 0; pass < 1000 && platform::ui::heldInput() > 0; ++pass)
    QCoreApplication::sendPostedEvents();
}

QString TypedWhileWorking(const QString& keys, const std::function<void()>& command) {
  QString notes;
  InputNotes target(notes);
  target.setWindowTitle(QStringLiteral("keys typed ahead"));
  target.resize(160, 40);
  target.show();
  // The window's own showing is done before any key is typed.
  QCoreApplication::processEvents();
  TypeAhead(target.windowHandle(), keys);
  command();
  notes += u'|';
  TakeTypedKeys();
  return notes;
}

}  // namespace testsupport
