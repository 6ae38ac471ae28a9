#pragma once
// Building blocks for the heading signatures of the registers, and the functions that append
// each kind's signatures to the ordered table. Signatures.cpp calls each function once, at the
// place the order of the tests gives the kind; a function appends its kind's data-entry
// signature before its formed one.

#include <QString>

#include <vector>

#include "documents/Signatures.h"

namespace signature_cells {

// The cell named by an A1 address ("AQ1").
xl::CellPos At(const QString& a1);
// One cell that must show the text exactly.
HeadingCellTest Cell(const QString& a1, const QString& text);
// One cell that may show either text.
HeadingCellTest CellEither(const QString& a1, const QString& text1, const QString& text2);
// A signature that sets neither the format nor the remark column.
HeadingSignature Signature(const char* label, qint32 code, qint32 headRows,
                           std::vector<HeadingCellTest> cells);
// The same, each text in the cell of the same place in `cells` ("A1", "B1", ...).
HeadingSignature Signature(const char* label, qint32 code, qint32 headRows, const QStringList& cells,
                           const QStringList& texts);

}  // namespace signature_cells

void AddSignaturesOP1(std::vector<HeadingSignature>& table);
void AddSignaturesVD_OP(std::vector<HeadingSignature>& table);
void AddSignaturesPT_EP_TP(std::vector<HeadingSignature>& table);
void AddSignaturesTB(std::vector<HeadingSignature>& table);
void AddSignaturesVN(std::vector<HeadingSignature>& table);
void AddSignaturesVF(std::vector<HeadingSignature>& table);
void AddSignaturesVDZ(std::vector<HeadingSignature>& table);
void AddSignaturesVE(std::vector<HeadingSignature>& table);
void AddSignaturesUD(std::vector<HeadingSignature>& table);
void AddSignaturesOD(std::vector<HeadingSignature>& table);
void AddSignaturesVK(std::vector<HeadingSignature>& table);
void AddSignaturesVM(std::vector<HeadingSignature>& table);
void AddSignaturesD27(std::vector<HeadingSignature>& table);
