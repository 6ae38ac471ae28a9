#pragma once
// Edition profiles: an installation prepared for one organisation carries a marker file in the
// program folder ("telbisd.txt", "morvad.txt", ...). Start-up tests the markers once
// (Commun::TestEditionMarkers) and sets one flag per file; the settings reading then takes the
// values a profile fixes in place of the stored texts. The fixed values live in memory only:
// the store keeps whatever the user saved.
//
// The functions of namespace frame::edition give the text a profile puts in place of the stored
// one, after the precedence of the profiles when several markers are present, or nothing when
// the setting follows its key. The settings table (SettingsTable.cpp) calls them.

#include <QString>

#include <optional>

namespace frame {

inline bool gEditionVarnok = false;
inline bool gEditionTelbisd = false;
inline bool gEditionMorvad = false;
inline bool gEditionQuend015 = false;
inline bool gEditionQuend045 = false;
inline bool gEditionQuend = false;  // quend015 or quend045
inline bool gEditionSulma = false;

}  // namespace frame

namespace Commun {

// Sets the edition flags from the marker files of the program folder (frame::appInfo().folder);
// the files' content is never read, and any number of them may be present.
void TestEditionMarkers();

// True when the program runs from its development folder: the program folder holds the
// developer-mode marker (Commun::IsDevMode).
bool RunsFromDevelopmentFolder();

}  // namespace Commun

namespace frame::edition {

using Fixed = std::optional<QString>;

Fixed ZoneFields();
Fixed ProjectsFolder();
// Built from the value "ProjectsFolder" has just taken.
Fixed LibrFolder(const QString& projectsFolder);
// The library files of quend045, by their index: tables, texts, lines, hatches, materials.
Fixed LibrPath(int index);
Fixed FirmCode();
Fixed FirmCodeToNdoc();
Fixed LinesExtWeight();
Fixed FontItalic();
Fixed ExcelFontName();
Fixed RenewProject();
Fixed ProjIndexName();
Fixed OnlyEmloyees();
Fixed IzmlValue();
// The output-folder pair of every index: "DefaultPath" and "UserPath".
Fixed DefaultPath();
Fixed UserPath();
Fixed AddSheetsSizesToPDF();
Fixed AddLRIfSheetsCountGreateThan();
Fixed SeparationMethodHead();
Fixed VerticalAlignment();
Fixed LanguageSpec();
Fixed RaisUnderHead();
// `defaultList` is the key's own default, which quend puts in.
Fixed AbbreviationsOfStandards(const QString& defaultList);
Fixed DotBeforeLU();
Fixed KintorBomTableHidden();
Fixed CreateMCAD1();
Fixed FormatSTEP();

}  // namespace frame::edition
