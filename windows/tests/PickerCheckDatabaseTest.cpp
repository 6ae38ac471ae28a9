// The picker's check "&Сверить" (F2) on the real database layer, after the specification's
// documents were recorded as closing the picker records them: a name that runs over two rows with
// a break after a hyphen is recorded as reading the section back joins it, so the check finds it.

#include "specification/tests/ContentsFixture.h"
#include "windows/picker/PickerCheck.h"

namespace {

using namespace Qt::StringLiterals;
using namespace spec_test;

using PickerCheckDatabase = ContentsDatabaseFixture;

TEST_F(PickerCheckDatabase, ANameBrokenAfterAHyphenIsFoundOnceRecorded) {
  const xl::Worksheet ws = Document(kSpecA);
  Lay(ws, 3,
      {
          H(u"Сборочные единицы"_s),                                  // 3
          E(),                                                        // 4
          R(u"A3"_s, u"АБВГ.301261.010"_s, u"Блок пита-"_s, u"1"_s),  // 5
          R({}, {}, u"ния основной"_s),                               // 6
          R(u"A4"_s, u"АБВГ.301261.020"_s, u"Кронштейн"_s, u"2"_s),   // 7
          E(),                                                        // 8
          H(u"Детали"_s),                                             // 9
          E(),                                                        // 10
          R(u"БЧ"_s, u"АБВГ.741234.005"_s, u"Вал"_s, u"1"_s),         // 11
          E(),                                                        // 12
      });
  spec.DocsToDB(ws, ostrim, db, u"PC-1"_s, u"ivanov"_s);

  // The name as reading the section back joins it, and as the database holds it.
  const CacheTable read = spec.PresenceOfDocument(ws, u"Сборочные единицы"_s, CacheTable(14, 0), false);
  ASSERT_GE(read.rows(), 1);
  EXPECT_EQ(read(5, 0), u"Блок пита-ния основной"_s);
  EXPECT_EQ(Column(u"SELECT NAIM FROM DOCUS WHERE OBOZ = 'АБВГ.301261.010'"_s), QStringList{read(5, 0)});
  EXPECT_EQ(Column(u"SELECT NAIM FROM REGISTRY WHERE CODE = '301261' AND NUMB = '010'"_s),
            QStringList{read(5, 0)});

  ASSERT_TRUE(picker::CheckAgainstDatabase(db, spec, ostrim, ws, [](const QString&) {}));
  EXPECT_TRUE(Unmarked(ws.range(u"D5:E6"_s)));
  EXPECT_TRUE(Unmarked(ws.range(u"D7:E7"_s)));
  EXPECT_TRUE(Unmarked(ws.range(u"D11:E11"_s)));
  EXPECT_TRUE(messages->shown().isEmpty());
}

}  // namespace
