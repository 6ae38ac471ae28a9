/*
 * Paints a blinking caret over a focused read-only line edit. Gaining the focus or moving the
 * caret lights it and restarts the timer, each tick flips m_lit, and paintEvent draws from that
 * flag. An editable field is left to the toolkit's own caret.
 */
#include "windows/binding/LineWidget.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTimerEvent>

#include <algorithm>

namespace windows {

LineWidget::LineWidget(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { Light(); });
}

void LineWidget::Light() {
  if (!isReadOnly() || !hasFocus()) return;
  m_lit = true;
  // The flash time covers a full on and off cycle, so 1000 ms flips the caret every 500.
  const int half = QGuiApplication::styleHints()->cursorFlashTime() / 2;
  if (half > 0) m_blink.start(half, this);
  update();
}

void LineWidget::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  Light();
}

void LineWidget::focusOutEvent(QFocusEvent* event) {
  m_blink.stop();
  m_lit = false;
  QLineEdit::focusOutEvent(event);
  update();
}

void LineWidget::timerEvent(QTimerEvent* event) {
  // QLineEdit runs timers of its own, which must still reach it.
  if (event->timerId() != m_blink.timerId()) {
    QLineEdit::timerEvent(event);
    return;
  }
  // Stops the blinking if the field became editable while the timer ran.
  if (!isReadOnly() || !hasFocus()) {
    m_blink.stop();
    m_lit = false;
  } else {
    m_lit = !m_lit;
  }
  update();
}

void LineWidget::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!m_lit || !isReadOnly() || !hasFocus()) return;
  // The toolkit's caret rectangle is centred on the caret, as wide as the caret and some room.
  const QRect around = cursorRect();
  const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
  QPainter painter(this);
  painter.fillRect(QRect(around.center().x() - (width - 1) / 2, around.top(), width, around.height()),
                   palette().color(QPalette::Text));
}

}  // namespace windows
