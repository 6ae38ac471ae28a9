// Parts of the first sheet of a formed A4 document (PageA4First): the fields above the title
// block, the name cell with the document type, the change and signature rows and the side
// fields of columns A:B with the first-use link.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"
#include "frame/CatalogueServices.h"
#include "frame/vb/Like.h"
#include "frame/vb/Text.h"
#include "platform/spreadsheet/Workbook.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

// A text as a string constant of a formula: between double quotes, each quote doubled, so that
// no typed character can end the constant.
QString StringConstant(const QString& text) {
  return u'"' + QString(text).replace(u"\""_s, u"\"\""_s) + u'"';
}

xl::Value Empty() { return xl::Value(); }

}  // namespace

void clsOstrim::PageA4FirstTopFields(const clsAttDoc* oAD, const QString& sFontName,
                                     const QString& sLogo27Path) {
  const xl::Worksheet ws = *m_currentSheet;
  const auto size = [&](float a, float c, float g, float n) {
    return FontSizeByFontName(sFontName, a, c, g, n, 0);
  };

  // Approval mark: "Утвержден" and the approval sheet's designation; a title page carries it
  // instead, so it is written white there.
  const xl::Range mark = ws.range(u"C25:L27"_s);
  mark.setHorizontalAlignment(xl::XlHAlign::Left);
  mark.setAddIndent(false);
  mark.setIndentLevel(2);
  mark.merge();
  mark.setWrapText(true);
  if (oAD) {
    PutRefOrText(mark, RefOrText(oAD, Attribute::ObozLU));
    const xl::Font f = mark.font();
    f.setSize(size(12, 12, 14, 12));
    if (!oAD->TitYes().isEmpty())
      f.setThemeColor(static_cast<int>(xl::XlThemeColor::Dark1));
    else
      f.setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
  }

  const xl::Range logo = ws.range(u"M25:N26"_s);
  logo.merge();
  LogoAdd(ws, sLogo27Path, float(logo.left()), float(logo.top()), float(logo.width()), float(logo.height()));

  for (const auto& [address, attribute] :
       {std::pair{u"O25:R26"_s, Attribute::Alit}, {u"S25:Z26"_s, Attribute::Adoc}}) {
    const xl::Range r = ws.range(address);
    r.merge();
    if (oAD) PutRefOrText(r, RefOrText(oAD, attribute));
    r.setHorizontalAlignment(xl::XlHAlign::Center);
  }

  const xl::Range icus = ws.range(u"M27:Z27"_s);
  icus.merge();
  if (oAD) PutRefOrText(icus, RefOrText(oAD, Attribute::Icus));
  CustomerIndexFormat(icus, sFontName);

  ws.range(u"C24:L24"_s).merge();
  const xl::Range atop = ws.range(u"M24:Z24"_s);
  atop.merge();
  if (oAD) PutRefOrText(atop, RefOrText(oAD, Attribute::Atop));
  atop.font().setSize(size(12, 14, 16, 14));
  atop.setHorizontalAlignment(xl::XlHAlign::Center);
  atop.setVerticalAlignment(VerticAlignByUser());
  atop.setWrapText(true);
}

void clsOstrim::CustomerIndexFormat(const xl::Range& icus, const QString& sFontName) const {
  // A size the spreadsheet does not take is no size at all: the one chosen by the font, so that
  // the rest of the first sheet is laid all the same.
  bool ok = false;
  const double points = vb::Trim(m_icusFontSize).replace(u',', u'.').toDouble(&ok);
  icus.font().setSize(ok && points >= 1 && points <= 409 ? points
                                                         : FontSizeByFontName(sFontName, 18, 20, 22, 20, 0));
  // The index of the alignment choices as the setting stores it: 0 left, 1 right, 2 centre (also
  // for any other index).
  const float align = m_icusAlignIndex;
  icus.setHorizontalAlignment(align == 0   ? xl::XlHAlign::Left
                              : align == 1 ? xl::XlHAlign::Right
                                           : xl::XlHAlign::Center);
  icus.setVerticalAlignment(VerticAlignByUser());
}

void clsOstrim::FirstSheetName(const clsAttDoc* oAD, const QString& sTypeDoc, const QString& sFontName,
                               const QString& sCells) {
  const xl::Worksheet ws = *m_currentSheet;
  const xl::Range name = ws.range(sCells);
  name.merge();
  name.setWrapText(true);
  if (oAD) {
    QString t = QString(sTypeDoc).replace(vb::kCrLf, vb::kLf);
    // An inventory gets its number from the document code: «Опись документов № 2».
    if (!t.isEmpty() && !t.contains(u"№"_s) && t.contains(u"Опись"_s) && t.size() > 5) {
      Commun::ObozParts parts;
      if (const std::shared_ptr<Commun::CatalogueServices> parser = Commun::catalogueServices())
        parser->ObozFromString(oAD->aOboz(), parts, false);
      t = TypeDocAddNumber(t, parts.sCodeDoc);
    }
    const QString naim = RefOrText(oAD, Attribute::Naim);
    const xl::Range first = name.cells(1, 1);
    if (IsSpisRef(naim)) {
      // The name follows the list sheet; the type is the constant of forming time.
      first.setFormulaR1C1(t.isEmpty() ? naim : naim + u'&' + StringConstant(u'\n' + t));
    } else {
      first.setValueLiteral(QString(t.isEmpty() ? naim : naim + u'\n' + t).replace(vb::kCrLf, vb::kLf));
    }
  }
  name.font().setSize(NaimFontSize(VarToText(name.cells(1, 1).value2(), false), sFontName));
  DocNameUpdate(ws, name.address());
}

void clsOstrim::PageA4FirstChanges(const clsAttDoc* oAD, const QString& sFontName) {
  const xl::Worksheet ws = *m_currentSheet;
  const auto size = [&](float a, float c, float g, float n) {
    return FontSizeByFontName(sFontName, a, c, g, n, 0);
  };

  for (int r = 28; r <= 30; ++r) ws.range(u"D%1:E%1"_s.arg(r)).merge();
  for (int r = 31; r <= 35; ++r) ws.range(u"C%1:E%1"_s.arg(r)).merge();
  for (int r = 28; r <= 35; ++r) {
    ws.range(u"F%1:H%1"_s.arg(r)).merge();
    ws.range(u"I%1:J%1"_s.arg(r)).merge();
    ws.range(u"K%1:L%1"_s.arg(r)).merge();
  }

  const xl::Range dates = ws.range(u"K28:L29"_s);
  dates.font().setSize(size(8, 7, 12, 10));
  dates.setHorizontalAlignment(xl::XlHAlign::Center);
  dates.setNumberFormat(u"DD.MM.YY"_s);
  dates.setShrinkToFit(true);
  const xl::Range c30 = ws.range(u"C30"_s);
  c30.font().setSize(size(9, 8, 11, 10));
  c30.setShrinkToFit(false);

  // Row 29, C to K: change number, changed sheet, notice, (signature), date.
  if (oAD) {
    const QString values[9] = {RefOrText(oAD, Attribute::Izme),
                               RefOrText(oAD, Attribute::Izml),
                               QString(),
                               RefOrText(oAD, Attribute::Ndoc),
                               QString(),
                               QString(),
                               QString(),
                               QString(),
                               RefOrText(oAD, Attribute::Izmd)};
    for (int c = 0; c < 9; ++c) PutRefOrText(ws.cells(29, 3 + c), values[c]);
  }
  ws.range(u"F28:H29"_s).setShrinkToFit(true);
  const QString captions[9] = {u"Изм."_s, u"Лист"_s,  QString(), u"№ докум."_s, QString(),
                               QString(), u"Подп."_s, QString(), u"Дата"_s};
  for (int c = 0; c < 9; ++c)
    ws.cells(30, 3 + c).setValueLiteral(captions[c].isEmpty() ? QString() : RusOrEng(captions[c]));
  ws.range(u"C31:H35"_s).setHorizontalAlignment(xl::XlHAlign::Left);
}

void clsOstrim::PageA4FirstSignatures(const clsAttDoc* oAD, const QString& sFontName) {
  const xl::Worksheet ws = *m_currentSheet;
  const auto size = [&](float a, float c, float g, float n) {
    return FontSizeByFontName(sFontName, a, c, g, n, 0);
  };
  struct Row {
    int row;
    QString role;  // empty: the additional signature row, whose role is an attribute
    Attribute surname;
    Attribute date;
  };
  const Row rows[] = {{31, u"Разраб."_s, Attribute::Desi, Attribute::Desd},
                      {32, u"Пров."_s, Attribute::Chec, Attribute::Ched},
                      {33, QString(), Attribute::Addf, Attribute::Addd},
                      {34, u"Н. контр."_s, Attribute::Ncon, Attribute::Ncod},
                      {35, u"Утв."_s, Attribute::Appr, Attribute::Appd}};
  for (const Row& row : rows) {
    const int r = row.row;
    if (!oAD) {
      if (!row.role.isEmpty()) ws.cells(r, 3).setValueLiteral(RusOrEng(row.role));
      continue;
    }
    for (int c = 3; c <= 11; ++c) ws.cells(r, c).setValue(Empty());
    if (row.role.isEmpty())
      PutRefOrText(ws.cells(r, 3), RefOrText(oAD, Attribute::Addb));
    else
      ws.cells(r, 3).setValueLiteral(RusOrEng(row.role));
    PutRefOrText(ws.cells(r, 6), RefOrText(oAD, row.surname));
    PutRefOrText(ws.cells(r, 11), RefOrText(oAD, row.date));
    // A long surname takes the signature cell too.
    if (FontSizeByLength(ws.cells(r, 6), sFontName) > 14) ws.range(u"F%1:J%1"_s.arg(r)).merge();
  }
  const xl::Range dates = ws.range(u"K31:L35"_s);
  dates.font().setSize(size(8, 7, 12, 10));
  dates.setHorizontalAlignment(xl::XlHAlign::Center);
  dates.setNumberFormat(u"DD.MM.YY"_s);
  dates.setShrinkToFit(true);
}

void clsOstrim::PageA4FirstSideFields(const clsAttDoc* oAD, const QString& sFontName) {
  const xl::Worksheet ws = *m_currentSheet;
  const float valueSize = FontSizeByFontName(sFontName, 10, 11, 14, 12, 0);

  const xl::Range a1 = ws.range(u"A1:A6"_s);
  a1.merge();
  a1.cells(1, 1).setValueLiteral(RusOrEng(u"Перв. примен."_s));
  const xl::Range b1 = ws.range(u"B1:B6"_s);
  b1.merge();
  b1.setWrapText(false);
  b1.setShrinkToFit(true);
  b1.font().setSize(valueSize);
  if (oAD) {
    b1.setNumberFormat(u"General"_s);
    PutFirstUse(oAD, b1);
  }

  struct Field {
    int top, bottom;
    QString caption;
    Attribute attribute;
    std::optional<xl::XlVAlign> captionAlign, valueAlign;
  };
  const Field fields[] = {
      {7, 13, u"Справ. №"_s, Attribute::Spra, std::nullopt, xl::XlVAlign::Bottom},
      {16, 19, u"Подп. и дата"_s, Attribute::Indd, std::nullopt, xl::XlVAlign::Center},
      {20, 22, u"Инв. № дубл."_s, Attribute::Indu, xl::XlVAlign::Center, xl::XlVAlign::Center},
      {23, 25, u"Взам. инв. №"_s, Attribute::Invz, xl::XlVAlign::Bottom, xl::XlVAlign::Center},
      {26, 30, u"Подп. и дата"_s, Attribute::Inpd, std::nullopt, xl::XlVAlign::Center},
      {31, 35, u"Инв. № подл."_s, Attribute::Inpo, xl::XlVAlign::Bottom, xl::XlVAlign::Center},
  };
  for (const Field& f : fields) {
    if (f.top == 16) ws.range(u"A14:B15"_s).merge();
    const xl::Range a = ws.range(u"A%1:A%2"_s.arg(f.top).arg(f.bottom));
    a.merge();
    a.cells(1, 1).setValueLiteral(RusOrEng(f.caption));
    if (f.captionAlign) a.setVerticalAlignment(*f.captionAlign);
    const xl::Range b = ws.range(u"B%1:B%2"_s.arg(f.top).arg(f.bottom));
    b.merge();
    b.font().setSize(valueSize);
    if (oAD) PutRefOrText(b, RefOrText(oAD, f.attribute));
    if (f.valueAlign) b.setVerticalAlignment(*f.valueAlign);
  }
}

void clsOstrim::PageA4FirstUseLink() {
  const xl::Worksheet ws = *m_currentSheet;
  const QString text = vb::Trim(ws.range(u"B1"_s).text().value_or(QString()));
  if (text.isEmpty()) return;
  const xl::Workbook book = ws.parent();
  for (int i = 1; i <= book.sheetsCount(); ++i) {
    const xl::Worksheet other = book.sheets(i);
    if (other == ws) continue;
    // The first use acts as a pattern, as the spreadsheet's own name match does.
    if (!vb::Like(other.name(), text + u"*"_s)) continue;
    const QString quoted = QString(other.name()).replace(u"'"_s, u"''"_s);
    // A link given a text to show replaces the cell's content; the first use read from the list
    // keeps its formula and shows the same words.
    const xl::Range b1 = ws.range(u"B1:B6"_s);
    SetHyperlinkOboz(b1, QString(), u'\'' + quoted + u"'!A1"_s,
                     b1.cells(1, 1).hasFormula() ? QString() : text);
    return;
  }
}
