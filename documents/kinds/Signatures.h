#pragma once
// The heading signatures by which recognition tells the kind and layout of a worksheet: one
// ordered table, tried from the top; the first signature whose cells all match decides.
//
// A cell test matches when one of its cells shows one of its texts exactly: the whole displayed
// text, case, blanks and line feeds included, with no trimming and no normalising (Latin and
// Cyrillic look-alike letters are different letters). The one exception, A1 of the Russian
// data-entry heading of the specification of variant A, is compared after its leading and
// trailing blanks are removed. A merged heading shows its text in its top-left cell, which is
// the cell a signature names.
//
// The order matters: the texts of one kind can be a prefix of another's (the three cells of
// the register of referenced documents begin several other headings), so a kind is tested
// before every kind whose signature its own heading would also satisfy.

#include <QString>
#include <QStringList>

#include <vector>

#include "platform/spreadsheet/CellPos.h"

struct HeadingCellTest {
  std::vector<xl::CellPos> cells;  // the text may stand in any of these cells
  QStringList texts;               // any of these texts is accepted
  bool trimmed = false;            // blanks around the displayed text are ignored
};

struct HeadingSignature {
  const char* label;  // kind and layout, for messages and tests ("SPA data entry, Russian")
  qint32 code;        // the state code it gives
  qint32 headRows;    // the heading rows of the layout
  int cFr = 0;        // column of the format heading, 0 when the signature sets none
  int cPr = 0;        // column of the remark heading, 0 when the signature sets none
  // The code is 46 (no borders) or 47 (borders) by the borders of the heading: the
  // inventory-book heading, tested after every document kind.
  bool bordersDecide = false;
  std::vector<HeadingCellTest> cells;
};

// The whole table, in the order of the tests: the signatures of every kind (kinds/DocumentKind.h)
// by their places, then the inventory-book heading.
const std::vector<HeadingSignature>& HeadingSignatures();
