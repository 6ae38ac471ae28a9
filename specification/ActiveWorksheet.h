#pragma once
// The worksheet an operation works on when its caller gives none: the active worksheet of the
// run's spreadsheet application, handed back to the caller's reference. Internal to
// specification/.

#include <optional>

#include "platform/spreadsheet/Worksheet.h"

namespace spec_sheet {

// oWorksheet itself when it names a worksheet; otherwise the active worksheet of frame::gExcel,
// which oWorksheet then holds. Throws platform::Error (91) when there is none.
xl::Worksheet Taken(std::optional<xl::Worksheet>& oWorksheet);

}  // namespace spec_sheet
