#include "testsupport/TypedAhead.h"

#include <qpa/qwindowsysteminterface.h>

#include "platform/ui/ScreenCatchUp.h"
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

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

// The key of a letter or digit: its upper-case code; Enter's and Tab's own.
int KeyOf(QChar c) {
  if (c == u'\r') return Qt::Key_Return;
  if (c == u'\t') return Qt::Key_Tab;
  return c.toUpper().unicode();
}

}  // namespace

void TypeAhead(QWindow* window, const QString& keys) {
  using Queued = QWindowSystemInterface::AsynchronousDelivery;
  for (const QChar c : keys) {
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, KeyOf(c), Qt::NoModifier,
                                                   QString(c));
    QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, KeyOf(c), Qt::NoModifier,
                                                   QString(c));
  }
}

void TakeTypedKeys() {
  QWindowSystemInterface::flushWindowSystemEvents();
  // The keys held while a box stood land once the command is over, one a pass.
  for (int pass = 0; pass < 1000 && platform::ui::BoxKeys::held() > 0; ++pass) QCoreApplication::sendPostedEvents();
}

QString TypedWhileWorking(const QString& keys, const std::function<void()>& command) {
  QString notes;
  KeyNotes target(notes);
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
