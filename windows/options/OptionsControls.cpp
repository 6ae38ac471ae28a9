#include "windows/options/OptionsControls.h"

#include <vector>

#include "windows/options/OptionsPages.h"

namespace windows::options {

namespace {

constexpr ControlDef Tabs(ControlDef d, const char16_t* captions) {
  d.items = captions;
  return d;
}

constexpr ControlDef PageFrame(int page) {
  // The first page lies in place as built; the others wait away from the window until the tab
  // strip shows them.
  return page == 0 ? OptionsRow(kPageFrame, page, Kind::Frame, nullptr, kPageLeft, kPageTop, kPageWidth,
                                kPageHeight)
                   : OptionsRow(kPageFrame, page, Kind::Frame, nullptr, kPageAway, kPageTop, kPageWidth,
                                kPageHeight, kDisabled);
}

constexpr ControlDef kWindow[] = {
    // The window's own surface: the dialog holds it and keeps it visible.
    OptionsRow(u"frmOptions", -1, Kind::Form, nullptr, 0, 0, kFormWidth, kFormHeight, kHidden),
    Tabs(OptionsRow(u"tsOptions", -1, Kind::TabStrip, nullptr, 120, 240, 12435, 7095, 0,
                    u"Оформление|Основная надпись|Спецификация|Перечень элементов"),
         u"О&формление|&ОН|&Сп|П&Э"),
    PageFrame(0),
    PageFrame(1),
    PageFrame(2),
    PageFrame(3),
};

constexpr ControlDef kButtons[] = {
    // Nothing is changed before the user changes it.
    OptionsRow(u"cmdOK", -1, Kind::Button, u"&OK", 8880, 7380, 1095, 375, kDisabled),
    OptionsRow(u"cmdCancel", -1, Kind::Button, u"Закрыть", 10080, 7380, 1095, 375, kCancel),
    OptionsRow(u"cmdApply", -1, Kind::Button, u"&Принять", 11280, 7380, 1095, 375, kDisabled),
};

}  // namespace

std::span<const ControlDef> Catalogue() {
  static const std::vector<ControlDef> rows = [] {
    std::vector<ControlDef> out(std::begin(kWindow), std::end(kWindow));
    for (const OptionsPage* page : {&PageDesign(), &PageTitle(), &PageSpec(), &PageElements()}) {
      const std::span<const ControlDef> own = page->controls();
      out.insert(out.end(), own.begin(), own.end());
    }
    out.insert(out.end(), std::begin(kButtons), std::end(kButtons));
    return out;
  }();
  return rows;
}

}  // namespace windows::options
