// The list of elements, with a zone column (zone, position designation, name, quantity and
// remark in A1:E1, the list link in F1) and without one (the last four in A1:D1, the link in
// E1). Both form to the same code; recognition knows eight formed arrangements, four with the
// zone column and four without.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

const QString kZone = u"Зона"_s;
const QString kPosition = u"Поз.\nобозна-\nчение"_s;
const QString kName = u"Наименование"_s;
const QString kQuant = u"Кол."_s;
const QString kRemark = u"Примечание"_s;

// A formed arrangement: the cells of zone (empty when it has none), position, name, quantity
// and remark.
KindSignature Arrangement(int order, const char* label, const QString& zone, const QString& position,
                          const QString& name, const QString& quant, const QString& remark) {
  std::vector<HeadingCellTest> cells;
  if (!zone.isEmpty()) cells.push_back(Test(zone, kZone));
  cells.push_back(Test(position, kPosition));
  cells.push_back(Test(name, kName));
  cells.push_back(Test(quant, kQuant));
  cells.push_back(Test(remark, kRemark));
  return Formed(order, label, std::move(cells));
}

// What both lists share: the A4 sheets, their title, the rows added left-aligned in the name
// column.
DocumentKind List(const char* name, qint32 editCode, qint32 nameColumn) {
  DocumentKind k{.name = name, .editCode = editCode, .formedCode = DocumentState::PE_FORM};
  k.geometry = SheetGeometry::A4();
  k.former = Former::A4;
  k.title = {.fixed = u"Перечень элементов"_s};
  k.newRowLeftColumn = nameColumn;
  k.itemRows = true;
  k.pickerEntries = true;
  k.heading.activates = true;
  return k;
}

}  // namespace

void ElementLists(std::vector<DocumentKind>& table) {
  const Format centred{.align = kCentre, .valign = VAlign::Centre};

  DocumentKind zone = List("PE with zone", DocumentState::PE_EDIT_Z, 3);
  zone.heading.columns = {
      {.columns = u"A"_s, .width = 3},
      {.columns = u"B"_s, .width = 11, .format = {.shrink = true}},
      {.columns = u"C"_s, .width = 59},
      {.columns = u"C"_s, .format = {.shrink = false}, .when = When::NewSheet},
      {.columns = u"D"_s, .width = 5, .format = {.align = kCentre}},
      {.columns = u"E"_s, .width = 14.7, .format = {.shrink = true}},
  };
  zone.heading.cells = {
      {.cells = u"A1"_s, .text = kZone, .format = {.size = {12, 14, 14, 14}, .orientation = 90}},
      {.cells = u"B1"_s, .text = kPosition, .format = {.size = {11, 11, 12, 12}, .wrap = true}},
      {.cells = u"C1"_s, .text = kName},
      {.cells = u"D1"_s, .text = kQuant},
      {.cells = u"E1"_s, .text = kRemark},
      {.cells = u"A1:E1"_s, .format = centred},
  };
  zone.heading.listLink = u"F1"_s;
  zone.signatures = {
      Entry(340, "PE data entry, zone column"),
      Arrangement(360, "PE formed 1", u"C1"_s, u"D1"_s, u"H1"_s, u"U1"_s, u"W1"_s),
      Arrangement(370, "PE formed 2", u"C1"_s, u"D1"_s, u"G1"_s, u"O1"_s, u"Q1"_s),
      Arrangement(380, "PE formed 3", u"C1"_s, u"D1"_s, u"G1"_s, u"N1"_s, u"P1"_s),
      Arrangement(390, "PE formed 4", u"C1"_s, u"D1"_s, u"G1"_s, u"M1"_s, u"N1"_s),
  };
  zone.failure = u"ColWidthAndHead_PE_Zona: \r\n"_s;
  zone.failureInProgramBox = true;
  zone.a4 = {{u"E:G", u"I:T", u"V", u"X:Z"}, {u"D:G", u"H:T", u"U:V", u"W:Z"}, false};
  zone.types = {.order = 80, .texts = {u"Перечень элементов"_s}, .zoneColumn = true};
  table.push_back(std::move(zone));

  DocumentKind noZone = List("PE without zone", DocumentState::PE_EDIT, 2);
  noZone.heading.columns = {
      {.columns = u"A"_s, .width = 11, .format = {.shrink = true}},
      {.columns = u"B"_s, .width = 59},
      {.columns = u"B"_s, .format = {.align = kLeft, .shrink = false}, .when = When::NewSheet},
      {.columns = u"C"_s, .width = 5, .format = {.align = kCentre}},
      {.columns = u"D"_s, .width = 14.7, .format = {.shrink = true}},
  };
  noZone.heading.cells = {
      {.cells = u"A1"_s, .text = kPosition, .format = {.size = {11, 11, 12, 12}, .wrap = true}},
      {.cells = u"B1"_s, .text = kName},
      {.cells = u"C1"_s, .text = kQuant},
      {.cells = u"D1"_s, .text = kRemark},
      {.cells = u"A1:D1"_s, .format = centred},
  };
  noZone.heading.listLink = u"E1"_s;
  noZone.signatures = {
      Entry(350, "PE data entry, no zone column"),
      Arrangement(400, "PE formed 5", QString(), u"C1"_s, u"G1"_s, u"M1"_s, u"N1"_s),
      Arrangement(410, "PE formed 6", QString(), u"C1"_s, u"E1"_s, u"J1"_s, u"K1"_s),
      Arrangement(420, "PE formed 7", QString(), u"D1"_s, u"G1"_s, u"L1"_s, u"M1"_s),
      Arrangement(430, "PE formed 8", QString(), u"C1"_s, u"G1"_s, u"U1"_s, u"W1"_s),
  };
  noZone.failure = u"ColWidthAndHead_PE_NoZona: "_s;
  noZone.a4 = {{u"D:F", u"H:T", u"V", u"X:Z"}, {u"C:F", u"G:T", u"U:V", u"W:Z"}, false};
  noZone.types = {.order = 80, .texts = {u"Перечень элементов"_s}, .zoneColumn = false};
  table.push_back(std::move(noZone));
}

}  // namespace kinds
