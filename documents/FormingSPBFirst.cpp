// The first sheet of a formed group specification, second of its steps: the captions of the
// execution-letter and project-index rows below the table (rows 13-16), the title block inserted
// as rows 17 to 27 (the customer's area, change and signature rows, designation, name, letters,
// sheet and sheet-count cells, organisation, the line under the frame), the designation with a
// hyphen over the executions' numbers in the heading, the merges of heading and table rows, and
// every border of the first sheet.
//
// Title-block cells (rows 17 to 27): J17:O18 approval-sheet designation, P17:Q17 customer's logo,
// R17:W17 and X17:AE17 decision numbers, P18:AE18 customer's index, J19:O21 change rows and their
// captions, J22:O26 signature rows, P19:AE21 designation, P22:X26 name, Y22:AA23 letters,
// AB22:AC23 sheet number, AD22:AE23 sheet count, Y24:AE26 organisation, row 27 the project,
// "Копировал" and "Формат А4". The sheet number and count are laid by the driver, the area
// A13:I26 is left empty.

#include "attributes/clsAttDoc.h"
#include "documents/A4TurnedSize.h"
#include "documents/FormedSheets.h"
#include "documents/Ostrim.h"
#include "documents/kinds/DocumentKind.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;
using attribs::Attribute;

namespace {

using formed::AllLines;
using formed::InnerHorizontal;

// A signature row: its role (empty: the additional row, whose role is an attribute), surname and
// date.
struct Signature {
  int row;
  const char16_t* role;
  Attribute surname, date;
};
const Signature kSignatures[] = {{22, u"Разраб.", Attribute::Desi, Attribute::Desd},
                                 {23, u"Пров.", Attribute::Chec, Attribute::Ched},
                                 {24, u"", Attribute::Addf, Attribute::Addd},
                                 {25, u"Н. контр.", Attribute::Ncon, Attribute::Ncod},
                                 {26, u"Утв.", Attribute::Appr, Attribute::Appd}};

// The groups of heading rows 3 and 4 merged over the grid.
const char16_t* const kHeadingMerges[] = {u"A3:B4", u"C3:D4", u"F3:H4", u"I3:N4",   u"O3:S3",  u"T3:AB3",
                                          u"Q4:R4", u"W4:X4", u"Y4:Z4", u"AA4:AB4", u"AC3:AE4"};
// The groups the moved heading rows 13 to 16 merge.
const std::vector<const char16_t*> kLowMerges = {u"Q:R", u"W:X", u"Y:Z", u"AA:AB", u"AC:AE"};

void Edge(const xl::Range& range, xl::XlBordersIndex index, qint32 weight) {
  const xl::Border b = range.borders(index);
  b.setLineStyle(xl::XlLineStyle::Continuous);
  b.setWeight(static_cast<xl::XlBorderWeight>(weight));
}

}  // namespace

void clsOstrim::PageSPBFirst(const clsAttDoc* oAD, const FormingOptions& options, qint32 wExt, qint32 wInt) {
  const xl::Worksheet ws = *m_currentSheet;
  const QString& sFontName = options.fontName;
  const auto size = [&](float a, float c, float g, float n) {
    return FontSizeByFontName(sFontName, a, c, g, n, 0);
  };
  const auto merged = [&](const QString& a1) {
    const xl::Range r = ws.range(a1);
    r.merge();
    return r;
  };
  const auto caption = [&](const QString& a1, const QString& text) {
    const xl::Range r = merged(a1);
    r.cells(1, 1).setValueLiteral(text);
    return r;
  };

  // Captions of the moved heading rows.
  const xl::Range letters = ws.rows(u"13:15"_s);
  letters.setRowHeight(14.9);
  letters.font().setUnderline(xl::XlUnderlineStyle::None);
  const xl::Range lit = caption(u"N13:N15"_s, u"Лит."_s);
  lit.setOrientation(90);
  for (const xl::Range& r : {lit, ws.range(u"N16"_s)}) {
    r.setHorizontalAlignment(xl::XlHAlign::Center);
    r.setVerticalAlignment(xl::XlVAlign::Center);
    r.font().setName(sFontName);
    r.font().setSize(size(12, 14, 16, 14));
  }
  ws.rows(16).font().setUnderline(xl::XlUnderlineStyle::None);
  ws.range(u"N16"_s).setValueLiteral(options.projIndexName);

  // Title-block rows.
  ws.rows(u"17:27"_s).insert();
  const xl::Range block = ws.rows(u"17:27"_s);
  block.setNumberFormat(u"General"_s);
  const xl::Font font = block.font();
  font.setUnderline(xl::XlUnderlineStyle::None);
  font.setBold(false);
  font.setColor(0);
  font.setName(sFontName);
  block.setOrientation(0);
  block.setShrinkToFit(false);
  block.interior().setColorIndex(static_cast<int>(xl::XlColorIndex::None));
  ws.rows(17).setRowHeight(40);
  ws.rows(18).setRowHeight(23);
  const xl::Range stamp = ws.rows(u"19:27"_s);
  stamp.font().setSize(size(10, 10, 12, 12));
  stamp.setHorizontalAlignment(xl::XlHAlign::Center);
  stamp.setVerticalAlignment(xl::XlVAlign::Top);
  stamp.setRowHeight(14.9);

  // Customer's area.
  const xl::Range logo = merged(u"P17:Q17"_s);
  LogoAdd(ws, options.logo27Path, float(logo.left()), float(logo.top()), float(logo.width()),
          float(logo.height()));
  for (const auto& [address, attribute] :
       {std::pair{u"R17:W17"_s, Attribute::Alit}, {u"X17:AE17"_s, Attribute::Adoc}}) {
    const xl::Range r = merged(address);
    if (oAD) PutRefOrText(r, RefOrText(oAD, attribute));
    r.setHorizontalAlignment(xl::XlHAlign::Center);
    r.font().setSize(size(11, 11, 13, 13));
  }
  const xl::Range icus = merged(u"P18:AE18"_s);
  if (oAD) PutRefOrText(icus, RefOrText(oAD, Attribute::Icus));
  CustomerIndexFormat(icus, sFontName);

  // Change rows: the current change in row 20, the captions in row 21.
  const QString changeCaptions[] = {u"Изм."_s, u"Лист"_s, u"№ докум."_s, u"Подп."_s, QString(), u"Дата"_s};
  for (int c = 0; c < 6; ++c) ws.cells(21, 10 + c).setValueLiteral(changeCaptions[c]);
  ws.range(u"J21:O21"_s).setVerticalAlignment(xl::XlVAlign::Top);
  ws.range(u"J21"_s).font().setSize(size(9, 8, 11, 10));
  if (oAD) {
    PutRefOrText(ws.range(u"J20"_s), RefOrText(oAD, Attribute::Izme));
    PutRefOrText(ws.range(u"K20"_s), RefOrText(oAD, Attribute::Izml));
    PutRefOrText(ws.range(u"L20"_s), RefOrText(oAD, Attribute::Ndoc));
    PutRefOrText(ws.range(u"O20"_s), RefOrText(oAD, Attribute::Izmd));
    ws.range(u"J20:O20"_s).setVerticalAlignment(xl::XlVAlign::Top);
  }
  ws.range(u"L20"_s).setShrinkToFit(true);
  const xl::Range changeDate = ws.range(u"O20"_s);
  changeDate.font().setSize(size(8, 7, 12, 10));
  changeDate.setHorizontalAlignment(xl::XlHAlign::Center);
  changeDate.setVerticalAlignment(xl::XlVAlign::Bottom);
  changeDate.setNumberFormat(u"DD.MM.YY"_s);
  changeDate.setShrinkToFit(true);

  for (int r = 22; r <= 26; ++r) merged(u"J%1:K%1"_s.arg(r)).setVerticalAlignment(xl::XlVAlign::Top);
  for (int r = 19; r <= 26; ++r) merged(u"M%1:N%1"_s.arg(r)).setVerticalAlignment(xl::XlVAlign::Top);
  ws.range(u"J22:L26"_s).setHorizontalAlignment(xl::XlHAlign::Left);

  // Signature rows; a surname of more than 14 characters takes the signature place too.
  for (const Signature& s : kSignatures) {
    const QString role = QString::fromUtf16(s.role);
    if (!oAD) {
      if (!role.isEmpty()) ws.cells(s.row, 10).setValueLiteral(role);
      continue;
    }
    if (role.isEmpty())
      PutRefOrText(ws.cells(s.row, 10), RefOrText(oAD, Attribute::Addb));
    else
      ws.cells(s.row, 10).setValueLiteral(role);
    PutRefOrText(ws.cells(s.row, 12), RefOrText(oAD, s.surname));
    PutRefOrText(ws.cells(s.row, 15), RefOrText(oAD, s.date));
    if (FontSizeByLength(ws.cells(s.row, 12), sFontName) > 14) ws.range(u"L%1:N%1"_s.arg(s.row)).merge();
  }
  const xl::Range dates = ws.range(u"O22:O26"_s);
  dates.font().setSize(size(8, 7, 12, 10));
  dates.setHorizontalAlignment(xl::XlHAlign::Left);
  dates.setVerticalAlignment(xl::XlVAlign::Center);
  dates.setNumberFormat(u"DD.MM.YY"_s);
  dates.setShrinkToFit(true);

  // The designation with a hyphen over the executions' numbers: the list's designation, or
  // without a list row the base designation of the record's own.
  if (oAD) {
    const xl::Range heading = ws.range(u"T3"_s);
    const QString oboz = RefOrText(oAD, Attribute::Oboz);
    if (IsSpisRef(oboz)) {
      heading.setFormulaR1C1(oboz + u" & \"-\""_s);
    } else if (!oboz.isEmpty()) {
      const QString base = BaseOboz(oAD->aOboz());
      if (!base.isEmpty()) heading.setValueLiteral(base + u"-"_s);
    }
  }

  // Designation, name, letters, sheets, organisation.
  const xl::Range oboz = merged(u"P19:AE21"_s);
  if (oAD) PutRefOrText(oboz, RefOrText(oAD, Attribute::Oboz));
  oboz.font().setSize(size(18, 20, 22, 20));
  oboz.setVerticalAlignment(xl::XlVAlign::Center);
  const xl::Range name = merged(u"P22:X26"_s);
  name.setWrapText(true);
  name.setVerticalAlignment(xl::XlVAlign::Center);
  if (oAD) {
    PutRefOrText(name, RefOrText(oAD, Attribute::Naim));
    name.font().setSize(NaimFontSize(VarToText(name.cells(1, 1).value2(), false), sFontName));
  }
  DocNameUpdate(ws, u"$P$22:$X$26"_s);
  caption(u"Y22:AA22"_s, u"Лит."_s);
  if (oAD)
    LitesInsert(RefOrText(oAD, Attribute::Lite), ws.range(u"Y23"_s), ws.range(u"Z23"_s), ws.range(u"AA23"_s));
  caption(u"AB22:AC22"_s, u"Лист"_s);
  merged(u"AB23:AC23"_s);
  caption(u"AD22:AE22"_s, u"Листов"_s);
  merged(u"AD23:AE23"_s);
  const xl::Range firm = merged(u"Y24:AE26"_s);
  if (oAD) PutRefOrText(firm, RefOrText(oAD, Attribute::Firm));
  firm.font().setSize(size(12, 11, 14, 11));
  firm.setWrapText(true);
  firm.setVerticalAlignment(xl::XlVAlign::Center);
  LogoAdd(ws, options.logo9Path, float(firm.left()), float(firm.top()), float(firm.width()),
          float(firm.height()));

  // The line under the frame: the project, "Копировал", "Формат А4".
  const xl::Range project = merged(u"A27:O27"_s);
  if (oAD) {
    PutProject(oAD, project);
    project.setHorizontalAlignment(xl::XlHAlign::Left);
    project.setOrientation(0);
    project.setNumberFormat(u"General"_s);
  }
  caption(u"P27:X27"_s, u"Копировал"_s).setHorizontalAlignment(xl::XlHAlign::Left);
  caption(u"Y27:AE27"_s, u"Формат А4"_s).setHorizontalAlignment(xl::XlHAlign::Right);

  for (const char16_t* a1 : kHeadingMerges) merged(QString::fromUtf16(a1));

  // Beside the title block: the executions' note and the empty area above the change rows. The
  // note area starts empty: a disbanded sheet carries an earlier note back with the heading rows
  // it moved.
  ws.range(u"A13:I26"_s).clearContents();
  const xl::Range note = merged(u"A13:I26"_s);
  note.setHorizontalAlignment(xl::XlHAlign::Left);
  note.setOrientation(0);
  note.font().setSize(size(14, 14, 16, 16));
  merged(u"J13:M16"_s);
  const xl::Range approval = merged(u"J17:O18"_s);
  approval.setHorizontalAlignment(xl::XlHAlign::Left);
  approval.setVerticalAlignment(xl::XlVAlign::Center);
  approval.setWrapText(true);
  approval.setAddIndent(false);
  approval.setIndentLevel(2);
  if (oAD) {
    PutRefOrText(approval, RefOrText(oAD, Attribute::ObozLU));
    approval.font().setSize(size(12, 12, 14, 12));
    // A title page carries the approval sheet's designation instead: written in the background
    // colour here.
    if (!oAD->TitYes().isEmpty())
      approval.font().setThemeColor(static_cast<int>(xl::XlThemeColor::Dark1));
    else
      approval.font().setColorIndex(static_cast<int>(xl::XlColorIndex::Automatic));
  }

  // Table rows.
  MergeGroupsInRows(ws, kinds::KindOfEntry(DocumentState::SPB_EDIT)->groupFrame.spread.merges, 5, 12);
  MergeGroupsInRows(ws, kLowMerges, 13, 16);

  // Borders.
  if (options.accountFields) {
    AllLines(ws.range(u"A1:N2"_s), wExt);
    AllLines(ws.range(u"P1:AE2"_s), wExt);
  }
  AllLines(ws.range(u"A3:AE12"_s), wExt);
  ws.range(u"O3:AB3"_s).borders(xl::XlBordersIndex::InsideVertical).setLineStyle(xl::XlLineStyle::None);
  AllLines(ws.range(u"N13:AE16"_s), wExt);
  const xl::Range customer = ws.range(u"P17:AE18"_s);
  customer.font().setColor(options.customFields ? 0 : 0xFFFFFF);
  if (options.customFields)
    AllLines(customer, wExt);
  else
    Edge(customer, xl::XlBordersIndex::EdgeRight, wExt);
  AllLines(ws.range(u"J19:AE26"_s), wExt);
  Edge(note, xl::XlBordersIndex::EdgeLeft, wExt);
  Edge(note, xl::XlBordersIndex::EdgeBottom, wExt);
  InnerHorizontal(ws.range(u"A5:AE12"_s), wInt);
  if (options.sepaHead == 1) BorderTopDouble(ws.range(u"A5:AE5"_s));
  InnerHorizontal(ws.range(u"J19:O20"_s), wInt);
  InnerHorizontal(ws.range(u"J22:O26"_s), wInt);

  a4turned::FitPage(ws, 3, 27, 18);
}
