// Recognition of the register of documents on data carriers (VN) and of the certification sheet
// of a data carrier (UD). The data-entry signature of each is the row 1 its writer writes; the
// formed one looks where forming puts the same texts.

#include "documents/DocumentState.h"
#include "documents/LayoutVN_UD.h"
#include "documents/SignatureCellTests.h"

using namespace headings_vn_ud;
using sigcell::Signature;

void AddSignaturesVN(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kRowNumber, kFile, kName, kNote};
  table.push_back(Signature("VN data entry", DocumentState::VN_EDIT, 1, {"A1", "B1", "C1", "D1"}, texts));
  table.push_back(Signature("VN formed", DocumentState::VN_FORM, 1, {"C1", "D1", "P1", "W1"}, texts));
}

void AddSignaturesUD(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kDesignation, kDeveloped, kMade, kAgreed, kApproved};
  table.push_back(
      Signature("UD data entry", DocumentState::UD_EDIT, 1, {"A1", "B1", "C1", "D1", "E1"}, texts));
  table.push_back(Signature("UD formed", DocumentState::UD_FORM, 1, {"C1", "L1", "P1", "R1", "V1"}, texts));
}
