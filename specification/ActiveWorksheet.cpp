#include "specification/ActiveWorksheet.h"

#include "frame/Refusals.h"
#include "frame/RunObjects.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/Application.h"

namespace spec_sheet {

xl::Worksheet Taken(std::optional<xl::Worksheet>& oWorksheet) {
  if (!oWorksheet || !oWorksheet->isValid()) {
    std::optional<xl::Worksheet> active;
    if (frame::gExcel) active = frame::gExcel->activeSheet();
    if (!active || !active->isValid() || !active->isWorksheet())
      throw platform::Error(Commun::NoWorksheetText(), 91);
    oWorksheet = active;
  }
  return *oWorksheet;
}

}  // namespace spec_sheet
