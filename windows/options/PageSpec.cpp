// Tab 3 "&Сп" (fraOptions(2)): the specification settings.
//
// Built so far: the approval-sheet note txtPageApprNote ("PageApprovalNote"), which Apply gives
// the stored note back. The page's other controls come with the page itself.

#include "frame/Settings.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/frmOptions.h"

namespace windows::options {

namespace {

constexpr int kPage = 2;

constexpr ControlDef kRows[] = {
    PageRow(kPage, u"txtPageApprNote", -1, Kind::TextBox, nullptr, 2340, 480, 1155, 675, kMultiLine),
};

std::span<const ControlDef> Controls() { return kRows; }

void Wire(frmOptions& dialog) {
  Control& note = dialog(u"txtPageApprNote");
  note.on(Event::Change, [&dialog, &note] {
    note.setToolTip(note.text());
    dialog.Record(frame::settings.PageApprovalNote, note.text());
  });
}

void Fill(frmOptions& dialog) { dialog(u"txtPageApprNote").setText(frame::settings.PageApprovalNote); }

}  // namespace

const OptionsPage& PageSpec() {
  static const OptionsPage page{Controls, Wire, Fill};
  return page;
}

}  // namespace windows::options
