// Complexes, assembly units, parts and kits: one entry per designation, in ascending order of
// designation inside its section (compared code unit by code unit: «АБВГ.301261.100» comes
// before «АБВГ.301261.99»). Adding a designation that is there already replaces its entry. On a
// list of elements (no designation column) the designation ends the last name line instead.

#include "documents/ExcelOptimize.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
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

// The place at the end of a section, from the row r that follows its last entry: one empty row
// always stays below the heading and one between the new entry and what follows it.
qint32 EndOfSection(const xl::Worksheet& ws, const clsSpecification& spec, const clsOstrim& oOstrim, qint32 r,
                    qint32 cNa) {
  while (r > 2 && RowEmpty(ws, r - 1) && !Underlined(ws, r - 2, cNa)) --r;
  if (!RowEmpty(ws, r)) spec.RowInsert(ws, oOstrim, r);
  return r;
}

}  // namespace

void clsSpecification::KomsSborDetaAdd(const xl::Worksheet& oWorksheet, clsOstrim& oOstrim,
                                       const QString& sSect, const QString& sFrmt, const QString& sObozNaim,
                                       const QString& sKoli) const {
  const qsizetype blank = sObozNaim.indexOf(u' ');
  if (blank < 0) return;
  const QString sOboz = sObozNaim.left(blank);
  QString sNaim = sObozNaim.mid(blank + 1);
  sNaim.replace(u"¶"_s, vb::kCrLf);
  const QString sQty = sKoli.isEmpty() ? u"1"_s : sKoli;
  const xl::Worksheet& ws = oWorksheet;

  std::optional<ExcelOptimizeScope> bulk;
  Commun::GuardWith(
      [](const QString& d) { ReportFailure(u"KomsSborDetaAdd"_s, d); }, false,
      [&] {
        const auto finish = [&] {
          spec_marks::Redraw(oOstrim, ws);
          bulk->end();
          return true;
        };
        bulk.emplace(ApplicationOf(ws));
        spec_marks::Remove(oOstrim, ws);
        qint32 cFr = 0, cOb = 0, cNa = 0, cKo = 0, cPr = 0;
        DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
        if (cNa == 0) return finish();  // no document worksheet: nothing to place
        qint32 last = LastRow(ws);
        qint32 place = 0;
        KeptCells kept;

        if (cOb == 0) {
          // A list of elements has no headings: blanks alone ask for nothing here (an empty
          // designation would match every name and overwrite the first quantity).
          if (sOboz.isEmpty()) return finish();
          const QString pattern = u"*"_s + vb::LikeLiteral(sOboz);
          for (qint32 r = 2; r <= last; ++r) {
            const QString naim = CellText(ws, r, cNa);
            if (naim.isEmpty() || !vb::Like(NoBlanks(naim), pattern)) continue;
            // The entry is there: only a given quantity changes.
            if (!sKoli.isEmpty()) ws.cells(r, cKo).setValueLiteral(sKoli);
            return finish();
          }
          place = 3;
          sNaim += u' ' + sOboz;
        } else {
          bool inserted = false;
          const qint32 h = RowHeader(ws, oOstrim, sSect, cNa, cOb, true, inserted);
          if (h > 0) ws.view().setScrollRow(h > 4 ? h - 3 : h);
          if (h == 0 || vb::Trim(sObozNaim).isEmpty()) return finish();
          qint32 r = h + 1;
          bool replaced = false;
          for (;; ++r) {
            last = LastRow(ws);
            if (r > last || Underlined(ws, r, cNa)) break;
            const QString d = vb::Trim(CellText(ws, r, cOb));
            if (d.isEmpty()) continue;
            const int order = sOboz.compare(d);
            if (order < 0) {
              place = r;
              break;
            }
            if (order == 0) {
              // The old entry goes with its continuation rows; the new one takes its place with
              // the old one's zone, position and quantities, but for a quantity given.
              kept = KeepEntryCells(ws, r, cKo, cPr, sKoli.isEmpty());
              ws.rows(r).deleteCells();
              while (CellText(ws, r, cFr).isEmpty() && CellText(ws, r, cOb).isEmpty() &&
                     (!CellText(ws, r, cNa).isEmpty() || !CellText(ws, r, cPr).isEmpty()) &&
                     !Underlined(ws, r, cNa))
                ws.rows(r).deleteCells();
              replaced = true;
              break;
            }
          }
          if (replaced) {
            for (;; ++r) {
              last = LastRow(ws);
              if (r > last || Underlined(ws, r, cNa)) break;
              const bool noOboz = vb::Trim(CellText(ws, r, cOb)).isEmpty();
              if (!noOboz ||
                  (vb::Trim(CellText(ws, r, cNa)).isEmpty() && vb::Trim(CellText(ws, r, cPr)).isEmpty())) {
                place = r;
                break;
              }
            }
          }
          if (place == 0) place = EndOfSection(ws, *this, oOstrim, r, cNa);
        }

        RowInsert(ws, oOstrim, place);
        if (cOb > 0) {
          WriteFormat(ws, place, cFr, cPr, sFrmt);
          ws.cells(place, cOb).setValueLiteral(sOboz);
        }
        ws.cells(place, cKo).setValueLiteral(sQty);
        RestoreEntryCells(ws, place, kept);
        const QStringList lines = sNaim.split(vb::kCrLf);
        WriteName(ws.cells(place, cNa), lines.first());
        for (qsizetype i = 1; i < lines.size(); ++i) {
          ++place;
          RowInsert(ws, oOstrim, place);
          WriteName(ws.cells(place, cNa), lines.at(i));
        }
        return finish();
      });
}
