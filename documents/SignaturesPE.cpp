// Heading signatures of the list of elements: the data-entry headings with and without a zone
// column, and eight arrangements of a formed list (four with a zone column, four without), which
// all give the same code. None sets the format or remark column.

#include "documents/DocumentState.h"
#include "documents/SignatureCellTests.h"

using namespace Qt::StringLiterals;

namespace {

const QString kZone = u"Зона"_s;
const QString kPosition = u"Поз.\nобозна-\nчение"_s;
const QString kName = u"Наименование"_s;
const QString kQuant = u"Кол."_s;
const QString kRemark = u"Примечание"_s;

// A formed arrangement: the cells of zone (empty when it has none), position, name, quantity
// and remark.
HeadingSignature Formed(const char* label, const QString& zone, const QString& position, const QString& name,
                        const QString& quant, const QString& remark) {
  using sigcell::Cell;
  std::vector<HeadingCellTest> cells;
  if (!zone.isEmpty()) cells.push_back(Cell(zone, kZone));
  cells.push_back(Cell(position, kPosition));
  cells.push_back(Cell(name, kName));
  cells.push_back(Cell(quant, kQuant));
  cells.push_back(Cell(remark, kRemark));
  return sigcell::Signature(label, DocumentState::PE_FORM, 1, std::move(cells));
}

}  // namespace

void AddSignaturesPE(std::vector<HeadingSignature>& t) {
  using sigcell::Cell;
  t.push_back(sigcell::Signature("PE data entry, zone column", DocumentState::PE_EDIT_Z, 1,
                                 {Cell(u"A1"_s, kZone), Cell(u"B1"_s, kPosition), Cell(u"C1"_s, kName),
                                  Cell(u"D1"_s, kQuant), Cell(u"E1"_s, kRemark)}));
  t.push_back(sigcell::Signature(
      "PE data entry, no zone column", DocumentState::PE_EDIT, 1,
      {Cell(u"A1"_s, kPosition), Cell(u"B1"_s, kName), Cell(u"C1"_s, kQuant), Cell(u"D1"_s, kRemark)}));
  t.push_back(Formed("PE formed 1", u"C1"_s, u"D1"_s, u"H1"_s, u"U1"_s, u"W1"_s));
  t.push_back(Formed("PE formed 2", u"C1"_s, u"D1"_s, u"G1"_s, u"O1"_s, u"Q1"_s));
  t.push_back(Formed("PE formed 3", u"C1"_s, u"D1"_s, u"G1"_s, u"N1"_s, u"P1"_s));
  t.push_back(Formed("PE formed 4", u"C1"_s, u"D1"_s, u"G1"_s, u"M1"_s, u"N1"_s));
  t.push_back(Formed("PE formed 5", QString(), u"C1"_s, u"G1"_s, u"M1"_s, u"N1"_s));
  t.push_back(Formed("PE formed 6", QString(), u"C1"_s, u"E1"_s, u"J1"_s, u"K1"_s));
  t.push_back(Formed("PE formed 7", QString(), u"D1"_s, u"G1"_s, u"L1"_s, u"M1"_s));
  t.push_back(Formed("PE formed 8", QString(), u"C1"_s, u"G1"_s, u"U1"_s, u"W1"_s));
}
