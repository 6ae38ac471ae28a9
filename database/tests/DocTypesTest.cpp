// The catalogue of document types: reading, order by weight, the user's order, favourites, codes
// and names both ways, and the parser on the catalogue read at start-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "database/DocTypes.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;
namespace tdoc = database::tdoc;

namespace {

class DocTypesTest : public dbtest::DesiDocDBTest {
 protected:
  // A TDOCS row; a null text is stored as NULL.
  void addType(int id, const QString& tdoc, const QString& cdoc, const QString& wdoc, bool spds = false,
               const QString& sp = QString(), const QString& osna = QString(), bool favour = false) {
    auto orNull = [](const QString& s) { return s.isNull() ? QVariant() : QVariant(s); };
    exec(
        u"INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, WDOC, SPDS, SP, OSNA, FAVOUR, SDOC, NUMB) "
        u"VALUES (:id, :t, :c, :w, :spds, :sp, :osna, :fav, 'А4', '000')"_s,
        {{u":id"_s, id},
         {u":t"_s, orNull(tdoc)},
         {u":c"_s, orNull(cdoc)},
         {u":w"_s, wdoc},
         {u":spds"_s, spds ? 1 : 0},
         {u":sp"_s, orNull(sp)},
         {u":osna"_s, orNull(osna)},
         {u":fav"_s, favour ? 1 : 0}});
  }
  QStringList numbs() { return column(u"SELECT TDOC_ID || '=' || NUMB FROM TDOCS ORDER BY TDOC_ID"_s); }
};

TEST_F(DocTypesTest, CatalogueHoldsTheTypesInOrderOfWeightAsText) {
  addType(1, u"Сборочный чертеж"_s, u"СБ"_s, u"9"_s, false, QString(), QString(), true);
  addType(2, u"Схема электрическая принципиальная"_s, u"Э3"_s, u"10"_s, false, u"6"_s, u"20"_s);
  addType(3, u"Пояснительная записка"_s, u"ПЗ"_s, u"2"_s, false, u"14"_s);
  addType(4, u"Общие данные"_s, u"ОД"_s, u"1"_s, true);  // SPDS: not in the catalogue
  addType(5, u""_s, u"ХХ"_s, u"3"_s);                    // no name: not in the catalogue
  const CacheTable t = db.DocTypeFromDB();
  ASSERT_EQ(t.columns(), 14);
  ASSERT_EQ(t.rows(), 3);
  EXPECT_EQ(t(tdoc::kCode, 0), u"Э3"_s) << "\"10\" sorts before \"2\" and \"9\"";
  EXPECT_EQ(t(tdoc::kCode, 1), u"ПЗ"_s);
  EXPECT_EQ(t(tdoc::kCode, 2), u"СБ"_s);
  EXPECT_EQ(t(tdoc::kId, 0), u"2"_s);
  EXPECT_EQ(t(tdoc::kType, 0), u"Схема электрическая принципиальная"_s);
  EXPECT_EQ(t(tdoc::kTypeMultiLine, 0), u"Схема электрическая\r\nпринципиальная"_s) << "OSNA wins over SP";
  EXPECT_EQ(t(tdoc::kTypeMultiLine, 1), u"Пояснительная\r\nзаписка"_s) << "SP when OSNA is empty";
  EXPECT_EQ(t(tdoc::kTypeMultiLine, 2), u"Сборочный чертеж"_s);
  EXPECT_EQ(t(tdoc::kFormat, 0), u"А4"_s);
  EXPECT_EQ(t(tdoc::kNumb, 0), u"000"_s);
  EXPECT_EQ(t(tdoc::kWeight, 0), u"10"_s);
  EXPECT_EQ(t(tdoc::kFavour, 0), u"False"_s);
  EXPECT_EQ(t(tdoc::kFavour, 2), u"True"_s);
  for (int c : {1, 2, 3, 9}) EXPECT_EQ(t(c, 0), u""_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocTypesTest, TypeListTellsEqualNamesApartByTheirCodes) {
  addType(1, u"Перечень элементов"_s, u"ПЭ3"_s, u"1"_s);
  addType(2, u"Сборочный чертеж"_s, u"СБ"_s, u"2"_s);
  addType(3, u"Перечень элементов"_s, u"ПГ3"_s, u"3"_s);
  addType(4, QString(), u"ХХ"_s, u"4"_s);  // Null: left out
  addType(5, u""_s, u"ЮЮ"_s, u"5"_s);      // empty: an empty entry
  addType(6, u"Общие данные"_s, u"ОД"_s, u"6"_s, true);
  const QStringList list = db.DocTypeFromDB(u"TDOC"_s);
  EXPECT_EQ(list, (QStringList{u"Перечень элементов   ПЭ3"_s, u"Сборочный чертеж"_s,
                               u"Перечень элементов   ПГ3"_s, u""_s, u"Общие данные"_s}));
  EXPECT_EQ(db.DocumCodeByDocumType(list.at(2), u"СБ"_s), u"ПГ3"_s);
  EXPECT_EQ(db.DocTypeFromDB(u"CDOC"_s).size(), 6);
}

TEST_F(DocTypesTest, CodesAndNamesBothWays) {
  addType(1, u"Перечень элементов"_s, u"ПЭ3"_s, u"1"_s);
  addType(2, u"Перечень элементов"_s, u"ПГ3"_s, u"2"_s);
  addType(3, u"Опись альбома"_s, u"ОП"_s, u"3"_s);
  addType(4, u"Чертеж 'особый'"_s, u"О'Ч"_s, u"4"_s);
  addType(5, u"Документ с точкой"_s, u".Д"_s, u"5"_s);
  struct Case {
    QString type, current, code;
  } byType[] = {
      {u"Опись альбома"_s, u"СБ"_s, u"ОП"_s},
      {u"опись АЛЬБОМА"_s, u""_s, u"ОП"_s},
      {u"Перечень элементов"_s, u"ПЭ3"_s, u"ПЭ3"_s},  // ambiguous: the caller's code
      {u"Перечень элементов"_s, u""_s, u""_s},
      {u"Нет такого"_s, u"СБ"_s, u""_s},
      {u"Чертеж 'особый'"_s, u""_s, u"О'Ч"_s},  // an apostrophe is a character like any other
      {u"Что угодно   ХЮ "_s, u""_s, u"ХЮ"_s},  // the code after three blanks, no query
      {u""_s, u"СБ"_s, u""_s},
  };
  for (const Case& c : byType) {
    SCOPED_TRACE(c.type.toStdString());
    EXPECT_EQ(db.DocumCodeByDocumType(c.type, c.current), c.code);
  }
  struct Back {
    QString code, type;
  } byCode[] = {
      {u"ОП"_s, u"Опись альбома"_s},
      {u"ОП.2"_s, u"Опись альбома"_s},
      {u"оп"_s, u"Опись альбома"_s},
      {u"О'Ч"_s, u"Чертеж 'особый'"_s},
      {u".Д"_s, u"Документ с точкой"_s},
      {u"ЯЯ"_s, u""_s},
      {u""_s, u""_s},
  };
  for (const Back& c : byCode) {
    SCOPED_TRACE(c.code.toStdString());
    EXPECT_EQ(db.DocumTypeByDocumCode(c.code), c.type);
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST(DocTypesSort, SortsByWeightAsText) {
  std::mt19937 random(7);
  for (int n : {1, 2, 3, 5, 17, 64}) {
    CacheTable t(tdoc::kColumns, n);
    QStringList weights;
    for (int r = 0; r < n; ++r) {
      t(tdoc::kWeight, r) = QString::number(random() % 40);  // repeats on purpose
      t(tdoc::kId, r) = t(tdoc::kWeight, r) + u"#"_s;        // each row moves as a whole
      weights << t(tdoc::kWeight, r);
    }
    clsDesiDocDB::SortTDocByWeight(t, 0, n - 1);
    std::sort(weights.begin(), weights.end());
    for (int r = 0; r < n; ++r) {
      EXPECT_EQ(t(tdoc::kWeight, r), weights.at(r)) << n << " rows, row " << r;
      EXPECT_EQ(t(tdoc::kId, r), weights.at(r) + u"#"_s);
    }
  }
  CacheTable part(tdoc::kColumns, 4);
  const QStringList w{u"4"_s, u"3"_s, u"2"_s, u"1"_s};
  for (int r = 0; r < 4; ++r) part(tdoc::kWeight, r) = w.at(r);
  clsDesiDocDB::SortTDocByWeight(part, 1, 2);
  EXPECT_EQ(part(tdoc::kWeight, 0) + part(tdoc::kWeight, 1) + part(tdoc::kWeight, 2) + part(tdoc::kWeight, 3),
            u"4231"_s)
      << "only rows l..h move";
  CacheTable narrow(3, 2);
  EXPECT_THROW(clsDesiDocDB::SortTDocByWeight(narrow, 0, 1), platform::Error);
}

TEST(DocTypesSort, NumbTextHasThreeDigits) {
  EXPECT_EQ(tdoc::NumbText(0), u"000"_s);
  EXPECT_EQ(tdoc::NumbText(7), u"007"_s);
  EXPECT_EQ(tdoc::NumbText(42), u"042"_s);
  EXPECT_EQ(tdoc::NumbText(999), u"999"_s);
  EXPECT_EQ(tdoc::NumbText(1500), u"999"_s);
}

TEST_F(DocTypesTest, UserOrderOneTypeOrAllInTheOrderOfWeight) {
  addType(1, u"А"_s, u"А1"_s, u"9"_s);
  addType(2, u"Б"_s, u"Б1"_s, u"10"_s);
  addType(3, u"В"_s, u"В1"_s, u"2"_s);
  CacheTable unused;
  EXPECT_EQ(db.DocTypeShift(u"3"_s, u"005"_s, unused), 1);
  EXPECT_EQ(numbs(), (QStringList{u"1=000"_s, u"2=000"_s, u"3=005"_s}));

  CacheTable t = db.DocTypeFromDB();
  // The picker's copy may be in any order; the renumbering sorts it first.
  std::swap(t(tdoc::kId, 0), t(tdoc::kId, 2));
  std::swap(t(tdoc::kWeight, 0), t(tdoc::kWeight, 2));
  EXPECT_EQ(db.DocTypeShift(QString(), QString(), t), 3);
  EXPECT_EQ(numbs(), (QStringList{u"1=002"_s, u"2=000"_s, u"3=001"_s}));
  EXPECT_EQ(t(tdoc::kId, 0), u"2"_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocTypesTest, RenumberingIsWrittenWholeOrNotAtAll) {
  addType(1, u"А"_s, u"А1"_s, u"1"_s);
  addType(2, u"Б"_s, u"Б1"_s, u"2"_s);
  CacheTable t = db.DocTypeFromDB();
  t.resizeRows(3);
  t(tdoc::kId, 2) = u"не число"_s;
  t(tdoc::kWeight, 2) = u"3"_s;
  EXPECT_EQ(db.DocTypeShift(QString(), QString(), t), 0);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"DocTypeShift: "_s));
  EXPECT_EQ(numbs(), (QStringList{u"1=000"_s, u"2=000"_s})) << "the first two updates are undone";
}

TEST_F(DocTypesTest, FavouritesOfTypesItemsAndMaterials) {
  addType(1, u"Сборочный чертеж"_s, u"СБ"_s, u"1"_s);
  exec(u"INSERT INTO PRCHS (PRCH_ID, PRCH) VALUES (40000, 'Резистор')"_s);
  exec(u"INSERT INTO MATES (MATE_ID, MATE) VALUES (7, 'Сталь 45')"_s);
  EXPECT_EQ(db.FavourToDB(u"TDOCS"_s, u"1"_s, true), 1);
  EXPECT_EQ(db.DocTypeFromDB()(tdoc::kFavour, 0), u"True"_s);
  EXPECT_EQ(db.FavourToDB(u"TDOCS"_s, u"1"_s, false), 1);
  EXPECT_EQ(db.DocTypeFromDB()(tdoc::kFavour, 0), u"False"_s);
  EXPECT_EQ(db.FavourToDB(u"PRCHS"_s, u"40000"_s, true), 1) << "keys above 32767 too";
  EXPECT_EQ(scalar(u"SELECT FAVOUR FROM PRCHS WHERE PRCH_ID = 40000"_s).toInt(), 1);
  EXPECT_EQ(db.FavourToDB(u"mates"_s, u"7"_s, true), 1);
  EXPECT_EQ(db.FavourToDB(u"MATES"_s, u"8"_s, true), 0);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
  EXPECT_EQ(db.FavourToDB(u"DOCUS"_s, u"1"_s, true), -1);
  EXPECT_EQ(db.FavourToDB(u"TDOCS"_s, u"1 OR 1=1"_s, true), -1);
  ASSERT_EQ(messages.texts().size(), 2);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"FavourToDB: "_s));
}

TEST_F(DocTypesTest, EmptyCatalogueAndNoDatabaseGiveTheirResultWithoutAMessage) {
  const CacheTable empty = db.DocTypeFromDB();
  EXPECT_EQ(empty.columns(), 14);
  EXPECT_EQ(empty.rows(), 0);
  EXPECT_EQ(db.DocTypeFromDB(u"TDOC"_s), QStringList{QString()});

  clsDesiDocDB none;
  none.ThisAppPath(root.filePath(u"empty"_s));
  EXPECT_EQ(none.DocTypeFromDB(), CacheTable(14, 0));
  EXPECT_EQ(none.DocTypeFromDB(u"TDOC"_s), QStringList{QString()});
  CacheTable t(14, 1);
  EXPECT_EQ(none.DocTypeShift(QString(), QString(), t), 0);
  EXPECT_EQ(none.FavourToDB(u"TDOCS"_s, u"1"_s, true), -1);
  EXPECT_EQ(none.DocumCodeByDocumType(u"Сборочный чертеж"_s, u"СБ"_s), u""_s);
  EXPECT_EQ(none.DocumTypeByDocumCode(u"СБ"_s), u""_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocTypesTest, OsnaIsAddedToAnOlderFile) {
  exec(u"ALTER TABLE TDOCS DROP COLUMN OSNA"_s);
  exec(
      u"INSERT INTO TDOCS (TDOC_ID, TDOC, CDOC, WDOC, SP) VALUES (1, 'Сборочный чертеж', 'СБ', '1', '10')"_s);
  const CacheTable t = db.DocTypeFromDB();
  ASSERT_EQ(t.rows(), 1);
  EXPECT_EQ(t(tdoc::kTypeMultiLine, 0), u"Сборочный\r\nчертеж"_s);
  EXPECT_TRUE(column(u"SELECT name FROM pragma_table_info('TDOCS')"_s).contains(u"OSNA"_s));
}

}  // namespace
