// The first sheet of a formed A3 register: rows 25 to 36 under its first 22 content rows, with
// the customer's fields above the title block, the title block of form 2 in AB:AT, the line
// under the frame, and the side fields of columns A:B. Its captions are Russian whatever the
// caption language. Every value cell shows its attribute by the rule of the page builders
// (PageValues.cpp): a list reference as a formula, without a list row the text itself.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

// One row of the change and signature columns AB:AG: its role in AB (a caption, or the
// attribute of the additional row's role) and the attributes of AC, AD (surname or notice) and
// AG (date); nullopt: an empty cell.
struct StampRow {
  int row;
  QString role;
  std::optional<Attribute> roleAttribute, sheet, name, date;
};
const StampRow kStampRows[] = {
    {29, QString(), Attribute::Izme, Attribute::Izml, Attribute::Ndoc, Attribute::Izmd},
    {31, u"Разраб."_s, std::nullopt, std::nullopt, Attribute::Desi, Attribute::Desd},
    {32, u"Пров."_s, std::nullopt, std::nullopt, Attribute::Chec, Attribute::Ched},
    {33, QString(), Attribute::Addb, std::nullopt, Attribute::Addf, Attribute::Addd},
    {34, u"Н. контр."_s, std::nullopt, std::nullopt, Attribute::Ncon, Attribute::Ncod},
    {35, u"Утв."_s, std::nullopt, std::nullopt, Attribute::Appr, Attribute::Appd},
};

// A side field of the first sheet: its caption cells and its value cells, merged.
struct A3SideField {
  const char16_t* caption;
  QString text;
  const char16_t* value;
  Attribute attribute;
  xl::XlVAlign align;
};
const A3SideField kA3SideFields[] = {
    {u"A7:A13", u"Справ. №"_s, u"B7:B13", Attribute::Spra, xl::XlVAlign::Bottom},
    {u"A16:A19", u"Подп. и дата"_s, u"B16:B19", Attribute::Indd, xl::XlVAlign::Top},
    {u"A20:A22", u"Инв. № дубл."_s, u"B20:B22", Attribute::Indu, xl::XlVAlign::Bottom},
    {u"A23:A25", u"Взам. инв. №"_s, u"B23:B25", Attribute::Invz, xl::XlVAlign::Bottom},
    {u"A26:A30", u"Подп. и дата"_s, u"B26:B30", Attribute::Inpd, xl::XlVAlign::Top},
    {u"A31:A35", u"Инв. № подл."_s, u"B31:B35", Attribute::Inpo, xl::XlVAlign::Bottom},
};

}  // namespace

void clsOstrim::PageA3First(const clsAttDoc& oAD, const QString& sKindTitle, bool bAccoFields,
                            const QString& sFontName, const QString& sLogo9Path, const QString& sLogo27Path,
                            bool bProjNameBottomLeft) {
  if (!m_currentSheet) throw platform::Error(u"Нет листа документа"_s, 91);
  const xl::Worksheet ws = *m_currentSheet;
  const auto size = [&](float a, float c, float g, float n) {
    return FontSizeByFontName(sFontName, a, c, g, n, 0);
  };
  const auto merged = [&](const QString& cells) {
    const xl::Range r = ws.range(cells);
    r.merge();
    return r;
  };
  const auto caption = [&](const QString& cells, const QString& text) {
    const xl::Range r = merged(cells);
    r.cells(1, 1).setValueLiteral(text);
    return r;
  };
  const auto value = [&](const QString& cells, Attribute attribute) {
    const xl::Range r = merged(cells);
    PutRefOrText(r, RefOrText(&oAD, attribute));
    return r;
  };

  // The new rows take the format of row 24; the rest of the content moves 12 rows down.
  ws.rows(u"25:36"_s).insert();
  const xl::Range block = ws.range(u"A25:AT36"_s);
  block.setNumberFormat(u"General"_s);
  const xl::Font font = block.font();
  font.setBold(false);
  font.setColor(0);
  font.setName(sFontName);
  font.setSize(size(10, 10, 12, 12));
  font.setUnderline(xl::XlUnderlineStyle::None);
  // The font reset above would show the side fields of rows 25 to 35 the setting hides.
  if (!bAccoFields) ws.range(u"A25:B35"_s).font().setColor(0xFFFFFF);
  block.setWrapText(false);
  block.setShrinkToFit(false);
  block.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
  ws.rows(u"25:36"_s).setRowHeight(14.9);
  ws.rows(25).setRowHeight(31);
  ws.rows(26).setRowHeight(37);
  ws.rows(27).setRowHeight(23);
  block.setHorizontalAlignment(xl::XlHAlign::Center);
  block.setVerticalAlignment(xl::XlVAlign::Center);

  // The customer's rows above the title block, and the empty table area beside it.
  merged(u"C25:AA35"_s);
  const xl::Range approval = value(u"AB26:AG27"_s, Attribute::ObozLU);
  approval.font().setSize(size(12, 12, 14, 14));
  if (!oAD.TitYes().isEmpty())
    approval.font().setThemeColor(static_cast<int>(xl::XlThemeColor::Dark1));
  else
    approval.font().setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
  approval.setHorizontalAlignment(xl::XlHAlign::Left);
  approval.setWrapText(true);
  approval.setAddIndent(false);
  approval.setIndentLevel(2);
  merged(u"AB25:AG25"_s).setHorizontalAlignment(xl::XlHAlign::Center);
  const xl::Range atop = value(u"AH25:AT25"_s, Attribute::Atop);
  atop.setHorizontalAlignment(xl::XlHAlign::Center);
  atop.setWrapText(true);
  const xl::Range logo = ws.range(u"AH26"_s);
  LogoAdd(ws, sLogo27Path, float(logo.left()), float(logo.top()), float(logo.width()), float(logo.height()));
  value(u"AI26:AL26"_s, Attribute::Alit).setHorizontalAlignment(xl::XlHAlign::Center);
  value(u"AM26:AT26"_s, Attribute::Adoc).setHorizontalAlignment(xl::XlHAlign::Center);
  CustomerIndexFormat(value(u"AH27:AT27"_s, Attribute::Icus), sFontName);

  // Designation and name with the register's title.
  value(u"AH28:AT30"_s, Attribute::Oboz).font().setSize(size(18, 20, 22, 20));
  FirstSheetName(&oAD, sKindTitle, sFontName, u"AH31:AM35"_s);

  // Change and signature rows.
  for (int row = 28; row <= 35; ++row) merged(u"AD%1:AE%1"_s.arg(row));
  for (int row = 31; row <= 35; ++row) merged(u"AB%1:AC%1"_s.arg(row));
  const xl::Range ag29 = ws.range(u"AG29"_s);
  ag29.font().setSize(size(7, 7, 12, 10));
  ag29.setHorizontalAlignment(xl::XlHAlign::Center);
  ag29.setNumberFormat(u"DD.MM.YY"_s);
  ag29.setShrinkToFit(true);
  ws.range(u"AB30"_s).font().setSize(size(9, 8, 11, 10));
  ws.range(u"AB30"_s).setShrinkToFit(false);
  ws.range(u"AD29:AE29"_s).setShrinkToFit(true);
  ws.range(u"AB29:AG29"_s).setVerticalAlignment(xl::XlVAlign::Bottom);
  ws.range(u"AB30:AG30"_s).setVerticalAlignment(xl::XlVAlign::Center);
  const xl::Range dates = ws.range(u"AG31:AG35"_s);
  dates.font().setSize(size(7, 7, 12, 10));
  dates.setHorizontalAlignment(xl::XlHAlign::Center);
  dates.setVerticalAlignment(xl::XlVAlign::Bottom);
  dates.setNumberFormat(u"DD.MM.YY"_s);
  dates.setShrinkToFit(true);
  ws.range(u"AB31:AE35"_s).setHorizontalAlignment(xl::XlHAlign::Left);

  const QString captions[] = {u"Изм."_s, u"Лист"_s, u"№ докум."_s, QString(), u"Подп."_s, u"Дата"_s};
  for (int c = 0; c < 6; ++c) ws.cells(30, 28 + c).setValueLiteral(captions[c]);
  const auto put = [&](int row, int column, const std::optional<Attribute>& attribute) {
    if (attribute) PutRefOrText(ws.cells(row, column), RefOrText(&oAD, *attribute));
  };
  for (const StampRow& s : kStampRows) {
    if (!s.role.isEmpty()) ws.cells(s.row, 28).setValueLiteral(s.role);
    put(s.row, 28, s.roleAttribute);
    put(s.row, 29, s.sheet);
    put(s.row, 30, s.name);
    put(s.row, 33, s.date);
    // A long surname takes the signature cell too.
    if (s.row >= 31 && FontSizeByLength(ws.cells(s.row, 30), sFontName) > 14)
      merged(u"AD%1:AF%1"_s.arg(s.row));
  }

  // Letters, sheet number and count (their values are the former's), firm, the line under the
  // frame.
  caption(u"AN31:AP31"_s, u"Лит."_s);
  caption(u"AQ31:AR31"_s, u"Лист"_s);
  caption(u"AS31:AT31"_s, u"Листов"_s);
  LitesInsert(RefOrText(&oAD, Attribute::Lite), ws.range(u"AN32"_s), ws.range(u"AO32"_s),
              ws.range(u"AP32"_s));
  merged(u"AQ32:AR32"_s);
  merged(u"AS32:AT32"_s);
  const xl::Range firm = value(u"AN33:AT35"_s, Attribute::Firm);
  firm.font().setSize(size(12, 11, 14, 11));
  firm.setWrapText(true);
  LogoAdd(ws, sLogo9Path, float(firm.left()), float(firm.top()), float(firm.width()), float(firm.height()));
  merged(u"A36:AG36"_s);
  caption(u"AH36:AM36"_s, u"Копировал"_s).setHorizontalAlignment(xl::XlHAlign::Left);
  caption(u"AN36:AT36"_s, u"Формат А3"_s).setHorizontalAlignment(xl::XlHAlign::Right);

  // Side fields; the caller has formatted the columns.
  caption(u"A1:A6"_s, u"Перв. примен."_s);
  const xl::Range firstUse = merged(u"B1:B6"_s);
  firstUse.setWrapText(false);
  firstUse.setShrinkToFit(true);
  PutFirstUse(&oAD, firstUse, bProjNameBottomLeft);
  merged(u"A14:B15"_s);
  for (const A3SideField& f : kA3SideFields) {
    caption(QString::fromUtf16(f.caption), f.text);
    value(QString::fromUtf16(f.value), f.attribute).setVerticalAlignment(f.align);
  }
}
