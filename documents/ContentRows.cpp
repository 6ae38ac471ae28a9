// Content rows of a document worksheet: in the data-entry layout every content row is 26 pt
// high. RowInsert adds one; DeleteRowsNot26 strips a formed document back to its content rows
// when it is disbanded.
//
// Which rows disbanding removes (this is the one place that decides it): the rows forming laid,
// never a row that holds content, whatever height the user gave it. Height alone cannot tell
// the two apart: a title block, a stamp or a page head holds values as well, and a content row
// may have been made taller, shorter or hidden. So the formed layout is read by its sheets, each
// of which ends in the row of its "Копировал" caption ("Copied" with English captions):
//
//   - A document formed on A4 sheets, or an A3 register: the first sheet's rows up to that row
//     under its table (the fields above the title block, the title block, the row under the
//     frame: 13 rows on A4, 12 on A3) are laid. A further sheet whose first rows repeat the
//     heading (row 1 on A4, rows 1 and 2 on A3) is a content sheet: those head rows and its five
//     stamp rows up to its end are laid. From the first sheet that is no content sheet (the
//     change-registration sheet, the title page, which forming puts last) every row is laid.
//   - A group specification, as disbanding hands it over (its side fields gone, its heading back
//     in rows 1 to 6): the first sheet's 15 rows up to that row (the heading rows moved below the
//     table, the title block, the row under the frame) are laid. A further sheet whose third row
//     repeats the heading of row 1 is a content sheet: its four head rows (side fields and
//     heading) and its five stamp rows are laid. The 39 rows of the change-registration sheet
//     after the last sheet, when they hold its title, are laid.
//   - Any other formed layout, and one whose captions are gone: a row is laid when its height is
//     more than 0.4 pt off the content height (a hidden row is not) and it shows nothing. Laid
//     rows that hold values then stay, rather than content being lost.
//
// Every row that stays below the heading takes the content height, a hidden one shown again; the
// empty rows below the last one that shows anything (the padding of the last formed sheet) go,
// as the page marks take the empty rows below the content whenever they are taken off. Left
// there, they would go only at the next taking off of the marks, and a workbook saved after
// disbanding would change at its next look.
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

constexpr float kHeightTolerance = 0.4f;

// The laid rows of the sheets of a formed layout.
struct SheetRows {
  qint32 firstSheet;   // the first sheet's rows up to and including the row under the frame
  qint32 head;         // the head rows of a further sheet
  qint32 headingAt;    // the first of them that repeats the heading (0: the first)
  qint32 headingRows;  // how many heading rows, from row 1, it repeats
  qint32 stamp;        // the stamp of a further sheet up to and including the row under the frame
  qint32 columns;      // the columns a heading copy repeats
  // The sheet after the last sheet, laid when one of its rows holds its title (0: none; any
  // sheet after the content sheets is laid when it is no content sheet).
  qint32 trailingRows;
  const char16_t* trailingTitle;
};
// A4: C:Z of the formed sheet are A:X once the side columns are gone; an A3 register's C:AT are
// A:AR. The group specification: the grid A:AE without the project-index column.
constexpr SheetRows kA4Rows{13, 1, 0, 1, 5, 24, 0, nullptr};
constexpr SheetRows kA3Rows{12, 2, 0, 2, 5, 44, 0, nullptr};
constexpr SheetRows kGroupRows{15, 4, 2, 1, 5, 30, 39, u"Лист регистрации изменений"};

bool IsContentHeight(double h) {
  return h > 0 && std::abs(h - clsOstrim::kContentRowHeight) <= kHeightTolerance;
}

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

bool IsSheetEnd(const xl::CellValues& values, qint32 row) {
  for (qsizetype c = 1; c <= values.cols(); ++c) {
    const xl::Value& v = values(row, c);
    if (v.isText() && (v.text() == u"Копировал"_s || v.text() == u"Copied"_s)) return true;
  }
  return false;
}

// Whether the rows from `row` repeat the heading rows from row 1 in their first `columns`
// columns, as the head of a content sheet does.
bool RepeatsHeading(const xl::CellValues& values, qint32 row, qint32 rows, qint32 columns) {
  if (row + rows - 1 > values.rows()) return false;
  bool any = false;
  for (qint32 h = 0; h < rows; ++h)
    for (qsizetype c = 1; c <= std::min<qsizetype>(columns, values.cols()); ++c) {
      if (!(values(row + h, c) == values(1 + h, c))) return false;
      any = any || !values(1 + h, c).isEmpty();
    }
  return any;
}

bool Holds(const xl::CellValues& values, qint32 row, const QString& text) {
  if (row > values.rows()) return false;
  for (qsizetype c = 1; c <= values.cols(); ++c)
    if (values(row, c).isText() && values(row, c).text() == text) return true;
  return false;
}

// The laid rows of a document formed in sheets of that layout, from `first` down to `bottom`;
// empty when no sheet end is found.
std::vector<bool> LaidBySheets(const xl::CellValues& values, qint32 first, qint32 bottom,
                               const SheetRows& layout) {
  std::vector<qint32> ends;
  for (qint32 r = first; r <= std::min<qint32>(bottom, qint32(values.rows())); ++r)
    if (IsSheetEnd(values, r)) ends.push_back(r);
  if (ends.empty()) return {};
  std::vector<bool> laid(size_t(bottom) + 1, false);
  const auto lay = [&](qint32 from, qint32 to) {
    for (qint32 r = std::max(from, first); r <= std::min(to, bottom); ++r) laid[size_t(r)] = true;
  };
  lay(ends.front() - layout.firstSheet + 1, ends.front());
  for (size_t j = 1; j < ends.size(); ++j) {
    const qint32 head = ends[j - 1] + 1;
    if (!RepeatsHeading(values, head + layout.headingAt, layout.headingRows, layout.columns)) {
      lay(head, bottom);
      return laid;
    }
    lay(head, head + layout.head - 1);
    lay(ends[j] - layout.stamp + 1, ends[j]);
  }
  if (layout.trailingTitle) {
    const qint32 after = ends.back() + 1;
    for (qint32 r = after; r < after + layout.trailingRows; ++r)
      if (Holds(values, r, QString::fromUtf16(layout.trailingTitle))) {
        lay(after, after + layout.trailingRows - 1);
        break;
      }
  }
  return laid;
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

void clsOstrim::DeleteRowsNot26(qint32 nFirstRow, qint32 nFormedState) {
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

        std::vector<bool> laid;
        if (const kinds::DocumentKind* kind = kinds::KindOfFormed(nFormedState)) {
          if (kind->former == kinds::Former::A4) laid = LaidBySheets(values, nFirstRow, bottom, kA4Rows);
          if (kind->former == kinds::Former::A3) laid = LaidBySheets(values, nFirstRow, bottom, kA3Rows);
          if (kind->former == kinds::Former::GroupSpecification)
            laid = LaidBySheets(values, nFirstRow, bottom, kGroupRows);
        }
        if (laid.empty()) {
          laid.assign(size_t(bottom) + 1, false);
          for (qint32 r = nFirstRow; r <= bottom; ++r) {
            const double h = ws.rows(r).rowHeight();
            laid[size_t(r)] = h > 0 && !IsContentHeight(h) && ShowsNothing(values, r);
          }
        }

        // The last row that stays and shows anything, by its number once the laid rows are gone.
        qint32 lastShown = nFirstRow - 1;
        for (qint32 r = bottom; r >= nFirstRow; --r)
          if (!laid[size_t(r)] && !ShowsNothing(values, r)) {
            lastShown = r - qint32(std::count(laid.begin() + nFirstRow, laid.begin() + r, true));
            break;
          }

        // Bottom up, one deletion per run, so the row numbers above stay valid.
        qint32 kept = bottom;
        for (qint32 r = bottom; r >= nFirstRow;) {
          if (!laid[size_t(r)]) {
            --r;
            continue;
          }
          qint32 top = r;
          while (top - 1 >= nFirstRow && laid[size_t(top - 1)]) --top;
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
