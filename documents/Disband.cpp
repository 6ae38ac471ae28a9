// Disbanding: a formed document worksheet back into its data-entry layout, in place. The layout
// rows (title block, stamps, page heads, change-registration sheet, title page), the side
// columns and the columns forming spread the table over go; the content rows stay with their
// values; the kind's data-entry heading and widths are written again.
//
// The formed sheet is read first (FormedReading.h), as the user left it: which rows forming
// laid, and where a value that stands beside its heading's first column goes. What stops
// disbanding there (a value with no column to stand in, what is left of a stamp) is said
// before anything changes, and the sheet stays formed.

#include "documents/CellReading.h"
#include "documents/FormedReading.h"
#include "documents/FormedSheets.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"
#include "platform/spreadsheet/PageBreaks.h"
#include "platform/spreadsheet/PageSetup.h"
#include "platform/spreadsheet/Shapes.h"
#include "platform/spreadsheet/Window.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using cells::CellText;
using cells::LastUsedRow;
using cells::Shows;

// The rows of column `col`, from `fromRow` down, whose text contains `what` (letter case
// ignored, as the spreadsheet's search does by default).
std::vector<qint32> RowsContaining(const xl::Worksheet& ws, qint32 col, const QString& what,
                                   qint32 fromRow = 1) {
  std::vector<qint32> rows;
  const qint32 last = LastUsedRow(ws);
  for (qint32 r = fromRow; r <= last; ++r)
    if (CellText(ws.cells(r, col)).contains(what, Qt::CaseInsensitive)) rows.push_back(r);
  return rows;
}

// The column of the first cell of a row whose text is `what` (letter case ignored); 0 for none.
qint32 ColumnHolding(const xl::Worksheet& ws, qint32 row, const QString& what, bool whole) {
  const xl::Range used = ws.usedRange();
  const qint32 last = used.column() + used.columnsCount() - 1;
  for (qint32 c = 1; c <= last; ++c) {
    const QString t = CellText(ws.cells(row, c));
    if (whole ? t.compare(what, Qt::CaseInsensitive) == 0 : t.contains(what, Qt::CaseInsensitive)) return c;
  }
  return 0;
}

void DeleteAllBreaks(const xl::PageBreaks& breaks) {
  for (int i = breaks.count(); i >= 1; --i) {
    const xl::PageBreak b = breaks.item(i);
    if (b.type() == xl::XlPageBreak::Manual) b.deleteBreak();
  }
}

void ClearAllBorders(const xl::Worksheet& ws) {
  const xl::Range rows = ws.rows();
  rows.borders(xl::XlBordersIndex::InsideHorizontal).setLineStyle(xl::XlLineStyle::None);
  rows.borders(xl::XlBordersIndex::InsideVertical).setLineStyle(xl::XlLineStyle::None);
}

}  // namespace

bool clsOstrim::Disband(const std::optional<xl::Application>& oApp, std::optional<xl::Worksheet>& oWorksheet,
                        const QString& sFontName, bool bFontItalic, bool& bNoWorkSheetChange, bool& bCarryRec,
                        qint32& nPagesCount, const std::optional<QStringList>& sArrTdocsMAD,
                        bool bWithPageSplitter) {
  (void)bNoWorkSheetChange;
  std::optional<ExcelOptimizeScope> bulk;
  return Commun::GuardWith(
      [&](const QString& description) {
        // The settings bulk mode switched off come back after a failure too.
        bulk.reset();
        Commun::ShowMessage(u"Disband:\r\n\r\n"_s + description + u"\r\n"_s);
      },
      false,
      [&] {
        m_docFontItalic = bFontItalic;
        qint32 firstRow = 2;
        if (!oWorksheet) {
          if (!oApp) return false;
          oWorksheet = oApp->activeSheet();
          if (!oWorksheet) return false;
        }
        const xl::Worksheet ws = *oWorksheet;
        m_currentSheet = ws;
        qint32 sod = 0;
        bool isSpb = false, isOd = false;
        if (DocumIsForm(oWorksheet, sod, isSpb, isOd, oApp) != 1) return false;
        const xl::Application app = ApplicationOf(ws);
        const kinds::DocumentKind* formedKind = kinds::KindOfFormed(StateOfDocument(ws));
        const formed::Reading reading = formed::ReadFormed(ws, formedKind);
        if (!reading.refusal.isEmpty()) {
          Commun::ShowMessage(reading.refusal);
          return false;
        }

        DocNameUpdate(ws, QString());

        // The row to select at the end: the nearest non-empty content row at or above the active
        // cell; a range, so that it follows the deletions below.
        std::optional<xl::Range> selectRow;
        if (bWithPageSplitter) {
          const std::optional<xl::Range> active = app.activeCell();
          if (active && active->worksheet() == ws) {
            qint32 r = active->row();
            if (r > 2) {
              while (r > 3) {
                const xl::Range row = ws.rows(r);
                if (Shows(row) && std::abs(row.rowHeight() - clsOstrim::kContentRowHeight) < 4) break;
                --r;
              }
            }
            selectRow = ws.rows(r);
          }
        }

        bulk.emplace(app);
        const xl::Window view = ws.view();
        view.setView(xl::XlWindowView::Normal);
        view.setDisplayGridlines(true);
        view.setFreezePanes(false);
        ws.setDisplayPageBreaks(false);
        // Forming set the print area and a manual break before every sheet; data entry has none.
        ws.pageSetup().setPrintArea(QString());
        DeleteAllBreaks(ws.hPageBreaks());
        DeleteAllBreaks(ws.vPageBreaks());

        const xl::Shapes shapes = ws.shapes();
        for (int i = shapes.count(); i >= 1; --i) {
          const xl::Shape shape = shapes.item(i);
          if (shape.name().compare(u"LOGO"_s, Qt::CaseInsensitive) == 0) shape.deleteShape();
        }

        // Values beside their heading's first column go under it.
        for (const formed::Reading::Move& move : reading.moves) {
          const xl::Range from = ws.cells(move.row, move.from), to = ws.cells(move.row, move.to);
          if (from.hasFormula()) {
            to.setFormula(from.formula());
          } else {
            platform::Array2D<xl::Value> value(1, 1);
            value(1, 1) = from.value();
            to.setValuesLiteral(value);
          }
          from.clearContents();
        }
        const xl::Range all = ws.cells();
        // Over the whole sheet the inside lines are every edge of every cell: clearing them removes
        // every border without giving the sheet's last row an edge format of its own (which would
        // stretch the used range to the end of the sheet).
        ClearAllBorders(ws);
        all.setMergeCells(false);
        all.font().setItalic(bFontItalic);
        all.font().setName(sFontName);
        all.setVerticalAlignment(VerticAlignByUser());

        std::vector<bool> laid = reading.laid;
        if (!formedKind || formedKind->former != kinds::Former::GroupSpecification) {
          ws.columns(u"A:B"_s).deleteCells();
          // The first row below the heading: 2, or 3 under the two heading rows of an A3 register.
          if (formedKind) firstRow = formedKind->geometry.firstRow;
        } else {
          if (!Shows(ws.range(u"A1:A27"_s))) ws.columns(1).deleteCells();
          // The lower rows of the data-entry heading stand at the top of the first sheet's stamp;
          // the rows below the side fields come two rows down.
          ws.rows(u"1:2"_s).deleteCells();
          ws.rows(u"3:6"_s).insert(xl::XlInsertShiftDirection::ShiftDown);
          if (reading.movedHeading > 0) {
            const qint32 moved = reading.movedHeading + 2;
            ws.rows(formed::RowsA1(moved, moved + 3)).copy(ws.rows(u"3:6"_s));
          }
          laid.assign(reading.laid.size() + 2, false);
          for (size_t r = 5; r < reading.laid.size(); ++r) laid[r + 2] = reading.laid[r];
          if (const qint32 c = ColumnHolding(ws, 1, u"Кол. на исполн."_s, false); c > 0) {
            const xl::Range below = ws.cells(2, c);
            if (!Shows(below)) below.setValueLiteral(u"-"_s);
            // Placeholders keep the execution columns, even empty ones, through the deletion of
            // empty columns below.
            for (int d : {1, 2, 4, 5, 6, 7, 8, 10, 12}) {
              const xl::Range cell = ws.cells(2, c + d);
              if (!Shows(cell)) cell.setValueLiteral(u" "_s);
            }
          }
          qint32 code = ColumnHolding(ws, 6, u"Код"_s, true);
          if (code == 0) code = ColumnHolding(ws, 6, u"Шифр"_s, true);
          if (code > 0) ws.columns(code).deleteCells();
          firstRow = formedKind->geometry.firstRow;
        }

        DeleteRowsNot26(firstRow, laid);

        // Empty columns go, except those of the data-entry heading from its list link to the
        // right: the link cells and the designation, name and change formulas beside them keep
        // their places even when a link cell is empty (no tree sheet).
        const xl::Range used = ws.usedRange();
        qint32 keepFrom = ColumnHolding(ws, 1, u"список"_s, true);
        if (keepFrom == 0) keepFrom = used.column() + used.columnsCount();
        for (qint32 c = std::min(used.column() + used.columnsCount() - 1, keepFrom - 1); c >= 1; --c)
          if (!Shows(ws.columns(c))) ws.columns(c).deleteCells();

        const qint32 entry = StateOfDocument(ws);
        const kinds::DocumentKind* kind = kinds::KindOfEntry(entry);
        // Reported by the heading writer; disbanding stops there as it would after its own failure.
        if (kind && !ColWidthAndHead(entry, sFontName, false, 0)) return false;
        // The A3 registers are shown at 75 %.
        if (kind && kind->former == kinds::Former::A3) app.activeWindow().setZoom(75);
        // Forming hid the ordinal and numbers of the execution-group rows in a white font.
        if (kind && kind->former == kinds::Former::GroupSpecification) ExecutionGroupRowsShown(ws, firstRow);

        if (kind && kind->executionBlocks) {
          if (const std::vector<qint32> rows = RowsContaining(ws, 4, u"Переменные данные"_s); !rows.empty()) {
            const xl::Range de = ws.range(ws.cells(rows.front(), 4), ws.cells(rows.front(), 5));
            de.clearContents();
            de.merge();
            de.setValueLiteral(u"Переменные данные для исполнений"_s);
            de.setHorizontalAlignment(xl::XlHAlign::Center);
            de.font().setUnderline(xl::XlUnderlineStyle::Single);
          }
          for (const QString& block : {u"Различия исполнений"_s, u"П р и м е ч а н и"_s}) {
            const std::vector<qint32> rows = RowsContaining(ws, 4, block);
            if (rows.empty()) continue;
            for (qint32 r = rows.front(); Shows(ws.cells(r, 4)); ++r) {
              const xl::Range de = ws.range(ws.cells(r, 4), ws.cells(r, 5));
              de.setHorizontalAlignment(xl::XlHAlign::Left);
              de.merge();
            }
          }
        }
        if (kind && kind->specification) {
          for (qint32 r : RowsContaining(ws, 4, u"Устанавливают п"_s)) {
            const xl::Range de = ws.range(ws.cells(r, 4), ws.cells(r, 5));
            de.font().setUnderline(xl::XlUnderlineStyle::Single);
            de.setHorizontalAlignment(xl::XlHAlign::Center);
            de.merge();
          }
          if (const std::vector<qint32> rows = RowsContaining(ws, 4, u"Примечани"_s); !rows.empty()) {
            const qint32 last = LastUsedRow(ws);
            for (qint32 r = rows.front(); r <= last; ++r)
              if (Shows(ws.cells(r, 4))) ws.range(ws.cells(r, 4), ws.cells(r, 5)).merge();
          }
        }

        ws.activate();
        if (bWithPageSplitter) {
          SplitRowAndFreezPanes(ws, 100, firstRow - 1);
          qint32 state = 0;
          PageSpliterUpdate(ws, bCarryRec, nPagesCount, state, sArrTdocsMAD);
        }
        bulk->end();
        bulk.reset();

        // The active cell in the first data column of that row, never a cell left of the data.
        if (bWithPageSplitter && selectRow) {
          try {
            const qint32 first = kinds::DataColumns(StateOfDocument(ws)).first;
            const xl::Range cell = first > 0 ? ws.cells(selectRow->row(), first) : *selectRow;
            cell.select();
            cell.show();
          } catch (...) {
          }
        }
        return true;
      });
}
