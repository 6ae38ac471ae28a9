// The settings dialog without its window: the copies and flags of the offered settings, and Apply
// writing them in their order, reading them back and carrying them into the program.

#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "windows/tests/OptionsFixture.h"

namespace optionstest {
namespace {

using windows::options::ApplySettings;
using windows::options::OptionsModel;
using S = frame::Settings;

// Exercises the model and Apply by direct calls. An OptionsModel takes values through Record and
// flags those that differ from the shared settings; ApplySettings then goes through the flagged
// ones, stores each, refreshes the shared value and calls the targets that follow from it.
// RecordingTargets keeps those calls as text, so that a test can compare their order and
// arguments. The shared settings outlive a model, so what one Apply changes is the starting point
// of the next in the same test.
class OptionsModelTest : public OptionsFixture {};
class OptionsApplyTest : public OptionsFixture {};

// A reference, not a copy: s.AddLR read after Apply gives the new value, so a test that needs the
// negated old one works it out beforehand. The model also finds a setting by the address of its
// field here.
const S& s = frame::settings;

// The order has consequences: Apply stops at the first write that fails, so what stands earlier is
// kept and what stands later is not tried.
TEST_F(OptionsModelTest, TheOfferedSettingsInApplysOrderWithTheirNames) {
  OptionsModel model;
  QStringList keys;
  for (const auto& e : model.entries()) keys << e.key;
  const QStringList expected{u"AddLR"_s,
                             u"LinedLR"_s,
                             u"CustomFields"_s,
                             u"AccountFields"_s,
                             u"FirmCodeToNdoc"_s,
                             u"FontItalic"_s,
                             u"ExcelFontName"_s,
                             u"ZoneFields"_s,
                             u"LoadTopMost"_s,
                             u"PedaWithNewPage"_s,
                             u"TypesDocsMad"_s,
                             u"PageApprovalNote"_s,
                             u"VerticalAlignment"_s,
                             u"LanguageSpec"_s,
                             u"AbbreviationsOfStandards"_s,
                             u"OnlyEmloyees"_s,
                             u"IzmlValue"_s,
                             u"Logo9Add"_s,
                             u"Logo9Path"_s,
                             u"Logo27Add"_s,
                             u"Logo27Path"_s,
                             u"FirmCode"_s,
                             u"DefaultPath0"_s,
                             u"UserPath0"_s,
                             u"AddSheetsSizesToPDF"_s,
                             u"IzmdToPdf"_s,
                             u"DesdToPdf"_s,
                             u"ChedToPdf"_s,
                             u"TcodToPdf"_s,
                             u"AdddToPdf"_s,
                             u"NcodToPdf"_s,
                             u"AppdToPdf"_s,
                             u"LinesExtWeight"_s,
                             u"LinesIntWeight"_s,
                             u"ProjIndexName"_s,
                             u"AddLRIfSheetsCountGreateThan"_s,
                             u"SeparationMethodHead"_s,
                             u"ObozSortBy"_s,
                             u"DotBeforeLU"_s};
  EXPECT_EQ(keys, expected);

  // The copy's prefix follows the kind of value: b for a boolean, n for a number, s for text. The
  // flag is b, the key and Changed whatever the kind, so UserPath[0], a text, gives
  // bUserPath0Changed.
  const auto& addLR = model.entry(&s.AddLR);
  EXPECT_EQ(OptionsModel::CopyName(addLR), u"bAddLR"_s);
  EXPECT_EQ(OptionsModel::FlagName(addLR), u"bAddLRChanged"_s);
  EXPECT_EQ(OptionsModel::CopyName(model.entry(&s.SeparationMethodHead)), u"nSeparationMethodHead"_s);
  EXPECT_EQ(OptionsModel::CopyName(model.entry(&s.ExcelFontName)), u"sExcelFontName"_s);
  EXPECT_EQ(OptionsModel::FlagName(model.entry(&s.UserPath[0])), u"bUserPath0Changed"_s);
}

TEST_F(OptionsModelTest, AFlagIsSetExactlyWhileTheCopyDiffersByItsKindOfComparison) {
  Store(u"Logo9Path"_s, u"/opt/logos/Firm.bmp"_s);
  Store(u"UserPath0"_s, DriveX());
  Store(u"DefaultPath0"_s, u"0"_s);
  ReadSettings();
  // Takes the letter case the folder does not already have, so the two texts really differ.
  const QString otherCaseFolder = DriveX().toUpper() == DriveX() ? DriveX().toLower() : DriveX().toUpper();

  // Each row records a differing value, then the shared one, and where there is a looser form,
  // that form last. The text in same is a label for the trace and is not recorded.
  struct Case {
    const char* what;
    std::function<void(OptionsModel&, bool changed)> record;  // changed: a value that differs
    const void* setting;
    const char* same;  // a value that equals the shared one in another form ("": none)
    std::function<void(OptionsModel&)> recordSame;
  } cases[] = {
      {"boolean",
       [](OptionsModel& m, bool c) { m.Record(s.AddLR, c ? !s.AddLR : s.AddLR); },
       &s.AddLR,
       "",
       {}},
      {"number",
       [](OptionsModel& m, bool c) { m.Record(s.SeparationMethodHead, c ? 2 : s.SeparationMethodHead); },
       &s.SeparationMethodHead,
       "",
       {}},
      {"exact text", [](OptionsModel& m, bool c) { m.Record(s.VerticalAlignment, c ? u"2"_s : u"0"_s); },
       &s.VerticalAlignment, "the font in other letter case counts",
       [](OptionsModel& m) { m.Record(s.ExcelFontName, u"arial"_s); }},
      {"logo path",
       [](OptionsModel& m, bool c) { m.Record(s.Logo9Path, c ? u"/opt/logos/Other.bmp"_s : s.Logo9Path); },
       &s.Logo9Path, "the path in other letter case",
       [](OptionsModel& m) { m.Record(s.Logo9Path, u"/OPT/LOGOS/firm.BMP"_s); }},
      {"folder", [&](OptionsModel& m, bool c) { m.Record(s.UserPath[0], c ? u"/elsewhere"_s : DriveX()); },
       &s.UserPath[0], "the folder in other letter case",
       [&](OptionsModel& m) { m.Record(s.UserPath[0], otherCaseFolder); }},
      {"note",
       [](OptionsModel& m, bool c) {
         m.Record(s.PageApprovalNote, c ? u"Размножать"_s : s.PageApprovalNote);
       },
       &s.PageApprovalNote, "the note on two lines with more blanks",
       [](OptionsModel& m) { m.Record(s.PageApprovalNote, u" Размножать  по\r\nуказанию "_s); }},
      {"codes",
       [](OptionsModel& m, bool c) { m.Record(s.TypesDocsMad, c ? u"-ЛУ,-УД"_s : u"-ЛУ,-УД,-УЛ"_s); },
       &s.TypesDocsMad, "the codes spaced otherwise",
       [](OptionsModel& m) { m.Record(s.TypesDocsMad, u" -ЛУ, -УД ,-УЛ "_s); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionsModel model;
    c.record(model, true);
    EXPECT_TRUE(model.Changed(c.setting));
    EXPECT_TRUE(model.AnyChanged());
    // Recording the shared value again lowers the flag: it is worked out anew and does not stay up
    // because a setting was once touched. From here no flag is up, so the looser form alone
    // decides the last check.
    c.record(model, false);
    EXPECT_FALSE(model.Changed(c.setting));
    EXPECT_FALSE(model.AnyChanged());
    if (c.recordSame) {
      SCOPED_TRACE(c.same);
      c.recordSame(model);
      // Only the font name, compared exactly, is a change in other letter case.
      EXPECT_EQ(model.AnyChanged(), c.setting == &s.VerticalAlignment);
    }
  }

  // While the model is loading, Record keeps neither copy nor flag, so filling the controls cannot
  // look like a change by the user.
  OptionsModel loading;
  loading.bLoading = true;
  loading.Record(s.AddLR, !s.AddLR);
  EXPECT_FALSE(loading.AnyChanged());
  EXPECT_TRUE(loading.Copy(s.AddLR).isEmpty());
}

TEST_F(OptionsApplyTest, NothingFlaggedWritesNothing) {
  Store(u"AddLR"_s, u"0"_s);
  ReadSettings();
  const QByteArray before = SettingsBytes();
  RecordingTargets targets;

  OptionsModel untouched;
  EXPECT_TRUE(ApplySettings(untouched, targets));

  OptionsModel onAndOff;
  onAndOff.Record(s.AddLR, true);
  onAndOff.Record(s.AddLR, false);
  EXPECT_TRUE(ApplySettings(onAndOff, targets));

  EXPECT_EQ(SettingsBytes(), before);
  EXPECT_TRUE(targets.calls.isEmpty()) << targets.calls.join(u' ').toStdString();
  EXPECT_TRUE(m_messages->texts().isEmpty());
}

TEST_F(OptionsApplyTest, FlaggedSettingsAreWrittenInTheirOrderAndNothingElse) {
  const auto before = StoredKeys();
  OptionsModel model;
  // Recorded out of order: Apply keeps its own.
  model.Record(s.ObozSortBy, u"0"_s);
  model.Record(s.VerticalAlignment, u"2"_s);
  model.Record(s.AddLR, !s.AddLR);
  const bool addLR = !s.AddLR;
  RecordingTargets targets;
  const QStringList* writes = RecordWrites();

  EXPECT_TRUE(ApplySettings(model, targets));

  EXPECT_EQ(*writes, (QStringList{u"AddLR"_s, u"VerticalAlignment"_s, u"ObozSortBy"_s}));
  // The same three keys as above, but sorted by name: they come from a map and not from the order
  // of writing.
  EXPECT_EQ(DifferingKeys(before, StoredKeys()),
            (QStringList{u"AddLR"_s, u"ObozSortBy"_s, u"VerticalAlignment"_s}));
  EXPECT_EQ(s.AddLR, addLR);
  EXPECT_EQ(s.VerticalAlignment, u"2"_s);
  EXPECT_EQ(s.ObozSortBy, u"0"_s);
  EXPECT_EQ(targets.calls, QStringList{u"VerticAlign(2)"_s});
  EXPECT_FALSE(model.AnyChanged());
}

TEST_F(OptionsApplyTest, AVerticalAlignmentTheStoreRepairsKeepsItsFlag) {
  OptionsModel model;
  // 5 is written as it stands but read back as 0, so the title block gets 0. The copy still holds
  // 5 and differs from the shared 0, which is why the flag stays up though Apply succeeds.
  model.Record(s.VerticalAlignment, u"5"_s);
  RecordingTargets targets;
  EXPECT_TRUE(ApplySettings(model, targets));
  EXPECT_EQ(frame::ReadStoreText(u"VerticalAlignment"_s), u"5"_s);
  EXPECT_EQ(s.VerticalAlignment, u"0"_s);
  EXPECT_EQ(targets.calls, QStringList{u"VerticAlign(0)"_s});
  EXPECT_TRUE(model.Changed(s.VerticalAlignment));
}

TEST_F(OptionsApplyTest, EachChangedLogoPairShowsTheLogosOnce) {
  struct Case {
    const char* what;
    std::function<void(OptionsModel&)> change;
    int calls;
  } cases[] = {
      {"both settings of the developer's logo",
       [](OptionsModel& m) {
         m.Record(s.Logo9Add, !s.Logo9Add);
         m.Record(s.Logo9Path, u"/opt/a.bmp"_s);
       },
       1},
      {"one of each pair",
       [](OptionsModel& m) {
         // Not the path of the first case: that one is already the shared value by now, and
         // recording it would raise no flag.
         m.Record(s.Logo9Path, u"/opt/b.bmp"_s);
         m.Record(s.Logo27Add, !s.Logo27Add);
       },
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OptionsModel model;
    c.change(model);
    RecordingTargets targets;
    EXPECT_TRUE(ApplySettings(model, targets));
    EXPECT_EQ(targets.calls.count(u"LogoAddOrDelete"_s), c.calls);
    EXPECT_EQ(targets.calls.size(), c.calls);
    EXPECT_FALSE(model.AnyChanged());
  }
  EXPECT_EQ(s.Logo9Path, u"/opt/b.bmp"_s);
}

TEST_F(OptionsApplyTest, TheChangedSheetValueReachesTheChangeRowOnlyWithAChangeNumber) {
  // A dash as the number leaves the sheets as they are, whatever they hold. Otherwise the new
  // value goes in when the number or the sheets have text: number 1 with no sheets and no number
  // with sheets 2 both give the new value, and two empty fields stay empty.
  struct Case {
    const char* number;
    const char* sheets;
    const char* after;
  } cases[] = {
      {"—", "", ""}, {"—", "3", "3"}, {"1", "", "Все"}, {"", "2", "Все"}, {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.number) + " / " + c.sheets);
    // Set back for each case, since the case before has applied the very value recorded below and
    // nothing would be flagged.
    Store(u"IzmlValue"_s, u"Зам."_s);
    ReadSettings();
    OptionsModel model;
    model.Record(s.IzmlValue, u"Все"_s);
    RecordingTargets targets;
    targets.changeNumber = QString::fromUtf8(c.number);
    targets.changedSheets = QString::fromUtf8(c.sheets);
    EXPECT_TRUE(ApplySettings(model, targets));
    EXPECT_EQ(targets.changedSheets, QString::fromUtf8(c.after));
    EXPECT_EQ(s.IzmlValue, u"Все"_s);
  }
}

TEST_F(OptionsApplyTest, TheNoteIsStoredOnOneLineAndItsBreaksGoToTheDatabase) {
  const QString note = u"Копии  выдавать\r\nпо запросу "_s;
  OptionsModel model;
  model.Record(s.PageApprovalNote, note);
  RecordingTargets targets;
  EXPECT_TRUE(ApplySettings(model, targets));
  EXPECT_EQ(frame::ReadStoreText(u"PageApprovalNote"_s), u"Копии выдавать по запросу"_s);
  EXPECT_EQ(s.PageApprovalNote, u"Копии выдавать по запросу"_s);
  // The targets get the note as typed, with its double blank, line break and trailing blank, while
  // the store holds it on one line.
  EXPECT_EQ(targets.calls,
            (QStringList{u"MaskToDB(%1|SP_PRMA)"_s.arg(note), u"ShowApprovalNote(%1)"_s.arg(note)}));
  // The flag is down although the copy still has its breaks, because notes are compared without
  // regard to extra blanks and breaks.
  EXPECT_FALSE(model.AnyChanged());

  // An empty note is stored empty, not as the default text, and its breaks still go.
  OptionsModel empty;
  empty.Record(s.PageApprovalNote, QString());
  targets.calls.clear();
  EXPECT_TRUE(ApplySettings(empty, targets));
  // An empty text alone could also mean a missing key, so the key itself is looked for, and the
  // reading below has a default that would show.
  EXPECT_TRUE(platform::settings::contains(frame::SettingsApplication(), frame::SettingsSection(),
                                           u"PageApprovalNote"_s));
  EXPECT_EQ(frame::ReadStoreText(u"PageApprovalNote"_s, u"x"_s), QString());
  EXPECT_EQ(s.PageApprovalNote, QString());
  EXPECT_EQ(targets.calls, (QStringList{u"MaskToDB(|SP_PRMA)"_s, u"ShowApprovalNote()"_s}));
}

TEST_F(OptionsApplyTest, ChangedStandardsRebuildTheListOfActiveAbbreviations) {
  OptionsModel model;
  // The lower-case entry in the middle does not reach the list, while the other two keep their
  // order.
  model.Record(s.AbbreviationsOfStandards, u"ГОСТ,ост,ISO"_s);
  RecordingTargets targets;
  EXPECT_TRUE(ApplySettings(model, targets));
  EXPECT_EQ(Commun::gStdAbbrList, (QStringList{u"ГОСТ"_s, u"ISO"_s}));
}

TEST_F(OptionsApplyTest, WithoutTheDatabaseTheNoteIsStoredAndApplyGoesOn) {
  OptionsModel model;
  model.Record(s.PageApprovalNote, u"Только\r\nдля справок"_s);
  model.Record(s.VerticalAlignment, u"1"_s);
  RecordingTargets targets;
  // The result -1 stands for the missing database: one message is shown and ShowApprovalNote is
  // left out, but the note's setting is kept and the alignment after it is still applied.
  targets.maskResult = -1;
  EXPECT_TRUE(ApplySettings(model, targets));
  EXPECT_EQ(m_messages->texts(), QStringList{windows::options::kDatabaseNotAvailable});
  EXPECT_EQ(s.PageApprovalNote, u"Только для справок"_s);
  EXPECT_EQ(s.VerticalAlignment, u"1"_s);
  EXPECT_EQ(targets.calls, (QStringList{u"MaskToDB(Только\r\nдля справок|SP_PRMA)"_s, u"VerticAlign(1)"_s}));
  EXPECT_FALSE(model.AnyChanged());
}

TEST_F(OptionsApplyTest, AFailingWriteAfterTheZoneColumnEndsApplyAndKeepsTheLaterFlags) {
  const auto before = StoredKeys();
  OptionsModel model;
  model.Record(s.ZoneFields, !s.ZoneFields);
  model.Record(s.FirmCode, u"АБВГ"_s);
  model.Record(s.ObozSortBy, u"1"_s);
  const bool zone = !s.ZoneFields;
  RecordingTargets targets;
  // In Apply's order these are ZoneFields, FirmCode and ObozSortBy. The failure falls in the
  // middle, so the first is stored, shared and followed up, the second keeps its flag, and the
  // third keeps its flag and its old value of 2 without being tried.
  RecordWrites(u"FirmCode"_s);

  EXPECT_FALSE(ApplySettings(model, targets));

  ASSERT_EQ(m_messages->texts().size(), 1);
  EXPECT_TRUE(
      m_messages->texts().first().startsWith(u"cmdApply_Click: Не удалось сохранить настройку «FirmCode»"_s))
      << m_messages->texts().first().toStdString();
  EXPECT_EQ(DifferingKeys(before, StoredKeys()), QStringList{u"ZoneFields"_s});
  EXPECT_EQ(s.ZoneFields, zone);
  EXPECT_FALSE(model.Changed(s.ZoneFields));
  EXPECT_TRUE(model.Changed(s.FirmCode));
  EXPECT_TRUE(model.Changed(s.ObozSortBy));
  EXPECT_EQ(s.ObozSortBy, u"2"_s);
  EXPECT_EQ(targets.calls, QStringList{u"ZonePreviewFocus"_s});
}

}  // namespace
}  // namespace optionstest
