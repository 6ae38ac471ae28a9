#pragma once
// Horizontal and vertical page breaks as the spreadsheet shows them: the manual breaks and the
// automatic ones the paginator places, inside the printed area, in sheet order. A break stands
// before its row (horizontal) or column (vertical).
//
// - Location set moves the break to the given cell's row or column as a manual break.
// - Delete removes a manual break; deleting an automatic one fails, as in the spreadsheet.
// - DragOff removes a manual break; on an automatic one it lowers the page setup's zoom (or the
//   fit-to pages count) until that break is gone, as dragging it off the page does.

#include <optional>
#include <vector>

#include "platform/spreadsheet/Worksheet.h"

namespace xl {

class PageBreak {
 public:
  PageBreak(Worksheet sheet, bool horizontal, int position, bool manual)
      : m_sheet(std::move(sheet)), m_horizontal(horizontal), m_position(position), m_manual(manual) {}

  XlPageBreak type() const { return m_manual ? XlPageBreak::Manual : XlPageBreak::Automatic; }
  int position() const { return m_position; }  // the row (column) the break stands before
  Range location() const;
  void setLocation(const Range& cell) const;
  void deleteBreak() const;
  void dragOff(XlDirection direction, int regionIndex) const;

 private:
  Worksheet m_sheet;
  bool m_horizontal;
  int m_position;
  bool m_manual;
};

class PageBreaks {
 public:
  PageBreaks(Worksheet sheet, bool horizontal) : m_sheet(std::move(sheet)), m_horizontal(horizontal) {}

  int count() const;
  // From 1; throws platform::Error (9) for an index the sheet does not have.
  PageBreak item(int index) const;
  // Every break, in order, from one pagination (item(1) to item(count())).
  std::vector<PageBreak> all() const;
  // A manual break before the given cell's row (column).
  PageBreak add(const Range& before) const;

 private:
  Worksheet m_sheet;
  bool m_horizontal;
};

}  // namespace xl
