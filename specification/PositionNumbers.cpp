// Position numbers of a specification of variant A or B, in its data-entry or its formed layout:
// the items from the first section after "Документация" down to the row above "Комплекты" are
// numbered with a step; other content rows lose their position.

#include <algorithm>
#include <array>

#include "documents/ExcelOptimize.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ActivityLog.h"
#include "frame/Messages.h"
#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "specification/ActiveWorksheet.h"
#include "specification/SheetCells.h"
#include "specification/SheetMarks.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;
using namespace spec_cells;

namespace {

// The numbering of a layout and whether it is the data-entry one; none for a state without
// position numbers.
struct NumberedLayout {
  kinds::Numbering numbering;
  bool dataEntry;
};

std::optional<NumberedLayout> NumberedLayoutOf(qint32 state) {
  if (const kinds::DocumentKind* kind = kinds::KindOfEntry(state); kind && kind->numbering.isSet())
    return NumberedLayout{kind->numbering, true};
  if (const kinds::DocumentKind* kind = kinds::KindOfFormed(state); kind && kind->formedNumbering.isSet())
    return NumberedLayout{kind->formedNumbering, false};
  return std::nullopt;
}

// The headings looked for, Russian and English (the caption-language setting).
enum Heading { kFormat, kZone, kPosition, kDesignation, kName, kHeadings };
const std::array<std::array<QString, 2>, kHeadings> kCaptions = {{
    {u"Формат"_s, u"Size"_s},
    {u"Зона"_s, u"Zone"_s},
    {u"Поз."_s, u"Item"_s},
    {u"Обозначение"_s, u"Designation"_s},
    {u"Наименование"_s, u"Name"_s},
}};

const QString kDocumentationNaim = u"Документация"_s;
const QString kKits = u"Комплекты"_s;

// Content rows are 26 pt; heading rows, title blocks and stamps of a formed sheet are not.
bool IsContentHeight(double height) { return height >= 25 && height <= 27; }

// The columns of the headings in the heading row, left to right up to the last used column; a
// later equal cell replaces an earlier one; the search ends once all are found.
std::array<qint32, kHeadings> FindColumns(const xl::Worksheet& ws, qint32 headRow) {
  std::array<qint32, kHeadings> col{};
  const xl::Range used = ws.usedRange();
  const qint32 lastCol = used.column() + used.columnsCount() - 1;
  for (qint32 c = 1; c <= lastCol; ++c) {
    const QString t = CellText(ws, headRow, c);
    for (int h = 0; h < kHeadings; ++h)
      if (t == kCaptions[h][0] || t == kCaptions[h][1]) col[h] = c;
    if (std::all_of(col.begin(), col.end(), [](qint32 v) { return v > 0; })) break;
  }
  for (const Heading h : {kZone, kPosition, kName})
    if (col[h] == 0)
      throw platform::Error(
          u"Не найден заголовок столбца \"%1\" в строке %2"_s.arg(kCaptions[h][0]).arg(headRow), 1004);
  return col;
}

// Whether the row carries an item: its zone is filled, or its quantity is a number or differs
// across the quantity columns.
bool IsItemRow(const xl::Worksheet& ws, const kinds::Numbering& l, qint32 r, qint32 cZone) {
  if (!CellText(ws, r, cZone).isEmpty()) return true;
  const std::optional<QString> qty =
      ws.range(ws.cells(r, l.firstQuantity), ws.cells(r, l.lastQuantity)).text();
  if (!qty) return true;
  return !qty->isEmpty() && vb::IsNumeric(*qty);
}

}  // namespace

bool clsSpecification::RenumberItems(std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                     qint32 nStep) const {
  const xl::Worksheet ws = spec_sheet::Taken(oWorksheet);
  bool numbered = false;
  {
    ExcelOptimizeScope bulk(ApplicationOf(ws));
    const qint32 state = oOstrim.StateOfDocument(ws);
    if (const std::optional<NumberedLayout> layout = NumberedLayoutOf(state)) {
      const kinds::Numbering& l = layout->numbering;
      // The marks of the very sheet that is numbered, whichever sheet is active.
      if (layout->dataEntry) spec_marks::Redraw(oOstrim, ws, true);
      const std::array<qint32, kHeadings> col = FindColumns(ws, l.headRow);
      const qint32 cNa = col[kName], cPos = col[kPosition], cZone = col[kZone];

      const qint32 last = LastRow(ws);
      qint32 first = 0, end = 0;
      for (qint32 r = 2; r <= last; ++r) {
        const QString naim = CellText(ws, r, cNa);
        if (naim.isEmpty() || !Underlined(ws, r, cNa)) continue;
        if (first == 0 && naim != kDocumentationNaim) first = r + 1;
        if (first != 0 && naim == kKits) {
          end = r - 1;
          break;
        }
      }
      if (first == 0) first = l.firstRow;
      if (end == 0) end = last;

      qint32 counter = 1;
      for (qint32 r = first; r <= end; ++r) {
        if (!IsContentHeight(ws.rows(r).rowHeight())) continue;
        const xl::Range pos = ws.cells(r, cPos);
        if (vb::Like(Text(pos), u"[-—]"_s)) continue;
        if (IsItemRow(ws, l, r, cZone)) {
          if (nStep > 0)
            pos.setValueLiteral(QString::number(counter));
          else
            pos.clearContents();
          counter += nStep;
        } else {
          pos.clearContents();
        }
      }
      numbered = true;
    }
    bulk.end();
  }
  // The log holds what was done: a sheet left unchanged is said to the user, not logged.
  if (!numbered) {
    Commun::ShowMessage(u"Лист \"%1\" не является спецификацией: позиции не проставлены."_s.arg(ws.name()));
    return false;
  }
  Commun::WriteLog(u"проставлены номера позиций в спецификации "_s + ws.name());
  return true;
}
