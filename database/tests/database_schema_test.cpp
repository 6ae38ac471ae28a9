// The schema's DDL, the fixed name lists made from it, and the databases the maintenance tool
// makes: blank, sample, and the sample beside the built program.

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "database/SchemaCatalog.h"
#include "database/tests/DbTestSupport.h"
#include "database/tools/DatabaseMaker.h"
#include "database/tools/SampleOffice.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/system/System.h"

using namespace Qt::StringLiterals;
using database::SchemaCatalog;

namespace {

TEST(DatabaseSchema, HoldsEveryTableAndColumnTheProgramNames) {
  struct TableColumns {
    QString table;
    QString columns;  // blank-separated
  } expected[] = {
      {u"REGISTRY"_s, u"REG_ID INDE FIRM CODE NUMB ISPO DESI NAIM PRIM DATA CMPU USR NOW"_s},
      {u"DOCUS"_s,
       u"DOCU_ID FILE SHEE PROJ PERV OBOZ NAIM TDOC MATE DESI CHEC TCON ADDB ADDF NCON APPR DESD CHED TCOD "
       u"ADDD NCOD "
       u"APPD IZME IZMK IZML NDOC IZMD LITE MASS SCAL PAGE PAGS FIRM FORM SPRA ATOP ALIT ADOC ICUS INPO INVZ "
       u"INDU INPD "
       u"INDD OBOZ_LU TIT_YES TIT_DEPA TIT_OKP TIT_MARK TIT_YEAR TIT_STAMP0 TIT_STAMP5 TIT_POST0 TIT_POST5 "
       u"TIT_POSTF0 "
       u"TIT_POSTF5 TIT_POSTD0 TIT_POSTD5 FILEAI JOB7 JOB8 JOB9 FAM7 FAM8 FAM9 DAT7 DAT8 DAT9 DOCUS_TT CMPU USR NOW"_s},
      {u"NAIMS"_s, u"NAIM_ID NAIM NAIMS SECT_VP SP CAD CMPU USR NOW"_s},
      {u"MATES"_s,
       u"MATE_ID MATE SP CAD MATEGR UNIT FAVOUR FREQUENT MATEAI DENSAI REST_LIST REMARK PATH CMPU USR NOW"_s},
      {u"PRCHS"_s, u"PRCH_ID PRCH SP PRCHGR UNIT FAVOUR REST_LIST REMARK PATH OPER_DOCS OPER_DOCS_VE"_s},
      {u"FIRMS"_s, u"FIRM_ID FIRM CAD CMPU USR NOW"_s},
      {u"DOCUMS"_s, u"DOCUM_ID DOCUM SECT_VP CODE_VP SUPP_VP"_s},
      {u"PRODUCTS"_s, u"PRODUCT PROD_CODE PROD_SAMPLE PROD_SECT PROD_SUPP PROD_TECH PROD_OPER"_s},
      {u"TDOCS"_s, u"TDOC_ID TDOC CDOC SDOC GDOC WDOC NUMB SP FAVOUR SPDS MULTIPLY_AS_DIRECTED OSNA"_s},
      {u"MASKS"_s, u"MASK SP SP_PRMA SP_PRMB PE VP VP_CD VP_SU VS VE OP"_s},
      {u"FAMIS"_s, u"FAM1 FAM2 FAM3 FAM4 FAM5 FAM6 FAM7 FAM8 FAM9"_s},
      {u"JOBS"_s, u"JOB4 JOB7 JOB8 JOB9"_s},
      {u"PROJS"_s, u"PROJ_ID PROJ LITE ALIT STATUS PRODS"_s},
      {u"LITS"_s, u"STAGE LIT"_s},
      {u"SETTS"_s,
       u"CMPU PROJ PERV DESI CHEC TCON ADDB ADDF NCON APPR ATOP ALIT ADOC ICUS OBOZ NAIM MATE LITE FIRM JOB7 "
       u"JOB8 JOB9 "
       u"FAM7 FAM8 FAM9"_s},
      {u"USERS"_s,
       u"LOGIN LAST_NAME DEPARTMENT WORKER OSTRIM_ADMIN PELNA_ADMIN MUROK_ADMIN LISK_ADMIN VEMB_ADMIN "
       u"SODAL_ADMIN "
       u"KINTOR_ADMIN FARVEL_ADMIN CMPU USR NOW"_s},
      {u"ECO_ATTR"_s, u"ECO_ID CODE NUMB YY NKIT CKIT ZHIO SUFF DSP ADMINS AUTHORS VYPD"_s},
      {u"ECO_CONT"_s, u"CONT_ID ECO_ID OBOZ IZME LITE PAGES CMPU USR NOW"_s},
      {u"ECO_SETT"_s, u"SETT_ID USR B_INDEP_NUMB_PI B_INDEP_NUMB_PR"_s},
      {u"PRODS"_s, u"PROD ECO_CODE B_INDEP_NUMB_PI B_INDEP_NUMB_PR"_s},
      {u"APP_MESS"_s, u"APP MESS CMPU USR NOW"_s},
      {u"DRAW_WORDS"_s, u"ABBR FULL FULL_GOST"_s},
      {u"TTS"_s, u"TT_ID TT GRP_NUMB GRP_NAME DESCRIPTION FAVOR ST1"_s},
      {u"TTSTORS"_s, u"STOR_NUMB STOR_NAME"_s},
  };
  const SchemaCatalog& schema = SchemaCatalog::instance();
  for (const TableColumns& t : expected) {
    SCOPED_TRACE(t.table.toStdString());
    ASSERT_TRUE(schema.hasTable(t.table));
    for (const QString& c : t.columns.split(u' '))
      EXPECT_TRUE(schema.hasColumn(t.table, c)) << c.toStdString();
  }
  EXPECT_EQ(schema.tables().size(), std::size(expected));
}

TEST(DatabaseSchema, NamesFromOutsideTheListsAreRefused) {
  const SchemaCatalog& schema = SchemaCatalog::instance();
  EXPECT_EQ(schema.table(u"naims"_s), u"NAIMS"_s);
  EXPECT_EQ(schema.column(u"naims"_s, u"naim_id"_s), u"NAIM_ID"_s);
  for (const QString& bad : {u"NAIMS; DROP TABLE MATES"_s, u"NAIMS--"_s, u""_s, u"sqlite_master"_s}) {
    SCOPED_TRACE(bad.toStdString());
    EXPECT_THROW(schema.table(bad), platform::Error);
  }
  EXPECT_THROW(schema.column(u"NAIMS"_s, u"MATE"_s), platform::Error);
  EXPECT_THROW(schema.column(u"NAIMS"_s, u"NAIM = NAIM OR 1"_s), platform::Error);
}

TEST(DatabaseSchema, ColumnsAddedByTheProgramHaveTypesFixedInCode) {
  struct Case {
    QString table, column, type, declaration;
  } cases[] = {
      {u"TDOCS"_s, u"OSNA"_s, u"CHAR(255)"_s, u"CHAR(255) COLLATE UNICODE_NOCASE"_s},
      {u"prchs"_s, u"prchgr"_s, u"char(250)"_s, u"CHAR(250) COLLATE UNICODE_NOCASE"_s},
      {u"MATES"_s, u"MATEGR"_s, u"CHAR(250)"_s, u"CHAR(250) COLLATE UNICODE_NOCASE"_s},
      {u"MATES"_s, u"MATEGR"_s, u"CHAR(50)"_s, u"CHAR(50) COLLATE UNICODE_NOCASE"_s},
      {u"MATES"_s, u"PATH"_s, u"CHAR(255)"_s, u"CHAR(255) COLLATE UNICODE_NOCASE"_s},
      {u"ECO_SETT"_s, u"B_INDEP_NUMB_PI"_s, u"BIT"_s, u"INTEGER NOT NULL DEFAULT 0"_s},
      {u"MATES"_s, u"MATEGR"_s, u"CHAR(10)"_s, QString()},
      {u"TDOCS"_s, u"TDOC"_s, u"CHAR(255)"_s, QString()},
      {u"PRCHS"_s, u"PRCHGR"_s, u"CHAR(250); DROP TABLE PRCHS"_s, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.table + u'.' + c.column + u' ' + c.type).toStdString());
    EXPECT_EQ(SchemaCatalog::AddedColumnDeclaration(c.table, c.column, c.type), c.declaration);
    if (!c.declaration.isEmpty()) {
      EXPECT_TRUE(SchemaCatalog::instance().hasColumn(c.table, c.column));
    }
  }
}

class DatabaseMaking : public ::testing::Test {
 protected:
  QTemporaryDir dir{testsupport::sandboxDir() + u"/make-XXXXXX"_s};
};

TEST_F(DatabaseMaking, BlankDatabaseHasEveryTableAndNoRow) {
  const QString path = dir.filePath(u"blank.sqlite"_s);
  database::MakeDatabase(path, database::DatabaseContent::Blank, false);
  platform::db::Connection conn;
  conn.open(path);
  EXPECT_EQ(conn.tables(), SchemaCatalog::instance().tables());
  for (const QString& t : conn.tables())
    EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM "_s + t).toInt(), 0) << t.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"blank.sqlite"_s});
}

TEST_F(DatabaseMaking, AnExistingFileIsReplacedOnlyWhenAskedAndNeverHalfWay) {
  const QString path = dir.filePath(u"BAZA.sqlite"_s);
  dbtest::writeFile(path, "old");
  EXPECT_THROW(database::MakeDatabase(path, database::DatabaseContent::Blank, false), platform::Error);
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
  f.close();
  database::MakeDatabase(path, database::DatabaseContent::Blank, true);
  platform::db::Connection conn;
  conn.open(path);
  EXPECT_TRUE(conn.tables().contains(u"TDOCS"_s));
  // A folder that cannot be written to: failure, nothing left behind.
  EXPECT_THROW(database::MakeDatabase(dir.filePath(u"no/such/folder/x.sqlite"_s),
                                      database::DatabaseContent::Blank, false),
               platform::Error);
}

TEST_F(DatabaseMaking, SampleHoldsTheEskdDocumentTypesAndCatalogues) {
  const QString path = dir.filePath(u"sample.sqlite"_s);
  database::MakeDatabase(path, database::DatabaseContent::Sample, false);
  platform::db::Connection conn;
  conn.open(path);
  auto nameOf = [&](const QString& code) {
    return conn.scalar(u"SELECT TDOC FROM TDOCS WHERE CDOC = :c"_s, {{u":c"_s, code}}).toString();
  };
  const QString types[][2] = {
      {u"СБ"_s, u"Сборочный чертеж"_s},
      {u"ВО"_s, u"Чертеж общего вида"_s},
      {u"ТЧ"_s, u"Теоретический чертеж"_s},
      {u"ГЧ"_s, u"Габаритный чертеж"_s},
      {u"МЭ"_s, u"Электромонтажный чертеж"_s},
      {u"МЧ"_s, u"Монтажный чертеж"_s},
      {u"УЧ"_s, u"Упаковочный чертеж"_s},
      {u"ПЗ"_s, u"Пояснительная записка"_s},
      {u"ТУ"_s, u"Технические условия"_s},
      {u"ПМ"_s, u"Программа и методика испытаний"_s},
      {u"ТБ"_s, u"Таблицы"_s},
      {u"РР"_s, u"Расчеты"_s},
      {u"ВС"_s, u"Ведомость спецификаций"_s},
      {u"ВД"_s, u"Ведомость ссылочных документов"_s},
      {u"ВП"_s, u"Ведомость покупных изделий"_s},
      {u"ВИ"_s, u"Ведомость разрешения применения покупных изделий"_s},
      {u"ДП"_s, u"Ведомость держателей подлинников"_s},
      {u"ПТ"_s, u"Ведомость технического предложения"_s},
      {u"ЭП"_s, u"Ведомость эскизного проекта"_s},
      {u"ТП"_s, u"Ведомость технического проекта"_s},
      {u"ВДЭ"_s, u"Ведомость электронных документов"_s},
      {u"Э1"_s, u"Схема электрическая структурная"_s},
      {u"Э3"_s, u"Схема электрическая принципиальная"_s},
      {u"Э7"_s, u"Схема электрическая расположения"_s},
      {u"Э0"_s, u"Схема электрическая объединенная"_s},
      {u"ПЭ3"_s, u"Перечень элементов"_s},
      {u"Г3"_s, u"Схема гидравлическая принципиальная"_s},
      {u"П3"_s, u"Схема пневматическая принципиальная"_s},
      {u"К2"_s, u"Схема кинематическая функциональная"_s},
      {u"Е1"_s, u"Схема деления структурная"_s},
      {u"ОП"_s, u"Опись папки"_s},
      {u"ОА"_s, u"Опись альбома"_s},
      {u"ОФ"_s, u"Опись футляра"_s},
      {u"1М"_s, u"Носитель данных"_s},
  };
  for (const auto& t : types) {
    SCOPED_TRACE(t[0].toStdString());
    EXPECT_EQ(nameOf(t[0]), t[1]);
  }
  // Every scheme kind with every type, and no code twice.
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM TDOCS WHERE WDOC LIKE '2,_,_'"_s).toInt(), 80);
  EXPECT_EQ(conn.scalar(u"SELECT count(DISTINCT CDOC) FROM TDOCS"_s),
            conn.scalar(u"SELECT count(*) FROM TDOCS"_s));
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM TDOCS WHERE SPDS <> 0"_s).toInt(), 0);
  // NUMB numbers the types in the order of their weights compared as texts.
  QStringList weights, numbers;
  for (auto rs = conn.openRecordset(u"SELECT WDOC, NUMB FROM TDOCS ORDER BY NUMB"_s); !rs.eof();
       rs.moveNext()) {
    weights << rs.field(0).text();
    numbers << rs.field(1).text();
  }
  QStringList sorted = weights;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(weights, sorted);
  EXPECT_EQ(numbers.first(), u"000"_s);
  EXPECT_EQ(numbers.last(), u"%1"_s.arg(numbers.size() - 1, 3, 10, QChar(u'0')));
  // The title-block break of a scheme's name comes after its first line.
  EXPECT_EQ(conn.scalar(u"SELECT OSNA FROM TDOCS WHERE CDOC = 'Э3'"_s).toString(), u"20"_s);

  EXPECT_GE(conn.scalar(u"SELECT count(*) FROM MATES"_s).toInt(), 3);
  EXPECT_GE(conn.scalar(u"SELECT count(*) FROM PRCHS WHERE PRCHGR IS NULL"_s).toInt(), 3) << "standard items";
  EXPECT_GE(conn.scalar(u"SELECT count(*) FROM PRCHS WHERE PRCHGR IS NOT NULL"_s).toInt(), 2)
      << "purchased items";
  // The sample office: its staff are employees and the login that made the file is the program's
  // one administrator; the product's designations registered by its developer in the project;
  // its project and organisation known.
  const qsizetype staff = database::sample::Staff().size();
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM USERS WHERE WORKER <> 0"_s).toInt(), staff);
  EXPECT_EQ(conn.scalar(u"SELECT group_concat(LOGIN) FROM USERS WHERE OSTRIM_ADMIN <> 0"_s).toString(),
            platform::system::loginName());
  QList<database::sample::Unit> units{database::sample::PowerSupply(), database::sample::Installation()};
  units << database::sample::Assemblies() << database::sample::Parts();
  for (const database::sample::Unit& u : units) {
    SCOPED_TRACE(u.designation.toStdString());
    const QStringList parts = u.designation.split(u'.');
    EXPECT_EQ(conn.scalar(u"SELECT DESI FROM REGISTRY WHERE FIRM = :f AND CODE = :c AND NUMB = :n AND INDE = :p"_s,
                          {{u":f"_s, parts.value(0)},
                           {u":c"_s, parts.value(1)},
                           {u":n"_s, parts.value(2)},
                           {u":p"_s, database::sample::ProjectName()}})
                  .toString(),
              database::sample::Developer().surname);
  }
  EXPECT_EQ(conn.scalar(u"SELECT LITE FROM PROJS WHERE PROJ = :p AND STATUS = 'rev'"_s,
                        {{u":p"_s, database::sample::ProjectName()}})
                .toString(),
            database::sample::ProjectLetter());
  EXPECT_EQ(conn.scalar(u"SELECT count(*) FROM FIRMS WHERE FIRM = :f"_s, {{u":f"_s, database::sample::Organisation()}})
                .toInt(),
            1);
}

TEST(DatabaseBuild, SampleDatabaseLiesBesideTheProgram) {
  const QString path = testsupport::binDir() + u"/BAZA.sqlite"_s;
  ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
  platform::db::Connection conn;
  conn.open(path);
  EXPECT_EQ(conn.tables(), SchemaCatalog::instance().tables());
  EXPECT_GT(conn.scalar(u"SELECT count(*) FROM TDOCS"_s).toInt(), 100);
}

}  // namespace
