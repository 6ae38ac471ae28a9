#include <gtest/gtest.h>

#include <QFontDatabase>

#include "frame/DrivePath.h"
#include "frame/InstalledFonts.h"
#include "frame/Settings.h"
#include "testsupport/Utf8.h"

namespace {

using testsupport::U;

TEST(DrivePath, DriveXMapsToItsFolder) {
  struct Case {
    const char* driveFolder;  // the setting; empty before the settings are read
    const char* path;
    const char* local;
  } cases[] = {
      {"", "X:\\РАЗРАБОТКА\\DATA\\Инвентарная книга ГЛЕВ.txt",
       "/mnt/x/РАЗРАБОТКА/DATA/Инвентарная книга ГЛЕВ.txt"},
      {"/mnt/x", "X:\\УКД\\ДУБЛИКАТЫ", "/mnt/x/УКД/ДУБЛИКАТЫ"},
      {"/srv/share/", "x:\\УКД\\ДУБЛИКАТЫ\\", "/srv/share/УКД/ДУБЛИКАТЫ/"},
      {"/srv/share", "X:", "/srv/share"},
      {"/srv/share", "X:\\", "/srv/share/"},
      {"/srv/share", "X:a\\b", "/srv/share/a/b"},
      {"/", "X:\\a", "/a"},
      {"/srv/share", "C:\\Program Files\\a.txt", "C:/Program Files/a.txt"},
      {"/srv/share", "/home/u/X:\\a", "/home/u/X:/a"},
      {"/srv/share", "XY:\\a", "XY:/a"},
      {"/srv/share", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    frame::settings.DriveXFolder = U(c.driveFolder);
    EXPECT_EQ(frame::LocalPath(U(c.path)), U(c.local));
  }
  frame::ResetSettings();
}

TEST(InstalledFonts, RendererFacesAndTheFontDatabase) {
  struct Case {
    const char* name;
    bool installed;
  } cases[] = {
      {"Arial", true},       {"arial", true},   {"ARIAL NARROW", true},
      {"ArialNarrow", true}, {"Calibri", true}, {"Times New Roman", true},
      {"", false},           {"   ", false},    {"Нет такого шрифта 12345", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frame::FontIsInstalled(U(c.name)), c.installed);
  }
  // Any family the font database lists counts, written with or without its blanks.
  const QStringList families = QFontDatabase::families();
  ASSERT_FALSE(families.isEmpty());
  QString family = families.first();
  EXPECT_TRUE(frame::FontIsInstalled(family));
  EXPECT_TRUE(frame::FontIsInstalled(family.remove(u' ').toUpper()));
}

}  // namespace
