// Designation, name, document type, material and organisation: the one-line forms, the break
// positions, the split into lines and the CAD material texts.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "testsupport/Utf8.h"

namespace {
using testsupport::U;
}  // namespace

TEST(AttDocMultiLine, ObozIzmeNaim) {
  struct Case {
    const char* oboz;
    const char* izme;
    const char* naim;
    const char* expected;
  } cases[] = {
      {"АБВГ.301.001", "2", "Корпус\r\nверхний", "АБВГ.301.001(2) Корпус верхний"},
      {"АБВГ.301.001", "", "Корпус\r\nверхний", "АБВГ.301.001 Корпус верхний"},
      {"", "", "", ""},  // the lone blank is trimmed
      {"АБВГ.301.001", "", "", "АБВГ.301.001"},
      {"", "1", "Корпус", "(1) Корпус"},
      {"АБВГ.301.001 ", "3", "  Корпус  \r\n  верхний", "АБВГ.301.001 (3) Корпус верхний"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    clsAttDoc r;
    r.aOboz(U(c.oboz));
    r.aIzme(U(c.izme));
    r.aNaim(U(c.naim));
    EXPECT_EQ(r.ObozIzmeNaim(), U(c.expected));
    EXPECT_EQ(r.GetByName("ObozIzmeNaim").toString(), U(c.expected));
  }
}

TEST(AttDocMultiLine, DesignationReference) {
  clsAttDoc r;
  r.aOboz(U("АБВГ.301.001"));
  EXPECT_EQ(r.aObozRef(), U("АБВГ.301.001"));
  r.aObozRef(U("=список!R4C2"));
  r.aObozFirst(U("АБВГ.301.002"));
  EXPECT_EQ(r.aObozRef(), U("АБВГ.301.002"));  // the earlier formula is gone
  r.ObozLURef(U("=список!R4C9"));
  r.ObozLU(U("АБВГ.301.001ЛУ"));
  EXPECT_TRUE(r.ObozLUModified());
  EXPECT_EQ(r.ObozLURef(), U("=список!R4C9"));
}

TEST(AttDocMultiLine, NameKeepsItsBreaksAndComparesOnOneLine) {
  clsAttDoc r;
  r.aNaimFirst(U("Корпус  верхний"));
  r.aNaim(U("Корпус\r\nверхний"));
  EXPECT_FALSE(r.aNaimModified());
  EXPECT_EQ(r.NaimCrLf(), "7");
  EXPECT_EQ(r.aNaimForDB(), U("Корпус верхний"));
  EXPECT_EQ(r.aNaimSingleLine(), U("Корпус верхний"));
  EXPECT_EQ(r.aNaimMultiLine(), U("Корпус\r\nверхний"));
  EXPECT_EQ(r.aNaim(), U("Корпус\r\nверхний"));  // no split, no rewrite
  EXPECT_EQ(r.aNaimFirst(), U("Корпус  верхний"));
  r.aNaim(U("Корпус нижний"));
  EXPECT_TRUE(r.aNaimModified());
}

TEST(AttDocMultiLine, NameLinesAreSeparateFromTheName) {
  clsAttDoc r;
  r.aNaim1First(U("Корпус"));
  r.aNaim2(U("верхний"));
  EXPECT_EQ(r.aNaim1(), U("Корпус"));
  EXPECT_EQ(r.aNaim2First(), "");
  EXPECT_EQ(r.aNaim(), "");  // no link to the name
  r.aNaim(U("Крышка\r\nнижняя"));
  EXPECT_EQ(r.aNaim1(), U("Корпус"));
}

TEST(AttDocMultiLine, DocumentTypeIsSplit) {
  clsAttDoc r;
  r.aTdoc(U("Сборочный\nчертеж"));
  EXPECT_EQ(r.aTdoc(), U("Сборочный\r\nчертеж"));
  EXPECT_EQ(r.aTdoc1(), U("Сборочный"));
  EXPECT_EQ(r.aTdoc2(), U("чертеж"));
  EXPECT_EQ(r.aTdoc3(), "");
  EXPECT_EQ(r.TdocCrLf(), "10");
  EXPECT_EQ(r.aTdocDB(), U("Сборочный чертеж"));
}

TEST(AttDocMultiLine, AsReadDocumentTypeKeepsItsLfForm) {
  clsAttDoc r;
  r.aTdocFirst(U("Сборочный\nчертеж"));
  EXPECT_EQ(r.aTdocFirst(), U("Сборочный\nчертеж"));
  EXPECT_EQ(r.aTdoc(), U("Сборочный\r\nчертеж"));
  EXPECT_FALSE(r.aTdocModified());
  r.aTdoc1First(U("Габаритный"));
  EXPECT_EQ(r.aTdoc1(), U("Габаритный"));
  EXPECT_EQ(r.aTdoc(), U("Сборочный\r\nчертеж"));  // a line does not rewrite the text
  EXPECT_TRUE(r.aTdocModified());                  // but the one-line form follows the lines
}

TEST(AttDocMultiLine, MaterialOfFourLines) {
  clsAttDoc r;
  r.aMate(U("А\r\nБ\r\nВ\r\nГ"));
  EXPECT_EQ(r.aMate1(), U("А"));
  EXPECT_EQ(r.aMate2(), U("Б"));
  EXPECT_EQ(r.aMate3(), U("В Г"));
  EXPECT_EQ(r.MateCrLf(), "2,5");
  EXPECT_EQ(r.aMateForDB(), U("А Б В Г"));
}

TEST(AttDocMultiLine, MaterialFromItsLines) {
  clsAttDoc r;
  r.aMate1(U("А"));
  r.aMate3(U("В"));
  EXPECT_EQ(r.aMate(), U("А\r\nВ"));
  EXPECT_EQ(r.MateCrLf(), "");  // positions come from the stored text, which is empty
  r.aMate1First(U("Сталь"));
  r.aMate2First(U("45"));
  EXPECT_EQ(r.aMateFirst(), U("Сталь\r\n45"));
}

TEST(AttDocMultiLine, MaterialChangedFlag) {
  clsAttDoc r;
  r.aMateFirst(U("Лист Б-ПН-2,0\nГОСТ 19903-2015"));
  EXPECT_FALSE(r.aMateModified());
  r.aMate(U("Лист Б-ПН-2,0 ГОСТ 19903-2015"));
  EXPECT_FALSE(r.aMateModified());  // only a line break moved
  r.aMate(U("Лист Б-ПН-3,0 ГОСТ 19903-2015"));
  EXPECT_TRUE(r.aMateModified());
}

TEST(AttDocMultiLine, CadMaterialOfAWorkpiece) {
  clsAttDoc r;
  r.aMateMCAD(U("Ст45"));
  r.aMate(U("заготовка 40х40 ГОСТ 2590"));
  EXPECT_EQ(r.aMateMCAD(), "");  // hidden while the material is a workpiece
  r.aMate(U("Сталь 45"));
  EXPECT_EQ(r.aMateMCAD(), U("Ст45"));  // nothing was lost

  r.aMate(U("ЗАГОТОВКА 40х40"));
  EXPECT_EQ(r.aMateForDB(), U("ЗАГОТОВКА 40х40"));  // this read drops the CAD name for good
  r.aMate(U("Сталь 45"));
  EXPECT_EQ(r.aMateMCAD(), "");

  r.aMateMCADFirst(U("Ст20"));
  EXPECT_EQ(r.aMateMCAD(), U("Ст20"));
  EXPECT_EQ(r.aMateMCADFirst(), U("Ст20"));
}

TEST(AttDocMultiLine, Density) {
  struct Case {
    const char* stored;
    const char* read;
  } cases[] = {{"7850", "7850"}, {"сталь", ""}, {"7,85", "7,85"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    clsAttDoc r;
    r.aDensMCAD(U(c.stored));
    EXPECT_EQ(r.aDensMCAD(), U(c.read));
  }
}

TEST(AttDocMultiLine, Organisation) {
  clsAttDoc r;
  r.aFirmFirst(U("ООО\r\nЗавод"));
  EXPECT_EQ(r.aFirm(), U("ООО\r\nЗавод"));
  EXPECT_FALSE(r.aFirmModified());
  EXPECT_EQ(r.aFirmForDB(), U("ООО Завод"));
  EXPECT_EQ(r.aFirmRef(), U("ООО\r\nЗавод"));
  EXPECT_EQ(r.FirmCrLf(), "4");
  r.aFirmRef(U("=список!R4C40"));
  EXPECT_EQ(r.aFirmRef(), U("=список!R4C40"));
}

TEST(AttDocMultiLine, OrganisationFromItsLines) {
  clsAttDoc r;
  r.aFirm2(U("Завод"));
  EXPECT_EQ(r.aFirm(), U("\r\nЗавод"));  // the getter joins the lines
  EXPECT_EQ(r.aFirmRef(), "");           // the reference falls back to the stored text only
  EXPECT_EQ(r.aFirmFirst(), "");         // the as-read getter has no fallback
}
