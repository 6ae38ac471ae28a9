// The end watcher with its own 5 s timer on a real X server, the spreadsheet window open (an end
// would unload the program's windows at once), for 12 s of work under which no window of the
// program is visible: the title-page dialog open (modal in its own event loop, the title-block
// window hidden under it), and the picker's closing recording the specification slowly (both
// windows hidden). The run goes on, and the work ends as it should.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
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

using EndWatcherOnX = OnX<TitleInputFixture>;

TEST_F(EndWatcherOnX, TheRunOutlivesTwelveSecondsOfTheTitlePageDialog) {
  MakeDatabase();
  ShowSpecification(false, false);
  SpreadsheetWindow(QRect(0, 0, 1200, 800));
  frmEnd* watcher = frmEnd::Load();
  ASSERT_EQ(watcher->tmrEnd->interval(), 5000);
  const QPointer<QWidget> window = &Form();
  auto previous = platform::ui::setDialogService(std::make_unique<platform::ui::WindowDialogService>());

  bool openAfter = false, hiddenUnder = false;
  QTimer::singleShot(12000, [&] {
    auto* page = qobject_cast<frmTitlePage*>(QApplication::activeModalWidget());
    openAfter = page && window && frame::LoadedForms().contains(watcher);
    hiddenUnder = window && !window->isVisible();
    if (page) page->btnInput->click();
  });
  C(u"chkTitPage"_s).setValue(1);
  W<QAbstractButton>(u"cmdTitPage"_s)->click();
  platform::ui::setDialogService(std::move(previous));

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
// writes), and the saying takes 12 s with no box on the screen.
TEST_F(PickerClosingOnX, TheRunOutlivesTwelveSecondsOfASlowRecordingOfTheSpecification) {
  OpenFromTheTitleBlock();
  frmEnd* watcher = frmEnd::Load();
  ASSERT_EQ(watcher->tmrEnd->interval(), 5000);
  bool outOfSight = false;
  const QStringList said = CloseWithAFailingRecording([&] {
    outOfSight = !PForm().isVisible() && !title->form()->isVisible();
    QTest::qWait(12000);
  });

  ASSERT_FALSE(said.isEmpty());
  EXPECT_TRUE(said.first().startsWith(u"DocsToDB:"_s)) << said.first().toStdString();
  EXPECT_TRUE(outOfSight);
  EXPECT_TRUE(frame::LoadedForms().contains(watcher));
  ASSERT_TRUE(title->form());
  EXPECT_TRUE(QTest::qWaitFor([&] { return title->form()->isVisible(); }));
  EXPECT_FALSE(picker->IsLoaded());
}

}  // namespace
