// The one writer of every data-entry heading: the heading of a kind's row laid on the class's
// current worksheet, in this order: the heading-range format over the whole sheet, the columns,
// the heading cells, the link cells (which the group specification places among its
// executions), the heading rows, and on a new sheet the entries the kind fills from the
// worksheet's name. Entries of each part go in the order the row lists them, so a later entry
// overrides what an earlier one set on the same cells.

#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/ErrorHandler.h"
#include "frame/Settings.h"

using namespace Qt::StringLiterals;

namespace {

const QString kListTarget = u"'список'!A1"_s;
const QString kListText = u"список"_s;
const QString kTreeTarget = u"'дерево'!A1"_s;
const QString kTreeText = u"дерево"_s;

}  // namespace

bool clsOstrim::ColWidthAndHead(qint32 code, const QString& sFontName, bool bBlank, qint32 nVarCount,
                                bool bRowsKept) {
  const kinds::DocumentKind* kind = kinds::KindOfEntry(code);
  if (!kind) return false;
  const kinds::Heading& heading = kind->heading;
  const auto report = [kind](const QString& description) {
    if (kind->failureInProgramBox)
      Commun::ShowMessage(kind->failure + description);
    else
      Commun::ShowPlainMessage(kind->failure + description, u" Ostrim"_s);
  };
  return Commun::GuardWith(report, false, [&] {
    if (!m_currentSheet) throw platform::Error(u"Нет текущего листа"_s, 91);
    const xl::Worksheet ws = *m_currentSheet;
    const bool english = frame::settings.LanguageSpec != u"0"_s;

    const auto setSize = [&](const xl::Range& range, const kinds::FaceSizes& size) {
      if (!size.isSet() || (heading.sizesNeedFont && sFontName.isEmpty())) return;
      range.font().setSize(
          FontSizeByFontName(sFontName, size.arial, size.calibri, size.gost, size.narrow, 0));
    };
    const auto apply = [&](const xl::Range& range, const kinds::Format& format) {
      setSize(range, format.size);
      if (!format.numberFormat.isEmpty()) range.setNumberFormat(format.numberFormat);
      if (format.align) range.setHorizontalAlignment(*format.align);
      switch (format.valign) {
        case kinds::VAlign::Keep:
          break;
        case kinds::VAlign::Centre:
          range.setVerticalAlignment(xl::XlVAlign::Center);
          break;
        case kinds::VAlign::Bottom:
          range.setVerticalAlignment(xl::XlVAlign::Bottom);
          break;
        case kinds::VAlign::ByUser:
          range.setVerticalAlignment(VerticAlignByUser());
          break;
        case kinds::VAlign::CentreInArial:
          range.setVerticalAlignment(sFontName == u"Arial"_s ? xl::XlVAlign::Center : xl::XlVAlign::Bottom);
          break;
      }
      if (format.orientation) range.setOrientation(*format.orientation);
      if (format.wrap) range.setWrapText(*format.wrap);
      if (format.shrink) range.setShrinkToFit(*format.shrink);
    };
    const auto laid = [&](kinds::When when) { return when == kinds::When::Always || bBlank; };

    HeadRangeFormat(ws.cells(), sFontName, bBlank);

    for (const kinds::HeadingColumn& column : heading.columns) {
      if (!laid(column.when)) continue;
      const xl::Range range = ws.columns(column.columns);
      // Rows the user kept under a new heading are not this kind's: none of their cells is a row
      // number forming wrote.
      if (column.cleared && !bRowsKept) {
        if (laid(column.clearedWhen)) {
          range.clearContents();
        } else {
          // A rebuilt heading keeps the numbers the formed sheets showed beside content only.
          for (qint32 c = range.column(); c < range.column() + range.columnsCount(); ++c)
            RowNumbersAloneCleared(ws, c, kind->headRows + 1);
        }
      }
      if (column.width > 0) range.setColumnWidth(column.width);
      apply(range, column.format);
      if (bBlank && column.leftWhenNew) range.setHorizontalAlignment(xl::XlHAlign::Left);
    }

    for (const kinds::HeadingCell& cell : heading.cells) {
      if (!laid(cell.when)) continue;
      const xl::Range range = ws.range(cell.cells);
      kinds::Format format = cell.format;
      if (english && cell.sizeEnglish.isSet()) format.size = cell.sizeEnglish;
      apply(range, format);
      if (cell.merged) range.merge();
      if (cell.text.isEmpty()) continue;
      const QString caption = english && !cell.english.isEmpty() ? cell.english : cell.text;
      (heading.captionInFirstCell ? range.cells(1, 1) : range).setValueLiteral(caption);
    }

    const auto layLinks = [&] {
      if (!heading.listLink.isEmpty())
        HyperlinkAdd(ws.range(heading.listLink), sFontName, QString(), kListTarget, kListText);
      if (!bBlank && !heading.treeLink.isEmpty())
        HyperlinkAdd(ws.range(heading.treeLink), sFontName, QString(), kTreeTarget, kTreeText);
    };
    if (kind->executions)
      kind->executions(ws, bBlank, nVarCount, layLinks);
    else
      layLinks();

    for (const kinds::HeadingRows& rows : heading.rows) {
      const xl::Range range = ws.rows(rows.rows);
      if (rows.height > 0) range.setRowHeight(rows.height);
      apply(range, rows.format);
    }

    if (bBlank && kind->prefill) kind->prefill(ws);
    if (heading.activates) ws.activate();
    return true;
  });
}
