// Standard items, other items and materials: entries known by their name lines alone, kept in no
// order (a new one goes to the top of its section, or to the active cell lower in it), with a
// quantity right of the name and, for materials, a unit two columns right of it whose last
// character is raised for square and cubic units (м2, м3).

#include <QApplication>

#include <functional>

#include "documents/ExcelOptimize.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/Messages.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "platform/spreadsheet/Window.h"
#include "specification/SheetCells.h"
#include "specification/SheetMarks.h"
#include "specification/Specification.h"

using namespace Qt::StringLiterals;
using namespace spec_cells;

namespace {

void ScrollTo(const xl::Worksheet& ws, qint32 r) { ws.view().setScrollRow(r > 4 ? r - 3 : r); }

// The first heading row from r down (an underlined name or a notes row); past the last row
// when there is none.
qint32 SectionEnd(const xl::Worksheet& ws, qint32 r, qint32 cNa, qint32 cOb) {
  const qint32 last = LastRow(ws);
  for (; r <= last; ++r) {
    if (Underlined(ws, r, cNa) && !vb::Trim(CellText(ws, r, cNa)).isEmpty()) return r;
    if (IsNotesText(CellText(ws, r, cOb))) return r;
  }
  return last + 1;
}

void WriteUnit(const xl::Range& cell, const QString& sUnit) {
  cell.setValueLiteral(sUnit);
  if (vb::Like(sUnit, u"*[23]"_s))
    cell.characters(int(sUnit.size()), 1).font().setSuperscript(true);
  else
    cell.font().setSuperscript(false);
}

}  // namespace

void clsSpecification::StanPrchMateAdd(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim,
                                       const QString& sSect, const QString& sText, const QString& sQty,
                                       const QString& sUnit) const {
  if (sText.isEmpty()) return;
  const xl::Worksheet& ws = oWorksheet;
  std::optional<ExcelOptimizeScope> bulk;
  Commun::GuardWith(
      [](const QString& d) { ReportFailure(u"StanPrchMateAdd:"_s, d); }, false,
      [&] {
        const auto finish = [&] {
          spec_marks::Redraw(oOstrim, ws);
          bulk->end();
          return true;
        };
        bulk.emplace(ApplicationOf(ws));
        spec_marks::Remove(oOstrim, ws);
        const qint32 cNa = HeadColumn(ws, {u"Наименование"_s, u"Name"_s});
        const qint32 cOb = HeadColumn(ws, {u"Обозначение"_s, u"Designation"_s});
        RequireNameColumn(cNa);

        bool inserted = false;
        qint32 start = 3;
        if (cOb > 0) {
          const qint32 h = RowHeader(ws, oOstrim, sSect, cNa, cOb, true, inserted);
          if (h == 0) return finish();
          if (inserted) ScrollTo(ws, h);
          if (vb::Trim(sText).isEmpty()) return finish();
          start = h + 2;
        }

        std::optional<xl::Range> entry = NaimRowFind(ws, sText, start);
        if (entry) {
          QApplication::beep();
        } else {
          qint32 place = start;
          const qint32 active = ws.view().activeCell().row();
          // The active cell counts only inside the section: below its end it
          // would put the item into a later section.
          if (!inserted && active >= start && (cOb == 0 || active < SectionEnd(ws, start, cNa, cOb)))
            place = active;
          RowInsert(ws, oOstrim, place);  // the empty row below the entry
          const QStringList lines = sText.split(vb::kCrLf);
          for (qsizetype i = lines.size() - 1; i >= 0; --i) {
            RowInsert(ws, oOstrim, place);
            const xl::Range cell = ws.cells(place, cNa);
            cell.setHorizontalAlignment(xl::XlHAlign::Left);
            WriteName(cell, lines.at(i));
          }
          entry = ws.range(ws.cells(place, cNa), ws.cells(place + qint32(lines.size()) - 1, cNa));
          ws.cells(place, cNa + 1).setValue(xl::Value(1.0));
        }

        entry->select();
        ScrollTo(ws, entry->row());
        const xl::Range first = ws.cells(entry->row(), entry->column());
        if (!sQty.isEmpty()) first.offset(0, 1).setValueLiteral(sQty);
        if (!sUnit.isEmpty()) {
          // The unit stands in the note column, where it is read back; in variant B
          // the second column right of the name holds an execution's quantity.
          qint32 cFr = -1, cOb = -1, cNa2 = -1, cKo = -1, cPr = 0;
          DocumColumns(ws, cFr, cOb, cNa2, cKo, cPr);
          WriteUnit(cPr > 0 ? ws.cells(first.row(), cPr) : first.offset(0, 2), sUnit);
        }
        return finish();
      });
}

void clsSpecification::StanPrchMateRename(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim,
                                          const QString& sSect, const QString& sOld, const QString& sNew,
                                          const QString& sQty, const QString& sUnit) const {
  const xl::Worksheet& ws = oWorksheet;
  const auto step = [](const std::function<void()>& body) {
    Commun::GuardWith([](const QString& d) { ReportFailure(u"StanPrchMateRename:"_s, d); }, false,
                      [&] {
                        body();
                        return true;
                      });
  };
  // Where the old entry's name stands (row 0: nowhere).
  qint32 row = 0, column = 0;
  KeptCells kept;
  step([&] {
    const std::optional<xl::Range> old = vb::Trim(sOld).isEmpty() ? std::nullopt : NaimRowFind(ws, sOld, 1);
    if (!old) return;
    row = old->row();
    column = old->column();
    qint32 cFr = -1, cOb = -1, cNa = 0, cKo = 0, cPr = 0;
    DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
    kept = KeepEntryCells(ws, row, cKo, cPr, sQty.isEmpty());
  });
  // An item the worksheet lacks is said so by the deletion, and the new one goes in all the same.
  // The active cell on the row that took the old entry's place puts the new one there.
  if (StanPrchMateDelete(ws, oOstrim, sOld) && row > 0) step([&] { ws.cells(row, column).activate(); });
  StanPrchMateAdd(ws, oOstrim, sSect, sNew, sQty, sUnit);
  if (row > 0)
    step([&] {
      if (const std::optional<xl::Range> entry = NaimRowFind(ws, sNew, 1))
        RestoreEntryCells(ws, entry->row(), kept);
    });
}

bool clsSpecification::StanPrchMateDelete(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim,
                                          const QString& sText) const {
  if (vb::Trim(sText).isEmpty()) return false;
  const xl::Worksheet& ws = oWorksheet;
  std::optional<ExcelOptimizeScope> bulk;
  bool removed = false;
  Commun::GuardWith([](const QString& d) { ReportFailure(u"StanPrchMateDelete:"_s, d); }, false,
                    [&] {
                      bulk.emplace(ApplicationOf(ws));
                      const std::optional<xl::Range> entry = NaimRowFind(ws, sText, 1);
                      if (!entry) {
                        Commun::ShowMessage(u"Запись для удаления не найдена!"_s);
                      } else {
                        const qint32 r = entry->row();
                        entry->entireRow().deleteCells();
                        if (RowEmpty(ws, r)) ws.rows(r).deleteCells();
                        removed = true;
                      }
                      spec_marks::Redraw(oOstrim, ws);
                      bulk->end();
                      return true;
                    });
  return removed;
}

QString clsSpecification::UnitFromSpec(const xl::Worksheet& oWorksheet, const QString& sSect,
                                       const QString& sMate) const {
  const xl::Worksheet& ws = oWorksheet;
  qint32 cFr = -1, cOb = -1, cNa = 0, cKo = 0, cPr = 0;
  DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
  if (cNa == 0) return QString();
  const qint32 last = LastRow(ws);
  const auto value = [&](qint32 r, qint32 c) {
    return c > 0 ? ValueText(ws.cells(r, c).value()) : QString();
  };
  const QStringList lines = sMate.split(vb::kCrLf);
  qint32 i = 2;
  while (i <= last && vb::Trim(value(i, cNa)) != sSect) ++i;
  QString result;
  for (qint32 j = i + 1; j <= last; ++j) {
    if (Underlined(ws, j, cNa)) break;
    if (vb::Trim(value(j, cNa)) != lines.first()) continue;
    result = value(j, cPr);
    if (lines.size() == 1) continue;  // a later equal entry of the section wins
    qsizetype k = 1;
    while (k < lines.size() && value(j + qint32(k), cNa) == lines.at(k)) ++k;
    if (k == lines.size()) return result;
    result.clear();
  }
  return result;
}
