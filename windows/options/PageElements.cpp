// Tab 4 "П&Э" (fraOptions(3)): the list of elements: the title-block preview with the zone
// column, Picture1(1), and the box of the zone column chkBox(2) ("ZoneFields").

#include "frame/Settings.h"
#include "windows/options/OptionsControls.h"
#include "windows/options/OptionsPages.h"
#include "windows/options/PageKit.h"
#include "windows/options/frmOptions.h"

namespace windows::options {

namespace {

constexpr int kElementsPageIndex = 3;

constexpr ControlDef kElementsRows[] = {
    PageRow(kElementsPageIndex, u"Picture1", 1, Kind::Image, nullptr, 120, 720, 1275, 1515),
    PageRow(kElementsPageIndex, u"chkBox", 2, Kind::CheckBox, u"Графа \"&Зона\" в новом перечене элементов",
            1800, 1320, 3795, 315),
};

std::span<const ControlDef> ElementsControls() { return kElementsRows; }

void WireElements(frmOptions& dialog) { WireBox(dialog, 2); }

void FillElements(frmOptions& dialog) {
  Control& zone = dialog(u"chkBox", 2);
  LockAtLoading(zone);
  zone.setValue(frame::settings.ZoneFields ? 1 : 0);
  DrawPreviews(dialog);
}

}  // namespace

void ElementsBoxes(frmOptions& dialog) {
  dialog.Record(frame::settings.ZoneFields, Ticked(dialog(u"chkBox", 2)));
}

const OptionsPage& PageElements() {
  static const OptionsPage page{ElementsControls, WireElements, FillElements};
  return page;
}

}  // namespace windows::options
