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
#include "platform/db/DiskFaults.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessageService.h"
#include "windows/tests/PickerFixture.h"
#include "windows/tests/TitleInputFixture.h"
#include "windows/title/frmTitlePage.h"

namespace {

using namespace Qt::StringLiterals;
using titletest::TitleInputFixture;

class EndWatcherOnX : public TitleInputFixture {
 protected:
  // Run on a real X server only (QT_QPA_PLATFORM=xcb with a window manager).
  void SetUp() override {
    if (QGuiApplication::platformName() != u"xcb"_s) GTEST_SKIP() << "needs a real X server (xcb)";
    m_onX = true;
    TitleInputFixture::SetUp();
  }
  void TearDown() override {
    if (m_onX) TitleInputFixture::TearDown();
  }

 private:
  bool m_onX = false;
};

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

class PickerClosingOnX : public pickertest::PickerWindow {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != u"xcb"_s) GTEST_SKIP() << "needs a real X server (xcb)";
    m_onX = true;
    PickerWindow::SetUp();
  }
  void TearDown() override {
    if (m_onX) PickerWindow::TearDown();
  }

 private:
  bool m_onX = false;
};

// The recording of the specification made slow: its failure is said (a disk that refuses the
// writes), and the saying takes 12 s with no box on the screen.
TEST_F(PickerClosingOnX, TheRunOutlivesTwelveSecondsOfASlowRecordingOfTheSpecification) {
  SpecificationA();
  frame::gActiveSheet = book->sheets(1);
  title->Show();
  title->tbSp_ButtonClick(u"db"_s);
  ASSERT_TRUE(picker->IsLoaded());
  frmEnd* watcher = frmEnd::Load();
  ASSERT_EQ(watcher->tmrEnd->interval(), 5000);

  struct Slow : platform::ui::MessageService {
    QStringList texts;
    bool outOfSight = false;
    QWidget* picker = nullptr;
    QWidget* title = nullptr;
    int show(const platform::ui::Message& message) override {
      texts << message.text;
      outOfSight = !picker->isVisible() && !title->isVisible();
      QTest::qWait(12000);
      return platform::ui::kAnswerOK;
    }
  };
  auto slow = std::make_unique<Slow>();
  Slow& said = *slow;
  said.picker = &PForm();
  said.title = title->form();
  auto previous = platform::ui::setMessageService(std::move(slow));
  const platform::db::DiskFaults before = platform::db::setDiskFaults({0, platform::db::DiskFaults::Full});
  picker->Unload();
  platform::db::setDiskFaults(before);
  const auto done = platform::ui::setMessageService(std::move(previous));  // keeps `said`

  ASSERT_FALSE(said.texts.isEmpty());
  EXPECT_TRUE(said.texts.first().startsWith(u"DocsToDB:"_s)) << said.texts.first().toStdString();
  EXPECT_TRUE(said.outOfSight);
  EXPECT_TRUE(frame::LoadedForms().contains(watcher));
  ASSERT_TRUE(title->form());
  EXPECT_TRUE(QTest::qWaitFor([&] { return title->form()->isVisible(); }));
  EXPECT_FALSE(picker->IsLoaded());
}

}  // namespace
