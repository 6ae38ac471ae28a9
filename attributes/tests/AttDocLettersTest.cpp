// Letters, mass, scale, sheet number, sheet formats and inventory fields.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "testsupport/Utf8.h"

namespace {
using testsupport::U;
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
    r.aLit1(U(c.c1));
    r.aLit2(U(c.c2));
    r.aLit3(U(c.c3));
    EXPECT_EQ(r.aLite(), U(c.lite));
    EXPECT_EQ(r.aLiteRef(), U(c.lite));  // no formula: the letter itself
    EXPECT_EQ(r.GetByName("aLite").toString(), U(c.lite));
  }
}

TEST(AttDocLetters, AsReadWholeLetterAfterInput) {
  clsAttDoc r;
  r.aLit1(U("О1"));
  r.aLit3(U("Б"));
  EXPECT_TRUE(r.aLiteModified());
  // The list-sheet transfer writes aLite and loads it back into the first cell.
  r.aLit1First(r.aLite());
  EXPECT_EQ(r.aLiteFirst(), U("О1,,Б"));
  EXPECT_FALSE(r.aLiteModified());
}

TEST(AttDocLetters, LetterReference) {
  clsAttDoc r;
  r.aLit1(U("О1"));
  r.aLiteRef(U("=список!R2C30"));
  EXPECT_EQ(r.aLiteRef(), U("=список!R2C30"));
  r.aLit1First(U("А"));  // a cell's as-read let does not touch the whole letter's formula
  EXPECT_EQ(r.aLiteRef(), U("=список!R2C30"));
  r.aLit2Ref(U("=список!R2C31"));
  r.aLit2First(U("Б"));
  EXPECT_EQ(r.aLit2Ref(), U("Б"));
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
    EXPECT_EQ(clsAttDoc::LiteLast(U(c.in)), U(c.out));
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
    r.aMassFirst(U(c.asRead));
    r.aMass(U(c.current));
    EXPECT_EQ(r.aMassModified(), c.modified);
    r.aScalFirst(U(c.asRead));
    r.aScal(U(c.current));
    EXPECT_EQ(r.aScalModified(), c.modified);
  }
}

TEST(AttDocLetters, SheetNumber) {
  clsAttDoc r;
  r.aPageRef(U("=список!R2C7"));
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
  r.aFrmtFirst(U("A4, A3"));
  EXPECT_EQ(r.aFrmt(), U("A4, A3"));
  EXPECT_EQ(r.aFrmtFirst(), U("A4, A3"));
  EXPECT_FALSE(r.aFrmtModified());
  r.aPagsFirst("12");
  r.aPags("12 ");
  EXPECT_TRUE(r.aPagsModified());  // the count compares the texts unchanged
}

TEST(AttDocLetters, InventoryReference) {
  clsAttDoc r;
  r.aInpoRef(U("=список!R2C50"));
  r.aInpoFirst(U("1234"));
  EXPECT_EQ(r.aInpoRef(), U("1234"));
  EXPECT_EQ(r.aInpo(), U("1234"));
  EXPECT_FALSE(r.aInpoModified());
}
