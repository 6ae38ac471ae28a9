// Content rows of a document worksheet: in the data-entry layout every content row is 26 pt
// high. RowInsert adds one; DeleteRowsNot26 strips a formed document back to its content rows
// when it is disbanded.
//
// Which rows disbanding removes is read from the formed sheet before it changes anything
// (FormedReading.cpp): the rows forming laid, never a row that holds content, whatever height
// the user gave it. Every row that stays below the heading takes the content height, a hidden
// one shown again; the empty rows below the last one that shows anything (the padding of the
// last formed sheet) go, as the page marks take the empty rows below the content whenever they
// are taken off. Left there, they would go only at the next taking off of the marks, and a
// workbook saved after disbanding would change at its next look.
//
// A row number that a former wrote (an A3 register numbers every row of its sheets, the empty
// ones too) makes no content row: in a row with nothing else it is cleared, before a register is
// formed and when its heading is rebuilt, so that a register shortened after disbanding loses its
// empty sheets and the contents list does not count numbered empty rows to a section.

#include <algorithm>
#include <cmath>

#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

namespace {

bool ShowsNothing(const xl::CellValues& values, qint32 row) {
  if (row > values.rows()) return true;
  for (qsizetype c = 1; c <= values.cols(); ++c) {
    const xl::Value& v = values(row, c);
    if (!v.isEmpty() && !(v.isText() && v.text().isEmpty())) return false;
  }
  return true;
}

// A number, or a text of digits only: what a former writes as a row number.
bool IsRowNumber(const xl::Value& v) {
  if (v.isNumber()) return true;
  if (!v.isText()) return false;
  const QString t = v.text().trimmed();
  return !t.isEmpty() && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

void clsOstrim::RowInsert(const xl::Worksheet& oWorksheet, qint32 r, const QString& sFontName,
                          const std::optional<xl::Range>& oRng) {
  const auto target = [&] { return oRng ? oRng->rows(r) : oWorksheet.rows(r); };
  QString font = sFontName;
  if (font.isEmpty()) font = target().font().name();
  target().insert();
  // The range follows its cells; row r counted from its first row is the new, empty row.
  const xl::Range row = target();
  row.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
  row.setHorizontalAlignment(xl::XlHAlign::Left);
  row.setOrientation(0);
  row.setRowHeight(clsOstrim::kContentRowHeight);
  row.setVerticalAlignment(VerticAlignByUser());
  row.setWrapText(false);
  const xl::Font f = row.font();
  f.setBold(false);
  f.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
  if (!font.isEmpty()) f.setName(font);
  f.setSize(FontSizeByFontName(font, 12, 14, 16, 14, 0));
  f.setUnderline(xl::XlUnderlineStyle::None);
}

void clsOstrim::RowNumbersAloneCleared(const xl::Worksheet& ws, qint32 column, qint32 firstRow) {
  const xl::Range used = ws.usedRange();
  const qint32 last = used.row() + used.rowsCount() - 1;
  const qint32 lastColumn = used.column() + used.columnsCount() - 1;
  if (last < firstRow || lastColumn < column) return;
  const xl::CellValues values = ws.range(ws.cells(firstRow, 1), ws.cells(last, lastColumn)).cellValues();
  // Entries come row by row: a row's number stays a candidate until another cell of the row shows.
  const auto& entries = values.entries();
  for (size_t i = 0; i < entries.size();) {
    const qint32 row = entries[i].row;
    bool alone = true, number = false;
    for (; i < entries.size() && entries[i].row == row; ++i) {
      const xl::Value& v = entries[i].value;
      if (v.isText() && v.text().isEmpty()) continue;
      if (entries[i].column == column && IsRowNumber(v))
        number = true;
      else
        alone = false;
    }
    if (number && alone) ws.cells(firstRow + row - 1, column).clearContents();
  }
}

void clsOstrim::DeleteRowsNot26(qint32 nFirstRow, const std::vector<bool>& laid) {
  Commun::GuardWith(
      [](const QString& description) { Commun::ShowMessage(u"DeleteRowsNot26\r\n\r\n"_s + description); },
      false,
      [&] {
        if (!m_currentSheet) return false;
        const xl::Worksheet ws = *m_currentSheet;
        const xl::Range used = ws.usedRange();
        const qint32 bottom = std::max(used.row() + used.rowsCount() - 1, ws.lastCell().row());
        if (bottom < nFirstRow) return true;
        // Counted from row 1, so that row r of the sheet is row r of the table.
        const xl::CellValues values =
            ws.range(ws.cells(1, 1), ws.cells(bottom, std::max(1, used.column() + used.columnsCount() - 1)))
                .cellValues();
        const auto isLaid = [&](qint32 r) { return r < qint32(laid.size()) && laid[size_t(r)]; };

        // The last row that stays and shows anything, by its number once the laid rows are gone.
        qint32 lastShown = nFirstRow - 1;
        for (qint32 r = bottom; r >= nFirstRow; --r)
          if (!isLaid(r) && !ShowsNothing(values, r)) {
            qint32 above = 0;
            for (qint32 i = nFirstRow; i < r; ++i) above += isLaid(i) ? 1 : 0;
            lastShown = r - above;
            break;
          }

        // Bottom up, one deletion per run, so the row numbers above stay valid.
        qint32 kept = bottom;
        for (qint32 r = bottom; r >= nFirstRow;) {
          if (!isLaid(r)) {
            --r;
            continue;
          }
          qint32 top = r;
          while (top - 1 >= nFirstRow && isLaid(top - 1)) --top;
          ws.rows(QString::number(top) + u':' + QString::number(r))
              .deleteCells(xl::XlDeleteShiftDirection::ShiftUp);
          kept -= r - top + 1;
          r = top - 1;
        }
        if (kept > lastShown)
          ws.rows(QString::number(lastShown + 1) + u':' + QString::number(kept))
              .deleteCells(xl::XlDeleteShiftDirection::ShiftUp);
        if (lastShown >= nFirstRow) {
          const xl::Range rows = ws.rows(QString::number(nFirstRow) + u':' + QString::number(lastShown));
          rows.setHidden(false);
          rows.setRowHeight(clsOstrim::kContentRowHeight);
        }
        return true;
      });
}
