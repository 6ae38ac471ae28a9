// The database picker on the sample database, as a new office starts with it: every group node
// of the tree lists the sample's records of that group, standard items stand under their kinds,
// one login is the program's administrator, every document type the designations use is known,
// and the check of the sample's list of elements marks only the elements the catalogue lacks.

#include <QTreeWidget>

#include "frame/Administrators.h"
#include "platform/spreadsheet/RangeFormat.h"
#include "windows/tests/PickerFixture.h"

namespace {

using namespace Qt::StringLiterals;

class PickerSampleDatabase : public pickertest::PickerWindow {
 protected:
  // The sample database made with that administrator in place of the fixture's; the run's
  // administrators read from it as start-up reads them.
  void UseSample(const QString& admin) {
    database::MakeDatabase(frame::gDbFullName, database::DatabaseContent::Sample, true, admin);
    auto db = std::make_shared<clsDesiDocDB>();
    db->SetCatalogueLoaders(std::make_shared<ReferenceCatalogueLoaders>());
    db->ThisAppPath(ProgramFolder());
    frame::gDesiDocDB = db;
    bool read = false;
    frame::gAdmins = db->AdminsFromDB(u"OSTRIM_ADMIN"_s, read);
    ASSERT_TRUE(read);
    frame::gIsAdmin = Commun::UserIsAdmin();
  }
  void TearDown() override {
    frame::gIsAdmin = false;
    frame::gAdmins.clear();
    PickerWindow::TearDown();
  }
  QStringList Column(const QString& sql) const {
    platform::db::Connection c;
    c.open(frame::gDbFullName);
    QStringList values;
    const QString joined = c.scalar(u"SELECT group_concat(v, '|') FROM ("_s + sql + u")"_s).toString();
    if (!joined.isEmpty()) values = joined.split(u'|');
    values.sort();
    return values;
  }
  QStringList Names() const {
    QStringList names;
    for (const picker::Entry& e : picker->vars().entries) names << e.text;
    names.sort();
    return names;
  }
};

// Every group the sample's other items and materials name is a node of the tree, and that node
// lists exactly the records of its group; each kind of standard item lists the items of its kind.
TEST_F(PickerSampleDatabase, EveryGroupNodeListsTheSamplesRecordsOfItsGroup) {
  UseSample(frame::gUserName);
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  const struct {
    QString section, table, name, group;
    QStringList groups;
  } catalogues[] = {{u"Прочие изделия"_s, u"PRCHS"_s, u"PRCH"_s, u"PRCHGR"_s, picker::PrchGroups()},
                    {u"Материалы"_s, u"MATES"_s, u"MATE"_s, u"MATEGR"_s, picker::MateGroups()}};
  for (const auto& c : catalogues) {
    SCOPED_TRACE(c.section.toStdString());
    const QStringList groups =
        Column(u"SELECT DISTINCT %1 AS v FROM %2 WHERE %1 IS NOT NULL"_s.arg(c.group, c.table));
    ASSERT_GE(groups.size(), 3);
    for (const QString& group : groups) {
      SCOPED_TRACE(group.toStdString());
      EXPECT_TRUE(c.groups.contains(group));
      Click(c.section + u'_' + group);
      EXPECT_EQ(Names(),
                Column(u"SELECT %1 AS v FROM %2 WHERE %3 = '%4'"_s.arg(c.name, c.table, c.group, group)));
    }
  }
  // Standard items by their kinds: the NAIMS rows name the tree's kinds.
  QStringList kinds;
  for (const picker::StanKind& kind : picker::StanKinds()) kinds << QString::fromUtf16(kind.plural);
  kinds.sort();
  EXPECT_EQ(Column(u"SELECT NAIMS AS v FROM NAIMS"_s), kinds);
  Click(u"Стандартные изделия_Болты"_s);
  EXPECT_EQ(Names(), QStringList{u"Болт М6-6gх20.58.016 ГОСТ 7798-70"_s});
  Click(u"Стандартные изделия_Шайбы"_s);
  EXPECT_EQ(Names(), (QStringList{u"Шайба 3 65Г 016 ГОСТ 6402-70"_s, u"Шайба 3.01.016 ГОСТ 11371-78"_s,
                                  u"Шайба 6 65Г 016 ГОСТ 6402-70"_s, u"Шайба 6.01.016 ГОСТ 11371-78"_s}));
  Click(u"Стандартные изделия_Другие стандартные изделия"_s);
  EXPECT_EQ(Names(), QStringList{u"Шплинт 2х16.016 ГОСТ 397-79"_s});
  EXPECT_TRUE(m_messages->texts().isEmpty()) << m_messages->texts().join(u'|').toStdString();
}

// The sample names one administrator: the login it was made for. Another user reads it as no
// administrator (no single empty entry makes everyone one) and gets no catalogue tool.
TEST_F(PickerSampleDatabase, OneLoginIsTheAdministrator) {
  UseSample(u"someone-else"_s);
  EXPECT_EQ(frame::gAdmins, QStringList{u"someone-else"_s});
  EXPECT_FALSE(frame::gIsAdmin);
  SpecificationA();
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  Click(u"Прочие изделия_ЭРИ (Соединители)"_s);
  ASSERT_FALSE(Names().isEmpty());
  EXPECT_FALSE(P(u"icGroupTo"_s).enabled());
  for (int i = 0; i <= 2; ++i) EXPECT_FALSE(P(u"cmdDB"_s, i).enabled()) << i;
  picker->Unload();

  UseSample(frame::gUserName);
  EXPECT_EQ(frame::gAdmins, QStringList{frame::gUserName});
  EXPECT_TRUE(frame::gIsAdmin);
  // A staff login made administrator keeps its one row, now marked.
  UseSample(u"designer"_s);
  EXPECT_EQ(frame::gAdmins, QStringList{u"designer"_s});
  EXPECT_EQ(Column(u"SELECT LOGIN AS v FROM USERS"_s),
            (QStringList{u"checker"_s, u"chief"_s, u"designer"_s, u"normcontrol"_s}));
}

// The document types the designations of an office use: the inventories (with their number) and
// the data carrier's 1М.
TEST_F(PickerSampleDatabase, TheInventoriesAndTheDataCarrierHaveTheirTypes) {
  UseSample(frame::gUserName);
  const struct {
    QString designation, type;
  } cases[] = {{u"АБВГ.436234.001ОП"_s, u"Опись папки"_s},
               {u"АБВГ.436234.001ОП.2"_s, u"Опись папки № 2"_s},
               {u"АБВГ.436234.001ОА.1"_s, u"Опись альбома № 1"_s},
               {u"АБВГ.436234.001ОФ"_s, u"Опись футляра"_s},
               {u"АБВГ.436234.001 1М"_s, u"Носитель данных"_s},
               {u"АБВГ.436234.001 1М-УД"_s, u"Носитель данных. Удостоверяющий лист"_s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.designation.toStdString());
    QString prod, code, oneLine, multiLine, naim, spaced, izme, izmRnd, types;
    frame::gDesiDocDB->ObozFromString(c.designation, prod, code, oneLine, multiLine, naim, spaced, izme,
                                      izmRnd, types, false);
    EXPECT_EQ(oneLine, c.type);
  }
}

// "Сверить" on the sample's list of elements: exactly the lines whose elements the catalogues
// lack are marked; the headings and the known elements stay black and upright.
TEST_F(PickerSampleDatabase, TheCheckOfTheSampleListOfElementsMarksOnlyWhatTheCatalogueLacks) {
  UseSample(frame::gUserName);
  const sample_project::Made made = sample_project::MakeSampleProject(projects.path(), false);
  const xl::Workbook sample = app.openWorkbook(made.workbook);
  xl::Worksheet ws = sample.sheets(sample_project::ListOfElementsSheet());
  ws.activate();
  frame::gActiveSheet = ws;
  ASSERT_EQ(OpenAsDb(), frame::kExitOk);
  picker->mnuDBCheck_Click(0);
  QStringList marked;
  const xl::Range used = ws.usedRange();
  for (int r = 2; r < used.row() + used.rowsCount(); ++r) {
    const xl::Range name = ws.cells(r, 2);
    if (name.text().value_or(QString()).isEmpty()) continue;
    if (name.font().italic() && name.font().color() == clsSpecification::kMissingColor)
      marked << ws.cells(r, 1).text().value_or(QString()) + u' ' + name.text().value_or(QString());
  }
  EXPECT_EQ(marked, (QStringList{u"C8 К50-35-35 В-470 мкФ±20%"_s, u"DA2 КР1156ЕУ5 АЕЯР.431420.107 ТУ"_s,
                                 u"R2 С2-33Н-0,25-4,7 кОм±5% ОЖ0.467.093 ТУ"_s,
                                 u"R5 С2-33Н-2-0,1 Ом±5% ОЖ0.467.093 ТУ"_s,
                                 u"R6 СП3-19а-0,5-2,2 кОм±10% ОЖ0.468.112 ТУ"_s,
                                 u"VD5 КД522Б дР3.362.029 ТУ"_s, u"VT1 Транзистор КТ819Г аА0.336.249 ТУ"_s}))
      << marked.join(u'\n').toStdString();
}

}  // namespace
