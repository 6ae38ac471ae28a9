// The catalogues of purchased items and materials: the picker's lists of standard items, other
// purchased items and materials with their order, the names a specification adds, and a record
// moved from one catalogue to the other.

#include <gtest/gtest.h>

#include "database/CatalogueColumns.h"
#include "database/tests/DbTestSupport.h"
#include "frame/Func.h"
#include "platform/db/Transaction.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

const QStringList kDefaultStd = u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS"_s.split(u',');
const QString kStandard = u"Стандартные изделия"_s;
const QString kOtherStandard = u"Другие стандартные изделия"_s;
const QString kOtherItems = u"Другие прочие изделия"_s;
const QString kOtherMaterials = u"Другие материалы"_s;

const QString kBoltM6x20 = u"Болт М6-6gx20 ГОСТ 7798-70"_s;
const QString kBoltM6x16 = u"Болт М6-6gx16 ГОСТ 7798-70"_s;
const QString kBoltM8 = u"Болт М8-6gx30 ГОСТ 15589-70"_s;
const QString kBoltM5 = u"Болт М5-6gx10 ГОСТ 1491-80"_s;
const QString kBoltHinged = u"Болт откидной ГОСТ"_s;
const QString kNut = u"Гайка М6-6Н ГОСТ 5915-70"_s;
const QString kPin = u"Шплинт 2х20 ГОСТ 397-79"_s;
const QString kWasher = u"Шайба 6 ГОСТ 11371-78"_s;
const QString kPowerUnit = u"Блок питания БП-12"_s;
const QString kResistor = u"Резистор С2-33Н-0,25-1 кОм"_s;

QStringList cells(const CacheTable& list, int c) {
  QStringList out;
  for (int r = 0; r < list.rows(); ++r) out << list(c, r);
  return out;
}

// A table of kinds as the picker keeps it: the singular names in column 0.
CacheTable kindsOf(const QStringList& kinds) {
  CacheTable t(2, int(kinds.size()));
  for (int r = 0; r < kinds.size(); ++r) t(0, r) = kinds.at(r);
  return t;
}

class ItemCataloguesTest : public dbtest::DesiDocDBTest {
 protected:
  void SetUp() override {
    DesiDocDBTest::SetUp();
    const struct {
      QString name;
      QVariant group;
    } items[] = {
        {kBoltM6x20, {}}, {kBoltM6x16, u""_s},         {kBoltM8, {}},
        {kBoltM5, {}},    {kBoltHinged, {}},           {kNut, {}},
        {kPin, {}},       {kWasher, u"Крепёж"_s},      {u"Заготовка вала ГОСТ 2590-2006"_s, {}},
        {kPowerUnit, {}}, {kResistor, u"Резисторы"_s},
    };
    for (const auto& item : items)
      exec(u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES (:n, :g)"_s,
           {{u":n"_s, item.name}, {u":g"_s, item.group}});
    const struct {
      QString name;
      QVariant group;
      QString unit;
      QVariant breaks;
    } materials[] = {
        {u"Клей БФ-2"_s, u""_s, u"кг"_s, {}},
        {u"Лента ЛЭС"_s, {}, u"м"_s, {}},
        {u"Лента 50 мм"_s, u"Ткани"_s, u"м"_s, {}},
        {u"Лента 50% х/б"_s, u"Ткани"_s, u"м"_s, {}},
        {u"Припой ПОС 61"_s, u"   "_s, u"кг"_s, {}},
        {u"Тесьма киперная 20 мм"_s, u"Ткани"_s, u"м"_s, u"7"_s},
        {u"Эмаль 'Белая'"_s, u"Краски"_s, u"кг"_s, {}},
    };
    for (const auto& m : materials)
      exec(u"INSERT INTO MATES (MATE, MATEGR, UNIT, SP) VALUES (:n, :g, :u, :sp)"_s,
           {{u":n"_s, m.name}, {u":g"_s, m.group}, {u":u"_s, m.unit}, {u":sp"_s, m.breaks}});
    exec(u"INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Болт', 'Болты'), ('Гайка', 'Гайки')"_s);
    startUpWithCatalogues();
    messages.clear();
  }

  CacheTable items(bool standard, const QString& group, const QString& find,
                   const QStringList& abbreviations = kDefaultStd, const CacheTable& kinds = CacheTable()) {
    CacheTable list;
    db.StanPrchMateFromDB(u"PRCHS"_s, u"PRCH"_s, u"SP"_s, list, abbreviations, standard, group, find, kinds);
    return list;
  }
  CacheTable materials(const QString& group, const QString& find) {
    CacheTable list;
    db.StanPrchMateFromDB(u"MATES"_s, u"MATE"_s, u"SP"_s, list, kDefaultStd, false, group, find);
    return list;
  }
  void expectNoMessage() {
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
  }
  // Every column of every row of a table, in key order.
  QStringList snapshot(const QString& table) {
    platform::db::Connection c;
    c.open(file);
    QStringList out;
    for (auto rs = c.openRecordset(u"SELECT * FROM "_s + table + u" ORDER BY 1"_s); !rs.eof();
         rs.moveNext()) {
      QStringList row;
      for (int i = 0; i < rs.fieldCount(); ++i)
        row << (rs.field(i).isNull() ? u"<null>"_s : rs.field(i).text());
      out << row.join(u'|');
    }
    return out;
  }
};

TEST_F(ItemCataloguesTest, PurchasedItemsByGroupKindAndSearch) {
  const QStringList bolts{kBoltHinged, kBoltM5, kBoltM6x16, kBoltM6x20, kBoltM8};
  const QStringList allByName{kPowerUnit, kBoltM5, kBoltM6x16, kBoltM6x20, kBoltM8, kBoltHinged, kNut, kPin};
  const QStringList none{QString()};
  struct Case {
    const char* name;
    bool standard;
    QString group, find;
    QStringList abbreviations;
    QStringList kinds;
    QStringList names;
    QStringList groups;  // empty: every row's group empty
  } cases[] = {
      // Runs of one kind keep their order; in a run the standard's number sorts by value, an item
      // without a known standard first; the split pin, of no kind, stays last.
      {"all standard items", true, kStandard, u""_s, kDefaultStd, {}, bolts + QStringList{kNut, kPin}, {}},
      {"kind and search", true, u"Болт"_s, u"М6"_s, kDefaultStd, {}, {kBoltM6x16, kBoltM6x20}, {}},
      {"other standard items",
       true,
       kOtherStandard,
       u""_s,
       kDefaultStd,
       {u"Болт"_s, u"Винт"_s, QString(), u"Гайка"_s, u"Шайба"_s},
       {kPin},
       {}},
      {"any group of standard items", true, u""_s, u"Шайба"_s, kDefaultStd, {}, {kWasher}, {}},
      {"other items", false, kOtherItems, u""_s, kDefaultStd, {}, {kPowerUnit}, {kOtherItems}},
      {"a group of items", false, u"Резисторы"_s, u""_s, kDefaultStd, {}, {kResistor}, {u"Резисторы"_s}},
      {"a blank is never listed", false, u""_s, u"Загот"_s, kDefaultStd, {}, none, {}},
      {"nor as a standard item", true, u""_s, u"вала"_s, kDefaultStd, {}, none, {}},
      // "ОСТ" after "Г" is no abbreviation: every item of the empty group is an other item.
      {"only ОСТ, other items",
       false,
       kOtherItems,
       u""_s,
       {u"ОСТ"_s},
       {},
       allByName,
       QStringList(allByName.size(), kOtherItems)},
      {"only ОСТ, standard items", true, kStandard, u""_s, {u"ОСТ"_s}, {}, none, {}},
      {"no abbreviation, other items",
       false,
       kOtherItems,
       u""_s,
       {u""_s, u"ГОСТ"_s},
       {},
       allByName,
       QStringList(allByName.size(), kOtherItems)},
      {"no abbreviation, standard items", true, kStandard, u""_s, {u""_s, u"ГОСТ"_s}, {}, none, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CacheTable list = items(c.standard, c.group, c.find, c.abbreviations, kindsOf(c.kinds));
    EXPECT_EQ(list.columns(), itemlist::kColumns);
    EXPECT_EQ(cells(list, itemlist::kName), c.names);
    EXPECT_EQ(cells(list, itemlist::kGroup),
              c.groups.isEmpty() ? QStringList(list.rows(), QString()) : c.groups);
    EXPECT_EQ(cells(list, itemlist::kUnit), QStringList(list.rows(), QString()));
  }
  expectNoMessage();
}

TEST_F(ItemCataloguesTest, EveryColumnOfARecord) {
  exec(
      u"UPDATE PRCHS SET FAVOUR = -1, REST_LIST = 'Р', REMARK = 'Заметка', PATH = '/lib/bp.pdf', "
      u"SP = '13' WHERE PRCH = :n"_s,
      {{u":n"_s, kPowerUnit}});
  const QString id =
      scalar(u"SELECT PRCH_ID FROM PRCHS WHERE PRCH = :n"_s, {{u":n"_s, kPowerUnit}}).toString();
  const CacheTable list = items(false, kOtherItems, u"питания"_s);
  ASSERT_EQ(list.rows(), 1);
  QStringList row;
  for (int c = 0; c < list.columns(); ++c) row << list(c, 0);
  EXPECT_EQ(row, (QStringList{id, kOtherItems, kPowerUnit, u"Блок питания\r\nБП-12"_s, QString(),
                              clsFunc().StringForCompare(kPowerUnit), u"True"_s, u"Р"_s, u"Заметка"_s,
                              u"/lib/bp.pdf"_s}));
  EXPECT_EQ(items(false, u"Резисторы"_s, u""_s)(itemlist::kFavour, 0), u"False"_s);
  expectNoMessage();
}

TEST_F(ItemCataloguesTest, MaterialsByGroupAndSearch) {
  struct Case {
    const char* name;
    QString group, find;
    QStringList names, groups, units;
  } cases[] = {
      {"other materials",
       kOtherMaterials,
       u""_s,
       {u"Клей БФ-2"_s, u"Лента ЛЭС"_s},
       {kOtherMaterials, kOtherMaterials},
       {u"кг"_s, u"м"_s}},
      // A group of blanks is not the empty group, yet it reads as the other materials.
      {"search in every group", u""_s, u"Припой"_s, {u"Припой ПОС 61"_s}, {kOtherMaterials}, {u"кг"_s}},
      {"a percent sign is plain", u"Ткани"_s, u"50%"_s, {u"Лента 50% х/б"_s}, {u"Ткани"_s}, {u"м"_s}},
      {"an underscore is plain", u"Ткани"_s, u"50_"_s, {QString()}, {QString()}, {QString()}},
      {"an apostrophe is plain", u""_s, u"'Б"_s, {u"Эмаль 'Белая'"_s}, {u"Краски"_s}, {u"кг"_s}},
      {"letter case ignored", u"ткани"_s, u"ТЕСЬМА"_s, {u"Тесьма киперная 20 мм"_s}, {u"Ткани"_s}, {u"м"_s}},
      {"no match", u"Краски"_s, u"Лента"_s, {QString()}, {QString()}, {QString()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CacheTable list = materials(c.group, c.find);
    EXPECT_EQ(cells(list, itemlist::kName), c.names);
    EXPECT_EQ(cells(list, itemlist::kGroup), c.groups);
    EXPECT_EQ(cells(list, itemlist::kUnit), c.units);
  }
  const CacheTable ribbon = materials(u"Ткани"_s, u"Тесьма"_s);
  EXPECT_EQ(ribbon(itemlist::kNameLines, 0), u"Тесьма\r\nкиперная 20 мм"_s);
  const CacheTable empty = materials(u"Краски"_s, u"Лента"_s);
  EXPECT_EQ(cells(empty, itemlist::kId), QStringList{QString()}) << "one row of empty texts";
  expectNoMessage();
}

TEST_F(ItemCataloguesTest, WithoutDatabaseTheListIsItsEmptyStartRows) {
  clsDesiDocDB none;
  CacheTable list;
  none.StanPrchMateFromDB(u"MATES"_s, u"MATE"_s, u"SP"_s, list, kDefaultStd, false, u""_s, u""_s);
  EXPECT_EQ(list.columns(), 10);
  EXPECT_EQ(list.rows(), 5001);
  EXPECT_EQ(list, CacheTable(10, 5001));
  expectNoMessage();
}

TEST_F(ItemCataloguesTest, ALongGroupIsListedWhole) {
  {
    platform::db::Connection c;
    c.open(file);
    platform::db::Transaction tx(c);
    for (int i = 12000; i >= 1; --i)
      c.execute(u"INSERT INTO PRCHS (PRCH, PRCHGR) VALUES (:n, 'Разъёмы')"_s,
                {{u":n"_s, u"Разъём РС%1"_s.arg(i, 5, 10, QChar(u'0'))}});
    tx.commit();
  }
  const CacheTable list = items(false, u"Разъёмы"_s, u""_s);
  ASSERT_EQ(list.rows(), 12000);
  for (int r = 0; r < list.rows(); ++r)
    ASSERT_EQ(list(itemlist::kName, r), u"Разъём РС%1"_s.arg(r + 1, 5, 10, QChar(u'0'))) << "row " << r;
  expectNoMessage();
}

TEST_F(ItemCataloguesTest, ATableOfNoItemsIsRefused) {
  CacheTable list;
  db.StanPrchMateFromDB(u"DOCUS"_s, u"OBOZ"_s, u"SP"_s, list, kDefaultStd, false, u""_s, u""_s);
  EXPECT_EQ(list, CacheTable(10, 5001));
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"StanPrchMateFromDB: "_s))
      << messages.texts().at(0).toStdString();
}

TEST(HaveAbbrStd, FindsAnAbbreviationAfterABlankOrADash) {
  struct Case {
    QString name;
    QStringList abbreviations;
    bool found;
  } cases[] = {
      {u"Винт М4-ОСТ 1 31502-80"_s, {u"ОСТ"_s}, true},
      {u"Болт М6-6gx20 ГОСТ 7798-70"_s, {u"ОСТ"_s}, false},
      {u"ГОСТ 7798-70 Болт"_s, {u"ГОСТ"_s}, false},
      {u"Болт М6-6gx20 ГОСТ 7798-70"_s, {u""_s, u"ГОСТ"_s}, false},
      {u"Болт М6-6gx20 ГОСТ 7798-70"_s, {}, false},
      {u"Болт М6-6gx20 гост 7798-70"_s, {u"ГОСТ"_s}, false},
      {u"Болт М6-6gx20 ГОСТ 7798-70"_s, {u"ISO"_s, u"ГОСТ"_s}, true},
      // A trailing comma of the setting leaves an empty last entry: it finds nothing.
      {u"Блок питания БП-12"_s, {u"ГОСТ"_s, u""_s}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString() + " / " + c.abbreviations.join(u',').toStdString());
    EXPECT_EQ(clsDesiDocDB::HaveAbbrStd(c.name, c.abbreviations), c.found);
  }
}

TEST_F(ItemCataloguesTest, PrchMateToDBAddsWhatTheCataloguesLack) {
  const QStringList prchsBefore = snapshot(u"PRCHS"_s), matesBefore = snapshot(u"MATES"_s);
  EXPECT_EQ(db.PrchMateToDB({kBoltM6x20, u"Блок питания\r\nБП-24"_s}, {u"Лента ЛЭС"_s, u"Флюс ФКСп"_s}), 4);
  EXPECT_EQ(snapshot(u"PRCHS"_s).mid(0, prchsBefore.size()), prchsBefore) << "present records unchanged";
  EXPECT_EQ(snapshot(u"MATES"_s).mid(0, matesBefore.size()), matesBefore);
  EXPECT_EQ(column(u"SELECT PRCH || '/' || SP FROM PRCHS WHERE PRCH_ID > 11"_s),
            QStringList{u"Блок питания БП-24/13"_s});
  EXPECT_EQ(
      column(u"SELECT MATE || '/' || SP || '/' || coalesce(MATEGR, '<null>') FROM MATES WHERE MATE_ID > 7"_s),
      QStringList{u"Флюс ФКСп//<null>"_s});

  exec(u"INSERT INTO MATES (MATE) VALUES ('Лента ЛЭС')"_s);
  struct Case {
    const char* name;
    QStringList purchased, materials;
    qint64 count;
  } cases[] = {
      {"letter case ignored", {u"болт м6-6gx20 гост 7798-70"_s}, {}, 1},
      {"a name held twice", {QString()}, {u"Лента ЛЭС"_s}, 1},
      {"an empty name is passed over", {kPin, QString(), kNut}, {}, 2},
      {"a first name empty", {QString(), u"Новое изделие"_s}, {QString()}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList prchs = snapshot(u"PRCHS"_s), mates = snapshot(u"MATES"_s);
    EXPECT_EQ(db.PrchMateToDB(c.purchased, c.materials), c.count);
    EXPECT_EQ(snapshot(u"PRCHS"_s), prchs) << "nothing added";
    EXPECT_EQ(snapshot(u"MATES"_s), mates);
  }
  expectNoMessage();
}

TEST_F(ItemCataloguesTest, PrchMateToDBWithNothingToWriteMakesNoConnection) {
  // A file that is no database shows a message on every attempt to open it.
  dbtest::writeFile(file, "not a database");
  EXPECT_EQ(db.PrchMateToDB({QString()}, {QString()}), 0);
  EXPECT_EQ(db.PrchMateToDB({}, {}), 0);
  expectNoMessage();
  EXPECT_EQ(db.PrchMateToDB({u"Изделие"_s}, {}), 0);
  EXPECT_EQ(messages.texts().size(), 1) << "the opening was tried";
}

TEST_F(ItemCataloguesTest, PrchMateToDBKeepsTheNamesBeforeAFailure) {
  exec(
      u"CREATE TRIGGER refuse BEFORE INSERT ON PRCHS WHEN NEW.PRCH = 'Второе' "
      u"BEGIN SELECT RAISE(ABORT, 'запись запрещена'); END"_s);
  EXPECT_EQ(db.PrchMateToDB({u"Первое"_s, u"Второе"_s, u"Третье"_s}, {u"Флюс ФКСп"_s}), 1);
  EXPECT_EQ(column(u"SELECT PRCH FROM PRCHS WHERE PRCH_ID > 11"_s), QStringList{u"Первое"_s});
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM MATES WHERE MATE = 'Флюс ФКСп'"_s).toInt(), 0);
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"PrchMateToDB: "_s)) << messages.texts().at(0).toStdString();
}

TEST_F(ItemCataloguesTest, PrchMateTransferMovesTheNameAlone) {
  qint64 removed = -5, id = -5;
  EXPECT_TRUE(db.PrchMateTransfer(kPowerUnit, u""_s, removed, id));
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(id, scalar(u"SELECT MATE_ID FROM MATES WHERE MATE = :n"_s, {{u":n"_s, kPowerUnit}}).toLongLong());
  EXPECT_EQ(column(u"SELECT MATE_ID || '|' || MATE || '|' || SP || '|' || coalesce(MATEGR, UNIT, REST_LIST, "
                   u"REMARK, PATH, '<null>') || '|' || FAVOUR FROM MATES WHERE MATE = :n"_s,
                   {{u":n"_s, kPowerUnit}}),
            QStringList{u"%1|%2||<null>|0"_s.arg(id).arg(kPowerUnit)});
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM PRCHS WHERE PRCH = :n"_s, {{u":n"_s, kPowerUnit}}).toInt(), 0);

  // And back, a name with an apostrophe.
  EXPECT_TRUE(db.PrchMateTransfer(u""_s, u"Эмаль 'Белая'"_s, removed, id));
  EXPECT_EQ(removed, 1);
  EXPECT_EQ(id, scalar(u"SELECT PRCH_ID FROM PRCHS WHERE PRCH = 'Эмаль ''Белая'''"_s).toLongLong());
  expectNoMessage();
}

TEST_F(ItemCataloguesTest, PrchMateTransferThatCannotMoveChangesNothing) {
  struct Case {
    const char* name;
    QString purchased, material;
    const char* trigger;  // made before the call
    qint64 removed;
    QStringList messages;  // each the start of a message, in order
  } cases[] = {
      {"both names", kPowerUnit, u"Клей БФ-2"_s, nullptr, 0, {}},
      {"no name", u""_s, u""_s, nullptr, 0, {}},
      {"a name the source lacks",
       u"Блок питания БП-99"_s,
       u""_s,
       nullptr,
       0,
       {u"Не могу удалить запись из таблицы PRCHS"_s}},
      {"the target refuses",
       kPowerUnit,
       u""_s,
       "CREATE TRIGGER refuse BEFORE INSERT ON MATES BEGIN SELECT RAISE(ABORT, 'запись запрещена'); END",
       1,
       {u"PrchMateToDB: "_s, u"Не могу добавить запись в таблицу MATES"_s}},
      {"the removal fails",
       kPowerUnit,
       u""_s,
       "CREATE TRIGGER keep BEFORE DELETE ON PRCHS BEGIN SELECT RAISE(ABORT, 'удаление запрещено'); END",
       -1,
       {u"RecordDeleteByVal: "_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.trigger) exec(QString::fromUtf8(c.trigger));
    const QStringList prchs = snapshot(u"PRCHS"_s), mates = snapshot(u"MATES"_s);
    messages.clear();
    qint64 removed = -5, id = -5;
    EXPECT_FALSE(db.PrchMateTransfer(c.purchased, c.material, removed, id));
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(id, -5);
    EXPECT_EQ(snapshot(u"PRCHS"_s), prchs);
    EXPECT_EQ(snapshot(u"MATES"_s), mates);
    ASSERT_EQ(messages.texts().size(), c.messages.size()) << messages.texts().join(u" | "_s).toStdString();
    for (int i = 0; i < c.messages.size(); ++i)
      EXPECT_TRUE(messages.texts().at(i).startsWith(c.messages.at(i)))
          << messages.texts().at(i).toStdString();
    exec(u"DROP TRIGGER IF EXISTS refuse"_s);
    exec(u"DROP TRIGGER IF EXISTS keep"_s);
  }
}

TEST_F(ItemCataloguesTest, AMissingGroupColumnTakesTheWidthOfWhicheverRunsFirst) {
  const auto groupType = [this] {
    return scalar(u"SELECT type FROM pragma_table_info('MATES') WHERE name = 'MATEGR'"_s).toString();
  };
  exec(u"ALTER TABLE MATES DROP COLUMN MATEGR"_s);
  EXPECT_EQ(db.PrchMateToDB({}, {u"Флюс ФКСп"_s}), 1);
  EXPECT_EQ(groupType(), u"CHAR(50)"_s);

  exec(u"ALTER TABLE MATES DROP COLUMN MATEGR"_s);
  EXPECT_EQ(cells(materials(kOtherMaterials, u"Флюс"_s), itemlist::kName), QStringList{u"Флюс ФКСп"_s});
  EXPECT_EQ(groupType(), u"CHAR(250)"_s);
  expectNoMessage();
}

}  // namespace
