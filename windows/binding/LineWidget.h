#pragma once
// The toolkit's one-line text field as the program's windows use it: a locked field (read-only:
// the sheet number, the sheet count, the change number) still shows its blinking caret while it
// has the focus, where the toolkit draws none, so that the user sees where the keys go. The caret
// blinks at the desktop's rate, stands still while it moves, and stays lit where the desktop
// does not blink it.

#include <QBasicTimer>
#include <QLineEdit>

namespace windows {

class LineWidget : public QLineEdit {
 public:
  explicit LineWidget(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // The caret lit anew, the blink started again (while the field is read-only and focused).
  void Light();

  QBasicTimer m_blink;
  bool m_lit = false;
};

}  // namespace windows
