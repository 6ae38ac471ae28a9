// Recognition of the general data (OD) and of the register of the main set (VK), told apart by
// the one letter of A1 (in the formed layouts C1) in which their headings differ.

#include "documents/DocumentState.h"
#include "documents/LayoutOD_VK.h"
#include "documents/SignatureCellTests.h"

using namespace headings_od_vk;
using sigcell::Signature;

void AddSignaturesOD(std::vector<HeadingSignature>& table) {
  table.push_back(Signature("OD data entry", DocumentState::OD_EDIT, 1, {"A1", "B1", "C1", "D1", "E1", "F1"},
                            Headings(false)));
  table.push_back(Signature("OD formed", DocumentState::OD_OFRM, 1, {"C1", "D1", "E1", "O1", "U1", "W1"},
                            Headings(false)));
}

void AddSignaturesVK(std::vector<HeadingSignature>& table) {
  table.push_back(Signature("VK data entry", DocumentState::VK_EDIT, 1, {"A1", "B1", "C1", "D1", "E1", "F1"},
                            Headings(true)));
  table.push_back(Signature("VK formed", DocumentState::VK_FORM, 1, {"C1", "D1", "E1", "O1", "U1", "W1"},
                            Headings(true)));
}
