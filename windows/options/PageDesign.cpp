// Tab 1 "О&формление" (fraOptions(0)): the general design settings.
//
// Built so far: the title-block preview Picture1(0) and the box of the change-registration sheet
// chkBox(4) ("AddLR"). The page's other controls, their display work and the edition locks
// come with the page itself.

#include "frame/Settings.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/frmOptions.h"

namespace windows::options {

namespace {

constexpr int kPage = 0;

constexpr ControlDef kRows[] = {
    PageRow(kPage, u"Picture1", 0, Kind::PictureBox, nullptr, 120, 720, 1275, 1515),
    PageRow(kPage, u"chkBox", 4, Kind::CheckBox, u"Добавлять &лист регистрации изменений (ЛР)", 1800, 240,
            3855, 255, 0, u"Добавлять ЛР когда количество листов в документе больше двух"),
};

std::span<const ControlDef> Controls() { return kRows; }

void Wire(frmOptions& dialog) {
  Control& addLR = dialog(u"chkBox", 4);
  addLR.on(Event::Click, [&dialog, &addLR] { dialog.Record(frame::settings.AddLR, addLR.value() == 1); });
}

void Fill(frmOptions& dialog) { dialog(u"chkBox", 4).setValue(frame::settings.AddLR ? 1 : 0); }

}  // namespace

const OptionsPage& PageDesign() {
  static const OptionsPage page{Controls, Wire, Fill};
  return page;
}

}  // namespace windows::options
