#pragma once
// Work that wipes and draws again what a worksheet shows (page marks with their borders, links,
// fonts): its writes count as changes while it runs, but when it ends with the sheet holding
// what it held before (store/SheetImage.h), a workbook that was saved when it began is saved
// again. A workbook only looked at stays unchanged however often its marks are drawn.
//
// The work writes on that sheet only (and what an edit of it rewrites elsewhere: formulas that
// refer to it, names); a change of another sheet made meanwhile would go unnoticed.

#include <memory>

#include "platform/spreadsheet/Worksheet.h"

namespace xl {

namespace store {
class SheetImage;
}

class SheetRedraw {
 public:
  explicit SheetRedraw(const Worksheet& sheet);
  ~SheetRedraw();
  SheetRedraw(const SheetRedraw&) = delete;
  SheetRedraw& operator=(const SheetRedraw&) = delete;

 private:
  Worksheet m_sheet;
  std::unique_ptr<store::SheetImage> m_before;  // none when the workbook was unsaved already
};

}  // namespace xl
