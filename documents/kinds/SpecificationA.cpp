// The specification of variant A: format, zone, item, designation, name, quantity and remark
// in A1:G1, in Russian or English captions, the list link in H1 and, when disbanding rebuilds
// the heading, the tree link in I1. Recognised in either language, in data entry and in six
// formed column arrangements (this program forms the first).

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

struct Captions {
  QString format, zone, item, designation, name, quant, remark;
};
const Captions kRu{u"Формат"_s,       u"Зона"_s, u"Поз."_s,         u"Обозначение"_s,
                   u"Наименование"_s, u"Кол."_s, u"Приме-\nчание"_s};
const Captions kEn{u"Size"_s, u"Zone"_s, u"Item"_s, u"Designation"_s, u"Name"_s, u"Quant"_s, u"Remark"_s};

// Formed arrangements 1 to 5: C1 format, D1 zone, E1 item, G1 designation, then the name,
// quantity and remark cells of the arrangement.
KindSignature Spread(int order, const char* label, const Captions& c, const QString& name,
                     const QString& quant, const QString& remark) {
  KindSignature s = Formed(
      order, label,
      {Test(u"C1"_s, c.format), Test(u"D1"_s, c.zone), Test(u"E1"_s, c.item), Test(u"G1"_s, c.designation),
       Test(name, c.name), Test(quant, c.quant), Test(remark, c.remark)});
  s.cFr = 3;
  s.cPr = At(remark).col;
  return s;
}

// Arrangement 6 has no zone column and the short Russian remark caption "Прим.".
KindSignature NoZone(int order, const char* label, const Captions& c, const QString& remark) {
  KindSignature s = Formed(order, label,
                           {Test(u"C1"_s, c.format), Test(u"D1"_s, c.item), Test(u"E1"_s, c.designation),
                            Test(u"I1"_s, c.name), Test(u"K1"_s, c.quant), Test(u"L1"_s, remark)});
  s.cFr = 3;
  s.cPr = 12;
  return s;
}

}  // namespace

void SpecificationA(std::vector<DocumentKind>& table) {
  DocumentKind k{.name = "SPA",
                 .editCode = DocumentState::SPA_EDIT,
                 .formedCode = DocumentState::SPA_FORM,
                 .laidAgain = true};
  k.heading = {
      .columns =
          {
              {.columns = u"A"_s, .width = 3, .format = {.size = {11, 12, 14, 12}}},
              {.columns = u"B"_s, .width = 3, .format = {.size = {12, 14, 14, 14}}},
              {.columns = u"C"_s,
               .width = 4,
               .format = {.size = {12, 14, 14, 14}, .align = kCentre, .shrink = true}},
              {.columns = u"D"_s, .width = 30, .format = {.shrink = true}},
              {.columns = u"E"_s, .width = 32},
              {.columns = u"F"_s, .width = 5, .format = {.align = kCentre, .shrink = true}},
              {.columns = u"G"_s, .width = 13.5, .format = {.shrink = true}},
          },
      .cells =
          {
              // English captions are shorter words than "Формат" and take a larger font.
              {.cells = u"A1"_s,
               .text = kRu.format,
               .english = kEn.format,
               .format = {.size = {9, 9, 12, 11}, .orientation = 90},
               .sizeEnglish = {11, 14, 16, 14},
               .trimmed = true},
              {.cells = u"B1"_s,
               .text = kRu.zone,
               .english = kEn.zone,
               .format = {.size = {11, 14, 16, 14}, .align = kCentre, .orientation = 90}},
              {.cells = u"C1"_s,
               .text = kRu.item,
               .english = kEn.item,
               .format = {.size = {12, 14, 16, 14}, .orientation = 90}},
              {.cells = u"D1"_s, .text = kRu.designation, .english = kEn.designation},
              {.cells = u"E1"_s, .text = kRu.name, .english = kEn.name},
              {.cells = u"F1"_s, .text = kRu.quant, .english = kEn.quant, .format = {.orientation = 90}},
              {.cells = u"G1"_s, .text = kRu.remark, .english = kEn.remark, .format = {.wrap = true}},
          },
      .listLink = u"H1"_s,
      .treeLink = u"I1"_s,
      .rows = {{.rows = u"1"_s, .format = {.align = kCentre, .valign = VAlign::Centre}}},
      .activates = true,
  };
  KindSignature russian = Entry(10, "SPA data entry, Russian");
  KindSignature english = Entry(20, "SPA data entry, English");
  english.english = true;
  for (KindSignature* s : {&russian, &english}) {
    s->cFr = 1;
    s->cPr = 7;
  }
  k.signatures = {
      russian,
      english,
      Spread(30, "SPA formed 1, Russian", kRu, u"P1"_s, u"V1"_s, u"X1"_s),
      Spread(40, "SPA formed 1, English", kEn, u"P1"_s, u"V1"_s, u"X1"_s),
      Spread(50, "SPA formed 2, Russian", kRu, u"L1"_s, u"P1"_s, u"R1"_s),
      Spread(60, "SPA formed 2, English", kEn, u"L1"_s, u"P1"_s, u"R1"_s),
      Spread(70, "SPA formed 3, Russian", kRu, u"K1"_s, u"O1"_s, u"Q1"_s),
      Spread(80, "SPA formed 3, English", kEn, u"K1"_s, u"O1"_s, u"Q1"_s),
      Spread(90, "SPA formed 4, Russian", kRu, u"K1"_s, u"N1"_s, u"O1"_s),
      Spread(100, "SPA formed 4, English", kEn, u"K1"_s, u"N1"_s, u"O1"_s),
      Spread(110, "SPA formed 5, Russian", kRu, u"K1"_s, u"M1"_s, u"N1"_s),
      Spread(120, "SPA formed 5, English", kEn, u"K1"_s, u"M1"_s, u"N1"_s),
      NoZone(130, "SPA formed 6, Russian", kRu, u"Прим."_s),
      NoZone(140, "SPA formed 6, English", kEn, kEn.remark),
  };
  k.failure = u"ColWidthAndHead_SPA: "_s;

  k.geometry = SheetGeometry::A4();
  k.installationColumn = u"D"_s;
  k.installationNoteColumn = u"G"_s;
  k.former = Former::A4;
  k.a4 = {{u"F", u"H:O", u"Q:U", u"W", u"Y:Z"}, {u"E:F", u"G:O", u"P:U", u"V:W", u"X:Z"}, false};
  k.specification = true;
  k.itemRows = true;
  k.pickerEntries = true;
  k.executionBlocks = true;
  k.newRowLeftColumn = 5;
  k.numbering = {.headRow = 1, .firstQuantity = 6, .lastQuantity = 6, .firstRow = 2};          // F
  k.formedNumbering = {.headRow = 1, .firstQuantity = 22, .lastQuantity = 22, .firstRow = 2};  // V
  table.push_back(std::move(k));
}

}  // namespace kinds
