#pragma once
// One row of a window's catalogue of controls: what a control is as built (before any load step
// touches it). A window's catalogue is a constant table of these rows in the window's order of
// controls; every load makes a fresh set of controls from it (windows/controls/ControlSet.h).
//
// Geometry is in twips, relative to the parent control (a frame, a picture box, the toolbar);
// a control without a parent lies on the window's client area below its toolbar. Colours are
// stored colours (frame/vb/Color.h); kDefaultColor leaves the kind's own.

#include <cstdint>
#include <optional>

#include "frame/attribs/Attribute.h"

namespace windows {

enum class Kind : std::uint8_t {
  Form,           // the window itself: caption, size, the click on its free surface
  Label,          // caption text
  TextBox,        // editable text, one line or several
  Button,         // command button
  PictureButton,  // small command button showing a picture
  CheckBox,       // 0 unticked, 1 ticked, 2 grey
  OptionButton,   // one of a group (same name, same parent): 1 chosen, 0 not
  ComboBox,       // list with an editable text
  DropDownList,   // list without an editable text
  ListBox,
  Frame,       // container of controls
  PictureBox,  // container of controls, or a picture
  Image,       // a picture stretched over the control
  SpinButton,  // vertical spin control
  Timer,
  Menu,  // menu bar entry, menu, submenu or menu item
  Toolbar,
  ToolButton,  // button of a toolbar, named by its key
  StatusBar,
  StatusPanel,  // panel of a status bar, its index from 1
  ImageCombo,   // combo box with pictures (built only for another host)
  ImageList,    // store of pictures (no widget)
  TabStrip,     // tabs over pages: items the tab captions, tool tip the tabs' tips joined by "|",
                // list index the chosen tab (the first as built); choosing a tab runs Click
};

// Flags of a row (several or'ed together).
enum Flag : std::uint32_t {
  kHidden = 1u << 0,       // not visible as built
  kDisabled = 1u << 1,     // not enabled as built
  kMultiLine = 1u << 2,    // text box of several lines
  kBorderless = 1u << 3,   // no border
  kLocked = 1u << 4,       // text box the user cannot edit
  kCentred = 1u << 5,      // text centred
  kRight = 1u << 6,        // text right-aligned
  kFramed = 1u << 7,       // label or image with a single border
  kSeparator = 1u << 8,    // menu or toolbar separator
  kCheckable = 1u << 9,    // menu item or tool button that carries a check mark
  kDropDown = 1u << 10,    // tool button with a drop-down of items (its children)
  kGraphical = 1u << 11,   // button or option button drawn with its back colour or picture
  kNoWidget = 1u << 12,    // in the model only: the window never shows it
  kBarCommand = 1u << 13,  // menu bar entry that is a command, not a menu
  kCancel = 1u << 14,      // the window's cancel button: Esc presses it
};

// The tag a row carries.
enum class TagRule : std::uint8_t {
  None,           // no tag
  FromAttribute,  // the field's attribute code when a default text exists for it, else "NODEF"
  Nodef,          // "NODEF"
  Lbl,            // "LBL"
  Text,           // the row's own text (tagText)
};

inline constexpr std::int32_t kDefaultColor = -1;

struct ControlDef {
  const char16_t* name = nullptr;
  std::int16_t index = -1;  // -1: no array member
  Kind kind = Kind::Label;
  const char16_t* parent = nullptr;  // nullptr: the window (menus: the menu bar)
  std::int16_t parentIndex = -1;     // the parent's index when it is a member of a control array
  const char16_t* text = nullptr;    // caption or text as built; picture buttons: the picture's key
  const char16_t* toolTip = nullptr;
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  std::uint32_t flags = 0;
  double fontSize = 0;  // points; 0: the window's
  std::int32_t backColor = kDefaultColor;
  std::int32_t foreColor = kDefaultColor;
  TagRule tag = TagRule::None;
  const char16_t* tagText = nullptr;            // TagRule::Text: the tag, e.g. the caption a command restores
  std::optional<attribs::Attribute> attribute;  // the attribute a field shows
  const char16_t* shortcut = nullptr;           // menu items: "Ctrl+L", "F5", "Shift+F5"
  const char16_t* items = nullptr;              // lists as built: the items joined by "|"
};

}  // namespace windows
