// The generic table operations against a temporary database: results, failure values and
// messages, outside texts stored and found literally, Cyrillic found ignoring case.

#include <gtest/gtest.h>

#include <functional>

#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

// Texts that break statements built by joining: an apostrophe, the LIKE wildcard, SQL.
const QString kTricky[] = {u"O'Brien"_s, u"50% скидка"_s, u"x'; DROP TABLE NAIMS; --"_s, u"Болт М6_20"_s};

class GenericOps : public DesiDocDBTest {
 protected:
  void tablesIntact() {
    for (const char16_t* t : {u"NAIMS", u"MATES", u"PRCHS", u"FIRMS", u"PROJS", u"USERS"})
      EXPECT_TRUE(db.TableIsExist(QString::fromUtf16(t))) << QString::fromUtf16(t).toStdString();
  }
};

TEST_F(GenericOps, RecordsCountConditionsAndTheIdOfASingleRow) {
  exec(
      u"INSERT INTO MATES (MATE_ID, MATE, UNIT) VALUES (7, 'Сталь 45', 'кг'), (8, 'Сталь 20', 'кг'), "
      u"(9, 'Сталь 20', '')"_s);
  exec(u"INSERT INTO FIRMS (FIRM_ID, FIRM) VALUES (3, 'ООО Ромашка')"_s);
  struct Case {
    const char* name;
    QString tbl, f1, v1, f2, v2;
    qint64 count, rid;  // rid starts at -5
  } cases[] = {
      {"empty first value: no query", u"MATES"_s, u"MATE"_s, u""_s, {}, {}, -1, -5},
      {"one row of MATES gives its ID", u"MATES"_s, u"MATE"_s, u"Сталь 45"_s, {}, {}, 1, 7},
      {"ignoring Cyrillic case", u"mates"_s, u"mate"_s, u"СТАЛЬ 45"_s, {}, {}, 1, 7},
      {"two rows: rid stays", u"MATES"_s, u"MATE"_s, u"Сталь 20"_s, {}, {}, 2, -5},
      {"second condition", u"MATES"_s, u"MATE"_s, u"Сталь 20"_s, u"UNIT"_s, u"КГ"_s, 1, 8},
      {"second column given with an empty value compares with empty", u"MATES"_s, u"MATE"_s, u"Сталь 20"_s,
       u"UNIT"_s, u""_s, 1, 9},
      {"FIRMS: the ID is not reported", u"FIRMS"_s, u"FIRM"_s, u"ооо ромашка"_s, {}, {}, 1, -5},
      {"no row", u"MATES"_s, u"MATE"_s, u"Сталь 10"_s, {}, {}, 0, -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qint64 rid = -5;
    EXPECT_EQ(db.RecordsCount(c.tbl, c.f1, c.v1, c.f2, c.v2, QString(), QString(), rid), c.count);
    EXPECT_EQ(rid, c.rid);
  }
  qint64 rid = 0;
  EXPECT_EQ(
      db.RecordsCount(u"MATES"_s, u"MATE"_s, u"Сталь 20"_s, u"UNIT"_s, u"кг"_s, u"MATE_ID"_s, u"8"_s, rid),
      1);
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GenericOps, EveryOperationStoresAndFindsOutsideTextsLiterally) {
  for (const QString& t : kTricky) {
    SCOPED_TRACE(t.toStdString());
    // Value lists.
    EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, t), 1);
    EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, t), 0);
    EXPECT_EQ(db.RecordIsExist(u"PROJS"_s, u"PROJ"_s, t), 1);
    EXPECT_GT(db.IDFromDB(u"PROJS"_s, u"PROJ_ID"_s, u"PROJ"_s, t), 0);
    // One row per text with stamps.
    EXPECT_EQ(db.TextInToDB(u"FIRMS"_s, u"FIRM"_s, u"CAD"_s, t, u"3"_s, u"PC"_s, u"user"_s), 1);
    EXPECT_EQ(db.TextInToDB(u"FIRMS"_s, u"FIRM"_s, u"CAD"_s, t, u"4"_s, u"PC"_s, u"user"_s), 1);
    EXPECT_EQ(db.RecordsCount(u"FIRMS"_s, u"FIRM"_s, t), 1);
    // Catalogue texts with their breaks.
    qint64 rid = 0;
    EXPECT_EQ(db.RecordInToDB(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, t, rid), 1);
    EXPECT_GT(rid, 0);
    qint64 found = 0;
    EXPECT_EQ(db.TextFromDBWidthCrLf(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, t, found), t);
    EXPECT_EQ(found, rid);
    // Updates chosen by a value.
    EXPECT_EQ(db.AttrToDB(u"PRCHS"_s, u"PRCH"_s, t), 1);
    EXPECT_EQ(db.FieldUpdate(u"PRCHS"_s, u"PRCHGR"_s, t, u"PRCH"_s, 0, t), 1);
    EXPECT_EQ(db.ExtractFromField(u"PRCHS"_s, u"PRCHGR"_s, QString(), u"PRCH"_s, t), QStringList{t});
  }
  // The texts stand as written, one row each; a LIKE-like text matched nothing else.
  EXPECT_EQ(column(u"SELECT PROJ FROM PROJS ORDER BY PROJ_ID"_s),
            QStringList(std::begin(kTricky), std::end(kTricky)));
  EXPECT_EQ(scalar(u"SELECT count(*) FROM FIRMS"_s).toInt(), 4);
  EXPECT_EQ(scalar(u"SELECT count(*) FROM NAIMS"_s).toInt(), 4);
  tablesIntact();
  for (const QString& t : kTricky) {
    SCOPED_TRACE(t.toStdString());
    EXPECT_EQ(db.RecordDeleteByVal(u"PRCHS"_s, u"PRCH"_s, t), 1);
  }
  EXPECT_FALSE(db.RecordsIsExist(u"PRCHS"_s));
  tablesIntact();
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(GenericOps, CyrillicTextIsFoundIgnoringCase) {
  EXPECT_EQ(db.AttrToDB(u"FAMIS"_s, u"FAM1"_s, u"Иванов"_s), 1);
  EXPECT_EQ(db.AttrToDB(u"FAMIS"_s, u"FAM1"_s, u"ИВАНОВ"_s), 0) << "present ignoring case";
  EXPECT_EQ(db.RecordIsExist(u"FAMIS"_s, u"FAM1"_s, u"иванов"_s), 1);
  EXPECT_EQ(db.AttrToDB(u"FAMIS"_s, u"FAM1"_s, u"Ёлкин"_s), 1);
  EXPECT_EQ(db.RecordIsExist(u"FAMIS"_s, u"FAM1"_s, u"ЁЛКИН"_s), 1);
  EXPECT_EQ(db.RecordIsExist(u"FAMIS"_s, u"FAM1"_s, u"Елкин"_s), 0) << "Ё is not Е";
  EXPECT_EQ(db.TextInToDB(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, u"Корпус"_s, QString(), QString(), QString()), 1);
  EXPECT_EQ(db.TextInToDB(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, u"КОРПУС"_s, u"4"_s, QString(), QString()), 1);
  EXPECT_EQ(column(u"SELECT NAIM || '|' || CAD FROM NAIMS"_s), QStringList{u"Корпус|4"_s});
  qint64 rid = 0;
  EXPECT_EQ(db.TextFromDBWidthCrLf(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, u"корпус"_s, rid), u"Кор\r\nпус"_s);
  EXPECT_EQ(db.IDFromDB(u"NAIMS"_s, u"NAIM_ID"_s, u"NAIM"_s, u"кОрПуС"_s), rid);
  EXPECT_EQ(db.RecordDeleteByVal(u"NAIMS"_s, u"NAIM"_s, u"КОРПУС"_s), 1);
}

TEST_F(GenericOps, DeletingCountingAndTestingForRows) {
  EXPECT_FALSE(db.RecordsIsExist(u"SETTS"_s));
  exec(u"INSERT INTO SETTS (CMPU) VALUES ('PC-1'), ('PC-2')"_s);
  EXPECT_TRUE(db.RecordsIsExist(u"SETTS"_s));
  EXPECT_EQ(db.RecordIsExist(u"SETTS"_s, u"CMPU"_s, u"pc-1"_s), 1);
  EXPECT_EQ(db.RecordIsExist(u"SETTS"_s, u"CMPU"_s, u"PC-3"_s), 0);
  exec(u"INSERT INTO NAIMS (NAIM_ID, NAIM) VALUES (4, 'a'), (5, 'b')"_s);
  EXPECT_EQ(db.RecordIsDelete(u"NAIMS"_s, u"NAIM_ID"_s, 4), 1);
  EXPECT_EQ(db.RecordIsDelete(u"NAIMS"_s, u"NAIM_ID"_s, 4), 0);
  EXPECT_EQ(db.RecordDeleteByVal(u"SETTS"_s, u"CMPU"_s, u"PC-2"_s), 1);
  EXPECT_EQ(column(u"SELECT CMPU FROM SETTS"_s), QStringList{u"PC-1"_s});
}

TEST_F(GenericOps, ExtractFromFieldListsDistinctValuesWithoutNulls) {
  exec(u"INSERT INTO FIRMS (FIRM) VALUES ('B'), (NULL), (''), ('A'), ('b')"_s);
  EXPECT_EQ(db.ExtractFromField(u"FIRMS"_s, u"FIRM"_s), (QStringList{u""_s, u"A"_s, u"B"_s}));
  EXPECT_EQ(db.ExtractFromField(u"FIRMS"_s, u"FIRM"_s, u"FIRM_ID"_s),
            (QStringList{u"B"_s, u""_s, u"A"_s, u"b"_s}));
  EXPECT_EQ(db.ExtractFromField(u"FIRMS"_s, u"FIRM"_s, QString(), u"FIRM"_s, u"a"_s), QStringList{u"A"_s});
  EXPECT_EQ(db.ExtractFromField(u"FIRMS"_s, u"FIRM"_s, QString(), u"FIRM"_s, QString()).size(), 3)
      << "a condition needs both its column and its value";
  EXPECT_EQ(db.ExtractFromField(u"JOBS"_s, u"JOB4"_s), QStringList{QString()}) << "no value: one empty text";
  exec(u"INSERT INTO JOBS (JOB4) VALUES (NULL)"_s);
  EXPECT_EQ(db.ExtractFromField(u"JOBS"_s, u"JOB4"_s), QStringList{QString()});
  EXPECT_EQ(db.ExtractFromField(u"USERS"_s, u"LOGIN"_s, QString(), QString(), QString(), true),
            QStringList{QString()});
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GenericOps, ExtractWorkersListsTheMarkedSurnames) {
  exec(
      u"INSERT INTO USERS (LOGIN, LAST_NAME, WORKER) VALUES ('a', 'Петров', 1), ('b', 'Иванов', -1), "
      u"('c', 'Сидоров', 0), ('d', '', 1), ('e', NULL, 1), ('f', 'ПЕТРОВ', 1)"_s);
  EXPECT_EQ(db.ExtractWorkers(), (QStringList{u"Иванов"_s, u"Петров"_s}));
  exec(u"ALTER TABLE USERS DROP COLUMN WORKER"_s);
  EXPECT_EQ(db.ExtractWorkers(), QStringList{QString()});
  EXPECT_TRUE(messages.texts().isEmpty()) << "a missing column is no failure";
}

TEST_F(GenericOps, TextFromDBWidthCrLfPutsTheStoredBreaksBack) {
  struct Case {
    QString stored, positions, restored;
  } cases[] = {
      {u"AB CD"_s, u""_s, u"AB CD"_s},
      {u"AB CD"_s, u"3"_s, u"AB\r\nCD"_s},
      {u"AB CD"_s, u"3,"_s, u"AB\r\nCD"_s},
      {u"AB CD"_s, u"3,7"_s, u"AB\r\nCD\r\n"_s},  // the second position lies beyond the text
      {u"AB CD EF"_s, u"3,7"_s, u"AB\r\nCD\r\nEF"_s},
      {u"AB CD EF GH"_s, u"3,7,11"_s, u"AB\r\nCD\r\nEF\r\nGH"_s},  // every stored position is used
      {u"Втулка  распорная"_s, u"7"_s, u"Втулка\r\nраспорная"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.stored + u" / "_s + c.positions).toStdString());
    exec(u"DELETE FROM MATES"_s);
    exec(u"INSERT INTO MATES (MATE_ID, MATE, CAD) VALUES (12, :m, :p)"_s,
         {{u":m"_s, c.stored}, {u":p"_s, c.positions}});
    qint64 rid = 0;
    EXPECT_EQ(db.TextFromDBWidthCrLf(u"MATES"_s, u"MATE"_s, u"CAD"_s, c.stored, rid), c.restored);
    EXPECT_EQ(rid, 12);
  }
  qint64 rid = 33;
  EXPECT_EQ(db.TextFromDBWidthCrLf(u"MATES"_s, u"MATE"_s, u"CAD"_s, u"нет такого"_s, rid), u"нет такого"_s);
  EXPECT_EQ(rid, 33);
  // A damaged list: the message, and the text as far as it was restored.
  exec(u"UPDATE MATES SET CAD = '7,x'"_s);
  EXPECT_EQ(db.TextFromDBWidthCrLf(u"MATES"_s, u"MATE"_s, u"CAD"_s, u"Втулка  распорная"_s, rid),
            u"Втулка\r\nраспорная"_s);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"TextFromDBWidthCrLf: "_s));
}

TEST_F(GenericOps, MultiLineTextsAndTheirPositions) {
  QString text, positions;
  clsDesiDocDB::MultiLineToNumCrLf(u"AB\r\nCD\r\nEF"_s, text, positions);
  EXPECT_EQ(text, u"AB CD EF"_s);
  EXPECT_EQ(positions, u"3,7"_s);
  EXPECT_EQ(clsDesiDocDB::NumCrLfToMultiLine(text, positions), u"AB\r\nCD\r\nEF"_s);
  clsDesiDocDB::MultiLineToNumCrLf(u"одна строка"_s, text, positions);
  EXPECT_EQ(text, u"одна строка"_s);
  EXPECT_TRUE(positions.isEmpty());
  clsDesiDocDB::MultiLineToNumCrLf(QString(), text, positions);
  EXPECT_TRUE(text.isEmpty() && positions.isEmpty());
  EXPECT_EQ(clsDesiDocDB::NumCrLfToMultiLine(u"AB CD"_s, QString()), u"AB CD"_s);
  EXPECT_EQ(clsDesiDocDB::TimeStamp().size(), 14);
  EXPECT_EQ(clsDesiDocDB::StringRepeat(2, u"\r\n"_s), u"\r\r"_s);
  EXPECT_EQ(clsDesiDocDB::StringRepeat(0, u"ab"_s), QString());
}

// Records what the catalogue side is asked to learn.
class RecordingLoaders : public NoCatalogueLoaders {
 public:
  qint64 MaskToDB(clsDesiDocDB& db, const QString& str, const QString& fldBR) override {
    learned << fldBR + u':' + str;
    EXPECT_NE(db.Connection(), nullptr) << "learned inside the operation's bracket";
    return 1;
  }
  QStringList learned;
};

TEST_F(GenericOps, RecordInToDBWritesByTextOrById) {
  auto loaders = std::make_shared<RecordingLoaders>();
  db.SetCatalogueLoaders(loaders);
  exec(u"INSERT INTO NAIMS (NAIM_ID, NAIM, SP) VALUES (5, 'Корпус прибора', '')"_s);

  qint64 rid = 0;  // by text: the row holding the text gets the positions
  EXPECT_EQ(db.RecordInToDB(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, u"Корпус\r\nприбора"_s, rid), 1);
  EXPECT_EQ(rid, 5);
  EXPECT_EQ(column(u"SELECT NAIM_ID || ':' || NAIM || ':' || SP FROM NAIMS"_s),
            QStringList{u"5:Корпус прибора:7"_s});

  rid = 0;  // a new text is inserted and its ID handed back
  EXPECT_EQ(db.RecordInToDB(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, u"Крышка"_s, rid), 1);
  EXPECT_GT(rid, 5);
  const qint64 lid = rid;

  // By ID: that row gets the new text.
  EXPECT_EQ(db.RecordInToDB(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, u"Крышка\r\nверхняя"_s, rid), 1);
  EXPECT_EQ(rid, lid);
  EXPECT_EQ(
      scalar(u"SELECT NAIM || ':' || SP FROM NAIMS WHERE NAIM_ID = :id"_s, {{u":id"_s, lid}}).toString(),
      u"Крышка верхняя:7"_s);

  // An empty text deletes the row of that ID; rid stays.
  EXPECT_EQ(db.RecordInToDB(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, QString(), rid), 1);
  EXPECT_EQ(rid, lid);
  EXPECT_EQ(scalar(u"SELECT count(*) FROM NAIMS"_s).toInt(), 1);
  EXPECT_EQ(loaders->learned,
            (QStringList{u"SP:Корпус\r\nприбора"_s, u"SP:Крышка"_s, u"SP:Крышка\r\nверхняя"_s, u"SP:"_s}));
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GenericOps, FieldUpdateChoosesRowsByIdOrValueButNeverByRawCondition) {
  exec(u"INSERT INTO PRCHS (PRCH_ID, PRCH) VALUES (1, 'Резистор'), (2, 'Конденсатор')"_s);
  EXPECT_EQ(db.FieldUpdate(u"PRCHS"_s, u"PRCHGR"_s, u"Резисторы"_s, u"PRCH_ID"_s, 1), 1);
  EXPECT_EQ(db.FieldUpdate(u"PRCHS"_s, u"PRCHGR"_s, u"Конденсаторы"_s, u"PRCH"_s, 0, u"КОНДЕНСАТОР"_s), 1);
  EXPECT_EQ(column(u"SELECT PRCHGR FROM PRCHS ORDER BY PRCH_ID"_s),
            (QStringList{u"Резисторы"_s, u"Конденсаторы"_s}));
  EXPECT_EQ(db.FieldUpdate(u"PRCHS"_s, u"PRCHGR"_s, u"x"_s, QString(), 0, u"1=1"_s), 0);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"FieldUpdate: "_s));
  EXPECT_EQ(column(u"SELECT PRCHGR FROM PRCHS ORDER BY PRCH_ID"_s),
            (QStringList{u"Резисторы"_s, u"Конденсаторы"_s}));
}

TEST_F(GenericOps, TextInToDBKeepsOneRowPerTextWithStamps) {
  EXPECT_EQ(db.TextInToDB(u"MATES"_s, u"MATE"_s, u"CAD"_s, QString(), u"1"_s, u"PC"_s, u"u"_s), -1);
  EXPECT_EQ(db.TextInToDB(u"MATES"_s, u"MATE"_s, u"CAD"_s, u"  \r\n "_s, u"1"_s, u"PC"_s, u"u"_s), -1);
  EXPECT_EQ(
      db.TextInToDB(u"MATES"_s, u"MATE"_s, u"CAD"_s, u" Лист\r\nБ-ПН-2 "_s, u"5"_s, u"PC-1"_s, u"ivanov"_s),
      1);
  EXPECT_EQ(
      column(u"SELECT MATE || '|' || CAD || '|' || CMPU || '|' || USR || '|' || length(NOW) FROM MATES"_s),
      QStringList{u"Лист Б-ПН-2|5|PC-1|ivanov|14"_s});
  EXPECT_EQ(
      db.TextInToDB(u"MATES"_s, u"MATE"_s, u"MATEAI"_s, u"Лист Б-ПН-2"_s, u"Steel"_s, u"PC-2"_s, QString()),
      1);
  EXPECT_EQ(column(u"SELECT MATE || '|' || CAD || '|' || MATEAI || '|' || CMPU || '|' || USR FROM MATES"_s),
            QStringList{u"Лист Б-ПН-2|5|Steel|PC-2|"_s});
}

TEST_F(GenericOps, TextInToDBKeepsTheOldestOfDuplicatesAndUpdatesIt) {
  exec(
      u"INSERT INTO NAIMS (NAIM_ID, NAIM, CAD) VALUES (9, 'Винт', '1'), (4, 'ВИНТ', '2'), (6, 'винт', '3'), "
      u"(5, 'Гайка', '')"_s);
  EXPECT_EQ(db.TextInToDB(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, u"Винт"_s, u"8"_s, QString(), QString()), 1);
  EXPECT_EQ(column(u"SELECT NAIM_ID || ':' || NAIM || ':' || CAD FROM NAIMS ORDER BY NAIM_ID"_s),
            (QStringList{u"4:ВИНТ:8"_s, u"5:Гайка:"_s}));
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(GenericOps, MaxCounterValueAndIds) {
  EXPECT_EQ(db.MaxCounterValue(u"DOCUS"_s, u"DOCU_ID"_s), -1) << "empty: the first new ID is 0";
  exec(u"INSERT INTO DOCUS (DOCU_ID, OBOZ) VALUES (0, 'А')"_s);
  EXPECT_EQ(db.MaxCounterValue(u"DOCUS"_s, u"DOCU_ID"_s), -1) << "a highest value of 0 counts as none";
  exec(u"INSERT INTO DOCUS (DOCU_ID, OBOZ) VALUES (41, 'Б')"_s);
  EXPECT_EQ(db.MaxCounterValue(u"DOCUS"_s, u"DOCU_ID"_s), 41);
  // A key written explicitly stays as written; the database continues after it.
  exec(u"INSERT INTO DOCUS (OBOZ) VALUES ('В')"_s);
  EXPECT_EQ(db.IDFromDB(u"DOCUS"_s, u"DOCU_ID"_s, u"OBOZ"_s, u"в"_s), 42);
  EXPECT_EQ(db.IDFromDB(u"DOCUS"_s, u"DOCU_ID"_s, u"OBOZ"_s, u"Г"_s), -1);
  EXPECT_EQ(db.IDFromDB(u"DOCUS"_s, u"DOCU_ID"_s, u"OBOZ"_s, QString()), -1);
  // A clash of keys is a failure the writer reports.
  EXPECT_THROW(exec(u"INSERT INTO DOCUS (DOCU_ID, OBOZ) VALUES (41, 'Д')"_s), platform::Error);
}

TEST_F(GenericOps, SchemaUpkeepAddsOnlyTheKnownColumns) {
  EXPECT_TRUE(db.TableIsExist(u"tdocs"_s));
  EXPECT_FALSE(db.TableIsExist(u"TDOCS; DROP TABLE TDOCS"_s));
  EXPECT_FALSE(db.TableIsExist(u"TTS_OLD"_s));
  EXPECT_TRUE(db.ColumnIsExist(u"PRCHS"_s, u"prchgr"_s));
  exec(u"ALTER TABLE PRCHS DROP COLUMN PRCHGR"_s);
  exec(u"ALTER TABLE MATES DROP COLUMN MATEGR"_s);
  EXPECT_FALSE(db.ColumnIsExist(u"PRCHS"_s, u"PRCHGR"_s)) << "without a type: only a test";
  EXPECT_FALSE(db.ColumnIsExist(u"PRCHS"_s, u"PRCHGR"_s));
  EXPECT_TRUE(db.ColumnIsExist(u"PRCHS"_s, u"PRCHGR"_s, u"CHAR(250)"_s));
  EXPECT_TRUE(db.ColumnIsExist(u"MATES"_s, u"MATEGR"_s, u"CHAR(50)"_s));
  EXPECT_EQ(scalar(u"SELECT type FROM pragma_table_info('MATES') WHERE name = 'MATEGR'"_s).toString(),
            u"CHAR(50)"_s);
  // The added column compares ignoring case like the others.
  exec(u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES ('Резистор', 'Резисторы')"_s);
  EXPECT_EQ(db.RecordsCount(u"PRCHS"_s, u"PRCHGR"_s, u"РЕЗИСТОРЫ"_s), 1);
  EXPECT_TRUE(messages.texts().isEmpty());

  // Anything else is refused with the member's message.
  EXPECT_FALSE(db.ColumnIsExist(u"PRCHS"_s, u"EVIL"_s, u"CHAR(10); DROP TABLE PRCHS"_s));
  ASSERT_GE(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"ColumnIsExist: "_s));
  EXPECT_TRUE(db.TableIsExist(u"PRCHS"_s));

  exec(u"ALTER TABLE TDOCS DROP COLUMN OSNA"_s);
  EXPECT_TRUE(db.FieldAdd(u"TDOCS"_s, u"OSNA"_s));
  EXPECT_TRUE(db.ColumnIsExist(u"TDOCS"_s, u"OSNA"_s));
  EXPECT_TRUE(db.FieldAdd(u"TDOCS"_s, u"OSNA"_s)) << "already there";
}

TEST_F(GenericOps, FailuresAreReportedInTheMembersOwnForms) {
  struct Case {
    const char* name;
    std::function<qint64()> run;
    qint64 failure;
    QString prefix;
  } cases[] = {
      {"RecordsCount names what it counted",
       [&] { return db.RecordsCount(u"NOTABLE"_s, u"NAIM"_s, u"Болт"_s); }, -1,
       u"RecordsCount: Таблица \"NOTABLE\" не входит в схему базы данных"_s},
      {"RecordDeleteByVal", [&] { return db.RecordDeleteByVal(u"NAIMS"_s, u"NOCOLUMN"_s, u"x"_s); }, -1,
       u"RecordDeleteByVal: \r\r"_s},
      {"TextInToDB", [&] { return db.TextInToDB(u"NAIMS"_s, u"NAIM"_s, u"NOCOLUMN"_s, u"x"_s, {}, {}, {}); },
       -1, u"TextInToDB:\r\r"_s},
      {"RecordIsExist", [&] { return db.RecordIsExist(u"NAIMS"_s, u"NAIM; DROP"_s, u"x"_s); }, -1,
       u"RecordIsExist: "_s},
      {"AttrToDB", [&] { return db.AttrToDB(u"DRAW"_s, u"ABBR"_s, u"x"_s); }, 0, u"AttrToDB: "_s},
      {"IDFromDB", [&] { return db.IDFromDB(u"NAIMS"_s, u"NOID"_s, u"NAIM"_s, u"x"_s); }, -1,
       u"IDFromDB: "_s},
      {"MaxCounterValue", [&] { return db.MaxCounterValue(u"NAIMS"_s, u"X"_s); }, -1, u"MaxCounterValue: "_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    EXPECT_EQ(c.run(), c.failure);
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).startsWith(c.prefix)) << messages.texts().at(0).toStdString();
  }
  // RecordsCount: the description, then the table, the first column and the first value.
  messages.clear();
  db.RecordsCount(u"NOTABLE"_s, u"NAIM"_s, u"Болт"_s);
  EXPECT_TRUE(messages.texts().value(0).endsWith(u"NOTABLENAIMБолт"_s));
}

TEST(GenericOpsWithoutDatabase, EveryOperationReturnsItsNoConnectionValueSilently) {
  dbtest::RecordedMessages messages;
  QTemporaryDir root(testsupport::sandboxDir() + u"/nodb-XXXXXX"_s);
  clsDesiDocDB db;
  db.ThisAppPath(root.path());
  qint64 rid = 3;
  EXPECT_EQ(db.RecordsCount(u"NAIMS"_s, u"NAIM"_s, u"a"_s, {}, {}, {}, {}, rid), -1);
  EXPECT_EQ(db.RecordIsDelete(u"NAIMS"_s, u"NAIM_ID"_s, 1), -1);
  EXPECT_EQ(db.RecordDeleteByVal(u"NAIMS"_s, u"NAIM"_s, u"a"_s), -1);
  EXPECT_EQ(db.RecordIsExist(u"NAIMS"_s, u"NAIM"_s, u"a"_s), -1);
  EXPECT_FALSE(db.RecordsIsExist(u"NAIMS"_s));
  EXPECT_EQ(db.ExtractFromField(u"NAIMS"_s, u"NAIM"_s), QStringList{QString()});
  EXPECT_EQ(db.ExtractWorkers(), QStringList{QString()});
  EXPECT_EQ(db.TextFromDBWidthCrLf(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, u"t"_s, rid), u"t"_s);
  EXPECT_EQ(db.RecordInToDB(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, u"t"_s, rid), -1);
  EXPECT_EQ(db.AttrToDB(u"PROJS"_s, u"PROJ"_s, u"t"_s), 0);
  EXPECT_EQ(db.FieldUpdate(u"PRCHS"_s, u"PRCHGR"_s, u"g"_s, u"PRCH_ID"_s, 1), 0);
  EXPECT_EQ(db.TextInToDB(u"NAIMS"_s, u"NAIM"_s, u"CAD"_s, u"t"_s, {}, {}, {}), -1);
  EXPECT_FALSE(db.TableIsExist(u"NAIMS"_s));
  EXPECT_FALSE(db.ColumnIsExist(u"NAIMS"_s, u"NAIM"_s));
  EXPECT_FALSE(db.FieldAdd(u"TDOCS"_s, u"OSNA"_s));
  EXPECT_EQ(db.IDFromDB(u"NAIMS"_s, u"NAIM_ID"_s, u"NAIM"_s, u"t"_s), -1);
  EXPECT_EQ(db.MaxCounterValue(u"DOCUS"_s, u"DOCU_ID"_s), -1);
  EXPECT_EQ(rid, 3);
  EXPECT_TRUE(messages.texts().isEmpty());
}

}  // namespace
