#pragma once
// The page-boundary marks around a change of rows: removed once before, drawn once after.
// Internal to specification/.

#include "platform/spreadsheet/Worksheet.h"

class clsOstrim;

namespace spec_marks {

// Removes the marks of a data-entry worksheet (the heading rows taken from its kind).
void Remove(clsOstrim& oOstrim, const xl::Worksheet& oWorksheet);
// Draws the marks again, without carry-over of records; withCodes hands on the list of document
// codes of the setting "TypesDocsMad".
void Redraw(clsOstrim& oOstrim, const xl::Worksheet& oWorksheet, bool withCodes = true);

}  // namespace spec_marks
