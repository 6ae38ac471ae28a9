/*
 * Checks how the settings store is read into the shared frame::settings: which keys are read and
 * in what order, what an absent key gives, how unusable texts are repaired and which failures
 * reach the user. A typical test puts raw texts in with Store, calls Commun::GetSettingReg, then
 * compares the text form from Held or the typed fields. The reading also fills the globals
 * gAttribCatalog and gStdAbbrList. Order counts: a catalogue row takes its caption as it stands
 * during the reading, so calling FillAttribCatalog before or after GetSettingReg gives different
 * results.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "frame/AttribCatalog.h"
#include "frame/InstalledFonts.h"
#include "frame/StdAbbrList.h"
#include "frame/tests/SettingsFixture.h"
#include "platform/core/Error.h"
#include "testsupport/Utf8.h"

namespace {

using settings_test::Held;
using settings_test::SettingsFixture;

using testsupport::U;

// Every key of the start-up reading in its order, with the value an empty store gives ("%F" is
// the program folder). The rows of the catalogue of title-block attributes are tested apart.
const struct {
  // Compared letter for letter with the settings table, odd spellings included, so a key changed
  // here alone no longer matches.
  const char* key;
  // Written in the form Held returns: flags as true or false although the store uses 1 and 0,
  // number lists joined by commas, TypesDocsMad joined by bars.
  const char* value;
} kDefaults[] = {
    {"DriveXFolder", "/mnt/x"},
    {"SaveFileTI", "true"},
    {"AddLR", "true"},
    {"LinedLR", "true"},
    {"CustomFields", "true"},
    {"AccountFields", "true"},
    {"ZoneFields", "true"},
    {"ProjectsFolder", ""},
    {"LibrFolder", ""},
    {"FormatsFolder", ""},
    {"DrafStdFolder", ""},
    {"LibrPathTables", "%F/Sys/Graphic(Table).lyt"},
    {"LibrPathTexts", "%F/Sys/Lighting(Text).lts"},
    {"LibrPathLines", "%F/Sys/Graphic(Line).lcs"},
    {"LibrPathHatches", "%F/Sys/Graphic(Hatch).lhs"},
    {"LibrPathMaterials", "%F/Sys/Graphic(Material).dns"},
    {"FirmCode", ""},
    {"FirmCodeToNdoc", "true"},
    {"New10LitInd", "false"},
    {"LinesExtWeight", "2"},
    {"LinesIntWeight", "1"},
    {"FontItalic", "true"},
    {"ExcelFontName", "Arial"},
    {"RenewProject", "1"},
    {"ProjIndexName", "Код"},
    {"RenewIzmeDate", "0"},
    {"RenewDesiDate", "0"},
    {"RenewChecDate", "0"},
    {"RenewTconDate", "0"},
    {"RenewAddfDate", "0"},
    {"RenewNconDate", "0"},
    {"RenewApprDate", "0"},
    {"OnlyEmloyees", "false"},
    {"PrivilegedSurname", ""},
    {"PrivilegedLogins", ""},
    {"IzmlValue", "Зам."},
    {"AttrDrawDef", "true"},
    {"Logo9Add", "false"},
    {"Logo9Path", "%F/''Организация-разработчик''.bmp"},
    {"Logo27Add", "false"},
    {"Logo27Path", "%F/''Знак заказчика''.bmp"},
    {"DefaultPath0", "true"},
    {"UserPath0", "Папка с документом"},
    {"DefaultPath1", "true"},
    {"UserPath1", "Папка с документом"},
    {"DefaultPath2", "true"},
    {"UserPath2", "Папка с документом"},
    {"DefaultPath3", "true"},
    {"UserPath3", "Папка с документом"},
    {"DefaultPath4", "true"},
    {"UserPath4", "Папка с документом"},
    {"AddSheetsSizesToPDF", "false"},
    {"IzmdToPdf", "false"},
    {"DesdToPdf", "false"},
    {"ChedToPdf", "false"},
    {"TcodToPdf", "false"},
    {"AdddToPdf", "false"},
    {"NcodToPdf", "false"},
    {"AppdToPdf", "false"},
    {"OpenPdfAfterExport", "true"},
    {"AddLRIfSheetsCountGreateThan", "1"},
    {"SeparationMethodHead", "0"},
    {"UpdateBaseFormats", "true"},
    {"UpdateMultipleFormats", "true"},
    {"PedaWithNewPage", "false"},
    {"ObozRecognition", "true"},
    {"FirstItem", "1"},
    {"ItemsStepBeteenRecords", "1,1,1,1,1,1"},
    {"ItemsReserveBeteenSections", "0,0,0,0,0,0"},
    {"VariantSpec", "0"},
    {"ViewRenameOrder", "0"},
    {"LabelIndexType", "0"},
    {"VerticalAlignment", "0"},
    {"LanguageSpec", "0"},
    {"EmptyRowsBeteenRecords", "0,0,0,0,0,0,0,0"},
    {"EmptyRowsBeteenSections", "1,1,1,1,1,1,1,1,1"},
    {"TypesDocsMad", "-ЛУ|-УД|-УЛ"},
    {"PageApprovalNote", "Размножать по указанию"},
    {"TypesDocsWiring", "МЭ,Э4,ТЭ4,ТБ"},
    {"MassForDetaLessDrawing", "1"},
    {"Exec552D", "false"},
    {"MarkSymbols", "true"},
    {"MarkSymbolsType", "0"},
    {"SymbolOriginal", "0"},
    {"SymbolBorrow", "1"},
    {"SymbolPrimaryUsed", "0"},
    {"SymbolSecondaryUsed", "1"},
    {"SpecLenInMeters", "true"},
    {"SpecWeightInKg", "false"},
    {"RaisUnderHead", "false"},
    {"GroupStan", "true"},
    {"GroupPrch", "true"},
    {"GroupMate", "true"},
    {"AbbreviationsOfStandards", "ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS"},
    {"ObozSortBy", "2"},
    {"PrchSortBy", "0"},
    {"CarryOfRecords", "false"},
    {"ObozNaimFrom", "1"},
    {"ObozNaimToPartNumber", "0"},
    {"AttrToNaim", "0"},
    {"TitleMassOnlyKg", "true"},
    {"ViewDetaMass", "0"},
    {"ViewDetaGeom", "0"},
    {"FormatLBH", "1"},
    {"LBHSpaces", "1"},
    {"DrawLabelsIndex", "0"},
    {"DrawUserLabels", "А Б В Г Д Е Ж И К Л М Н П Р С Т У Ф Ц Ш Щ Э Ю Я"},
    {"StatrtSpecWindow", "0"},
    {"DotBeforeLU", "false"},
    {"PartsListTitleForItem", "ITEM"},
    {"PartsListTitleForPartNumber", "PART NUMBER"},
    {"PartsListTitleForDescription", "DESCRIPTION"},
    {"AttrNamesForLength", "L,PL,G_L"},
    {"AttrNamesForWidth", "Width"},
    {"AttrNamesForHeight", "Height"},
    {"AttrNamesForArea", "Area"},
    {"AttrNamesForVolume", "Volume"},
    {"ViewChildCount", "0"},
    {"ViewPieces", "0"},
    {"PoziSymbolWidth0", "3"},
    {"PoziSymbolWidth1", "3"},
    {"PoziSymbolWidth2", "3"},
    {"PoziSymbolWidth3", "3"},
    {"PoziSymbolWidth4", "3"},
    {"PoziSymbolWidth5", "3"},
    {"PoziSymbolWidth6", "3"},
    {"PoziSymbolWidth7", "3"},
    {"PoziSymbolWidth8", "3"},
    {"PoziSymbolWidth9", "3"},
    {"PoziSymbolWidth10", "3"},
    {"PoziSymbolWidth11", "3"},
    {"PoziSymbolWidth12", "3"},
    {"PoziSymbolWidth13", "3"},
    {"PoziSymbolWidth14", "3"},
    {"PoziSymbolWidth15", "3"},
    {"HalvikLeaderElbowColor", "-1"},
    {"FindNewVer", "false"},
    {"FindNewVerType", "1"},
    {"KintorBomTableHidden", "false"},
    {"ImageOrderByGOST", "false"},
    {"ShowViewRotated", "true"},
    {"ShowViewAngle", "true"},
    {"AutoAbbrWordsTT", "true"},
    {"LoadTopMost", "false"},
    {"CreateMCAD1", "false"},
    {"CreateMCAD2", "false"},
    {"CreateMCAD3", "false"},
    {"CreateMCAD4", "false"},
    {"OnlyBaseFrames", "true"},
    {"ShowFormatsComboboxes", "false"},
    {"ComponentTransparency", "50"},
    {"NumberSignificantDigitsIndex", "2"},
    {"ReAutoPlacementTT", "false"},
    {"AutoCADVersionIndex", "4"},
    {"FormatSTEP", "203"},
    {"TextColor", "128"},
};

bool IsCatalogueKey(const QString& key) {
  // Anchored at both ends and led by digits, so "12AttrubuteToModel" matches while "AttrDrawDef"
  // does not. Being static, the pattern is built on the first call and reused for the later rows.
  static const QRegularExpression re(QStringLiteral("^\\d+Attrubute(Drawing|ToDrawing|ToModel)$"));
  return re.match(key).hasMatch();
}

TEST_F(SettingsFixture, TableHoldsEveryKeyOnceInReadingOrder) {
  const std::vector<frame::SettingDef> table = frame::SettingsTable();
  QStringList keys;
  QSet<QString> seen;
  for (const auto& row : table) {
    // Duplicates are looked for among all rows, before the catalogue rows are filtered out of the
    // order check.
    EXPECT_FALSE(seen.contains(row.key)) << row.key.toStdString();
    seen.insert(row.key);
    if (!IsCatalogueKey(row.key)) keys << row.key;
  }
  QStringList expected;
  for (const auto& d : kDefaults) expected << U(d.key);
  // Comparing whole lists catches a missing, extra or moved key at once. A new setting therefore
  // needs its row in kDefaults at the same position as in the table.
  EXPECT_EQ(keys, expected);

  // The three families of every catalogue row come right after "AttrDrawDef", row by row.
  const auto at =
      std::find_if(table.begin(), table.end(), [](const auto& r) { return r.key == u"AttrDrawDef"; });
  // Must stop the test on failure, since the next step moves one past this iterator.
  ASSERT_NE(at, table.end());
  auto row = at + 1;
  // The expected run is 0AttrubuteDrawing, 0AttrubuteToDrawing, 0AttrubuteToModel, then
  // 1AttrubuteDrawing and so on, three rows per catalogue index.
  for (int i = 0; i < kAttribCatalogSize; ++i) {
    for (const char* stem : {"AttrubuteDrawing", "AttrubuteToDrawing", "AttrubuteToModel"}) {
      ASSERT_NE(row, table.end());
      EXPECT_EQ(row->key, QString::number(i) + U(stem));
      ++row;
    }
  }
  // The key that follows "AttrDrawDef" in kDefaults must come directly after the last family,
  // which rules out surplus catalogue rows in between.
  EXPECT_EQ(row->key, QStringLiteral("Logo9Add"));
}

TEST_F(SettingsFixture, EmptyStoreGivesEveryDefaultAndTheFileStaysByteForByte) {
  // Another section of the same store exists, so there is a file to compare.
  platform::settings::write(QStringLiteral("ostrim"), QStringLiteral("Other"), QStringLiteral("k"),
                            QStringLiteral("v"));
  const QByteArray before = StoreBytes();
  const QString file = platform::settings::filePath(QStringLiteral("ostrim"));
  // The time stamp can reveal a rewrite with identical content, which comparing the bytes cannot.
  const QDateTime stamp = QFileInfo(file).lastModified();
  Commun::GetSettingReg();
  EXPECT_EQ(StoreBytes(), before);
  EXPECT_EQ(QFileInfo(file).lastModified(), stamp);
  EXPECT_TRUE(m_messages->shown().isEmpty());
  for (const auto& d : kDefaults) {
    SCOPED_TRACE(d.key);
    // The program folder is known only at run time, so "%F/Sys/Graphic(Line).lcs" is completed
    // here just before the comparison.
    EXPECT_EQ(Held(U(d.key)), U(d.value).replace(QStringLiteral("%F"), ProgramFolder()));
  }
  // The typed view of a few of them.
  EXPECT_TRUE(frame::settings.SaveFileTI);
  EXPECT_EQ(frame::settings.AddLRIfSheetsCountGreateThan, 1);
  // Index 8 is the last of the nine entries, so the default list has filled the array to its end.
  EXPECT_EQ(frame::settings.EmptyRowsBeteenSections[8], 1);
  EXPECT_EQ(frame::settings.TypesDocsMad, (QStringList{U("-ЛУ"), U("-УД"), U("-УЛ")}));
  EXPECT_DOUBLE_EQ(frame::settings.ComponentTransparency, 50.0);
}

TEST_F(SettingsFixture, NoStoreFileAtAllIsNotCreatedByReading) {
  Commun::GetSettingReg();
  EXPECT_FALSE(QFile::exists(platform::settings::filePath(QStringLiteral("ostrim"))));
  // This key stands near the end of the reading order, so its default shows that the reading ran
  // on without a file.
  EXPECT_EQ(frame::settings.FormatSTEP, 203);
}

// Stores one text per case and reads everything afresh. A number list must have exactly the length
// of its setting: three entries for the nine of EmptyRowsBeteenSections, or seven for the six of
// ItemsStepBeteenRecords, discard the whole list in favour of the default. Blanks around a number
// do no harm, as " 5,0,0,0,0,10" shows.
TEST_F(SettingsFixture, StoredValuesAndTheirRepairs) {
  // An unusable choice does not always end at the default for an absent key. PrchSortBy defaults
  // to 0 but turns "5" into 1, ViewRenameOrder defaults to 0 but turns "x" into 1, and FormatLBH
  // defaults to 1 but turns "2" into 0. Merging the two fallbacks would break these cases.
  struct Case {
    // Flags differ by key as well: AddLR takes "2" and an empty text as true, FirmCodeToNdoc takes
    // both as false although its default is true, and CreateMCAD1 takes "x" as true although its
    // default is false.
    const char* key;
    // An empty text is not the same as an absent key. It stays empty for AttrNamesForWidth,
    // Logo9Path and TypesDocsMad, but gives the default for PartsListTitleForItem,
    // AbbreviationsOfStandards and DriveXFolder. DrawUserLabels is trimmed first, so blanks alone
    // count as empty there.
    const char* stored;
    // The held text shows the conversion: TypesDocsMad is split at commas without trimming, hence
    // the blank after the bar. PoziSymbolWidth3 stays a text and keeps "2,5", while
    // ComponentTransparency becomes a number and "25,5" comes back as "25.5". TextColor takes the
    // digits out of "цвет 0255" and gives 255.
    const char* held;
  } cases[] = {
      // number lists
      {"EmptyRowsBeteenSections", "2,2,2", "1,1,1,1,1,1,1,1,1"},
      {"EmptyRowsBeteenSections", "2,2,2,2,2,2,2,2,2", "2,2,2,2,2,2,2,2,2"},
      {"EmptyRowsBeteenSections", "", "1,1,1,1,1,1,1,1,1"},
      {"ItemsStepBeteenRecords", "2,2,2,2,2,2,2", "1,1,1,1,1,1"},
      {"ItemsStepBeteenRecords", "1,2,3,4,5,6", "1,2,3,4,5,6"},
      {"ItemsReserveBeteenSections", " 5,0,0,0,0,10", "5,0,0,0,0,10"},
      // choices
      {"FormatSTEP", "999", "203"},
      {"FormatSTEP", "214", "214"},
      {"FormatSTEP", "242", "242"},
      {"ExcelFontName", "arial", "Arial"},
      {"ExcelFontName", "Arial Narrow", "Arial Narrow"},
      {"ExcelFontName", "Calibri", "Calibri"},
      {"AddLRIfSheetsCountGreateThan", "12", "1"},
      {"AddLRIfSheetsCountGreateThan", "7", "7"},
      {"VerticalAlignment", "3", "0"},
      {"VerticalAlignment", "", "0"},
      {"VerticalAlignment", "2", "2"},
      {"SeparationMethodHead", "3", "0"},
      {"SeparationMethodHead", "1", "1"},
      {"ProjIndexName", "шифр", "Код"},
      {"ProjIndexName", "Шифр", "Шифр"},
      {"IzmlValue", "—", "Зам."},
      {"IzmlValue", "Все", "Все"},
      {"RenewIzmeDate", "2", "2"},
      {"RenewIzmeDate", "3", "0"},
      {"RenewProject", "0", "0"},
      {"RenewProject", "", "1"},
      {"LinesExtWeight", "4", "2"},
      {"LinesIntWeight", "3", "3"},
      {"PrchSortBy", "5", "1"},
      {"ViewRenameOrder", "x", "1"},
      {"FormatLBH", "2", "0"},
      {"FindNewVerType", "", "0"},
      {"ObozSortBy", "", "2"},
      {"MassForDetaLessDrawing", "01", "1"},
      {"NumberSignificantDigitsIndex", "5", "2"},
      {"AutoCADVersionIndex", "3", "4"},
      {"AutoCADVersionIndex", "9", "9"},
      {"StatrtSpecWindow", "1", "0"},
      // flags
      {"AddLR", "2", "true"},
      {"AddLR", "", "true"},
      {"AddLR", "0", "false"},
      {"FirmCodeToNdoc", "2", "false"},
      {"FirmCodeToNdoc", "", "false"},
      {"CreateMCAD1", "x", "true"},
      {"CreateMCAD3", "0", "false"},
      // texts
      {"TypesDocsMad", "-ЛУ, -УД", "-ЛУ| -УД"},
      {"TypesDocsMad", "", ""},
      {"AbbreviationsOfStandards", "", "ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS"},
      {"AbbreviationsOfStandards", "ГОСТ,ТУ", "ГОСТ,ТУ"},
      {"DrawUserLabels", "   ", "А Б В Г Д Е Ж И К Л М Н П Р С Т У Ф Ц Ш Щ Э Ю Я"},
      {"DrawUserLabels", " А Б ", "А Б"},
      {"PartsListTitleForItem", "", "ITEM"},
      {"AttrNamesForWidth", "", ""},
      {"Logo9Path", "", ""},
      {"LibrPathTables", "/lib/t.lyt", "/lib/t.lyt"},
      {"DriveXFolder", "", "/mnt/x"},
      {"DriveXFolder", "/srv/x", "/srv/x"},
      // numbers
      {"FirstItem", "5", "5"},
      {"PoziSymbolWidth3", "abc", "3"},
      {"PoziSymbolWidth3", "2,5", "2,5"},
      {"ComponentTransparency", "x", "50"},
      {"ComponentTransparency", "25,5", "25.5"},
      {"TextColor", "цвет 0255", "255"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = '" + c.stored + "'");
    // Keys stored by earlier cases would otherwise be read again along with the present one.
    QDir(m_store.path()).removeRecursively();
    // The settings are shared by the whole process, so values held from the previous case are
    // cleared as well.
    frame::ResetSettings();
    Store(U(c.key), U(c.stored));
    Commun::GetSettingReg();
    EXPECT_EQ(Held(U(c.key)), U(c.held));
    // None of these repairs is reported; a message belongs to failed conversions such as those in
    // the tests further down.
    EXPECT_TRUE(m_messages->shown().isEmpty());
  }
}

TEST_F(SettingsFixture, AFontThatIsNotInstalledBecomesArial) {
  Store(QStringLiteral("ExcelFontName"), QStringLiteral("GOST type A"));
  Commun::GetSettingReg();
  // The expected name depends on the fonts of the machine, so it is worked out with
  // FontIsInstalled: where the font exists, the stored name has to survive.
  EXPECT_EQ(frame::settings.ExcelFontName, frame::FontIsInstalled(QStringLiteral("GOST type A"))
                                               ? QStringLiteral("GOST type A")
                                               : QStringLiteral("Arial"));
}

TEST_F(SettingsFixture, OneBadValueTakesItsDefaultAndLaterKeysKeepTheirReadValues) {
  // Eight entries is the right length, so the list is not dropped for its size; the third entry
  // fails as a number, and unlike a wrong length that is reported.
  Store(QStringLiteral("EmptyRowsBeteenRecords"), QStringLiteral("3,3,x,3,3,3,3,3"));
  Store(QStringLiteral("EmptyRowsBeteenSections"), QStringLiteral("2,2,2,2,2,2,2,2,2"));
  Store(QStringLiteral("TypesDocsMad"), U("-ЛУ"));
  Store(QStringLiteral("CarryOfRecords"), QStringLiteral("1"));
  Store(QStringLiteral("LoadTopMost"), QStringLiteral("1"));
  Store(QStringLiteral("FormatSTEP"), QStringLiteral("242"));
  const QByteArray before = StoreBytes();
  Commun::GetSettingReg();

  // The text names the reading procedure and the type mismatch, but not the key concerned.
  EXPECT_EQ(m_messages->texts(), QStringList{U("GetSettingReg:\r\nНесоответствие типа")});
  EXPECT_EQ(Held(QStringLiteral("EmptyRowsBeteenRecords")), QStringLiteral("0,0,0,0,0,0,0,0"));
  // This key directly follows the bad one in the reading order, so its stored value proves that
  // the reading went on after the failure.
  EXPECT_EQ(Held(QStringLiteral("EmptyRowsBeteenSections")), QStringLiteral("2,2,2,2,2,2,2,2,2"));
  EXPECT_EQ(frame::settings.TypesDocsMad, QStringList{U("-ЛУ")});
  EXPECT_TRUE(frame::settings.CarryOfRecords);
  EXPECT_TRUE(frame::settings.LoadTopMost);
  EXPECT_EQ(frame::settings.FormatSTEP, 242);
  EXPECT_EQ(frame::settings.ObozSortBy, QStringLiteral("2"));  // unstored later keys: defaults
  // The default replaces the bad value in memory alone; the text in the store is left for the
  // user.
  EXPECT_EQ(StoreBytes(), before);
}

TEST_F(SettingsFixture, SeveralBadValuesShowOneMessage) {
  // An empty text is no number either, so this is the first of two failures in a single reading.
  Store(QStringLiteral("FirstItem"), QString());
  Store(QStringLiteral("ItemsStepBeteenRecords"), QStringLiteral("a,2,2,2,2,2"));
  Store(QStringLiteral("VariantSpec"), QStringLiteral("1"));
  Commun::GetSettingReg();
  // Two values fail, yet one message is shown, so the reading has to remember that it has already
  // reported.
  EXPECT_EQ(m_messages->shown().size(), 1);
  EXPECT_EQ(frame::settings.FirstItem, 1);
  EXPECT_EQ(Held(QStringLiteral("ItemsStepBeteenRecords")), QStringLiteral("1,1,1,1,1,1"));
  // Read after both failing keys, and still taken from the store.
  EXPECT_EQ(frame::settings.VariantSpec, QStringLiteral("1"));
}

TEST_F(SettingsFixture, FailuresOfTheLastGroupPassSilently) {
  // A text without digits gives no number, so the default 128 stays. The widths belong to the same
  // silent group.
  Store(QStringLiteral("TextColor"), QStringLiteral("без цвета"));
  Store(QStringLiteral("PoziSymbolWidth0"), QStringLiteral("x"));
  Commun::GetSettingReg();
  EXPECT_TRUE(m_messages->shown().isEmpty());
  EXPECT_EQ(frame::settings.TextColor, 128);
  EXPECT_EQ(frame::settings.PoziSymbolWidth[0], QStringLiteral("3"));

  // The bad width is still in the store during this second reading, so both failures must pass
  // without a message.
  Store(QStringLiteral("TextColor"), QStringLiteral("99999999999"));  // beyond 32 bits
  Commun::GetSettingReg();
  EXPECT_TRUE(m_messages->shown().isEmpty());
  EXPECT_EQ(frame::settings.TextColor, 128);
}

// A stored "0" in DefaultPath asks for the user's own folder, and that holds only if UserPath
// names an existing directory. The four slots try a real folder, a missing one, a plain file and
// an empty text.
TEST_F(SettingsFixture, UserFolderRule) {
  const QString existing = ProgramFolder() + QStringLiteral("/out");
  ASSERT_TRUE(QDir().mkpath(existing));
  // Gives slot 2 a path that exists but is not a directory, so testing for existence alone would
  // not be enough.
  Touch(QStringLiteral("file.txt"));
  Store(QStringLiteral("DefaultPath0"), QStringLiteral("0"));
  Store(QStringLiteral("UserPath0"), existing);  // an existing folder survives
  Store(QStringLiteral("DefaultPath1"), QStringLiteral("0"));
  Store(QStringLiteral("UserPath1"), ProgramFolder() + QStringLiteral("/missing"));
  Store(QStringLiteral("DefaultPath2"), QStringLiteral("0"));
  Store(QStringLiteral("UserPath2"), ProgramFolder() + QStringLiteral("/file.txt"));  // not a folder
  Store(QStringLiteral("DefaultPath3"), QStringLiteral("0"));
  Store(QStringLiteral("UserPath3"), QString());
  Commun::GetSettingReg();
  EXPECT_FALSE(frame::settings.DefaultPath[0]);
  EXPECT_EQ(frame::settings.UserPath[0], existing);
  for (int i : {1, 2, 3}) {
    SCOPED_TRACE(i);
    // Flag and text fall back together: leaving the flag false beside the placeholder text would
    // make the placeholder look like a folder chosen by the user.
    EXPECT_TRUE(frame::settings.DefaultPath[i]);
    EXPECT_EQ(frame::settings.UserPath[i], U("Папка с документом"));
  }
  // The store keeps the texts.
  EXPECT_EQ(Stored(QStringLiteral("UserPath1")), ProgramFolder() + QStringLiteral("/missing"));
  // The fallback is not written back, so a folder that is missing now can be accepted by a later
  // reading.
  EXPECT_EQ(Stored(QStringLiteral("DefaultPath1")), QStringLiteral("0"));
}

TEST_F(SettingsFixture, UserFolderOnDriveXIsTestedWhereTheDriveIsMapped) {
  const QString drive = ProgramFolder() + QStringLiteral("/drive");
  // The directory is made below the mapped folder, where "X:\УКД\ДУБЛИКАТЫ" has to lead once the
  // drive prefix is replaced and the backslashes are turned.
  ASSERT_TRUE(QDir().mkpath(drive + U("/УКД/ДУБЛИКАТЫ")));
  // DriveXFolder is the first key of the reading order, so the mapping is known before the user
  // folders are tested.
  Store(QStringLiteral("DriveXFolder"), drive);
  Store(QStringLiteral("DefaultPath0"), QStringLiteral("0"));
  Store(QStringLiteral("UserPath0"), U("X:\\УКД\\ДУБЛИКАТЫ"));
  Commun::GetSettingReg();
  EXPECT_FALSE(frame::settings.DefaultPath[0]);
  // The mapping serves the test for existence; the setting keeps the path in its drive form.
  EXPECT_EQ(frame::settings.UserPath[0], U("X:\\УКД\\ДУБЛИКАТЫ"));
}

TEST_F(SettingsFixture, CatalogueFamiliesAtStartUpFindTheCaptionsEmpty) {
  Store(QStringLiteral("12AttrubuteDrawing"), U("Разработал"));
  // Any value but "0" is expected to be brought to "1" here: 5 becomes 1 in row 12, row 3 keeps
  // its 0, and row 0, which has nothing stored, gets 1.
  Store(QStringLiteral("12AttrubuteToDrawing"), QStringLiteral("5"));
  Store(QStringLiteral("3AttrubuteToDrawing"), QStringLiteral("0"));
  Store(QStringLiteral("7AttrubuteToModel"), QStringLiteral("Model7"));
  Commun::GetSettingReg();
  Commun::FillAttribCatalog();  // start-up fills the fixed fields afterwards

  const auto& r12 = gAttribCatalog[12];
  EXPECT_EQ(r12.DrawingAttribute, U("Разработал"));
  EXPECT_EQ(r12.ToDrawing, QStringLiteral("1"));
  EXPECT_EQ(r12.ShownName, QString());  // "AttrDrawDef" set: the caption, empty while reading
  EXPECT_EQ(gAttribCatalog[3].ToDrawing, QStringLiteral("0"));
  EXPECT_EQ(gAttribCatalog[7].ModelProperty, QStringLiteral("Model7"));
  // An absent name takes the caption, and captions are still empty at this point. Filling the
  // catalogue later does not make up for it.
  EXPECT_EQ(gAttribCatalog[0].DrawingAttribute, QString());
  EXPECT_EQ(gAttribCatalog[0].ToDrawing, QStringLiteral("1"));
  EXPECT_EQ(gAttribCatalog[43].ModelProperty, QString());
  EXPECT_EQ(r12.Caption, U("Разраб."));  // the filler's fields are its own
}

TEST_F(SettingsFixture, CatalogueFamiliesWithCaptionsAndShownNames) {
  // Filled before the reading this time, so the captions are there to serve as fallbacks.
  Commun::FillAttribCatalog();
  // With this flag off, ShownName follows the drawing attribute instead of the caption. The key is
  // read just before the catalogue rows, which depend on it.
  Store(QStringLiteral("AttrDrawDef"), QStringLiteral("0"));
  Store(QStringLiteral("12AttrubuteDrawing"), U("Разработал"));
  Store(QStringLiteral("13AttrubuteDrawing"), QString());
  Commun::GetSettingReg();
  EXPECT_EQ(gAttribCatalog[12].ShownName, U("Разработал"));
  EXPECT_EQ(gAttribCatalog[13].DrawingAttribute, U("Разраб. Дата"));  // empty: the caption
  EXPECT_EQ(gAttribCatalog[13].ShownName, U("Разраб. Дата"));
  EXPECT_EQ(gAttribCatalog[0].DrawingAttribute, U("Проект"));  // absent: the caption

  // Between the two readings the flag alone changes: row 12 shows its caption "Разраб." again,
  // while its stored attribute "Разработал" is kept.
  Store(QStringLiteral("AttrDrawDef"), QStringLiteral("1"));
  Commun::GetSettingReg();
  EXPECT_EQ(gAttribCatalog[12].ShownName, U("Разраб."));
  EXPECT_EQ(gAttribCatalog[12].DrawingAttribute, U("Разработал"));
}

TEST_F(SettingsFixture, TheAbbreviationListIsRebuiltRightAfterItsKey) {
  Store(QStringLiteral("AbbreviationsOfStandards"), U("ГОСТ,ост,ISO"));
  Commun::GetSettingReg();
  // The lower-case "ост" is left out although the default list has it in capitals. The setting
  // itself is not filtered: the case table expects "ГОСТ,ТУ" to be held unchanged.
  EXPECT_EQ(Commun::gStdAbbrList, (QStringList{U("ГОСТ"), U("ISO")}));

  QDir(m_store.path()).removeRecursively();
  Commun::GetSettingReg();
  // Eleven is the number of entries in the default text. Appending to the two left from the first
  // reading would give thirteen, so the list has to be replaced.
  EXPECT_EQ(Commun::gStdAbbrList.size(), 11);
  EXPECT_EQ(Commun::gStdAbbrList.first(), U("ГОСТ"));
}

TEST_F(SettingsFixture, NumberListReadersOfTheSettingsDialog) {
  Store(QStringLiteral("ItemsReserveBeteenSections"), QStringLiteral("1,2"));
  // The argument is the fallback for the whole list: two entries are stored where six are needed,
  // so six sevens come out and the stored 1 and 2 are dropped.
  Commun::ReadItemsReserve(7);
  EXPECT_EQ(Held(QStringLiteral("ItemsReserveBeteenSections")), QStringLiteral("7,7,7,7,7,7"));

  Store(QStringLiteral("ItemsStepBeteenRecords"), QStringLiteral("1,2,3,4,5,6"));
  // A list of the right length is taken as stored, and the argument plays no part.
  Commun::ReadItemsStep(1);
  EXPECT_EQ(Held(QStringLiteral("ItemsStepBeteenRecords")), QStringLiteral("1,2,3,4,5,6"));

  Store(QStringLiteral("EmptyRowsBeteenRecords"), QStringLiteral("0,0,0,0,0,0,0,0"));
  Commun::ReadEmptyRowsRecords(0);
  EXPECT_EQ(Held(QStringLiteral("EmptyRowsBeteenRecords")), QStringLiteral("0,0,0,0,0,0,0,0"));

  // Fives differ from both the stored ones and the fallback, so an array left untouched by the
  // failing call would be noticed.
  frame::settings.EmptyRowsBeteenSections.fill(5);
  Store(QStringLiteral("EmptyRowsBeteenSections"), QStringLiteral("1,1,1,1,x,1,1,1,1"));
  // The fallback must be in place even though the call throws. Code that catches the error can
  // then go on with a full list of ones, as GetSettingReg does when it reports a bad entry and
  // continues.
  EXPECT_THROW(Commun::ReadEmptyRowsSections(1), platform::Error);
  EXPECT_EQ(Held(QStringLiteral("EmptyRowsBeteenSections")), QStringLiteral("1,1,1,1,1,1,1,1,1"));
  EXPECT_TRUE(m_messages->shown().isEmpty());  // the caller reports it
}

TEST_F(SettingsFixture, KeysOfSharedVariables) {
  // A reference, not a copy: keys are found by the address of a field, and the fields of a copy
  // lie elsewhere.
  const auto& s = frame::settings;
  struct Case {
    // An untyped pointer lets flags, texts, numbers and array elements share one table.
    const void* target;
    // Key numbers do not always equal the index: DefaultPath[3] is "DefaultPath3", but
    // CreateMCAD[0] is "CreateMCAD1". An element inside a number list leads to the key of the
    // whole list, and a null address gives an empty key.
    const char* key;
  } cases[] = {
      {&s.SaveFileTI, "SaveFileTI"},
      {&s.FirmCode, "FirmCode"},
      {&s.DefaultPath[3], "DefaultPath3"},
      {&s.UserPath[0], "UserPath0"},
      {&s.CreateMCAD[0], "CreateMCAD1"},
      {&s.PoziSymbolWidth[15], "PoziSymbolWidth15"},
      {&s.AttrNamesFor[4], "AttrNamesForVolume"},
      {&s.EmptyRowsBeteenSections[4], "EmptyRowsBeteenSections"},
      {&s.TextColor, "TextColor"},
      {nullptr, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(frame::keyOf(c.target), U(c.key));
  }
  EXPECT_EQ(frame::keyOf(s.LoadTopMost), QStringLiteral("LoadTopMost"));
  // These keys are not among the start-up defaults above and have no field to look up, so an
  // enumerator stands for the stored spelling.
  EXPECT_EQ(frame::keptKey(frame::KeptKey::LastTabOptionsSelecteted),
            QStringLiteral("LastTabOptionsSelecteted"));
  EXPECT_EQ(frame::keptKey(frame::KeptKey::IcusFontSize), QStringLiteral("IcusFontSize"));
}

TEST_F(SettingsFixture, StoreTextsGoUnderTheExecutablesName) {
  frame::WriteStoreText(frame::keptKey(frame::KeptKey::SuppVisible), QStringLiteral("1"));
  EXPECT_EQ(Stored(QStringLiteral("SuppVisible")), QStringLiteral("1"));
  // The second argument comes back when the key is absent, so the caller chooses the default at
  // the point of use.
  EXPECT_EQ(frame::ReadStoreText(QStringLiteral("Missing"), QStringLiteral("d")), QStringLiteral("d"));
}

}  // namespace
