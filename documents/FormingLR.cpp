// The change-registration sheet ("Лист регистрации изменений") at the end of a formed document:
// its heading, the column headings, 27 table rows of which the first shows the document's
// current change, the stamp of a next sheet, the side fields, the line under the frame and the
// frame. Its captions are Russian whatever the caption language.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "platform/spreadsheet/RangeFormat.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

struct Heading {
  const char16_t* range;
  const char16_t* caption;
  float arial, calibri, gost, narrow;
};
const Heading kHeadings[] = {
    {u"C2:Z2", u"Лист регистрации изменений", 11, 9, 13, 13},
    {u"E3:N3", u"Номера листов (страниц)", 11, 9, 13, 13},
    {u"C3:D4", u"Изм.", 11, 9, 13, 13},
    {u"E4:G4", u"изме-\nненных", 10, 9, 13, 12},
    {u"H4:I4", u"заме-\nненных", 10, 9, 13, 12},
    {u"J4:L4", u"новых", 10, 9, 13, 12},
    {u"M4:N4", u"аннули-\nрованных", 9, 8, 12, 10},
    {u"O3:P4", u"Всего\nлистов\n(страниц) в\nдокументе", 7, 9, 10, 9},
    {u"Q3:Q4", u"Номер\nдокумента", 10, 9, 13, 10},
    {u"R3:U4", u"Входящий номер\nсопроводительного\nдокумента и дата", 7, 8, 11, 9},
    {u"V3:X4", u"Подпись", 10, 9, 13, 11},
    {u"Y3:Z4", u"Дата", 10, 9, 13, 13},
};

// The merged cells of every table row; Q stands alone.
const char16_t* const kTableMerges[] = {u"C:D", u"E:G", u"H:I", u"J:L", u"M:N",
                                        u"O:P", u"R:U", u"V:X", u"Y:Z"};

// The sheet-count cell beside the first sheet's sheet-number cell, as a column number.
int CountColumnOf(const QString& sFirstPageCell) {
  if (sFirstPageCell == u"V32"_s) return 25;   // Y32 of an A4 document
  if (sFirstPageCell == u"AQ32"_s) return 45;  // AS32 of an A3 document
  throw platform::Error(u"Неизвестная ячейка номера первого листа: "_s + sFirstPageCell, 5);
}

}  // namespace

void clsOstrim::FormingLR(const xl::Range& oBlock, const clsAttDoc* oAD, qint32 nPages, qint32 nHeight,
                          qint32 wExt, qint32 wInt, bool bAccoFields, const QString& sFontName, bool bLinedLR,
                          qint16 iSepaHead, const QString& sFirstPageCell) {
  const auto size = [&](float a, float c, float g, float n) {
    return FontSizeByFontName(sFontName, a, c, g, n, 0);
  };
  const auto at = [&](const QString& address) { return oBlock.range(address); };

  oBlock.font().setSize(size(11, 10, 13, 12));
  oBlock.rows(1).font().setSize(size(10, 10, 12, 12));

  const xl::Range head = at(u"2:4"_s);
  head.setHorizontalAlignment(xl::XlHAlign::Center);
  head.setVerticalAlignment(xl::XlVAlign::Center);
  head.setOrientation(0);
  head.setAddIndent(false);
  head.setIndentLevel(0);
  head.setReadingOrder(xl::XlReadingOrder::Context);
  head.font().setSize(size(11, 11, 14, 12));
  oBlock.rows(2).setRowHeight(25.4);
  oBlock.rows(3).setRowHeight(25.4);
  oBlock.rows(4).setRowHeight(40);
  oBlock.rows(5).setRowHeight(25);
  // The 26 table rows below are the rows that followed the document: a content row's height for
  // each, whatever height they had, so that the sheet fills its frame like every other.
  at(u"6:31"_s).setRowHeight(kContentRowHeight);

  for (const Heading& h : kHeadings) {
    const xl::Range r = at(QString::fromUtf16(h.range));
    r.font().setSize(size(h.arial, h.calibri, h.gost, h.narrow));
    r.merge();
    r.cells(1, 1).setValueLiteral(QString::fromUtf16(h.caption));
    r.setHorizontalAlignment(xl::XlHAlign::Center);
    r.setVerticalAlignment(xl::XlVAlign::Center);
  }

  const xl::Range first = at(u"C5:Y5"_s);
  first.setNumberFormat(u"General"_s);
  first.setHorizontalAlignment(xl::XlHAlign::Center);
  first.setVerticalAlignment(xl::XlVAlign::Bottom);
  first.setWrapText(false);

  const QString izme = RefOrText(oAD, Attribute::Izme);
  if (oAD) {
    PutRefOrText(at(u"C5"_s), izme);
    PutRefOrText(at(u"Q5"_s), RefOrText(oAD, Attribute::Ndoc));
    at(u"Q5"_s).setShrinkToFit(true);
  }

  for (int r = 5; r <= 31; ++r)
    for (const char16_t* cols : kTableMerges) {
      const QString c = QString::fromUtf16(cols);
      at(c.section(u':', 0, 0) + QString::number(r) + u':' + c.section(u':', 1, 1) + QString::number(r))
          .merge();
    }

  if (oAD) {
    // The dash is U+2014. Relative references look along the row: RC[-5] from H is C.
    if (IsSpisRef(izme)) at(u"E5"_s).setFormulaR1C1(u"=IF("_s + izme.mid(1) + u"=\"\",\"\",\"—\")"_s);
    at(u"H5"_s).setFormulaR1C1(u"=IF(RC[-5]=\"\",\"\",IF(RC[-5]=\"—\",\"—\",\"Все\"))"_s);
    at(u"J5"_s).setFormulaR1C1(u"=IF(RC[-7]=\"—\",\"Все\",\"\")"_s);
    // The total is the first sheet's sheet count, as a relative reference from O5.
    const int k = at(u"O5"_s).row() - 32;
    const int j = CountColumnOf(sFirstPageCell) - 15;
    const QString t = u"R[%1]C[%2]"_s.arg(-k).arg(j);
    at(u"O5"_s).setFormulaR1C1(u"=IF(AND(RC[-7]<>\"\", RC[-7]<>\"—\"),"_s + t +
                               u",IF(AND(RC[-2]<>\"\", RC[-2]<>\"—\"),"_s + t +
                               u",IF(AND(RC[-7]=\"\", RC[-2]=\"\"),\"\",\"—\")))"_s);
    at(u"R5"_s).setFormulaR1C1(u"=IF(RC[-1]=\"\",\"\",\"—\")"_s);
    PutRefOrText(at(u"Y5"_s), RefOrText(oAD, Attribute::Izmd));
  }

  PageA4NextStamp(oBlock, nPages + 1, oAD, sFontName, false, sFirstPageCell);

  const auto weight = [](qint32 w) { return static_cast<xl::XlBorderWeight>(w); };
  if (bAccoFields) {
    const xl::Range side = at(u"A%1:B%2"_s.arg(nHeight - 18).arg(nHeight - 1));
    side.borders().setLineStyle(static_cast<xl::XlLineStyle>(LineStyleContinuous()));
    side.borders().setWeight(weight(wExt));
    side.font().setColor(0);
  }
  CopiedFormatRow(oBlock.rows(nHeight));
  const xl::Range frame = at(u"C2:Z%1"_s.arg(nHeight - 1));
  frame.borders().setLineStyle(static_cast<xl::XlLineStyle>(LineStyleContinuous()));
  frame.borders().setWeight(weight(wExt));
  at(u"C32:L34"_s).borders(xl::XlBordersIndex::InsideHorizontal).setWeight(weight(wInt));
  const xl::Border table = at(u"C5:Z31"_s).borders(xl::XlBordersIndex::InsideHorizontal);
  if (bLinedLR)
    table.setWeight(weight(wInt));
  else
    table.setLineStyle(xl::XlLineStyle::None);
  if (iSepaHead == 1 || iSepaHead == 2) BorderTopDouble(at(u"C5:Z5"_s));
}
