// The catalogues of item names, reference documents and products: the caches read at start-up,
// the lookups on them, and the write of one attribute that keeps table and cache together.

#include <gtest/gtest.h>

#include "database/CatalogueColumns.h"
#include "database/tests/DbTestSupport.h"
#include "frame/StdAbbrList.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

const QString kNone = u"•"_s;

class NamesProductsTest : public dbtest::DesiDocDBTest {
 protected:
  void SetUp() override {
    DesiDocDBTest::SetUp();
    exec(
        u"INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP) VALUES "
        u"('Резистор', 'Резисторы', 'Резисторы'), ('Вставка плавкая', 'Вставки плавкие', 'Вставки'), "
        u"('Шайба', '', 'Шайбы'), ('Блок', 'Блоки', ''), ('Блок питания', 'Блоки питания', 'Блоки'), "
        u"(NULL, 'Ничьи', ''), ('Конденсатор', 'Конденсаторы', ''), ('Конденсатор', 'Конденсаторы', '')"_s);
    exec(
        u"INSERT INTO PRODUCTS (PRODUCT, PROD_CODE, PROD_SAMPLE, PROD_SECT, PROD_SUPP, PROD_TECH, PROD_OPER) "
        u"VALUES ('АБВГ.468311.001', 'К', 'О', 'Р', 'Поставщик 1', 'Пайка', 'ТП-1')"_s);
    exec(
        u"INSERT INTO DOCUMS (DOCUM, SECT_VP, CODE_VP, SUPP_VP) VALUES "
        u"('ОЖО.467.093 ТУ', 'Резисторы', '1', 'Завод'), ('', 'пустой', '', '')"_s);
    startUpWithCatalogues();
  }

  bool write(const QString& key, int argument, const QString& value) {
    QString values[7] = {kNone, kNone, kNone, kNone, kNone, kNone, kNone};
    values[argument] = value;
    return db.SectCodeSuppTechOperToDB(key, values[0], values[1], values[2], values[3], values[4], values[5],
                                       values[6]);
  }
  // The value arguments in the order of SectCodeSuppTechOperToDB.
  enum Argument { SectVP, CodeVP, SuppPur, SuppDse, TechDse, OperPur, OperDse };

  static QStringList rowOf(const CacheTable& t, int r) {
    QStringList out;
    for (int c = 0; c < t.columns(); ++c) out << t(c, r);
    return out;
  }
};

TEST_F(NamesProductsTest, StartUpReadsNamesWithBothFormsDocumentsAndProductsByKey) {
  const auto& c = db.CatalogueCaches();
  // Distinct, ordered by the singular; no name without both forms.
  QStringList names;
  for (int r = 0; r < c.arrNaims.rows(); ++r) names << c.arrNaims(naims::kSingular, r);
  EXPECT_EQ(names, (QStringList{u"Блок"_s, u"Блок питания"_s, u"Вставка плавкая"_s, u"Конденсатор"_s,
                                u"Резистор"_s}));
  ASSERT_EQ(c.arrDocums.rows(), 1);
  EXPECT_EQ(rowOf(c.arrDocums, 0),
            (QStringList{u"ОЖО.467.093 ТУ"_s, u"Резисторы"_s, u"1"_s, u"Завод"_s, QString()}));
  ASSERT_EQ(c.arrProducts.rows(), 1);
  EXPECT_EQ(rowOf(c.arrProducts, 0), (QStringList{u"АБВГ.468311.001"_s, u"К"_s, u"О"_s, u"Р"_s,
                                                  u"Поставщик 1"_s, u"Пайка"_s, u"ТП-1"_s}));
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(NamesProductsTest, ALoaderThatFailsIsReportedAndStartUpGoesOn) {
  exec(u"DROP TABLE NAIMS"_s);
  exec(u"DROP TABLE DOCUMS"_s);
  startUpWithCatalogues();
  ASSERT_EQ(messages.texts().size(), 2);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"ExtractFromNAIMS: "_s))
      << messages.texts().at(0).toStdString();
  EXPECT_TRUE(messages.texts().at(1).startsWith(u"ExtractFromDOCUMS:\r\n"_s))
      << messages.texts().at(1).toStdString();
  EXPECT_EQ(db.CatalogueCaches().arrNaims.rows(), 0);
  EXPECT_EQ(db.CatalogueCaches().arrProducts.rows(), 1) << "the products are read all the same";
}

TEST_F(NamesProductsTest, NameFromNaimFindsTheLongestLeadingKindOfItem) {
  struct Case {
    QString text, singular, plural, section;
  } cases[] = {
      {u"резистор С2-23"_s, u"Резистор"_s, u"Резисторы"_s, u"Резисторы"_s},
      {u"Вставка плавкая ВП1-1 0,5 А"_s, u"Вставка плавкая"_s, u"Вставки плавкие"_s, u"Вставки"_s},
      {u"  Блок питания БП-5  "_s, u"Блок питания"_s, u"Блоки питания"_s, u"Блоки"_s},
      {u"Блок реле"_s, u"Блок"_s, u"Блоки"_s, u""_s},
      {u"Блоки питания"_s, u""_s, u""_s, u""_s},          // the plural is no singular
      {u"Резисторный блок"_s, u""_s, u""_s, u""_s},       // whole words only
      {u"Шайба 6 ГОСТ 11371-78"_s, u""_s, u""_s, u""_s},  // stored without a plural
      {u"   "_s, u""_s, u""_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QString plural = u"x"_s, section = u"x"_s;
    EXPECT_EQ(db.NameFromNaim(c.text, plural, section), c.singular);
    EXPECT_EQ(plural, c.plural);
    EXPECT_EQ(section, c.section);
  }
}

TEST_F(NamesProductsTest, DocumFromNaimTakesTheSingularFromTheNamesReadAtStartUp) {
  const QStringList saved = Commun::gStdAbbrList;
  Commun::gStdAbbrList = {u"ГОСТ"_s, u"ТУ"_s};
  QString naim = u"Конденсаторы К10-17б"_s;
  db.DocumFromNaim(naim);
  EXPECT_EQ(naim, u"Конденсатор К10-17б"_s);

  exec(u"DELETE FROM NAIMS"_s);
  startUpWithCatalogues();
  naim = u"Конденсаторы К10-17б"_s;
  db.DocumFromNaim(naim);
  EXPECT_EQ(naim, u"Конденсаторы К10-17б"_s);
  Commun::gStdAbbrList = saved;
}

TEST_F(NamesProductsTest, ProductsAreFoundExactlyAndWrittenIgnoringCase) {
  EXPECT_EQ(db.GetProductSupp(u"АБВГ.468311.001"_s), u"Поставщик 1"_s);
  EXPECT_EQ(db.GetProductTech(u"АБВГ.468311.001"_s), u"Пайка"_s);
  EXPECT_EQ(db.GetProductSupp(u"абвг.468311.001"_s), u""_s);
  EXPECT_EQ(db.GetProductSupp(u""_s), u""_s);

  EXPECT_TRUE(write(u"абвг.468311.001"_s, SuppDse, u"Поставщик 2"_s));
  EXPECT_EQ(column(u"SELECT PRODUCT || ' ' || PROD_SUPP FROM PRODUCTS"_s),
            QStringList{u"АБВГ.468311.001 Поставщик 2"_s});
  EXPECT_EQ(db.GetProductSupp(u"АБВГ.468311.001"_s), u"Поставщик 2"_s);

  // A new product: inserted, and the cache read anew finds it at once.
  EXPECT_TRUE(write(u"АБВГ.468311.002"_s, TechDse, u"Сварка"_s));
  EXPECT_EQ(db.GetProductTech(u"АБВГ.468311.002"_s), u"Сварка"_s);
  EXPECT_EQ(db.GetProductSupp(u"АБВГ.468311.001"_s), u"Поставщик 2"_s);

  EXPECT_TRUE(write(u"Изделие 'М'"_s, SuppDse, u"ООО \"Ромашка\""_s));
  EXPECT_EQ(column(u"SELECT PROD_SUPP FROM PRODUCTS WHERE PRODUCT = :k"_s, {{u":k"_s, u"Изделие 'М'"_s}}),
            QStringList{u"ООО \"Ромашка\""_s});
  EXPECT_EQ(db.GetProductSupp(u"Изделие 'М'"_s), u"ООО \"Ромашка\""_s);
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM PRODUCTS"_s).toInt(), 3);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(NamesProductsTest, EachArgumentWritesItsColumnTheFirstValueWins) {
  struct Case {
    Argument argument;
    QString check;  // the stored value, read back
  } cases[] = {
      {SectVP, u"SELECT SECT_VP FROM DOCUMS WHERE DOCUM = 'К-1'"_s},
      {SuppPur, u"SELECT SUPP_VP FROM DOCUMS WHERE DOCUM = 'К-1'"_s},
      {CodeVP, u"SELECT PROD_CODE FROM PRODUCTS WHERE PRODUCT = 'К-1'"_s},
      {OperDse, u"SELECT PROD_OPER FROM PRODUCTS WHERE PRODUCT = 'К-1'"_s},
      {OperPur, u"SELECT OPER_DOCS FROM PRCHS WHERE PRCH = 'К-1'"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.check.toStdString());
    EXPECT_TRUE(write(u"К-1"_s, c.argument, u"значение %1"_s.arg(int(c.argument))));
    EXPECT_EQ(column(c.check), QStringList{u"значение %1"_s.arg(int(c.argument))});
  }

  // Two writes of the operation documents of a purchased item: one row, the second value.
  EXPECT_TRUE(write(u"Реле РЭС-49"_s, OperPur, u"ТП-1"_s));
  EXPECT_TRUE(write(u"Реле РЭС-49"_s, OperPur, u"ТП-2"_s));
  EXPECT_EQ(column(u"SELECT OPER_DOCS FROM PRCHS WHERE PRCH = 'Реле РЭС-49'"_s), QStringList{u"ТП-2"_s});

  // Several values: the first in the order section, supplier of the register, code, ...
  EXPECT_TRUE(db.SectCodeSuppTechOperToDB(u"К-2"_s, kNone, u"код"_s, u"поставщик"_s, u"изготовитель"_s, kNone,
                                          kNone, kNone));
  EXPECT_EQ(column(u"SELECT SUPP_VP FROM DOCUMS WHERE DOCUM = 'К-2'"_s), QStringList{u"поставщик"_s});
  EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM PRODUCTS WHERE PRODUCT = 'К-2'"_s).toInt(), 0);
  const CacheTable& documents = db.CatalogueCaches().arrDocums;
  bool cached = false;
  for (int r = 0; r < documents.rows(); ++r)
    cached = cached || (documents(documents::kDocument, r) == u"К-2"_s &&
                        documents(documents::kSupplier, r) == u"поставщик"_s);
  EXPECT_TRUE(cached) << "the documents read anew after the insert";
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(NamesProductsTest, NothingToWriteGivesFalseWithoutAQuery) {
  exec(u"DROP TABLE PRODUCTS"_s);  // any query would fail with a message
  EXPECT_FALSE(db.SectCodeSuppTechOperToDB(u"К-1"_s, kNone, kNone, kNone, kNone, kNone, kNone, kNone));
  EXPECT_FALSE(write(u""_s, SuppDse, u"Поставщик"_s));
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();

  EXPECT_FALSE(write(u"К-1"_s, SuppDse, u"Поставщик"_s));
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"SectCodeSuppTechOperToDB: \r\r"_s))
      << messages.texts().at(0).toStdString();

  clsDesiDocDB none;
  EXPECT_FALSE(none.SectCodeSuppTechOperToDB(u"К-1"_s, kNone, kNone, kNone, u"П"_s, kNone, kNone, kNone));
  EXPECT_EQ(none.GetProductSupp(u"К-1"_s), u""_s);
  QString plural, section;
  EXPECT_EQ(none.NameFromNaim(u"Резистор"_s, plural, section), u""_s);
}

}  // namespace
