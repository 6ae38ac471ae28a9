// Heading signatures of the register of specifications (data entry and formed) and of the
// register of purchased items (data entry and two formed arrangements). Both kinds have two
// heading rows; none of these signatures sets the format or remark column.
//
// The register of purchased items accepts its where-used heading also on one line, with a
// blank before the parenthesis, a form nothing in the program writes.

#include "documents/DocumentState.h"
#include "documents/SignatureCellTests.h"

using namespace Qt::StringLiterals;

void AddSignaturesVS_VP(std::vector<HeadingSignature>& t) {
  using sigcell::Cell;
  using sigcell::CellEither;
  using sigcell::EitherCell;
  const QString supplyDoc = u"Обозначение\nдокумента\nна поставку"_s;
  const QString whereUsed = u"Куда входит\n(обозначение)"_s;
  const QString whereUsedOneLine = u"Куда входит (обозначение)"_s;

  t.push_back(sigcell::Signature(
      "VSA_VED data entry", DocumentState::VSA_EDIT, 2,
      {Cell(u"A1"_s, u"№ строки"_s), Cell(u"B1"_s, u"Обозначение"_s), Cell(u"C1"_s, u"Наименование"_s),
       Cell(u"D1"_s, u"Куда входит"_s), Cell(u"D2"_s, u"Обозначение"_s), Cell(u"E2"_s, u"Кол."_s),
       Cell(u"F1"_s, u"Общее\nкол."_s), Cell(u"G1"_s, u"Примечание"_s)}));
  t.push_back(sigcell::Signature(
      "VSA_VED formed", DocumentState::VSA_FORM, 2,
      {Cell(u"C1"_s, u"№ строки"_s), Cell(u"D1"_s, u"Обозначение"_s), Cell(u"O1"_s, u"Наименование"_s),
       Cell(u"AC1"_s, u"Куда входит"_s), Cell(u"AC2"_s, u"Обозначение"_s), Cell(u"AJ1"_s, u"Общее\nкол."_s),
       Cell(u"AK1"_s, u"Примечание"_s)}));

  t.push_back(
      sigcell::Signature("VPA data entry", DocumentState::VPA_EDIT, 2,
                         {Cell(u"A1"_s, u"№ строки"_s), Cell(u"B1"_s, u"Наименование"_s),
                          Cell(u"C1"_s, u"Код продукции"_s), Cell(u"D1"_s, supplyDoc),
                          Cell(u"E1"_s, u"Поставщик"_s), CellEither(u"F1"_s, whereUsed, whereUsedOneLine),
                          Cell(u"G1"_s, u"Количество"_s), Cell(u"K1"_s, u"Приме-\nчание"_s)}));
  t.push_back(sigcell::Signature(
      "VPA formed 1", DocumentState::VPA_FORM, 2,
      {Cell(u"D1"_s, u"Наименование"_s), Cell(u"O1"_s, u"Код продукции"_s), Cell(u"R1"_s, supplyDoc),
       Cell(u"AA1"_s, u"Поставщик"_s), CellEither(u"AE1"_s, whereUsed, whereUsedOneLine),
       EitherCell(u"AJ1"_s, u"AK1"_s, {u"Количество"_s}),
       EitherCell(u"AQ1"_s, u"AR1"_s, {u"Приме-\nчание"_s})}));
  t.push_back(sigcell::Signature(
      "VPA formed 2", DocumentState::VPA_FORM, 2,
      {Cell(u"D1"_s, u"Наименование"_s), Cell(u"E1"_s, u"Код продукции"_s), Cell(u"F1"_s, supplyDoc),
       Cell(u"G1"_s, u"Поставщик"_s), Cell(u"K1"_s, whereUsedOneLine), Cell(u"P1"_s, u"Количество"_s),
       Cell(u"W1"_s, u"Приме-\nчание"_s)}));
}
