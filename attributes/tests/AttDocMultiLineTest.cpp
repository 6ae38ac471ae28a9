// Designation, name, document type, material and organisation: the one-line forms, the break
// positions, the split into lines and the CAD material texts.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "attributes/tests/QStringPrint.h"

namespace {
QString S(const char* text) { return QString::fromUtf8(text); }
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
    r.aOboz(S(c.oboz));
    r.aIzme(S(c.izme));
    r.aNaim(S(c.naim));
    EXPECT_EQ(r.ObozIzmeNaim(), S(c.expected));
    EXPECT_EQ(r.GetByName("ObozIzmeNaim").toString(), S(c.expected));
  }
}

TEST(AttDocMultiLine, DesignationReference) {
  clsAttDoc r;
  r.aOboz(S("АБВГ.301.001"));
  EXPECT_EQ(r.aObozRef(), S("АБВГ.301.001"));
  r.aObozRef(S("=список!R4C2"));
  r.aObozFirst(S("АБВГ.301.002"));
  EXPECT_EQ(r.aObozRef(), S("АБВГ.301.002"));  // the earlier formula is gone
  r.ObozLURef(S("=список!R4C9"));
  r.ObozLU(S("АБВГ.301.001ЛУ"));
  EXPECT_TRUE(r.ObozLUModified());
  EXPECT_EQ(r.ObozLURef(), S("=список!R4C9"));
}

TEST(AttDocMultiLine, NameKeepsItsBreaksAndComparesOnOneLine) {
  clsAttDoc r;
  r.aNaimFirst(S("Корпус  верхний"));
  r.aNaim(S("Корпус\r\nверхний"));
  EXPECT_FALSE(r.aNaimModified());
  EXPECT_EQ(r.NaimCrLf(), "7");
  EXPECT_EQ(r.aNaimForDB(), S("Корпус верхний"));
  EXPECT_EQ(r.aNaimSingleLine(), S("Корпус верхний"));
  EXPECT_EQ(r.aNaimMultiLine(), S("Корпус\r\nверхний"));
  EXPECT_EQ(r.aNaim(), S("Корпус\r\nверхний"));  // no split, no rewrite
  EXPECT_EQ(r.aNaimFirst(), S("Корпус  верхний"));
  r.aNaim(S("Корпус нижний"));
  EXPECT_TRUE(r.aNaimModified());
}

TEST(AttDocMultiLine, NameLinesAreSeparateFromTheName) {
  clsAttDoc r;
  r.aNaim1First(S("Корпус"));
  r.aNaim2(S("верхний"));
  EXPECT_EQ(r.aNaim1(), S("Корпус"));
  EXPECT_EQ(r.aNaim2First(), "");
  EXPECT_EQ(r.aNaim(), "");  // no link to the name
  r.aNaim(S("Крышка\r\nнижняя"));
  EXPECT_EQ(r.aNaim1(), S("Корпус"));
}

TEST(AttDocMultiLine, DocumentTypeIsSplit) {
  clsAttDoc r;
  r.aTdoc(S("Сборочный\nчертеж"));
  EXPECT_EQ(r.aTdoc(), S("Сборочный\r\nчертеж"));
  EXPECT_EQ(r.aTdoc1(), S("Сборочный"));
  EXPECT_EQ(r.aTdoc2(), S("чертеж"));
  EXPECT_EQ(r.aTdoc3(), "");
  EXPECT_EQ(r.TdocCrLf(), "10");
  EXPECT_EQ(r.aTdocDB(), S("Сборочный чертеж"));
}

TEST(AttDocMultiLine, AsReadDocumentTypeKeepsItsLfForm) {
  clsAttDoc r;
  r.aTdocFirst(S("Сборочный\nчертеж"));
  EXPECT_EQ(r.aTdocFirst(), S("Сборочный\nчертеж"));
  EXPECT_EQ(r.aTdoc(), S("Сборочный\r\nчертеж"));
  EXPECT_FALSE(r.aTdocModified());
  r.aTdoc1First(S("Габаритный"));
  EXPECT_EQ(r.aTdoc1(), S("Габаритный"));
  EXPECT_EQ(r.aTdoc(), S("Сборочный\r\nчертеж"));  // a line does not rewrite the text
  EXPECT_TRUE(r.aTdocModified());                  // but the one-line form follows the lines
}

TEST(AttDocMultiLine, MaterialOfFourLines) {
  clsAttDoc r;
  r.aMate(S("А\r\nБ\r\nВ\r\nГ"));
  EXPECT_EQ(r.aMate1(), S("А"));
  EXPECT_EQ(r.aMate2(), S("Б"));
  EXPECT_EQ(r.aMate3(), S("В Г"));
  EXPECT_EQ(r.MateCrLf(), "2,5");
  EXPECT_EQ(r.aMateForDB(), S("А Б В Г"));
}

TEST(AttDocMultiLine, MaterialFromItsLines) {
  clsAttDoc r;
  r.aMate1(S("А"));
  r.aMate3(S("В"));
  EXPECT_EQ(r.aMate(), S("А\r\nВ"));
  EXPECT_EQ(r.MateCrLf(), "");  // positions come from the stored text, which is empty
  r.aMate1First(S("Сталь"));
  r.aMate2First(S("45"));
  EXPECT_EQ(r.aMateFirst(), S("Сталь\r\n45"));
}

TEST(AttDocMultiLine, MaterialChangedFlag) {
  clsAttDoc r;
  r.aMateFirst(S("Лист Б-ПН-2,0\nГОСТ 19903-2015"));
  EXPECT_FALSE(r.aMateModified());
  r.aMate(S("Лист Б-ПН-2,0 ГОСТ 19903-2015"));
  EXPECT_FALSE(r.aMateModified());  // only a line break moved
  r.aMate(S("Лист Б-ПН-3,0 ГОСТ 19903-2015"));
  EXPECT_TRUE(r.aMateModified());
}

TEST(AttDocMultiLine, CadMaterialOfAWorkpiece) {
  clsAttDoc r;
  r.aMateMCAD(S("Ст45"));
  r.aMate(S("заготовка 40х40 ГОСТ 2590"));
  EXPECT_EQ(r.aMateMCAD(), "");  // hidden while the material is a workpiece
  r.aMate(S("Сталь 45"));
  EXPECT_EQ(r.aMateMCAD(), S("Ст45"));  // nothing was lost

  r.aMate(S("ЗАГОТОВКА 40х40"));
  EXPECT_EQ(r.aMateForDB(), S("ЗАГОТОВКА 40х40"));  // this read drops the CAD name for good
  r.aMate(S("Сталь 45"));
  EXPECT_EQ(r.aMateMCAD(), "");

  r.aMateMCADFirst(S("Ст20"));
  EXPECT_EQ(r.aMateMCAD(), S("Ст20"));
  EXPECT_EQ(r.aMateMCADFirst(), S("Ст20"));
}

TEST(AttDocMultiLine, Density) {
  struct Case {
    const char* stored;
    const char* read;
  } cases[] = {{"7850", "7850"}, {"сталь", ""}, {"7,85", "7,85"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    clsAttDoc r;
    r.aDensMCAD(S(c.stored));
    EXPECT_EQ(r.aDensMCAD(), S(c.read));
  }
}

TEST(AttDocMultiLine, Organisation) {
  clsAttDoc r;
  r.aFirmFirst(S("ООО\r\nЗавод"));
  EXPECT_EQ(r.aFirm(), S("ООО\r\nЗавод"));
  EXPECT_FALSE(r.aFirmModified());
  EXPECT_EQ(r.aFirmForDB(), S("ООО Завод"));
  EXPECT_EQ(r.aFirmRef(), S("ООО\r\nЗавод"));
  EXPECT_EQ(r.FirmCrLf(), "4");
  r.aFirmRef(S("=список!R4C40"));
  EXPECT_EQ(r.aFirmRef(), S("=список!R4C40"));
}

TEST(AttDocMultiLine, OrganisationFromItsLines) {
  clsAttDoc r;
  r.aFirm2(S("Завод"));
  EXPECT_EQ(r.aFirm(), S("\r\nЗавод"));  // the getter joins the lines
  EXPECT_EQ(r.aFirmRef(), "");           // the reference falls back to the stored text only
  EXPECT_EQ(r.aFirmFirst(), "");         // the as-read getter has no fallback
}
