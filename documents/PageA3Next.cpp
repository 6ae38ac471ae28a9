// A further sheet of a formed A3 register: its two heading rows (a copy of the first sheet's
// C1:AT2), the short stamp in AB:AT (change cells, designation, sheet number), the side fields
// and the widths of the columns AA to AT. Every address of the block is relative to the block
// the caller hands over: 36 whole rows whose first row is the last row of the sheet before, so
// block row 2 is the first row of the new sheet. Captions are Russian whatever the caption
// language.

#include "attributes/clsAttDoc.h"
#include "documents/A3TrueSize.h"
#include "documents/Ostrim.h"
#include "platform/core/Array2D.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

void clsOstrim::PageA3Next(const xl::Range& rngPageBlock, const clsAttDoc& oAD, const QString& sFontName,
                           qint32 nNumber) {
  const xl::Range& block = rngPageBlock;
  const auto at = [&](const QString& a1) { return block.range(a1); };
  const auto size = [&](float a, float c, float g, float n) {
    return FontSizeByFontName(sFontName, a, c, g, n, 0);
  };
  const auto merged = [&](const QString& a1) {
    const xl::Range r = at(a1);
    r.merge();
    return r;
  };

  // The heading rows go in above block row 2; the block grows over them.
  at(u"2:3"_s).entireRow().insert();
  at(u"2:2"_s).entireRow().setRowHeight(24);
  at(u"3:3"_s).entireRow().setRowHeight(48);
  m_currentSheet->range(u"C1:AT2"_s).copy(at(u"C2:AT3"_s));

  // The stamp rows after the 28 content rows (block rows 4 to 31), and the row under the frame.
  StampRowsInserted(block, sFontName);

  // A change cell shows, with list references, the change value unless the changed sheets of the
  // change read "Все" or "—"; a record without references gives its own text, literally.
  const QString izml = RefOrText(&oAD, Attribute::Izml);
  const auto change = [&](const QString& a1, Attribute attribute) {
    const xl::Range r = merged(a1);
    PutChangeValue(r, izml, RefOrText(&oAD, attribute));
    return r;
  };
  const auto dateCell = [&](const xl::Range& r) {
    r.font().setSize(size(7, 7, 12, 10));
    r.setHorizontalAlignment(xl::XlHAlign::General);
    r.setNumberFormat(u"DD.MM.YY"_s);
    r.setShrinkToFit(true);
  };
  merged(u"C32:AA35"_s);
  merged(u"AD32:AE32"_s).setShrinkToFit(true);
  change(u"AB33:AB34"_s, Attribute::Izme);
  change(u"AC33:AC34"_s, Attribute::Izml);
  change(u"AD33:AE34"_s, Attribute::Ndoc).setShrinkToFit(true);
  merged(u"AF33:AF34"_s);
  dateCell(at(u"AG32"_s));
  dateCell(change(u"AG33:AG34"_s, Attribute::Izmd));
  at(u"AB35"_s).font().setSize(size(9, 8, 11, 10));
  at(u"AB35"_s).setShrinkToFit(false);
  merged(u"AD35:AE35"_s);
  platform::Array2D<xl::Value> captions(1, 6);
  const QString texts[6] = {u"Изм."_s, u"Лист"_s, u"№ докум."_s, QString(), u"Подп."_s, u"Дата"_s};
  for (int c = 1; c <= 6; ++c) captions(1, c) = xl::Value(texts[c - 1]);
  at(u"AB35:AG35"_s).setValuesLiteral(captions);
  const xl::Range oboz = merged(u"AH32:AS35"_s);
  PutRefOrText(oboz, RefOrText(&oAD, Attribute::Oboz));
  oboz.font().setSize(size(18, 20, 22, 20));
  oboz.setVerticalAlignment(xl::XlVAlign::Center);
  const xl::Range pageCaption = merged(u"AT32:AT33"_s);
  pageCaption.cells(1, 1).setValueLiteral(u"Лист"_s);
  pageCaption.setVerticalAlignment(xl::XlVAlign::Center);
  PageNumberSet(at(u"AT34:AT35"_s), sFontName, QString(), u"AQ32"_s, nNumber + 1, std::nullopt);
  at(u"33:33"_s).entireRow().setRowHeight(6);
  at(u"34:34"_s).entireRow().setRowHeight(9);

  // Side fields, bottom up, then the first sheet's duplicate fields copied from row 17.
  const struct {
    const char16_t *caption, *text, *value;
    Attribute attribute;
    xl::XlVAlign align;
  } fields[] = {{u"A31:A35", u"Инв. № подл.", u"B31:B35", Attribute::Inpo, xl::XlVAlign::Bottom},
                {u"A27:A30", u"Подп. и дата", u"B27:B30", Attribute::Inpd, xl::XlVAlign::Top},
                {u"A24:A26", u"Взам. инв. №", u"B24:B26", Attribute::Invz, xl::XlVAlign::Bottom}};
  for (const auto& f : fields) {
    merged(QString::fromUtf16(f.caption)).cells(1, 1).setValueLiteral(QString::fromUtf16(f.text));
    const xl::Range v = merged(QString::fromUtf16(f.value));
    PutRefOrText(v, RefOrText(&oAD, f.attribute));
    v.setVerticalAlignment(f.align);
  }
  m_currentSheet->range(u"A16:B22"_s).copy(at(u"A17"_s));
}

void clsOstrim::ColumnWidthAAtoAT() {
  if (!m_currentSheet) return;
  for (int c = 27; c <= 46; ++c) m_currentSheet->columns(c).setColumnWidth(a3size::ColumnWidth(c));
}
