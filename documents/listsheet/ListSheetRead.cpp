// Reading a document's list row back into the attribute record, the first use of a document, and
// the reference formulas that stamps and title pages are written from.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "documents/listsheet/ListColumns.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

const QString kReadSpis = u"список"_s;

using attribs::Attribute;
using attribs::Face;
using attribs::SpisRead;
using RefForm = attribs::SpisRef;  // clsOstrim::SpisRef is the reference text itself
using listsheet::ListColumn;

// The value's text for the record; an error value in a read cell is a failure of the read.
QString ListCellText(const xl::CellValues& values, qint32 r, qint32 c) {
  if (c < 1 || r > values.rows() || c > values.cols()) return QString();
  const xl::Value& v = values(r, c);
  if (v.isError()) throw platform::Error(u"Ошибка в ячейке листа списка: "_s + xl::errorText(v.error()), 13);
  if (v.isEmpty()) return QString();
  if (v.isText()) return v.text();
  if (v.isNumber()) return vb::CStrDbl(v.number());
  return v.boolean() ? u"True"_s : u"False"_s;
}

QString Text(const xl::Value& v) {
  if (v.isEmpty() || v.isError()) return QString();
  if (v.isText()) return v.text();
  if (v.isNumber()) return vb::CStrDbl(v.number());
  return v.boolean() ? u"True"_s : u"False"_s;
}

}  // namespace

QString clsOstrim::LfToCrLf(const QString& text) {
  if (!vb::Like(text, u"*[!\r][\n]*"_s)) return text;
  QString s = text;
  s.replace(vb::kLf, vb::kCrLf);
  s.replace(u"\r\r"_s, vb::kCr);
  return s;
}

bool clsOstrim::AttribsFromSPIS(clsAttDoc& oAD, std::optional<xl::Worksheet>& oSheetDoc,
                                platform::ui::StatusPanel* sbPanel, bool& bDisableEvents) {
  std::optional<xl::Range> row;
  xl::CellValues values;
  std::optional<xl::Worksheet> spis;
  const bool read = Commun::Guard(
      u"AttribsFromSPIS"_s, false,
      [&] {
        StatusPanelText(sbPanel, u"Поиск строки реквизитов ..."_s);
        bool existOnly = false;
        qint32 lastCol = 0;
        row = RowWithAttribs(oSheetDoc, false, existOnly, lastCol, bDisableEvents);
        if (!row || !oSheetDoc || vb::TextEquals(oSheetDoc->name(), kReadSpis)) return false;

        oAD.Clear();
        StatusPanelText(sbPanel, u"Поиск применяемости ..."_s);
        oAD.WhereUsed = WhereUsedObNa(ApplicationOf(*oSheetDoc), oSheetDoc->name());
        StatusPanelText(sbPanel, u"Чтение реквизитов ..."_s);
        // The document's own workbook, whichever workbook happens to be active.
        oAD.aFile(oSheetDoc->parent().name());
        oAD.aShee(oSheetDoc->name());

        spis = row->worksheet();
        const qint32 r = row->row();
        values = spis->usedRange().cellValues();
        // Every read column in the reader's order; a column the sheet lacks keeps what Clear left.
        // The sheet numbers come last, below.
        for (const ListColumn* col : listsheet::ReadOrder()) {
          const qint32 c = m_spisColumns[col->index];
          if (c <= 0) continue;
          const Attribute attribute = *col->attribute;
          switch (col->facts.read) {
            case SpisRead::AsRead:
              oAD.setValue(attribute, Face::First, LfToCrLf(ListCellText(values, r, c)));
              break;
            case SpisRead::Current:
              oAD.setValue(attribute, Face::Current, LfToCrLf(ListCellText(values, r, c)));
              break;
            case SpisRead::Letters:  // the whole letters text into the first cell
              oAD.setValue(Attribute::Lit1, Face::First, LfToCrLf(ListCellText(values, r, c)));
              break;
            case SpisRead::Approval: {  // the writer stores "Утвержден", LF and the designation
              QString lu = ListCellText(values, r, c);
              lu.remove(u"Утвержден"_s).remove(u'\n');
              oAD.setValue(attribute, Face::First, vb::Trim(lu));
              break;
            }
            default:
              break;
          }
        }
        return true;
      },
      Commun::ErrSep::TwoCr);
  if (!read || !spis) return false;

  // The sheet numbers: quietly, each step on its own. A cell already in its form is not
  // written, so reading a document leaves its workbook unchanged.
  bDisableEvents = true;
  const auto numberFormat = [](const xl::Range& cell) {
    if (cell.numberFormat() != u"0") cell.setNumberFormat(u"0"_s);
  };
  const auto setValue = [](const xl::Range& cell, const xl::Value& value) {
    if (cell.value() != value) cell.setValue(value);
  };
  const qint32 r = row->row();
  const ListColumn* pageColumn = listsheet::ReadAs(SpisRead::SheetNumber);
  const ListColumn* pagsColumn = listsheet::ReadAs(SpisRead::SheetCount);
  const qint32 cPage = m_spisColumns[pageColumn->index];
  const qint32 cPags = m_spisColumns[pagsColumn->index];
  const xl::Value pageBefore = (cPage > 0 && cPage <= values.cols()) ? values(r, cPage) : xl::Value();
  if (cPage > 0) {
    try {
      const xl::Range cell = spis->cells(r, cPage);
      numberFormat(cell);
      const QString t = Text(pageBefore);
      if (t.isEmpty())
        setValue(cell, xl::Value(1.0));
      else if (vb::IsNumeric(t))
        setValue(cell, xl::Value(static_cast<double>(vb::CLng(t))));
      oAD.setValue(*pageColumn->attribute, Face::First, LfToCrLf(Text(cell.value2())));
    } catch (...) {
    }
  }
  if (cPags > 0) {
    try {
      const xl::Range cell = spis->cells(r, cPags);
      if (Text(cell.value2()).isEmpty()) {
        numberFormat(cell);
        if (!Text(pageBefore).isEmpty()) setValue(cell, pageBefore);
      }
      oAD.setValue(*pagsColumn->attribute, Face::First, LfToCrLf(Text(cell.value2())));
    } catch (...) {
    }
  }
  bDisableEvents = false;
  return true;
}

void clsOstrim::AttribsRefFromSPIS(clsAttDoc& oAD, std::optional<xl::Worksheet>& oWorksheet) {
  bool existOnly = true;
  bool ownEvents = false;
  qint32 lastCol = 0;
  const std::optional<xl::Range> row = RowWithAttribs(oWorksheet, false, existOnly, lastCol, ownEvents);
  if (!row) return;
  const qint32 r = row->row();
  const auto cell = [&](const ListColumn& col) { return row->cells(1, m_spisColumns[col.index]); };

  // The designation's current value from its cell first: a failure there reaches the caller
  // before any reference is set.
  for (const ListColumn* col : listsheet::ReadOrder())
    if (col->facts.ref == RefForm::Key)
      oAD.setValue(*col->attribute, Face::Current, Text(cell(*col).value2()));

  // A column the sheet lacks gives a reference to column 0, as it always did.
  for (const ListColumn* col : listsheet::ReadOrder()) {
    const Attribute attribute = *col->attribute;
    const QString ref = SpisRef(r, m_spisColumns[col->index]);
    switch (col->facts.ref) {
      case RefForm::Formula:
      case RefForm::Key:
        oAD.setValue(attribute, Face::Ref, ref);
        break;
      case RefForm::InFormula:  // used inside longer formulas: no "="
        oAD.setValue(attribute, Face::Ref, ref.mid(1));
        break;
      case RefForm::Letters: {
        // The letters cell always holds three comma parts, so the stamps can split it.
        const xl::Range lite = cell(*col);
        QString letters = Text(lite.value2());
        const qsizetype parts = vb::Split(letters, u","_s).size();
        if (letters.isEmpty() || parts == 1)
          letters += u",,"_s;
        else if (parts == 2)
          letters += u","_s;
        lite.setValueLiteral(letters);
        oAD.setValue(attribute, Face::Ref, ref);
        break;
      }
      case RefForm::Flag:  // whether there is a title page; a failing read is skipped
        try {
          if (m_spisColumns[col->index] > 0)
            oAD.setValue(attribute, Face::Current, Text(cell(*col).value2()));
        } catch (...) {
        }
        break;
      case RefForm::None:
        break;
    }
  }
}

QString clsOstrim::ParentFromTree(const xl::Workbook& oWorkbook, const QString& sText) const {
  const std::optional<xl::Worksheet> tree = WorksheetByName(oWorkbook, u"дерево"_s);
  if (!tree) return QString();
  const xl::Range used = tree->usedRange();
  const xl::CellValues v = used.cellValues();
  if (v.isEmpty()) return QString();
  for (qsizetype r = 2; r <= v.rows(); ++r) {
    for (qsizetype c = 2; c <= v.cols(); ++c) {
      if (!VarToText(v(r, c), true).startsWith(sText)) continue;
      for (qsizetype up = r - 1; up >= 1; --up) {
        const QString parent = VarToText(v(up, c - 1), true);
        if (!parent.isEmpty()) return parent;
      }
      return QString();
    }
  }
  return QString();
}

QString clsOstrim::WhereUsedObNa(const std::optional<xl::Application>& oExcel, const QString& sObozDoc) {
  if (!oExcel) return QString();
  QString result;
  std::optional<xl::Workbook> opened;  // a workbook this lookup opened, closed again at the end
  // The window is minimised while the lookup reads another workbook; it comes back as it was.
  std::optional<xl::XlWindowState> windowBefore;
  Commun::GuardVoid(u"WhereUsedObNa"_s, [&] {
    QString name = sObozDoc;
    if (const qsizetype p = vb::InStr(name, u"("_s); p > 1) name = vb::Left(name, p - 1);
    const qsizetype blank = vb::InStrRev(name, u" "_s);
    const bool productOfClass7 = vb::Like(name, u"????.7[1-6]*"_s);
    if (blank > 0 && !productOfClass7) {
      result = vb::Trim(vb::Left(name, blank - 1));
      return;
    }
    std::optional<xl::Workbook> book;
    bool skipActive = false;
    if (blank > 0) {
      QString folder, ffnSpecs;
      std::optional<xl::Workbook> specs;
      ProjectName(*oExcel, folder, ffnSpecs, specs);
      if (ffnSpecs.isEmpty()) return;
      if (specs) {
        book = specs;
      } else {
        opened = oExcel->addWorkbook(ffnSpecs);
        book = opened;
        windowBefore = oExcel->windowState();
        oExcel->setWindowState(xl::XlWindowState::Minimized);
      }
    } else {
      book = oExcel->activeWorkbook();
      skipActive = true;
    }
    if (!book) return;

    const QString tree = ParentFromTree(*book, name);
    if (!tree.isEmpty()) {
      result = tree;
      return;
    }
    const std::optional<xl::Worksheet> active = skipActive ? book->activeSheet() : std::nullopt;
    const std::optional<xl::Worksheet> spis = WorksheetByName(*book, kReadSpis);
    const std::optional<xl::Worksheet> treeSheet = WorksheetByName(*book, u"дерево"_s);
    QString squeezed = name;
    squeezed.remove(u' ');
    QString hit;
    for (int i = 1; i <= book->worksheetsCount() && hit.isEmpty(); ++i) {
      const xl::Worksheet ws = book->worksheets(i);
      if ((active && ws == *active) || (spis && ws == *spis) || (treeSheet && ws == *treeSheet)) continue;
      const xl::CellValues v = ws.usedRange().cellValues();
      if (v.rows() < 1 || (v.rows() == 1 && v.cols() == 1 && v(1, 1).isEmpty())) continue;
      qsizetype cOboz = 0, cNaim = 0;
      for (qsizetype c = 1; c <= v.cols() && (cOboz == 0 || cNaim == 0); ++c) {
        if (v(1, c).isError()) break;
        const QString t = Text(v(1, c));
        if (vb::TextEquals(t, u"Обозначение"_s)) cOboz = c;
        if (vb::TextEquals(t, u"Наименование"_s)) cNaim = c;
      }
      if (cOboz == 0 || cNaim == 0) continue;
      for (qsizetype r = 2; r <= v.rows(); ++r) {
        if (v(r, cOboz).isError())
          throw platform::Error(u"Ошибка в ячейке: "_s + xl::errorText(v(r, cOboz).error()), 13);
        QString t = Text(v(r, cOboz));
        if (t.isEmpty()) continue;
        t.remove(u' ');
        if (vb::TextEquals(t, squeezed)) {
          hit = ws.name();
          break;
        }
      }
    }
    if (hit.isEmpty()) return;
    if (!spis) throw platform::Error(u"Нет листа \"список\""_s, 9);
    const xl::CellValues v = spis->usedRange().cellValues();
    qsizetype cList = 0, cOboz = 0, cNaim = 0;
    for (qsizetype c = 1; c <= v.cols(); ++c) {
      const QString t = Text(v(1, c));
      if (t == u"Лист"_s) cList = c;
      if (t == u"Обозначение"_s) cOboz = c;
      if (t == u"Наименование"_s) cNaim = c;
    }
    if (cList == 0) throw platform::Error(u"Нет столбца \"Лист\""_s, 9);
    for (qsizetype r = 2; r <= v.rows(); ++r) {
      if (v(r, cList).isError()) throw platform::Error(u"Ошибка в ячейке листа списка"_s, 13);
      const QString t = Text(v(r, cList));
      if (t.isEmpty() || t != hit) continue;
      if (cOboz == 0 || cNaim == 0) throw platform::Error(u"Нет столбца обозначения или наименования"_s, 9);
      result = vb::Trim(Text(v(r, cOboz)) + u' ' + Text(v(r, cNaim)));
      break;
    }
  });
  if (opened) {
    try {
      oExcel->setDisplayAlerts(false);
      opened->close();
      oExcel->setDisplayAlerts(true);
    } catch (...) {
    }
  }
  if (windowBefore) {
    try {
      oExcel->setWindowState(*windowBefore);
    } catch (...) {
    }
  }
  return result;
}
