// Links inside the workbook: the link cells at the end of a data-entry heading (to the list
// sheet and the tree sheet) and the designations of a specification linked to the worksheets
// of their documents.

#include <QRegularExpression>

#include "documents/Ostrim.h"
#include "frame/ErrorHandler.h"

using namespace Qt::StringLiterals;

namespace {

// A document worksheet is named by its designation and the change number in parentheses:
// «АБВГ.1234.001 СБ(2)» names the document «АБВГ.1234.001 СБ».
QString NameWithoutChangeNumber(const QString& sheetName) {
  static const QRegularExpression changeNumber(u"\\s*\\(\\d+\\)$"_s);
  QString s = sheetName;
  s.remove(changeNumber);
  return s;
}

// The sub-address of cell A1 of a sheet: the name always quoted, an apostrophe in it doubled
// («It's» gives «'It''s'!A1»).
QString SheetA1(const QString& sheetName) {
  QString quoted = sheetName;
  quoted.replace(u"'"_s, u"''"_s);
  return u"'"_s + quoted + u"'!A1"_s;
}

}  // namespace

void clsOstrim::HyperlinkAdd(const xl::Range& range, const QString& sFontName, const QString& address,
                             const QString& subAddress, const QString& text) const {
  range.entireColumn().setColumnWidth(8);
  range.font().setSize(
      FontSizeByFontName(sFontName, 12, 14, 16, 14, static_cast<float>(range.font().size())));
  range.setVerticalAlignment(xl::XlVAlign::Center);
  if (range.count() > 1) range.merge();
  const xl::Range first = range.cells(1, 1);
  range.worksheet().hyperlinks().add(first, address, subAddress, QString(), text);
  try {
    // Looks like the heading cell to its left; column A has none, and keeps its own look.
    const xl::Font left = first.offset(0, -1).font();
    const QString name = left.name();
    const double size = left.size();
    const bool italic = left.italic();
    const xl::Font font = first.font();
    font.setName(name);
    font.setSize(size);
    font.setItalic(italic);
    font.setUnderline(xl::XlUnderlineStyle::None);
  } catch (...) {
  }
  first.setValueLiteral(text);
}

bool clsOstrim::SetHyperlinkOboz(const xl::Range& cell, const QString& address, const QString& subAddress,
                                 const QString& text) const {
  return Commun::GuardVoid(
      u"SetHyperlinkOboz"_s,
      [&] {
        const xl::XlHAlign hAlign = cell.horizontalAlignment();
        const xl::XlVAlign vAlign = cell.verticalAlignment();
        const xl::Range first = cell.cells(1, 1);
        const xl::Font right = first.offset(0, 1).font();
        const double size = right.size();
        const QString name = right.name();
        const bool italic = right.italic();
        const xl::Font font = cell.font();
        // A cell that has this link in this look already is left as it is: redrawing the
        // page marks of a document only looked at changes nothing.
        const xl::Hyperlinks links = first.hyperlinks();
        if (links.count() == 1 && links.item(1).address() == address && links.item(1).subAddress() == subAddress &&
            links.item(1).textToDisplay() == text && font.name() == name && font.size() == size &&
            font.italic() == italic && font.underline() == xl::XlUnderlineStyle::None && font.themeColor() == 0 &&
            font.colorIndex() == 11)
          return;
        cell.worksheet().hyperlinks().add(first, address, subAddress, QString(), text);
        font.setName(name);
        font.setSize(size);
        font.setItalic(italic);
        font.setUnderline(xl::XlUnderlineStyle::None);
        font.setThemeColor(static_cast<int>(xl::XlThemeColor::Light1));
        font.setColorIndex(11);  // dark blue in the standard palette
        font.setTintAndShade(0);
        cell.setVerticalAlignment(vAlign);
        cell.setHorizontalAlignment(hAlign);
      },
      Commun::ErrSep::TwoCr);
}

bool clsOstrim::SetHyperlinksOboz(const xl::Worksheet& oWorksheet) const {
  const xl::Range used = oWorksheet.usedRange();
  const xl::CellValues values = used.cellValues();
  if (values.isEmpty()) return true;

  qsizetype cOboz = 0, cNaim = 0;
  for (qsizetype c = 1; c <= values.cols(); ++c) {
    const QString t = VarToText(values(1, c), true);
    if (t == u"Обозначение"_s) cOboz = c;
    if (t == u"Наименование"_s) cNaim = c;
    if (cOboz > 0 && cNaim > 0) break;
  }
  if (cOboz == 0) return true;  // not a specification: nothing to link

  const xl::Workbook book = oWorksheet.parent();
  QStringList sheetNames;
  for (int i = 1; i <= book.sheetsCount(); ++i) sheetNames << book.sheets(i).name();

  for (qsizetype r = 2; r <= values.rows(); ++r) {
    const QString oboz = VarToText(values(r, cOboz), true);
    if (oboz.isEmpty()) continue;
    const QString base = BaseOboz(oboz);
    // The document's worksheet: its name without the change number is the base designation;
    // of several such sheets the last in the workbook's order is the one linked.
    QString target;
    for (const QString& name : sheetNames)
      if (NameWithoutChangeNumber(name) == base) target = name;
    if (target.isEmpty()) continue;
    const xl::Range cell = oWorksheet.cells(used.row() + int(r) - 1, used.column() + int(cOboz) - 1);
    if (!SetHyperlinkOboz(cell, QString(), SheetA1(target), oboz)) return false;
  }
  return true;
}
