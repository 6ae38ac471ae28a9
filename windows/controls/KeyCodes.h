#pragma once
// The numbers the key events of the controls carry (EventArgs, Control.h), named in one place:
// the key codes of KeyDown and KeyUp, the characters of KeyPress that type no letter, and the
// modifier bits of `shift`.

namespace windows::keys {

// Key codes. Enter, Backspace and Escape are also the characters KeyPress gives for them.
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
// F1; F2.. follow it.
inline constexpr int kF1 = 112;

// Modifier bits.
inline constexpr int kShiftBit = 1;
inline constexpr int kCtrlBit = 2;
inline constexpr int kAltBit = 4;

}  // namespace windows::keys
