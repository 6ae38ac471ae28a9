// New document worksheets: the road DocumentBlank that makes a worksheet a new document of any
// kind from its row of the table of kinds, the base format of a new sheet, the heading-range
// format of the heading writer and the frozen heading rows.

#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Text.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

void ShowWholeSheet(const xl::Window& win) {
  win.setDisplayGridlines(true);
  win.setView(xl::XlWindowView::Normal);
  win.setDisplayZeros(false);
}

// The rows of a data-entry heading (2 to its last) the user typed into: a value in a column of
// the kind's data that no cell of its heading covers (captions, formatted ranges, link cells),
// as a row typed into the group specification's thin rows 3 to 6. None for another layout.
std::vector<int> TypedHeadingRows(const xl::Worksheet& ws, qint32 state, int headRows) {
  std::vector<int> typed;
  const kinds::DocumentKind* kind = kinds::KindOfEntry(state);
  const auto [first, last] = kinds::DataColumns(state);
  if (!kind || headRows < 2 || first == 0) return typed;
  std::vector<xl::RangeRect> heading;
  for (const kinds::HeadingCell& cell : kind->heading.cells)
    for (const xl::RangeRect& r : xl::parseA1Areas(cell.cells)) heading.push_back(r);
  for (const QString& link : {kind->heading.listLink, kind->heading.treeLink})
    if (!link.isEmpty())
      for (const xl::RangeRect& r : xl::parseA1Areas(link)) heading.push_back(r);
  const xl::CellValues values = ws.range(ws.cells(2, first), ws.cells(headRows, last)).cellValues();
  for (const xl::CellValues::Entry& e : values.entries()) {
    if (e.value.isText() && e.value.text().isEmpty()) continue;
    const xl::CellPos at{e.row + 1, e.column + first - 1};
    if (std::any_of(heading.begin(), heading.end(), [&](const xl::RangeRect& r) { return r.contains(at); }))
      continue;
    if (typed.empty() || typed.back() != at.row) typed.push_back(at.row);
  }
  return typed;
}

// A row typed into a heading made a data row: the heading rows' format of it (its height, text
// upright, centred or shrunk) gives way to that of `dataRow`, a data row (the next row kept, or the
// first row below the old heading), the cells of the used columns each to the cell's there.
void FormatAsDataRow(const xl::Worksheet& ws, int row, int dataRow) {
  const xl::Range whole = ws.rows(row);
  whole.setRowHeight(ws.rows(dataRow).rowHeight());
  whole.setOrientation(0);
  whole.setShrinkToFit(false);
  whole.setHorizontalAlignment(xl::XlHAlign::Left);
  const xl::Range used = ws.usedRange();
  for (int col = 1; col < used.column() + used.columnsCount(); ++col) {
    const xl::Range cell = ws.cells(row, col);
    const xl::Range data = ws.cells(dataRow, col);
    cell.setOrientation(data.orientation());
    cell.setShrinkToFit(data.shrinkToFit());
    cell.setHorizontalAlignment(data.horizontalAlignment());
  }
}

}  // namespace

bool clsOstrim::MayClearContent(const xl::Worksheet& ws, qint32 nHeadRows, std::optional<bool>* kept,
                                bool headingTyped) const {
  const xl::Range used = ws.usedRange();
  const int firstRow = std::max(nHeadRows + 1, used.row());
  const int lastRow = used.row() + used.rowsCount() - 1;
  bool hasContent = headingTyped;
  if (firstRow <= lastRow) {
    const xl::Range below = ws.range(ws.cells(firstRow, used.column()),
                                     ws.cells(lastRow, used.column() + used.columnsCount() - 1));
    const xl::CellValues values = below.cellValues();
    for (const xl::CellValues::Entry& e : values.entries())
      hasContent = hasContent || !(e.value.isText() && e.value.text().isEmpty());
  }
  if (!hasContent) return true;
  // "Нет" holds from then on: rows are never lost by it. "Да" let go of the rows there when asked;
  // rows typed since are the user's new work and are asked about again.
  if (kept && *kept == false) return false;
  const QString question =
      u"На листе \"%1\" ниже шапки есть данные.\r\n"
      u"Удалить эти строки? При ответе «Нет» они останутся под шапкой документа."_s.arg(ws.name());
  const bool clear = Commun::ShowMessage(question, platform::ui::kYesNo, platform::ui::kAnswerNo) ==
                     platform::ui::kAnswerYes;
  if (kept) *kept = clear;
  return clear;
}

bool clsOstrim::DocumentBlank(const xl::Worksheet& oWorksheet, qint32 nSod, const QString& sFontName,
                              bool bFontItalic, qint32 nVarCount, std::optional<bool>* clearRows) {
  m_currentSheet = oWorksheet;
  std::optional<xl::Worksheet> ws = oWorksheet;
  qint32 headRows = 1, cFr = 0, cPr = 0, contentRows = 0;
  const qint32 state = StateOfDocument(ws, headRows, cFr, cPr, contentRows);
  if (state == DocumentState::READ_FAILED) return false;
  // The sheet has that layout already and keeps its content, unless its kind is laid out again.
  const kinds::DocumentKind* kind = kinds::KindOfEntry(nSod);
  if (state == nSod && !(kind && kind->laidAgain)) return true;
  // Only a font name clears the sheet; rows below the heading go only with the user's word, and so
  // do rows typed into the heading's own rows. Kept, they stay below the heading, rebuilt over the
  // old one.
  const std::vector<int> typed = TypedHeadingRows(oWorksheet, state, headRows);
  const bool clear = !sFontName.isEmpty() && MayClearContent(oWorksheet, headRows, clearRows, !typed.empty());
  const bool keepRows = !sFontName.isEmpty() && !clear;

  // Bulk mode ends with the scope on every path, a failure of any step below included.
  ExcelOptimizeScope bulk(ApplicationOf(oWorksheet));
  oWorksheet.parent().activate();
  oWorksheet.activate();

  if (!sFontName.isEmpty()) oWorksheet.cells().font().setItalic(bFontItalic);
  const xl::Window win = oWorksheet.view();
  ShowWholeSheet(win);
  win.setFreezePanes(false);

  if (clear) {
    Blank(sFontName, bFontItalic);
  } else if (keepRows && kind && kind->headRows != headRows) {
    // The rows kept begin right below the new heading, however many rows the old one had.
    const int more = kind->headRows - headRows;
    const int from = std::min(headRows, kind->headRows) + 1;
    const int to = from + std::abs(more) - 1;
    if (more > 0) {
      oWorksheet.rows(u"%1:%2"_s.arg(from).arg(to)).insert(xl::XlInsertShiftDirection::ShiftDown);
    } else {
      // The old heading's rows go with their cells, but for the rows typed into: those stay, the
      // first rows below the new heading in their order, data rows like the rows below the old
      // heading.
      int end = to;
      for (int r = to; r >= from - 1; --r) {
        const bool kept = r >= from && std::find(typed.begin(), typed.end(), r) != typed.end();
        if (r >= from && !kept) continue;
        if (end > r) oWorksheet.rows(u"%1:%2"_s.arg(r + 1).arg(end)).deleteCells();
        end = r - 1;
        if (kept) FormatAsDataRow(oWorksheet, r, r + 1);
      }
    }
  }

  // The heading rows are frozen; a code without a data-entry layout gets no heading and freezes none.
  // Over rows kept the heading is rebuilt, as disbanding does: their cells keep their formats and
  // no column of them is cleared.
  if (kind && !ColWidthAndHead(nSod, sFontName, !keepRows, nVarCount, keepRows)) return false;
  if (!SplitRowAndFreezPanes(oWorksheet, 100, kind ? kind->headRows : 0)) return false;

  ShowWholeSheet(win);
  oWorksheet.activate();
  bulk.end();
  return true;
}

void clsOstrim::Blank(const QString& sFontName, bool bFontItalic,
                      const std::optional<xl::Worksheet>& oWsheet) {
  m_docFontName = sFontName;
  m_docFontItalic = bFontItalic;
  if (oWsheet) m_currentSheet = oWsheet;
  if (!m_currentSheet) throw platform::Error(u"Нет текущего листа"_s, 91);
  const xl::Worksheet ws = *m_currentSheet;

  ws.hyperlinks().deleteAll();
  ws.cells().deleteCells();

  const float size = FontSizeByFontName(sFontName, 12, 14, 16, 14, 0);
  const xl::Range rows = ws.rows();
  // Over the whole sheet the inside lines are every edge of every cell, so clearing them is
  // "no borders" for all rows without touching the sheet's last row as an outer edge.
  rows.borders(xl::XlBordersIndex::InsideHorizontal).setLineStyle(xl::XlLineStyle::None);
  rows.borders(xl::XlBordersIndex::InsideVertical).setLineStyle(xl::XlLineStyle::None);
  rows.setNumberFormat(u"General"_s);
  rows.setRowHeight(26);
  rows.setHorizontalAlignment(xl::XlHAlign::Left);
  rows.setVerticalAlignment(VerticAlignByUser());
  rows.setOrientation(0);
  rows.setMergeCells(false);
  rows.setWrapText(false);
  const xl::Font font = rows.font();
  font.setSize(size);
  font.setName(sFontName);
  font.setItalic(bFontItalic);
  font.setBold(false);
  font.setColor(0);
  font.setUnderline(xl::XlUnderlineStyle::None);

  const xl::Range row1 = ws.rows(1);
  row1.setRowHeight(40);
  row1.font().setSize(size);
  ws.range(u"A1"_s).select();
}

void clsOstrim::HeadRangeFormat(const xl::Range& range, const QString& sFontName, bool bLeft) const {
  range.font().setItalic(m_docFontItalic);
  range.font().setSize(FontSizeByFontName(sFontName, 12, 14, 16, 14, 0));
  range.setVerticalAlignment(VerticAlignByUser());
  if (bLeft) range.setHorizontalAlignment(xl::XlHAlign::Left);
}

bool clsOstrim::SplitRowAndFreezPanes(const xl::Worksheet& oWorksheet, int nZoom, int nRows) {
  return Commun::GuardWith(
      [](const QString& description) { Commun::ShowMessage(u"SplitRowAndFreezPanes\r\n"_s + description); },
      false,
      [&] {
        // The scope restores bulk mode before the failure is reported.
        ExcelOptimizeScope bulk(ApplicationOf(oWorksheet));
        const bool visible = ApplicationOf(oWorksheet).visible();
        const xl::Window win = oWorksheet.view();
        win.setScrollRow(1);
        win.setScrollColumn(1);
        win.setZoom(nZoom);
        if (visible) {
          win.setFreezePanes(false);
          win.setSplitRow(nRows);
          win.setSplitColumn(0);
          // No heading rows: nothing to freeze (freezing without a split would freeze at the
          // active cell).
          if (nRows > 0) win.setFreezePanes(true);
        }
        oWorksheet.range(u"A1"_s).select();
        bulk.end();
        return true;
      });
}
