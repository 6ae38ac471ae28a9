#pragma once
// Input the X server gave a window the program has destroyed meanwhile. A popup menu holds the
// keyboard and the pointer while it is open: the keys typed and the clicks made over other windows
// go to it, also after its item was clicked while the program has not read that click yet (it
// works, or the machine is busy). The toolkit destroys the menu's window once it has read the click
// and drops what the X server gave that window; instead it goes where it would have gone without
// the menu: a key to the window that has the keyboard, the pointer's presses, releases and moves to
// the program's window under the pointer, at that place.

namespace platform::ui {

// Installs the filter that does it, once; on other window systems nothing.
void adoptOrphanedInput();

}  // namespace platform::ui
