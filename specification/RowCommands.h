#pragma once
// The commands of the module CommunOstrimAndMcad that renumber the positions of the current
// worksheet and add or delete rows at its selection: each runs the operation of the shared
// specification object (frame::gSpecification) on the current worksheet (frame::gActiveSheet,
// filled with the application's active worksheet when empty), or on the worksheet given, with
// the shared document object.
//
// A failure of the operation is shown ("RenumberItems:", "RowsAdd:" or "RowsDelete:", a line
// break and the description) and gives false, so a batch run ends with a failure code.

#include <optional>

#include "platform/spreadsheet/Worksheet.h"

namespace CommunOstrimAndMcad {

// Positions with the step 1; true when the worksheet was a specification it numbered.
bool RenumberItems();
// Empty content rows inserted at the selection; true when rows were inserted.
bool RowsAdd();
bool RowsAdd(const xl::Worksheet& worksheet);
// The selected rows deleted; true when rows were deleted.
bool RowsDelete();
bool RowsDelete(const xl::Worksheet& worksheet);

}  // namespace CommunOstrimAndMcad
