// Per-computer default texts against a temporary database: the first use of a computer, filling
// only the empty attributes, the letters and the customer index, storing one default.

#include <gtest/gtest.h>

#include "attributes/clsAttDoc.h"
#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

class Defaults : public DesiDocDBTest {
 protected:
  void setDefault(const QString& column, const QString& value) {
    exec(
        u"INSERT INTO SETTS (CMPU) SELECT 'PC-1' WHERE NOT EXISTS (SELECT 1 FROM SETTS WHERE CMPU = 'PC-1')"_s);
    exec(u"UPDATE SETTS SET %1 = :v WHERE CMPU = 'PC-1'"_s.arg(column), {{u":v"_s, value}});
  }
};

TEST_F(Defaults, TheFirstUseCreatesTheComputersRowAndFillsNothing) {
  exec(u"INSERT INTO SETTS (CMPU, PROJ) VALUES ('PC-2', 'ПР-2')"_s);
  clsAttDoc record;
  db.AttribsGetByDefault(record, u"PC-1"_s, true);
  EXPECT_EQ(column(u"SELECT CMPU || '|' || coalesce(PROJ, '<null>') FROM SETTS ORDER BY CMPU"_s),
            (QStringList{u"PC-1|<null>"_s, u"PC-2|ПР-2"_s}));
  EXPECT_EQ(record.aProj(), QString());
  EXPECT_EQ(record.aIcus(), QString()) << "a row created now sets nothing, not even under the edition";

  db.AttribsGetByDefault(record, QString(), false);
  EXPECT_EQ(scalar(u"SELECT count(*) FROM SETTS"_s).toInt(), 2) << "no computer name: nothing";
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Defaults, OnlyEmptyAttributesTakeTheirDefaultAsAChange) {
  setDefault(u"PROJ"_s, u"ПР-1"_s);
  setDefault(u"DESI"_s, u"Иванов"_s);
  setDefault(u"CHEC"_s, u"Петров"_s);
  setDefault(u"FAM8"_s, u"Зайцев"_s);
  setDefault(u"NAIM"_s, u"Корпус"_s);
  setDefault(u"MATE"_s, u"Сталь 45\r\nГОСТ 1050-88"_s);
  setDefault(u"FIRM"_s, u"ООО 'Ромашка'"_s);
  setDefault(u"ATOP"_s, u"Текст над"_s);
  clsAttDoc record;
  record.aDesiFirst(u"Сидоров"_s);
  record.aNaimFirst(u"\r\n  "_s);  // line breaks and blanks only: empty on one line
  db.AttribsGetByDefault(record, u"pc-1"_s, false);
  EXPECT_EQ(record.aProj(), u"ПР-1"_s);
  EXPECT_TRUE(record.aProjModified()) << "set through the plain setter";
  EXPECT_EQ(record.aProjFirst(), QString());
  EXPECT_EQ(record.aDesi(), u"Сидоров"_s) << "a text already there stays";
  EXPECT_EQ(record.aChec(), u"Петров"_s);
  EXPECT_EQ(record.aFam8(), u"Зайцев"_s);
  EXPECT_EQ(record.aNaim(), u"Корпус"_s);
  EXPECT_EQ(record.aMate(), u"Сталь 45\r\nГОСТ 1050-88"_s) << "a multi-line default keeps its lines";
  EXPECT_EQ(record.aFirm(), u"ООО 'Ромашка'"_s);
  EXPECT_EQ(record.aAtop(), u"Текст над"_s);
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(Defaults, LettersOfTheDefaultGoOverTheRecordsLetters) {
  struct Case {
    const char* name;
    QString stored;
    QString lit1, lit2, lit3;  // starting from "Х", "Y", "Z"
  } cases[] = {
      {"one letter as the letter field shows it", u"О1,,"_s, u"О1"_s, u"Y"_s, u"Z"_s},
      {"only commas: nothing", u",,"_s, u"Х"_s, u"Y"_s, u"Z"_s},
      {"empty: nothing", u""_s, u"Х"_s, u"Y"_s, u"Z"_s},
      {"two letters separated by \":\"", u"О1:А"_s, u"О1"_s, u"А"_s, u"Z"_s},
      {"two letters separated by commas", u"О1,А"_s, u"О1"_s, u"А"_s, u"Z"_s},
      {"three letters", u"О:О1:А:Б"_s, u"О"_s, u"О1"_s, u"А"_s},
      {"commas inside \":\" parts are dropped", u"О,1:А"_s, u"О1"_s, u"А"_s, u"Z"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setDefault(u"LITE"_s, c.stored);
    clsAttDoc record;
    record.aLit1First(u"Х"_s);
    record.aLit2First(u"Y"_s);
    record.aLit3First(u"Z"_s);
    db.AttribsGetByDefault(record, u"PC-1"_s, false);
    EXPECT_EQ(record.aLit1(), c.lit1);
    EXPECT_EQ(record.aLit2(), c.lit2);
    EXPECT_EQ(record.aLit3(), c.lit3);
  }
}

TEST_F(Defaults, TheCustomerIndexUnderTheEdition) {
  struct Case {
    const char* name;
    QString stored, held;
    bool edition;
    QString expected;
  } cases[] = {
      {"edition: В whatever the row holds", u"Х"_s, u""_s, true, u"В"_s},
      {"edition: В also without a default", u""_s, u""_s, true, u"В"_s},
      {"edition: an index already set stays", u"Х"_s, u"Д"_s, true, u"Д"_s},
      {"no edition: the default", u"Х"_s, u""_s, false, u"Х"_s},
      {"no edition: a set index stays", u"Х"_s, u"Д"_s, false, u"Д"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setDefault(u"ICUS"_s, c.stored);
    clsAttDoc record;
    record.aIcus(c.held);
    db.AttribsGetByDefault(record, u"PC-1"_s, c.edition);
    EXPECT_EQ(record.aIcus(), c.expected);
  }
}

TEST_F(Defaults, StoringOneDefault) {
  EXPECT_EQ(db.AttribSetByDefault(u"PROJ"_s, u"ПР-9"_s, u"PC-1"_s), 1) << "the row is made, then updated";
  EXPECT_EQ(db.AttribSetByDefault(u"NAIM"_s, u"Корпус\r\nверхний"_s, u"PC-1"_s), 1);
  EXPECT_EQ(db.AttribSetByDefault(u"FIRM"_s, u"O'Brien'; DROP TABLE SETTS; --"_s, u"PC-1"_s), 1);
  EXPECT_EQ(column(u"SELECT PROJ || '|' || NAIM || '|' || FIRM FROM SETTS"_s),
            QStringList{u"ПР-9|Корпус\r\nверхний|O'Brien'; DROP TABLE SETTS; --"_s});
  clsAttDoc record;
  db.AttribsGetByDefault(record, u"PC-1"_s, false);
  EXPECT_EQ(record.aFirm(), u"O'Brien'; DROP TABLE SETTS; --"_s);
  EXPECT_TRUE(messages.texts().isEmpty());

  // Only a default column can be stored into; the key is not one.
  for (const QString& bad : {u"CMPU"_s, u"NOSUCH"_s, u"PROJ = 'x', CMPU"_s}) {
    SCOPED_TRACE(bad.toStdString());
    messages.clear();
    EXPECT_EQ(db.AttribSetByDefault(bad, u"x"_s, u"PC-1"_s), -1);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).startsWith(u"AttribSetByDefault: "_s));
    EXPECT_TRUE(messages.texts().at(0).contains(u"\r\nsSQL = "_s));
  }
  EXPECT_EQ(column(u"SELECT CMPU FROM SETTS"_s), QStringList{u"PC-1"_s});
}

TEST_F(Defaults, SaveAndGetSettingDB) {
  EXPECT_EQ(db.GetSettingDB(u"PROJ"_s, u"PC-1"_s), QString()) << "no row";
  EXPECT_EQ(db.SaveSettingDB(u"PROJ"_s, u"ПР-1"_s, u"PC-1"_s), 1);
  EXPECT_EQ(db.SaveSettingDB(u"PROJ"_s, u"ПР-2"_s, u"PC-1"_s), 1);
  EXPECT_EQ(db.GetSettingDB(u"PROJ"_s, u"pc-1"_s), u"ПР-2"_s);
  EXPECT_EQ(db.GetSettingDB(u"DESI"_s, u"PC-1"_s), QString()) << "no value";
  EXPECT_EQ(scalar(u"SELECT count(*) FROM SETTS"_s).toInt(), 1);
  EXPECT_TRUE(messages.texts().isEmpty());

  EXPECT_EQ(db.SaveSettingDB(u"CMPU"_s, u"PC-2"_s, u"PC-1"_s), -1);
  EXPECT_EQ(db.GetSettingDB(u"NOSUCH"_s, u"PC-1"_s), QString());
  ASSERT_EQ(messages.texts().size(), 2);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"SaveSettingDB: "_s));
  EXPECT_TRUE(messages.texts().at(0).contains(u"\r\nsSQL1 = "_s));
  EXPECT_TRUE(messages.texts().at(1).startsWith(u"GetSettingDB: "_s));
  EXPECT_EQ(column(u"SELECT CMPU FROM SETTS"_s), QStringList{u"PC-1"_s});
}

TEST(DefaultsWithoutDatabase, NothingHappens) {
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  clsAttDoc record;
  db.AttribsGetByDefault(record, u"PC"_s, true);
  EXPECT_EQ(record.aIcus(), QString());
  EXPECT_EQ(db.AttribSetByDefault(u"PROJ"_s, u"x"_s, u"PC"_s), -1);
  EXPECT_EQ(db.SaveSettingDB(u"PROJ"_s, u"x"_s, u"PC"_s), -1);
  EXPECT_EQ(db.GetSettingDB(u"PROJ"_s, u"PC"_s), QString());
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
