// The designation lists of the specification sections: from the register by the classification
// characteristic, from DOCUS by the form of the designation, and when the one gives way to the
// other.

#include <QHash>

#include <gtest/gtest.h>

#include "database/CatalogueColumns.h"
#include "database/tests/DbTestSupport.h"

using namespace Qt::StringLiterals;
using namespace database;

namespace {

const QString kComplexes = u"Комплексы"_s;
const QString kAssemblies = u"Сборочные единицы"_s;
const QString kParts = u"Детали"_s;
const QString kKits = u"Комплекты"_s;

// The register: FIRM, CODE, NUMB, NAIM; the entry without organisation code is left out.
const QString kRegisterRows[][4] = {
    {u"АБВГ"_s, u"301261"_s, u"001"_s, u"Корпус"_s},
    {u"АБВГ"_s, u"301261"_s, u"002"_s, u"Плата"_s},
    {u"АБВГ"_s, u"301261"_s, u"003"_s, u"Блок"_s},
    {u""_s, u"301261"_s, u"004"_s, u"Ось"_s},
    {u"АБВГ"_s, u"301261"_s, u"005"_s, u"Блок питания"_s},
    {u"АБВГ"_s, u"305111"_s, u"001"_s, u"Комплекс испытательный"_s},
    {u"АБВГ"_s, u"305111"_s, u"002"_s, u"Шкаф комплексный"_s},
    {u"АБВГ"_s, u"305111"_s, u"003"_s, u"Комплект монтажных частей"_s},
    {u"АБВГ"_s, u"700000"_s, u"001"_s, u"Стойка"_s},
    {u"АБВГ"_s, u"710000"_s, u"001"_s, u"Вал"_s},
    {u"АБВГ"_s, u"769999"_s, u"001"_s, u"Втулка"_s},
    {u"АБВГ"_s, u"770000"_s, u"001"_s, u"Шкаф"_s},
};

// DOCUS, in the order of the designations (letter case ignored), with the sections that list it.
struct DocusRow {
  QString oboz, naim;
  QStringList sections;
};
const DocusRow kDocus[] = {
    {u"АБ1.123.456"_s, u"Плата"_s, {kAssemblies}},
    {u"АБВ.301261.002"_s, u"Корпус"_s, {kAssemblies}},
    {u"АБВГ.301261.001"_s, u"Рама"_s, {kAssemblies}},
    {u"АБВГ.301261.001 СБ"_s, u"Рама"_s, {}},              // a document code written apart
    {u"АБВГ.301261.003"_s, u"Комплекс"_s, {kAssemblies}},  // the word alone is no complex
    {u"АБВГ.301261.004"_s, u"Стенд комплекс проверочный"_s, {kAssemblies, kComplexes}},
    {u"АБВГ.301261.006"_s, u""_s, {}},
    {u"АБВГ.301261.007"_s, u"Блок\r\nпитания"_s, {kAssemblies}},
    {u"абвг.301261.008"_s, u"Кронштейн"_s, {kAssemblies}},  // letter case does not count
    {u"АБВГ.305111.005"_s, u"Комплект ЗИП"_s, {kAssemblies, kKits}},
    {u"АБВГ.741234.005"_s, u"Вал"_s, {kParts}},
    {u"КН.123456.001"_s, u"Узел"_s, {kAssemblies}},
    {u"КН.123456.001.002"_s, u"Ось"_s, {kParts}},
};

class SectionListsTest : public dbtest::DesiDocDBTest {
 protected:
  void SetUp() override {
    DesiDocDBTest::SetUp();
    for (const auto& e : kRegisterRows)
      exec(u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM, INDE) VALUES (:f, :c, :n, :naim, 'П1')"_s,
           {{u":f"_s, e[0]}, {u":c"_s, e[1]}, {u":n"_s, e[2]}, {u":naim"_s, e[3]}});
    for (const DocusRow& d : kDocus)
      exec(u"INSERT INTO DOCUS (OBOZ, NAIM) VALUES (:o, :n)"_s, {{u":o"_s, d.oboz}, {u":n"_s, d.naim}});
    // The name learned with its line break after "Блок".
    exec(u"INSERT INTO NAIMS (NAIM, SP) VALUES ('Блок питания', '5')"_s);
  }

  CacheTable list(const QString& section, bool fromDocus = false) {
    CacheTable t;
    QString project;
    db.ExtractObozNaim(t, section, project, fromDocus);
    return t;
  }
  static QStringList columnOf(const CacheTable& t, int c) {
    QStringList out;
    for (int r = 0; r < t.rows(); ++r) out << t(c, r);
    return out;
  }
  static QStringList docusOf(const QString& section) {
    QStringList out;
    for (const DocusRow& d : kDocus)
      if (d.sections.contains(section)) out << d.oboz;
    return out;
  }
};

TEST_F(SectionListsTest, TheRegisterClassifiesByTheClassificationCharacteristic) {
  struct Case {
    QString section;
    QStringList designations;
  } cases[] = {
      {kAssemblies,
       {u"АБВГ.301261.001"_s, u"АБВГ.301261.002"_s, u"АБВГ.301261.003"_s, u"АБВГ.301261.005"_s,
        u"АБВГ.305111.001"_s, u"АБВГ.305111.002"_s, u"АБВГ.305111.003"_s, u"АБВГ.700000.001"_s,
        u"АБВГ.770000.001"_s}},
      {kParts, {u"АБВГ.710000.001"_s, u"АБВГ.769999.001"_s}},
      {kComplexes, {u"АБВГ.305111.001"_s, u"АБВГ.305111.002"_s}},
      {kKits, {u"АБВГ.305111.003"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section.toStdString());
    const CacheTable t = list(c.section);
    EXPECT_EQ(t.columns(), sectionlist::kColumns);
    EXPECT_EQ(columnOf(t, sectionlist::kDesignation), c.designations);
  }

  const CacheTable assemblies = list(kAssemblies);
  EXPECT_EQ(columnOf(assemblies, sectionlist::kName).at(3), u"Блок питания"_s);
  EXPECT_EQ(columnOf(assemblies, sectionlist::kNameLines).at(3), u"Блок\r\nпитания"_s);
  EXPECT_EQ(columnOf(assemblies, sectionlist::kNameLines).at(0), u"Корпус"_s) << "a name NAIMS lacks";
  const QString id = scalar(u"SELECT NAIM_ID FROM NAIMS"_s).toString();
  // The record number of the name: 0 before the first found, then that of the last one found.
  EXPECT_EQ(columnOf(assemblies, sectionlist::kId),
            (QStringList{u"0"_s, u"0"_s, u"0"_s, id, id, id, id, id, id}));
  EXPECT_EQ(columnOf(assemblies, 4), QStringList(9, QString()));
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(SectionListsTest, DocusClassifiesByTheFormOfTheDesignation) {
  for (const QString& section : {kAssemblies, kParts, kComplexes, kKits}) {
    SCOPED_TRACE(section.toStdString());
    const CacheTable t = list(section, true);
    EXPECT_EQ(columnOf(t, sectionlist::kDesignation), docusOf(section));
    for (int r = 0; r < t.rows(); ++r) {
      const QString oboz = t(sectionlist::kDesignation, r);
      EXPECT_EQ(t(sectionlist::kId, r),
                scalar(u"SELECT DOCU_ID FROM DOCUS WHERE OBOZ = :o"_s, {{u":o"_s, oboz}}).toString());
    }
  }
  const CacheTable assemblies = list(kAssemblies, true);
  const int r = int(docusOf(kAssemblies).indexOf(u"АБВГ.301261.007"_s));
  EXPECT_EQ(assemblies(sectionlist::kName, r), u"Блок питания"_s) << "the break as one blank";
  EXPECT_EQ(assemblies(sectionlist::kNameLines, r), u"Блок\r\nпитания"_s);
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(SectionListsTest, DocusAnswersWhenTheRegisterHasNothingForTheSection) {
  // A register of parts only: the kits come from DOCUS, the parts still from the register.
  exec(u"DELETE FROM REGISTRY WHERE CODE < '71' OR CODE > '769999'"_s);
  EXPECT_EQ(columnOf(list(kKits), sectionlist::kDesignation), docusOf(kKits));
  EXPECT_EQ(columnOf(list(kParts), sectionlist::kDesignation),
            (QStringList{u"АБВГ.710000.001"_s, u"АБВГ.769999.001"_s}));

  exec(u"DROP TABLE REGISTRY"_s);
  EXPECT_EQ(columnOf(list(kParts), sectionlist::kDesignation), docusOf(kParts));

  exec(u"DELETE FROM DOCUS"_s);
  EXPECT_EQ(list(kParts), CacheTable(sectionlist::kColumns, 1)) << "nothing found: one empty row";
  EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
}

TEST_F(SectionListsTest, TheProjectIsThatOfTheLastEntryReadAndAnUnknownSectionIsReported) {
  exec(u"UPDATE REGISTRY SET INDE = 'П9' WHERE CODE = '769999'"_s);
  CacheTable t;
  QString project;
  db.ExtractObozNaim(t, kParts, project, false);
  EXPECT_EQ(project, u"П9"_s);

  db.ExtractObozNaim(t, u"Документация"_s, project, false);
  EXPECT_EQ(t, CacheTable(sectionlist::kColumns, 1));
  ASSERT_EQ(messages.texts().size(), 1);
  EXPECT_TRUE(messages.texts().at(0).startsWith(u"ExtractObozNaim: "_s))
      << messages.texts().at(0).toStdString();
}

// A click on a section reads its list in a few statements however long the list is (the opening
// of the file, the entries, the names' line breaks), from the register as from DOCUS, and gives
// each name as TextFromDBWidthCrLf gives it on its own: the case and the line breaks NAIMS keeps
// (the first row of a name kept twice), the record of the name, that of the last one found for a
// name NAIMS lacks, and a position list it cannot read said as before.
TEST_F(SectionListsTest, AClickReadsALongListInAFewStatementsAndGivesTheNamesAsBefore) {
  exec(u"INSERT INTO NAIMS (NAIM, SP) VALUES ('КРЫШКА верхняя', '7'), ('Крышка верхняя', '3'), "
       u"('Панель', '0'), ('Кронштейн большой', '10,30'), ('Ось', NULL)"_s);
  const QString names[] = {u"Вал"_s, u"крышка ВЕРХНЯЯ"_s, u"Кронштейн большой"_s, u"Ось"_s, u"Планка"_s};
  list(kParts);  // the schema's catalogue, made once in a process, before the statements are counted
  for (const int count : {10, 10000}) {
    exec(u"DELETE FROM REGISTRY"_s);
    exec(u"DELETE FROM DOCUS"_s);
    // Parts of the classes 710000 on, numbers 001 to 999 in each; the names in turn, one row
    // "Панель".
    const QString numbered =
        u"WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I + 1 < :count) "
        u"SELECT CAST(710000 + I / 999 AS TEXT) AS CODE, substr('00' || (I % 999 + 1), -3) AS NUMB, "
        u"CASE WHEN I = 3 THEN 'Панель' ELSE CASE I % 5 WHEN 0 THEN :n0 WHEN 1 THEN :n1 WHEN 2 THEN :n2 "
        u"WHEN 3 THEN :n3 ELSE :n4 END END AS NAIM FROM N"_s;
    const platform::db::Binds binds{{u":count"_s, count},   {u":n0"_s, names[0]}, {u":n1"_s, names[1]},
                                    {u":n2"_s, names[2]}, {u":n3"_s, names[3]}, {u":n4"_s, names[4]}};
    exec(u"INSERT INTO REGISTRY (FIRM, CODE, NUMB, NAIM) SELECT 'АБВГ', CODE, NUMB, NAIM FROM (%1)"_s.arg(numbered),
         binds);
    exec(u"INSERT INTO DOCUS (OBOZ, NAIM) SELECT 'АБВГ.' || CODE || '.' || NUMB, NAIM FROM (%1)"_s.arg(numbered),
         binds);
    for (const bool fromDocus : {false, true}) {
      SCOPED_TRACE(count);
      SCOPED_TRACE(fromDocus ? "DOCUS" : "REGISTRY");
      messages.clear();
      const quint64 before = platform::db::statementCount();
      const CacheTable t = list(kParts, fromDocus);
      EXPECT_LE(platform::db::statementCount() - before, 3u);
      ASSERT_EQ(t.rows(), count);
      const QStringList said = messages.texts();
      ASSERT_EQ(said.size(), 1) << "the position list of \"Панель\"";
      messages.clear();
      // Each name as TextFromDBWidthCrLf gives it alone, asked once per name.
      struct Alone {
        QString lines;
        qint64 id = -1;  // -1: NAIMS lacks the name
      };
      QHash<QString, Alone> alone;
      qint64 id = 0;
      for (int r = 0; r < count; ++r) {
        const QString name = t(sectionlist::kName, r);
        if (!alone.contains(name)) {
          qint64 found = -1;
          alone.insert(name, {db.TextFromDBWidthCrLf(u"NAIMS"_s, u"NAIM"_s, u"SP"_s, name, found), found});
        }
        ASSERT_EQ(t(sectionlist::kNameLines, r), alone[name].lines) << r;
        if (alone[name].id >= 0) id = alone[name].id;
        if (!fromDocus) {
          ASSERT_EQ(t(sectionlist::kId, r), QString::number(id)) << r;
        }
      }
      EXPECT_EQ(messages.texts(), said);
      EXPECT_EQ(t(sectionlist::kNameLines, 1), u"КРЫШКА\r\nверхняя"_s);
      EXPECT_EQ(t(sectionlist::kNameLines, 2), u"Кронштейн\r\nбольшой\r\n"_s);
    }
  }
}

TEST(SectionListsWithoutDatabase, LeaveTheListAsItWas) {
  clsDesiDocDB none;
  CacheTable t(2, 3);
  QString project;
  none.ExtractObozNaim(t, kAssemblies, project, false);
  EXPECT_EQ(t, CacheTable(2, 3));
}

}  // namespace
