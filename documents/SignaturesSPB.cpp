// Heading signatures of the group specification (variant B): the data-entry heading and the
// three column arrangements of a formed one. All seven captions are the same in every
// signature; each gives the columns of its "Формат" and "Примечание" cells.

#include "documents/DocumentState.h"
#include "documents/SignatureCellTests.h"

using namespace Qt::StringLiterals;

namespace {

// The captions' cells of one arrangement, in the order format, zone, item, designation, name,
// quantities, remark.
HeadingSignature SpbSignature(const char* label, qint32 code, qint32 headRows, const QString (&at)[7]) {
  static const QString captions[7] = {u"Формат"_s,      u"Зона"_s,         u"Поз."_s,
                                      u"Обозначение"_s, u"Наименование"_s, u"Кол. на исполн."_s,
                                      u"Примечание"_s};
  HeadingSignature sig = sigcell::Signature(label, code, headRows, {});
  for (int i = 0; i < 7; ++i) sig.cells.push_back(sigcell::Cell(at[i], captions[i]));
  sig.cFr = sigcell::At(at[0]).col;
  sig.cPr = sigcell::At(at[6]).col;
  return sig;
}

}  // namespace

void AddSignaturesSPB(std::vector<HeadingSignature>& t) {
  // Six heading rows in data entry; a formed sheet has two rows above its one heading row.
  t.push_back(SpbSignature("SPB data entry", DocumentState::SPB_EDIT, 6,
                           {u"A1"_s, u"B1"_s, u"C1"_s, u"D1"_s, u"E1"_s, u"F1"_s, u"P1"_s}));
  t.push_back(SpbSignature("SPB formed 1", DocumentState::SPB_FORM, 3,
                           {u"B3"_s, u"D3"_s, u"F3"_s, u"G3"_s, u"J3"_s, u"P3"_s, u"AD3"_s}));
  t.push_back(SpbSignature("SPB formed 2", DocumentState::SPB_FORM, 3,
                           {u"A3"_s, u"C3"_s, u"E3"_s, u"F3"_s, u"I3"_s, u"O3"_s, u"AC3"_s}));
  t.push_back(SpbSignature("SPB formed 3", DocumentState::SPB_FORM, 3,
                           {u"A3"_s, u"B3"_s, u"C3"_s, u"D3"_s, u"G3"_s, u"M3"_s, u"AA3"_s}));
}
