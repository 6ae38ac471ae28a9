// The register of referenced documents and inventories (VD_OP: row number, designation, name)
// and the inventory of a folder (OP1: the same three, then number of copies and note), with the
// list link right of the last heading. VD_OP's three captions begin the headings of several
// other registers (OP1's among them), so its tests come after all of those.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

using namespace data;

void ReferenceRegisters(std::vector<DocumentKind>& table) {
  const QStringList texts = {u"№ строки"_s, u"Обозначение"_s, u"Наименование"_s, u"Кол.\nэкз."_s,
                             u"Примечание"_s};

  DocumentKind vdop = A4Register("VD_OP", DocumentState::VD_OP_EDIT);
  vdop.heading.columns = {NumberedColumn(), TextColumn(u"B"_s, 35, {.shrink = true}),
                          TextColumn(u"C"_s, 54.5)};
  vdop.heading.cells = {NumberedCaption(8), Caption(u"B1"_s, texts[1]), Caption(u"C1"_s, texts[2])};
  vdop.heading.listLink = u"D1"_s;
  vdop.signatures = {
      Entry(300, "VD_OP data entry"),
      Formed(310, "VD_OP formed", Tests({u"C1"_s, u"D1"_s, u"N1"_s}, texts.mid(0, 3))),
  };
  vdop.failure = u"ColWidthAndHead_VD_OP: "_s;
  vdop.a4 = {{u"E:M", u"O:Z"}, {u"D:M", u"N:Z"}, true};
  vdop.title = {.lineBroken = {{u"Ведомость ссылочных документов"_s, u"Ведомость ссылочных\nдокументов"_s}}};
  vdop.types = {.order = 30, .texts = {u"Ведомость ссылочных документов"_s, u"Опись"_s, u"Опись альбома"_s}};
  table.push_back(std::move(vdop));

  DocumentKind op1 = A4Register("OP1", DocumentState::OP1_EDIT);
  op1.heading.columns = {
      NumberedColumn(),
      TextColumn(u"B"_s, 33, {.shrink = true}),
      TextColumn(u"C"_s, 35, {.shrink = false}),
      {.columns = u"D"_s, .width = 5, .format = {.shrink = false, .numberFormat = u"General"_s}},
      TextColumn(u"E"_s, 18, {.shrink = true}),
  };
  op1.heading.cells = {
      NumberedCaption(10),
      Caption(u"B1"_s, texts[1], {.size = kStandardSize}),
      Caption(u"C1"_s, texts[2], {.size = kStandardSize}),
      Caption(u"D1"_s, texts[3], {.size = {11, 11, 13, 13}}),
      Caption(u"E1"_s, texts[4], {.size = kStandardSize}),
  };
  op1.heading.listLink = u"F1"_s;
  op1.signatures = {
      Entry(280, "OP1 data entry"),
      Formed(290, "OP1 formed", Tests({u"C1"_s, u"D1"_s, u"N1"_s, u"T1"_s, u"V1"_s}, texts)),
  };
  op1.failure = u"ColWidthAndHead_OP1: "_s;
  op1.a4 = {{u"E:M", u"O:S", u"U", u"W:Z"}, {u"D:M", u"N:S", u"T:U", u"V:Z"}, true};
  op1.types = {.order = 20, .texts = {u"Опись папки"_s}};
  table.push_back(std::move(op1));
}

}  // namespace kinds
