// The change-notice record: building a number from its parts, taking it apart, the properties
// with defaults, and the reach by name.

#include <gtest/gtest.h>

#include "attributes/clsAttrECO.h"
#include "platform/core/Error.h"
#include "testsupport/Utf8.h"

namespace {
using testsupport::U;
}  // namespace

TEST(Eco, EcoByParts) {
  struct Case {
    const char *code, *numb, *nkit, *ckit, *year, *zhio, *suff, *dsp, *expected;
  } cases[] = {
      {"АБВГ", "123", "1", "1", "23", "", "", "", "АБВГ.123-23"},
      {"АБВГ", "123", "2", "3", "23", "", "", "", "АБВГ.123.2/3-23"},
      {"АБВГ.12Д", "45", "", "", "23", "", "", "", "АБВГ.12Д-45"},  // no year on this form
      {"АБВГ.1ДП", "45", "1", "2", "", "", "", "", "АБВГ.1ДП-45.1/2"},
      {"12", "7", "4", "10", "", "", "", "", "12.7.4/10"},
      {"аб", "7", "", "", "23", "", "", "", "аб.7"},          // no year on the two-character form
      {"АБВГД", "1", "", "", "23", "-Ж-", "ДИ", "", "-ЖДИ"},  // no form: empty base
      {"АБВГ", "123", "", "", "23", "Ж", "ПИ", "ДСП", "АБВГ.123-23-ЖПИДСП"},
      {"АБВГ", "123", "1", "01", "23", "", "", "", "АБВГ.123-23"},  // "01" sorts before "1"
      {"АБВГ", "123", "1", "", "23", "", "", "", "АБВГ.123-23"},
      {"АБВГ.123", "5", "", "", "", "", "", "", "АБВГ.123.5"},
      {"АБВГ.1234", "5", "", "", "", "", "", "", ""},
      {"ЁБВГ", "5", "", "", "", "", "", "", ""},  // Ё lies outside А-Я
      {"", "", "", "", "", "", "", "", ""},
  };
  const clsAttrECO eco;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(
        eco.EcoByParts(U(c.code), U(c.numb), U(c.nkit), U(c.ckit), U(c.year), U(c.zhio), U(c.suff), U(c.dsp)),
        U(c.expected));
  }
}

TEST(Eco, EcoByPartsByName) {
  // As the database layer calls it, with the columns CODE, NUMB, NKIT, CKIT, YY, ZHIO, SUFF, DSP.
  clsAttrECO eco;
  QVariantList args{U("АБВГ"), U("123"), U("2"), U("3"), U("23"), U("Ж"), U("ПИ"), QVariant()};
  const QVariantList before = args;
  EXPECT_EQ(eco.CallByName("EcoByParts", args).toString(), U("АБВГ.123.2/3-23-ЖПИ"));
  EXPECT_EQ(args, before);  // the arguments are left as they were
  QVariantList few{U("АБВГ")};
  EXPECT_THROW(eco.CallByName("EcoByParts", few), platform::Error);
  EXPECT_THROW(eco.CallByName("EcoByPart", args), platform::Error);
}

TEST(Eco, KitParts) {
  const clsAttrECO eco;
  struct Case {
    const char *number, *inKit, *count, *fraction;
    bool last;
  } cases[] = {
      {"АБВГ.123.2/3-23", "2", "3", "2/3", false},
      {"АБВГ.123-23", "1", "1", "1/1", true},
      {"12.7.4/10", "4", "10", "4/10", false},
      {"12.7.3/3", "3", "3", "3/3", true},
      {"АБВГ.123.2/", "2", "1", "2/1", false},  // "/" last: count 1
      {"/5", "", "5", "/5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    clsAttrECO r;
    EXPECT_EQ(eco.EcoNumberInKit(U(c.number)), U(c.inKit));
    EXPECT_EQ(eco.EcoCountInKit(U(c.number)), U(c.count));
    EXPECT_EQ(r.EcoFraction(U(c.number)), U(c.fraction));
    EXPECT_EQ(eco.EcoWithLastFraction(U(c.number)), c.last);
  }
  EXPECT_EQ(eco.EcoNumberInKit(""), "");
  EXPECT_EQ(eco.EcoCountInKit(""), "");
}

TEST(Eco, FractionOfTheStoredNumber) {
  clsAttrECO r;
  EXPECT_EQ(r.EcoFraction(""), "");  // nothing stored, nothing to build
  r.aCode(U("АБВГ"));
  r.aNumb(U("123"));
  r.aNKit(U("2"));
  r.aCKit(U("5"));
  EXPECT_EQ(r.EcoFraction(""), "2/5");  // the stored number is filled from aEco
  EXPECT_EQ(r.aNKit(), "2");            // and the parts now read from it
  EXPECT_EQ(r.aCode(), U("АБВГ"));
}

TEST(Eco, Parsers) {
  const clsAttrECO eco;
  struct Case {
    const char *number, *code, *numb, *delimiter, *year, *zhio, *suff, *dsp, *without;
  } cases[] = {
      {"АБВГ.123-23", "АБВГ", "123", ".", "23", "", "", "", "АБВГ.123-23"},
      {"АБВГ.123.2/3-23", "АБВГ", "123", ".", "23", "", "", "", "АБВГ.123-23"},
      {"АБВГ.12Д-45", "АБВГ.12Д", "45", "-", "", "", "", "", "АБВГ.12Д-45"},
      {"АБВГ.12ДП-45", "АБВГ.12ДП", "45", "-", "", "", "", "", "АБВГ.12ДП-45"},
      {"АБВГ.1Д-45", "АБВГ.1Д", "45", "-", "", "", "", "", "АБВГ.1Д-45"},
      {"АБВГ.1.25", "АБВГ.1", "25", ".", "", "", "", "", "АБВГ.1.25"},
      {"12.7.4/10", "12", "7", ".", "", "", "", "", "12.7"},
      {"АБВГ.123-23ДИ", "АБВГ", "123", ".", "23", "", "ДИ", "", "АБВГ.123-23ДИ"},
      {"АБВГ.123-23-ЖПИ", "АБВГ", "123", ".", "", "Ж", "ПИ", "", "АБВГ.123-23-ЖПИ"},
      {"АБВГ.123-23ДПИ", "АБВГ", "123", ".", "23", "", "ДПИ", "", "АБВГ.123-23ДПИ"},
      {"АБВГ.123-23ДСП", "АБВГ", "123", ".", "23", "", "", "ДСП", "АБВГ.123-23ДСП"},
      {"1А.25", "1А", "25", ".", "", "", "", "", "1А.25"},
      {"", "", "", "", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    const QString n = U(c.number);
    EXPECT_EQ(eco.EcoCode(n), U(c.code));
    QString delimiter = "x";
    EXPECT_EQ(eco.EcoNumber(n, delimiter), U(c.numb));
    EXPECT_EQ(delimiter, U(c.delimiter));
    EXPECT_EQ(eco.EcoYear(n), U(c.year));
    EXPECT_EQ(eco.EcoZhio(n), U(c.zhio));
    EXPECT_EQ(eco.EcoSuff(n), U(c.suff));
    EXPECT_EQ(eco.EcoDSP(n), U(c.dsp));
    EXPECT_EQ(eco.EcoWithoutFraction(n), U(c.without));
  }
}

TEST(Eco, SuffixNeedsACharacterBeforeIt) {
  const clsAttrECO eco;
  EXPECT_EQ(eco.EcoSuff(U("ДИ")), "");
  EXPECT_EQ(eco.EcoSuff(U("ПИ")), "");
  EXPECT_EQ(eco.EcoSuff(U("1ДИ")), U("ДИ"));
  EXPECT_EQ(eco.EcoSuff(U("АБВГ.123-23ПИ")), U("ПИ"));
  EXPECT_EQ(eco.EcoYear(U("ДИ")), "");
}

TEST(Eco, EcoNumberByNameReturnsTheDelimiter) {
  clsAttrECO eco;
  QVariantList args{U("АБВГ.12Д-45"), QString()};
  EXPECT_EQ(eco.CallByName("EcoNumber", args).toString(), "45");
  EXPECT_EQ(args.at(1).toString(), "-");
}

TEST(Eco, WholeNumberAndItsParts) {
  clsAttrECO r;
  r.aEco(U("АБВГ.123.2/3-23"));
  EXPECT_EQ(r.aEco(), U("АБВГ.123.2/3-23"));  // with all parts empty: the stored number
  EXPECT_EQ(r.aCode(), U("АБВГ"));
  EXPECT_EQ(r.aNumb(), "123");
  EXPECT_EQ(r.aNKit(), "2");
  EXPECT_EQ(r.aCKit(), "3");
  EXPECT_EQ(r.aYear(), "23");
  EXPECT_EQ(r.aZhio(), "");
  EXPECT_EQ(r.aSuff(), "");

  r.aCode(U("ВГДЕ"));
  r.aNumb("7");
  r.aYear("24");
  EXPECT_EQ(r.aEco(), U("ВГДЕ.7-24"));  // the parts build the number
  EXPECT_EQ(r.aCode(), U("АБВГ"));      // the part getters read the stored number
}

TEST(Eco, FileNameOfThePdf) {
  struct Case {
    const char *number, *addTop3, *suffix, *expected;
  } cases[] = {
      {"АБВГ.123-23", " изм. 2 ", "ред", "АБВГ.123-23 [изм. 2  ред]"},
      {"АБВГ.123-23", " изм. 2 ", "", "АБВГ.123-23 [изм. 2]"},
      {"АБВГ.123-23", "", "ред", "АБВГ.123-23 [ред]"},
      {"АБВГ.123-23", "   ", "ред", "АБВГ.123-23 [ред]"},
      {"АБВГ.123-23", "", "", "АБВГ.123-23"},
      {"", "изм. 2", "ред", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    clsAttrECO r;
    r.aEco(U(c.number));
    r.AddTop3 = U(c.addTop3);
    r.SuffixPdf = U(c.suffix);
    EXPECT_EQ(r.FileNamePdfWithoutExtention(), U(c.expected));
  }
}

TEST(Eco, DatesAndPersonsNeedANumber) {
  clsAttrECO r;
  r.aEcoCreated("15.01.2024 10:30:00");
  r.aEcoCreator(U("Иванов"));
  EXPECT_EQ(r.aEcoCreated(), "");  // no number yet
  EXPECT_EQ(r.aEcoCreator(), "");
  EXPECT_EQ(r.AttrLastModifiedDateTime(), "");
  EXPECT_EQ(r.AttrLastModifiedUser(), "");

  r.aEco(U("АБВГ.123-23"));
  EXPECT_EQ(r.aEcoCreated(), "15.01.2024 10:30");
  EXPECT_EQ(r.aEcoCreator(), U("Иванов"));
  EXPECT_EQ(r.AttrLastModifiedDateTime(), U("дата не опред."));
  EXPECT_EQ(r.AttrLastModifiedUser(), U("не определен"));
  r.aEcoCreator("");
  EXPECT_EQ(r.aEcoCreator(), U("созд. не опред."));
  r.aEcoCreated("");
  EXPECT_EQ(r.aEcoCreated(), U("дата не опред."));
  r.AttrLastModifiedDateTime("20240115103000");
  EXPECT_EQ(r.AttrLastModifiedDateTime(), "20240115103000");  // stored unchanged
}

TEST(Eco, CreationTimeFormats) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"15.01.2024 10:30:00", "15.01.2024 10:30"}, {"5.1.2024 9:05", "05.01.2024 09:05"},
      {"15.01.2024", "15.01.2024 00:00"},          {"20240115103000", "15.01.2024 10:30"},
      {"2024-01-15T10:30:00", "15.01.2024 10:30"}, {"вчера", "вчера"},  // not a date: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    clsAttrECO r;
    r.aEco("X");
    r.aEcoCreated(U(c.in));
    EXPECT_EQ(r.aEcoCreated(), U(c.out));
  }
}

TEST(Eco, DatabaseId) {
  clsAttrECO r;
  EXPECT_EQ(r.aEcoID(), "0");
  r.aEcoID("42");
  EXPECT_EQ(r.aEcoID(), "42");
  for (const char* bad : {"", "abc", "99999999999"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(r.aEcoID(U(bad)), platform::Error);
    EXPECT_EQ(r.aEcoID(), "42");
  }
}

TEST(Eco, PageCountsRenewalsAndOrder) {
  clsAttrECO r;
  EXPECT_EQ(r.aPags(), "0");
  EXPECT_EQ(r.aPagsTitle(), "0");
  EXPECT_EQ(r.aPagsAdded(), "0");
  r.aPags("4");
  EXPECT_EQ(r.aPags(), "4");

  r.aRenewDat2("1");
  EXPECT_EQ(r.aRenewDat2(), "1");
  r.aRenewDat2(U("да"));
  EXPECT_EQ(r.aRenewDat2(), "0");
  r.aRenewDat2(" 1");
  EXPECT_EQ(r.aRenewDat2(), "0");

  struct Case {
    const char *in, *stored;
  } orders[] = {{"3", "3"}, {"7", "0"}, {"-1", "0"}, {"0", "0"}, {"5", "5"}, {"2,5", "0"}, {"", "0"}};
  for (const Case& c : orders) {
    SCOPED_TRACE(c.in);
    r.OrderBy(U(c.in));
    EXPECT_EQ(r.OrderBy(), U(c.stored));
  }
  r.OrderBy("4");
  EXPECT_THROW(r.OrderBy(U("по дате")), platform::Error);
  EXPECT_EQ(r.OrderBy(), "4");
}

TEST(Eco, RestrictedUse) {
  clsAttrECO r;
  EXPECT_FALSE(r.IsDSP());
  r.aRazrabDSP("   ");
  EXPECT_FALSE(r.IsDSP());
  r.aUchNumDSP(U("12дсп"));
  EXPECT_TRUE(r.IsDSP());
  EXPECT_TRUE(r.GetByName("IsDSP").toBool());
}

TEST(Eco, ClearEmptiesEverything) {
  clsAttrECO r;
  for (const QString& name : clsAttrECO::Members().names()) {
    if (clsAttrECO::Members().canLet(name) && name != u"aEcoID" && name != u"OrderBy") r.LetByName(name, "1");
  }
  r.aEcoID("7");
  r.OrderBy("3");
  r.Clear();
  EXPECT_EQ(r.aEco(), "");
  EXPECT_EQ(r.aEcoID(), "0");
  EXPECT_EQ(r.OrderBy(), "0");
  EXPECT_EQ(r.aPags(), "0");
  EXPECT_EQ(r.aRenewDat0(), "0");
  EXPECT_FALSE(r.IsDSP());
  for (const char* n : {"Status00", "Status16", "SuffixPdf", "AddTop3", "aOboz", "aJob6", "aEcoNote",
                        "aStatus", "EcoLastModified", "aFirm", "aDivi"}) {
    EXPECT_EQ(r.GetByName(n).toString(), "") << n;
  }
}

TEST(Eco, EveryMemberAnswersByName) {
  const char* const properties[] = {"aEco",
                                    "aEcoID",
                                    "aEcoCreated",
                                    "aEcoCreator",
                                    "AttrLastModifiedDateTime",
                                    "AttrLastModifiedUser",
                                    "EcoLastModified",
                                    "aFirm",
                                    "aDivi",
                                    "aCode",
                                    "aNumb",
                                    "aNKit",
                                    "aCKit",
                                    "aYear",
                                    "aZhio",
                                    "aSuff",
                                    "aOboz",
                                    "aVypd",
                                    "aIzsr",
                                    "aSideInfo",
                                    "aPisr",
                                    "aPagsTitle",
                                    "aPags",
                                    "aPagsAdded",
                                    "aCaus",
                                    "aCauc",
                                    "aZade",
                                    "aVned",
                                    "aPrim",
                                    "aSlat",
                                    "aPril",
                                    "aUchNumDSP",
                                    "aRazrabDSP",
                                    "aEcoNote",
                                    "aJob0",
                                    "aJob6",
                                    "aFam0",
                                    "aFam6",
                                    "aDat0",
                                    "aDat6",
                                    "aRenewDat0",
                                    "aRenewDat6",
                                    "aEcoComment",
                                    "aEcoRemark",
                                    "aStatus",
                                    "OrderBy",
                                    "Status00",
                                    "Status16",
                                    "ActArchNumb",
                                    "ActArchDate",
                                    "SuffixPdf",
                                    "Admins",
                                    "Authors",
                                    "Remark",
                                    "AddTop0",
                                    "AddTop3"};
  const auto& t = clsAttrECO::Members();
  for (const char* n : properties) EXPECT_TRUE(t.canGet(n) && t.canLet(n)) << n;
  for (const char* n : {"FileNamePdfWithoutExtention", "IsDSP"})
    EXPECT_TRUE(t.canGet(n) && !t.canLet(n)) << n;
  for (const char* n :
       {"EcoCode", "EcoNumber", "EcoFraction", "EcoWithoutFraction", "EcoWithLastFraction", "EcoNumberInKit",
        "EcoCountInKit", "EcoYear", "EcoZhio", "EcoSuff", "EcoDSP", "EcoByParts", "Clear"}) {
    EXPECT_TRUE(t.canCall(n)) << n;
  }
  // 27 public variables, 66 properties with let and get, 2 read-only, 13 functions.
  EXPECT_EQ(t.names().size(), 27 + 66 + 2 + 13);
  clsAttrECO r;
  EXPECT_THROW(r.GetByName("aECO"), platform::Error);
}
