// The register of materials (VM) and the register of cable products (D27): two heading rows
// (24 and 50 pt), each caption in the first cell of its column's cells in rows 1 and 2, merged
// (D27's unit of measure a group over two columns), and the list link in the column right of
// the last caption. Column A holds the positions: forming writes them into a register of
// materials, the positions of cable products are the designer's own; both go only with a new
// sheet, so that disbanding brings back what the formed sheet shows (a register of materials
// without the numbers of its rows that hold nothing else). D27's tests read neither its second
// heading row nor E1, which lies under the merged unit-of-measure caption.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

const QString kMaterialPosition = u"Позиция"_s;

// A column after A: centred, or left-aligned on a new sheet.
HeadingColumn Column(const QString& column, double width, bool centre) {
  return centre ? HeadingColumn{.columns = column, .width = width, .format = {.align = kCentre}}
                : TextColumn(column, width);
}
// A caption over the column's two heading rows.
HeadingCell Rows12(const QString& cells, const QString& text, FaceSizes size = kStandardSize) {
  return MergedCaption(cells, text, {.size = size});
}

DocumentKind Register(const char* name, qint32 editCode) {
  DocumentKind k = A3Register(name, editCode);
  k.heading.captionInFirstCell = true;
  k.failure = u"ColWidthAndHead_"_s + QString::fromLatin1(name) + u": "_s;
  return k;
}

}  // namespace

void MaterialRegisters(std::vector<DocumentKind>& table) {
  const QStringList vmTexts = {kMaterialPosition,
                               u"Наименование и техническая характеристика"_s,
                               u"Тип, марка,\nобозначение документа,\nопросного листа"_s,
                               u"Код оборудо-\nвания, изделия,\nматериала"_s,
                               u"Завод-\nизготовитель"_s,
                               u"Единица\nизмере-\nния"_s,
                               u"Коли-\nчество"_s,
                               u"Масса\nединицы,\nкг"_s,
                               u"Примечания"_s};
  DocumentKind vm = Register("VM", DocumentState::VM_EDIT);
  vm.heading.columns = {
      {.columns = u"A"_s,
       .width = 10,
       .cleared = true,
       .clearedWhen = When::NewSheet,
       .format = {.align = kCentre, .numberFormat = u"General"_s}},
      Column(u"B"_s, 65, false),
      Column(u"C"_s, 28, false),
      Column(u"D"_s, 20, false),
      Column(u"E"_s, 20, true),
      Column(u"F"_s, 16.5, false),
      Column(u"G"_s, 11.5, false),
      Column(u"H"_s, 10, false),
      Column(u"I"_s, 19, false),
  };
  vm.heading.cells = {
      Rows12(u"A1:A2"_s, vmTexts[0]), Rows12(u"B1:B2"_s, vmTexts[1]),
      Rows12(u"C1:C2"_s, vmTexts[2]), Rows12(u"D1:D2"_s, vmTexts[3]),
      Rows12(u"E1:E2"_s, vmTexts[4]), Rows12(u"F1:F2"_s, vmTexts[5]),
      Rows12(u"G1:G2"_s, vmTexts[6]), Rows12(u"H1:H2"_s, vmTexts[7], {14, 11, 15, 14}),
      Rows12(u"I1:I2"_s, vmTexts[8]),
  };
  vm.heading.listLink = u"J1:J2"_s;
  // The positions become the rows' ordinals on each sheet.
  vm.a3 = {
      .spread = {.inserts = {u"D:F", u"H:U", u"W:AA", u"AC:AE", u"AG:AH", u"AJ", u"AL", u"AN:AP", u"AR:AT"},
                 .merges = {u"C:F", u"G:U", u"V:AA", u"AB:AE", u"AF:AH", u"AI:AJ", u"AK:AL", u"AM:AP",
                            u"AQ:AT"}},
      .headingMerges = {u"C1:F2", u"G1:U2", u"V1:AA2", u"AB1:AE2", u"AF1:AH2", u"AI1:AJ2", u"AK1:AL2",
                        u"AM1:AP2", u"AQ1:AT2"},
      .title = u"Ведомость материалов"_s};
  vm.signatures = {
      Entry(640, "VM data entry"),
      Formed(650, "VM formed",
             Tests({u"C1"_s, u"G1"_s, u"V1"_s, u"AB1"_s, u"AF1"_s, u"AI1"_s, u"AK1"_s, u"AM1"_s, u"AQ1"_s},
                   vmTexts)),
  };
  vm.types = {.order = 190, .texts = {u"Ведомость материалов"_s}};
  table.push_back(std::move(vm));

  // The caption of column B has a blank before its second line feed.
  const QStringList d27Texts = {
      kMaterialPosition,
      u"Наименование и техническая характеристика оборудования\nи материалов. Завод-изготовитель "
      u"(для импортного оборудования - \nстрана, фирма)"_s,
      u"Тип, марка\nоборудования.\nОбозначение\nдокумента и номер\nопросного листа"_s,
      u"Единица\nизмерения"_s,  // over D1:E1
      u"Код\nзавода-\nизготовителя"_s,
      u"Код\nоборудования,\nматериала"_s,
      u"Цена\nединицы\nоборудо-\nвания,\nтыс. рубл."_s,
      u"Коли-\nчество"_s,
      u"Масса\nединицы\nоборудо-\nвания, кг"_s};
  const FaceSizes unit{11, 10, 13, 11};
  DocumentKind d27 = Register("D27", DocumentState::D27_EDIT);
  d27.heading.columns = {
      {.columns = u"A"_s, .width = 10, .format = {.align = kCentre, .numberFormat = u"General"_s}},
      {.columns = u"A"_s, .cleared = true, .when = When::NewSheet},
      Column(u"B"_s, 75, false),
      Column(u"C"_s, 26, false),
      Column(u"D"_s, 5.3, true),
      Column(u"E"_s, 5.3, true),
      Column(u"F"_s, 20, true),
      Column(u"G"_s, 20, true),
      Column(u"H"_s, 15, false),
      Column(u"I"_s, 9, false),
      Column(u"J"_s, 13, false),
  };
  d27.heading.cells = {
      Rows12(u"A1:A2"_s, d27Texts[0]),
      Rows12(u"B1:B2"_s, d27Texts[1]),
      Rows12(u"C1:C2"_s, d27Texts[2]),
      Rows12(u"F1:F2"_s, d27Texts[4]),
      Rows12(u"G1:G2"_s, d27Texts[5]),
      Rows12(u"H1:H2"_s, d27Texts[6]),
      Rows12(u"I1:I2"_s, d27Texts[7]),
      Rows12(u"J1:J2"_s, d27Texts[8]),
      Rows12(u"D1:E1"_s, d27Texts[3], unit),
      {.cells = u"D2"_s, .text = u"Наи-\nмено-\nвание"_s, .format = {.size = unit}, .tested = false},
      {.cells = u"E2"_s, .text = u"Код"_s, .format = {.size = unit}, .tested = false},
  };
  d27.heading.listLink = u"K1:K2"_s;
  // The positions are the designer's own; the unit of measure keeps its caption over its name and
  // code columns.
  d27.a3 = {
      .spread = {.inserts = {u"D:F", u"H:Y", u"AA:AC", u"AG:AH", u"AJ:AK", u"AM:AN", u"AP:AQ", u"AS:AT"},
                 .merges = {u"C:F", u"G:Y", u"Z:AC", u"AF:AH", u"AI:AK", u"AL:AN", u"AO:AQ", u"AR:AT"}},
      .headingMerges = {u"C1:F2", u"G1:Y2", u"Z1:AC2", u"AD1:AE1", u"AF1:AH2", u"AI1:AK2", u"AL1:AN2",
                        u"AO1:AQ2", u"AR1:AT2"},
      .title = u"Ведомость кабельной\nпродукции"_s,
      .numbers = LineNumbers::None};
  d27.signatures = {
      Entry(660, "D27 data entry"),
      Formed(670, "D27 formed",
             Tests({u"C1"_s, u"G1"_s, u"Z1"_s, u"AD1"_s, u"AF1"_s, u"AI1"_s, u"AL1"_s, u"AO1"_s, u"AR1"_s},
                   d27Texts)),
  };
  d27.types = {.order = 200, .texts = {u"Ведомость кабельной продукции"_s}};
  table.push_back(std::move(d27));
}

}  // namespace kinds
