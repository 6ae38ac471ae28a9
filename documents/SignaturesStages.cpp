// Recognition of the registers of the design stages (PT_EP_TP) and of the connection table
// (TB). TB's length heading may read "Длина" or "Длина, см".

#include "documents/DocumentState.h"
#include "documents/LayoutStages.h"
#include "documents/SignatureCellTests.h"

using namespace headings_stages;
using sigcell::Cell;
using sigcell::CellEither;
using sigcell::Signature;

void AddSignaturesPT_EP_TP(std::vector<HeadingSignature>& table) {
  const QStringList texts = {kRowNumber, kFormat, kDesignation, kName, kSheets, kCopyNumber, kRemark};
  table.push_back(Signature("PT_EP_TP data entry", DocumentState::PT_EP_TP_EDIT, 1,
                            {"A1", "B1", "C1", "D1", "E1", "F1", "G1"}, texts));
  table.push_back(Signature("PT_EP_TP formed", DocumentState::PT_EP_TP_FORM, 1,
                            {"C1", "D1", "E1", "N1", "T1", "V1", "X1"}, texts));
}

void AddSignaturesTB(std::vector<HeadingSignature>& table) {
  table.push_back(Signature("TB data entry", DocumentState::TB_EDIT, 1,
                            {Cell("A1", kConductor), Cell("B1", kPosition), Cell("C1", kFrom),
                             Cell("D1", kTo), CellEither("E1", kLengthShort, kLength), Cell("F1", kNote)}));
  table.push_back(Signature("TB formed", DocumentState::TB_FORM, 1,
                            {Cell("C1", kConductor), Cell("G1", kPosition), Cell("I1", kFrom),
                             Cell("P1", kTo), CellEither("S1", kLengthShort, kLength), Cell("W1", kNote)}));
}
