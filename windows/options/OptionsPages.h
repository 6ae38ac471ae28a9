#pragma once
// The four pages of the settings dialog, one file each:
//   PageDesign.cpp    tab 1 "О&формление"   fraOptions(0)
//   PageTitle.cpp     tab 2 "&ОН"           fraOptions(1)
//   PageSpec.cpp      tab 3 "&Сп"           fraOptions(2)
//   PageElements.cpp  tab 4 "П&Э"           fraOptions(3)
// A page gives its controls' rows (the catalogue takes them in this order), wires their handlers
// once per opening, and fills its controls from the shared settings while the dialog loads
// (bLoading raised: the handlers do their display work only).
//
// A handler's shape: its display work first (also while loading), then, unless bLoading is
// raised, frmOptions::Record of the control's value for its setting, which sets the copy and
// the flag and enables or disables "&Принять" and "&OK".

#include <span>

#include "windows/controls/ControlDef.h"

class frmOptions;

namespace windows::options {

struct OptionsPage {
  std::span<const ControlDef> (*controls)();
  void (*wire)(frmOptions& dialog);
  void (*fill)(frmOptions& dialog);
};

const OptionsPage& PageDesign();
const OptionsPage& PageTitle();
const OptionsPage& PageSpec();
const OptionsPage& PageElements();

}  // namespace windows::options
