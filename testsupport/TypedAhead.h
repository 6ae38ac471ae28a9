#pragma once
// Keys and clicks made while a command works, handed over as the window system hands over real
// ones: they wait in its queue until a pass of the event loop takes the user's input. A pass that
// lets only the screen catch up (paints, timers, posted events) leaves them waiting.

#include <QPointF>
#include <QString>
#include <QWidget>

#include <functional>

class QWindow;

namespace testsupport {

// A window that notes the input it is given, in order: the text of each key pressed, "@" for each
// mouse button pressed.
class InputNotes : public QWidget {
 public:
  explicit InputNotes(QString& notes);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QString& m_notes;
};

// Keys and clicks made in a window as the window system hands them over: queued, each a press and
// a release, taken by the next pass of the event loop that takes the user's input. A letter, a
// digit or a space is its own key; "\r" is Enter, "\t" is Tab; "@" is a click of the left button
// in the middle of the window.
void TypeAhead(QWindow* window, const QString& keys);
// A click of the left button given to a window with the pointer at a place of the screen: a window
// that has taken the pointer (a popup menu) is given the clicks made over other windows.
void ClickAhead(QWindow* window, QPointF global);
// The pass of the event loop that takes the user's input: whatever the window system still holds,
// and the input held for the command, in its order.
void TakeTypedKeys();

// Types `keys` (a press and a release each) into a window of its own, then runs `command`, then
// lets the event loop take the user's input. Gives the input that window received, in order, with
// "|" where the command returned: "|ab" when the keys waited for it, "ab|" when the command let
// them in while it worked.
QString TypedWhileWorking(const QString& keys, const std::function<void()>& command);

}  // namespace testsupport
