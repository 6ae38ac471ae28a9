// A further sheet of a formed group specification. It is laid on a block of 27 rows whose first
// row is the last row of the sheet before it (the line under that sheet's frame); after the two
// insertions the block rows mean:
//
//   2-3    side fields (a copy of the first sheet's accounting fields A1:N2)
//   4-5    table heading (a copy of the first sheet's rows 3-4, or of the heading of the sheet
//          that starts the latest execution group)
//   6-22   the sheet's 17 table rows, the next rows of the data-entry table
//   23-26  the short stamp: change rows (24-25 one row of cells over two), their captions in 26,
//          the designation and the sheet number
//   27     the line under the frame (a copy of the first sheet's row 27)

#include "attributes/clsAttDoc.h"
#include "documents/A4TurnedSize.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

void clsOstrim::PageSPBNext(qint32 last, qint32 n, qint32 headingRow, const clsAttDoc* oAD,
                            const FormingOptions& options, qint32 wExt, qint32 wInt) {
  const xl::Worksheet ws = *m_currentSheet;
  const QString& sFontName = options.fontName;
  const kinds::DocumentKind& kind = *kinds::KindOfEntry(DocumentState::SPB_EDIT);
  const qint32 tableRows = kind.geometry.rowsNext;
  const auto size = [&](float arial, float calibri, float gost, float narrow) {
    return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
  };
  // Block row `row` is sheet row last + row - 1.
  const auto at = [&](const QString& a1) { return ws.range(a1).offset(last - 1, 0); };

  // Side fields and heading.
  ws.rows(QString::number(last + 1) + u':' + QString::number(last + 4)).insert();
  at(u"2:2"_s).setRowHeight(a4turned::kSideCaptionRow);
  at(u"3:3"_s).setRowHeight(a4turned::kSideValueRow);
  ws.range(u"A1:N2"_s).copy(at(u"A2:N3"_s));
  at(u"4:4"_s).setRowHeight(20);
  at(u"5:5"_s).setRowHeight(23);
  ws.range(ws.cells(headingRow, 1), ws.cells(headingRow + 1, 31)).copy(at(u"A4:AE5"_s));

  // The short stamp and the line under the frame, after the table rows: block rows 23 to 27 for
  // the 17 table rows of the kind's sheets.
  const qint32 stampTop = 6 + tableRows;
  const auto st = [&](const QString& a1) { return at(a1).offset(stampTop - 23, 0); };
  const auto stMerged = [&](const QString& a1) {
    const xl::Range r = st(a1);
    r.merge();
    return r;
  };
  st(u"23:27"_s).insert();
  const xl::Range rows = st(u"23:27"_s);
  rows.setRowHeight(14.9);
  st(u"24:24"_s).setRowHeight(6);
  st(u"25:25"_s).setRowHeight(9);
  rows.font().setName(sFontName);
  rows.font().setSize(size(10, 10, 12, 12));
  rows.setNumberFormat(u"General"_s);
  rows.setHorizontalAlignment(xl::XlHAlign::Center);
  rows.setOrientation(0);
  stMerged(u"A23:I26"_s);

  ws.range(u"J21:O21"_s).copy(st(u"J26:O26"_s));
  stMerged(u"M23:N23"_s);
  const QString izml = RefOrText(oAD, Attribute::Izml);
  const auto change = [&](const QString& a1, Attribute attribute) {
    const xl::Range r = stMerged(a1);
    if (oAD) PutChangeValue(r, izml, RefOrText(oAD, attribute));
    return r;
  };
  change(u"J24:J25"_s, Attribute::Izme);
  change(u"K24:K25"_s, Attribute::Izml);
  stMerged(u"M24:N25"_s);
  change(u"L24:L25"_s, Attribute::Ndoc).setShrinkToFit(true);
  const xl::Range date = change(u"O24:O25"_s, Attribute::Izmd);
  date.font().setSize(size(8, 7, 12, 10));
  date.setHorizontalAlignment(xl::XlHAlign::Center);
  date.setNumberFormat(u"DD.MM.YY"_s);
  date.setShrinkToFit(true);
  const xl::Range oboz = stMerged(u"P23:AD26"_s);
  if (oAD) PutRefOrText(oboz, RefOrText(oAD, Attribute::Oboz));
  oboz.font().setSize(size(18, 20, 22, 20));
  oboz.setVerticalAlignment(xl::XlVAlign::Center);
  const xl::Range pageCaption = stMerged(u"AE23:AE24"_s);
  pageCaption.cells(1, 1).setValueLiteral(u"Лист"_s);
  pageCaption.setVerticalAlignment(xl::XlVAlign::Center);
  PageNumberSet(st(u"AE25:AE26"_s), sFontName, QString(), u"AB23"_s, n, std::nullopt);

  ws.rows(27).copy(st(u"27:27"_s));
  MergeGroupsInRows(ws, kind.groupFrame.spread.merges, last + 5, last + 4 + tableRows);

  const auto allLines = [&](const xl::Range& range) {
    const xl::Borders b = range.borders();
    b.setLineStyle(xl::XlLineStyle::Continuous);
    b.setWeight(static_cast<xl::XlBorderWeight>(wExt));
  };
  const auto inner = [&](const xl::Range& range) {
    range.borders(xl::XlBordersIndex::InsideHorizontal).setWeight(static_cast<xl::XlBorderWeight>(wInt));
  };
  const xl::Range table = ws.range(at(u"A6"_s), st(u"AE22"_s));
  allLines(table);
  allLines(st(u"J22:AE26"_s));
  allLines(st(u"A22:I26"_s));
  inner(table);
  if (options.sepaHead == 1) BorderTopDouble(at(u"A6:AE6"_s));
  inner(st(u"J23:O24"_s));

  a4turned::FitPage(ws, last + 3, last + stampTop + 3, last + 3);
}
