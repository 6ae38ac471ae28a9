#pragma once
// The column spread of the A4 kinds that FormingA4 forms (data-entry state codes 1, 5, 6, 10, 12
// and the even codes 20 to 40).

#include <QString>

#include <vector>

struct A4KindSpread {
  qint32 sod;
  // Whole columns inserted after the side columns A:B, in this order ("F", "H:O", ...).
  std::vector<const char16_t*> inserts;
  // Groups of more than one column, merged in every table row ("E:F", "G:O", ...).
  std::vector<const char16_t*> merges;
  // Column C of every content row holds the row's number within its sheet.
  bool numbered;
};

// The spread of a data-entry state; null for a state FormingA4 does not form.
const A4KindSpread* A4KindSpreadOf(qint32 sod);

// The document-type title the first sheet shows for the kind: aTdoc unchanged, a two-line form
// of it, a fixed text, or (VE) the multi-line document type of the designation.
QString A4KindTitle(qint32 sod, const QString& aTdoc, const QString& sTypeDocMultiLine);
