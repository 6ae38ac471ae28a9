#pragma once
// Lets the screen show what a running command has changed so far (paints, the wait cursor, the
// status text, timers and posted events). Keys and clicks wait until the command returns: a cell
// change runs such a command, and keys typed ahead during it must land afterwards, in their order,
// not in the middle of the change.
//
// A box that a command shows is the exception: the keys and clicks given until then go first to
// where they were aimed (deliverTypedAhead), so that none of them answers a box the user has not
// seen yet.

namespace platform::ui {

void catchUpScreen();

// Hands every key and click the window system holds for the program (all it has taken from the
// user so far) to the windows they were aimed at, in their order, with the window system's other
// events and the events posted meanwhile; timers and sockets wait.
void deliverTypedAhead();

}  // namespace platform::ui
