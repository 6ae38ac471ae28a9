#pragma once
// The toolkit's combo box as the program's windows use it. It tells when its list drops down
// (`droppingDown`), and while the list of an editable one is down it stays a box one types into:
// the dropped list takes the keyboard on a real display, so its keys are sorted here.
//   - the keys that edit a line (characters, Backspace, Delete, Left, Right, Home, End, and the
//     control keys of the clipboard) go to the text part, as if the list were not there;
//   - Up, Down, Page Up and Page Down move in the list; Enter then chooses the entry moved to,
//     and without such a move it is the text part's Enter (the typed text stands);
//   - Escape closes the list and is the text part's key, press and release, so a box that
//     answers Escape cancels; F4, Alt+Up and Alt+Down only close the list; Tab closes it and
//     moves on. None of these reaches a shortcut of the window (its cancel button, a menu key).
// A click on an entry chooses it, as before. A list dropped down while a mouse button is held (a
// click into a field opens it) stays down when that button is released. A press beside the
// dropped list, elsewhere in the box's window, closes the list and goes on to where it was made:
// a click into another field closes the list and puts the focus there, and a click on a button
// closes it and presses the button (its press and its release). An editable box that
// takes the focus from code or the keyboard has its whole text selected, so what is typed
// replaces it.

#include <QComboBox>

#include <functional>

class QKeyEvent;
class QMouseEvent;

namespace windows {

class ComboWidget : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> droppingDown;
  void showPopup() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  enum class Route { List, Choose, TextPart, Close, CloseAndTextPart, Escape };
  Route RouteOf(const QKeyEvent& key) const;
  // The key as the text part's own: its press (and for Escape its release) sent there.
  void ToTextPart(const QKeyEvent& key, bool withRelease);
  // A press beside the dropped list, in the box's window (not on the box itself): the list closes
  // and the window gets the press, so the widget there takes the focus as a click gives it, and
  // the press and the release of the click. False for any other press (the list's own handling).
  bool PassPressOn(QWidget& popup, const QMouseEvent& press);

  bool m_moved = false;           // a key moved in the list since it dropped down or text was typed
  bool m_escapeReleased = false;  // the release of an Escape already given to the text part
  bool m_buttonHeld = false;      // the list dropped down while a mouse button was held
};

}  // namespace windows
