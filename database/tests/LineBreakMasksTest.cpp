// Line-break masks: width classes, keys and positions, learning into MASKS and restoring from the
// table and from the in-memory copy.

#include <gtest/gtest.h>

#include "database/LineBreakMasks.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tests/DbTestSupport.h"
#include "platform/core/Error.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using namespace database::masks;

namespace {

const QString kCrLf = u"\r\n"_s;

TEST(LineBreakMasks, MaskReplacesEveryCharacterByItsWidthClass) {
  const clsDesiDocDB db;
  struct Case {
    QString text, mask;
  } cases[] = {
      {u"Размножать"_s, u"Xxxwxxwxwx"_s},
      // 0 and 1 keep their characters, 2 to 9 are "0".
      {u"0123456789"_s, u"0100000000"_s},
      // Latin: narrow i j l and I J, wide m w M W, t a class of its own, T ordinary.
      {u"abilmtwz ABIJMTWZ"_s, u"xxiiwtwx XXIJWXWX"_s},
      // Cyrillic: lower-case т is wide, upper-case Т ordinary; ё and Ё as the other letters.
      {u"жмтфшщ ЖМФШЩ Тт Ёё"_s, u"wwwwww WWWWW Xw Xx"_s},
      // The apostrophe is narrow; blanks, punctuation and line breaks stay.
      {u"Д'Арк -/,.()\r\n№"_s, u"XiXxx -/,.()\r\n№"_s},
      {u""_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(MaskFromString(c.text, db.CharClassTable()), c.mask);
  }
}

TEST(LineBreakMasks, KeysAndPositionsOfMultiLineTexts) {
  const clsDesiDocDB db;
  struct Case {
    QString text, key, positions;
  } cases[] = {
      {u"Размножать\r\nпо указанию"_s, u"Xxxwxxwxwx xx xxxxxxxx"_s, u"11"_s},
      {u"Размножать\r\nпо указанию\r\nстрока 3"_s, u"Xxxwxxwxwx xx xxxxxxxx xwxxxx 0"_s, u"11,24"_s},
      {u"АБВ-\r\nГД"_s, u"XXX-XX"_s, u"5"_s},
      {u"Кабель 2/\r\n0,5"_s, u"Xxxxxx 0/0,0"_s, u"10"_s},
      {u"Размножать по указанию"_s, u"Xxxwxxwxwx xx xxxxxxxx"_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    const QString mask = MaskFromString(c.text, db.CharClassTable());
    EXPECT_EQ(MaskKey(mask), c.key);
    EXPECT_EQ(BreakPositions(mask), c.positions);
  }
}

TEST(LineBreakMasks, PositionsArePutBackInListOrder) {
  struct Case {
    QString text, positions, expected;
  } cases[] = {
      {u"Размножать по указанию"_s, u"11"_s, u"Размножать\r\nпо указанию"_s},
      {u"Размножать по указанию строка 3"_s, u"11,24"_s, u"Размножать\r\nпо указанию\r\nстрока 3"_s},
      // After a dash or a slash the break is inserted and no character is lost.
      {u"АБВ-ГД"_s, u"5"_s, u"АБВ-\r\nГД"_s},
      {u"Кабель 2/0,5"_s, u"10"_s, u"Кабель 2/\r\n0,5"_s},
      // Neither a blank nor after a dash: passed over.
      {u"Кабель 2/0,5"_s, u"11"_s, u"Кабель 2/0,5"_s},
      // Past the end: a break at the end only after a dash or a slash.
      {u"АБВ-"_s, u"9"_s, u"АБВ-\r\n"_s},
      {u"АБВ"_s, u"9"_s, u"АБВ"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ApplyBreakPositions(c.text, c.positions), c.expected);
  }
  EXPECT_THROW(ApplyBreakPositions(u"А Б"_s, u"x"_s), platform::Error);
  EXPECT_THROW(ApplyBreakPositions(u"А Б"_s, u"0"_s), platform::Error);
  EXPECT_THROW(ApplyBreakPositions(u"А Б"_s, u"2,"_s), platform::Error);
}

// A blank database with the masks loader in place.
class MasksDbTest : public dbtest::DesiDocDBTest {
 protected:
  void SetUp() override {
    DesiDocDBTest::SetUp();
    db.SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    db.ThisAppPath(program);
  }
  QString restored(const QString& text, const QString& kind = u"SP"_s) const {
    return db.StringWithBreak2(text, kind, kCrLf);
  }
  const CacheTable& copy() const { return db.CatalogueCaches().arrMask; }
};

TEST_F(MasksDbTest, TwoLineTextIsLearnedAndLaterTextsOfItsShapeAreBroken) {
  const QString bolt = u"Болт М6-6gх20\r\nГОСТ 7798-70"_s;
  EXPECT_EQ(db.MaskToDB(bolt, u"SP"_s), 1);
  EXPECT_EQ(column(u"SELECT MASK || '|' || SP || '|' || coalesce(SP_PRMA, '<null>') FROM MASKS"_s),
            QStringList{u"Xxxw W0-0xx00 XXXX 0000-00|14|<null>"_s});
  ASSERT_EQ(copy().rows(), 1) << "the copy is read again after an insert";
  EXPECT_EQ(copy()(kKeyColumn, 0), u"Xxxw W0-0xx00 XXXX 0000-00"_s);
  EXPECT_EQ(copy()(0, 0), u"14"_s);

  // Another screw of the same shape breaks at the same place, from memory and from the table.
  const QString screw = u"Винт М8-6gх25 ГОСТ 7798-70"_s;
  EXPECT_EQ(restored(screw), u"Винт М8-6gх25\r\nГОСТ 7798-70"_s);
  EXPECT_EQ(db.StringWithBreak(screw, u"SP"_s), u"Винт М8-6gх25\r\nГОСТ 7798-70"_s);
  EXPECT_EQ(db.StringWithBreak2(screw, u"SP"_s, u"<br>"_s), u"Винт М8-6gх25<br>ГОСТ 7798-70"_s);
  // Another shape, or another column kind, stays on one line.
  EXPECT_EQ(restored(u"Винт М8-6gх25 ГОСТ 17473-80"_s), u"Винт М8-6gх25 ГОСТ 17473-80"_s);
  EXPECT_EQ(restored(screw, u"SP_PRMA"_s), screw);
  EXPECT_EQ(db.StringWithBreak(screw, u"SP_PRMA"_s), screw);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(MasksDbTest, KeysThatDifferOnlyInLetterCaseAreOneRow) {
  EXPECT_EQ(db.MaskToDB(u"Размножать\r\nпо указанию"_s, u"SP"_s), 1);
  // «размножать» begins with an ordinary letter: its mask begins with "x", not "X".
  EXPECT_EQ(db.MaskToDB(u"размножать по\r\nуказанию"_s, u"SP"_s), 1) << "an update of the same row";
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MASKS"_s).toInt(), 1);
  EXPECT_EQ(scalar(u"SELECT SP FROM MASKS"_s).toString(), u"14"_s);
  ASSERT_EQ(copy().rows(), 1);
  EXPECT_EQ(copy()(0, 0), u"14"_s) << "the copy is changed in place";
  EXPECT_EQ(restored(u"Размножать по указанию"_s), u"Размножать по\r\nуказанию"_s);
  EXPECT_EQ(FindKey(copy(), u"XXXWXXWXWX XX XXXXXXXX"_s), 0);
}

TEST_F(MasksDbTest, EachColumnKindKeepsItsOwnPositions) {
  EXPECT_EQ(db.MaskToDB(u"Размножать\r\nпо указанию"_s, u"SP"_s), 1);
  EXPECT_EQ(db.MaskToDB(u"Размножать по\r\nуказанию"_s, u"SP_PRMA"_s), 1);
  EXPECT_EQ(restored(u"Размножать по указанию"_s, u"SP"_s), u"Размножать\r\nпо указанию"_s);
  EXPECT_EQ(restored(u"Размножать по указанию"_s, u"SP_PRMA"_s), u"Размножать по\r\nуказанию"_s);
  EXPECT_EQ(db.StringWithBreak(u"Размножать по указанию"_s, u"SP_PRMA"_s), u"Размножать по\r\nуказанию"_s);
  // A one-line text unlearns its shape.
  EXPECT_EQ(db.MaskToDB(u"Размножать по указанию"_s, u"SP"_s), 1);
  EXPECT_EQ(restored(u"Размножать по указанию"_s, u"SP"_s), u"Размножать по указанию"_s);
  EXPECT_EQ(db.StringWithBreak(u"Размножать по указанию"_s, u"SP"_s), u"Размножать по указанию"_s);
}

TEST_F(MasksDbTest, InMemoryRestoreWorksOnTheOneLineForm) {
  EXPECT_EQ(db.MaskToDB(u"Размножать\r\nпо указанию"_s, u"SP"_s), 1);
  // Line breaks, pilcrows and runs of blanks are made one line first.
  EXPECT_EQ(restored(u"Размножать ¶ по\r\n\r\nуказанию  "_s), u"Размножать\r\nпо указанию"_s);
  // Blanks around dashes are closed up, also when no key matches.
  EXPECT_EQ(restored(u"Размножать - по указанию"_s), u"Размножать-по указанию"_s);
  EXPECT_EQ(restored(u""_s), u""_s);
  EXPECT_EQ(restored(u"  \r\n "_s), u""_s);
  EXPECT_EQ(db.StringWithBreak(u""_s, u"SP"_s), u""_s);
  // Not one of the ten column kinds: the one-line text.
  EXPECT_EQ(restored(u"Размножать\r\nпо указанию"_s, u"MASK"_s), u"Размножать по указанию"_s);
  EXPECT_EQ(restored(u"Размножать по указанию"_s, u""_s), u"Размножать по указанию"_s);
}

TEST_F(MasksDbTest, OnlyTheTenColumnKindsCanBeLearned) {
  EXPECT_EQ(db.MaskToDB(u"А\r\nБ"_s, u"MASK"_s), -1);
  EXPECT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().value(0).startsWith(u"MaskToDB:\r\n"_s))
      << messages.texts().value(0).toStdString();
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MASKS"_s).toInt(), 0);
  messages.clear();
  EXPECT_EQ(db.StringWithBreak(u"А Б"_s, u"NAIM; DROP TABLE MASKS"_s), u"А Б"_s);
  EXPECT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(db.TableIsExist(u"MASKS"_s));
}

TEST_F(MasksDbTest, MoreThanTenThousandRowsAreAllLoaded) {
  {
    platform::db::Connection c;
    c.open(file);
    platform::db::Transaction tx(c);
    for (int i = 0; i < 10050; ++i)
      c.execute(u"INSERT INTO MASKS (MASK, SP) VALUES (:k, '3')"_s, {{u":k"_s, u"Xx %1"_s.arg(i)}});
    tx.commit();
  }
  db.ThisAppPath(program);
  EXPECT_EQ(copy().rows(), 10050);
  EXPECT_EQ(copy().columns(), kColumns);
}

TEST_F(MasksDbTest, WithoutADatabaseNothingIsLearnedAndTextsComeBackWithoutAMessage) {
  clsDesiDocDB none;
  none.SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
  none.ThisAppPath(root.filePath(u"empty"_s));  // a folder without a database
  EXPECT_EQ(none.MaskToDB(u"Размножать\r\nпо указанию"_s, u"SP"_s), -1);
  EXPECT_EQ(none.StringWithBreak(u"Размножать по указанию"_s, u"SP"_s), u"Размножать по указанию"_s);
  EXPECT_EQ(none.StringWithBreak2(u"Размножать\r\nпо указанию"_s, u"SP"_s, kCrLf),
            u"Размножать по указанию"_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

}  // namespace
