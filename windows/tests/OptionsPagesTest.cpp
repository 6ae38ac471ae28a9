// The four pages of the settings dialog on the screen (offscreen), each opened from a settings
// file and driven as the user would: what the controls show, what their handlers record and
// enable, and what Apply then writes.

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include "frame/EditionProfiles.h"
#include "frame/RunObjects.h"
#include "frame/vb/Color.h"
#include "platform/system/System.h"
#include "windows/controls/ControlSet.h"
#include "windows/options/PageKit.h"
#include "windows/tests/OptionsFixture.h"

namespace optionstest {
namespace {

using windows::Control;

// Opens the settings dialog on a settings file prepared by the test and checks it through three
// layers: the controls, the edited copies kept by the dialog's model, and the keys that Apply
// writes. A test puts keys in place with Store, calls Open, drives the controls with Click,
// setListIndex or userText, and then reads back through C, Widget, Copy and Flag. Keys must be
// stored before Open, because Open is what reads them. The font lister, the pickers, the edition
// flags and the administrator flag are shared by the whole process, so TearDown puts them back or
// clears them for the next test.
class OptionsPages : public OptionsFixture {
 protected:
  void SetUp() override {
    OptionsFixture::SetUp();
    // The lambda reads `fonts` when it is called, not now, so a test may assign another list and
    // see it after its next Open. It holds `this`, which is why TearDown has to put the former
    // lister back before the fixture goes.
    m_previousFonts = windows::options::SetFontLister([this] { return fonts; });
  }
  void TearDown() override {
    // The dialog goes first, while the lister and pickers it was opened with are still in place.
    m_dialog.reset();
    windows::options::SetFontLister(std::move(m_previousFonts));
    platform::system::setPickers(std::move(m_previousPickers));
    frame::gIsAdmin = false;
    frametest::ClearEditionFlags();
    OptionsFixture::TearDown();
  }

  // Reads the settings file and opens a new dialog on it, shown.
  frmOptions& Open() {
    // The old dialog is destroyed before the settings are read again, so two dialogs never work on
    // the same settings. A Control reference or widget pointer taken before this call belongs to
    // the old dialog and must be fetched anew, as the tests that call Open twice do.
    m_dialog.reset();
    ReadSettings();
    m_dialog = std::make_unique<frmOptions>(title.get(), std::make_unique<RecordingTargets>());
    m_dialog->Dialog().show();
    return *m_dialog;
  }
  frmOptions& D() const { return *m_dialog; }
  // Index -1 means a control that stands alone. A member of a control array is reached here by
  // name and index, C("chkBox", 4), but by Widget and Click under the single object name
  // "chkBox(4)".
  Control& C(const QString& name, int index = -1) const { return (*m_dialog)(name, index); }
  QWidget* Widget(const QString& objectName) const {
    return m_dialog->Dialog().findChild<QWidget*>(objectName);
  }
  // A click of the mouse on a box or a button.
  void Click(const QString& objectName) const {
    // The ASSERT macros leave only this helper, not the test that called it: after a missing or
    // disabled widget the failure is recorded and the test goes on without the click.
    QWidget* w = Widget(objectName);
    ASSERT_TRUE(w) << objectName.toStdString();
    ASSERT_TRUE(w->isEnabled()) << objectName.toStdString();
    // A box with its caption on the left is clicked at its right, on the box.
    const int x = w->layoutDirection() == Qt::RightToLeft ? w->width() - 6 : 6;
    // The point lies 6 pixels in from the edge that carries the box, at half height. For a
    // right-to-left widget 100 wide that is x = 94, otherwise x = 6.
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(x, w->height() / 2));
  }
  // True only when both buttons are enabled, so a false result tells that at least one of them is
  // off, not that both are.
  bool ApplyEnabled() const { return C(u"cmdApply"_s).enabled() && C(u"cmdOK"_s).enabled(); }
  template <typename T>
  bool Flag(const T& setting) const {
    // The model's answer to whether the edited copy differs from the value it was loaded with. It
    // falls back to false when the user returns to that value.
    return m_dialog->model().Changed(setting);
  }
  template <typename T>
  QString Copy(const T& setting) const {
    // The edited value as text, in the form it would be stored. It changes as soon as a handler
    // runs, while frame::settings keeps the old value until Apply.
    return m_dialog->model().Copy(setting);
  }
  // Tabs are numbered from 1 here, QTabWidget counts from 0: ShowTab(3) selects index 2.
  void ShowTab(int tab) const {
    m_dialog->Dialog().findChild<QTabWidget*>(u"tsOptions"_s)->setCurrentIndex(tab - 1);
  }
  void Screenshot(const QString& name) const {
    const QString path = testsupport::binDir() + u"/../screenshots/"_s + name + u".png"_s;
    // QPixmap::save does not create folders, so the target folder is made first.
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(m_dialog->Dialog().grab().save(path));
  }
  // Pickers that answer `folder` and `file` (empty: cancelled).
  void Pick(const QString& folder, const QString& file) {
    platform::system::Pickers pickers;
    // The answers are captured by value, because the pickers outlive this call and run later, when
    // a button is clicked.
    pickers.folder = [folder](const QString&, const QString&) { return folder; };
    pickers.openFile = [file](const QString&, const QString&, const QString&) { return file; };
    pickers.saveFile = [](const QString&, const QString&, const QString&) { return QString(); };
    platform::system::Pickers previous = platform::system::setPickers(std::move(pickers));
    // Only the first call in a test keeps what setPickers returned. On a second call the previous
    // pickers are this fixture's own, and saving them would make TearDown install those instead of
    // the original ones.
    if (!m_picking) m_previousPickers = std::move(previous);
    m_picking = true;
  }

  QStringList fonts{u"Arial"_s, u"Calibri"_s, u"GOST type A"_s, u"Arial Narrow"_s, u"Times New Roman"_s};

 private:
  std::unique_ptr<frmOptions> m_dialog;
  windows::options::FontLister m_previousFonts;
  platform::system::Pickers m_previousPickers;
  bool m_picking = false;
};

// ---- the edition locks ----

TEST_F(OptionsPages, EditionLocksDisableOrHideTheirControls) {
  // Bits, so that a case can combine editions: Quend | Quend015 is 8 + 16 = 24.
  enum Ed { Varnok = 1, Telbisd = 2, Morvad = 4, Quend = 8, Quend015 = 16, Sulma = 32 };
  struct Expect {
    const char16_t* control;
    int index;
    // Two separate states: fraLang is expected enabled yet hidden under several editions, so
    // neither value can be derived from the other.
    bool enabled, visible;
  };
  struct Case {
    const char* name;
    int editions;
    bool admin;
    QList<std::pair<QString, QString>> stored;
    QList<Expect> expect;
  } cases[] = {
      {"morvad",
       Morvad,
       false,
       {{u"AddLR"_s, u"1"_s}},
       {{u"lblLRSheets", -1, false, true},
        {u"cboLRSheets", -1, true, true},
        {u"lblProjIndexName", -1, false, true},
        {u"cboProjIndexName", -1, true, true},
        {u"fraLang", -1, true, false},
        {u"cboIzml", -1, true, true},
        {u"chkBox", 28, false, true}}},
      {"telbisd",
       Telbisd,
       false,
       {},
       {{u"fraLang", -1, true, false}, {u"cboIzml", -1, false, true}, {u"chkBox", 28, true, true}}},
      {"sulma", Sulma, false, {}, {{u"fraLang", -1, true, false}}},
      {"varnok", Varnok, false, {}, {{u"fraLang", -1, true, false}}},
      {"quend045",
       Quend,
       false,
       {},
       {{u"fraLang", -1, true, false}, {u"cboIzml", -1, false, true}, {u"chkBox", 28, false, true}}},
      {"none",
       0,
       false,
       {},
       {{u"fraLang", -1, true, true}, {u"cboIzml", -1, true, true}, {u"chkBox", 28, true, true}}},
      {"quend015, user",
       Quend | Quend015,
       false,
       {{u"DotBeforeLU"_s, u"1"_s}},
       {{u"chkDotBeforeLU", -1, false, true}}},
      {"quend015, administrator",
       Quend | Quend015,
       true,
       {{u"DotBeforeLU"_s, u"1"_s}},
       {{u"chkDotBeforeLU", -1, true, true}}},
      {"variant Б", 0, false, {{u"VariantSpec"_s, u"1"_s}}, {{u"chkBox", 11, false, true}}},
      {"variant А", 0, false, {{u"VariantSpec"_s, u"0"_s}}, {{u"chkBox", 11, true, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frametest::ClearEditionFlags();
    frame::gEditionVarnok = c.editions & Varnok;
    frame::gEditionTelbisd = c.editions & Telbisd;
    frame::gEditionMorvad = c.editions & Morvad;
    frame::gEditionQuend = c.editions & Quend;
    frame::gEditionQuend015 = c.editions & Quend015;
    // This flag follows from the other two bits: 8 alone gives Quend045, while 24 gives Quend and
    // Quend015 without it.
    frame::gEditionQuend045 = (c.editions & Quend) && !(c.editions & Quend015);
    frame::gEditionSulma = c.editions & Sulma;
    frame::gIsAdmin = c.admin;
    // Stored after the flags are set and before Open, since the reading itself depends on the
    // edition: quend015 turns a stored DotBeforeLU of 1 into 0.
    for (const auto& [key, value] : c.stored) Store(key, value);
    Open();
    for (const Expect& e : c.expect) {
      SCOPED_TRACE(QString::fromUtf16(e.control).toStdString() + "(" + std::to_string(e.index) + ")");
      const Control& control = C(QString::fromUtf16(e.control), e.index);
      EXPECT_EQ(control.enabled(), e.enabled);
      EXPECT_EQ(control.visible(), e.visible);
      // The state kept by the Control and that of the real Qt widget are checked apart, so a
      // Control that changes its own record without touching the widget fails here.
      EXPECT_EQ(Widget(control.objectName())->isVisibleTo(&D().Dialog()), e.visible);
    }
    if (c.editions & Morvad) {
      // A click on any box: the label follows its list.
      Click(u"chkBox(20)"_s);
      EXPECT_TRUE(C(u"lblLRSheets"_s).enabled());
    }
    if (c.editions & Quend015) {
      // The reading turns the dot off under quend015; an administrator may turn it on.
      EXPECT_EQ(C(u"chkDotBeforeLU"_s).value(), 0);
      if (c.admin) {
        // The file holds 1 and the tick brings the box back to 1, yet this counts as a change: the
        // comparison is with the value after reading, which was 0, not with the text in the file.
        ShowTab(3);
        Click(u"chkDotBeforeLU"_s);
        EXPECT_TRUE(Flag(frame::settings.DotBeforeLU));
        EXPECT_TRUE(ApplyEnabled());
      }
    }
    // Removed again so that the next case starts from the defaults plus its own keys.
    for (const auto& [key, value] : c.stored) Unstore(key);
  }
}

// ---- page "О&формление" ----

TEST_F(OptionsPages, UntickingTheSheetOfChangesLocksItsPartsAndRecordsTheRulingOff) {
  // AddLR is the master box, chkBox(4), and LinedLR the dependent one, chkBox(21). Both start
  // ticked, so that switching the master off has something to lock and something to record.
  Store(u"AddLR"_s, u"1"_s);
  Store(u"LinedLR"_s, u"1"_s);
  Open();
  EXPECT_EQ(C(u"picLR"_s).pictureKey(), u"LR"_s);
  EXPECT_FALSE(C(u"picLR"_s).picture().isNull());
  EXPECT_EQ(C(u"chkBox"_s, 21).value(), 1);
  EXPECT_EQ(C(u"cboLRSheets"_s).backColor(), vb::kWindowBackground);

  Click(u"chkBox(4)"_s);
  EXPECT_FALSE(C(u"chkBox"_s, 21).enabled());
  EXPECT_FALSE(C(u"lblLRSheets"_s).enabled());
  EXPECT_FALSE(C(u"cboLRSheets"_s).enabled());
  EXPECT_EQ(C(u"cboLRSheets"_s).backColor(), vb::kButtonFace);
  EXPECT_TRUE(C(u"picLR"_s).pictureKey().isEmpty());
  EXPECT_TRUE(C(u"picLR"_s).picture().isNull());
  // The locked box keeps its tick on the screen although the model already records "0". What Apply
  // writes is therefore taken from the model's copy, not from what a disabled box shows.
  EXPECT_EQ(C(u"chkBox"_s, 21).value(), 1);
  EXPECT_EQ(Copy(frame::settings.LinedLR), u"0"_s);
  EXPECT_TRUE(Flag(frame::settings.LinedLR));

  // Two checks that complement each other: the recorded writes show which keys were written and in
  // what order, even where the value stayed the same, while comparing the keys before and after
  // shows that nothing else in the file moved.
  const auto before = StoredKeys();
  const QStringList* writes = RecordWrites();
  EXPECT_TRUE(D().cmdApply_Click());
  EXPECT_EQ(*writes, (QStringList{u"AddLR"_s, u"LinedLR"_s}));
  const auto after = StoredKeys();
  EXPECT_EQ(after.value(u"AddLR"_s), u"0"_s);
  EXPECT_EQ(after.value(u"LinedLR"_s), u"0"_s);
  EXPECT_EQ(DifferingKeys(before, after), (QStringList{u"AddLR"_s, u"LinedLR"_s}));
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(OptionsPages, PreviewsFollowTheLineWeightsTheSideFieldsAndTheZone) {
  // The picture key is put together from parts: Thin or Thick from the inner line weight (1 gives
  // Thin, 2 gives Thick, with the outer weight at 2 throughout), then the side fields, and for
  // Picture1(1) also the zone. These settings start at "ThinAccoCust" and "ThinAccoCustZona".
  Store(u"LinesExtWeight"_s, u"2"_s);
  Store(u"LinesIntWeight"_s, u"1"_s);
  Store(u"AccountFields"_s, u"1"_s);
  Store(u"CustomFields"_s, u"1"_s);
  Store(u"ZoneFields"_s, u"1"_s);
  Open();
  EXPECT_EQ(C(u"cboLinesExtWeight"_s).text(), u"Средние"_s);
  EXPECT_EQ(C(u"Picture1"_s, 0).pictureKey(), u"ThinAccoCust"_s);
  EXPECT_EQ(C(u"Picture1"_s, 1).pictureKey(), u"ThinAccoCustZona"_s);
  EXPECT_FALSE(C(u"Picture1"_s, 1).picture().isNull());
  EXPECT_FALSE(ApplyEnabled());

  C(u"cboLinesIntWeight"_s).setListIndex(2);  // "Средние", as the user picks it
  EXPECT_EQ(C(u"Picture1"_s, 0).pictureKey(), u"ThickAccoCust"_s);
  EXPECT_EQ(C(u"Picture1"_s, 1).pictureKey(), u"ThickAccoCustZona"_s);
  EXPECT_EQ(Copy(frame::settings.LinesIntWeight), u"2"_s);
  EXPECT_TRUE(Flag(frame::settings.LinesIntWeight));

  // The side fields and the zone redraw both.
  ShowTab(4);
  // The two boxes sit on different pages, the zone on the fourth and the side field on the first,
  // yet both redraw the previews. The flags are read at the end to show that a change of tab drops
  // no pending edit.
  Click(u"chkBox(2)"_s);
  EXPECT_EQ(C(u"Picture1"_s, 1).pictureKey(), u"ThickAccoCustNoZona"_s);
  ShowTab(1);
  Click(u"chkBox(20)"_s);
  EXPECT_EQ(C(u"Picture1"_s, 0).pictureKey(), u"ThickNoAccoCust"_s);
  EXPECT_TRUE(Flag(frame::settings.ZoneFields));
  EXPECT_TRUE(Flag(frame::settings.AccountFields));
}

TEST_F(OptionsPages, OnlyTheHeadingSeparationChangedIsAppliedAlone) {
  Store(u"SeparationMethodHead"_s, u"0"_s);
  Open();
  EXPECT_EQ(C(u"cboSepaHead"_s).listIndex(), 0);
  C(u"cboSepaHead"_s).setListIndex(2);
  EXPECT_TRUE(ApplyEnabled());
  const auto before = StoredKeys();
  const QStringList* writes = RecordWrites();
  EXPECT_TRUE(D().cmdApply_Click());
  EXPECT_EQ(*writes, QStringList{u"SeparationMethodHead"_s});
  EXPECT_EQ(DifferingKeys(before, StoredKeys()), QStringList{u"SeparationMethodHead"_s});
  EXPECT_EQ(StoredKeys().value(u"SeparationMethodHead"_s), u"2"_s);
  // Apply updates the settings in memory as well as the file, and the new value becomes the one
  // later edits are compared with, so the buttons go off again.
  EXPECT_EQ(frame::settings.SeparationMethodHead, 2);
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(OptionsPages, AllFollowsTheDateBoxesAndTicksThemAll) {
  const QStringList boxes{u"chkIzmdPdf"_s, u"chkDesdPdf"_s, u"chkChedPdf"_s, u"chkTcodPdf"_s,
                          u"chkAdddPdf"_s, u"chkNcodPdf"_s, u"chkAppdPdf"_s};
  const QStringList keys{u"IzmdToPdf"_s, u"DesdToPdf"_s, u"ChedToPdf"_s, u"TcodToPdf"_s,
                         u"AdddToPdf"_s, u"NcodToPdf"_s, u"AppdToPdf"_s};
  // One box of seven starts ticked, which puts "All" into its mixed state: value 2 with grey text.
  // Value 0 stands for none and 1 for all of them, both in the normal text colour.
  for (const QString& key : keys) Store(key, key == u"NcodToPdf" ? u"1"_s : u"0"_s);
  Open();
  Control& all = C(u"chkAllDatePdf"_s);
  EXPECT_EQ(all.value(), 2);
  EXPECT_EQ(all.foreColor(), vb::kGrayText);
  Click(u"chkNcodPdf"_s);
  EXPECT_EQ(all.value(), 0);
  EXPECT_EQ(all.foreColor(), vb::kWindowText);
  // Three ticks of seven give the mixed state again; the remaining four, chkNcodPdf among them,
  // complete the set and turn it to 1.
  for (int i = 0; i < 3; ++i) Click(boxes[i]);
  EXPECT_EQ(all.value(), 2);
  EXPECT_EQ(all.foreColor(), vb::kGrayText);
  for (int i = 3; i < 7; ++i) Click(boxes[i]);
  EXPECT_EQ(all.value(), 1);
  EXPECT_EQ(all.foreColor(), vb::kWindowText);
  // Unticked by "Все", then three of them again, and "Все" ticks all seven.
  Click(u"chkAllDatePdf"_s);
  for (const QString& box : boxes) EXPECT_EQ(C(box).value(), 0) << box.toStdString();
  for (int i = 0; i < 3; ++i) Click(boxes[i]);
  // From the mixed state a click ticks everything, whereas from the fully ticked state the same
  // click above cleared everything.
  Click(u"chkAllDatePdf"_s);
  for (const QString& box : boxes) EXPECT_EQ(C(box).value(), 1) << box.toStdString();
  EXPECT_EQ(all.value(), 1);

  const QStringList* writes = RecordWrites();
  EXPECT_TRUE(D().cmdApply_Click());
  QStringList changed = keys;
  // NcodToPdf was switched several times but ends at its stored 1, so it must not be written. The
  // other six go from 0 to 1 and are written in the order of `keys`.
  changed.removeAll(u"NcodToPdf"_s);
  EXPECT_EQ(*writes, changed);
  for (const QString& key : keys) EXPECT_EQ(StoredKeys().value(key), u"1"_s) << key.toStdString();
}

TEST_F(OptionsPages, TheFolderRowShowsTheDocumentsFolderInRedAndFollowsItsDefaultBox) {
  QTemporaryDir folder;
  Store(u"DefaultPath0"_s, u"0"_s);
  Store(u"UserPath0"_s, folder.path());
  Open();
  Control& text = C(u"txtUserPaths"_s, 0);
  EXPECT_EQ(text.text(), folder.path());
  // Colours are numbers with red in the lowest byte: 0 is black and 255 is pure red, used here for
  // the placeholder that stands in for an empty folder.
  EXPECT_EQ(text.foreColor(), 0);
  EXPECT_EQ(text.toolTip(), folder.path());
  // Only row 0 of the folder rows is offered; the others exist as widgets but stay hidden.
  for (int row = 1; row < 5; ++row)
    EXPECT_FALSE(Widget(u"txtUserPaths(%1)"_s.arg(row))->isVisibleTo(&D().Dialog()));
  EXPECT_FALSE(Widget(u"txtAdmins"_s)->isVisibleTo(&D().Dialog()));
  EXPECT_FALSE(Widget(u"chkBox(6)"_s)->isVisibleTo(&D().Dialog()));

  text.userText(QString());
  EXPECT_EQ(text.text(), u"Папка с документом"_s);
  EXPECT_EQ(text.foreColor(), 255);
  EXPECT_TRUE(Flag(frame::settings.UserPath[0]));
  // The stored folder typed back in other letter case is no change.
  text.userText(folder.path().toUpper());
  EXPECT_FALSE(Flag(frame::settings.UserPath[0]));
  // Brings back the exact stored spelling, so that the default box below is the only thing that
  // can enable Apply.
  text.userText(folder.path());

  Click(u"chkDefPaths(0)"_s);
  EXPECT_FALSE(text.enabled());
  EXPECT_FALSE(C(u"cmdPaths"_s, 0).enabled());
  EXPECT_EQ(text.backColor(), vb::kButtonFace);
  EXPECT_TRUE(Flag(frame::settings.DefaultPath[0]));
  // The second click returns the box to its stored state; that Apply is off afterwards shows that
  // locking and unlocking the row left no change behind.
  Click(u"chkDefPaths(0)"_s);
  EXPECT_TRUE(text.enabled());
  EXPECT_TRUE(C(u"cmdPaths"_s, 0).enabled());
  EXPECT_EQ(text.backColor(), vb::kWindowBackground);
  EXPECT_FALSE(ApplyEnabled());

  // The folder picker: a choice is shown; a cancelled one keeps the folder and its flag.
  QTemporaryDir chosen;
  Pick(chosen.path(), QString());
  Click(u"cmdPaths(0)"_s);
  EXPECT_EQ(text.text(), chosen.path());
  EXPECT_TRUE(Flag(frame::settings.UserPath[0]));
  text.userText(folder.path());
  // A cancelled picker returns an empty string. It must not be taken as an emptied path, which
  // would show the placeholder and set the flag.
  Pick(QString(), QString());
  Click(u"cmdPaths(0)"_s);
  EXPECT_EQ(text.text(), folder.path());
  EXPECT_FALSE(Flag(frame::settings.UserPath[0]));
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(OptionsPages, NoClickOnTheFirstPageMarksASettingNoPageOffers) {
  Store(u"LBHSpaces"_s, u"1"_s);
  Store(u"AddLR"_s, u"1"_s);
  Open();
  const auto before = StoredKeys();
  const QStringList* writes = RecordWrites();
  // chkBox(4) is clicked twice on purpose: the first click disables chkBox(21), and Click refuses
  // a disabled widget, so the second has to enable it again before its turn comes.
  for (const QString& box :
       {u"chkBox(4)"_s, u"chkBox(4)"_s, u"chkBox(21)"_s, u"chkBox(20)"_s, u"chkBox(1)"_s, u"chkBox(25)"_s,
        u"chkBox(12)"_s, u"chkLoadTopMost"_s, u"chkAddSheetsSizesToPDF"_s, u"chkIzmdPdf"_s,
        u"chkAllDatePdf"_s, u"chkDefPaths(0)"_s})
    Click(box);
  // Must come before Apply: the sample label already shows the new slant while frame::settings
  // still holds the old one.
  EXPECT_TRUE(C(u"lblFontName"_s).italic() != frame::settings.FontItalic);
  EXPECT_TRUE(D().cmdApply_Click());
  EXPECT_FALSE(writes->contains(u"LBHSpaces"_s));
  // The folder standing for the drive "X:" is the settings file's alone.
  EXPECT_FALSE(writes->contains(u"DriveXFolder"_s));
  EXPECT_EQ(StoredKeys().value(u"DriveXFolder"_s), before.value(u"DriveXFolder"_s));
  // Without this the two checks above would also pass if Apply wrote nothing at all.
  EXPECT_FALSE(writes->isEmpty());
  EXPECT_EQ(StoredKeys().value(u"LBHSpaces"_s), before.value(u"LBHSpaces"_s));
}

TEST_F(OptionsPages, TheFontListOffersTheInstalledDocumentFontsAndTheStoredOne) {
  // The offered list is the screen's fonts filtered and sorted, plus the stored font. Times New
  // Roman is left out although installed, and "arial narrow" is too, since names are matched with
  // their letter case.
  struct Case {
    QStringList screen;
    QString stored;
    QStringList offered;
  } cases[] = {
      {{u"Times New Roman"_s, u"Calibri"_s, u"Arial Narrow"_s, u"Arial"_s},
       u"Calibri"_s,
       {u"Arial"_s, u"Arial Narrow"_s, u"Calibri"_s}},
      // The font the settings keep is offered even when the screen lacks it.
      {{u"Arial"_s}, u"Calibri"_s, {u"Arial"_s, u"Calibri"_s}},
      {{u"Arial"_s, u"arial narrow"_s, u"GOST type A"_s}, u"Arial"_s, {u"Arial"_s, u"GOST type A"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.toStdString() + " of " + c.screen.join(u',').toStdString());
    fonts = c.screen;
    Store(u"ExcelFontName"_s, c.stored);
    Open();
    // Confirms that reading kept the name. Had it been replaced by another font, the checks below
    // would be measuring something else.
    ASSERT_EQ(frame::settings.ExcelFontName, c.stored);
    EXPECT_EQ(C(u"cboFonts"_s).items(), c.offered);
    EXPECT_EQ(C(u"cboFonts"_s).text(), c.stored);
    EXPECT_EQ(C(u"cboFonts"_s).toolTip(), c.stored);
    EXPECT_EQ(C(u"lblFontName"_s).fontName(), c.stored);
    EXPECT_FALSE(ApplyEnabled());
  }
  // Works on the dialog left open by the last case, whose list is Arial, GOST type A; index 1 is
  // thus the GOST font.
  C(u"cboFonts"_s).setListIndex(1);
  EXPECT_EQ(C(u"lblFontName"_s).fontName(), u"GOST type A"_s);
  EXPECT_EQ(C(u"lblFontName"_s).fontSize(), 14);
  EXPECT_EQ(Copy(frame::settings.ExcelFontName), u"GOST type A"_s);
  EXPECT_TRUE(ApplyEnabled());
}

// ---- page "&ОН" ----

TEST_F(OptionsPages, TheChangedSheetEntryRecordsAllOrChangedAndTheThirdNothing) {
  Store(u"IzmlValue"_s, u"Зам."_s);
  Open();
  Control& list = C(u"cboIzml"_s);
  EXPECT_EQ(list.listIndex(), 1);
  EXPECT_EQ(list.toolTip(), u"\"Зам.\" на всех листах"_s);
  list.setListIndex(0);
  EXPECT_EQ(Copy(frame::settings.IzmlValue), u"Все"_s);
  EXPECT_TRUE(Flag(frame::settings.IzmlValue));
  list.setListIndex(1);
  EXPECT_EQ(Copy(frame::settings.IzmlValue), u"Зам."_s);
  EXPECT_FALSE(Flag(frame::settings.IzmlValue));
  EXPECT_FALSE(ApplyEnabled());
  // The third entry records nothing of its own, so the copy keeps whatever the last real choice
  // left: from 1 to 0 to 2 it stays "Все" and remains a change.
  list.setListIndex(0);
  list.setListIndex(2);
  EXPECT_EQ(Copy(frame::settings.IzmlValue), u"Все"_s);
  EXPECT_TRUE(Flag(frame::settings.IzmlValue));
  EXPECT_EQ(list.toolTip(), u"\"—\" на заглавном листе"_s);

  Store(u"IzmlValue"_s, u"Все"_s);
  Open();
  EXPECT_EQ(C(u"cboIzml"_s).listIndex(), 0);
  // The same entry chosen straight after opening leaves the copy at its stored value, so there is
  // nothing to apply.
  C(u"cboIzml"_s).setListIndex(2);
  EXPECT_TRUE(C(u"cboIzml"_s).enabled());
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(OptionsPages, ALogoPathIsRedOrBlackAndItsPictureFollowsTheBox) {
  QTemporaryDir dir;
  const QString noPoint = dir.filePath(u"folder"_s);
  // The folder really exists and is still shown in red, while the text file below is shown in
  // black: the colour does not tell whether the path leads to a readable picture.
  QDir().mkpath(noPoint);
  const QString bmp = dir.filePath(u"logo.bmp"_s);
  // Unequal sides let the size alone identify this picture in the preview.
  QImage picture(20, 10, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(bmp, "BMP"));
  const QString text = dir.filePath(u"notes.txt"_s);
  {
    // The inner block closes the file, and so flushes it, before the dialog can read it.
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no picture");
  }
  Store(u"Logo9Add"_s, u"1"_s);
  Store(u"Logo9Path"_s, bmp);
  Store(u"Logo27Add"_s, u"0"_s);
  Open();
  ShowTab(2);
  Control& path = C(u"txtLogoPath"_s, 9);
  Control& preview = C(u"imgLogo"_s, 9);
  EXPECT_EQ(path.foreColor(), 0);
  EXPECT_EQ(preview.picture().size(), QSize(20, 10));
  EXPECT_FALSE(C(u"txtLogoPath"_s, 27).enabled());
  EXPECT_FALSE(C(u"cmdLogoPath"_s, 27).enabled());

  path.userText(noPoint);
  EXPECT_EQ(path.foreColor(), 255);
  EXPECT_TRUE(preview.picture().isNull());
  EXPECT_TRUE(Flag(frame::settings.Logo9Path));
  path.userText(bmp);
  EXPECT_EQ(path.foreColor(), 0);
  EXPECT_FALSE(preview.picture().isNull());
  EXPECT_FALSE(Flag(frame::settings.Logo9Path));
  path.userText(text);
  EXPECT_EQ(path.foreColor(), 0);
  // A file that is no picture leaves the last good preview in place, here still the 20 by 10
  // bitmap, instead of clearing it as the folder did.
  EXPECT_EQ(preview.picture().size(), QSize(20, 10));
  // The stored path in other letter case is no change.
  path.userText(bmp.toUpper());
  EXPECT_FALSE(Flag(frame::settings.Logo9Path));
  path.userText(bmp);

  Click(u"chkBox(9)"_s);
  EXPECT_FALSE(path.enabled());
  EXPECT_FALSE(C(u"cmdLogoPath"_s, 9).enabled());
  EXPECT_EQ(path.backColor(), vb::kButtonFace);
  EXPECT_TRUE(preview.picture().isNull());
  // Switching the logo off empties the preview but keeps the path, which is what lets the second
  // click bring the picture back without asking for the file again.
  EXPECT_EQ(path.text(), bmp);
  EXPECT_TRUE(Flag(frame::settings.Logo9Add));
  Click(u"chkBox(9)"_s);
  EXPECT_TRUE(path.enabled());
  EXPECT_FALSE(preview.picture().isNull());
  EXPECT_FALSE(ApplyEnabled());

  // The picture dialog: a choice is taken; a cancelled one keeps the path and its flag.
  Pick(QString(), text);
  Click(u"cmdLogoPath(9)"_s);
  EXPECT_EQ(path.text(), text);
  EXPECT_TRUE(Flag(frame::settings.Logo9Path));
  path.userText(bmp);
  Pick(QString(), QString());
  Click(u"cmdLogoPath(9)"_s);
  // Logo 27 is stored as off, so its path button is disabled; the box has to be ticked before the
  // button can be clicked.
  Click(u"chkBox(27)"_s);
  Click(u"cmdLogoPath(27)"_s);
  EXPECT_EQ(path.text(), bmp);
  EXPECT_FALSE(Flag(frame::settings.Logo9Path));
  EXPECT_FALSE(Flag(frame::settings.Logo27Path));
  EXPECT_EQ(C(u"txtLogoPath"_s, 27).text(), frame::settings.Logo27Path);
}

// ---- page "&Сп" ----

TEST_F(OptionsPages, TheSortOrderIsAChangeOnlyWhileItDiffers) {
  Store(u"ObozSortBy"_s, u"2"_s);
  Open();
  ShowTab(3);
  EXPECT_EQ(C(u"optObozSortBy"_s, 2).value(), 1);
  EXPECT_FALSE(ApplyEnabled());
  // The buttons form one group, so choosing 0 clears 2. The choice is compared with the stored 2,
  // and returning to it withdraws the change.
  Click(u"optObozSortBy(0)"_s);
  EXPECT_TRUE(ApplyEnabled());
  Click(u"optObozSortBy(2)"_s);
  EXPECT_FALSE(ApplyEnabled());
}

TEST_F(OptionsPages, TheAbbreviationsAreTickedInUpperCaseAndMoved) {
  // Letter case carries the tick: an entry written wholly in capitals is ticked, any other is not.
  // Hence "ansi" in row 5 and "Din" in row 7 come up unticked, and the list shows both in
  // capitals.
  Store(u"AbbreviationsOfStandards"_s, u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ansi,BSI,Din,GB,ISO,JIS"_s);
  Open();
  ShowTab(3);
  Control& list = C(u"lstStd"_s);
  auto* widget = qobject_cast<QListWidget*>(Widget(u"lstStd"_s));
  ASSERT_TRUE(widget);
  EXPECT_EQ(list.items().at(5), u"ANSI"_s);
  EXPECT_EQ(list.items().at(7), u"DIN"_s);
  for (int row = 0; row < 11; ++row) {
    const bool on = row != 5 && row != 7;
    EXPECT_EQ(list.itemChecked(row), on) << row;
    EXPECT_EQ(widget->item(row)->checkState() == Qt::Checked, on) << row;
  }
  EXPECT_EQ(list.listIndex(), 0);
  // Ticked in the list as the user does.
  widget->item(5)->setCheckState(Qt::Checked);
  // The whole string is rebuilt from the rows on each change, ticked ones in upper and unticked
  // ones in lower case, so the untouched "Din" becomes "din" as well.
  EXPECT_EQ(Copy(frame::settings.AbbreviationsOfStandards),
            u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,din,GB,ISO,JIS"_s);
  EXPECT_TRUE(Flag(frame::settings.AbbreviationsOfStandards));
  widget->item(5)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(Copy(frame::settings.AbbreviationsOfStandards),
            u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ansi,BSI,din,GB,ISO,JIS"_s);
  EXPECT_TRUE(Flag(frame::settings.AbbreviationsOfStandards));  // «Din» is rebuilt «din»

  // With no mixed-case entry the rebuilt string can equal the stored one, so ticking and unticking
  // row 5 ends without a change, unlike above.
  Store(u"AbbreviationsOfStandards"_s, u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ansi,BSI,DIN,GB,ISO,JIS"_s);
  Open();
  QListWidget* again = qobject_cast<QListWidget*>(Widget(u"lstStd"_s));
  again->item(5)->setCheckState(Qt::Checked);
  EXPECT_EQ(Copy(frame::settings.AbbreviationsOfStandards),
            u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,GB,ISO,JIS"_s);
  EXPECT_TRUE(Flag(frame::settings.AbbreviationsOfStandards));
  again->item(5)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(Flag(frame::settings.AbbreviationsOfStandards));

  Unstore(u"AbbreviationsOfStandards"_s);
  Open();
  ShowTab(3);
  Control& std = C(u"lstStd"_s);
  // Row 9 is ISO. Button 0 moves it up past GB to row 8, and the selection and the tick travel
  // with it; button 1 moves it back, which restores the stored order and clears the flag.
  qobject_cast<QListWidget*>(Widget(u"lstStd"_s))->setCurrentRow(9);
  EXPECT_EQ(std.listIndex(), 9);
  Click(u"cmdStdUpDown(0)"_s);
  EXPECT_EQ(Copy(frame::settings.AbbreviationsOfStandards),
            u"ГОСТ,ГОСТ Р,ОСТ,СТО,СТП,ANSI,BSI,DIN,ISO,GB,JIS"_s);
  EXPECT_TRUE(Flag(frame::settings.AbbreviationsOfStandards));
  EXPECT_EQ(std.listIndex(), 8);
  EXPECT_TRUE(std.itemChecked(8));
  Click(u"cmdStdUpDown(1)"_s);
  EXPECT_EQ(std.listIndex(), 9);
  EXPECT_FALSE(Flag(frame::settings.AbbreviationsOfStandards));
  EXPECT_FALSE(ApplyEnabled());
  // Down on the last row and up on the first change nothing.
  std.setListIndex(10);
  Click(u"cmdStdUpDown(1)"_s);
  std.setListIndex(0);
  Click(u"cmdStdUpDown(0)"_s);
  EXPECT_FALSE(ApplyEnabled());
  // The second entry moved up while the list is scrolled: the list stays at its first entry.
  std.setListIndex(1);
  std.setTopIndex(1);
  Click(u"cmdStdUpDown(0)"_s);
  EXPECT_EQ(std.topIndex(), 0);
  EXPECT_EQ(std.items().at(0), u"ГОСТ Р"_s);
  EXPECT_EQ(std.listIndex(), 0);
}

TEST_F(OptionsPages, TypedCodesAndNotesAreNormalisedAndComparedInTheirStoredForm) {
  Open();
  ShowTab(3);
  // The test relies on the default codes; if these differed, the comparisons below would have no
  // meaning.
  ASSERT_EQ(frame::settings.TypesDocsMad.join(u','), u"-ЛУ,-УД,-УЛ"_s);
  Control& codes = C(u"txtTDocsMAD"_s);
  EXPECT_EQ(codes.text(), u"-ЛУ,-УД,-УЛ"_s);
  // Blanks around a code are dropped before comparing, so this is no change, while the tooltip
  // shows the text just as it was typed.
  codes.userText(u" -ЛУ, -УД ,-УЛ "_s);
  EXPECT_EQ(Copy(frame::settings.TypesDocsMad), u"-ЛУ,-УД,-УЛ"_s);
  EXPECT_FALSE(Flag(frame::settings.TypesDocsMad));
  EXPECT_EQ(codes.toolTip(), u" -ЛУ, -УД ,-УЛ "_s);
  // Two codes on two lines stay two codes.
  codes.userText(u"-ЛУ\r\n-УД"_s);
  EXPECT_EQ(Copy(frame::settings.TypesDocsMad), u"-ЛУ,-УД"_s);
  EXPECT_TRUE(Flag(frame::settings.TypesDocsMad));
  codes.userText(u"-ЛУ,-УД,-УЛ"_s);

  Control& note = C(u"txtPageApprNote"_s);
  EXPECT_EQ(note.text(), u"Размножать по указанию"_s);
  // Double blanks shrink to one, the empty line and the trailing blank go, but a single line break
  // stays in the copy. For the comparison that break counts as a blank, so the note equals the
  // stored "Размножать по указанию".
  note.userText(u"Размножать  по\r\n\r\nуказанию "_s);
  EXPECT_EQ(Copy(frame::settings.PageApprovalNote), u"Размножать по\r\nуказанию"_s);
  EXPECT_FALSE(Flag(frame::settings.PageApprovalNote));
  EXPECT_FALSE(ApplyEnabled());
  note.userText(u"Размножать\r\nпо указанию Главного"_s);
  EXPECT_TRUE(ApplyEnabled());

  const QStringList* writes = RecordWrites();
  // The codes are edited after the note but written before it: the order of writes does not follow
  // the order of edits.
  codes.userText(u"-ЛУ\r\n-УД"_s);
  EXPECT_TRUE(D().cmdApply_Click());
  EXPECT_EQ(*writes, (QStringList{u"TypesDocsMad"_s, u"PageApprovalNote"_s}));
  EXPECT_EQ(StoredKeys().value(u"TypesDocsMad"_s), u"-ЛУ,-УД"_s);
  EXPECT_EQ(StoredKeys().value(u"PageApprovalNote"_s), u"Размножать по указанию Главного"_s);
}

// ---- pictures ----

TEST_F(OptionsPages, PicturesOfTheFourPages) {
  // These settings switch on the optional parts, such as the side fields, the zone and a logo, so
  // that the pictures show them. The test itself checks only that each image could be saved.
  Store(u"AddLR"_s, u"1"_s);
  Store(u"AccountFields"_s, u"1"_s);
  Store(u"CustomFields"_s, u"1"_s);
  Store(u"ZoneFields"_s, u"1"_s);
  Store(u"LinesExtWeight"_s, u"2"_s);
  Store(u"LinesIntWeight"_s, u"1"_s);
  Store(u"FontItalic"_s, u"1"_s);
  Store(u"IzmdToPdf"_s, u"1"_s);
  Store(u"Logo9Add"_s, u"1"_s);
  Open();
  const QString names[] = {u"options-design"_s, u"options-title"_s, u"options-spec"_s, u"options-elements"_s};
  for (int tab = 1; tab <= 4; ++tab) {
    ShowTab(tab);
    Screenshot(names[tab - 1]);
  }
}

}  // namespace
}  // namespace optionstest
