// The catalogues read at start-up and the services the frame's helpers take from them: the parser
// on the sample database, the document references of names, and the helpers of the frame that
// call back into the database object.

#include <gtest/gtest.h>

#include "database/CatalogueServicesImpl.h"
#include "database/DocTypes.h"
#include "database/ReferenceCatalogueLoaders.h"
#include "database/tests/DbTestSupport.h"
#include "frame/CommunText.h"
#include "frame/Func.h"
#include "frame/StdAbbrList.h"

using namespace Qt::StringLiterals;

namespace {

// The sample database beside the program, read at start-up with the reference catalogues.
class SampleCataloguesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    database::MakeDatabase(root.filePath(u"BAZA.sqlite"_s), database::DatabaseContent::Sample, true);
    db.SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    db.ThisAppPath(root.path());
  }

  dbtest::RecordedMessages messages;
  QTemporaryDir root{testsupport::sandboxDir() + u"/catalogues-XXXXXX"_s};
  clsDesiDocDB db;
};

TEST_F(SampleCataloguesTest, StartUpReadsTheDocumentTypesForTheParser) {
  const CacheTable& types = db.CatalogueCaches().arrTDocDB;
  ASSERT_GT(types.rows(), 50);
  for (int r = 1; r < types.rows(); ++r)
    EXPECT_LE(types(database::tdoc::kWeight, r - 1), types(database::tdoc::kWeight, r));

  QString prod, code, one, multi, naimen, withSpace, izme, izmRnd, list;
  EXPECT_EQ(db.ObozFromString(u"АБВГ.468332.001ЭЗ(3) Блок питания"_s, prod, code, one, multi, naimen,
                              withSpace, izme, izmRnd, list, true),
            u"АБВГ.468332.001ЭЗ"_s);
  EXPECT_EQ(code, u"ЭЗ"_s);
  EXPECT_EQ(one, u"Схема электрическая принципиальная"_s);
  EXPECT_EQ(multi, u"Схема электрическая\r\nпринципиальная"_s) << "the breaks of the title block";
  EXPECT_EQ(naimen, u"Блок питания"_s);
  EXPECT_EQ(izmRnd, u"(3)"_s);
  EXPECT_EQ(withSpace, u"АБВГ.468332.001 ЭЗ"_s);

  QString c, o, m;
  EXPECT_TRUE(db.ThisDocCode(u"ПЭ3"_s, c, o, m, list));
  EXPECT_EQ(o, u"Перечень элементов"_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(SampleCataloguesTest, FrameHelpersParseThroughTheInstalledServices) {
  auto services = std::make_shared<DesiDocDBCatalogueServices>(db);
  const auto previous = Commun::setCatalogueServices(services);

  Commun::ObozParts parts;
  parts.sObozWithSpace = u"как было"_s;
  EXPECT_EQ(services->ObozFromString(u"АБВГ.123456.001-01СБ Корпус"_s, parts, false),
            u"АБВГ.123456.001-01СБ"_s);
  EXPECT_EQ(parts.sObozProd, u"АБВГ.123456.001-01"_s);
  EXPECT_EQ(parts.sTypeDocOneLine, u"Сборочный чертеж"_s);
  EXPECT_EQ(parts.sObozWithSpace, u"АБВГ.123456.001-01 СБ"_s);
  EXPECT_EQ(parts.sStringDocTypes, u"••Сборочный чертеж•"_s);

  QString base, execution, docCode;
  Commun::SplitOboz(u"АБВГ.123456.001СБ"_s, &base, &execution, &docCode);
  EXPECT_EQ(docCode, u"СБ"_s);
  EXPECT_EQ(base, u"АБВГ.123456.001"_s);

  Commun::setCatalogueServices(previous);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

class DocumFromNaimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAbbreviations = Commun::gStdAbbrList;
    Commun::gStdAbbrList = {u"ГОСТ"_s, u"ОСТ"_s, u"ТУ"_s};
    CacheTable& names = db.CatalogueCachesForUpdate().arrNaims;
    names = CacheTable(3, 3);
    const QStringList singular{u"Конденсатор"_s, u"Резистор"_s, u"Вставка плавкая"_s};
    const QStringList plural{u"Конденсаторы"_s, u"Резисторы"_s, u"Вставки плавкие"_s};
    for (int r = 0; r < 3; ++r) {
      names(0, r) = singular.at(r);
      names(1, r) = plural.at(r);
    }
  }
  void TearDown() override { Commun::gStdAbbrList = savedAbbreviations; }

  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  QStringList savedAbbreviations;
};

TEST_F(DocumFromNaimTest, SplitsTheReferenceOffAndMakesTheKindSingular) {
  struct Case {
    QString naim, expectedNaim, reference, zagot;
  } cases[] = {
      {u"Болт М6-6gх20.58.016 ГОСТ 7798-70"_s, u"Болт М6-6gх20.58.016"_s, u"ГОСТ 7798-70"_s, u""_s},
      {u"Конденсаторы К10-17б АБВГ.460.107 ТУ"_s, u"Конденсатор К10-17б"_s, u"АБВГ.460.107 ТУ"_s, u""_s},
      {u"резисторы С2-33Н-0,25 ОЖО.467.093 ТУ"_s, u"Резистор С2-33Н-0,25"_s, u"ОЖО.467.093 ТУ"_s, u""_s},
      {u"Вставки плавкие ВП1-1 1 А"_s, u"Вставка плавкая ВП1-1 1 А"_s, u""_s, u""_s},
      {u"Резисторный блок"_s, u"Резисторный блок"_s, u""_s, u""_s},
      {u"Кольцо 10х2 (Заготовка для дет. 5) ГОСТ 9833-73"_s, u"Кольцо 10х2"_s, u""_s,
       u"(Заготовка для дет. 5) ГОСТ 9833-73"_s},
      {u"Кольцо 10х2 (заготовка ДЛЯ дет. 5)"_s, u"Кольцо 10х2"_s, u""_s, u"(заготовка ДЛЯ дет. 5)"_s},
      {u"Шайба «Гровер» 6 ГОСТ 6402-70"_s, u"Шайба \"Гровер\" 6"_s, u"ГОСТ 6402-70"_s, u""_s},
      // A standard needs a number after it; lower case is no abbreviation of the list.
      {u"Лента ГОСТ"_s, u"Лента ГОСТ"_s, u""_s, u""_s},
      {u"Лента гост 1050-88"_s, u"Лента гост 1050-88"_s, u""_s, u""_s},
      {u"ГОСТ 7798-70"_s, u"ГОСТ 7798-70"_s, u""_s, u""_s},
      {u""_s, u""_s, u""_s, u""_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.naim.toStdString());
    QString naim = c.naim, zagot = u"x"_s;
    EXPECT_EQ(db.DocumFromNaim(naim, QString(), &zagot), c.reference);
    EXPECT_EQ(naim, c.expectedNaim);
    EXPECT_EQ(zagot, c.zagot);
  }
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(DocumFromNaimTest, SortKeysOfNamesLeaveTheReferenceOut) {
  clsFunc func;
  func.DesiDocDB(std::make_shared<DesiDocDBCatalogueServices>(db));
  EXPECT_EQ(func.NaimBeforeDocumForSort(u"Болт М6-6gх20.58.016 ГОСТ 7798-70"_s),
            func.NaimBeforeDocumForSort(u"Болт М6-6gх20.58.016 ОСТ 1 31104-80"_s));
}

}  // namespace
