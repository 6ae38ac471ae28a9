#include "testsupport/TypedAhead.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace testsupport {

namespace {

// A window that notes the text of each key it is given.
class KeyNotes : public QWidget {
 public:
  explicit KeyNotes(QString& notes) : m_notes(notes) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void keyPressEvent(QKeyEvent* event) override { m_notes += event->text(); }

 private:
  QString& m_notes;
};

// The key of a letter or digit: its upper-case code.
int KeyOf(QChar c) { return c.toUpper().unicode(); }

}  // namespace

QString TypedWhileWorking(const QString& keys, const std::function<void()>& command) {
  QString notes;
  KeyNotes target(notes);
  target.setWindowTitle(QStringLiteral("keys typed ahead"));
  target.resize(160, 40);
  target.show();
  // The window's own showing is done before any key is typed.
  QCoreApplication::processEvents();
  QWindow* window = target.windowHandle();
  for (const QChar c : keys) {
    using Queued = QWindowSystemInterface::AsynchronousDelivery;
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, KeyOf(c), Qt::NoModifier, QString(c));
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, KeyOf(c), Qt::NoModifier,
                                                   QString(c));
  }
  command();
  notes += u'|';
  // The pass of the event loop that takes the user's input: whatever the window system still
  // holds, in its order.
  QWindowSystemInterface::flushWindowSystemEvents();
  return notes;
}

}  // namespace testsupport
