// The material picker lists: the header rows of each group, the materials of the group, and the
// designations of a material by its CAD library name.

#include <gtest/gtest.h>

#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;

namespace {

const QString kAssigned = u"---Назначенные материалы..."_s;
const QString kLast = u"---Последние материалы..."_s;
const QString kFrequent = u"---Часто используемые материалы..."_s;
const QString kInfrequent = u"---Редко используемые материалы..."_s;

class MaterialListsTest : public dbtest::DesiDocDBTest {
 protected:
  void addMaterials() {
    // MATE (Null: none), FREQUENT, the month and day of the last change.
    struct Mate {
      QVariant mate;
      int frequent;
      const char16_t* changed;
    } mates[] = {
        {u"Сталь 10"_s, 1, u"0101"}, {u"Сталь 20"_s, 0, u"0301"}, {u"Латунь Л63"_s, 0, u"0201"},
        {u"Сталь 20"_s, 0, u"0201"}, {QVariant(), 0, u"0101"},    {u""_s, 0, u"0401"},
        {u"Медь М1"_s, -1, u"0201"},
    };
    for (const Mate& m : mates)
      exec(u"INSERT INTO MATES (MATE, FREQUENT, NOW, MATEAI) VALUES (:m, :f, :now, 'Steel')"_s,
           {{u":m"_s, m.mate},
            {u":f"_s, m.frequent},
            {u":now"_s, u"2024%1120000"_s.arg(QString::fromUtf16(m.changed))}});
  }
  QStringList picker(bool frequent, bool infrequent, bool last) {
    return db.FrequentMatesFromDB(u"MATES"_s, u"MATE"_s, frequent, infrequent, last);
  }
};

TEST_F(MaterialListsTest, EachGroupUnderTheHeadersOfTheOthers) {
  addMaterials();
  struct Case {
    const char* name;
    bool frequent, infrequent, last;
    QStringList expected;
  } cases[] = {
      {"no flag",
       false,
       false,
       false,
       {kAssigned, kFrequent, kInfrequent, u""_s, u"Латунь Л63"_s, u"Сталь 20"_s}},
      {"infrequent",
       false,
       true,
       false,
       {kAssigned, kFrequent, kLast, u""_s, u"Латунь Л63"_s, u"Сталь 20"_s}},
      {"frequent", true, false, false, {kAssigned, kLast, kInfrequent, u"Медь М1"_s, u"Сталь 10"_s}},
      {"last",
       false,
       false,
       true,
       {kAssigned, kFrequent, kInfrequent, u"Сталь 10"_s, u"Медь М1"_s, u"Сталь 20"_s, u"Латунь Л63"_s,
        u"Сталь 20"_s, u""_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(picker(c.frequent, c.infrequent, c.last), c.expected);
  }
  EXPECT_EQ(clsDesiDocDB::ASSIGNED_MATES(), kAssigned);
  EXPECT_EQ(clsDesiDocDB::LAST_ALL_MATES(), kLast);
  EXPECT_EQ(clsDesiDocDB::FREQUENT_MATES(), kFrequent);
  EXPECT_EQ(clsDesiDocDB::INFREQUENT_MATES(), kInfrequent);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(MaterialListsTest, EmptyTableNoDatabaseAndFailure) {
  EXPECT_EQ(picker(false, false, false), (QStringList{kAssigned, kFrequent, kInfrequent}));
  EXPECT_EQ(db.FrequentMatesFromDB(u"MATES"_s, u"MATE; DROP TABLE MATES"_s, false, false, false),
            QStringList(3, QString()));
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"FrequentMatesFromDB: "_s))
      << messages.texts().at(0).toStdString();
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MATES"_s).toInt(), 0) << "the table is still there";

  clsDesiDocDB none;
  EXPECT_EQ(none.FrequentMatesFromDB(u"MATES"_s, u"MATE"_s, false, false, false), QStringList(3, QString()));
  EXPECT_EQ(none.MateObozByMateAI(u""_s), QStringList{QString()});
  EXPECT_EQ(none.MateObozByMateAI(u"Steel"_s), QStringList{QString()});
}

TEST_F(MaterialListsTest, MateObozByMateAIListsTheDesignationsOfTheName) {
  addMaterials();
  exec(u"INSERT INTO MATES (MATE, MATEAI) VALUES ('Сталь 45 ГОСТ 1050-88', 'Steel''s 45')"_s);
  EXPECT_EQ(db.MateObozByMateAI(u"Steel's 45"_s), QStringList{u"Сталь 45 ГОСТ 1050-88"_s});
  const QStringList steel = db.MateObozByMateAI(u"Steel"_s);
  EXPECT_EQ(steel.size(), 6) << "distinct, Null as an empty text: " << steel.join(u" | "_s).toStdString();
  EXPECT_TRUE(steel.contains(u"Медь М1"_s));
  EXPECT_EQ(db.MateObozByMateAI(u"Brass"_s), QStringList{QString()});
  EXPECT_EQ(db.MateObozByMateAI(u""_s), QStringList{QString()});
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

}  // namespace
