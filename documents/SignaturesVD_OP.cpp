// Recognition of the inventory of a folder (OP1) and of the register of referenced documents and
// inventories (VD_OP). VD_OP's three cells begin the headings of several other registers
// (OP1's among them), so its tests come after all of those.

#include "documents/DocumentState.h"
#include "documents/LayoutVD_OP.h"
#include "documents/SignatureCellTests.h"

using namespace headings_vd_op;
using sigcell::Signature;

void AddSignaturesOP1(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kRowNumber, kDesignation, kName, kCopies, kNote};
  table.push_back(
      Signature("OP1 data entry", DocumentState::OP1_EDIT, 1, {"A1", "B1", "C1", "D1", "E1"}, texts));
  table.push_back(Signature("OP1 formed", DocumentState::OP1_FORM, 1, {"C1", "D1", "N1", "T1", "V1"}, texts));
}

void AddSignaturesVD_OP(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kRowNumber, kDesignation, kName};
  table.push_back(Signature("VD_OP data entry", DocumentState::VD_OP_EDIT, 1, {"A1", "B1", "C1"}, texts));
  table.push_back(Signature("VD_OP formed", DocumentState::VD_OP_FORM, 1, {"C1", "D1", "N1"}, texts));
}
