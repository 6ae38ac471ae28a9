// Empty content rows inserted at the selection of a document worksheet in its data-entry
// layout, or the selected rows deleted; the page-boundary marks drawn again afterwards. The
// selection is the worksheet's own (its view), so the rows acted on are those of the sheet given.

#include "documents/ExcelOptimize.h"
#include "documents/Ostrim.h"
#include "frame/ActivityLog.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Window.h"
#include "specification/ActiveWorksheet.h"
#include "specification/SheetMarks.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kContentRowHeight = 26;

// The name column that new rows of a kind get left-aligned; 0 for the kinds without one.
qint32 LeftAlignedColumn(const clsOstrim& oOstrim, qint32 state) {
  if (state == oOstrim.SPA_EDIT() || state == oOstrim.SPB_EDIT()) return 5;
  if (state == oOstrim.VPA_EDIT() || state == oOstrim.PE_EDIT()) return 2;
  if (state == oOstrim.PE_EDIT_Z()) return 3;
  return 0;
}

}  // namespace

bool clsSpecification::RowsAddOrDel(std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                    bool bDelete) const {
  const xl::Worksheet ws = spec_sheet::Taken(oWorksheet);
  qint32 state = 0;
  bool isSpb = false, isOd = false;
  std::optional<xl::Worksheet> sheet = ws;
  if (oOstrim.DocumIsForm(sheet, state, isSpb, isOd) != 0) return false;

  ExcelOptimizeScope bulk(ApplicationOf(ws));
  // The rows of the selection; after an insertion the selection keeps its address, so it then
  // holds the new rows.
  const QString address = ws.view().selection().entireRow().address();
  if (bDelete) {
    ws.range(address).deleteCells();
    Commun::WriteLog(u"Удалены строки из документа "_s + ws.name());
  } else {
    ws.range(address).insert(std::nullopt, xl::XlInsertFormatOrigin::FromRightOrBelow);
    const xl::Range rows = ws.range(address);
    if (const qint32 c = LeftAlignedColumn(oOstrim, state); c > 0)
      for (int a = 1; a <= rows.areasCount(); ++a)
        rows.area(a).columns(c).setHorizontalAlignment(xl::XlHAlign::Left);
    rows.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
    rows.setOrientation(0);
    rows.setRowHeight(kContentRowHeight);
    rows.setVerticalAlignment(oOstrim.VerticAlignByUser());
    rows.setWrapText(false);
    const xl::Font font = rows.font();
    font.setBold(false);
    font.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
    font.setUnderline(xl::XlUnderlineStyle::None);
    Commun::WriteLog(u"добавлены строки в документе "_s + ws.name());
  }
  spec_marks::Redraw(oOstrim, ws, false);
  bulk.end();
  return true;
}
