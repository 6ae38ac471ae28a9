// The end watcher with its own 5 s timer while the title-page dialog is open for 12 s on a real X
// server: the dialog runs modal in its own event loop, the title-block window hidden under it, the
// spreadsheet window open (an end would unload the program's windows at once). The run goes on,
// and the dialog's OK fills the record.

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "frame/EndWatcher.h"
#include "platform/ui/DialogService.h"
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

}  // namespace
