#pragma once
// Lets the screen show what a running command has changed so far (paints, the wait cursor, the
// status text, timers and posted events), while the user's input waits for the command.
//
// Keys and clicks made while a command runs are one queue, in the order the window system took
// them (its clock of the input: the X server's on X). They are held while the command lets the
// screen catch up or waits (catchUpScreen, HoldInput), and so are those that come after held ones:
// a cell change runs such a command, and keys typed ahead during it land afterwards, in their
// order, not in the middle of the change. Held input lands once the command is over (no box
// stands, nothing holds input, the event loop running is the one the command was called from),
// one key or click a pass of the event loop, so that what one started (a cell's editor closed and
// the next opened) is done before the next; the pointer's moves go with the click after them.
// Each lands where it was aimed: a key in the window that had the keyboard when it was typed, a
// click in the window under the pointer, at its place. Input aimed at a window the command closed
// (unloaded, hidden or destroyed) is dropped, and the keys and clicks so dropped are counted to the
// run's notice (setInputDropNotice). So is a click on a part of a window whose content the command
// moved under the click (watchPlaces: a sheet's cells laid out anew), made before the part showed
// it there: what the user clicked is no longer at that place; the keys and clicks held after it for
// the same window go with it (they were made for what the click would have selected), until a
// click lands. While held input may not land (a box stands, or a dialog that a landed key opened),
// new input goes to that window; the held input waits, looked at again each time an event loop is
// about to wait: nothing is posted or timed meanwhile, and the program rests.
//
// A box that a command shows takes only the input made for it, once it is on the screen (BoxKeys).
// The keys and clicks older than the box (made before the window system showed it) are held with
// the rest: none of them answers a box the user has not seen. So are the keys that type text
// (letters, digits, signs and Space, without Ctrl or Alt) while it stands: they go on with the text
// being typed, in the window the box took the keyboard from, and no letter or space presses a
// button of the box; the box takes Enter, Escape, Tab, the arrows, Alt with a letter and clicks.

#include <QPoint>

#include <cstddef>
#include <functional>

class QWidget;

namespace platform::ui {

void catchUpScreen();

// While it lives, the command waits in an event loop of its own (a pause, a window waited for):
// the window toolkit's events run, the user's input is held as while the screen catches up.
class HoldInput {
 public:
  HoldInput();
  ~HoldInput();
  HoldInput(const HoldInput&) = delete;
  HoldInput& operator=(const HoldInput&) = delete;
};

// Open while a box (a modal window of its own event loop) stands on the screen for a command.
// Boxes nest: the innermost takes the input made once it is shown.
class BoxKeys {
 public:
  explicit BoxKeys(QWidget& box);
  ~BoxKeys();
  BoxKeys(const BoxKeys&) = delete;
  BoxKeys& operator=(const BoxKeys&) = delete;
};

// The keys, clicks and other input held so far and not yet landed (tests).
int heldInput();

// Drops the keys and clicks held for `window` (made into it while a command ran, not yet landed):
// the command has refused what they were made for. The window's own commands typed ahead (Ctrl, Alt
// or the logo key with a key, a function key) stay and land after the refusal. Returns how many
// were dropped; the run's notice says nothing of them (the command says why).
int dropHeldInput(const QWidget& window);

// Where the content of a part of a window lies, as the part shows it at a moment: `all` differs
// once anything of it lies elsewhere; `at` gives, for a place of the part, a value that differs once
// what lies there is another thing or lies elsewhere (another cell there, or the cell at another
// place). `at` keeps what it needs: it is asked after the content has moved.
struct Places {
  size_t all = 0;
  std::function<size_t(QPoint)> at;
};

// A part of a window whose content can lie at other places once a command has run (a sheet's
// cells laid out anew, scrolled, another sheet shown). `places` tells where the content lies now.
// A click held for the part lands when what lay under it, as the part showed its content when the
// click was made, lies at that place now (a column widened beside the cell clicked moves nothing
// under the click); a click made before the part showed any of the places it keeps is taken as
// made on content that moved. The watch lives as long as the part.
void watchPlaces(QWidget& part, std::function<Places()> places);

// The keys and clicks dropped: aimed at a window closed meanwhile, or made with a click on a part
// whose content moved (watchPlaces).
struct DroppedInput {
  int closed = 0;
  int moved = 0;
  bool operator==(const DroppedInput&) const = default;
};

// Called with the keys and clicks dropped once the held input has landed; the run says it in a
// status panel. None: nothing is said. Returns the previous one.
using InputDropNotice = std::function<void(const DroppedInput& dropped)>;
InputDropNotice setInputDropNotice(InputDropNotice notice);

}  // namespace platform::ui
