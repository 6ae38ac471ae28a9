#pragma once
// The catalogue of the controls of the settings dialog frmOptions, in the window's order: the
// window, the tab strip tsOptions with its four page frames fraOptions(0..3), the controls of the
// four pages (each page's rows in its own file, windows/options/Page*.cpp), and the buttons
// "&OK", "Закрыть" (the cancel button: Esc presses it) and "&Принять" under the tabs.
//
// Places in twips; a page's controls lie in its frame (parent "fraOptions", parent index the
// page's number - 1).

#include <span>

#include "windows/controls/CatalogueRows.h"
#include "windows/controls/ControlDef.h"

namespace windows::options {

std::span<const ControlDef> Catalogue();

// The pages, in tab order: tab n shows fraOptions(n - 1).
inline constexpr int kPageCount = 4;
inline constexpr const char16_t* kPageFrame = u"fraOptions";

// Places of the window's parts.
inline constexpr int kFormWidth = 12800, kFormHeight = 8300;
inline constexpr int kPageLeft = 240, kPageTop = 540, kPageWidth = 12135, kPageHeight = 6585;
inline constexpr int kPageAway = -20000;  // left of a page that is not shown

// One row of the catalogue: a control on the window's surface.
constexpr ControlDef OptionsRow(const char16_t* name, int index, Kind kind, const char16_t* text, int x,
                                int y, int w, int h, std::uint32_t flags = 0, const char16_t* tip = nullptr) {
  return rows::Indexed(rows::Make(name, kind, nullptr, text, x, y, w, h, flags, tip), index);
}

// The row of a control inside another control (a frame of a page).
constexpr ControlDef Inside(ControlDef d, const char16_t* parent, int parentIndex = -1) {
  d.parent = parent;
  d.parentIndex = static_cast<std::int16_t>(parentIndex);
  return d;
}

// One row of a page: a control in the page frame `page` (0 to 3).
constexpr ControlDef PageRow(int page, const char16_t* name, int index, Kind kind, const char16_t* text,
                             int x, int y, int w, int h, std::uint32_t flags = 0,
                             const char16_t* tip = nullptr) {
  return Inside(OptionsRow(name, index, kind, text, x, y, w, h, flags, tip), kPageFrame, page);
}

// One row of a page's control inside a frame of that page (`frameIndex` -1: the frame has no
// index).
constexpr ControlDef FrameRow(const char16_t* frame, int frameIndex, const char16_t* name, int index,
                              Kind kind, const char16_t* text, int x, int y, int w, int h,
                              std::uint32_t flags = 0, const char16_t* tip = nullptr) {
  return Inside(OptionsRow(name, index, kind, text, x, y, w, h, flags, tip), frame, frameIndex);
}

}  // namespace windows::options
