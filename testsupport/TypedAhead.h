#pragma once
// Keys typed while a command works, handed over as the window system hands over real ones: they
// wait in its queue until a pass of the event loop takes the user's input. A pass that lets only
// the screen catch up (paints, timers, posted events) leaves them waiting.

#include <QString>

#include <functional>

namespace testsupport {

// Types `keys` (a press and a release each) into a window of its own, then runs `command`, then
// lets the event loop take the user's input. Gives the keys that window received, in order, with
// "|" where the command returned: "|ab" when the keys waited for it, "ab|" when the command let
// them in while it worked.
QString TypedWhileWorking(const QString& keys, const std::function<void()>& command);

}  // namespace testsupport
