#pragma once
// Lets the screen show what a running command has changed so far (paints, the wait cursor, the
// status text, timers and posted events). Keys and clicks wait until the command returns: a cell
// change runs such a command, and keys typed ahead during it must land afterwards, in their order,
// not in the middle of the change.

namespace platform::ui {

void catchUpScreen();

}  // namespace platform::ui
