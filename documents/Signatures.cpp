// The ordered table of heading signatures. Each kind's signatures are written where the order
// of the tests puts them; texts are copied letter for letter from the layout writers, which
// write the very same texts.

#include "documents/Signatures.h"

#include "documents/DocumentState.h"
#include "platform/spreadsheet/Address.h"

using namespace Qt::StringLiterals;

namespace {

xl::CellPos At(const QString& a1) {
  const xl::RangeRect r = xl::parseA1Areas(a1).front();
  return {r.top, r.left};
}

// One cell, one text.
HeadingCellTest Cell(const QString& a1, const QString& text) { return {{At(a1)}, {text}}; }
// One cell, its text compared after trimming the blanks around it.
HeadingCellTest CellTrimmed(const QString& a1, const QString& text) { return {{At(a1)}, {text}, true}; }
// One cell that may show either text.
[[maybe_unused]] HeadingCellTest CellEither(const QString& a1, const QString& text1, const QString& text2) {
  return {{At(a1)}, {text1, text2}};
}
// A text (or either of two) that may stand in either of two cells.
[[maybe_unused]] HeadingCellTest EitherCell(const QString& a1, const QString& b1, const QStringList& texts) {
  return {{At(a1), At(b1)}, texts};
}

// Captions of the specification of variant A in both languages.
struct SpaCaptions {
  QString format, zone, item, designation, name, quant, remark;
};
const SpaCaptions kSpaRu{u"Формат"_s,       u"Зона"_s, u"Поз."_s,         u"Обозначение"_s,
                         u"Наименование"_s, u"Кол."_s, u"Приме-\nчание"_s};
const SpaCaptions kSpaEn{u"Size"_s, u"Zone"_s,  u"Item"_s,  u"Designation"_s,
                         u"Name"_s, u"Quant"_s, u"Remark"_s};

// Formed variants 1 to 5: C1 format, D1 zone, E1 item, G1 designation, then the name, quantity
// and remark cells of the variant.
HeadingSignature SpaFormed(const char* label, const SpaCaptions& c, const QString& nameCell,
                           const QString& quantCell, const QString& remarkCell) {
  const xl::CellPos remark = At(remarkCell);
  return {
      label,
      DocumentState::SPA_FORM,
      1,
      3,
      remark.col,
      false,
      {Cell(u"C1"_s, c.format), Cell(u"D1"_s, c.zone), Cell(u"E1"_s, c.item), Cell(u"G1"_s, c.designation),
       Cell(nameCell, c.name), Cell(quantCell, c.quant), Cell(remarkCell, c.remark)}};
}

// Formed variant 6 has no zone column and the short remark caption "Прим." in Russian.
HeadingSignature SpaFormed6(const char* label, const SpaCaptions& c, const QString& remark) {
  return {label,
          DocumentState::SPA_FORM,
          1,
          3,
          12,
          false,
          {Cell(u"C1"_s, c.format), Cell(u"D1"_s, c.item), Cell(u"E1"_s, c.designation),
           Cell(u"I1"_s, c.name), Cell(u"K1"_s, c.quant), Cell(u"L1"_s, remark)}};
}

std::vector<HeadingSignature> BuildTable() {
  std::vector<HeadingSignature> t;

  // ---- specification of variant A ----
  t.push_back({"SPA data entry, Russian",
               DocumentState::SPA_EDIT,
               1,
               1,
               7,
               false,
               {CellTrimmed(u"A1"_s, kSpaRu.format), Cell(u"B1"_s, kSpaRu.zone), Cell(u"C1"_s, kSpaRu.item),
                Cell(u"D1"_s, kSpaRu.designation), Cell(u"E1"_s, kSpaRu.name), Cell(u"F1"_s, kSpaRu.quant),
                Cell(u"G1"_s, kSpaRu.remark)}});
  t.push_back({"SPA data entry, English",
               DocumentState::SPA_EDIT,
               1,
               1,
               7,
               false,
               {Cell(u"A1"_s, kSpaEn.format), Cell(u"B1"_s, kSpaEn.zone), Cell(u"C1"_s, kSpaEn.item),
                Cell(u"D1"_s, kSpaEn.designation), Cell(u"E1"_s, kSpaEn.name), Cell(u"F1"_s, kSpaEn.quant),
                Cell(u"G1"_s, kSpaEn.remark)}});
  t.push_back(SpaFormed("SPA formed 1, Russian", kSpaRu, u"P1"_s, u"V1"_s, u"X1"_s));
  t.push_back(SpaFormed("SPA formed 1, English", kSpaEn, u"P1"_s, u"V1"_s, u"X1"_s));
  t.push_back(SpaFormed("SPA formed 2, Russian", kSpaRu, u"L1"_s, u"P1"_s, u"R1"_s));
  t.push_back(SpaFormed("SPA formed 2, English", kSpaEn, u"L1"_s, u"P1"_s, u"R1"_s));
  t.push_back(SpaFormed("SPA formed 3, Russian", kSpaRu, u"K1"_s, u"O1"_s, u"Q1"_s));
  t.push_back(SpaFormed("SPA formed 3, English", kSpaEn, u"K1"_s, u"O1"_s, u"Q1"_s));
  t.push_back(SpaFormed("SPA formed 4, Russian", kSpaRu, u"K1"_s, u"N1"_s, u"O1"_s));
  t.push_back(SpaFormed("SPA formed 4, English", kSpaEn, u"K1"_s, u"N1"_s, u"O1"_s));
  t.push_back(SpaFormed("SPA formed 5, Russian", kSpaRu, u"K1"_s, u"M1"_s, u"N1"_s));
  t.push_back(SpaFormed("SPA formed 5, English", kSpaEn, u"K1"_s, u"M1"_s, u"N1"_s));
  t.push_back(SpaFormed6("SPA formed 6, Russian", kSpaRu, u"Прим."_s));
  t.push_back(SpaFormed6("SPA formed 6, English", kSpaEn, kSpaEn.remark));

  // ---- the other kinds join here, in the order of the tests: group specification,
  // registers of specifications and of purchased items, permits and master-copy holders,
  // folder inventories and referenced documents, design stages, lists of elements,
  // connection tables, data carriers, files, substitutions, operational documents,
  // certification sheets, general data, main set, installation drawings, materials and
  // cable products ----
  AddSignaturesSPB(t);
  AddSignaturesVS_VP(t);
  AddSignaturesVI_DP(t);
  AddSignaturesOP1(t);
  AddSignaturesVD_OP(t);
  AddSignaturesPT_EP_TP(t);
  AddSignaturesPE(t);
  AddSignaturesTB(t);
  AddSignaturesVN(t);
  AddSignaturesVF(t);
  AddSignaturesVDZ(t);
  AddSignaturesVE(t);
  AddSignaturesUD(t);
  AddSignaturesOD(t);
  AddSignaturesVK(t);
  AddSignaturesCHU(t);
  AddSignaturesVM(t);
  AddSignaturesD27(t);

  // ---- inventory book, after every document kind ----
  t.push_back({"inventory book",
               DocumentState::INV_BOOK,
               1,
               0,
               0,
               true,
               {Cell(u"A1"_s, u"Инвен-\nтарный\nномер"_s), Cell(u"B1"_s, u"Дата"_s),
                Cell(u"C1"_s, u"Обозначение"_s), Cell(u"D1"_s, u"Кол.\nлистов"_s), Cell(u"E1"_s, u"Формат"_s),
                Cell(u"F1"_s, u"Наименование"_s), Cell(u"G1"_s, u"Кем\nвыпу-\nщен"_s),
                Cell(u"H1"_s, u"Подпись о\nприемке\nдокумента"_s), Cell(u"I1"_s, u"Приме-\nчание"_s)}});
  return t;
}

}  // namespace

const std::vector<HeadingSignature>& HeadingSignatures() {
  static const std::vector<HeadingSignature> table = BuildTable();
  return table;
}
