// Where the database class finds the shared database, over real folders: the program folder is
// L4/L3/L2/L1/prog inside a temporary root, so L1 is the parent of the program folder and L4
// the third folder above it.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "database/DatabaseSearch.h"
#include "database/DesiDocDB.h"
#include "database/tests/DbTestSupport.h"
#include "testsupport/TestSupport.h"

using namespace Qt::StringLiterals;

namespace {

enum class Edition { None, Telbisd, Morvad };

struct Case {
  const char* name;
  QStringList files;  // database files to make, relative to the root; a path ending in "/" is a folder
  Edition edition;
  QString expected;  // the file opened, relative to the root; empty: none
};

const QString kProgram = u"L4/L3/L2/L1/prog"_s;

const Case kCases[] = {
    {"BAZA beside the program before DATABASE",
     {u"L4/L3/L2/L1/prog/DATABASE.sqlite"_s, u"L4/L3/L2/L1/prog/BAZA.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/L1/prog/BAZA.sqlite"_s},
    {"DATABASE beside the program",
     {u"L4/L3/L2/L1/prog/DATABASE.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/L1/prog/DATABASE.sqlite"_s},
    {"edition file beside the program",
     {u"L4/L3/L2/L1/prog/DATABASE_TELBISD.sqlite"_s},
     Edition::Telbisd,
     u"L4/L3/L2/L1/prog/DATABASE_TELBISD.sqlite"_s},
    {"edition file of another edition is not looked for",
     {u"L4/L3/L2/L1/prog/DATABASE_TELBISD.sqlite"_s},
     Edition::Morvad,
     {}},
    {"edition file ignored without an edition",
     {u"L4/L3/L2/L1/prog/DATABASE_MORVAD.sqlite"_s},
     Edition::None,
     {}},
    {"a file beside the program wins over DATA in the parent",
     {u"L4/L3/L2/L1/prog/DATABASE.sqlite"_s, u"L4/L3/L2/L1/DATA/DATABASE.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/L1/prog/DATABASE.sqlite"_s},
    {"DATA in the parent",
     {u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s},
    {"in DATA: DATABASE before the edition file before BAZA",
     {u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s, u"L4/L3/L2/L1/DATA/DATABASE_MORVAD.sqlite"_s,
      u"L4/L3/L2/L1/DATA/DATABASE.sqlite"_s},
     Edition::Morvad,
     u"L4/L3/L2/L1/DATA/DATABASE.sqlite"_s},
    {"in DATA: the edition file before BAZA",
     {u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s, u"L4/L3/L2/L1/DATA/DATABASE_MORVAD.sqlite"_s},
     Edition::Morvad,
     u"L4/L3/L2/L1/DATA/DATABASE_MORVAD.sqlite"_s},
    {"in DATA: BAZA last",
     {u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s, u"L4/L3/L2/L1/DATA/DATABASE_MORVAD.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s},
    {"DATA before _DATA in one folder",
     {u"L4/L3/L2/L1/_DATA/DATABASE.sqlite"_s, u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/L1/DATA/BAZA.sqlite"_s},
    {"_DATA in the parent before DATA two levels up",
     {u"L4/L3/L2/DATA/DATABASE.sqlite"_s, u"L4/L3/L2/L1/_DATA/BAZA.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/L1/_DATA/BAZA.sqlite"_s},
    {"data in lower case, and a file name in lower case",
     {u"L4/L3/L2/data/database.sqlite"_s},
     Edition::None,
     u"L4/L3/L2/data/database.sqlite"_s},
    {"DATA three folders above the parent",
     {u"L4/DATA/BAZA.sqlite"_s},
     Edition::None,
     u"L4/DATA/BAZA.sqlite"_s},
    {"DATA four folders above the parent is not found", {u"DATA/BAZA.sqlite"_s}, Edition::None, {}},
    {"the nearest data folder is the one searched, even when empty",
     {u"L4/L3/L2/L1/DATA/"_s, u"L4/L3/DATA/BAZA.sqlite"_s},
     Edition::None,
     {}},
    {"a file named DATA is not a data folder",
     {u"L4/L3/L2/L1/DATA"_s, u"L4/L3/DATA/BAZA.sqlite"_s},
     Edition::None,
     u"L4/L3/DATA/BAZA.sqlite"_s},
    {"no file anywhere", {}, Edition::None, {}},
};

DesiDocDBSettings settingsFor(Edition e) {
  DesiDocDBSettings s;
  s.editionTelbisd = e == Edition::Telbisd;
  s.editionMorvad = e == Edition::Morvad;
  return s;
}

TEST(DatabaseSearch, SearchOrderOverFolders) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir root(testsupport::sandboxDir() + u"/search-XXXXXX"_s);
    const QString program = root.filePath(kProgram);
    QDir().mkpath(program);
    for (const QString& f : c.files) {
      if (f.endsWith(u'/'))
        QDir().mkpath(root.filePath(f));
      else
        dbtest::makeBlank(root.filePath(f));
    }
    dbtest::RecordedMessages messages;
    clsDesiDocDB db(settingsFor(c.edition));
    db.ThisAppPath(program);
    bool bConn = false;
    QString fn, ffn;
    const bool open = db.ConnIsExist(bConn, fn, ffn);
    EXPECT_EQ(open, !c.expected.isEmpty());
    EXPECT_EQ(bConn, open);
    if (open) {
      EXPECT_EQ(ffn, root.filePath(c.expected));
      EXPECT_EQ(fn, QFileInfo(c.expected).fileName());
      EXPECT_EQ(db.flDB, fn);
    } else {
      EXPECT_TRUE(ffn.isEmpty());
      EXPECT_EQ(db.Connection(), nullptr);
    }
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u" | "_s).toStdString();
    db.ConnEnd(bConn);
  }
}

TEST(DatabaseSearch, LettersDataInTheProgramPathAreNoDataFolder) {
  // The program folder's path holds "DATA", but no folder named DATA or _DATA is found. The
  // search ends without a file, also when one lies in the folder where the climb stopped.
  QTemporaryDir root(testsupport::sandboxDir() + u"/search-XXXXXX"_s);
  const QString program = root.filePath(u"L4/L3/L2/DATA_OLD/prog"_s);
  QDir().mkpath(program);
  dbtest::makeBlank(root.filePath(u"L4/BAZA.sqlite"_s));
  const auto found = database::FindDatabaseFile(program, QString());
  EXPECT_FALSE(found.dataFolderFound);
  EXPECT_TRUE(found.path.isEmpty());
  dbtest::RecordedMessages messages;
  clsDesiDocDB db;
  db.ThisAppPath(program);
  bool bConn = false;
  EXPECT_FALSE(db.ConnIsExist(bConn));
  EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(DatabaseSearch, PathsAreFoldedAndNamesKeptAsOnDisk) {
  QTemporaryDir root(testsupport::sandboxDir() + u"/search-XXXXXX"_s);
  QDir().mkpath(root.filePath(u"a/prog"_s));
  dbtest::writeFile(root.filePath(u"_data/Baza.SQLite"_s), "x");
  const auto found = database::FindDatabaseFile(root.filePath(u"a/./prog/"_s), QString());
  EXPECT_EQ(found.fileName, u"Baza.SQLite"_s);
  EXPECT_EQ(found.path, root.filePath(u"_data/Baza.SQLite"_s));
  EXPECT_FALSE(found.path.contains(u".."_s));
}

TEST(DatabaseSearch, EditionFileNames) {
  struct EditionCase {
    DesiDocDBSettings settings;
    QString name;
  };
  DesiDocDBSettings none, telbisd, morvad, quend015, quend045, sulma, two;
  telbisd.editionTelbisd = true;
  morvad.editionMorvad = true;
  quend015.editionQuend015 = true;
  quend045.editionQuend045 = true;
  sulma.editionSulma = true;
  two.editionSulma = two.editionMorvad = true;
  const EditionCase cases[] = {
      {none, QString()},
      {telbisd, u"DATABASE_TELBISD.sqlite"_s},
      {morvad, u"DATABASE_MORVAD.sqlite"_s},
      {quend015, u"DATABASE_QUEND015.sqlite"_s},
      {quend045, u"DATABASE_QUEND045.sqlite"_s},
      {sulma, u"DATABASE_SULMA.sqlite"_s},
      {two, u"DATABASE_MORVAD.sqlite"_s},  // the first set, in the order of testing
  };
  for (const EditionCase& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    EXPECT_EQ(c.settings.editionFileName(), c.name);
  }
  EXPECT_TRUE(quend015.editionQuend());
  EXPECT_TRUE(quend045.editionQuend());
  EXPECT_FALSE(sulma.editionQuend());
}

TEST(DatabaseSearch, DefaultPasswordsHaveTheirFixedLengths) {
  const QStringList p = DesiDocDBSettings::DefaultPasswords();
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p.at(0).size(), 3);
  EXPECT_EQ(p.at(1).size(), 6);
  EXPECT_EQ(DesiDocDBSettings().passwords, p);
}

}  // namespace
