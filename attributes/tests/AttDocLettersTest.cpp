// Letters, mass, scale, sheet number, sheet formats and inventory fields.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "attributes/tests/QStringPrint.h"

namespace {
QString S(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TEST(AttDocLetters, WholeLetter) {
  struct Case {
    const char* c1;
    const char* c2;
    const char* c3;
    const char* lite;
  } cases[] = {
      {"О1", "", "", "О1,,"},
      {"О1", "А", "Б", "О1,А,Б"},
      {"", "", "", ",,"},
      {"О1,А,", "Б", "В", "О1,А,"},  // a whole letter from the list sheet is taken whole
      {",,", "", "", ",,"},
      {"О,1", "", "", "О1,,"},  // one comma: removed
      {"О1", "А,", ",Б", "О1,А,Б"},
      {"См.", "А", "", "См.\r\nтабл."},
      {"См.\r\nтабл.", "", "", "См.\r\nтабл."},
      {"см.", "", "", "см.,,"},  // lower case does not count
      {"", "", "Б", ",,Б"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lite);
    clsAttDoc r;
    r.aLit1(S(c.c1));
    r.aLit2(S(c.c2));
    r.aLit3(S(c.c3));
    EXPECT_EQ(r.aLite(), S(c.lite));
    EXPECT_EQ(r.aLiteRef(), S(c.lite));  // no formula: the letter itself
    EXPECT_EQ(r.GetByName("aLite").toString(), S(c.lite));
  }
}

TEST(AttDocLetters, AsReadWholeLetterAfterInput) {
  clsAttDoc r;
  r.aLit1(S("О1"));
  r.aLit3(S("Б"));
  EXPECT_TRUE(r.aLiteModified());
  // The list-sheet transfer writes aLite and loads it back into the first cell.
  r.aLit1First(r.aLite());
  EXPECT_EQ(r.aLiteFirst(), S("О1,,Б"));
  EXPECT_FALSE(r.aLiteModified());
}

TEST(AttDocLetters, LetterReference) {
  clsAttDoc r;
  r.aLit1(S("О1"));
  r.aLiteRef(S("=список!R2C30"));
  EXPECT_EQ(r.aLiteRef(), S("=список!R2C30"));
  r.aLit1First(S("А"));  // a cell's as-read let does not touch the whole letter's formula
  EXPECT_EQ(r.aLiteRef(), S("=список!R2C30"));
  r.aLit2Ref(S("=список!R2C31"));
  r.aLit2First(S("Б"));
  EXPECT_EQ(r.aLit2Ref(), S("Б"));
}

TEST(AttDocLetters, LiteLast) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"О1,А,", "А"}, {"О1,,", "О1"}, {",,", ""},         {" , ,", " "},  {"", ""},
      {"  ", ""},     {"О1", "О1"},   {"О1, А ,", " А "}, {"А,Б,В", "В"}, {"См.\r\nтабл.", "См.\r\nтабл."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(clsAttDoc::LiteLast(S(c.in)), S(c.out));
  }
}

TEST(AttDocLetters, MassAndScaleIgnoreBlanks) {
  struct Case {
    const char* current;
    const char* asRead;
    bool modified;
  } cases[] = {
      {"1 250", "1250", false}, {"1250,5", "1250.5", true}, {"1:2", "1 : 2", false},
      {"1:2", "1:5", true},     {"", " ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    clsAttDoc r;
    r.aMassFirst(S(c.asRead));
    r.aMass(S(c.current));
    EXPECT_EQ(r.aMassModified(), c.modified);
    r.aScalFirst(S(c.asRead));
    r.aScal(S(c.current));
    EXPECT_EQ(r.aScalModified(), c.modified);
  }
}

TEST(AttDocLetters, SheetNumber) {
  clsAttDoc r;
  r.aPageRef(S("=список!R2C7"));
  r.aPageFirst("");
  EXPECT_EQ(r.aPage(), "1");
  EXPECT_EQ(r.aPageFirst(), "1");
  EXPECT_EQ(r.aPageRef(), "1");  // the formula is gone
  r.aPageFirst(" ");             // only an empty text means the first sheet
  EXPECT_EQ(r.aPage(), " ");
  r.aPage("");  // the plain let keeps an empty text
  EXPECT_EQ(r.aPage(), "");
  EXPECT_TRUE(r.aPageModified());
}

TEST(AttDocLetters, SheetFormatsAndCount) {
  clsAttDoc r;
  r.aFrmtFirst(S("A4, A3"));
  EXPECT_EQ(r.aFrmt(), S("A4, A3"));
  EXPECT_EQ(r.aFrmtFirst(), S("A4, A3"));
  EXPECT_FALSE(r.aFrmtModified());
  r.aPagsFirst("12");
  r.aPags("12 ");
  EXPECT_TRUE(r.aPagsModified());  // the count compares the texts unchanged
}

TEST(AttDocLetters, InventoryReference) {
  clsAttDoc r;
  r.aInpoRef(S("=список!R2C50"));
  r.aInpoFirst(S("1234"));
  EXPECT_EQ(r.aInpoRef(), S("1234"));
  EXPECT_EQ(r.aInpo(), S("1234"));
  EXPECT_FALSE(r.aInpoModified());
}
