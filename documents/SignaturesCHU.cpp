// Heading signatures of the two installation drawings, data entry and formed. The drawing of
// cable laying differs from the drawing of equipment installation only by the Latin small o
// (U+006F) in its "Пoз."; the all-Cyrillic "Поз." is the other kind's, so the letters are
// compared as stored.

#include "documents/DocumentState.h"
#include "documents/SignatureCellTests.h"

using namespace Qt::StringLiterals;

namespace {

// The five headings of a layout: position, designation, name, quantity and note.
HeadingSignature Installation(const char* label, qint32 code, const QString& position,
                              const QString (&at)[5]) {
  using sigcell::Cell;
  return sigcell::Signature(
      label, code, 1,
      {Cell(at[0], position), Cell(at[1], u"Обозначение"_s), Cell(at[2], u"Наименование"_s),
       Cell(at[3], u"Кол."_s), Cell(at[4], u"Примечание"_s)});
}

}  // namespace

void AddSignaturesCHU(std::vector<HeadingSignature>& t) {
  const QString chu = u"Поз."_s;        // П, о (U+043E), з, point
  const QString chu1 = u"П\u006Fз."_s;  // П, o (U+006F), з, point
  const QString dataEntry[5] = {u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s};
  const QString formed[5] = {u"C1"_s, u"E1"_s, u"O1"_s, u"U1"_s, u"W1"_s};
  t.push_back(Installation("CHU data entry", DocumentState::CHU_EDIT, chu, dataEntry));
  t.push_back(Installation("CHU formed", DocumentState::CHU_FORM, chu, formed));
  t.push_back(Installation("CHU1 data entry", DocumentState::CHU1_EDIT, chu1, dataEntry));
  t.push_back(Installation("CHU1 formed", DocumentState::CHU1_FORM, chu1, formed));
}
