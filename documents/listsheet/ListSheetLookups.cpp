// Narrow questions to the list sheet: the documents of a workbook file, the PDF name of a
// document (with signature dates stamped on request), the "Лист" cell of a document's row, and
// two members nothing calls (the columns of a specification heading, the worksheet of a
// designation).
//
// Every lookup reads the list sheet of the document's own workbook, whichever workbook is active,
// and compares "Файл" cells in the form the writer stores (SpisFileName).

#include <QDate>

#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/Func.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

const QString kLookupSpis = u"список"_s;

QString OneLine(const std::shared_ptr<clsFunc>& func, const QString& text) {
  if (func) return func->SingleString(text);
  static const clsFunc local;
  return local.SingleString(text);
}

}  // namespace

QStringList clsOstrim::ListObozNaimFromSpis(const xl::Workbook& oActWkBk) {
  return Commun::Guard(
      u"ListObozNaimFromSpis"_s, QStringList(),
      [&] {
        const QString fileName = SpisFileName(oActWkBk);
        const std::optional<xl::Worksheet> spis = WorksheetByName(oActWkBk, kLookupSpis);
        if (!spis) throw platform::Error(u"Нет листа \"список\""_s, 9);
        const xl::CellValues v = spis->usedRange().cellValues();
        qsizetype cFile = 0, cOboz = 0, cNaim = 0;
        for (qsizetype c = 1; c <= v.cols() && (cFile == 0 || cOboz == 0 || cNaim == 0); ++c) {
          const QString t = VarToText(v(1, c), false);
          if (t == u"Файл"_s) cFile = c;
          if (t == u"Обозначение"_s) cOboz = c;
          if (t == u"Наименование"_s) cNaim = c;
        }
        QStringList result(v.rows() + 1);
        qsizetype filled = 0;
        for (qsizetype r = 2; r <= v.rows(); ++r) {
          if (cFile == 0 || cOboz == 0 || cNaim == 0) throw platform::Error(u"Нет столбца листа списка"_s, 9);
          for (const qsizetype c : {cFile, cOboz, cNaim})
            if (v(r, c).isError()) throw platform::Error(u"Ошибка в ячейке листа списка"_s, 13);
          const QString file = VarToText(v(r, cFile), false);
          if (file.isEmpty() || !vb::TextEquals(file, fileName)) continue;
          result[filled++] = VarToText(v(r, cOboz), false) + u' ' + VarToText(v(r, cNaim), false);
        }
        if (filled > 0) result.resize(filled);
        return result;
      },
      Commun::ErrSep::Blank);
}

QString clsOstrim::ObozNaimFromSpis(std::optional<xl::Worksheet>& oSheetDoc, QString& sObozIzmRnd,
                                    QString& sNaim, bool bIzmdUpdate, bool bDesdUpdate, bool bChedUpdate,
                                    bool bAdddUpdate, bool bNcodUpdate, bool bAppdUpdate) {
  QString result;
  sObozIzmRnd.clear();
  if (!oSheetDoc) return result;
  QString sheetName;
  try {
    const std::optional<xl::Worksheet> spis = WorksheetByName(oSheetDoc->parent(), kLookupSpis);
    if (!spis) return result;
    sheetName = oSheetDoc->name();
    sObozIzmRnd = sheetName;
    ColumnsFromSPIS(*spis);
    const xl::CellValues v = spis->usedRange().cellValues();
    const qint32 cList = SpisColumn(Attribute::Shee);
    for (qsizetype r = 2; r <= v.rows() && cList > 0 && cList <= v.cols(); ++r) {
      if (!vb::TextEquals(VarToText(v(r, cList), true), sheetName)) continue;
      const auto text = [&](Attribute attribute) {
        const qint32 c = SpisColumn(attribute);
        return (c > 0 && c <= v.cols()) ? VarToText(v(r, c), false) : QString();
      };
      sNaim = OneLine(m_func, vb::Trim(text(Attribute::Naim)));
      const QString today = QDate::currentDate().toString(u"dd.MM.yy"_s);
      const struct {
        bool on;
        Attribute watched, date;
      } stamps[] = {
          {bIzmdUpdate, Attribute::Ndoc, Attribute::Izmd}, {bDesdUpdate, Attribute::Desi, Attribute::Desd},
          {bChedUpdate, Attribute::Chec, Attribute::Ched}, {bAdddUpdate, Attribute::Addf, Attribute::Addd},
          {bNcodUpdate, Attribute::Ncon, Attribute::Ncod}, {bAppdUpdate, Attribute::Appr, Attribute::Appd},
      };
      for (const auto& s : stamps) {
        if (!s.on) continue;
        try {
          // A date that is today's already is left alone: the workbook changes only for a new one.
          if (!text(s.watched).isEmpty() && text(s.date) != today)
            spis->cells(int(r), SpisColumn(s.date)).setValueLiteral(today);
        } catch (...) {
        }
      }
      break;
    }
  } catch (...) {
  }
  if (sheetName.isEmpty()) return result;
  try {
    result = OneLine(m_func, sheetName + u' ' + sNaim);
    if (!vb::Like(sheetName, u"*(*)"_s)) sObozIzmRnd = sheetName + u"(-)"_s;
  } catch (...) {
  }
  return result;
}

std::optional<xl::Range> clsOstrim::SpisSheetCell(std::optional<xl::Worksheet>& oWorksheet,
                                                  bool& bDisableEvents) {
  bool existOnly = true;
  qint32 lastCol = 0;
  const std::optional<xl::Range> row = RowWithAttribs(oWorksheet, false, existOnly, lastCol, bDisableEvents);
  if (!row) return std::nullopt;
  return row->cells(1, SpisColumn(Attribute::Shee));
}

void clsOstrim::SpecColumnsFromHead(const xl::Worksheet& oWorksheet, SpecColumns& cols) const {
  const xl::CellValues v = oWorksheet.usedRange().cellValues();
  const xl::Range used = oWorksheet.usedRange();
  if (v.isEmpty()) return;
  for (qsizetype c = 1; c <= v.cols(); ++c) {
    const QString t = VarToText(v(1, c), true);
    const qint16 col = static_cast<qint16>(used.column() + c - 1);
    if (t == u"Формат"_s || t == u"Size"_s) cols.cFrmt = col;
    if (t == u"Зона"_s || t == u"Zone"_s) cols.cZona = col;
    if (t == u"Поз."_s || t == u"Item"_s) cols.cPosi = col;
    if (t == u"Обозначение"_s || t == u"Designation"_s) cols.cOboz = col;
    if (t == u"Наименование"_s || t == u"Name"_s) cols.cNaim = col;
    if (t == u"Кол."_s || t == u"Quant"_s) cols.cKolv = col;
    if (t == u"Приме-\nчание"_s || t == u"Remark"_s) cols.cPrim = col;
  }
}

std::optional<xl::Worksheet> clsOstrim::SheetSpecByOboz(const xl::Workbook& oBookPj, const QString& sOboz,
                                                        const QString& sBazeOboz, const QString& sFontName,
                                                        bool bFontItalic) {
  bool events = false;
  const std::optional<xl::Worksheet> spis = FindSPISOK(oBookPj, sFontName, bFontItalic, events);
  if (!spis) return std::nullopt;
  const xl::Range head = spis->rows(1);
  const auto whole = [](const QString& what) {
    return xl::FindOptions(what, xl::XlFindLookIn::Values, xl::XlLookAt::Whole, xl::XlSearchOrder::ByRows,
                           false);
  };
  const std::optional<xl::Range> cList = head.find(whole(u"Лист"_s));
  const std::optional<xl::Range> cOboz = head.find(whole(u"Обозначение"_s));
  if (!cList || !cOboz) return std::nullopt;
  // Designations hold no wildcard characters of the search; "~" keeps any that do literal.
  const auto literal = [](QString s) {
    s.replace(u"~"_s, u"~~"_s).replace(u"*"_s, u"~*"_s).replace(u"?"_s, u"~?"_s);
    return s;
  };
  const xl::Range column = cOboz->entireColumn();
  std::optional<xl::Range> hit = column.find(whole(literal(sOboz)));
  if (!hit) {
    const QString base = sBazeOboz.isEmpty() ? BaseOboz(sOboz) : sBazeOboz;
    if (!base.isEmpty()) hit = column.find(whole(literal(base)));
  }
  if (!hit) return std::nullopt;
  const QString name = VarToText(spis->cells(hit->row(), cList->column()).value2(), true);
  return WorksheetByName(oBookPj, name);
}
