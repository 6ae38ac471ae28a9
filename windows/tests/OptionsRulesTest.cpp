// The settings dialog's page rules without a window: typed codes and notes, the list of standard
// abbreviations, the preview keys, a logo's path, the box "Все" and the edition locks.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "windows/options/OptionsLocks.h"
#include "windows/options/OptionsRules.h"

using namespace Qt::StringLiterals;
using namespace windows::options;

namespace {

TEST(OptionsRules, TypedCodesAreTrimmedAndLineBreaksSeparateThem) {
  struct Case {
    QString typed, copy;
  } cases[] = {
      {u" -ЛУ, -УД ,-УЛ "_s, u"-ЛУ,-УД,-УЛ"_s},
      // A line break separates as a comma does, never making an empty code.
      {u"-ЛУ\r\n-УД"_s, u"-ЛУ,-УД"_s},
      {u"-ЛУ,\r\n-УД"_s, u"-ЛУ,-УД"_s},
      {u"-ЛУ\r\n,-УД"_s, u"-ЛУ,-УД"_s},
      {u"-ЛУ\r\n\r\n -УД \r\n"_s, u"-ЛУ,-УД"_s},
      {u"- Л У"_s, u"-ЛУ"_s},
      {u""_s, u""_s},
      // Commas as typed stay.
      {u"-ЛУ,,-УД"_s, u"-ЛУ,,-УД"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(CodesCopy(c.typed), c.copy);
  }
}

TEST(OptionsRules, TheNoteLosesEmptyLinesAndRunsOfBlanks) {
  struct Case {
    QString typed, copy;
  } cases[] = {
      {u"Размножать  по\r\n\r\nуказанию "_s, u"Размножать по\r\nуказанию"_s},
      {u"  a \r\n b  "_s, u"a\r\nb"_s},
      {u"a\r\n\r\n\r\n\r\nb"_s, u"a\r\nb"_s},
      {u"a    b"_s, u"a b"_s},
      {u"   "_s, u""_s},
      {u"одна строка"_s, u"одна строка"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    EXPECT_EQ(NoteCopy(c.typed), c.copy);
  }
}

TEST(OptionsRules, AbbreviationsShowInUpperCaseAndSwitchedOffOnesAreStoredInLowerCase) {
  const QString stored = u"ГОСТ,ГОСТ Р,ansi,Din,12"_s;
  // The active list as the settings reading builds it: the parts equal to their upper case.
  const QStringList active{u"ГОСТ"_s, u"ГОСТ Р"_s, u"12"_s};
  QList<AbbrRow> rows = AbbrRows(stored, active);
  ASSERT_EQ(rows.size(), 5);
  const QStringList texts{u"ГОСТ"_s, u"ГОСТ Р"_s, u"ANSI"_s, u"DIN"_s, u"12"_s};
  const bool ticks[] = {true, true, false, false, true};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rows[i].text, texts[i]);
    EXPECT_EQ(rows[i].on, ticks[i]) << i;
  }
  EXPECT_EQ(AbbrCopy(rows), u"ГОСТ,ГОСТ Р,ansi,din,12"_s);
  rows[2].on = true;
  rows[4].on = false;  // an entry without letters stays as it is
  EXPECT_EQ(AbbrCopy(rows), u"ГОСТ,ГОСТ Р,ANSI,din,12"_s);
}

TEST(OptionsRules, PreviewKeysFollowTheWeightsTheSideFieldsAndTheZone) {
  struct Case {
    int outline, horizontal;
    bool accounting, customer;
    std::optional<bool> zone;
    QString key;
  } cases[] = {
      {2, 1, true, true, std::nullopt, u"ThinAccoCust"_s},
      {2, 1, true, true, true, u"ThinAccoCustZona"_s},
      {2, 2, true, true, true, u"ThickAccoCustZona"_s},
      {1, 3, false, false, false, u"ThickNoAccoNoCustNoZona"_s},
      {3, 0, false, true, std::nullopt, u"ThinNoAccoCust"_s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.toStdString());
    EXPECT_EQ(PreviewKey(c.outline, c.horizontal, c.accounting, c.customer, c.zone), c.key);
  }
}

TEST(OptionsRules, ALogoPathIsValidForAnExistingFileWithAPoint) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile(dir.filePath(u"logo.txt"_s)).open(QIODevice::WriteOnly);
  QFile(dir.filePath(u"nopoint"_s)).open(QIODevice::WriteOnly);
  EXPECT_TRUE(LogoPathValid(dir.filePath(u"logo.txt"_s)));
  EXPECT_FALSE(LogoPathValid(dir.filePath(u"nopoint"_s)));
  EXPECT_FALSE(LogoPathValid(dir.filePath(u"absent.bmp"_s)));
  EXPECT_FALSE(LogoPathValid(u""_s));
  // A folder is no file, whether or not its name has a point.
  EXPECT_FALSE(LogoPathValid(dir.path()));
}

TEST(OptionsRules, AllDatesIsTickedForAllGreyForSomeAndClearForNone) {
  EXPECT_EQ(AllDatesValue(0, 7), 0);
  for (int ticked = 1; ticked < 7; ++ticked) EXPECT_EQ(AllDatesValue(ticked, 7), 2) << ticked;
  EXPECT_EQ(AllDatesValue(7, 7), 1);
}

TEST(OptionsRules, EditionLocksAsOneTable) {
  struct Case {
    std::uint8_t editions;
    bool admin;
    const char16_t* control;
    int index;
    LockEffect effect;
    bool loading;
    bool locked;
  } cases[] = {
      // The sheet-count label: disabled under morvad at loading, but a box's click follows the list.
      {kMorvad, false, u"lblLRSheets", -1, LockEffect::Disabled, true, true},
      {kMorvad, false, u"lblLRSheets", -1, LockEffect::Disabled, false, false},
      {kMorvad, false, u"cboLRSheets", -1, LockEffect::Disabled, true, false},
      {kTelbisd, false, u"lblLRSheets", -1, LockEffect::Disabled, false, true},
      {kMorvad, false, u"lblProjIndexName", -1, LockEffect::Disabled, true, true},
      {kMorvad, false, u"cboProjIndexName", -1, LockEffect::Disabled, true, false},
      // The language frame is absent under each of five editions.
      {kTelbisd, false, u"fraLang", -1, LockEffect::Hidden, true, true},
      {kSulma, false, u"fraLang", -1, LockEffect::Hidden, true, true},
      {kVarnok, false, u"fraLang", -1, LockEffect::Hidden, true, true},
      {kMorvad, false, u"fraLang", -1, LockEffect::Hidden, true, true},
      {kQuend | kQuend015, false, u"fraLang", -1, LockEffect::Hidden, true, true},
      {0, false, u"fraLang", -1, LockEffect::Hidden, true, false},
      // The changed-sheet list and the surname box.
      {kQuend, false, u"cboIzml", -1, LockEffect::Disabled, true, true},
      {kQuend, false, u"chkBox", 28, LockEffect::Disabled, true, true},
      {kTelbisd, false, u"cboIzml", -1, LockEffect::Disabled, true, true},
      {kTelbisd, false, u"chkBox", 28, LockEffect::Disabled, true, false},
      {kMorvad, false, u"cboIzml", -1, LockEffect::Disabled, true, false},
      {kMorvad, false, u"chkBox", 28, LockEffect::Disabled, true, true},
      // The dot before "Лист утверждения" and the font list: an administrator is free.
      {kQuend | kQuend015, false, u"chkDotBeforeLU", -1, LockEffect::Disabled, true, true},
      {kQuend | kQuend015, true, u"chkDotBeforeLU", -1, LockEffect::Disabled, true, false},
      {kQuend, false, u"chkDotBeforeLU", -1, LockEffect::Disabled, true, false},
      {kQuend, false, u"cboFonts", -1, LockEffect::Disabled, true, true},
      {kQuend, true, u"cboFonts", -1, LockEffect::Disabled, true, false},
      // The zone column and the folder row.
      {kQuend, false, u"chkBox", 2, LockEffect::Disabled, true, true},
      {kMorvad, false, u"txtUserPaths", 0, LockEffect::Disabled, true, true},
      {kMorvad, false, u"txtUserPaths", 0, LockEffect::Hidden, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.control).toStdString() + " " + std::to_string(c.index) + " editions " +
                 std::to_string(c.editions));
    EXPECT_EQ(Locked(c.editions, c.admin, QString::fromUtf16(c.control), c.index, c.effect, c.loading),
              c.locked);
  }
}

}  // namespace
