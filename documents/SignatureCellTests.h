#pragma once
// Builders of heading cell tests for the kinds whose signatures live in files of their own
// (SignaturesSPB.cpp and the like), each of which adds its kind's signatures to the ordered
// table through one call where the order of the tests puts them.

#include <QString>
#include <QStringList>

#include <vector>

#include "documents/Signatures.h"
#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"

namespace sigcell {

// The cell of an A1 address ("AD3").
inline xl::CellPos At(const QString& a1) {
  const xl::RangeRect r = xl::parseA1Areas(a1).front();
  return {r.top, r.left};
}

// One cell, one text.
inline HeadingCellTest Cell(const QString& a1, const QString& text) { return {{At(a1)}, {text}}; }

// One cell that may show either text.
inline HeadingCellTest CellEither(const QString& a1, const QString& text1, const QString& text2) {
  return {{At(a1)}, {text1, text2}};
}

// A text (or any of several) that may stand in either of two cells.
inline HeadingCellTest EitherCell(const QString& a1, const QString& b1, const QStringList& texts) {
  return {{At(a1), At(b1)}, texts};
}

// A signature that sets neither the format nor the remark column.
inline HeadingSignature Signature(const char* label, qint32 code, qint32 headRows,
                                  std::vector<HeadingCellTest> cells) {
  return {label, code, headRows, 0, 0, false, std::move(cells)};
}

// The same, each text in the cell at the same place of `cells` ("A1", "B1", ...).
inline HeadingSignature Signature(const char* label, qint32 code, qint32 headRows, const QStringList& cells,
                                  const QStringList& texts) {
  // A table written wrong would make a kind unrecognisable without a word; say so at once.
  if (cells.size() != texts.size())
    throw platform::Error(QStringLiteral("Signature \"%1\": %2 cells, %3 texts")
                              .arg(QString::fromUtf8(label))
                              .arg(cells.size())
                              .arg(texts.size()));
  std::vector<HeadingCellTest> tests;
  for (qsizetype i = 0; i < cells.size(); ++i) tests.push_back(Cell(cells[i], texts[i]));
  return Signature(label, code, headRows, std::move(tests));
}

}  // namespace sigcell
