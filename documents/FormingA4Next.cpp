// The next sheet of a formed A4 document: its head row, the short stamp of further sheets (change
// cells, designation, sheet number), the side fields of the inventory columns and the line under
// the frame. Every address is relative to the block the caller hands over: 36 whole rows whose
// first row is the last row of the preceding sheet, so block row 2 is the first row of the new
// sheet.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "platform/core/Array2D.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

void clsOstrim::PageA4Next(const xl::Range& oBlock, qint32 n, const clsAttDoc* oAD, const QString& sFontName,
                           const QString& sFirstNumberCell) {
  // The head row goes in above block row 2; the block's first row stays, the block grows.
  oBlock.rows(2).entireRow().insert();
  const xl::Range head = oBlock.rows(2).entireRow();
  head.setRowHeight(40);
  head.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
  const xl::Font font = head.font();
  font.setBold(false);
  font.setColor(0);
  font.setName(sFontName);
  font.setUnderline(xl::XlUnderlineStyle::None);
  m_currentSheet->range(u"C1:Z1"_s).copy(oBlock.range(u"C2:Z2"_s));
  PageA4NextStamp(oBlock, n + 1, oAD, sFontName, false, sFirstNumberCell);
}

void clsOstrim::PageA4NextStamp(const xl::Range& oBlock, qint32 n, const clsAttDoc* oAD,
                                const QString& sFontName, bool bNoChangeCells,
                                const QString& sFirstNumberCell) {
  const auto at = [&](const QString& a1) { return oBlock.range(a1); };
  const auto size = [&](float arial, float calibri, float gost, float narrow) {
    return FontSizeByFontName(sFontName, arial, calibri, gost, narrow, 0);
  };

  StampRowsInserted(oBlock, sFontName);
  at(u"33:33"_s).entireRow().setRowHeight(6);
  at(u"34:34"_s).entireRow().setRowHeight(9);

  if (!bNoChangeCells) {
    // A change cell shows, with list references, the change value unless the changed sheets of
    // the change read "Все" or "—"; a record without references gives its own text, literally
    // (a typed «=1+1» stays text).
    const QString izml = RefOrText(oAD, Attribute::Izml);
    const auto changeValue = [&](const xl::Range& cell, const QString& value) {
      PutChangeValue(cell, izml, value);
    };
    const auto change = [&](const QString& a1, const QString& value) {
      const xl::Range r = at(a1);
      r.merge();
      if (oAD) changeValue(r.cells(1, 1), value);
      return r;
    };
    change(u"C33:C34"_s, RefOrText(oAD, Attribute::Izme));
    const xl::Range c35 = at(u"C35"_s);
    c35.font().setSize(size(9, 8, 11, 10));
    c35.setShrinkToFit(false);
    at(u"D32:E32"_s).merge();
    change(u"D33:E34"_s, izml);
    at(u"D35:E35"_s).merge();
    const xl::Range f32 = at(u"F32:H32"_s);
    f32.merge();
    f32.setShrinkToFit(true);
    const xl::Range f33 = at(u"F33:H34"_s);
    f33.merge();
    f33.setShrinkToFit(true);
    if (oAD) changeValue(f33.cells(1, 1), RefOrText(oAD, Attribute::Ndoc));
    at(u"F35:H35"_s).merge();
    at(u"I35:J35"_s).merge();
    at(u"I32:J32"_s).merge();
    at(u"I33:J34"_s).merge();
    const auto dateCell = [&](const xl::Range& r) {
      r.merge();
      r.font().setSize(size(8, 7, 12, 10));
      r.setHorizontalAlignment(xl::XlHAlign::Center);
      r.setNumberFormat(u"DD.MM.YY"_s);
      r.setShrinkToFit(true);
    };
    dateCell(at(u"K32:L32"_s));
    const xl::Range k33 = at(u"K33:L34"_s);
    if (oAD) changeValue(k33.cells(1, 1), RefOrText(oAD, Attribute::Izmd));
    dateCell(k33);
    at(u"K35:L35"_s).merge();

    // One row of nine values, so the captions fall on the first cells of the merged captions.
    platform::Array2D<xl::Value> captions(1, 9);
    const QString texts[9] = {RusOrEng(u"Изм."_s),     RusOrEng(u"Лист"_s), QString(),
                              RusOrEng(u"№ докум."_s), QString(),           QString(),
                              RusOrEng(u"Подп."_s),    QString(),           RusOrEng(u"Дата"_s)};
    for (int c = 1; c <= 9; ++c) captions(1, c) = xl::Value(texts[c - 1]);
    at(u"C35:K35"_s).setValuesLiteral(captions);

    const xl::Range oboz = at(u"M32:Y35"_s);
    oboz.merge();
    oboz.font().setSize(size(18, 20, 22, 20));
    if (oAD) PutRefOrText(oboz, RefOrText(oAD, Attribute::Oboz));
    const xl::Range pageCaption = at(u"Z32:Z33"_s);
    pageCaption.merge();
    pageCaption.cells(1, 1).setValueLiteral(RusOrEng(u"Лист"_s));
    PageNumberSet(at(u"Z34:Z35"_s), sFontName, QString(), sFirstNumberCell, n, std::nullopt);
  }

  // Side fields, bottom up.
  const auto caption = [&](const QString& a1, const QString& text) {
    const xl::Range r = at(a1);
    r.merge();
    r.cells(1, 1).setValueLiteral(RusOrEng(text));
    r.font().setSize(size(10, 10, 13, 12));
    return r;
  };
  const auto value = [&](const QString& a1, xl::XlVAlign align, Attribute attribute) {
    const xl::Range r = at(a1);
    r.merge();
    r.setVerticalAlignment(align);
    r.font().setSize(size(10, 11, 14, 12));
    if (oAD) PutRefOrText(r, RefOrText(oAD, attribute));
  };
  caption(u"A31:A35"_s, u"Инв. № подл."_s).setVerticalAlignment(xl::XlVAlign::Bottom);
  value(u"B31:B35"_s, xl::XlVAlign::Bottom, Attribute::Inpo);
  caption(u"A27:A30"_s, u"Подп. и дата"_s);
  value(u"B27:B30"_s, xl::XlVAlign::Top, Attribute::Inpd);
  caption(u"A24:A26"_s, u"Взам. инв. №"_s);
  value(u"B24:B26"_s, xl::XlVAlign::Bottom, Attribute::Invz);

  m_currentSheet->range(u"A16:B22"_s).copy(at(u"A17"_s));
}

void clsOstrim::CopiedFormatRow(const xl::Range& oRow) {
  oRow.range(u"A1:L1"_s).merge();
  const xl::Range copied = oRow.range(u"M1:R1"_s);
  copied.merge();
  copied.setHorizontalAlignment(xl::XlHAlign::Left);
  copied.cells(1, 1).setValueLiteral(RusOrEng(u"Копировал"_s));
  const xl::Range format = oRow.range(u"S1:Z1"_s);
  format.setHorizontalAlignment(xl::XlHAlign::Right);
  format.merge();
  format.cells(1, 1).setValueLiteral(RusOrEng(u"Формат А4"_s));
}

xl::Range clsOstrim::StampRowsInserted(const xl::Range& oBlock, const QString& sFontName) const {
  oBlock.range(u"32:36"_s).entireRow().insert();
  const xl::Range rows = oBlock.range(u"32:36"_s).entireRow();
  rows.setRowHeight(14.9);
  rows.setHorizontalAlignment(xl::XlHAlign::Center);
  rows.setVerticalAlignment(xl::XlVAlign::Center);
  rows.setWrapText(false);
  rows.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
  rows.setNumberFormat(u"General"_s);
  rows.setShrinkToFit(false);
  const xl::Font font = rows.font();
  font.setBold(false);
  font.setColor(0);
  font.setItalic(m_docFontItalic);
  font.setName(sFontName);
  font.setSize(FontSizeByFontName(sFontName, 10, 10, 12, 12, 0));
  font.setUnderline(xl::XlUnderlineStyle::None);
  return rows;
}
