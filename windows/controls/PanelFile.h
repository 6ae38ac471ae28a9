#pragma once
// A status panel whose tool tip names a file (the database file in the title-block window and
// the database picker): a click on it opens that file with the desktop's associated program.

#include "windows/controls/Control.h"

namespace Commun {

// Only for an administrator (frame::gIsAdmin), and only when the tool tip names an existing
// file; otherwise nothing happens.
void OpenPanelFile(const windows::Control& panel);

}  // namespace Commun
