#pragma once
// Lets the screen show what a running command has changed so far (paints, the wait cursor, the
// status text, timers and posted events). Keys and clicks wait until the command returns: a cell
// change runs such a command, and keys typed ahead during it must land afterwards, in their order,
// not in the middle of the change.
//
// A box that a command shows takes only the keys typed for it, once it is on the screen
// (BoxKeys). The keys older than the box (typed before the window system showed it, by the
// window system's clock of the keys) are held: none of them answers a box the user has not seen,
// and none lands inside the command that shows the box. So are the keys that type text (letters,
// digits, signs, without Ctrl or Alt) while it stands: they go on with the text being typed, and
// no letter presses a button of the box by its caption; the box takes Enter, Escape, Space, Tab,
// the arrows and Alt with a letter. The held keys land once the handler that showed the box has
// returned to the event loop it was called from (the outermost handler: nothing of the command is
// still running), in their order, in the window that has the keyboard then, before any key or
// click that came after them.

class QWidget;

namespace platform::ui {

void catchUpScreen();

// Open while a box (a modal window of its own event loop) stands on the screen for a command.
// Boxes nest: the innermost takes the keys typed once it is shown.
class BoxKeys {
 public:
  explicit BoxKeys(QWidget& box);
  ~BoxKeys();
  BoxKeys(const BoxKeys&) = delete;
  BoxKeys& operator=(const BoxKeys&) = delete;

  // The keys held so far and not yet landed (tests).
  static int held();
};

}  // namespace platform::ui
