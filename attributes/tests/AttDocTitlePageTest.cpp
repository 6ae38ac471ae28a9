// The title page: its members, the public date variables behind Postd0..Postd5, the array views.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "platform/core/Error.h"
#include "testsupport/Utf8.h"

namespace {
using testsupport::U;
// One entry for each of the slots 0 to 5. The blanks at 2, 4 and 5 must come back in place: a
// getter that skipped them would return a shorter list and fail the comparison.
const QStringList kSix = {U("УТВЕРЖДАЮ"), U("СОГЛАСОВАНО"), "", U("СОГЛАСОВАНО"), "", ""};
}  // namespace

TEST(AttDocTitlePage, DepartmentReference) {
  clsAttDoc r;
  r.TitDepa(U("Минпромторг"));
  EXPECT_EQ(r.TitDepaRef(), U("Минпромторг"));
  r.TitDepaRef(U("=список!R2C60"));
  EXPECT_EQ(r.TitDepaRef(), U("=список!R2C60"));
  // An as-read let drops the formula stored above, and the reference shows the new text again.
  r.TitDepaFirst(U("Росатом"));
  EXPECT_EQ(r.TitDepaRef(), U("Росатом"));
}

TEST(AttDocTitlePage, TitleFlag) {
  clsAttDoc r;
  r.Stamp0Ref(U("=список!R2C61"));
  r.TitYesFirst(U("Да"));
  EXPECT_EQ(r.TitYes(), U("Да"));
  EXPECT_FALSE(r.TitYesModified());
  EXPECT_EQ(r.Stamp0Ref(), U("=список!R2C61"));  // TitYesFirst touches no formula
  // Differs from the as-read text by the case of one letter, which is enough to count as modified.
  r.TitYes(U("да"));
  EXPECT_TRUE(r.TitYesModified());
}

TEST(AttDocTitlePage, AsReadLetEmptiesOnlyItsOwnReference) {
  clsAttDoc r;
  r.Stamp0Ref("=R1");
  r.Stamp1Ref("=R2");
  r.Post0Ref("=R3");
  r.Stamp0First(U("УТВЕРЖДАЮ"));
  // This reference is now empty and falls back to the text; the neighbouring slot and the other
  // group with the same kind of members keep their formulas.
  EXPECT_EQ(r.Stamp0Ref(), U("УТВЕРЖДАЮ"));
  EXPECT_EQ(r.Stamp1Ref(), "=R2");
  EXPECT_EQ(r.Post0Ref(), "=R3");
}

TEST(AttDocTitlePage, ArraysRoundTrip) {
  clsAttDoc r;
  r.Post3First(U("Главный инженер"));
  r.Post3Ref("=R9");
  // The array let writes current values only. Slot 3 now holds another text than its as-read one,
  // and the two checks on Post3 below show that the other faces were not touched.
  r.Post(kSix);
  EXPECT_EQ(r.Post(), kSix);
  EXPECT_EQ(r.Post0(), U("УТВЕРЖДАЮ"));
  EXPECT_EQ(r.Post3First(), U("Главный инженер"));  // as-read and formula unchanged
  EXPECT_EQ(r.Post3Ref(), "=R9");

  r.Stamp(kSix);
  r.Postf(kSix);
  r.Postd(kSix);
  EXPECT_EQ(r.Stamp(), kSix);
  EXPECT_EQ(r.Postf(), kSix);
  EXPECT_EQ(r.Postd(), kSix);
  EXPECT_EQ(r.GetByName("Stamp").toStringList(), kSix);
}

TEST(AttDocTitlePage, ArraysAreIndependentCopies) {
  clsAttDoc r;
  r.Stamp(kSix);
  QStringList first = r.Stamp();
  const QStringList second = r.Stamp();
  // Writing into one returned list must reach neither the list fetched beside it nor the record,
  // so changing a slot takes a let.
  first[0] = "x";
  EXPECT_EQ(second, kSix);
  EXPECT_EQ(r.Stamp0(), U("УТВЕРЖДАЮ"));
}

TEST(AttDocTitlePage, ArrayLetTakesSixAndIgnoresTheRest) {
  clsAttDoc r;
  QStringList seven = kSix;
  seven.append("extra");
  r.Postf(seven);
  EXPECT_EQ(r.Postf(), kSix);

  r.Post(kSix);
  // A list shorter than six throws. The length has to be checked before the first slot is written,
  // otherwise "a", "b" and "c" would already stand in slots 0 to 2.
  EXPECT_THROW(r.Post({"a", "b", "c"}), platform::Error);
  EXPECT_EQ(r.Post(), kSix);  // refused whole: nothing half written
  // The let by name takes the list inside a QVariant and refuses a short one with the same error
  // type.
  EXPECT_THROW(r.LetByName("Post", QVariant::fromValue(QStringList{"a"})), platform::Error);
}

TEST(AttDocTitlePage, LineBreaksInAPostStay) {
  clsAttDoc r;
  r.Post2(U("Главный\r\nконструктор"));
  EXPECT_EQ(r.Post2(), U("Главный\r\nконструктор"));
  EXPECT_EQ(r.Post().at(2), U("Главный\r\nконструктор"));
}

TEST(AttDocTitlePage, DatesAreThePublicVariables) {
  clsAttDoc r;
  // Property and variable share one storage: a direct write shows through the getter, and a let
  // further down shows in the variable.
  r.mPostd4 = "01.02.2024";
  EXPECT_EQ(r.Postd4(), "01.02.2024");
  r.mPostd4First = "01.02.2024";
  // The flag follows from comparing the two texts, so it is right even though both were written
  // without a let.
  EXPECT_FALSE(r.Postd4Modified());
  r.Postd4("02.02.2024");
  EXPECT_EQ(r.mPostd4, "02.02.2024");
  EXPECT_TRUE(r.Postd4Modified());
  r.Postd4Ref("=R4");
  EXPECT_EQ(r.mPostd4Ref, "=R4");
  // The variable is reachable by its own name as well, and the value then reads back under the
  // property's name.
  r.LetByName("mPostd4", "03.02.2024");
  EXPECT_EQ(r.GetByName("Postd4").toString(), "03.02.2024");
}

TEST(AttDocTitlePage, ClearKeepsAsReadDatesAndFormulas) {
  clsAttDoc r;
  r.Postd1First("15.03.2024");
  r.Postd1Ref("=список!R2C70");
  r.TitYesFirst(U("Да"));
  // Clear empties the current values alone. The array still has six entries, all empty, and the
  // reference gives its formula because that was kept.
  r.Clear();
  EXPECT_EQ(r.Postd(), QStringList({"", "", "", "", "", ""}));
  EXPECT_EQ(r.Postd1First(), "15.03.2024");
  EXPECT_EQ(r.Postd1Ref(), "=список!R2C70");
  EXPECT_EQ(r.TitYes(), "");
  EXPECT_EQ(r.TitYesFirst(), U("Да"));
}
