// Page-boundary marks of data-entry worksheets: where each printed sheet will end, drawn under
// its last row, and the sheet count. The walk that draws them also brings the rows of a
// specification into their typed forms (TypedCells.cpp) and, when asked, keeps a record of
// several rows together on one sheet.

#include <algorithm>
#include <memory>
#include <set>

#include "documents/CellReading.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Color.h"
#include "frame/vb/Like.h"
#include "platform/spreadsheet/SheetRedraw.h"

using namespace Qt::StringLiterals;

namespace {

using cells::Shows;

constexpr long kMarkGreen = 32768;
// The colour index the designation links keep (a designation that links to its worksheet).
constexpr int kLinkColorIndex = 11;
constexpr int kThemeBackground1 = 1;

const QString kSpisHeading = u"список"_s;
const QString kMarkPattern = u"Лист *"_s;

void ClearSheetBorders(const xl::Worksheet& ws) {
  const xl::Range rows = ws.rows();
  rows.borders(xl::XlBordersIndex::InsideHorizontal).setLineStyle(xl::XlLineStyle::None);
  rows.borders(xl::XlBordersIndex::InsideVertical).setLineStyle(xl::XlLineStyle::None);
}

bool IsMarkColour(long colour) { return colour == kMarkGreen || colour == vb::kRed; }

// Where the split draws the marks of a sheet: under the sheet ends of its kind's geometry, the
// text in the mark column. Filled in as the work learns them; a sheet of no data-entry kind has
// no such place.
struct MarkPlaces {
  const SheetGeometry* geometry = nullptr;
  qint32 column = 0;

  bool sheetEnd(qint32 row) const { return geometry && column > 0 && geometry->isSheetEnd(row); }
  bool markCell(xl::CellPos at) const { return sheetEnd(at.row) && at.col == column; }
};

// The marks as a redraw leaves them out when it judges whether the workbook changed: drawing
// them, or taking them off, is no change. Only what stands where the split draws a mark is one,
// so a look-alike text elsewhere that the marks' removal erases is a change.
xl::Overlay Marks(const std::shared_ptr<const MarkPlaces>& places) {
  return {
      [places](xl::CellPos at, const QString& text, long colour) {
        return places->markCell(at) && IsMarkColour(colour) && vb::Like(text, kMarkPattern);
      },
      // The mark's line, under the sheet end from column A to the mark column.
      [places](xl::CellPos at, xl::Edge edge, xl::XlLineStyle style, xl::XlBorderWeight weight, long colour) {
        return edge == xl::Edge::Bottom && places->sheetEnd(at.row) && at.col <= places->column &&
               style == xl::XlLineStyle::DashDot && weight == xl::XlBorderWeight::Medium &&
               IsMarkColour(colour);
      },
      // A mark taken off leaves its cell empty in the automatic font colour, shrinking to fit:
      // neither shows in an empty cell.
      [places](xl::CellPos at, xl::CellFormat shown, const xl::CellFormat& around) {
        if (places->markCell(at)) {
          shown.font.color = around.font.color;
          shown.alignment.shrinkToFit = around.alignment.shrinkToFit;
        }
        return shown;
      },
      // The empty rows below the content go whenever the marks are taken off, and their row
      // formats and their empty cells' formats with them; without a fill or lines such a format
      // showed nothing.
      [](const xl::CellFormat& row) {
        return row.fill.pattern == xl::XlPattern::None &&
               std::all_of(row.borders.begin(), row.borders.end(),
                           [](const xl::BorderLine& l) { return l.isNone(); });
      }};
}

bool HoldsValue(const xl::Value& v) { return !v.isEmpty() && !(v.isText() && v.text().isEmpty()); }

// The values of the used range, read once (what it holds, not its area), addressed by the
// worksheet's own rows and columns; cells outside it are empty.
struct UsedValues {
  xl::CellValues values;
  qint32 top = 1, left = 1;

  explicit UsedValues(const xl::Range& used)
      : values(used.cellValues()), top(used.row()), left(used.column()) {}
  qint32 lastRow() const { return top + qint32(values.rows()) - 1; }
  qint32 lastColumn() const { return left + qint32(values.cols()) - 1; }
  xl::Value at(qint32 row, qint32 col) const {
    if (row < top || row > lastRow() || col < left || col > lastColumn()) return xl::Value();
    return values(row - top + 1, col - left + 1);
  }
};

// Without the heading's link cell the marks stand right of the heading: the first column after
// the last one whose heading rows hold anything.
qint32 ColumnAfterHeading(const UsedValues& used, qint32 headRows) {
  qint32 last = 0;
  for (qint32 row = 1; row <= std::max(headRows, 1); ++row)
    for (qint32 c = used.left; c <= used.lastColumn(); ++c)
      if (HoldsValue(used.at(row, c))) last = std::max(last, c);
  return last + 1;
}

// The column of the marks: `from` (the link cell's column, else the last used column) or, when
// that column holds content, the first one to its right that does not. Below the heading every
// value is content but the old marks (`marks`, when they are still there); in the heading rows
// so is every value but the link cell itself. 0 when no column is free.
qint32 FreeMarkColumn(const UsedValues& used, qint32 from, qint32 headRows, qint32 spisCol,
                      const std::set<std::pair<qint32, qint32>>& marks = {}) {
  for (qint32 c = std::max(from, 1); c <= xl::kMaxColumns; ++c) {
    bool content = false;
    for (qint32 row = used.top; row <= used.lastRow() && !content; ++row)
      content = HoldsValue(used.at(row, c)) && !(row <= headRows && c == spisCol) && !marks.count({row, c});
    if (!content) return c;
  }
  return 0;
}

}  // namespace

// The state of one walk over a specification's rows.
struct clsOstrim::SpecWalk {
  xl::Worksheet ws;
  qint32 cPrim = 7;    // the remark column; the quantities run from F to the column before it
  QString remembered;  // the designation of the run of executions the walk is in

  bool A(qint32 x) const { return Shows(ws.cells(x, 1)); }
  bool C(qint32 x) const { return Shows(ws.cells(x, 3)); }
  bool D(qint32 x) const { return Shows(ws.cells(x, 4)); }
  bool E(qint32 x) const { return Shows(ws.cells(x, 5)); }
  bool Q(qint32 x) const { return cPrim > 6 && Shows(ws.range(ws.cells(x, 6), ws.cells(x, cPrim - 1))); }
  bool Rm(qint32 x) const { return Shows(ws.cells(x, cPrim)); }

  bool Main(qint32 x) const { return A(x) || C(x) || D(x) || Q(x); }
  bool Continuation(qint32 x) const { return !Main(x) && (E(x) || Rm(x)); }
  bool Empty(qint32 x) const { return !A(x) && !C(x) && !D(x) && !E(x) && !Q(x) && !Rm(x); }
  bool HeadingLike(qint32 x) const { return !A(x) && !C(x) && !Q(x) && (D(x) || E(x)) && (E(x) || Rm(x)); }

  // The designation's colour back to automatic, except for a linked designation.
  void ResetDesignationColour(const xl::Range& d) const {
    if (d.font().colorIndex() != kLinkColorIndex) d.font().setColorIndex(int(xl::XlColorIndex::Automatic));
  }
};

void clsOstrim::CarryRecordAtSheetEnd(const SpecWalk& w, qint32 r) {
  const bool needed = w.Continuation(r) || (w.Main(r) && w.E(r) && w.Continuation(r + 1)) ||
                      (w.Main(r) && w.E(r) && !w.Rm(r) && !w.Empty(r + 1));
  if (!needed) return;
  qint32 first = r;
  if (w.Continuation(r)) {
    first = r - 1;
    while (first > 1 && w.Continuation(first)) --first;
  }
  qint32 s = first - 1;
  // A record that already fills more than three rows of this sheet is split where it stands.
  if (r - s > 3) return;
  // A section heading with its empty rows goes along with the record; so do stacked headings.
  while (s - 2 >= 1 && w.Empty(s) && w.HeadingLike(s - 1) && w.Empty(s - 2)) s -= 2;
  w.ws.rows(QString::number(s + 1) + u':' + QString::number(r)).insert(xl::XlInsertShiftDirection::ShiftDown);
}

void clsOstrim::SpecRowCells(SpecWalk& w, qint32& r, const std::optional<QStringList>& vArrTdocsMAD) {
  const xl::Range a = w.ws.cells(r, 1);
  const xl::Range d = w.ws.cells(r, 4);
  const xl::Range e = w.ws.cells(r, 5);
  const xl::Range rm = w.ws.cells(r, w.cPrim);
  if (!Shows(d)) {
    if (!Shows(e) && !Shows(w.ws.cells(r, 6))) {
      w.remembered.clear();
    } else if (Shows(e) && e.font().underline() == xl::XlUnderlineStyle::Single) {
      e.setHorizontalAlignment(xl::XlHAlign::Center);
      w.remembered.clear();
    }
  } else {
    w.ResetDesignationColour(d);
    const QString oboz = d.text().value_or(QString());
    if (!w.remembered.isEmpty()) {
      // «АБВГ.123456.001-01» after «АБВГ.123456.001» shows only «-01».
      const qint32 p = IspSuffixPos(w.remembered, oboz);
      if (p > 1) {
        d.characters(1, p - 1).font().setColor(vb::kWhite);
        a.font().setColor(vb::kWhite);
      }
    }
    w.remembered = oboz;
  }
  SectionNameFromInput(e);
  UnitPowersSuperscript(e);
  FormatFromInput(a, d, rm);
  MultiplyAsDirected(vArrTdocsMAD, a, d, rm, r);
}

bool clsOstrim::PageSpliterUpdate(const xl::Worksheet& oWorksheet, bool bCarryRec, qint32& nPagesCount,
                                  qint32& sod, const std::optional<QStringList>& vArrTdocsMAD) {
  return Commun::Guard(
      u"PageSpliterUpdate"_s, false,
      [&] {
        ExcelOptimizeScope bulk(ApplicationOf(oWorksheet));
        std::optional<xl::Worksheet> sheet = oWorksheet;
        qint32 headRows = 0, cFr = 0, cPr = 0, contentRows = 0;
        sod = StateOfDocument(sheet, headRows, cFr, cPr, contentRows);
        // Every data-entry layout has its marks; formed sheets and other worksheets have none.
        const kinds::DocumentKind* kind = kinds::KindOfEntry(sod);
        if (!kind) {
          bulk.end();
          return false;
        }
        // Marks, borders and links drawn where they stood change nothing, nor marks drawn anew.
        const SheetGeometry& g = kind->geometry;
        const auto places = std::make_shared<MarkPlaces>();
        places->geometry = &g;
        const xl::SheetRedraw redraw(oWorksheet, Marks(places));
        nPagesCount = 0;
        const bool spec = kind->specification;
        if (spec) SetHyperlinksOboz(oWorksheet);
        // Over the whole sheet the inside lines are every edge of every cell: clearing them removes
        // every border without giving the sheet's last row an edge format of its own (which would
        // stretch the used range to the end of the sheet).
        ClearSheetBorders(oWorksheet);

        qint32 spisCol = 0;
        PageSpliterDelete(oWorksheet, spisCol, headRows);
        const UsedValues used(oWorksheet.usedRange());
        const qint32 nRows = used.lastRow();
        // A mark never writes over what the user typed: its column is the link cell's, else the
        // last used one, moved right past any column that holds content.
        const qint32 markCol =
            FreeMarkColumn(used, spisCol > 0 ? spisCol : used.lastColumn(), headRows, spisCol);
        places->column = markCol;

        SpecWalk w{oWorksheet, cPr > 0 ? cPr : g.unitColumn, {}};
        const qint32 bound = nRows + g.rowsNext;
        qint32 r = g.firstRow;
        while (r < bound) {
          UnitPowersSuperscript(oWorksheet.cells(r, g.unitColumn));
          if (g.unitColumn2 > 0) UnitPowersSuperscript(oWorksheet.cells(r, g.unitColumn2));
          qint32 next = r + 1;
          if (g.isSheetEnd(r)) {
            if (spec && bCarryRec) CarryRecordAtSheetEnd(w, r);
            if (spec && !w.remembered.isEmpty()) {
              const xl::Range d = oWorksheet.cells(r, 4);
              if (Shows(d)) {
                w.ResetDesignationColour(d);
                const qint32 p = IspSuffixPos(w.remembered, d.text().value_or(QString()));
                if (p > 1) {
                  d.characters(1, p - 1).font().setThemeColor(kThemeBackground1);
                  oWorksheet.cells(r, 1).font().setColor(vb::kWhite);
                }
              }
            }
            ++nPagesCount;
            if (markCol > 0) {
              const long colour = (nRows <= r && r < nRows + g.rowsNext) ? vb::kRed : kMarkGreen;
              const xl::Border bottom = oWorksheet.range(oWorksheet.cells(r, 1), oWorksheet.cells(r, markCol))
                                            .borders(xl::XlBordersIndex::EdgeBottom);
              bottom.setLineStyle(xl::XlLineStyle::DashDot);
              bottom.setWeight(xl::XlBorderWeight::Medium);
              bottom.setColor(colour);
              const xl::Range mark = oWorksheet.cells(r, markCol);
              mark.setValueLiteral(u"Лист "_s + QString::number(nPagesCount));
              mark.font().setColor(colour);
              mark.setShrinkToFit(true);
            }
            // The first designation of the next sheet shows in full.
            w.remembered.clear();
          } else if (spec) {
            qint32 raised = r;
            SpecRowCells(w, raised, vArrTdocsMAD);
            next = raised + 1;
            // The rows the remark lines took are passed over, but a sheet end among them is
            // still visited: skipping it would leave a sheet unmarked and number the later ones
            // one lower.
            for (qint32 q = r + 1; q <= raised; ++q)
              if (g.isSheetEnd(q)) {
                next = q;
                break;
              }
          }
          r = next;
        }
        ++nPagesCount;
        bulk.end();
        return true;
      },
      Commun::ErrSep::TwoCr);
}

bool clsOstrim::PageSpliterDelete(const xl::Worksheet& oWorksheet, qint32& cSpis, qint32 nHeadRowsCount) {
  return Commun::Guard(
      u"PageSpliterDelete"_s, false,
      [&] {
        if (!oWorksheet.isValid()) return false;
        std::optional<qint32> state;
        if (nHeadRowsCount == 0) {
          std::optional<xl::Worksheet> sheet = oWorksheet;
          qint32 cFr = 0, cPr = 0, contentRows = 0;
          state = StateOfDocument(sheet, nHeadRowsCount, cFr, cPr, contentRows);
          if (state == DocumentState::NONE || state == DocumentState::READ_FAILED) return false;
        }
        const UsedValues used(oWorksheet.usedRange());
        bool anyValue = false;
        for (const xl::CellValues::Entry& e : used.values.entries())
          anyValue = anyValue || HoldsValue(e.value);
        if (!anyValue) return false;

        const qint32 nRows = used.lastRow();
        qint32 spisCol = 0;
        if (used.top == 1)
          for (qint32 c = used.left; c <= used.lastColumn(); ++c) {
            const xl::Value v = used.at(1, c);
            if (v.isText() && v.text().compare(kSpisHeading, Qt::CaseInsensitive) == 0) {
              spisCol = c;
              break;
            }
          }
        if (spisCol > 0) cSpis = spisCol;
        // The marks stand in the link cell's column or right of it; without the link cell, right
        // of the heading of a data-entry document (they never write over a value, so nothing
        // typed there is taken for one). Any other worksheet has none to look for.
        const kinds::DocumentKind* kind = kinds::KindOfEntry(state ? *state : StateOfDocument(oWorksheet));
        qint32 firstMarkCol = spisCol;
        if (spisCol == 0 && kind) firstMarkCol = ColumnAfterHeading(used, nHeadRowsCount);
        // Every text of the mark's pattern in a mark colour there is taken off as a mark.
        std::set<std::pair<qint32, qint32>> marks;
        for (qint32 row = used.top; row <= nRows && firstMarkCol > 0; ++row)
          for (qint32 c = std::max(firstMarkCol, used.left); c <= used.lastColumn(); ++c) {
            const xl::Value v = used.at(row, c);
            if (v.isText() && vb::Like(v.text(), kMarkPattern) &&
                IsMarkColour(oWorksheet.cells(row, c).font().color()))
              marks.insert({row, c});
          }
        // Taking the marks off, with the empty rows below the content, changes nothing; but only
        // what stood where the split draws its marks was one.
        const auto places = std::make_shared<MarkPlaces>();
        if (kind) {
          places->geometry = &kind->geometry;
          places->column =
              FreeMarkColumn(used, spisCol > 0 ? spisCol : used.lastColumn(), nHeadRowsCount, spisCol, marks);
        }
        const xl::SheetRedraw redraw(oWorksheet, Marks(places));
        ExcelOptimizeScope bulk(ApplicationOf(oWorksheet));
        for (const auto& [row, c] : marks) {
          const xl::Range cell = oWorksheet.cells(row, c);
          oWorksheet.range(oWorksheet.cells(row, 1), cell)
              .borders(xl::XlBordersIndex::EdgeBottom)
              .setLineStyle(xl::XlLineStyle::None);
          cell.clearContents();
          cell.font().setColorIndex(int(xl::XlColorIndex::Automatic));
        }
        if (nHeadRowsCount < nRows) {
          qint32 last = nRows;
          while (last > nHeadRowsCount && !Shows(oWorksheet.rows(last))) --last;
          oWorksheet.rows(QString::number(last + 1) + u':' + QString::number(nRows + 2))
              .deleteCells(xl::XlDeleteShiftDirection::ShiftUp);
        }
        bulk.end();
        return true;
      },
      Commun::ErrSep::CrLf);
}
