// Reading a document's list row back into the attribute record, the first use of a document, and
// the reference formulas that stamps and title pages are written from.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Like.h"
#include "frame/vb/Number.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

const QString kSpis = u"список"_s;

struct ReadColumn {
  QString heading;
  QString member;  // the saved value set from the cell (Ref: the reference member's stem)
};

// The columns read as saved values, in reading order.
const ReadColumn kRead[] = {
    {u"Проект"_s, u"aProj"_s},
    {u"ПервПримен"_s, u"aPerv"_s},
    {u"Изм"_s, u"aIzme"_s},
    {u"ЛистИ"_s, u"aIzml"_s},
    {u"№ докум."_s, u"aNdoc"_s},
    {u"ДатаИ"_s, u"aIzmd"_s},
    {u"Разраб"_s, u"aDesi"_s},
    {u"Пров"_s, u"aChec"_s},
    {u"ДобПоле"_s, u"aAddb"_s},
    {u"ДобФам"_s, u"aAddf"_s},
    {u"Нконтр"_s, u"aNcon"_s},
    {u"Утв"_s, u"aAppr"_s},
    {u"ДатаР"_s, u"aDesd"_s},
    {u"ДатаП"_s, u"aChed"_s},
    {u"ДатаД"_s, u"aAddd"_s},
    {u"ДатаН"_s, u"aNcod"_s},
    {u"ДатаУ"_s, u"aAppd"_s},
    {u"Обозначение"_s, u"aOboz"_s},
    {u"Наименование"_s, u"aNaim"_s},
    {u"Лит"_s, u"aLit1"_s},
    {u"Фирма"_s, u"aFirm"_s},
    {u"СправНом"_s, u"aSpra"_s},
    {u"ИнвНомПодл"_s, u"aInpo"_s},
    {u"ДатаИнвНомПодл"_s, u"aInpd"_s},
    {u"ВзамИнвНом"_s, u"aInvz"_s},
    {u"ИнвНомДубл"_s, u"aIndu"_s},
    {u"ДатаИнвНомДубл"_s, u"aIndd"_s},
    {u"НадГрафамиЗаказчика"_s, u"aAtop"_s},
    {u"УтвЛит"_s, u"aAlit"_s},
    {u"УтвДок"_s, u"aAdoc"_s},
    {u"ИндЗак"_s, u"aIcus"_s},
};

// The title-page columns (the flag first), read only when the list sheet has them.
std::vector<ReadColumn> TitleRead() {
  std::vector<ReadColumn> cols = {{u"ТитЛистДа"_s, u"TitYes"_s},
                                  {u"ТитВедомство"_s, u"TitDepa"_s},
                                  {u"ТитКодОКП"_s, u"TitCode"_s},
                                  {u"ТитСпецОтмет"_s, u"TitMark"_s},
                                  {u"ТитГод"_s, u"TitYear"_s}};
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитГриф%1"_s.arg(k), u"Stamp%1"_s.arg(k)});
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитДолжн%1"_s.arg(k), u"Post%1"_s.arg(k)});
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитДолжнФам%1"_s.arg(k), u"Postf%1"_s.arg(k)});
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитДолжнДата%1"_s.arg(k), u"Postd%1"_s.arg(k)});
  return cols;
}

// The value's text for the record; an error value in a read cell is a failure of the read.
QString CellText(const xl::CellValues& values, qint32 r, qint32 c) {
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
        if (!row || !oSheetDoc || vb::TextEquals(oSheetDoc->name(), kSpis)) return false;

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
        for (const ReadColumn& col : kRead)
          oAD.LetByName(col.member + u"First"_s, LfToCrLf(CellText(values, r, SpisColumn(col.heading))));
        if (const qint32 c = SpisColumn(u"ОбозначениеЛУ"_s); c > 0) {
          QString lu = CellText(values, r, c);
          lu.remove(u"Утвержден"_s).remove(u'\n');
          oAD.ObozLUFirst(vb::Trim(lu));
        }
        for (const ReadColumn& col : TitleRead()) {
          const qint32 c = SpisColumn(col.heading);
          if (c <= 0) continue;
          const QString text = LfToCrLf(CellText(values, r, c));
          if (col.member == u"TitYes"_s)
            oAD.TitYes(text);
          else
            oAD.LetByName(col.member + u"First"_s, text);
        }
        return true;
      },
      Commun::ErrSep::TwoCr);
  if (!read || !spis) return false;

  // The sheet numbers: quietly, each step on its own.
  bDisableEvents = true;
  const qint32 r = row->row();
  const qint32 cPage = SpisColumn(u"НомЗаглЛиста"_s);
  const qint32 cPags = SpisColumn(u"КолЛистовДокумента"_s);
  const xl::Value pageBefore = (cPage > 0 && cPage <= values.cols()) ? values(r, cPage) : xl::Value();
  if (cPage > 0) {
    try {
      const xl::Range cell = spis->cells(r, cPage);
      cell.setNumberFormat(u"0"_s);
      const QString t = Text(pageBefore);
      if (t.isEmpty())
        cell.setValue(1);
      else if (vb::IsNumeric(t))
        cell.setValue(static_cast<double>(vb::CLng(t)));
      oAD.aPageFirst(LfToCrLf(Text(cell.value2())));
    } catch (...) {
    }
  }
  if (cPags > 0) {
    try {
      const xl::Range cell = spis->cells(r, cPags);
      if (Text(cell.value2()).isEmpty()) {
        cell.setNumberFormat(u"0"_s);
        if (!Text(pageBefore).isEmpty()) cell.setValue(pageBefore);
      }
      oAD.aPagsFirst(LfToCrLf(Text(cell.value2())));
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
  const auto ref = [&](const QString& heading) { return SpisRef(r, SpisColumn(heading)); };

  oAD.aOboz(Text(row->cells(1, SpisColumn(u"Обозначение"_s)).value2()));
  oAD.aObozRef(ref(u"Обозначение"_s));
  oAD.aNaimRef(ref(u"Наименование"_s));
  oAD.aProjRef(ref(u"Проект"_s).mid(1));  // used inside longer formulas: no "="
  for (const ReadColumn& col : kRead) {
    const int i = &col - kRead;
    if (i < 1 || i > 16) continue;  // from the first use to the approval date
    oAD.LetByName(col.member + u"Ref"_s, ref(col.heading));
  }

  // The letters cell always holds three comma parts, so the stamps can split it.
  const xl::Range lite = row->cells(1, SpisColumn(u"Лит"_s));
  QString letters = Text(lite.value2());
  const qsizetype parts = vb::Split(letters, u","_s).size();
  if (letters.isEmpty() || parts == 1)
    letters += u",,"_s;
  else if (parts == 2)
    letters += u","_s;
  lite.setValueLiteral(letters);
  oAD.aLiteRef(ref(u"Лит"_s));

  oAD.aPageRef(ref(u"НомЗаглЛиста"_s));
  for (const auto& [heading, member] : {std::pair{u"Фирма"_s, u"aFirm"_s},
                                        {u"СправНом"_s, u"aSpra"_s},
                                        {u"ИнвНомПодл"_s, u"aInpo"_s},
                                        {u"ДатаИнвНомПодл"_s, u"aInpd"_s},
                                        {u"ВзамИнвНом"_s, u"aInvz"_s},
                                        {u"ИнвНомДубл"_s, u"aIndu"_s},
                                        {u"ДатаИнвНомДубл"_s, u"aIndd"_s},
                                        {u"НадГрафамиЗаказчика"_s, u"aAtop"_s},
                                        {u"УтвЛит"_s, u"aAlit"_s},
                                        {u"УтвДок"_s, u"aAdoc"_s},
                                        {u"ИндЗак"_s, u"aIcus"_s},
                                        {u"ОбозначениеЛУ"_s, u"ObozLU"_s}})
    oAD.LetByName(member + u"Ref"_s, ref(heading));

  // Title page: a column the sheet lacks gives a reference to column 0, as it always did.
  try {
    if (const qint32 c = SpisColumn(u"ТитЛистДа"_s); c > 0) oAD.TitYes(Text(row->cells(1, c).value2()));
  } catch (...) {
  }
  for (const ReadColumn& col : TitleRead()) {
    if (col.member == u"TitYes"_s) continue;
    try {
      oAD.LetByName(col.member + u"Ref"_s, ref(col.heading));
    } catch (...) {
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
    const std::optional<xl::Worksheet> spis = WorksheetByName(*book, kSpis);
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
  return result;
}
