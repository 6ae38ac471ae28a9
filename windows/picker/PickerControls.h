#pragma once
// The catalogue of the controls of the database picker frmDB, in the window's order: the search
// row over the name list, the heading button and the two trees at the right, the count, the
// move-to-group combo and its repeat button, the entry fields (fraSect: format, designation,
// variant, approval sheet; picNaim: name, quantity, unit, note and the catalogue buttons), the
// notes panel in the same place, the close button, the status bar with its panels "status" and
// "db", and the menus. Each load makes a fresh set of controls from it.
//
// The two trees and the name list are drawn by the window itself (windows/picker/frmDB.h): their
// rows carry no widget of the binder (kNoWidget) and keep only their place.

#include <span>

#include "windows/controls/ControlDef.h"

namespace windows::picker {

std::span<const ControlDef> Catalogue();

inline constexpr int kWidth = 10600;   // outer width
inline constexpr int kHeight = 10725;  // outer height

}  // namespace windows::picker
