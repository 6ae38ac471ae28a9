// The 64 attribute codes: their texts, their reach by name, and the attribute each belongs to.

#include <QSet>

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "frame/AttribCatalog.h"
#include "testsupport/Utf8.h"

namespace {

// In interface order: code, the attribute property that carries it ("" for none).
struct CodeRow {
  const char* code;
  const char* attribute;
};
// clang-format off
const CodeRow kCodes[] = {
    {"PROJ", "aProj"},   {"INDE", ""},        {"PERV", "aPerv"},   {"SPRA", "aSpra"},   {"IZME", "aIzme"},
    {"IZMK", "aIzmk"},   {"IZML", "aIzml"},   {"NDOC", "aNdoc"},   {"IZMD", "aIzmd"},   {"IZME2", ""},
    {"IZMK2", ""},       {"IZML2", ""},       {"NDOC2", ""},       {"IZMD2", ""},       {"DESI", "aDesi"},
    {"CHEC", "aChec"},   {"TCON", "aTcon"},   {"ADDB", "aAddb"},   {"ADDF", "aAddf"},   {"NCON", "aNcon"},
    {"APPR", "aAppr"},   {"DESD", "aDesd"},   {"CHED", "aChed"},   {"TCOD", "aTcod"},   {"ADDD", "aAddd"},
    {"NCOD", "aNcod"},   {"APPD", "aAppd"},   {"APLU", ""},        {"OBLU", "ObozLU"},  {"OBOZ", "aOboz"},
    {"NAIM", "aNaim"},   {"NAIM1", "aNaim1"}, {"NAIM2", "aNaim2"}, {"NAIM3", "aNaim3"}, {"TDOC", "aTdoc"},
    {"TDOC1", "aTdoc1"}, {"TDOC2", "aTdoc2"}, {"TDOC3", "aTdoc3"}, {"MATE", "aMate"},   {"MATE1", "aMate1"},
    {"MATE2", "aMate2"}, {"MATE3", "aMate3"}, {"LITE", "aLite"},   {"L1", "aLit1"},     {"L2", "aLit2"},
    {"L3", "aLit3"},     {"MASS", "aMass"},   {"SCAL", "aScal"},   {"PAGE", "aPage"},   {"PAGS", "aPags"},
    {"FIRM", "aFirm"},   {"FIRM1", "aFirm1"}, {"FIRM2", "aFirm2"}, {"FIRM3", "aFirm3"}, {"FRMT", "aFrmt"},
    {"INPO", "aInpo"},   {"INPD", "aInpd"},   {"INVZ", "aInvz"},   {"INDU", "aIndu"},   {"INDD", "aIndd"},
    {"ATOP", "aAtop"},   {"ALIT", "aAlit"},   {"ADOC", "aAdoc"},   {"ICUS", "aIcus"},
};
// clang-format on

// The codes that the title-block window's default-text mode reads by name.
const char* const kTagged[] = {"PROJ", "PERV", "ADDB", "DESI", "CHEC", "TCON", "ADDF", "NCON", "APPR",
                               "OBOZ", "NAIM", "MATE", "LITE", "FIRM", "ATOP", "ALIT", "ADOC", "ICUS"};

using testsupport::U;

}  // namespace

TEST(AttDocCodes, SixtyFourCodesInInterfaceOrder) {
  ASSERT_EQ(std::size(kCodes), 64u);
  QStringList codeNames;
  for (const QString& n : clsAttDoc::Members().names())
    if (n.startsWith(u"A_")) codeNames.append(n);
  ASSERT_EQ(codeNames.size(), 64);
  for (int i = 0; i < 64; ++i) EXPECT_EQ(codeNames.at(i), "A_" + U(kCodes[i].code));
}

TEST(AttDocCodes, EachCodeReturnsItselfByName) {
  clsAttDoc loaded;
  loaded.aObozFirst("АБВГ.301.001");
  loaded.aMate("Сталь 45");
  for (const CodeRow& row : kCodes) {
    SCOPED_TRACE(row.code);
    const QString name = "A_" + U(row.code);
    clsAttDoc fresh;
    EXPECT_EQ(fresh.GetByName(name).toString(), U(row.code));
    EXPECT_EQ(loaded.GetByName(name).toString(), U(row.code));
    fresh.Clear();
    EXPECT_EQ(fresh.GetByName(name).toString(), U(row.code));
    EXPECT_FALSE(clsAttDoc::Members().canLet(name));
  }
  EXPECT_EQ(clsAttDoc::A_L1(), "L1");
  EXPECT_EQ(clsAttDoc::A_IZME2(), "IZME2");
  EXPECT_EQ(clsAttDoc::A_INDE(), "INDE");
  EXPECT_EQ(clsAttDoc::A_OBLU(), "OBLU");
  EXPECT_EQ(clsAttDoc::A_FRMT(), "FRMT");
}

TEST(AttDocCodes, AttributeOfEachCode) {
  for (const CodeRow& row : kCodes) {
    SCOPED_TRACE(row.code);
    const QString attribute = U(row.attribute);
    if (attribute.isEmpty()) {
      // No attribute property: neither "a" + Code nor anything else carries these codes.
      const QString code = U(row.code);
      EXPECT_FALSE(clsAttDoc::Members().canGet("a" + code.left(1) + code.mid(1).toLower()));
      continue;
    }
    EXPECT_TRUE(clsAttDoc::Members().canGet(attribute));
  }
}

TEST(AttDocCodes, DefaultTextModeFindsTheAttributeOfEachTag) {
  // The default-text mode matches a field's tag with the code properties of a record of default
  // texts and takes the text of the attribute of that code.
  clsAttDoc defaults;
  for (const char* tag : kTagged) {
    SCOPED_TRACE(tag);
    const auto row = std::find_if(std::begin(kCodes), std::end(kCodes),
                                  [&](const CodeRow& r) { return U(r.code) == U(tag); });
    ASSERT_NE(row, std::end(kCodes));
    EXPECT_EQ(defaults.GetByName("A_" + U(tag)).toString(), U(tag));
    const QString attribute = U(row->attribute);
    if (attribute != u"aLite") {
      defaults.LetByName(attribute, "T");
      EXPECT_EQ(defaults.GetByName(attribute).toString(), "T");
    }
  }
}

TEST(AttDocCodes, CatalogueCodesAreAttributeCodes) {
  // The 44 catalogue entries carry exactly the codes marked for the catalogue: every code but
  // INDE, IZMK, the second change row, OBLU and the line codes of the multi-line texts.
  const QSet<QString> notInCatalogue = {"INDE",  "IZMK",  "IZME2", "IZMK2", "IZML2", "NDOC2", "IZMD2",
                                        "OBLU",  "NAIM1", "NAIM2", "NAIM3", "TDOC1", "TDOC2", "TDOC3",
                                        "MATE1", "MATE2", "MATE3", "FIRM1", "FIRM2", "FIRM3"};
  const auto saved = gAttribCatalog;
  Commun::FillAttribCatalog();
  QSet<QString> catalogue;
  for (const TitleAttrRecord& row : gAttribCatalog) catalogue.insert(row.Code);
  gAttribCatalog = saved;

  QSet<QString> expected;
  for (const CodeRow& row : kCodes)
    if (!notInCatalogue.contains(U(row.code))) expected.insert(U(row.code));
  EXPECT_EQ(expected.size(), 44);
  EXPECT_EQ(catalogue, expected);
  clsAttDoc r;
  for (const QString& code : catalogue) EXPECT_EQ(r.GetByName("A_" + code).toString(), code);
}
