// Writing a document's attribute record into its row of the list sheet, and the formula cells of
// the document's heading that show the row.
//
// Every value is a text typed by the user and goes in literally: «=СУММ(1)» or «Болт "М6"» is
// stored and shown as typed. Only the references built here go in as formulas.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "documents/listsheet/ListColumns.h"
#include "frame/CatalogueServices.h"
#include "frame/ErrorHandler.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

using attribs::Attribute;
using attribs::Face;
using attribs::SpisWrite;
using listsheet::ListColumn;

// The cell text of a column, as its row in the catalogue says the writer makes it.
QString ColumnText(const clsAttDoc& ad, const ListColumn& col) {
  const Attribute attribute = *col.attribute;
  switch (col.facts.write) {
    case SpisWrite::LfBreaks:
      return ad.value(attribute, Face::Current).replace(vb::kCrLf, vb::kLf);
    case SpisWrite::NoCr:
      return ad.value(attribute, Face::Current).remove(u'\r');
    case SpisWrite::OneLine:
      return ad.value(attribute, Face::OneLine);
    case SpisWrite::Approval: {
      const QString value = ad.value(attribute, Face::Current);
      return value.isEmpty() ? QString() : u"Утвержден"_s + vb::kLf + value;
    }
    default:
      return ad.value(attribute, Face::Current);
  }
}

// The written value becomes the saved one. The whole letter is kept in the first letter cell,
// which gives it back unchanged as the whole letter's as-read value.
void SetSaved(clsAttDoc& ad, const ListColumn& col) {
  const Attribute attribute = *col.attribute;
  if (col.facts.write == SpisWrite::Letters)
    ad.setValue(Attribute::Lit1, Face::First, ad.value(attribute, Face::Current));
  else
    ad.setValue(attribute, Face::First, ad.value(attribute, Face::Current));
}

// The two sheet-number columns hold numbers.
bool IsSheetNumber(const QString& heading) {
  const int i = listsheet::IndexOf(heading);
  if (i < 0) return false;
  const attribs::SpisRead read = listsheet::Columns()[i].facts.read;
  return read == attribs::SpisRead::SheetNumber || read == attribs::SpisRead::SheetCount;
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
  Commun::GuardVoid(
      u"AttribToSpis"_s,
      [&] {
        const xl::Worksheet spis = oAttribsRow.worksheet();
        if (nCol == 0) nCol = spis.usedRange().columnsCount() + 1;
        WriteHeading(spis, nCol, sColName);
        const xl::Range cell = oAttribsRow.cells(1, nCol);
        // The number format comes before the value, so the value is read in it: the sheet numbers
        // are numbers that the stamps add to (=SUM(V32,n)), every other column keeps its text
        // as typed ("0123456" stays a text).
        if (IsSheetNumber(sColName))
          cell.setNumberFormat(u"0"_s);
        else if (!sNumberFormat.isEmpty())
          cell.setNumberFormat(sNumberFormat);
        cell.setValueLiteral(sAttrVal);
        cell.setHorizontalAlignment(xl::XlHAlign::Center);
      },
      Commun::ErrSep::TwoCr);
}

bool clsOstrim::AttribsToSPIS(std::optional<xl::Worksheet>& oSheetDoc, clsAttDoc& oAD,
                              const QString& sFontName, bool bFontItalic) {
  if (!oSheetDoc) return false;
  std::optional<ExcelOptimizeScope> bulk;
  return Commun::GuardWith(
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
        // The file and the worksheet first, then every attribute's column in the writer's order,
        // each followed by its saved value.
        for (const ListColumn* col : listsheet::WriteOrder()) {
          qint32& entry = m_spisColumns[col->index];
          switch (col->facts.write) {
            case SpisWrite::FileName:
              row->cells(1, EnsureColumn(spis, entry, col->heading)).setValueLiteral(SpisFileName(book));
              continue;
            case SpisWrite::SheetLink: {
              const xl::Range sheetCell = row->cells(1, EnsureColumn(spis, entry, col->heading));
              sheetCell.setValueLiteral(sheetName);
              QString quoted = sheetName;
              quoted.replace(u"'"_s, u"''"_s);
              spis.hyperlinks().add(sheetCell, QString(), u"'"_s + quoted + u"'!A1"_s, QString(), sheetName);
              if (!sFontName.isEmpty()) sheetCell.font().setName(sFontName);
              sheetCell.font().setSize(row->cells(1, 1).font().size());
              sheetCell.font().setItalic(bFontItalic);
              continue;
            }
            default:
              break;
          }
          if (col->facts.ownWriter)
            AttribToSpis(*row, entry, col->heading, ColumnText(oAD, *col), u"@"_s);
          else
            row->cells(1, EnsureColumn(spis, entry, col->heading)).setValueLiteral(ColumnText(oAD, *col));
          SetSaved(oAD, *col);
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
      SpisRef(nRow, SpisColumn(Attribute::Oboz)),
      SpisRef(nRow, SpisColumn(Attribute::Naim)),
      u"=CONCATENATE(\"Изм. \","_s + SpisRef(nRow, SpisColumn(Attribute::Izme)).mid(1) + u")"_s,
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
