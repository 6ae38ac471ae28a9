#pragma once
// The catalogue of the controls of the title-block window frmTitle1, in the window's order of
// controls: every control with its name, caption, tag, tool tip, flags and its place as built,
// the arrangement of the title block of a text document (ESKD form 2). Each load of the window
// makes a fresh set of controls from it (windows/controls/ControlSet.h).
//
// The title block (frame fraTitle1, 11220 twips wide): the approval-sheet box top left; down the
// left the rows "Проект", "Перв. прим.", the change row over its headings, "Разраб.", "Пров.",
// the free row, "Н. контр.", "Утв." (name, date, renew box and PDF box each; the clear buttons at
// the window's left edge); in the middle the designation frame level with "Перв. прим." and the
// name from "Разраб." down, the document type in its lower part; at the right "Лит.", "Лист",
// "Листов" over their values and the organisation below them. Under the rows the supplier and
// technology boxes; then the extra fields: the field above the title block, the customer's mark
// and the customer fields (shown at the frame heights 5300 and 6135), and the accounting row
// (shown at 6135 only). The command strip fraCmd follows the frame.
//
// The controls the window never shows with this host stay in the catalogue; those that carry no
// value have no widget (kNoWidget).

#include <span>

#include "windows/controls/ControlDef.h"

namespace windows::title {

std::span<const ControlDef> Catalogue();

// Places of the window's parts, in twips.
inline constexpr int kFullWidth = 11310;  // outer width of the full window
inline constexpr int kCompactWidth = 7917;
inline constexpr int kCompactHeight = 1400;
inline constexpr int kFrameFolded = 4360;  // extra fields hidden
inline constexpr int kFrameCustom = 5300;  // extra fields without the accounting row
inline constexpr int kFrameFull = 6135;    // extra fields with the accounting row

}  // namespace windows::title
