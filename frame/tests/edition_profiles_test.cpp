#include <gtest/gtest.h>

#include <QDir>

#include "frame/InstalledFonts.h"
#include "frame/tests/SettingsFixture.h"
#include "testsupport/Utf8.h"

namespace {

using settings_test::Held;
using settings_test::SettingsFixture;

using testsupport::U;

struct KeyValue {
  const char* key;
  const char* value;
};

// What the user stored: every value differs from what some profile fixes.
const KeyValue kUserStore[] = {
    {"FirmCode", "АБВГ"},
    {"LinesExtWeight", "3"},
    {"FontItalic", "0"},
    {"ExcelFontName", "Calibri"},
    {"ProjIndexName", "Шифр"},
    {"OnlyEmloyees", "0"},
    {"IzmlValue", "Все"},
    {"AddLRIfSheetsCountGreateThan", "5"},
    {"SeparationMethodHead", "1"},
    {"LanguageSpec", "1"},
    {"RaisUnderHead", "1"},
    {"ZoneFields", "1"},
    {"FirmCodeToNdoc", "0"},
    {"RenewProject", "1"},
    {"VerticalAlignment", "2"},
    {"AddSheetsSizesToPDF", "0"},
    {"AbbreviationsOfStandards", "ТУ"},
    {"DotBeforeLU", "1"},
    {"DefaultPath0", "0"},
    {"UserPath0", "/"},
    {"ProjectsFolder", "/p"},
    {"LibrFolder", "/l"},
    {"LibrPathTables", "/t"},
    {"KintorBomTableHidden", "1"},
    {"CreateMCAD1", "0"},
    {"FormatSTEP", "242"},
};

// The same store read without a profile.
const KeyValue kFollowsTheStore[] = {
    {"FirmCode", "АБВГ"},
    {"LinesExtWeight", "3"},
    {"FontItalic", "false"},
    {"ExcelFontName", "Calibri"},
    {"ProjIndexName", "Шифр"},
    {"OnlyEmloyees", "false"},
    {"IzmlValue", "Все"},
    {"AddLRIfSheetsCountGreateThan", "5"},
    {"SeparationMethodHead", "1"},
    {"LanguageSpec", "1"},
    {"RaisUnderHead", "true"},
    {"ZoneFields", "true"},
    {"FirmCodeToNdoc", "false"},
    {"RenewProject", "1"},
    {"VerticalAlignment", "2"},
    {"AddSheetsSizesToPDF", "false"},
    {"AbbreviationsOfStandards", "ТУ"},
    {"DotBeforeLU", "true"},
    {"DefaultPath0", "false"},
    {"UserPath0", "/"},
    {"DefaultPath4", "true"},
    {"UserPath4", "Папка с документом"},
    {"ProjectsFolder", "/p"},
    {"LibrFolder", "/l"},
    {"LibrPathTables", "/t"},
    {"KintorBomTableHidden", "true"},
    {"CreateMCAD1", "false"},
    {"FormatSTEP", "242"},
};

const char* const kQuendAbbreviations = "ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS";

struct Case {
  const char* name;
  std::vector<const char*> markers;
  std::vector<const char*> basedOn;  // cases whose expectations apply first, in order
  std::vector<KeyValue> expected;    // over kFollowsTheStore and those cases
};

const Case kCases[] = {
    {"no marker", {}, {}, {}},
    {"varnok", {"varnok.txt"}, {}, {}},
    {"sulma", {"sulma.txt"}, {}, {}},
    {"telbisd",
     {"telbisd.txt"},
     {},
     {{"FirmCode", "ЛУРЕ"},
      {"LinesExtWeight", "2"},
      {"FontItalic", "false"},
      {"ProjIndexName", "Шифр"},
      {"OnlyEmloyees", "true"},
      {"IzmlValue", "Зам."},
      {"AddLRIfSheetsCountGreateThan", "1"},
      {"SeparationMethodHead", "2"},
      {"LanguageSpec", "0"},
      {"RaisUnderHead", "false"}}},
    {"morvad",
     {"morvad.txt"},
     {},
     {{"FirmCode", "ГЛЕВ"},
      {"LinesExtWeight", "2"},
      {"OnlyEmloyees", "true"},
      {"AddLRIfSheetsCountGreateThan", "1"},
      {"LanguageSpec", "0"},
      {"RaisUnderHead", "false"},
      {"AddSheetsSizesToPDF", "true"},
      {"DefaultPath0", "false"},
      {"UserPath0", ""},
      {"DefaultPath4", "false"},
      {"UserPath4", ""},
      {"ProjectsFolder", "X:\\РАЗРАБОТКА"},
      {"LibrFolder", "X:\\РАЗРАБОТКА\\_LIBR"},
      {"KintorBomTableHidden", "false"}}},
    {"quend015",
     {"quend015.txt"},
     {},
     {{"FirmCode", "ЗЕМК"},
      {"LinesExtWeight", "2"},
      {"FontItalic", "true"},
      {"ExcelFontName", "Arial"},
      {"ProjIndexName", "Код"},
      {"OnlyEmloyees", "true"},
      {"IzmlValue", "Зам."},
      {"AddLRIfSheetsCountGreateThan", "3"},
      {"SeparationMethodHead", "2"},
      {"LanguageSpec", "0"},
      {"RaisUnderHead", "false"},
      {"ZoneFields", "false"},
      {"FirmCodeToNdoc", "true"},
      {"RenewProject", "0"},
      {"VerticalAlignment", "0"},
      {"AddSheetsSizesToPDF", "true"},
      {"AbbreviationsOfStandards", kQuendAbbreviations},
      {"DotBeforeLU", "false"},
      {"DefaultPath0", "true"},
      {"UserPath0", ""},
      {"DefaultPath4", "true"},
      {"UserPath4", ""},
      {"ProjectsFolder", "X:\\089\\_Konstr\\ЭКД\\РАЗРАБОТКА"},
      {"LibrFolder", "X:\\089\\_Konstr\\ЭКД\\РАЗРАБОТКА\\_LIBR"},
      {"CreateMCAD1", "true"}}},
    {"quend045",
     {"quend045.txt"},
     {},
     {{"FirmCode", "ЗЕМК"},
      {"LinesExtWeight", "2"},
      {"FontItalic", "true"},
      {"ExcelFontName", "GOST type A (or Arial when it is not installed)"},
      {"ProjIndexName", "Код"},
      {"OnlyEmloyees", "true"},
      {"IzmlValue", "Зам."},
      {"AddLRIfSheetsCountGreateThan", "3"},
      {"SeparationMethodHead", "2"},
      {"LanguageSpec", "0"},
      {"RaisUnderHead", "false"},
      {"ZoneFields", "false"},
      {"FirmCodeToNdoc", "true"},
      {"RenewProject", "0"},
      {"VerticalAlignment", "0"},
      {"AddSheetsSizesToPDF", "true"},
      {"AbbreviationsOfStandards", kQuendAbbreviations},
      {"DefaultPath0", "true"},
      {"UserPath0", ""},
      {"DefaultPath4", "true"},
      {"UserPath4", ""},
      {"ProjectsFolder", "X:\\045\\045-045\\РАЗРАБОТКА"},
      {"LibrFolder", "X:\\045\\045-045\\РАЗРАБОТКА\\_LIBR_KO"},
      {"LibrPathTables", "X:\\045\\045-045\\РАЗРАБОТКА\\_SETT_KO\\Sys\\Graphic(Table).lyt"},
      {"CreateMCAD1", "true"},
      {"FormatSTEP", "214"}}},
    {"quend015 run from the development folder",
     {"quend015.txt", "ostrim.pro"},
     {"quend015"},
     {{"DefaultPath0", "false"}, {"UserPath0", ""}, {"DefaultPath4", "false"}, {"UserPath4", ""}}},
    {"telbisd and quend015",
     {"telbisd.txt", "quend015.txt"},
     {"quend015", "telbisd"},
     {{"FirmCode", "ЛУРЕ"},
      {"FontItalic", "false"},
      {"ProjIndexName", "Шифр"},
      {"AddLRIfSheetsCountGreateThan", "1"},
      {"ExcelFontName", "Arial"},
      {"DotBeforeLU", "false"},
      {"ZoneFields", "false"}}},
    {"morvad and quend045",
     {"morvad.txt", "quend045.txt"},
     {"quend045", "morvad"},
     {{"FirmCode", "ГЛЕВ"},
      {"AddLRIfSheetsCountGreateThan", "1"},
      {"DefaultPath0", "false"},
      {"UserPath0", ""},
      {"ProjectsFolder", "X:\\РАЗРАБОТКА"},
      {"LibrFolder", "X:\\РАЗРАБОТКА\\_LIBR"},
      {"LibrPathTables", "X:\\045\\045-045\\РАЗРАБОТКА\\_SETT_KO\\Sys\\Graphic(Table).lyt"},
      {"KintorBomTableHidden", "false"},
      {"FormatSTEP", "214"}}},
};

TEST_F(SettingsFixture, EachProfileFixesItsValuesWhateverTheStoreHolds) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    QDir(m_program.path()).removeRecursively();
    QDir().mkpath(m_program.path());
    QDir(m_store.path()).removeRecursively();
    frame::ResetSettings();
    for (const char* m : c.markers) Touch(U(m));
    for (const auto& kv : kUserStore) Store(U(kv.key), U(kv.value));
    const QByteArray before = StoreBytes();

    Commun::TestEditionMarkers();
    Commun::GetSettingReg();

    QMap<QString, QString> expected;
    for (const auto& kv : kFollowsTheStore) expected[U(kv.key)] = U(kv.value);
    for (const char* base : c.basedOn) {
      for (const Case& b : kCases) {
        if (std::string(b.name) != base) continue;
        for (const auto& kv : b.expected) expected[U(kv.key)] = U(kv.value);
      }
    }
    for (const auto& kv : c.expected) expected[U(kv.key)] = U(kv.value);
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
      SCOPED_TRACE(it.key().toStdString());
      QString want = it.value();
      if (want.startsWith(QStringLiteral("GOST type A")))
        want = frame::FontIsInstalled(QStringLiteral("GOST type A")) ? QStringLiteral("GOST type A")
                                                                     : QStringLiteral("Arial");
      EXPECT_EQ(Held(it.key()), want);
    }
    EXPECT_EQ(StoreBytes(), before);  // fixed values live in memory only
    EXPECT_TRUE(m_messages->shown().isEmpty());
  }
}

TEST_F(SettingsFixture, MorvadGivesRussianCaptionsAgainAtTheNextStart) {
  Touch(QStringLiteral("morvad.txt"));
  Store(QStringLiteral("LanguageSpec"), QStringLiteral("1"));  // what the settings dialog saved
  Commun::TestEditionMarkers();
  Commun::GetSettingReg();
  EXPECT_EQ(frame::settings.LanguageSpec, QStringLiteral("0"));
  EXPECT_EQ(Stored(QStringLiteral("LanguageSpec")), QStringLiteral("1"));
}

TEST_F(SettingsFixture, MarkersAreLookedUpInTheProgramFolderOnly) {
  struct MarkerCase {
    const char* file;
    bool* flag;
  } markers[] = {
      {"varnok.txt", &frame::gEditionVarnok},     {"telbisd.txt", &frame::gEditionTelbisd},
      {"morvad.txt", &frame::gEditionMorvad},     {"quend015.txt", &frame::gEditionQuend015},
      {"quend045.txt", &frame::gEditionQuend045}, {"sulma.txt", &frame::gEditionSulma},
  };
  for (const auto& m : markers) {
    SCOPED_TRACE(m.file);
    QDir(m_program.path()).removeRecursively();
    QDir().mkpath(m_program.path());
    Touch(U(m.file));
    Commun::TestEditionMarkers();
    for (const auto& other : markers) EXPECT_EQ(*other.flag, other.flag == m.flag) << other.file;
    EXPECT_EQ(frame::gEditionQuend, m.flag == &frame::gEditionQuend015 || m.flag == &frame::gEditionQuend045);
  }

  // A folder of a marker's name, or a marker beside the program folder, does not count.
  QDir(m_program.path()).removeRecursively();
  QDir().mkpath(m_program.path() + QStringLiteral("/telbisd.txt"));
  QFile beside(m_program.path() + QStringLiteral("/../morvad.txt"));
  ASSERT_TRUE(beside.open(QIODevice::WriteOnly));
  beside.close();
  Commun::TestEditionMarkers();
  EXPECT_FALSE(frame::gEditionTelbisd);
  EXPECT_FALSE(frame::gEditionMorvad);
  beside.remove();
}

}  // namespace
