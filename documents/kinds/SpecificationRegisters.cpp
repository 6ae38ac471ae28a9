// Two A3 registers with two heading rows: the register of specifications (also used for
// electronic design documents), A to G with the list link in H1:H2, and the register of
// purchased items, A to K with the link in L1:L2. Column A holds the row numbers that forming
// writes. The register of purchased items accepts its where-used heading also on one line, with
// a blank before the parenthesis, a form nothing in the program writes.

#include "documents/kinds/KindData.h"

using namespace Qt::StringLiterals;

namespace kinds {

namespace {

using namespace data;

const QString kRowNumber = u"№ строки"_s;
const QString kSupplyDocument = u"Обозначение\nдокумента\nна поставку"_s;
const QString kWhereUsed = u"Куда входит\n(обозначение)"_s;
const QString kWhereUsedOneLine = u"Куда входит (обозначение)"_s;
const QString kQuantity = u"Количество"_s;
const QString kSpecRemark = u"Приме-\nчание"_s;

}  // namespace

void SpecificationRegisters(std::vector<DocumentKind>& table) {
  DocumentKind vsa = A3Register("VSA_VED", DocumentState::VSA_EDIT);
  vsa.heading.columns = {RowNumberColumn(),         TextColumn(u"B"_s, 38.4), TextColumn(u"C"_s, 68.26),
                         TextColumn(u"D"_s, 35.79), TextColumn(u"E"_s, 4.5),  TextColumn(u"F"_s, 6),
                         TextColumn(u"G"_s, 42.2)};
  vsa.heading.cells = {
      RowNumberCaption(),
      MergedCaption(u"B1:B2"_s, u"Обозначение"_s),
      MergedCaption(u"C1:C2"_s, u"Наименование"_s),
      Caption(u"D2"_s, u"Обозначение"_s),
      Caption(u"E2"_s, u"Кол."_s, {.size = {12, 11, 14, 14}}),
      MergedCaption(u"D1:E1"_s, u"Куда входит"_s),
      MergedCaption(u"F1:F2"_s, u"Общее\nкол."_s, {.size = {12, 12, 15, 15}, .orientation = 90}),
      MergedCaption(u"G1:G2"_s, u"Примечание"_s),
  };
  vsa.heading.listLink = u"H1:H2"_s;
  vsa.signatures = {
      Entry(190, "VSA_VED data entry"),
      Formed(200, "VSA_VED formed",
             Tests({u"C1"_s, u"D1"_s, u"O1"_s, u"AC1"_s, u"AC2"_s, u"AJ1"_s, u"AK1"_s},
                   {kRowNumber, u"Обозначение"_s, u"Наименование"_s, u"Куда входит"_s, u"Обозначение"_s,
                    u"Общее\nкол."_s, u"Примечание"_s})),
  };
  vsa.failure = u"ColWidthAndHead_VSA_VDE: "_s;
  // The register of electronic design documents numbers only its documents, through all sheets;
  // with its own type the register of specifications numbers every row of each sheet.
  vsa.a3 = {.spread = {.inserts = {u"E:N", u"P:AB", u"AD:AH", u"AL:AT"},
                       .merges = {u"D:N", u"O:AB", u"AC:AH", u"AK:AT"}},
            .headingMerges = {u"C1:C2", u"D1:N2", u"O1:AB2", u"AC1:AI1", u"AC2:AH2", u"AK1:AT2"},
            .title = u"Ведомость электронной\nконструкторской документации"_s,
            .numbers = LineNumbers::Designations,
            .variant = A3TypeVariant{u"Ведомость спецификаций"_s, u"Ведомость спецификаций"_s}};
  vsa.types = {
      .order = 10,
      .texts = {u"Ведомость спецификаций"_s, u"Ведомость электронной конструкторской документации"_s}};
  table.push_back(std::move(vsa));

  DocumentKind vpa = A3Register("VPA", DocumentState::VPA_EDIT);
  vpa.pickerEntries = true;
  HeadingColumn rowNumbers = RowNumberColumn();
  rowNumbers.format.wrap = false;
  rowNumbers.format.shrink = true;
  vpa.heading.columns = {
      rowNumbers,
      TextColumn(u"B"_s, 38),
      TextColumn(u"C"_s, 19.5),
      TextColumn(u"D"_s, 32.25),
      TextColumn(u"E"_s, 26.7),
      TextColumn(u"F"_s, 35.5),
      // The four quantities are centred whether the sheet is new or rebuilt.
      {.columns = u"G:J"_s, .width = 7.75, .format = {.align = kCentre}},
      TextColumn(u"K"_s, 12),
  };
  // The row-2 captions of the quantities are no part of the signature.
  const auto quantity = [](const QString& cell, const QString& text, FaceSizes size = {}) {
    return HeadingCell{.cells = cell, .text = text, .format = {.size = size}, .tested = false};
  };
  vpa.heading.cells = {
      RowNumberCaption(),
      MergedCaption(u"B1:B2"_s, u"Наименование"_s),
      MergedCaption(u"C1:C2"_s, u"Код продукции"_s),
      MergedCaption(u"D1:D2"_s, kSupplyDocument),
      MergedCaption(u"E1:E2"_s, u"Поставщик"_s),
      {.cells = u"F1:F2"_s, .text = kWhereUsed, .merged = true, .alsoAccepted = {kWhereUsedOneLine}},
      MergedCaption(u"G1:J1"_s, kQuantity),
      {.cells = u"G2:J2"_s, .format = {.size = {11, 11, 13, 11}, .align = kCentre, .valign = VAlign::Centre}},
      quantity(u"G2"_s, u"на из-\nделие"_s),
      quantity(u"H2"_s, u"в ком-\nплекты"_s, {10, 11, 13, 11}),
      quantity(u"I2"_s, u"на ре-\nгулир."_s),
      quantity(u"J2"_s, u"всего"_s),
      MergedCaption(u"K1:K2"_s, kSpecRemark),
  };
  vpa.heading.listLink = u"L1:L2"_s;
  vpa.signatures = {
      Entry(210, "VPA data entry"),
      Formed(
          220, "VPA formed 1",
          {Test(u"D1"_s, u"Наименование"_s), Test(u"O1"_s, u"Код продукции"_s),
           Test(u"R1"_s, kSupplyDocument), Test(u"AA1"_s, u"Поставщик"_s),
           TestEither(u"AE1"_s, {kWhereUsed, kWhereUsedOneLine}),
           TestInEither(u"AJ1"_s, u"AK1"_s, {kQuantity}), TestInEither(u"AQ1"_s, u"AR1"_s, {kSpecRemark})}),
      Formed(230, "VPA formed 2",
             Tests({u"D1"_s, u"E1"_s, u"F1"_s, u"G1"_s, u"K1"_s, u"P1"_s, u"W1"_s},
                   {u"Наименование"_s, u"Код продукции"_s, kSupplyDocument, u"Поставщик"_s, kWhereUsedOneLine,
                    kQuantity, kSpecRemark})),
  };
  vpa.failure = u"ColWidthAndHead_VPA: "_s;
  vpa.a3 = {.spread = {.inserts = {u"E:N", u"P:Q", u"S:Z", u"AB:AD", u"AF:AJ", u"AN:AO", u"AQ", u"AS:AT"},
                       .merges = {u"D:N", u"O:Q", u"R:Z", u"AA:AD", u"AE:AJ", u"AM:AO", u"AP:AQ", u"AR:AT"}},
            .headingMerges = {u"C1:C2", u"D1:N2", u"O1:Q2", u"R1:Z2", u"AA1:AD2", u"AE1:AJ2", u"AK1:AQ1",
                              u"AM2:AO2", u"AP2:AQ2", u"AR1:AT2"},
            .title = u"Ведомость покупных изделий"_s,
            .totals = true};
  // The units of the name column get their exponents raised too.
  vpa.geometry.unitColumn2 = 2;
  vpa.newRowLeftColumn = 2;
  vpa.types = {.order = 40, .texts = {u"Ведомость покупных изделий"_s}};
  table.push_back(std::move(vpa));
}

}  // namespace kinds
