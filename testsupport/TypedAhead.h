#pragma once
// Keys typed while a command works, handed over as the window system hands over real ones: they
// wait in its queue until a pass of the event loop takes the user's input. A pass that lets only
// the screen catch up (paints, timers, posted events) leaves them waiting.

#include <QString>

#include <functional>

class QWindow;

namespace testsupport {

// Keys typed into a window as the window system hands them over: queued, each a press and a
// release, taken by the next pass of the event loop that takes the user's input. A letter or a
// digit is its own key; "\r" is Enter, "\t" is Tab.
void TypeAhead(QWindow* window, const QString& keys);
// The pass of the event loop that takes the user's input: whatever the window system still holds,
// and the keys held for a box of the command, in their order.
void TakeTypedKeys();

// Types `keys` (a press and a release each) into a window of its own, then runs `command`, then
// lets the event loop take the user's input. Gives the keys that window received, in order, with
// "|" where the command returned: "|ab" when the keys waited for it, "ab|" when the command let
// them in while it worked.
QString TypedWhileWorking(const QString& keys, const std::function<void()>& command);

}  // namespace testsupport
