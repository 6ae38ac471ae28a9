// Positions and sorting on a specification in its formed layout: numbered where it stands;
// disbanded before it is sorted.

#include "attributes/clsAttDoc.h"
#include "specification/tests/RowOperationsFixture.h"

using namespace Qt::StringLiterals;
using namespace spec_test;

// The forming of A4 documents, reached as the document class's own tests reach it.
struct FormingA4TestAccess {
  static bool FormingA4(clsOstrim& o, clsAttDoc& ad, std::optional<xl::Worksheet>& ws, qint32 sod) {
    bool events = false;
    FormingOptions options;
    options.customFields = false;
    options.accountFields = false;
    options.forPrint = false;
    options.addLR = false;
    options.linedLR = false;
    o.FormingA4(ad, ws, sod, options, events, nullptr);
    return false;
  }
};

namespace {

class FormedLayout : public RowOperationsFixture {
 protected:
  // A formed specification A: parts out of order.
  std::optional<xl::Worksheet> FormedSheet() {
    m_layout = kSpecA;
    std::optional<xl::Worksheet> ws = book.sheets(1);
    ws->setName(kSheetName);
    EXPECT_TRUE(ostrim.DocumentBlank(*ws, DocumentState::SPA_EDIT, u"Arial"_s, false));
    bool events = false;
    EXPECT_TRUE(ostrim.FindSPISOK(book, u"Arial"_s, false, events).has_value());
    Lay(*ws, 2,
        {H(u"Детали"_s), E(), R(u"БЧ"_s, u"АБВГ.741124.002"_s, u"Вал"_s, u"1"_s),
         R(u"БЧ"_s, u"АБВГ.741124.001"_s, u"Ось"_s, u"2"_s), R({}, {}, u"длинная"_s)});
    clsAttDoc ad;
    ad.aOboz(kSheetName);
    ad.aNaim(u"Блок"_s);
    ostrim.AttribsToSPIS(ws, ad, u"Arial"_s, false);
    FormingA4TestAccess::FormingA4(ostrim, ad, ws, ostrim.SPA_EDIT());
    return ws;
  }
};

// Position column E, zone D, quantity V; the rows of the frame keep what they show.
TEST_F(FormedLayout, NumberedWhereItStands) {
  std::optional<xl::Worksheet> ws = FormedSheet();
  ASSERT_EQ(ostrim.StateOfDocument(*ws), ostrim.SPA_FORM());
  ASSERT_EQ(ws->cells(1, 5).text(), u"Поз."_s);
  const Lines frame = Column(*ws, 5, 7, 80);
  EXPECT_TRUE(spec.RenumberItems(ws, ostrim, 1));
  EXPECT_EQ(Column(*ws, 5, 2, 6), (Lines{QString(), QString(), u"1"_s, u"2"_s, QString()}));
  EXPECT_EQ(Column(*ws, 5, 7, 80), frame);
  EXPECT_EQ(ostrim.StateOfDocument(*ws), ostrim.SPA_FORM());
  EXPECT_TRUE(Log().contains(u"проставлены номера позиций в спецификации "_s + kSheetName));
}

TEST_F(FormedLayout, DisbandedThenSorted) {
  std::optional<xl::Worksheet> ws = FormedSheet();
  ASSERT_EQ(ostrim.StateOfDocument(*ws), ostrim.SPA_FORM());
  EXPECT_TRUE(spec.SortByOboz(ws, ostrim, QString(), u"2"_s));
  EXPECT_EQ(ostrim.StateOfDocument(*ws), ostrim.SPA_EDIT());
  EXPECT_EQ(Rows(*ws, 2, 6), (Lines{u"_Детали"_s, QString(), u"БЧ|АБВГ.741124.001|Ось|2|"_s, u"||длинная||"_s,
                                    u"БЧ|АБВГ.741124.002|Вал|1|"_s}));
  EXPECT_TRUE(messages->shown().isEmpty());
}

}  // namespace
