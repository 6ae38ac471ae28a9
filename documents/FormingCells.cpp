// Small cell helpers shared by every former of a print layout: formula texts of sheet-number and
// change cells, border weights, the logo, the "DocName" name, sheet-number cells, the font size
// of a document name, the column widths of a formed A4 sheet and rolled-metal entries.

#include <QFileInfo>

#include <cmath>

#include "documents/A4TrueSize.h"
#include "documents/Ostrim.h"
#include "documents/SheetGeometry.h"
#include "frame/Messages.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace {

// Sizes of a document name by its line feeds: "Arial", "Calibri", "GOST type A", "Arial Narrow".
struct NameSizes {
  float arial, calibri, gost, narrow;
};
const NameSizes kNameSizes[] = {
    {13, 14, 18, 14},  // 0 line feeds
    {13, 14, 18, 14},  // 1
    {13, 14, 16, 14},  // 2
    {13, 14, 14, 11},  // 3
    {11, 11, 11, 9},   // 4
    {9, 9, 9, 6},      // 5
    {8, 7, 8, 5},      // 6 or more
};

// The empty rows after the end of a sheet at which a page loop that stopped at a gap would stop.
constexpr qint32 kGapRows = 15;

}  // namespace

QString clsOstrim::SumFormula(const QString& sRef, qint32 nOffset) {
  return u"=SUM("_s + sRef + u","_s + QString::number(nOffset) + u")"_s;
}

qint32 clsOstrim::LineWeightByCode(const QString& sCode) {
  if (sCode == u"0"_s) return static_cast<qint32>(xl::XlBorderWeight::Hairline);
  if (sCode == u"1"_s) return static_cast<qint32>(xl::XlBorderWeight::Thin);
  if (sCode == u"2"_s) return static_cast<qint32>(xl::XlBorderWeight::Medium);
  if (sCode == u"3"_s) return static_cast<qint32>(xl::XlBorderWeight::Thick);
  return 0;
}

qint32 clsOstrim::InnerLineWeight(const QString& sCode) {
  const qint32 w = LineWeightByCode(sCode);
  return w != 0 ? w : static_cast<qint32>(xl::XlBorderWeight::Thin);
}

qint32 clsOstrim::OuterLineWeight(const QString& sCode) {
  const qint32 w = LineWeightByCode(sCode);
  return w != 0 ? w : static_cast<qint32>(xl::XlBorderWeight::Medium);
}

bool clsOstrim::ShowsTextBelow(const xl::Worksheet& ws, qint32 r) {
  const xl::Range used = ws.usedRange();
  const qint32 last = used.row() + used.rowsCount() - 1;
  for (qint32 top = r + 1; top <= std::max(last, r + 59); top += 59) {
    const qint32 bottom = top + 58;
    if (!ws.rows(QString::number(top) + u':' + QString::number(bottom)).text().value_or(u"mixed"_s).isEmpty())
      return true;
    if (bottom >= last) break;
  }
  return false;
}

std::optional<clsOstrim::ContentAfterGap> clsOstrim::FindContentAfterGap(const xl::Worksheet& ws,
                                                                         const SheetGeometry& sheets) {
  const xl::Range used = ws.usedRange();
  const qint32 last = used.row() + used.rowsCount() - 1;
  const qint32 lastColumn = used.column() + used.columnsCount() - 1;
  if (last < sheets.firstRow) return std::nullopt;
  // The rows that show something, each with its first such cell, in order.
  const xl::CellValues values =
      ws.range(ws.cells(sheets.firstRow, 1), ws.cells(last, lastColumn)).cellValues();
  qint32 previous = sheets.firstRow - 1;  // the last content row so far
  for (const xl::CellValues::Entry& e : values.entries()) {
    const qint32 row = sheets.firstRow + e.row - 1;
    if (row == previous || (e.value.isText() && e.value.text().isEmpty())) continue;
    // The first sheet end at or after the content above; the page loop stops when the rows
    // after it are empty.
    qint32 end = sheets.lastRow1;
    if (previous > end) end += (previous - end + sheets.rowsNext - 1) / sheets.rowsNext * sheets.rowsNext;
    if (row - end > kGapRows)
      return ContentAfterGap{ws.cells(row, e.column).address(false, false), sheets.sheetOf(row)};
    previous = row;
  }
  return std::nullopt;
}

void clsOstrim::SayContentAfterGap(const std::optional<ContentAfterGap>& gap, qint32 lastSheet) {
  if (!gap) return;
  const QString sheets = gap->sheet >= lastSheet ? u"на листе "_s + QString::number(gap->sheet)
                                                 : u"на листах %1–%2"_s.arg(gap->sheet).arg(lastSheet);
  Commun::ShowMessage(
      u"Содержимое ниже пропуска из %1 и более пустых строк начинается в ячейке %2; оно размещено "_s
          .arg(kGapRows)
          .arg(gap->cell) +
      sheets + u'.');
}

void clsOstrim::ZerosShowNothing(const xl::Worksheet& ws, qint32 lastColumn, qint32 contentRowColumns) {
  const xl::Range used = ws.usedRange();
  const qint32 last = used.row() + used.rowsCount() - 1;
  for (qint32 r = 1; r <= last; ++r) {
    const double height = ws.rows(r).rowHeight();
    const bool content = std::abs(height - kContentRowHeight) <= 0.4;
    for (qint32 c = 1; c <= (content ? contentRowColumns : lastColumn); ++c) {
      const xl::Range cell = ws.cells(r, c);
      if (!cell.hasFormula()) continue;
      const QString format = cell.numberFormat();
      if (format.contains(u';') || format == u"@"_s) continue;
      cell.setNumberFormat(format + u";-"_s + format + u";;@"_s);
    }
  }
}

QString clsOstrim::ConcatFormula(const QString& sFirst, const QString& sSecond) {
  return u"=CONCATENATE("_s + QString(sFirst).remove(u'=') + u",\"     \","_s + sSecond + u")"_s;
}

QString clsOstrim::IzmFormula(const QString& sControl, const QString& sValue) {
  if (sValue.isEmpty()) return QString();
  if (!sControl.startsWith(u'=')) return sValue;
  const QString c = QString(sControl).remove(u'=');
  const QString v = QString(sValue).remove(u'=');
  return u"=IF(OR("_s + c + u"=\"Все\","_s + c + u"=\"—\"),,"_s + v + u")"_s;
}

float clsOstrim::NaimFontSize(const QString& sNaim, const QString& sFontName) const {
  if (sNaim.isEmpty()) return 8;
  const qsizetype feeds = std::min<qsizetype>(sNaim.count(u'\n'), std::size(kNameSizes) - 1);
  const NameSizes& s = kNameSizes[feeds];
  return FontSizeByFontName(sFontName, s.arial, s.calibri, s.gost, s.narrow, 0);
}

void clsOstrim::ColumnWidthAtoZ() { ColumnWidthAtoZ(a4size::kZoom); }

void clsOstrim::ColumnWidthAtoZ(int zoom) {
  if (!m_currentSheet) return;
  for (int c = 1; c <= 26; ++c) m_currentSheet->columns(c).setColumnWidth(a4size::ColumnWidth(c, zoom));
}

void clsOstrim::DocNameUpdate(const xl::Worksheet& oWorksheet, const QString& sText) {
  try {
    const xl::Names names = oWorksheet.names();
    if (const std::optional<xl::Name> old = names.find(u"DocName"_s)) old->deleteName();
    if (!sText.isEmpty()) names.add(u"DocName"_s, sText, false);
  } catch (...) {
  }
}

void clsOstrim::PageNumberSet(const xl::Range& oRange, const QString& sFontName, const QString& sText,
                              const QString& sRef, qint32 nNumber,
                              const std::optional<xl::Range>& oColorRange) {
  oRange.merge();
  oRange.font().setSize(FontSizeByFontName(sFontName, 12, 11, 14, 11, 0));
  oRange.setNumberFormat(u"General"_s);
  if (!sText.isEmpty()) {
    // A list reference shows the list's number; any other text (the attribute's own, when the
    // document has no list row) is written as it is, never read as a formula.
    if (IsSpisRef(sText))
      oRange.cells(1, 1).setFormulaR1C1(sText);
    else
      oRange.cells(1, 1).setValueLiteral(sText);
  } else {
    oRange.cells(1, 1).setFormula(SumFormula(sRef, nNumber - 1));
    if (oColorRange) {
      const bool one = oRange.cells(1, 1).text().value_or(QString()) == u"1"_s;
      oColorRange->font().setColor(one ? 0xFFFFFF : 0);
    }
  }
  oRange.setVerticalAlignment(xl::XlVAlign::Center);
}

void clsOstrim::LogoAdd(const xl::Worksheet& oFirstPage, const QString& sLogoPath, float l, float t, float w,
                        float h) {
  if (sLogoPath.isEmpty()) return;
  try {
    if (!QFileInfo(sLogoPath).isFile()) {
      Commun::ShowPlainMessage(u"Файл логотипа не найден"_s, u" Ostrim"_s);
      return;
    }
    const double inset = 0.04 * h;
    xl::Shape logo = oFirstPage.shapes().addPicture(sLogoPath, false, true, l + inset, t + inset,
                                                    w - 2 * inset, h - 2 * inset);
    logo.setName(u"LOGO"_s);
  } catch (...) {
  }
}

void clsOstrim::FormingRolledMetal(const xl::Worksheet& oSheet) {
  const xl::Range all = oSheet.cells();
  const std::optional<xl::Range> pos = all.find(xl::FindOptions(
      u"Поз."_s, xl::XlFindLookIn::Values, xl::XlLookAt::Whole, xl::XlSearchOrder::ByRows, false));
  if (!pos) return;
  const int p = pos->column();
  const xl::FindOptions gost(u"ГОСТ"_s, xl::XlFindLookIn::Values, xl::XlLookAt::Whole,
                             xl::XlSearchOrder::ByRows, false);
  const std::optional<xl::Range> first = all.find(gost);
  if (!first) return;
  const QString firstAddress = first->address();
  xl::Range current = *first;
  for (;;) {
    const std::optional<xl::Range> next = all.findNext(current, gost);
    if (!next || next->address() == firstAddress) break;
    const auto emptyAt = [&](int row) { return oSheet.cells(row, p).text().value_or(u"x"_s).isEmpty(); };
    if (next->row() == current.row() + 1 && emptyAt(current.row()) && emptyAt(next->row())) {
      const xl::Range from = current.mergeArea();
      const xl::Range to = next->mergeArea();
      const xl::Range last = to.cells(to.rowsCount(), to.columnsCount());
      oSheet.range(from.cells(1, 1), last)
          .borders(xl::XlBordersIndex::InsideHorizontal)
          .setLineStyle(xl::XlLineStyle::None);
    }
    current = *next;
  }
}

void clsOstrim::MergeGroupsInRows(const xl::Worksheet& ws, const std::vector<const char16_t*>& groups,
                                  qint32 firstRow, qint32 lastRow) {
  for (qint32 row = firstRow; row <= lastRow; ++row) {
    const QString r = QString::number(row);
    for (const char16_t* group : groups) {
      const QString g = QString::fromUtf16(group);
      const qsizetype colon = g.indexOf(u':');
      ws.range(g.left(colon) + r + u':' + g.mid(colon + 1) + r).merge();
    }
  }
}
