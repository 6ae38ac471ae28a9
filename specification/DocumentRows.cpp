// The section "Документация": documents added in the order of the document types, each with its
// approval or certifying sheet right after it; formats updated; entries deleted with their
// continuation rows; the format of an entry and the presence of a sheet read back.
//
// A document entry is the list designation followed by the code («АБВГ.301261.001СБ», a blank
// between them is the same entry) and the type's name, one line per row.

#include "database/CacheTable.h"
#include "database/DesiDocDB.h"
#include "database/DocTypes.h"
#include "documents/ExcelOptimize.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/RunObjects.h"
#include "frame/Settings.h"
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

const QString kDocumentation = u"Документация"_s;

bool IsVariantDocument(const QString& code) { return code == u"ВЭ"_s || vb::Like(code, u"ВЭ#*"_s); }

// A text searched for as itself: the search's wildcards "*", "?" and "~" taken literally.
QString FindLiteral(const QString& text) {
  QString s;
  for (const QChar ch : text) {
    if (ch == u'*' || ch == u'?' || ch == u'~') s += u'~';
    s += ch;
  }
  return s;
}

// The note of an approval or certifying sheet: the setting with its learned line breaks.
QString ApprovalNote() {
  const QString note = frame::settings.PageApprovalNote;
  if (!frame::gDesiDocDB) return note;
  return frame::gDesiDocDB->StringWithBreak(note, u"SP_PRMA"_s);
}

}  // namespace

bool clsSpecification::ValueInArray(const xl::CellValues& vArr, const QString& sText, qint32 nCol,
                                    qint32& nRow) {
  if (nCol < 1 || nCol > vArr.cols()) return false;
  const QString key = NoBlanks(sText);
  for (const xl::CellValues::Entry& e : vArr.entries()) {
    if (e.column != nCol) continue;
    const QString cell = ValueText(e.value);
    if (cell.isEmpty() || NoBlanks(cell) != key) continue;
    nRow = e.row;
    return true;
  }
  return false;
}

bool clsSpecification::DocumentAdd(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                   const QString& sFrmt, const CacheTable& arrDocs, qint32 iLstIndex,
                                   const QString& sLuUd, bool bNotFindVE) const {
  bool result = false;
  if (!oWorksheet) return false;
  const xl::Worksheet ws = *oWorksheet;
  std::optional<ExcelOptimizeScope> bulk;
  Commun::GuardWith(
      [](const QString& d) { ReportFailure(u"DocumentDAdd"_s, d); }, false,
      [&] {
        qint32 cFr = 0, cOb = 0, cNa = 0, cKo = -1, cPr = 0;
        DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
        if (cNa > 0 && cOb == 0) return false;
        bulk.emplace(ApplicationOf(ws));

        const QString sOboz = ObozBySheetName(ws);
        const QString sNew = sOboz + arrDocs(database::tdoc::kCode, iLstIndex) + sLuUd;
        bool inserted = false;
        const qint32 h = RowHeader(ws, oOstrim, kDocumentation, cNa, cOb, true, inserted);
        if (h == 0) {
          spec_marks::Redraw(oOstrim, ws);
          bulk->end();
          return false;
        }
        ws.view().setScrollRow(h > 4 ? h - 3 : h);

        qint32 r = h + 1;
        const xl::Range used = ws.usedRange();
        const xl::CellValues v = ws.range(ws.cells(1, 1), ws.cells(used.row() + used.rowsCount() - 1,
                                                                   used.column() + used.columnsCount() - 1))
                                     .cellValues();
        bool ended = false;
        qint32 showRow = 0;
        for (qint32 k = 0; k < arrDocs.rows(); ++k) {
          const QString code = arrDocs(database::tdoc::kCode, k);
          if (code.isEmpty() || (bNotFindVE && IsVariantDocument(code))) continue;
          qint32 f = 0;
          if (!ValueInArray(v, sOboz + u' ' + code, cOb, f)) continue;
          result = true;
          if (k < iLstIndex) {
            r = f + 1;
            for (const QString& suffix : {u"-ЛУ"_s, u"-УД"_s, u"-УЛ"_s}) {
              qint32 g = 0;
              if (ValueInArray(v, sOboz + code + suffix, cOb, g)) {
                r = g + 1;
                break;
              }
            }
            continue;
          }
          ended = true;
          if (k > iLstIndex || !sLuUd.isEmpty()) {
            r = k > iLstIndex ? f : f + 1;
          } else {
            WriteFormat(ws, f, cFr, cPr, sFrmt);  // the entry is there: only its format changes
            showRow = f;
          }
          break;
        }

        if (showRow == 0) {
          if (!ended && Underlined(ws, r - 1, cNa)) {
            RowInsert(ws, oOstrim, r);
            ++r;
          }
          // Continuation rows of the entry above are passed; a section heading is never passed.
          while (vb::Trim(CellText(ws, r, cOb)).isEmpty() &&
                 (!vb::Trim(CellText(ws, r, cNa)).isEmpty() || !vb::Trim(CellText(ws, r, cPr)).isEmpty()) &&
                 !Underlined(ws, r, cNa))
            ++r;

          RowInsert(ws, oOstrim, r);
          WriteFormat(ws, r, cFr, cPr, sFrmt);
          ws.cells(r, cOb).setValueLiteral(sNew);
          QString naim = arrDocs(database::tdoc::kTypeMultiLine, iLstIndex);
          QString note;
          if (!sLuUd.isEmpty()) {
            naim += (frame::settings.DotBeforeLU ? u"."_s : QString()) + vb::kCrLf +
                    (sLuUd == u"-ЛУ"_s ? u"Лист утверждения"_s : u"Удостоверяющий лист"_s);
            note = ApprovalNote();
          }
          QStringList names = naim.split(vb::kCrLf);
          QStringList notes = note.split(vb::kCrLf);
          while (names.size() < notes.size()) names.append(QString());
          while (notes.size() < names.size()) notes.append(QString());
          WriteName(ws.cells(r, cNa), names.first());
          if (!notes.first().isEmpty() && cPr > 0) ws.cells(r, cPr).setValueLiteral(notes.first());
          showRow = r;
          for (qsizetype i = 1; i < names.size(); ++i) {
            ++r;
            RowInsert(ws, oOstrim, r);
            WriteName(ws.cells(r, cNa), names.at(i));
            if (cPr > 0) ws.cells(r, cPr).setValueLiteral(notes.at(i));
          }
          result = true;
        }

        ws.rows(showRow).select();
        ws.view().setScrollRow(showRow > 3 ? showRow - 2 : showRow);
        spec_marks::Redraw(oOstrim, ws);
        bulk->end();
        return true;
      });
  return result;
}

bool clsSpecification::DocumentDel(const std::optional<xl::Worksheet>& oWorksheet, clsOstrim& oOstrim,
                                   const QString& sSect, const QString& sOboz, const QString& sLuUd) const {
  QString oboz = vb::Trim(sOboz);
  if (oboz.isEmpty() || !oWorksheet) return false;
  oboz = NoBlanks(oboz);
  const xl::Worksheet ws = *oWorksheet;
  std::optional<ExcelOptimizeScope> bulk;
  Commun::GuardWith(
      [](const QString& d) { ReportFailure(u"DocumentDel"_s, d); }, false,
      [&] {
        qint32 cFr = 0, cOb = 0, cNa = 0, cKo = -1, cPr = 0;
        DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
        qint32 last = LastRow(ws);
        bulk.emplace(ApplicationOf(ws));

        if (cNa > 0 && cOb == 0) {
          // A list of elements: the designation ends the name line of its entry.
          const QString pattern = u"*"_s + vb::LikeLiteral(oboz);
          qint32 r = 2;
          while (r <= last) {
            const QString naim = CellText(ws, r, cNa);
            if (!naim.isEmpty() && vb::Like(NoBlanks(naim), pattern)) {
              ws.rows(r).deleteCells();
              --last;
              continue;
            }
            ++r;
          }
        } else {
          bool inserted = false;
          const qint32 h = RowHeader(ws, oOstrim, sSect, cNa, cOb, false, inserted);
          QString suffix = sLuUd;
          qint32 r = h;
          while (h > 0) {
            if (NoBlanks(CellText(ws, r, cOb)) != oboz) {
              ++r;
              if (r <= last && !Underlined(ws, r, cNa)) continue;
              // Not in the section: the sheet entry of the document may be there alone.
              if (suffix.isEmpty()) break;
              oboz += suffix;
              suffix.clear();
              r = h;
              continue;
            }
            ws.rows(r).deleteCells();
            while (vb::Trim(CellText(ws, r, cOb)).isEmpty() &&
                   (!vb::Trim(CellText(ws, r, cNa)).isEmpty() || !vb::Trim(CellText(ws, r, cPr)).isEmpty()) &&
                   !Underlined(ws, r, cNa))
              ws.rows(r).deleteCells();
            const std::optional<QString> two =
                ws.rows(QString::number(r) + u':' + QString::number(r + 1)).text();
            if (two.has_value() && two->isEmpty()) ws.rows(r).deleteCells();
            if (suffix.isEmpty()) break;
            oboz += suffix;
            suffix.clear();
            last = LastRow(ws);
          }
        }
        spec_marks::Redraw(oOstrim, ws);
        bulk->end();
        return true;
      });
  return false;
}

bool clsSpecification::LuExist(const std::optional<xl::Worksheet>& oWorksheet, const QString& sCodeLU) const {
  if (!oWorksheet) return false;
  qint32 cFr = -1, cOb = 0, cNa = -1, cKo = -1, cPr = -1;
  DocumColumns(*oWorksheet, cFr, cOb, cNa, cKo, cPr);
  if (cOb == 0) return false;
  const xl::FindOptions what(FindLiteral(sCodeLU), xl::XlFindLookIn::Values, xl::XlLookAt::Part,
                             xl::XlSearchOrder::ByRows, true);
  return oWorksheet->columns(cOb).find(what).has_value();
}

QString clsSpecification::SizeFromSpec(const std::optional<xl::Worksheet>& oWorksheet, const QString& sSect,
                                       QString& sOboz, const QString& sTcod) const {
  if (!oWorksheet) return QString();
  const xl::Worksheet ws = *oWorksheet;
  qint32 cFr = 0, cOb = 0, cNa = 0, cKo = -1, cPr = 0;
  DocumColumns(ws, cFr, cOb, cNa, cKo, cPr);
  if (cNa == 0) return QString();
  const qint32 last = LastRow(ws);
  if (sOboz.isEmpty() && !sTcod.isEmpty()) sOboz = ObozBySheetName(ws) + sTcod;
  if (cOb == 0) return QString();
  const QString key = NoBlanks(sOboz);
  const auto value = [&](qint32 r, qint32 c) {
    return c > 0 ? ValueText(ws.cells(r, c).value()) : QString();
  };
  QString result;
  for (qint32 i = 2; i <= last; ++i) {
    if (vb::Trim(value(i, cNa)) != sSect) continue;
    for (qint32 j = i + 1; j <= last; ++j) {
      if (Underlined(ws, j, cNa)) return result;
      if (NoBlanks(vb::Trim(value(j, cOb))) != key) continue;
      result = vb::Trim(value(j, cFr));
      if (result == u"*)"_s) {
        QString note = value(j, cPr);
        note.replace(u"*)"_s, QString());
        note = vb::Trim(note);
        return note.isEmpty() ? u"*)"_s : note;
      }
    }
    return result;
  }
  return result;
}
