#pragma once
// Work that wipes and draws again what a worksheet shows (page marks with their borders, links,
// fonts): its writes count as changes while it runs, but when it ends with the sheet holding
// what it held before (store/SheetImage.h), a workbook that was saved when it began is saved
// again. A workbook only looked at stays unchanged however often its marks are drawn.
//
// The work writes on that sheet only (and what an edit of it rewrites elsewhere: formulas that
// refer to it, names); a change of another sheet made meanwhile would go unnoticed.
//
// What the work lays over a sheet only for the eye (an Overlay: the page marks) is left out when
// the sheet is judged, so drawing it where there was none, or taking it off, changes nothing
// either: a workbook saved without its marks opens unchanged, and one left with them stays so.

#include <QString>

#include <functional>
#include <memory>

#include "platform/spreadsheet/Worksheet.h"
#include "platform/spreadsheet/XlConstants.h"

namespace xl {

// Tells what of a sheet a redraw lays over it for the eye. Colours are numbers as Font.Color and
// Border.Color give them. A cell the overlay wrote is judged empty, a line it drew as none; an
// empty cell's font colour and shrinking to fit show nothing and are not judged, nor the format of
// an empty row below the last cell that has no fill and no lines.
struct Overlay {
  std::function<bool(const QString& text, long fontColor)> cell;
  std::function<bool(XlLineStyle style, XlBorderWeight weight, long color)> line;
};

namespace store {
class SheetImage;
}

class SheetRedraw {
 public:
  explicit SheetRedraw(const Worksheet& sheet, Overlay overlay = {});
  ~SheetRedraw();
  SheetRedraw(const SheetRedraw&) = delete;
  SheetRedraw& operator=(const SheetRedraw&) = delete;

 private:
  Worksheet m_sheet;
  Overlay m_overlay;
  std::unique_ptr<store::SheetImage> m_before;  // none when the workbook was unsaved already
};

}  // namespace xl
