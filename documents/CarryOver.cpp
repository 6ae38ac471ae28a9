// Sections moved to the top of a new printed sheet before forming: the variable-data section on
// request, and in specifications every section installed by a document ("Устанавливают по ...",
// "Устанавливают при электромонтаже"), whose document row gets the note "См. лист <n>".

#include "documents/CellReading.h"
#include "documents/Ostrim.h"
#include "documents/SheetGeometry.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

using cells::CellText;
using cells::Shows;

const QString kInstalledBy = u"Устанавливают по "_s;

// The first cell, row by row from A1, whose text contains `what` (letter case ignored, as the
// spreadsheet's search does by default); rows from `fromRow`, columns `col` only when given.
std::optional<xl::Range> FindContaining(const xl::Worksheet& ws, const QString& what, qint32 fromRow = 1,
                                        qint32 col = 0) {
  const xl::Range used = ws.usedRange();
  const qint32 lastRow = used.row() + used.rowsCount() - 1;
  const qint32 lastCol = used.column() + used.columnsCount() - 1;
  for (qint32 r = std::max(fromRow, 1); r <= lastRow; ++r)
    for (qint32 c = col > 0 ? col : 1; c <= (col > 0 ? col : lastCol); ++c) {
      const xl::Range cell = ws.cells(r, c);
      if (CellText(cell).contains(what, Qt::CaseInsensitive)) return cell;
    }
  return std::nullopt;
}

}  // namespace

qint32 clsOstrim::CarryOverOnNewPage(const xl::Worksheet& oWorksheet, qint32& r, qint32 ContentRows1,
                                     qint32 ContentRows2, qint32 Rmin) {
  AlertsOff alerts(ApplicationOf(oWorksheet));
  const SheetGeometry g = SheetGeometry::ofCounts(ContentRows1, ContentRows2, Rmin);

  const qint32 h = r;
  qint32 s = h;
  while (s - 1 >= Rmin + 1 && !Shows(oWorksheet.rows(s - 1))) --s;
  if (s < h)
    oWorksheet.rows(QString::number(s) + u':' + QString::number(h - 1))
        .deleteCells(xl::XlDeleteShiftDirection::ShiftUp);

  // The sheet ends are those the page-boundary marks draw. A row in the first rows of its sheet
  // (A4: the first or second, whose first row forming leaves empty) already starts a sheet; any
  // other lands there on the next one. A heading on the last row of sheet 1 (23 in A4) goes to
  // row 25, the second row of sheet 2.
  const qint32 k = g.sheetOf(s);
  const qint32 top = g.firstRowOf(k);
  if (s >= top && s <= top + g.landingOffset) {
    r = s;
  } else {
    const qint32 target = g.firstRowOf(k + 1) + g.landingOffset;
    const xl::Range inserted = oWorksheet.rows(QString::number(s) + u':' + QString::number(target - 1));
    inserted.insert(xl::XlInsertShiftDirection::ShiftDown);
    const xl::Range fresh = oWorksheet.rows(QString::number(s) + u':' + QString::number(target - 1));
    fresh.setRowHeight(clsOstrim::kContentRowHeight);
    fresh.setOrientation(0);
    r = target;
  }
  return g.sheetOf(r);
}

void clsOstrim::MovingSectionsOnNewPage(const xl::Worksheet& oWorksheet, const QString& sColOboz,
                                        const QString& sPeda, qint32 ContentRows1, qint32 ContentRows2,
                                        qint32 Rmin, const QString& sUsta, const QString& sColPrim) {
  const auto report = [](const QString& description) {
    Commun::ShowPlainMessage(u"MovingSectionsOnNewPage: "_s + description, u" Ostrim"_s);
  };
  Commun::GuardWith(report, false, [&] {
    if (sUsta.isEmpty()) {
      const std::optional<xl::Range> cell = FindContaining(oWorksheet, sPeda);
      if (!cell) return false;
      cell->font().setUnderline(xl::XlUnderlineStyle::Single);
      cell->setHorizontalAlignment(xl::XlHAlign::Center);
      qint32 r = cell->row();
      CarryOverOnNewPage(oWorksheet, r, ContentRows1, ContentRows2, Rmin);
      return true;
    }

    const qint32 colOboz = oWorksheet.columns(sColOboz).column();
    const qint32 colPrim = oWorksheet.columns(sColPrim).column();
    QString pattern;
    const auto patternOf = [&](const QString& heading) {
      if (heading.contains(kInstalledBy)) {
        pattern = vb::Trim(QString(heading).remove(kInstalledBy));
      } else if (heading.contains(u"Устанавливают при электромонтаже"_s)) {
        pattern = u"*[ 0-9]Э3"_s;
      }
    };
    if (const std::optional<xl::Range> first = FindContaining(oWorksheet, sUsta)) patternOf(CellText(*first));

    qint32 docRow = 0;
    for (qint32 i = 2;; ++i) {
      const xl::Range used = oWorksheet.usedRange();
      if (i > used.row() + used.rowsCount() - 1) break;
      const QString v = CellText(oWorksheet.cells(i, colOboz));
      if (v.isEmpty()) continue;
      if (vb::Like(v.toUpper(), pattern.toUpper())) {
        docRow = i;  // the last row naming the installing document before the heading counts
        continue;
      }
      if (!sPeda.isEmpty() && v.contains(sPeda)) {
        CarryOverOnNewPage(oWorksheet, i, ContentRows1, ContentRows2, Rmin);
        continue;
      }
      if (!v.contains(sUsta)) continue;

      std::optional<xl::Range> note;
      if (docRow > 0) {
        qint32 j = docRow;
        QString t;
        for (;; ++j) {
          t = vb::Trim(CellText(oWorksheet.cells(j, colPrim)));
          if (t.isEmpty() || t.startsWith(u"См. лист "_s, Qt::CaseInsensitive)) break;
        }
        if (t.isEmpty() && j > docRow) {
          RowInsert(oWorksheet, j, QString(), std::nullopt);
          ++i;
        }
        // Written before the carry: the note's row then shows something and is not taken for
        // one of the empty rows the carry deletes above the heading; the cell follows its row.
        note = oWorksheet.cells(j, colPrim);
        note->setValueLiteral(u"См. лист "_s);
      }
      const qint32 sheetNo = CarryOverOnNewPage(oWorksheet, i, ContentRows1, ContentRows2, Rmin);
      if (note) {
        note->setValueLiteral(u"См. лист "_s + QString::number(sheetNo));
        docRow = 0;
      }
      // The next heading of the column below this one gives the pattern of the next section.
      if (const std::optional<xl::Range> next = FindContaining(oWorksheet, sUsta, i + 1, colOboz))
        patternOf(CellText(*next));
    }
    return true;
  });
}
