// Recognition of the register of files (VF), the register of permitted substitutions (VDZ) and
// the register of operational documents (VE). VF and VDZ share A1 and D1 and differ in B1 and
// C1.

#include "documents/DocumentState.h"
#include "documents/LayoutVF_VDZ_VE.h"
#include "documents/SignatureCellTests.h"

using namespace headings_vf_vdz_ve;
using sigcell::Signature;

void AddSignaturesVF(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kRowNumber, kFileName, kProgram, kNote};
  table.push_back(Signature("VF data entry", DocumentState::VF_EDIT, 1, {"A1", "B1", "C1", "D1"}, texts));
  table.push_back(Signature("VF formed", DocumentState::VF_FORM, 1, {"C1", "D1", "P1", "W1"}, texts));
}

void AddSignaturesVDZ(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kRowNumber, kItem, kSubstitute, kNote};
  table.push_back(Signature("VDZ data entry", DocumentState::VDZ_EDIT, 1, {"A1", "B1", "C1", "D1"}, texts));
  table.push_back(Signature("VDZ formed", DocumentState::VDZ_FORM, 1, {"C1", "D1", "O1", "W1"}, texts));
}

void AddSignaturesVE(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kDocDesignation, kDocName, kCopies, kCopyNumber, kLocation};
  table.push_back(
      Signature("VE data entry", DocumentState::VE_EDIT, 1, {"A1", "B1", "C1", "D1", "E1"}, texts));
  table.push_back(Signature("VE formed", DocumentState::VE_FORM, 1, {"C1", "M1", "S1", "U1", "W1"}, texts));
}
