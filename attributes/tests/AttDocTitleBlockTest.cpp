// The project index and the plain pattern of the signature, change and first-use attributes.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"

// The text is cut at the first underscore only when something stands before it. "A_B_C" has one at
// index 1 and becomes "A"; "_ABC" and "__A" have it at index 0 and stay whole, so a project never
// shrinks to nothing.
TEST(AttDocTitleBlock, ProjectKeepsTheTextBeforeTheFirstUnderscore) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ABC_12", "ABC"}, {"_ABC", "_ABC"}, {"ABC", "ABC"}, {"A_B_C", "A"},
      {"", ""},          {"A_", "A"},      {"__A", "__A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    clsAttDoc r;
    r.aProj(QString::fromUtf8(c.in));
    EXPECT_EQ(r.aProj(), QString::fromUtf8(c.out));
    r.aProjFirst(QString::fromUtf8(c.in));  // the as-read let keeps the shortened text
    EXPECT_EQ(r.aProj(), QString::fromUtf8(c.out));
    EXPECT_EQ(r.aProjFirst(), QString::fromUtf8(c.out));
    // Current and as-read text were both shortened, so they compare equal.
    EXPECT_FALSE(r.aProjModified());
  }
}

TEST(AttDocTitleBlock, PlainPattern) {
  clsAttDoc r;
  r.aPervFirst("X");
  // The as-read let fills the current value too.
  EXPECT_EQ(r.aPerv(), "X");
  EXPECT_FALSE(r.aPervModified());
  // With no formula stored, the reference reads as the value itself.
  EXPECT_EQ(r.aPervRef(), "X");
  // The comparison respects case: "x" against the as-read "X" is a change.
  r.aPerv("x");
  EXPECT_TRUE(r.aPervModified());
  r.aPervRef("R");
  EXPECT_EQ(r.aPervRef(), "R");
  r.aPerv("X");
  EXPECT_EQ(r.aPervRef(), "R");
  // A plain let left the formula "R" alone; the as-read let empties it, so the reference falls
  // back to the new "Y".
  r.aPervFirst("Y");
  EXPECT_EQ(r.aPervRef(), "Y");

  r.aIzmkFirst("3");
  EXPECT_EQ(r.aIzmk(), "3");
  EXPECT_EQ(r.aIzmkFirst(), "3");
  EXPECT_FALSE(r.aIzmkModified());

  r.aDesiFirst("Иванов");
  r.aDesi("Иванов ");  // a trailing blank is a change
  EXPECT_TRUE(r.aDesiModified());
}

TEST(AttDocTitleBlock, FileAndWorksheet) {
  clsAttDoc r;
  r.aFile("Проект.xlsx");
  r.aShee("АБВГ.301.001(2)");
  EXPECT_EQ(r.GetByName("aFile").toString(), "Проект.xlsx");
  EXPECT_EQ(r.GetByName("aShee").toString(), "АБВГ.301.001(2)");
  r.Clear();
  EXPECT_EQ(r.aFile(), "");
  EXPECT_EQ(r.aShee(), "");
}
