#pragma once
// The builders of the rows of a window's catalogue of controls (windows/controls/ControlDef.h):
// a row by name, kind, parent, caption and place, and the small changes made to it (its index in
// a control array, its parent's index, tag, font size, colours, list items, menu shortcut).
// Every window's catalogue is one constant table of these rows.

#include "windows/controls/ControlDef.h"

namespace windows::rows {

constexpr ControlDef Make(const char16_t* name, Kind kind, const char16_t* parent, const char16_t* text,
                          int x, int y, int w, int h, std::uint32_t flags = 0,
                          const char16_t* tip = nullptr) {
  ControlDef d;
  d.name = name;
  d.kind = kind;
  d.parent = parent;
  d.text = text;
  d.toolTip = tip;
  d.left = x;
  d.top = y;
  d.width = w;
  d.height = h;
  d.flags = flags;
  return d;
}
constexpr ControlDef Indexed(ControlDef d, int index) {
  d.index = static_cast<std::int16_t>(index);
  return d;
}
// A control placed in the member `index` of its parent's control array.
constexpr ControlDef Under(ControlDef d, int index) {
  d.parentIndex = static_cast<std::int16_t>(index);
  return d;
}
constexpr ControlDef Tagged(ControlDef d, TagRule tag) {
  d.tag = tag;
  return d;
}
// A control whose tag is a text of its own (the caption a long command restores).
constexpr ControlDef TaggedText(ControlDef d, const char16_t* tag) {
  d.tag = TagRule::Text;
  d.tagText = tag;
  return d;
}
constexpr ControlDef Sized(ControlDef d, double points) {
  d.fontSize = points;
  return d;
}
constexpr ControlDef Colored(ControlDef d, std::int32_t back, std::int32_t fore = kDefaultColor) {
  d.backColor = back;
  d.foreColor = fore;
  return d;
}
// A list as built: its items joined by "|".
constexpr ControlDef Listing(ControlDef d, const char16_t* items) {
  d.items = items;
  return d;
}
constexpr ControlDef Menu(const char16_t* name, const char16_t* parent, const char16_t* text,
                          const char16_t* shortcut = nullptr, std::uint32_t flags = 0) {
  ControlDef d = Make(name, Kind::Menu, parent, text, 0, 0, 0, 0, flags);
  d.shortcut = shortcut;
  return d;
}
constexpr ControlDef Separator(const char16_t* name, const char16_t* parent, std::uint32_t flags = 0) {
  return Menu(name, parent, u"-", nullptr, kSeparator | flags);
}

}  // namespace windows::rows
