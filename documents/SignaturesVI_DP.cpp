// Heading signatures of the register of permits to use purchased items and of the register of
// master-copy holders, data entry and formed; both kinds have two heading rows and every test
// reads row 1 only. None sets the format or remark column.
//
// The permits accept only the two-line where-used heading; the one-line form that the register
// of purchased items also takes does not make a sheet one of these.

#include "documents/DocumentState.h"
#include "documents/SignatureCellTests.h"

using namespace Qt::StringLiterals;

void AddSignaturesVI_DP(std::vector<HeadingSignature>& t) {
  using sigcell::Cell;
  const QString supplyDoc = u"Обозначение\nдокумента\nна поставку"_s;
  const QString issuer = u"Организация,\nвыдавшая\nразрешение"_s;
  const QString protocol = u"№ протокола\nразрешения\nи дата"_s;
  const QString whereUsed = u"Куда входит\n(обозначение)"_s;

  t.push_back(sigcell::Signature("VI data entry", DocumentState::VI_EDIT, 2,
                                 {Cell(u"A1"_s, u"№ строки"_s), Cell(u"B1"_s, u"Наименование"_s),
                                  Cell(u"C1"_s, supplyDoc), Cell(u"D1"_s, issuer), Cell(u"E1"_s, protocol),
                                  Cell(u"F1"_s, whereUsed), Cell(u"G1"_s, u"Приме-\nчание"_s)}));
  t.push_back(sigcell::Signature("VI formed", DocumentState::VI_FORM, 2,
                                 {Cell(u"C1"_s, u"№ строки"_s), Cell(u"D1"_s, u"Наименование"_s),
                                  Cell(u"Q1"_s, supplyDoc), Cell(u"Z1"_s, issuer), Cell(u"AF1"_s, protocol),
                                  Cell(u"AI1"_s, whereUsed), Cell(u"AP1"_s, u"Приме-\nчание"_s)}));

  t.push_back(sigcell::Signature("DP data entry", DocumentState::DP_EDIT, 2,
                                 {Cell(u"A1"_s, u"№ строки"_s), Cell(u"B1"_s, u"Обозначение"_s),
                                  Cell(u"C1"_s, u"Наименование"_s), Cell(u"D1"_s, u"Кол.\nлистов"_s),
                                  Cell(u"E1"_s, u"Держатель подлинника"_s), Cell(u"F1"_s, u"Примечание"_s)}));
  t.push_back(
      sigcell::Signature("DP formed", DocumentState::DP_FORM, 2,
                         {Cell(u"C1"_s, u"№ строки"_s), Cell(u"D1"_s, u"Обозначение"_s),
                          Cell(u"O1"_s, u"Наименование"_s), Cell(u"AB1"_s, u"Кол.\nлистов"_s),
                          Cell(u"AD1"_s, u"Держатель подлинника"_s), Cell(u"AL1"_s, u"Примечание"_s)}));
}
