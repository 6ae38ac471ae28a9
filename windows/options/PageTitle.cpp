// Tab 2 "&ОН" (fraOptions(1)): the title-block settings (the changed-sheet value, the employee
// lists, the developer's logo and the customer's mark, the organisation code).
//
// The page's controls come with the page itself; until then it is empty.

#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/frmOptions.h"

namespace windows::options {

namespace {

std::span<const ControlDef> Controls() { return {}; }
void Wire(frmOptions&) {}
void Fill(frmOptions&) {}

}  // namespace

const OptionsPage& PageTitle() {
  static const OptionsPage page{Controls, Wire, Fill};
  return page;
}

}  // namespace windows::options
