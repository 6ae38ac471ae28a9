// Start-up of the database class: the loaders it calls, the letters cache, the width classes.

#include <gtest/gtest.h>

#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;
using dbtest::DesiDocDBTest;

namespace {

// Records the order of the loader calls and the capacity each cache had when its loader ran.
class StartupLoaders : public CatalogueLoaders {
 public:
  void MaskArray(clsDesiDocDB& db, CacheTable& t) override { record(u"MaskArray"_s, db, t); }
  void RegistretedOboz(clsDesiDocDB& db, CacheTable& t) override {
    record(u"RegistretedOboz"_s, db, t);
    t = CacheTable(9, 1);
    t(1, 0) = u"АБВГ.123456.001"_s;
  }
  void ExtractFromNAIMS(clsDesiDocDB& db, CacheTable& t) override {
    record(u"ExtractFromNAIMS"_s, db, t);
    throw platform::Error(u"сбой справочника"_s);  // escapes: start-up reports it and goes on
  }
  void ExtractFromDOCUMS(clsDesiDocDB& db, CacheTable& t) override { record(u"ExtractFromDOCUMS"_s, db, t); }
  void ExtractFromPRODUCTS(clsDesiDocDB& db, CacheTable& t) override {
    record(u"ExtractFromPRODUCTS"_s, db, t);
  }
  CacheTable DocTypeFromDB(clsDesiDocDB& db) override {
    CacheTable none;
    record(u"DocTypeFromDB"_s, db, none);
    return CacheTable(14, 2);
  }
  qint64 MaskToDB(clsDesiDocDB&, const QString&, const QString&) override { return 0; }

  QStringList calls;

 private:
  void record(const QString& name, clsDesiDocDB& db, const CacheTable& t) {
    calls << u"%1 %2x%3%4"_s.arg(name)
                 .arg(t.columns())
                 .arg(t.rows())
                 .arg(db.Connection() ? u""_s : u" closed"_s);
  }
};

TEST_F(DesiDocDBTest, ThisAppPathFillsTheCachesInOrderWithTheDatabaseOpen) {
  auto loaders = std::make_shared<StartupLoaders>();
  db.SetCatalogueLoaders(loaders);
  db.ThisAppPath(program);
  EXPECT_EQ(loaders->calls, (QStringList{u"MaskArray 11x10001"_s, u"ExtractFromNAIMS 3x10001"_s,
                                         u"ExtractFromDOCUMS 5x10001"_s, u"ExtractFromPRODUCTS 7x10001"_s,
                                         u"DocTypeFromDB 0x0"_s}));
  EXPECT_EQ(db.Connection(), nullptr) << "closed again afterwards";
  const auto& c = db.CatalogueCaches();
  EXPECT_EQ(c.arrTDocDB.columns(), 14);
  EXPECT_EQ(c.arrObozLite, CacheTable(2, 1)) << "not a Quend edition: one empty entry";
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_EQ(messages.texts().at(0), u"ExtractFromNAIMS: сбой справочника"_s);

  // The register at its first use, once, with the database open.
  EXPECT_TRUE(c.arrRegistry.isEmpty());
  EXPECT_EQ(db.RegistryCache()(1, 0), u"АБВГ.123456.001"_s);
  EXPECT_EQ(db.RegistryCache()(1, 0), u"АБВГ.123456.001"_s);
  EXPECT_EQ(loaders->calls.mid(5), QStringList{u"RegistretedOboz 0x0"_s});
  EXPECT_EQ(db.Connection(), nullptr);
  // Started again: read again at its next use.
  db.ThisAppPath(program);
  EXPECT_TRUE(c.arrRegistry.isEmpty());
  db.RegistryCache();
  EXPECT_EQ(loaders->calls.count(u"RegistretedOboz 0x0"_s), 2);
}

TEST_F(DesiDocDBTest, ThisAppPathWithoutLoadersLeavesTheCachesEmpty) {
  db.ThisAppPath(program);
  const auto& c = db.CatalogueCaches();
  for (const CacheTable* t :
       {&c.arrMask, &c.arrRegistry, &c.arrNaims, &c.arrDocums, &c.arrProducts, &c.arrTDocDB})
    EXPECT_TRUE(t->isEmpty());
  EXPECT_TRUE(messages.texts().isEmpty());
}

// Without a database at start-up no loader runs; a database a later bracket finds has them run
// then, once, while it is open, as the start-up would have.
TEST(DesiDocDBStartup, WithoutADatabaseNoLoaderRunsUntilOneIsFound) {
  dbtest::RecordedMessages messages;
  QTemporaryDir root(testsupport::sandboxDir() + u"/startup-XXXXXX"_s);
  auto loaders = std::make_shared<StartupLoaders>();
  clsDesiDocDB db({}, loaders);
  db.ThisAppPath(root.path());
  EXPECT_TRUE(loaders->calls.isEmpty());
  EXPECT_EQ(db.CatalogueCaches().arrObozLite.columns(), 0) << "unallocated";

  dbtest::makeBlank(root.filePath(u"BAZA.sqlite"_s));
  for (int bracket = 0; bracket < 2; ++bracket) {
    bool bConn = false;
    ASSERT_TRUE(db.ConnIsExist(bConn));
    db.ConnEnd(bConn);
  }
  EXPECT_EQ(loaders->calls, (QStringList{u"MaskArray 11x10001"_s, u"ExtractFromNAIMS 3x10001"_s,
                                         u"ExtractFromDOCUMS 5x10001"_s, u"ExtractFromPRODUCTS 7x10001"_s,
                                         u"DocTypeFromDB 0x0"_s}));
  EXPECT_EQ(db.CatalogueCaches().arrTDocDB.columns(), 14);
  EXPECT_EQ(messages.texts(), QStringList{u"ExtractFromNAIMS: сбой справочника"_s});
}

TEST_F(DesiDocDBTest, LettersCacheHoldsTheBareLetterOfEachDesignation) {
  exec(
      u"INSERT INTO ECO_CONT (OBOZ, IZME, LITE) VALUES "
      u"('АБВГ.100001.001', 2, 'литера \"О1\"'), "
      u"('АБВГ.100001.001', 1, '\"О\"'), "
      u"('АБВГ.100002.001', 1, '\"О1\", затем \"А\" '), "
      u"('АБВГ.100003.001', 1, '  Б  '), "
      u"('АБВГ.100004.001', 1, ''), "
      u"('АБВГ.100005.001', 1, NULL), "
      u"('АБВГ.100000.001', 1, 'Т\"')"_s);
  const CacheTable letters = db.ECO_ArrayObozLite();
  ASSERT_EQ(letters.rows(), 5);
  const QString expected[][2] = {
      {u"АБВГ.100000.001"_s, u"Т"_s},   // one quote: the piece before it
      {u"АБВГ.100001.001"_s, u"О"_s},   // ordered by change number within a designation
      {u"АБВГ.100001.001"_s, u"О1"_s},  // text outside the quotes is dropped
      {u"АБВГ.100002.001"_s, u"А"_s},   // of two quoted letters the second
      {u"АБВГ.100003.001"_s, u"Б"_s},   // no quotes: the trimmed text
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(letters(0, i), expected[i][0]);
    EXPECT_EQ(letters(1, i), expected[i][1]);
  }

  DesiDocDBSettings quend;
  quend.editionQuend045 = true;
  db.SetSettings(quend);
  db.ThisAppPath(program);
  EXPECT_EQ(db.CatalogueCaches().arrObozLite, letters);
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(DesiDocDBTest, LettersCacheOfAnEmptyTableIsOneEmptyEntry) {
  EXPECT_EQ(db.ECO_ArrayObozLite(), CacheTable(2, 1));
  exec(u"DROP TABLE ECO_CONT"_s);
  EXPECT_EQ(db.ECO_ArrayObozLite(), CacheTable(2, 1));
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"ECO_ArrayObozLite: "_s));
}

TEST(DesiDocDBWidthClasses, TableOf127PairsInItsFixedOrder) {
  clsDesiDocDB db;
  const auto& table = db.CharClassTable();
  ASSERT_EQ(table.size(), 127u);
  auto classOf = [&](QChar c) {
    for (const auto& p : table)
      if (p.character == c) return p.widthClass;
    return c;  // not in the table: the character itself
  };
  const QString chars = u"2 9 0 1 a i j l m w t T A I J M W б ж м т ф ш щ ё Б Ж М Т Ф Ш Щ Ё ' - ."_s;
  const QString classes = u"0 0 0 1 x i i i w w t X X I J W W x w w w w w w x X W W X W W W X i - ."_s;
  ASSERT_EQ(chars.size(), classes.size());
  for (qsizetype i = 0; i < chars.size(); i += 2) {
    SCOPED_TRACE(QString(chars.at(i)).toStdString());
    EXPECT_EQ(classOf(chars.at(i)), classes.at(i));
  }
  EXPECT_EQ(table.front().character, u'2');
  EXPECT_EQ(table.at(8).character, u'a');
  EXPECT_EQ(table.at(60).character, u'а');
  EXPECT_EQ(table.at(60 + 27).character, u'ь');  // the soft sign before yery and the hard sign
  EXPECT_EQ(table.at(93).character, u'А');
  EXPECT_EQ(table.back().character, u'\'');
  // Every class maps to itself, so replacing pair by pair equals a per-character mapping.
  for (const auto& p : table) EXPECT_EQ(classOf(p.widthClass), p.widthClass);
}

}  // namespace
