// The end watcher with its own timer on a real X server, the spreadsheet window open (an end
// would unload the program's windows at once), ticking several times during work under which no
// window of the program is visible: the title-page dialog open (modal in its own event loop, the
// title-block window hidden under it), and the picker's closing recording the specification
// slowly (both windows hidden). The run goes on, and the work ends as it should.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "frame/EndWatcher.h"
#include "platform/ui/DialogService.h"
#include "windows/tests/PickerFixture.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/tests/xcb/OnX.h"
#include "windows/title/frmTitlePage.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

// The ticks of the watcher's timer the work must outlive. What counts is that the timer ticks
// under the work, not how long it runs: the tests shorten its period to kPeriod ms for the work
// and wait for the ticks themselves; after it, the period is the watcher's own again.
constexpr int kTicks = 3;
constexpr int kPeriod = 100;
constexpr int kWatchersPeriod = 5000;

using EndWatcherOnX = OnX<TitleInputFixture>;

TEST_F(EndWatcherOnX, TheRunOutlivesTheWatchersTicksUnderTheTitlePageDialog) {
  MakeDatabase();
  ShowSpecification(false, false);
  SpreadsheetWindow(QRect(0, 0, 1200, 800));
  frmEnd* watcher = frmEnd::Load();
  ASSERT_EQ(watcher->tmrEnd->interval(), kWatchersPeriod);
  const QPointer<frmEnd> watching = watcher;
  watcher->tmrEnd->setInterval(kPeriod);
  const QPointer<QWidget> window = &Form();
  auto previous = platform::ui::setDialogService(std::make_unique<platform::ui::WindowDialogService>());

  // The dialog is answered once the watcher has handled kTicks ticks under it, or at the tick on
  // which it stopped its timer to end the run.
  bool openAfter = false, hiddenUnder = false;
  int ticksUnder = 0;
  QObject scope;
  QObject::connect(watcher->tmrEnd, &QTimer::timeout, &scope, [&] {
    auto* page = qobject_cast<frmTitlePage*>(QApplication::activeModalWidget());
    if (!page) return;
    const bool ending = !watcher->tmrEnd->isActive();
    if (!ending && ++ticksUnder < kTicks) return;
    openAfter = window && frame::LoadedForms().contains(watcher);
    hiddenUnder = window && !window->isVisible();
    page->btnInput->click();
  });
  C(u"chkTitPage"_s).setValue(1);
  W<QAbstractButton>(u"cmdTitPage"_s)->click();
  platform::ui::setDialogService(std::move(previous));
  if (watching) watching->tmrEnd->setInterval(kWatchersPeriod);

  EXPECT_EQ(ticksUnder, kTicks);
  EXPECT_TRUE(openAfter);
  EXPECT_TRUE(hiddenUnder);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(frame::LoadedForms().contains(watcher));
  EXPECT_EQ(frame::gAttDoc->TitYes(), u"Да"_s);
  Press(u"cmdInput"_s);
  EXPECT_EQ(ListText(u"ТитЛистДа"_s), u"Да"_s);
}

using PickerClosingOnX = OnX<pickertest::PickerWindow>;

// The recording of the specification made slow: its failure is said (a disk that refuses the
// writes), and the saying lasts kTicks ticks of the watcher with no box on the screen.
TEST_F(PickerClosingOnX, TheRunOutlivesTheWatchersTicksUnderASlowRecordingOfTheSpecification) {
  OpenFromTheTitleBlock();
  frmEnd* watcher = frmEnd::Load();
  ASSERT_EQ(watcher->tmrEnd->interval(), kWatchersPeriod);
  const QPointer<frmEnd> watching = watcher;
  watcher->tmrEnd->setInterval(kPeriod);
  bool outOfSight = false;
  qsizetype ticked = 0;
  const QStringList said = CloseWithAFailingRecording([&] {
    outOfSight = !PForm().isVisible() && !title->form()->isVisible();
    // Each tick counted after the watcher has handled it; to end the run it stops its timer.
    const QSignalSpy ticks(watcher->tmrEnd, &QTimer::timeout);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return !watching || !watching->tmrEnd->isActive() || ticks.count() >= kTicks; }));
    ticked = ticks.count();
  });
  if (watching) watching->tmrEnd->setInterval(kWatchersPeriod);

  EXPECT_EQ(said,
            QStringList{u"Содержание спецификации «%1» не записано в базу данных: на диске базы данных нет "
                        u"места; освободите место и повторите"_s.arg(pickertest::kList)});
  EXPECT_TRUE(outOfSight);
  EXPECT_EQ(ticked, kTicks);
  EXPECT_TRUE(frame::LoadedForms().contains(watcher));
  ASSERT_TRUE(title->form());
  EXPECT_TRUE(QTest::qWaitFor([&] { return title->form()->isVisible(); }));
  EXPECT_FALSE(picker->IsLoaded());
}

}  // namespace
