#include "documents/SignatureCells.h"

#include "platform/core/Error.h"
#include "platform/spreadsheet/Address.h"

namespace signature_cells {

xl::CellPos At(const QString& a1) {
  const xl::RangeRect r = xl::parseA1Areas(a1).front();
  return {r.top, r.left};
}

HeadingCellTest Cell(const QString& a1, const QString& text) { return {{At(a1)}, {text}}; }

HeadingCellTest CellEither(const QString& a1, const QString& text1, const QString& text2) {
  return {{At(a1)}, {text1, text2}};
}

HeadingSignature Signature(const char* label, qint32 code, qint32 headRows,
                           std::vector<HeadingCellTest> cells) {
  return {label, code, headRows, 0, 0, false, std::move(cells)};
}

HeadingSignature Signature(const char* label, qint32 code, qint32 headRows, const QStringList& cells,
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

}  // namespace signature_cells
