// Empty content rows inserted at the selection of a document worksheet in its data-entry
// layout, or the selected rows deleted; the page-boundary marks drawn again afterwards. The
// selection is the worksheet's own (its view), so the rows acted on are those of the sheet given.

#include <algorithm>
#include <vector>

#include "documents/ExcelOptimize.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ActivityLog.h"
#include "frame/Messages.h"
#include "frame/Refusals.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Window.h"
#include "specification/ActiveWorksheet.h"
#include "specification/SheetMarks.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;

namespace {

// The name column that new rows of a kind get left-aligned; 0 for the kinds without one.
qint32 LeftAlignedColumn(qint32 state) {
  const kinds::DocumentKind* kind = kinds::KindOfEntry(state);
  return kind ? kind->newRowLeftColumn : 0;
}

// The rows an insertion at the areas of `rows` makes: above each area as many rows as it has,
// each area pushed down by the rows inserted above it. For one area these are its own rows.
QString NewRowsAddress(const xl::Range& rows) {
  const xl::Range::Areas held = rows.areas();
  std::vector<xl::RangeRect> areas(held.begin(), held.end());
  std::sort(areas.begin(), areas.end(),
            [](const xl::RangeRect& a, const xl::RangeRect& b) { return a.top < b.top; });
  QStringList parts;
  int shift = 0;
  for (const xl::RangeRect& a : areas) {
    parts << QString::number(a.top + shift) + u':' + QString::number(a.bottom + shift);
    shift += a.rows();
  }
  return parts.join(u',');
}

}  // namespace

bool clsSpecification::RowsAddOrDel(std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                    bool bDelete) const {
  const xl::Worksheet ws = spec_sheet::Taken(oWorksheet);
  qint32 state = 0;
  bool isSpb = false, isOd = false;
  std::optional<xl::Worksheet> sheet = ws;
  const qint32 form = oOstrim.DocumIsForm(sheet, state, isSpb, isOd);
  if (form != 0) {
    if (const QString refusal = Commun::DataEntryRefusal(form, ws.name()); !refusal.isEmpty())
      Commun::ShowMessage(refusal);
    return false;
  }
  // The heading stays where it is: rows go and come only below it.
  qint32 headRows = 0, cFr = 0, cPr = 0, contentRows = 0;
  oOstrim.StateOfDocument(sheet, headRows, cFr, cPr, contentRows);
  const xl::Range selected = ws.view().selection().entireRow();
  for (const xl::RangeRect& area : selected.areas())
    if (area.top <= headRows) {
      Commun::ShowMessage(
          u"Строки добавляются и удаляются только под шапкой документа: выделите строки ниже строки %1."_s
              .arg(headRows));
      return false;
    }

  ExcelOptimizeScope bulk(ApplicationOf(ws));
  if (bDelete) {
    selected.deleteCells();
    Commun::WriteLog(u"Удалены строки из документа "_s + ws.name());
  } else {
    // The new rows: for a selection of one area the selection's own rows, which it keeps.
    const QString fresh = NewRowsAddress(selected);
    selected.insert(std::nullopt, xl::XlInsertFormatOrigin::FromRightOrBelow);
    const xl::Range rows = ws.range(fresh);
    if (const qint32 c = LeftAlignedColumn(state); c > 0)
      for (int a = 1; a <= rows.areasCount(); ++a)
        rows.area(a).columns(c).setHorizontalAlignment(xl::XlHAlign::Left);
    rows.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
    rows.setOrientation(0);
    rows.setRowHeight(clsOstrim::kContentRowHeight);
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
