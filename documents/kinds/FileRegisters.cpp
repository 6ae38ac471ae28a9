// The register of files (VF: row number, file name, program, note), the register of permitted
// substitutions (VDZ: row number, item, substitute, note) and the register of operational
// documents (VE: designation, name, copies, copy number, location), with the list link right of
// the last heading. A new VE worksheet lists the register itself first.

#include "documents/kinds/KindData.h"
#include "frame/vb/Text.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

// The designation in a worksheet's name: the part before the change number, blanks around it
// removed («АБВГ.467111.001 ВЭ (2)» gives «АБВГ.467111.001 ВЭ»); a name without a change number
// whole, blanks included.
QString DesignationOfSheet(const QString& sheetName) {
  const qsizetype paren = vb::InStr(sheetName, u"("_s);
  return paren > 0 ? vb::Trim(vb::Left(sheetName, paren - 1)) : sheetName;
}

// A new register lists itself first, under the section "Документация общая".
void OwnEntry(const xl::Worksheet& ws) {
  ws.range(u"A5"_s).setValueLiteral(DesignationOfSheet(ws.name()));
  const xl::Range b3 = ws.range(u"B3"_s);
  b3.setHorizontalAlignment(xl::XlHAlign::Center);
  b3.setValueLiteral(u"Документация общая"_s);
  b3.font().setUnderline(xl::XlUnderlineStyle::Single);
  ws.range(u"B5"_s).setValueLiteral(u"Ведомость эксплуатационных"_s);
  ws.range(u"B6"_s).setValueLiteral(u"документов"_s);
  ws.range(u"C5"_s).setValue(xl::Value(1));
}

// The registers of files and of substitutions: a row-number column, two text columns and the
// note. Only the texts and widths of B and C differ, and whether D is left-aligned when new.
DocumentKind RowNumbered(const char* name, qint32 editCode, const QStringList& texts, double widthB,
                         double widthC, bool leftD) {
  DocumentKind k = A4Register(name, editCode);
  HeadingColumn noteColumn{
      .columns = u"D"_s, .width = 14.7, .leftWhenNew = leftD, .format = {.shrink = true}};
  k.heading.columns = {NumberedColumn(), TextColumn(u"B"_s, widthB, {.shrink = true}),
                       TextColumn(u"C"_s, widthC, {.shrink = false}), noteColumn};
  k.heading.cells = {NumberedCaption(8), Caption(u"B1"_s, texts[1]), Caption(u"C1"_s, texts[2]),
                     Caption(u"D1"_s, texts[3])};
  k.heading.listLink = u"E1"_s;
  k.failure = u"ColWidthAndHead_"_s + QString::fromLatin1(name) + u": "_s;
  return k;
}

}  // namespace

void FileRegisters(std::vector<DocumentKind>& table) {
  const QStringList vfTexts = {u"№ строки"_s, u"Имя файла"_s, u"Программа"_s, u"Примечание"_s};
  DocumentKind vf = RowNumbered("VF", DocumentState::VF_EDIT, vfTexts, 41, 34, false);
  vf.signatures = {
      Entry(480, "VF data entry"),
      Formed(490, "VF formed", Tests({u"C1"_s, u"D1"_s, u"P1"_s, u"W1"_s}, vfTexts)),
  };
  vf.a4 = {{u"E:O", u"Q:V", u"X:Z"}, {u"D:O", u"P:V", u"W:Z"}, true};
  vf.title = {.fixed = u"Ведомость файлов"_s};
  vf.types = {.order = 120, .texts = {u"Ведомость файлов"_s}};
  table.push_back(std::move(vf));

  const QStringList vdzTexts = {u"№ строки"_s, u"Изделие\n(обозначение)"_s,
                                u"Допустимая замена\n(обозначение)"_s, u"Примечание"_s};
  DocumentKind vdz = RowNumbered("VDZ", DocumentState::VDZ_EDIT, vdzTexts, 38, 37, true);
  vdz.signatures = {
      Entry(500, "VDZ data entry"),
      Formed(510, "VDZ formed", Tests({u"C1"_s, u"D1"_s, u"O1"_s, u"W1"_s}, vdzTexts)),
  };
  vdz.a4 = {{u"E:N", u"P:V", u"X:Z"}, {u"D:N", u"O:V", u"W:Z"}, true};
  vdz.title = {.fixed = u"Ведомость допустимых\nзамен"_s};
  vdz.types = {.order = 130, .texts = {u"Ведомость допустимых замен"_s}};
  table.push_back(std::move(vdz));

  const QStringList veTexts = {u"Обозначение документа"_s, u"Наименование документа"_s, u"Кол.\nэкз.,\nшт."_s,
                               u"№\nэкз."_s, u"Место-\nнахождение"_s};
  DocumentKind ve = A4Register("VE", DocumentState::VE_EDIT);
  ve.heading.columns = {
      TextColumn(u"A"_s, 33, {.shrink = true}),
      TextColumn(u"B"_s, 35, {.shrink = false}),
      {.columns = u"C"_s, .width = 5, .format = {.shrink = false, .numberFormat = u"General"_s}},
      {.columns = u"D"_s, .width = 5, .format = {.shrink = true}},
      TextColumn(u"E"_s, 15, {.shrink = true}),
  };
  ve.heading.cells = {
      Caption(u"A1"_s, veTexts[0], {.size = kStandardSize}),
      Caption(u"B1"_s, veTexts[1], {.size = kStandardSize}),
      Caption(u"C1"_s, veTexts[2], {.size = {11, 11, 13, 13}}),
      Caption(u"D1"_s, veTexts[3], {.size = {12, 12, 14, 14}}),
      Caption(u"E1"_s, veTexts[4], {.size = kStandardSize}),
  };
  ve.heading.listLink = u"F1"_s;
  ve.signatures = {
      Entry(520, "VE data entry"),
      Formed(530, "VE formed", Tests({u"C1"_s, u"M1"_s, u"S1"_s, u"U1"_s, u"W1"_s}, veTexts)),
  };
  ve.failure = u"ColWidthAndHead_VE: "_s;
  ve.prefill = OwnEntry;
  ve.a4 = {{u"D:L", u"N:R", u"T", u"V", u"X:Z"}, {u"C:L", u"M:R", u"S:T", u"U:V", u"W:Z"}, false};
  ve.title = {.catalogueForm = true};
  ve.types = {.order = 110, .texts = {u"Ведомость эксплуатационных документов"_s}};
  table.push_back(std::move(ve));
}

}  // namespace kinds
