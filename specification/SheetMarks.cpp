#include "specification/SheetMarks.h"

#include "documents/Ostrim.h"
#include "frame/Settings.h"

namespace spec_marks {

void Remove(clsOstrim& oOstrim, const xl::Worksheet& oWorksheet) {
  qint32 cSpis = 0;
  oOstrim.PageSpliterDelete(oWorksheet, cSpis, 0);
}

void Redraw(clsOstrim& oOstrim, const xl::Worksheet& oWorksheet, bool withCodes) {
  qint32 pages = 0, sod = 0;
  oOstrim.PageSpliterUpdate(
      oWorksheet, false, pages, sod,
      withCodes ? std::optional<QStringList>(frame::settings.TypesDocsMad) : std::nullopt);
}

}  // namespace spec_marks
