#include "frame/EditionProfiles.h"

#include "frame/AppInfo.h"
#include "frame/Func.h"
#include "frame/Messages.h"

namespace Commun {

namespace {
// A marker counts when a file of that name is in the program folder (hidden or not); a folder
// of that name does not count.
bool MarkerPresent(const QString& fileName) {
  const QString folder = frame::appInfo().folder;
  if (folder.isEmpty()) return false;
  static const clsFunc func;
  return func.FileExists(folder + u'/' + fileName);
}
}  // namespace

void TestEditionMarkers() {
  using namespace frame;
  gEditionVarnok = MarkerPresent(QStringLiteral("varnok.txt"));
  gEditionTelbisd = MarkerPresent(QStringLiteral("telbisd.txt"));
  gEditionMorvad = MarkerPresent(QStringLiteral("morvad.txt"));
  gEditionQuend015 = MarkerPresent(QStringLiteral("quend015.txt"));
  gEditionQuend045 = MarkerPresent(QStringLiteral("quend045.txt"));
  gEditionQuend = gEditionQuend015 || gEditionQuend045;
  gEditionSulma = MarkerPresent(QStringLiteral("sulma.txt"));
}

bool RunsFromDevelopmentFolder() { return IsDevMode(); }

}  // namespace Commun

namespace frame::edition {

namespace {
const QString kTrue = QStringLiteral("1");
const QString kFalse = QStringLiteral("0");

Fixed Flag(bool on) { return on ? kTrue : kFalse; }
bool AnyOfTheThree() { return gEditionTelbisd || gEditionMorvad || gEditionQuend; }
}  // namespace

Fixed ZoneFields() {
  if (gEditionQuend) return Flag(false);
  return std::nullopt;
}

Fixed ProjectsFolder() {
  if (gEditionMorvad) return QStringLiteral("X:\\РАЗРАБОТКА");
  if (gEditionQuend045) return QStringLiteral("X:\\045\\045-045\\РАЗРАБОТКА");
  if (gEditionQuend015) return QStringLiteral("X:\\089\\_Konstr\\ЭКД\\РАЗРАБОТКА");
  return std::nullopt;
}

Fixed LibrFolder(const QString& projectsFolder) {
  if (gEditionMorvad) return projectsFolder + QStringLiteral("\\_LIBR");
  if (gEditionQuend045) return projectsFolder + QStringLiteral("\\_LIBR_KO");
  if (gEditionQuend015) return projectsFolder + QStringLiteral("\\_LIBR");
  return std::nullopt;
}

Fixed LibrPath(int index) {
  if (!gEditionQuend045) return std::nullopt;
  static const char16_t* const files[] = {
      u"Graphic(Table).lyt", u"Lighting(Text).lts",    u"Graphic(Line).lcs",
      u"Graphic(Hatch).lhs", u"Graphic(Material).dns",
  };
  if (index < 0 || index >= 5) return std::nullopt;
  return QStringLiteral("X:\\045\\045-045\\РАЗРАБОТКА\\_SETT_KO\\Sys\\") + QString::fromUtf16(files[index]);
}

Fixed FirmCode() {
  if (gEditionTelbisd) return QStringLiteral("ЛУРЕ");
  if (gEditionMorvad) return QStringLiteral("ГЛЕВ");
  if (gEditionQuend) return QStringLiteral("ЗЕМК");
  return std::nullopt;
}

Fixed FirmCodeToNdoc() {
  if (gEditionQuend) return Flag(true);
  return std::nullopt;
}

Fixed LinesExtWeight() {
  if (AnyOfTheThree()) return QStringLiteral("2");
  return std::nullopt;
}

Fixed FontItalic() {
  if (gEditionTelbisd) return Flag(false);
  if (gEditionQuend) return Flag(true);
  return std::nullopt;
}

Fixed ExcelFontName() {
  if (gEditionQuend045) return QStringLiteral("GOST type A");
  if (gEditionQuend015) return QStringLiteral("Arial");
  return std::nullopt;
}

Fixed RenewProject() {
  if (gEditionQuend) return QStringLiteral("0");
  return std::nullopt;
}

Fixed ProjIndexName() {
  if (gEditionTelbisd) return QStringLiteral("Шифр");
  if (gEditionQuend) return QStringLiteral("Код");
  return std::nullopt;
}

Fixed OnlyEmloyees() {
  if (AnyOfTheThree()) return Flag(true);
  return std::nullopt;
}

Fixed IzmlValue() {
  if (gEditionTelbisd || gEditionQuend) return QStringLiteral("Зам.");
  return std::nullopt;
}

// Morvad, or quend run from the development folder: no default folder and no folder of the
// user's; any other quend installation: the default folder.
Fixed DefaultPath() {
  if (gEditionMorvad || (gEditionQuend && Commun::RunsFromDevelopmentFolder())) return Flag(false);
  if (gEditionQuend) return Flag(true);
  return std::nullopt;
}

Fixed UserPath() {
  if (gEditionMorvad || gEditionQuend) return QString();
  return std::nullopt;
}

Fixed AddSheetsSizesToPDF() {
  if (gEditionMorvad || gEditionQuend) return Flag(true);
  return std::nullopt;
}

Fixed AddLRIfSheetsCountGreateThan() {
  if (gEditionTelbisd || gEditionMorvad) return QStringLiteral("1");
  if (gEditionQuend) return QStringLiteral("3");
  return std::nullopt;
}

Fixed SeparationMethodHead() {
  if (gEditionTelbisd || gEditionQuend) return QStringLiteral("2");
  return std::nullopt;
}

Fixed VerticalAlignment() {
  if (gEditionQuend) return QStringLiteral("0");
  return std::nullopt;
}

Fixed LanguageSpec() {
  if (AnyOfTheThree()) return QStringLiteral("0");
  return std::nullopt;
}

Fixed RaisUnderHead() {
  if (AnyOfTheThree()) return Flag(false);
  return std::nullopt;
}

Fixed AbbreviationsOfStandards(const QString& defaultList) {
  if (gEditionQuend) return defaultList;
  return std::nullopt;
}

Fixed DotBeforeLU() {
  if (gEditionQuend015) return Flag(false);
  return std::nullopt;
}

Fixed KintorBomTableHidden() {
  if (gEditionMorvad) return Flag(false);
  return std::nullopt;
}

Fixed CreateMCAD1() {
  if (gEditionQuend) return Flag(true);
  return std::nullopt;
}

Fixed FormatSTEP() {
  if (gEditionQuend045) return QStringLiteral("214");
  return std::nullopt;
}

}  // namespace frame::edition
