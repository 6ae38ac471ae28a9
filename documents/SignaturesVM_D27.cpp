// Recognition of the register of materials (VM) and of the register of cable products (D27):
// nine heading texts in row 1 each, two heading rows. D27's tests read neither its second
// heading row (D2, E2) nor E1, which lies under the merged unit-of-measure heading.

#include "documents/DocumentState.h"
#include "documents/LayoutVM_D27.h"
#include "documents/SignatureCellTests.h"

using namespace headings_vm_d27;
using sigcell::Signature;

namespace {

const QStringList& D27Texts() {
  static const QStringList texts = {kPosition,    kD27Name,  kD27Type,     kD27Unit, kD27MakerCode,
                                    kD27ItemCode, kD27Price, kD27Quantity, kD27Mass};
  return texts;
}

}  // namespace

void AddSignaturesVM(std::vector<HeadingSignature>& table) {
  table.push_back(Signature("VM data entry", DocumentState::VM_EDIT, 2,
                            {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1"}, kVm));
  table.push_back(Signature("VM formed", DocumentState::VM_FORM, 2,
                            {"C1", "G1", "V1", "AB1", "AF1", "AI1", "AK1", "AM1", "AQ1"}, kVm));
}

void AddSignaturesD27(std::vector<HeadingSignature>& table) {
  table.push_back(Signature("D27 data entry", DocumentState::D27_EDIT, 2,
                            {"A1", "B1", "C1", "D1", "F1", "G1", "H1", "I1", "J1"}, D27Texts()));
  table.push_back(Signature("D27 formed", DocumentState::D27_FORM, 2,
                            {"C1", "G1", "Z1", "AD1", "AF1", "AI1", "AL1", "AO1", "AR1"}, D27Texts()));
}
