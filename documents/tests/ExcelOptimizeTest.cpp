// The bulk-mode bracket: what ON records and switches off, what OFF restores, nesting, and the
// state after a failure inside bulk mode.

#include <QCursor>
#include <QGuiApplication>

#include "documents/tests/OstrimFixture.h"
#include "platform/core/Error.h"

using namespace Qt::StringLiterals;

namespace {

using ostrim_test::OstrimFixture;

// Checks the bracket that puts a spreadsheet application into bulk mode and back. The tests write
// a known set of application settings, enter bulk mode through the paired calls or the scope
// object, and compare a snapshot taken inside and after it with the expected one. What ties the
// steps together is the flags record: ON fills it, and OFF needs the same record to know which
// settings to put back. The Qt override cursor is checked separately, since it is not one of the
// application's settings. The later tests make steps fail inside the bracket and expect the
// earlier settings to return.
class BulkMode : public OstrimFixture {};

// The eight settings at once.
struct AppSettings {
  // These defaults are the state in which ON has all eight settings to switch.
  // BracketsNestAndTheOutermostRestores also relies on them as the state a new fixture's
  // application starts in.
  xl::XlCalculation calculation = xl::XlCalculation::Automatic;
  bool alerts = true, statusBar = true, screen = true;
  xl::XlMousePointer cursor = xl::XlMousePointer::Default;
  bool events = true, animations = true, checking = true;
  // Memberwise comparison, so one EXPECT_EQ covers all eight settings; a setting missing from the
  // struct would go unchecked.
  bool operator==(const AppSettings&) const = default;
};

// The values are matched to the members by position. Six of them are bool, so two in the wrong
// order would still compile.
AppSettings Read(const xl::Application& app) {
  return {app.calculation(), app.displayAlerts(), app.displayStatusBar(), app.screenUpdating(),
          app.cursor(),      app.enableEvents(),  app.enableAnimations(), app.backgroundErrorChecking()};
}

void Write(const xl::Application& app, const AppSettings& s) {
  app.setCalculation(s.calculation);
  app.setDisplayAlerts(s.alerts);
  app.setDisplayStatusBar(s.statusBar);
  app.setScreenUpdating(s.screen);
  app.setCursor(s.cursor);
  app.setEnableEvents(s.events);
  app.setEnableAnimations(s.animations);
  app.setBackgroundErrorChecking(s.checking);
}

// The state inside the bracket when every setting started at its default. A calculation mode or
// cursor that ON leaves alone makes the expected state differ from this one.
const AppSettings kBulk{xl::XlCalculation::Manual, false, false, false,
                        xl::XlMousePointer::Wait,  false, false, false};

// overrideCursor() returns null while no override is set, so the pointer is tested before its
// shape is read.
bool WaitPointerShown() {
  return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST_F(BulkMode, OnRecordsAndSwitchesOffOffRestoresExactly) {
  AppSettings screenOff;
  screenOff.screen = false;
  AppSettings semiAutomatic;
  semiAutomatic.calculation = xl::XlCalculation::SemiAutomatic;
  AppSettings manualNoEvents;
  manualNoEvents.calculation = xl::XlCalculation::Manual;
  manualNoEvents.events = false;
  AppSettings ibeam;
  ibeam.cursor = xl::XlMousePointer::IBeam;
  AppSettings mixed{xl::XlCalculation::Automatic, false, true,  false,
                    xl::XlMousePointer::Default,  true,  false, true};

  struct Case {
    const char* what;
    AppSettings before;
    // Same order as the members of AppSettings: 0 is calculation, 3 screen updating, 4 the cursor,
    // 5 events. True means ON changed the setting and OFF has to put it back; false means it was
    // not at its default and stays as found.
    std::array<bool, 8> flags;
    AppSettings during;
  } cases[] = {
      {"everything on", AppSettings{}, {true, true, true, true, true, true, true, true}, kBulk},
      {"screen updating off already", screenOff, {true, true, true, false, true, true, true, true}, kBulk},
      {"semi-automatic calculation",
       semiAutomatic,
       {false, true, true, true, true, true, true, true},
       [] {
         // Semi-automatic calculation is not forced to manual: flag 0 is false and the mode stays
         // the same inside the bracket.
         AppSettings s = kBulk;
         s.calculation = xl::XlCalculation::SemiAutomatic;
         return s;
       }()},
      {"manual and no events", manualNoEvents, {false, true, true, true, true, false, true, true}, kBulk},
      {"another cursor",
       ibeam,
       {true, true, true, true, false, true, true, true},
       [] {
         AppSettings s = kBulk;
         s.cursor = xl::XlMousePointer::IBeam;
         return s;
       }()},
      {"a mix", mixed, {true, false, true, false, true, true, false, true}, kBulk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(app, c.before);
    ExcelOptimizeFlags flags;
    flags.on.fill(true);  // ON starts the record afresh
    clsOstrim::ExcelOptimize_ON(app, flags);
    EXPECT_EQ(flags.on, c.flags);
    EXPECT_EQ(Read(app), c.during);
    // The hourglass follows flag 4: with the I-beam set beforehand the flag is false and no
    // override cursor appears.
    EXPECT_EQ(WaitPointerShown(), c.flags[4]);
    clsOstrim::ExcelOptimize_OFF(app, flags);
    EXPECT_EQ(Read(app), c.before);
    EXPECT_FALSE(WaitPointerShown());
  }
}

TEST_F(BulkMode, InvisibleApplicationKeepsItsCursorButThePointerIsTheHourglass) {
  app.setVisible(false);
  ExcelOptimizeFlags flags;
  ExcelOptimizeOn(app, flags);
  EXPECT_TRUE(flags.on[4]);
  // The flag is recorded although the application's own cursor does not change, so OFF still has
  // the override pointer to remove.
  EXPECT_EQ(app.cursor(), xl::XlMousePointer::Default);
  EXPECT_TRUE(WaitPointerShown());
  ExcelOptimizeOff(app, flags);
  EXPECT_EQ(app.cursor(), xl::XlMousePointer::Default);
  EXPECT_FALSE(WaitPointerShown());
}

TEST_F(BulkMode, BracketsNestAndTheOutermostRestores) {
  {
    ExcelOptimizeScope outer(app);
    {
      ExcelOptimizeScope inner(app);
      // The outer bracket has already switched everything, so the inner one records eight false
      // flags and its end restores nothing.
      for (bool f : inner.flags().on) EXPECT_FALSE(f);
    }
    EXPECT_EQ(Read(app), kBulk);
    EXPECT_TRUE(WaitPointerShown());
  }
  EXPECT_EQ(Read(app), AppSettings{});
  EXPECT_FALSE(WaitPointerShown());
}

TEST_F(BulkMode, FailureInsideBulkModeRestoresTheStateAsItWas) {
  struct Case {
    const char* what;
    AppSettings before;
    int errorNumber;
  } cases[] = {
      {"everything on, a run-time error", AppSettings{}, 1004},
      {"everything on, an error without number", AppSettings{}, 0},
      {"screen updating off, events on",
       [] {
         AppSettings s;
         s.screen = false;
         return s;
       }(),
       91},
      {"manual calculation, events off",
       [] {
         AppSettings s;
         s.calculation = xl::XlCalculation::Manual;
         s.events = false;
         return s;
       }(),
       13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(app, c.before);
    try {
      ExcelOptimizeScope bulk(app);
      // Holds for each case here because they start from automatic or manual calculation; a
      // semi-automatic start would keep its mode.
      EXPECT_EQ(app.calculation(), xl::XlCalculation::Manual);
      // The scope is a local of the try block, so its destructor runs during unwinding, before the
      // handler is entered and the settings are read.
      throw platform::Error(u"сбой"_s, c.errorNumber);
    } catch (const platform::Error&) {
    }
    EXPECT_EQ(Read(app), c.before);
    EXPECT_FALSE(WaitPointerShown());
  }
}

TEST_F(BulkMode, FailureOfAStepInsideANewWorksheetLeavesNoBulkMode) {
  // The zoom is refused inside SplitRowAndFreezPanes, within DocumentBlank's bracket.
  AppSettings before;
  before.screen = false;  // a setting the user had off stays off
  Write(app, before);
  ExcelOptimizeFlags outer;
  ExcelOptimizeOn(app, outer);
  // The failure comes back as false with one message, not as an exception, so the outer bracket is
  // still open and must be closed by hand below.
  EXPECT_FALSE(ostrim.SplitRowAndFreezPanes(sheet, 5, 1));
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown().at(0).text.startsWith(u"SplitRowAndFreezPanes\r\n"_s));
  EXPECT_EQ(Read(app), kBulk);  // the inner bracket restored what it found: bulk mode
  ExcelOptimizeOff(app, outer);
  EXPECT_EQ(Read(app), before);
}

TEST_F(BulkMode, FailingWriterEndsTheNewWorksheetWithBulkModeOff) {
  // No current worksheet: the writer reports and fails.
  clsOstrim fresh;
  EXPECT_FALSE(fresh.ColWidthAndHead(DocumentState::SPA_EDIT, u"Arial"_s, true));
  ASSERT_EQ(messages->shown().size(), 1);
  EXPECT_TRUE(messages->shown().at(0).text.startsWith(u"ColWidthAndHead_SPA: "_s));
  EXPECT_EQ(messages->shown().at(0).caption, u" Ostrim"_s);

  // A new worksheet on a hidden sheet: activating it fails inside bulk mode, the failure
  // reaches the caller, and the application is back as the user had it.
  messages->clear();
  AppSettings before;
  before.animations = false;
  before.calculation = xl::XlCalculation::SemiAutomatic;
  Write(app, before);
  xl::Worksheet hidden = book.addWorksheet();
  hidden.setVisible(xl::XlSheetVisibility::Hidden);
  // Here the error does reach the caller, so the settings can only have been restored while the
  // exception was passing through.
  EXPECT_THROW(ostrim.DocumentBlank(hidden, DocumentState::SPA_EDIT, u"Arial"_s, false), platform::Error);
  EXPECT_EQ(Read(app), before);
  EXPECT_FALSE(WaitPointerShown());
}

}  // namespace
