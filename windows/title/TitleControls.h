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

// A control the Tab key stops at: its name and its index in a control array (-1: none).
struct TabStop {
  const char16_t* name;
  int index = -1;
};
// The order of the Tab key, round: the window opens with the focus on the designation. The
// window is read in bands: the approval-sheet box; the upper band, its rows on the left ("Проект",
// "Перв. прим.", the change row) before the general-data and variant boxes and the designation
// beside them; the lower band, the signature rows (name, then its date) before the name, the
// letter, the sheets and the organisation; the product lists, the extra fields, the command
// strip. The renew and PDF boxes of the dates, the clear buttons and the small insert buttons are
// left to the mouse, as are the document type and the sheet formats, which only show.
std::span<const TabStop> TabOrder();

// Places of the window's parts, in twips.
inline constexpr int kFullWidth = 11310;  // outer width of the full window
inline constexpr int kCompactWidth = 7917;
inline constexpr int kCompactHeight = 1400;
inline constexpr int kFrameFolded = 4360;  // extra fields hidden
inline constexpr int kFrameCustom = 5300;  // extra fields without the accounting row
inline constexpr int kFrameFull = 6135;    // extra fields with the accounting row

}  // namespace windows::title
