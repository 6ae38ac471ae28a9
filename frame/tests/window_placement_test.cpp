#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <cmath>

#include "frame/WindowPlacement.h"
#include "frame/tests/SettingsFixture.h"
#include "platform/settings/SettingsStore.h"

namespace {

using settings_test::SettingsFixture;

// The spreadsheet window of these tests, in points; and one whose docked and centred windows lie
// on the smallest screen of the tests (800 by 600 pixels), so the rule's place is the window's.
const Commun::ExcelWindowRect kExcel{30, 15, 960, 720};
const Commun::ExcelWindowRect kOnScreen{15, 10, 540, 400};

TEST(WindowPlacement, CentreAndDockFormulas) {
  struct Case {
    Commun::ExcelWindowRect excel;
    double width, height;  // twips
    bool centre;
    double left, top;
    const char* image;
  } cases[] = {
      // centre: (left + width / 2) * 20 - window width / 2; the same vertically
      {kExcel, 6000, 4500, true, 7200, 5250, "pan"},
      {{0, 0, 1000, 800}, 2000, 1000, true, 9000, 7500, "pan"},
      // docked: (left + 0.95 * width) * 20 - window width - 100; top * 20 + 100
      {kExcel, 6000, 4500, false, 12740, 400, "tit"},
      {{0, 0, 1000, 800}, 2000, 1000, false, 16900, 100, "tit"},
      // a window wider than Excel goes off its left edge, as the formula says
      {{0, 0, 100, 100}, 6000, 1000, true, -2000, 500, "pan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.centre ? " centre" : " dock"));
    const auto p = Commun::PlacementTwips(c.excel, c.width, c.height, c.centre);
    EXPECT_DOUBLE_EQ(p.Left, c.left);
    EXPECT_DOUBLE_EQ(p.Top, c.top);
    EXPECT_EQ(p.ViewImage, QString::fromUtf8(c.image));
  }
}

// A title-block window: its compact panel is 200 pixels high, its full form 400.
class TitleWindow : public QWidget {
  Q_OBJECT
 public:
  TitleWindow() {
    setObjectName(QStringLiteral("frmTitle1"));
    resize(500, 400);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tbSp"));
    view = toolbar->addAction(QStringLiteral("Вид"));
    view->setObjectName(QStringLiteral("view"));
  }
  Q_INVOKABLE void mnuViewPanel_Click() {
    ++panelCalls;
    resize(300, 80);
  }
  int panelCalls = 0;
  QAction* view = nullptr;
};

// Where the rule puts the window: the formula's place in pixels, kept on the screen.
QPoint Pixels(const QWidget& w, const Commun::Placement& p) {
  const double k = Commun::TwipsPerPixel(w);
  const QPoint at(static_cast<int>(std::lround(p.Left / k)), static_cast<int>(std::lround(p.Top / k)));
  return Commun::ClampedToScreen(QRect(at, w.frameGeometry().size()),
                                 QGuiApplication::primaryScreen()->availableGeometry());
}

TEST(WindowPlacement, AWindowIsKeptWhollyOnTheScreen) {
  const QRect screen(0, 0, 1280, 1000);
  struct Case {
    QRect window;
    QPoint at;
  } cases[] = {
      {{100, 50, 400, 300}, {100, 50}},       // on the screen: where the rule put it
      {{1000, 900, 400, 300}, {880, 700}},    // beyond the right and bottom edges
      {{-30, -10, 400, 300}, {0, 0}},         // beyond the left and top edges
      {{-30, 20, 1500, 300}, {0, 20}},        // wider than the screen: its left edge on it
      {{1279, 999, 1, 1}, {1279, 999}},       // the last pixel
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x() << "," << c.window.y());
    EXPECT_EQ(Commun::ClampedToScreen(c.window, screen), c.at);
  }
}

TEST(WindowPlacement, DockingATallTitleWindowSwitchesItToItsPanelFirst) {
  TitleWindow w;
  const double k = Commun::TwipsPerPixel(w);
  ASSERT_GT(400 * k, 1400);
  Commun::PlaceFormOnExcel(kOnScreen, w, false);
  EXPECT_EQ(w.panelCalls, 1);
  EXPECT_EQ(w.size(), QSize(300, 80));
  // Docked after its panel's size, not its full form's.
  EXPECT_EQ(w.pos(), Pixels(w, Commun::PlacementTwips(kOnScreen, 300 * k, 80 * k, false)));
  EXPECT_EQ(w.view->data().toString(), QStringLiteral("tit"));

  // The panel is 80 pixels high: no more than 1400 twips at 96 dots per inch, so no switch.
  ASSERT_LE(80 * k, 1400);
  Commun::PlaceFormOnExcel(kOnScreen, w, false);
  EXPECT_EQ(w.panelCalls, 1);

  // Centring never switches.
  w.resize(500, 400);
  Commun::PlaceFormOnExcel(kOnScreen, w, true);
  EXPECT_EQ(w.panelCalls, 1);
  EXPECT_EQ(w.pos(), Pixels(w, Commun::PlacementTwips(kOnScreen, 500 * k, 400 * k, true)));
  EXPECT_EQ(w.view->data().toString(), QStringLiteral("pan"));
}

TEST(WindowPlacement, OnlyMoreThan1400TwipsIsSwitched) {
  TitleWindow w;
  const double k = Commun::TwipsPerPixel(w);
  const int px = static_cast<int>(std::floor(1400 / k));  // 93 pixels, 1395 twips at 96 dpi
  ASSERT_LE(px * k, 1400);
  ASSERT_GT((px + 1) * k, 1400);
  w.resize(500, px);
  Commun::PlaceFormOnExcel(kOnScreen, w, false);
  EXPECT_EQ(w.panelCalls, 0);
  w.resize(500, px + 1);
  Commun::PlaceFormOnExcel(kOnScreen, w, false);
  EXPECT_EQ(w.panelCalls, 1);
}

TEST(WindowPlacement, PickerWithoutToolbarIsMovedQuietly) {
  QWidget picker;
  picker.setObjectName(QStringLiteral("frmDB"));
  picker.resize(640, 480);
  Commun::PlaceFormOnExcel(kOnScreen, picker, true);
  const double k = Commun::TwipsPerPixel(picker);
  EXPECT_EQ(picker.pos(), Pixels(picker, Commun::PlacementTwips(kOnScreen, 640 * k, 480 * k, true)));
  // docked, tall: only the title-block window is switched to a panel
  Commun::PlaceFormOnExcel(kOnScreen, picker, false);
  EXPECT_EQ(picker.size(), QSize(640, 480));
  EXPECT_EQ(picker.pos(), Pixels(picker, Commun::PlacementTwips(kOnScreen, 640 * k, 480 * k, false)));
}

TEST(WindowPlacement, NoExcelNoMove) {
  TitleWindow w;
  w.move(11, 22);
  Commun::PlaceFormOnExcel(std::nullopt, w, false);
  EXPECT_EQ(w.pos(), QPoint(11, 22));
  EXPECT_EQ(w.panelCalls, 0);
}

TEST(WindowPlacement, TitleWindowWithoutItsPanelCommandStaysPut) {
  QWidget w;
  w.setObjectName(QStringLiteral("frmTitle1"));
  w.resize(500, 400);
  w.move(5, 6);
  Commun::PlaceFormOnExcel(kOnScreen, w, false);
  EXPECT_EQ(w.pos(), QPoint(5, 6));
}

TEST(WindowPlacement, TheScreenStandsForExcel) {
  const auto excel = Commun::ExcelWindow();
  ASSERT_TRUE(excel.has_value());
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect r = screen->availableGeometry();
  const double k = 72.0 / screen->logicalDotsPerInchX();
  EXPECT_DOUBLE_EQ(excel->Width, r.width() * k);
  EXPECT_DOUBLE_EQ(excel->Height, r.height() * k);
  EXPECT_DOUBLE_EQ(excel->Left, r.left() * k);
}

// A window with its menu "&Вид", the item "&Поверх всех окон" and the toolbar button "wtop".
struct TopMostWindow {
  TopMostWindow(const QString& name) {
    window.setObjectName(name);
    menu = new QMenu(QStringLiteral("&Вид"), &window);
    item = menu->addAction(QStringLiteral("&Поверх всех окон"));
    item->setCheckable(true);
    button = new QAction(&window);
  }
  bool onTop() const { return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
  QWidget window;
  QMenu* menu;
  QAction* item;
  QAction* button;
};

TEST_F(SettingsFixture, TopMostIsRestoredAtLoadAndStoredByTheCommand) {
  Store(QStringLiteral("frmTitle1"), QStringLiteral("LoadTopMost"));
  TopMostWindow title(QStringLiteral("frmTitle1"));
  Commun::ApplyLoadTopMost(title.window, *title.menu, *title.item, true, title.button);
  EXPECT_TRUE(title.item->isChecked());
  EXPECT_TRUE(title.onTop());
  EXPECT_TRUE(title.window.isVisible());
  EXPECT_EQ(title.menu->title(), QStringLiteral("&ВИД"));
  EXPECT_TRUE(title.button->isChecked());

  // The user chooses the command: the toolkit reverses the check mark, then the command runs.
  title.item->trigger();
  ASSERT_FALSE(title.item->isChecked());
  Commun::ApplyLoadTopMost(title.window, *title.menu, *title.item, false, title.button);
  EXPECT_FALSE(title.onTop());
  EXPECT_EQ(title.menu->title(), QStringLiteral("&Вид"));
  EXPECT_FALSE(title.button->isChecked());
  EXPECT_EQ(Stored(QStringLiteral("frmTitle1")), QString());

  title.item->trigger();
  Commun::ApplyLoadTopMost(title.window, *title.menu, *title.item, false, title.button);
  EXPECT_TRUE(title.onTop());
  EXPECT_EQ(Stored(QStringLiteral("frmTitle1")), QStringLiteral("LoadTopMost"));

  // The picker has no toolbar button, and its own key is absent: not on top.
  TopMostWindow picker(QStringLiteral("frmDB"));
  Commun::ApplyLoadTopMost(picker.window, *picker.menu, *picker.item, true, nullptr);
  EXPECT_FALSE(picker.item->isChecked());
  EXPECT_FALSE(picker.onTop());
  EXPECT_EQ(picker.menu->title(), QStringLiteral("&Вид"));
  EXPECT_EQ(Stored(QStringLiteral("frmDB")), QStringLiteral("<absent>"));  // loading never writes
}

TEST_F(SettingsFixture, AStoreThatRefusesTheChoiceLeavesTheWindowOnTopAllTheSame) {
  TopMostWindow title(QStringLiteral("frmTitle1"));
  Commun::ApplyLoadTopMost(title.window, *title.menu, *title.item, true, title.button);
  platform::settings::setWriteFault([](const QString&) { return true; });
  title.item->trigger();
  EXPECT_NO_THROW(Commun::ApplyLoadTopMost(title.window, *title.menu, *title.item, false, title.button));
  platform::settings::setWriteFault({});
  EXPECT_TRUE(title.onTop());
  EXPECT_EQ(title.menu->title(), QStringLiteral("&ВИД"));
  EXPECT_EQ(Stored(QStringLiteral("frmTitle1")), QStringLiteral("<absent>"));
}

TEST_F(SettingsFixture, GlobalTopMostSettingWinsAtEveryLoad) {
  Store(QStringLiteral("LoadTopMost"), QStringLiteral("1"));
  Commun::GetSettingReg();
  TopMostWindow picker(QStringLiteral("frmDB"));
  Commun::ApplyLoadTopMost(picker.window, *picker.menu, *picker.item, true);
  EXPECT_TRUE(picker.onTop());

  // Switched off for the moment: the empty text is stored, which changes nothing next time.
  picker.item->trigger();
  Commun::ApplyLoadTopMost(picker.window, *picker.menu, *picker.item, false);
  EXPECT_FALSE(picker.onTop());
  EXPECT_EQ(Stored(QStringLiteral("frmDB")), QString());

  TopMostWindow again(QStringLiteral("frmDB"));
  Commun::ApplyLoadTopMost(again.window, *again.menu, *again.item, true);
  EXPECT_TRUE(again.onTop());
}

}  // namespace

#include "window_placement_test.moc"
