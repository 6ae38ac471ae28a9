// Writing a document's attribute record into its row of the list sheet, and the formula cells of
// the document's heading that show the row.
//
// Every value is a text typed by the user and goes in literally: «=СУММ(1)» or «Болт "М6"» is
// stored and shown as typed. Only the references built here go in as formulas.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/CatalogueServices.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

// How a member's current value becomes the cell text, and which saved value is set afterwards.
enum class Kind {
  Plain,   // the value; xFirst := x
  Naim,    // aNaimMultiLine with LF breaks; aNaimFirst := aNaim
  Lite,    // aLite; aLit1First := aLite (the record keeps the whole text there)
  Firm,    // aFirmForDB; aFirmFirst := aFirm
  ObozLU,  // "Утвержден", LF and the designation, or empty; ObozLUFirst := ObozLU
  Post,    // CR removed; PostNFirst := PostN unchanged
};

struct Column {
  QString heading;
  QString member;
  Kind kind = Kind::Plain;
};

// Written directly, in this order, after "Файл" and "Лист".
const Column kDirect[] = {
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
    {u"Наименование"_s, u"aNaim"_s, Kind::Naim},
    {u"Лит"_s, u"aLite"_s, Kind::Lite},
    {u"Фирма"_s, u"aFirm"_s, Kind::Firm},
    {u"СправНом"_s, u"aSpra"_s},
    {u"УтвЛит"_s, u"aAlit"_s},
    {u"УтвДок"_s, u"aAdoc"_s},
    {u"ИндЗак"_s, u"aIcus"_s},
    {u"ИнвНомПодл"_s, u"aInpo"_s},
    {u"ДатаИнвНомПодл"_s, u"aInpd"_s},
    {u"ВзамИнвНом"_s, u"aInvz"_s},
    {u"ИнвНомДубл"_s, u"aIndu"_s},
    {u"ДатаИнвНомДубл"_s, u"aIndd"_s},
};

// Written through AttribToSpis (centred, heading refreshed), in this order.
std::vector<Column> TitleColumns() {
  std::vector<Column> cols = {
      {u"ОбозначениеЛУ"_s, u"ObozLU"_s, Kind::ObozLU},
      {u"ТитЛистДа"_s, u"TitYes"_s},
      {u"ТитВедомство"_s, u"TitDepa"_s},
      {u"ТитКодОКП"_s, u"TitCode"_s},
      {u"ТитСпецОтмет"_s, u"TitMark"_s},
      {u"ТитГод"_s, u"TitYear"_s},
  };
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитГриф%1"_s.arg(k), u"Stamp%1"_s.arg(k)});
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитДолжн%1"_s.arg(k), u"Post%1"_s.arg(k), Kind::Post});
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитДолжнФам%1"_s.arg(k), u"Postf%1"_s.arg(k)});
  for (int k = 0; k <= 5; ++k) cols.push_back({u"ТитДолжнДата%1"_s.arg(k), u"Postd%1"_s.arg(k)});
  cols.push_back({u"НомЗаглЛиста"_s, u"aPage"_s});
  cols.push_back({u"КолЛистовДокумента"_s, u"aPags"_s});
  cols.push_back({u"НадГрафамиЗаказчика"_s, u"aAtop"_s});
  return cols;
}

QString Get(const clsAttDoc& ad, const QString& member) { return ad.GetByName(member).toString(); }

QString CellText(const clsAttDoc& ad, const Column& col) {
  switch (col.kind) {
    case Kind::Naim:
      return QString(ad.aNaimMultiLine()).replace(vb::kCrLf, vb::kLf);
    case Kind::Firm:
      return ad.aFirmForDB();
    case Kind::ObozLU:
      return ad.ObozLU().isEmpty() ? QString() : u"Утвержден"_s + vb::kLf + ad.ObozLU();
    case Kind::Post:
      return QString(Get(ad, col.member)).remove(u'\r');
    case Kind::Lite:
    case Kind::Plain:
      break;
  }
  return Get(ad, col.member);
}

void SetSaved(clsAttDoc& ad, const Column& col) {
  switch (col.kind) {
    case Kind::Lite:
      ad.aLit1First(ad.aLite());
      return;
    default:
      ad.LetByName(col.member + u"First"_s, Get(ad, col.member));
      return;
  }
}

// Row 1 of a column written by the writer: the heading, bold, light yellow.
void WriteHeading(const xl::Worksheet& spis, qint32 col, const QString& heading) {
  const xl::Range cell = spis.cells(1, col);
  cell.font().setBold(true);
  cell.interior().setColorIndex(36);
  cell.setValueLiteral(heading);
}

// The column of a heading; a missing one is appended right of the used range and the map learns
// its number, so the row is always written whole.
qint32 EnsureColumn(const xl::Worksheet& spis, qint32& nCol, const QString& heading) {
  if (nCol == 0) {
    nCol = spis.usedRange().columnsCount() + 1;
    WriteHeading(spis, nCol, heading);
  }
  return nCol;
}

}  // namespace

void clsOstrim::AttribToSpis(const xl::Range& oAttribsRow, qint32& nCol, const QString& sColName,
                             const QString& sAttrVal, const QString& sNumberFormat) {
  Q_UNUSED(sNumberFormat);
  Commun::GuardVoid(
      u"AttribToSpis"_s,
      [&] {
        const xl::Worksheet spis = oAttribsRow.worksheet();
        if (nCol == 0) nCol = spis.usedRange().columnsCount() + 1;
        WriteHeading(spis, nCol, sColName);
        const xl::Range cell = oAttribsRow.cells(1, nCol);
        // The sheet numbers are numbers that the stamps add to (=SUM(V32,n)): the number format
        // comes first, so the digits are read as a number.
        if (sColName == u"НомЗаглЛиста"_s || sColName == u"КолЛистовДокумента"_s)
          cell.setNumberFormat(u"0"_s);
        cell.setValueLiteral(sAttrVal);
        cell.setHorizontalAlignment(xl::XlHAlign::Center);
      },
      Commun::ErrSep::TwoCr);
}

void clsOstrim::AttribsToSPIS(std::optional<xl::Worksheet>& oSheetDoc, clsAttDoc& oAD,
                              const QString& sFontName, bool bFontItalic) {
  if (!oSheetDoc) return;
  std::optional<ExcelOptimizeScope> bulk;
  Commun::GuardWith(
      [&](const QString& description) {
        bulk.reset();  // bulk mode ends before the message
        Commun::ShowMessage(u"AttribsToSPIS\r\r"_s + description);
      },
      false,
      [&] {
        bulk.emplace(ApplicationOf(*oSheetDoc));
        const xl::Workbook book = oSheetDoc->parent();
        bool existOnly = true;
        bool ownEvents = false;
        qint32 lastCol = 0;
        const std::optional<xl::Range> row = RowWithAttribs(oSheetDoc, true, existOnly, lastCol, ownEvents);
        if (!row) return false;
        const xl::Worksheet spis = row->worksheet();
        const qint32 nRow = row->row();
        const QString sheetName = oSheetDoc->name();
        const auto column = [&](const QString& heading) -> qint32& {
          return m_spisColumns[SpisIndex(heading)];
        };

        row->cells(1, EnsureColumn(spis, column(u"Файл"_s), u"Файл"_s)).setValueLiteral(SpisFileName(book));
        const xl::Range sheetCell = row->cells(1, EnsureColumn(spis, column(u"Лист"_s), u"Лист"_s));
        sheetCell.setValueLiteral(sheetName);
        QString quoted = sheetName;
        quoted.replace(u"'"_s, u"''"_s);
        spis.hyperlinks().add(sheetCell, QString(), u"'"_s + quoted + u"'!A1"_s, QString(), sheetName);
        if (!sFontName.isEmpty()) sheetCell.font().setName(sFontName);
        sheetCell.font().setSize(row->cells(1, 1).font().size());
        sheetCell.font().setItalic(bFontItalic);

        for (const Column& col : kDirect) {
          const qint32 c = EnsureColumn(spis, column(col.heading), col.heading);
          row->cells(1, c).setValueLiteral(CellText(oAD, col));
          SetSaved(oAD, col);
        }
        for (const Column& col : TitleColumns()) {
          AttribToSpis(*row, column(col.heading), col.heading, CellText(oAD, col), u"@"_s);
          SetSaved(oAD, col);
        }

        const xl::Font rowFont = row->entireRow().font();
        if (!sFontName.isEmpty()) rowFont.setName(sFontName);
        rowFont.setSize(FontSizeByFontName(sFontName, 14, 12, 15, 14, 14));
        rowFont.setItalic(bFontItalic);
        spis.usedRange().entireColumn().autoFit();

        // The heading's formula cells come after the row, so their decisions see the new values.
        HeadingFormulas(*oSheetDoc, oAD, nRow, sFontName);

        const xl::Names names = oSheetDoc->names();
        for (int i = 1; i <= names.count(); ++i) {
          const xl::Name name = names.item(i);
          if (!name.name().contains(u"DocName"_s)) continue;
          QString address = name.refersTo();
          address.remove(u'=').remove(u'$').remove(u'"');
          const xl::Range cell = oSheetDoc->range(address);
          // The name just written, not the cell's formula result (calculation is manual here).
          cell.font().setSize(
              NaimFontSize(QString(oAD.aNaimMultiLine()).replace(vb::kCrLf, vb::kLf), sFontName));
          break;
        }
        bulk->end();
        return true;
      });
}

void clsOstrim::HeadingFormulas(const xl::Worksheet& oSheetDoc, const clsAttDoc& oAD, qint32 nRow,
                                const QString& sFontName) {
  const xl::Range heading = oSheetDoc.range(u"1:4"_s);
  const auto findWhole = [&](const QString& what) {
    return heading.find(xl::FindOptions(what, xl::XlFindLookIn::Values, xl::XlLookAt::Whole,
                                        xl::XlSearchOrder::ByRows, false));
  };
  std::optional<xl::Range> anchor = findWhole(u"дерево"_s);
  bool treeCell = anchor.has_value();
  if (!anchor) {
    const std::optional<xl::Range> spisCell = findWhole(u"список"_s);
    if (!spisCell) return;
    Commun::ObozParts parts;
    if (const auto parser = Commun::catalogueServices()) parser->ObozFromString(oAD.aOboz(), parts, false);
    if (!parts.sCodeDoc.isEmpty()) {
      anchor = spisCell;
    } else {
      anchor = spisCell->offset(0, 1);
      treeCell = true;
    }
  }
  if (treeCell && WorksheetByName(oSheetDoc.parent(), u"дерево"_s))
    HyperlinkAdd(*anchor, sFontName, QString(), u"'дерево'!A1"_s, u"дерево"_s);

  const qint32 r = anchor->row();
  const bool merged = anchor->mergeCells().value_or(false);
  const qint32 c0 = anchor->column();
  const QString formulas[3] = {
      SpisRef(nRow, SpisColumn(u"Обозначение"_s)),
      SpisRef(nRow, SpisColumn(u"Наименование"_s)),
      u"=CONCATENATE(\"Изм. \","_s + SpisRef(nRow, SpisColumn(u"Изм"_s)).mid(1) + u")"_s,
  };
  for (int k = 0; k < 3; ++k) {
    const xl::Range top = oSheetDoc.cells(r, c0 + 1 + k);
    const xl::Range block = merged ? oSheetDoc.range(top, oSheetDoc.cells(r + 1, c0 + 1 + k)) : top;
    if (merged) block.merge();
    block.setNumberFormat(u"General"_s);
    block.setVerticalAlignment(xl::XlVAlign::Center);
    block.setHorizontalAlignment(xl::XlHAlign::Left);
    block.font().setBold(true);
    top.setFormulaR1C1(formulas[k]);
  }
  // An empty change number: the cell would show "Изм." alone. Decided on the value just written,
  // since the formula is not recalculated while the bulk bracket is open.
  if (vb::Trim(oAD.aIzme()).isEmpty()) oSheetDoc.cells(r, c0 + 3).setValueLiteral(u"Без изм."_s);

  oSheetDoc.columns(c0 + 1).autoFit();
  oSheetDoc.cells(r, c0 + 2).setWrapText(oAD.aNaimMultiLine().contains(u'\n'));
  oSheetDoc.columns(c0 + 2).autoFit();
  oSheetDoc.columns(c0 + 3).autoFit();
}
