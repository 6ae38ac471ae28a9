// The change-registration sheet of a formed group specification: the portrait form turned onto
// the landscape grid A:AE, in the 39 rows after the last content sheet. All its text runs
// downwards; each column of the portrait form is a band of rows, each line of the form a group
// of columns: the title in AE, the upper header row in AD, the lower one in AA:AC, line 1 in
// Y:Z, lines 2 to 10 in W:X, V, U, T, S, Q:R, P, O and N, the rest of the form in E:M, and the
// stamp of a further sheet (change cells, designation, sheet number) in A:D. Rows 1 and 2 copy
// the first sheet's accounting side fields.
//
// Last, a column A is inserted in front of the whole worksheet, carrying "Копировал" and
// "Формат А4" beside the sheet; every address laid before moves one column right, and the
// formulas follow.

#include "attributes/clsAttDoc.h"
#include "documents/A4TurnedSize.h"
#include "documents/Ostrim.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

// Font sizes: Arial, Calibri, GOST type A, Arial Narrow; 0 for the block's own.
struct Sizes {
  float arial, calibri, gost, narrow;
};
constexpr Sizes kBlockSize{11, 11, 13, 13};

// The stamp of a further sheet in columns A:D, rows 3-16: captions, the change cells of the
// document's current change (none: empty), their sizes.
struct StampCell {
  const char16_t* cells;
  Sizes size;
  const char16_t* caption;
  std::optional<Attribute> change;
  bool shrink = false;
  bool top = false;
};
const StampCell kStamp[] = {
    {u"A3:A4", {9, 8, 11, 10}, u"Изм.", {}, false, true},
    {u"B3:C4", {}, nullptr, Attribute::Izme},
    {u"D3:D4", {}, nullptr, {}},
    {u"A5:A6", {10, 10, 12, 12}, u"Лист", {}},
    {u"B5:C6", {}, nullptr, Attribute::Izml},
    {u"D5:D6", {}, nullptr, {}},
    {u"A7:A11", {10, 10, 12, 12}, u"№ докум.", {}},
    {u"B7:C11", {}, nullptr, Attribute::Ndoc, true},
    {u"D7:D11", {}, nullptr, {}},
    {u"A12:A14", {10, 10, 12, 12}, u"Подп.", {}},
    {u"B12:C14", {}, nullptr, {}},
    {u"D12:D14", {}, nullptr, {}},
    {u"A15:A16", {10, 10, 12, 12}, u"Дата", {}},
    {u"B15:C16", {8, 7, 12, 10}, nullptr, Attribute::Izmd, true},
    {u"D15:D16", {}, nullptr, {}},
};

// The columns of the form as bands of rows, and their header cells.
struct Band {
  int first, last;
  const char16_t* header;
  const char16_t* caption;
  Sizes size;
};
const Band kBands[] = {
    {3, 5, u"AA3:AD5", u"Изм.", {11, 9, 13, 13}},
    {6, 8, u"AA6:AC8", u"изме-\nненных", {11, 9, 13, 13}},
    {9, 12, u"AA9:AC12", u"заме-\nненных", {11, 9, 13, 13}},
    {13, 15, u"AA13:AC15", u"новых", {11, 9, 13, 13}},
    {16, 18, u"AA16:AC18", u"аннули-\nрованных", {10, 8, 12, 12}},
    {19, 22, u"AA19:AD22", u"Всего\nлистов\n(страниц) в\nдокументе", {10, 9, 10, 10}},
    {23, 26, u"AA23:AD26", u"Номер\nдокумента", {11, 9, 13, 13}},
    {27, 32, u"AA27:AD32", u"Входящий номер\nсопроводительного\nдокумента и дата", {9, 8, 11, 11}},
    {33, 35, u"AA33:AD35", u"Подпись", {11, 9, 13, 13}},
    {36, 39, u"AA36:AD39", u"Дата", {11, 9, 13, 13}},
};
constexpr int kDocumentBand = 23;

// The lines of the form as groups of columns, from the rest of the form to line 1.
const char16_t* const kLines[] = {u"E:M", u"N", u"O", u"P", u"Q:R", u"S", u"T", u"U", u"V", u"W:X", u"Y:Z"};

}  // namespace

void clsOstrim::FormingLRSPB(qint32 last, const clsAttDoc* oAD, qint32 nPages, const FormingOptions& options,
                             qint32 wExt, qint32 wInt) {
  const xl::Worksheet ws = *m_currentSheet;
  const QString& sFontName = options.fontName;
  const auto size = [&](const Sizes& s) {
    return FontSizeByFontName(sFontName, s.arial, s.calibri, s.gost, s.narrow, 0);
  };
  // Block row `row` is sheet row last + row.
  const auto at = [&](const QString& a1) { return ws.range(a1).offset(last, 0); };
  const auto merged = [&](const QString& a1) {
    const xl::Range r = at(a1);
    r.merge();
    return r;
  };
  const auto caption = [&](const QString& a1, const QString& text, const Sizes& s) {
    const xl::Range r = merged(a1);
    r.cells(1, 1).setValueLiteral(text);
    r.font().setSize(size(s));
    return r;
  };

  const xl::Range block = at(u"1:39"_s);
  block.setOrientation(-90);
  block.font().setSize(size(kBlockSize));
  block.setRowHeight(14.9);
  block.setHorizontalAlignment(xl::XlHAlign::Center);
  block.setVerticalAlignment(xl::XlVAlign::Center);
  at(u"2:2"_s).setRowHeight(a4turned::kSideValueRow);

  ws.range(u"A1:N2"_s).copy(at(u"A1:N2"_s));
  merged(u"O1:AE2"_s);

  // The stamp of a further sheet.
  at(u"4:4"_s).setRowHeight(6);
  const QString izml = RefOrText(oAD, Attribute::Izml);
  for (const StampCell& c : kStamp) {
    const QString a1 = QString::fromUtf16(c.cells);
    if (a1 == u"A5:A6"_s) at(u"5:5"_s).setRowHeight(24);
    if (a1 == u"A7:A11"_s) at(u"11:11"_s).setRowHeight(9);
    const xl::Range r = merged(a1);
    if (c.size.arial > 0) r.font().setSize(size(c.size));
    if (c.top) r.setVerticalAlignment(xl::XlVAlign::Top);
    if (c.shrink) r.setShrinkToFit(true);
    if (c.caption) r.cells(1, 1).setValueLiteral(QString::fromUtf16(c.caption));
    if (c.change && oAD) PutChangeValue(r, izml, RefOrText(oAD, *c.change));
  }
  const xl::Range oboz = merged(u"A17:D37"_s);
  oboz.font().setSize(size({18, 20, 22, 20}));
  if (oAD) PutRefOrText(oboz, RefOrText(oAD, Attribute::Oboz));
  caption(u"C38:D39"_s, u"Лист"_s, kBlockSize);

  // The form: every band of every line one cell.
  const xl::Range form = at(u"E3:Z39"_s);
  form.setHorizontalAlignment(xl::XlHAlign::Left);
  form.setVerticalAlignment(xl::XlVAlign::Center);
  for (const char16_t* line : kLines) {
    const QString cols = QString::fromUtf16(line);
    const qsizetype colon = cols.indexOf(u':');
    const QString left = colon < 0 ? cols : cols.left(colon), right = colon < 0 ? cols : cols.mid(colon + 1);
    for (const Band& b : kBands) {
      const xl::Range r = merged(left + QString::number(b.first) + u':' + right + QString::number(b.last));
      if (b.first == kDocumentBand) r.setShrinkToFit(true);
    }
  }

  // Line 1: the change being registered. The cells of the line that test the change number and
  // the document number read them as texts: a list cell left empty is an empty text there, not
  // the 0 a bare reference gives, so a document without a change registers none. The total
  // refers five columns right of the line to row 23 of the worksheet: the first sheet's sheet
  // count.
  const QString k = QString::number(last + 19 - 23);
  const QString count = u"R[-"_s + k + u"]c[+5]"_s;
  if (oAD) {
    for (const auto& [a1, attribute] : {std::pair{u"Y3"_s, Attribute::Izme}, {u"Y23"_s, Attribute::Ndoc}}) {
      const QString ref = RefOrText(oAD, attribute);
      if (IsSpisRef(ref))
        at(a1).setFormulaR1C1(ref + u"&\"\""_s);
      else
        PutRefOrText(at(a1), ref);
    }
    PutRefOrText(at(u"Y36"_s), RefOrText(oAD, Attribute::Izmd));
  }
  at(u"Y6"_s).setFormulaR1C1(u"=IF(R[-3]C=\"\",\"\",\"—\")"_s);
  at(u"Y9"_s).setFormulaR1C1(u"=IF(R[-6]C=\"\",\"\",IF(R[-6]C=\"—\",\"—\",\"Все\"))"_s);
  at(u"Y13"_s).setFormulaR1C1(u"=IF(R[-10]C=\"—\",\"Все\",\"\")"_s);
  at(u"Y19"_s).setFormulaR1C1(u"=IF(AND(R[-10]C<>\"\", R[-10]C<>\"—\"),"_s + count +
                              u",IF(AND(R[-3]C<>\"\", R[-3]C<>\"—\"),"_s + count +
                              u",IF(AND(R[-10]C=\"\", R[-3]C=\"\"),\"\",\"—\")))"_s);
  at(u"Y27"_s).setFormulaR1C1(u"=IF(R[-4]C=\"\",\"\",\"—\")"_s);

  // Title and header.
  caption(u"AE3:AE39"_s, u"Лист регистрации изменений"_s, {11, 9, 13, 13});
  caption(u"AD6:AD18"_s, u"Номера листов (страниц)"_s, {11, 9, 13, 13});
  for (const Band& b : kBands) caption(QString::fromUtf16(b.header), QString::fromUtf16(b.caption), b.size);

  // The sheet number: the first sheet's number and the content sheets before this one.
  const xl::Range number = at(u"A38:B39"_s);
  PageNumberSet(number, sFontName, QString(), u"AB23"_s, nPages + 1, std::nullopt);

  // Borders: every line of the sheet outer; the lines between the lines of the form only on a
  // lined sheet, inner.
  const xl::Borders all = at(u"A3:AE39"_s).borders();
  all.setLineStyle(xl::XlLineStyle::Continuous);
  all.setWeight(static_cast<xl::XlBorderWeight>(wExt));
  if (options.sepaHead == 1 || options.sepaHead == 2) {
    const xl::Border header = at(u"Z3:Z39"_s).borders(xl::XlBordersIndex::EdgeRight);
    header.setLineStyle(xl::XlLineStyle::Double);
    header.setWeight(xl::XlBorderWeight::Thick);
  }
  at(u"B3:D19"_s)
      .borders(xl::XlBordersIndex::InsideVertical)
      .setWeight(static_cast<xl::XlBorderWeight>(wInt));
  at(u"E3:Z39"_s).borders(xl::XlBordersIndex::InsideVertical).setLineStyle(xl::XlLineStyle::None);
  if (options.linedLR) {
    const xl::Border lines = at(u"M3:Z39"_s).borders(xl::XlBordersIndex::InsideVertical);
    lines.setLineStyle(xl::XlLineStyle::Continuous);
    lines.setWeight(static_cast<xl::XlBorderWeight>(wInt));
  }
  a4turned::ScaleFrame(ws, last + 3, last + 39);

  // The column of the line under the frame, beside the sheet.
  ws.columns(1).insert();
  const xl::Range strip = ws.columns(1);
  strip.setOrientation(-90);
  strip.setColumnWidth(a4turned::StripWidth());
  strip.setHorizontalAlignment(xl::XlHAlign::General);
  strip.font().setName(sFontName);
  strip.font().setSize(size({10, 10, 12, 12}));
  merged(u"A1:A16"_s);
  const xl::Range copied = merged(u"A17:A26"_s);
  copied.setVerticalAlignment(xl::XlVAlign::Top);
  copied.cells(1, 1).setValueLiteral(u"Копировал"_s);
  const xl::Range format = merged(u"A27:A39"_s);
  format.setVerticalAlignment(VerticAlignByUser());
  format.cells(1, 1).setValueLiteral(u"Формат А4"_s);
  // The name cell moved with the column; the name follows it.
  DocNameUpdate(ws, u"$Q$22:$Y$26"_s);
}
