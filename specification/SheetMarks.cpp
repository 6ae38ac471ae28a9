#include "specification/SheetMarks.h"

#include "documents/Ostrim.h"

namespace spec_marks {

void Remove(clsOstrim& oOstrim, const xl::Worksheet& oWorksheet) {
  Q_UNUSED(oOstrim);
  Q_UNUSED(oWorksheet);
}

void Redraw(clsOstrim& oOstrim, const xl::Worksheet& oWorksheet, bool withCodes) {
  Q_UNUSED(oOstrim);
  Q_UNUSED(oWorksheet);
  Q_UNUSED(withCodes);
}

}  // namespace spec_marks
