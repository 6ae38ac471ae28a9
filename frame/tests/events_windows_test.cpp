#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include "frame/AboutWindow.h"
#include "frame/EndWatcher.h"
#include "frame/EventSink.h"
#include "frame/Forms.h"
#include "frame/NotAvailable.h"
#include "frame/OwnedForms.h"
#include "frame/RunObjects.h"
#include "frame/UpdateTreeWindow.h"
#include "frame/tests/RunFixture.h"
#include "frame/tests/ServiceFakes.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/system/System.h"

namespace {

class EventsTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    m_assembly->documents = &m_docs;
    m_assembly->title = &m_title;
    frame::gAppPath = ProgramFolder();
    frame::gExeName = QStringLiteral("ostrim");
    frame::gUserName = QStringLiteral("user01");
    frame::gExcel = xl::Application();
    m_book = frame::gExcel->addWorkbook();
    m_first = m_book.activeSheet().value();
    for (const char* name : {"АБВГ.001", "Список", "ДЕРЕВО"}) {
      xl::Worksheet ws = m_book.addWorksheet(std::nullopt, m_book.sheets(m_book.sheetsCount()));
      ws.setName(QString::fromUtf8(name));
    }
    m_first.activate();
    StartOstrim::HookWorkbookEvents();
    m_docs.calls.clear();
    m_title.calls.clear();
  }
  xl::Worksheet Sheet(const char* name) { return m_book.sheets(QString::fromUtf8(name)); }

  runtest::FakeDocuments m_docs;
  runtest::FakeTitle m_title;
  xl::Workbook m_book;
  xl::Worksheet m_first;
};

TEST_F(EventsTest, ActivatingADocumentShowsTheTitleWindowAgain) {
  Sheet("АБВГ.001").activate();
  EXPECT_EQ(m_title.calls, (QStringList{"Unload", "Show"}));
  EXPECT_EQ(m_docs.calls, QStringList{"PageSpliterDelete " + m_first.name()});
}

TEST_F(EventsTest, ListAndTreeSheetsOnlyUnloadIt) {
  // Letter case ignored: "Список" is the list sheet too.
  for (const char* name : {"Список", "ДЕРЕВО"}) {
    SCOPED_TRACE(name);
    m_title.calls.clear();
    Sheet(name).activate();
    EXPECT_EQ(m_title.calls, QStringList{"Unload"});
  }
  Sheet("Список").setName(QStringLiteral("список"));
  m_first.activate();
  m_title.calls.clear();
  Sheet("список").activate();
  EXPECT_EQ(m_title.calls, QStringList{"Unload"});
}

TEST_F(EventsTest, ChangeRedrawsTheMarksAndShowsTheSheetCount) {
  frame::settings.CarryOfRecords = true;
  frame::settings.TypesDocsMad = {QStringLiteral("-ЛУ")};
  m_docs.pages = 7;
  m_first.cells(3, 2).setValue(xl::Value(QStringLiteral("текст")));
  EXPECT_EQ(m_docs.calls, QStringList{"PageSpliterUpdate " + m_first.name() + " carry=1 tdocs=-ЛУ"});
  EXPECT_EQ(frame::gPagesCount, 7);
  EXPECT_EQ(m_title.calls, QStringList{"TextBoxPagesCount 7 0"});
}

TEST_F(EventsTest, EventsOffLeaveTheWindowAndMarksButLeavingStillClearsThem) {
  frame::gEventsOff = true;
  m_first.cells(1, 1).setValue(xl::Value(1.0));
  Sheet("АБВГ.001").activate();
  EXPECT_TRUE(m_title.calls.isEmpty());
  EXPECT_EQ(m_docs.calls, QStringList{"PageSpliterDelete " + m_first.name()});
}

TEST_F(EventsTest, OnlyTheHookedWorkbookIsHeard) {
  // Added while the program's own work holds the events off: the sink is not told.
  frame::gEventsOff = true;
  xl::Workbook other = frame::gExcel->addWorkbook();
  frame::gEventsOff = false;
  other.activeSheet()->cells(1, 1).setValue(xl::Value(1.0));
  EXPECT_TRUE(m_docs.calls.isEmpty());
  // Hooking again follows the active workbook.
  StartOstrim::HookWorkbookEvents();
  other.activeSheet()->cells(1, 1).setValue(xl::Value(2.0));
  EXPECT_EQ(m_docs.calls.size(), 1);
  m_first.cells(1, 1).setValue(xl::Value(1.0));
  EXPECT_EQ(m_docs.calls.size(), 1);
}

TEST_F(EventsTest, FailureInActivateIsReportedAndStaysInTheSink) {
  m_assembly->title = nullptr;  // no title-block window in the build
  EXPECT_NO_THROW(Sheet("АБВГ.001").activate());
  EXPECT_EQ(Messages(), QStringList{"ExcelBook_SheetActivate:\r\n"
                                    "Недоступно в этой сборке программы: окно «Основная надпись»."});
}

// Another workbook becoming the active one (opened, added, activated, a sheet of it activated, the
// active one closed): the sink turns to it and the window is shown again for its active sheet.
TEST_F(EventsTest, TheSinkAndTheWindowFollowTheActiveWorkbook) {
  m_title.document = Sheet("АБВГ.001");  // the window's document
  m_title.Show();
  m_title.calls.clear();
  xl::Workbook other = frame::gExcel->addWorkbook();
  EXPECT_EQ(m_title.calls, (QStringList{"Unload", "Show"}));
  EXPECT_EQ(frame::gExcelEvents->ExcelBook(), other);
  // Its sheets are heard now, the first workbook's no more.
  m_docs.calls.clear();
  other.activeSheet()->cells(1, 1).setValue(xl::Value(1.0));
  m_first.cells(1, 1).setValue(xl::Value(1.0));
  EXPECT_EQ(m_docs.calls.size(), 1) << m_docs.calls.join(u'|').toStdString();

  // A sheet of the first workbook activated by a tab: one reload, its own sheet's.
  m_title.calls.clear();
  m_title.document = other.activeSheet();  // what the reload's activation took
  Sheet("АБВГ.001").activate();
  EXPECT_EQ(m_title.calls, (QStringList{"Unload", "Show"}));
  EXPECT_EQ(frame::gExcelEvents->ExcelBook(), m_book);

  // Back to the other workbook by its activation, the list sheet of the first: no window.
  m_title.document = Sheet("АБВГ.001");
  m_title.calls.clear();
  other.activate();
  EXPECT_EQ(m_title.calls, (QStringList{"Unload", "Show"}));
  m_title.document = other.activeSheet();
  m_title.calls.clear();
  Sheet("Список").activate();
  EXPECT_EQ(m_title.calls, QStringList{"Unload"});
  EXPECT_EQ(frame::gExcelEvents->ExcelBook(), m_book);
}

// The window's own work: with the events held off, or inside the window's activation, the sink
// is not moved and the window is not reloaded; a window that shows the active sheet stays.
TEST_F(EventsTest, NoReloadWithEventsOffInsideTheActivationOrWhenTheWindowShowsTheSheet) {
  m_title.Show();
  m_title.calls.clear();
  frame::gEventsOff = true;
  xl::Workbook other = frame::gExcel->addWorkbook();
  frame::gEventsOff = false;
  m_title.activating = true;
  m_book.activate();
  other.activate();
  m_title.activating = false;
  EXPECT_TRUE(m_title.calls.isEmpty()) << m_title.calls.join(u'|').toStdString();
  EXPECT_EQ(frame::gExcelEvents->ExcelBook(), m_book);
  m_title.document = m_first;
  m_book.activate();
  EXPECT_TRUE(m_title.calls.isEmpty()) << m_title.calls.join(u'|').toStdString();
  EXPECT_EQ(frame::gExcelEvents->ExcelBook(), m_book);
}

// The workbook of the window's document closed: the window is shown again for the active
// workbook's sheet, and only unloaded when no workbook is left (no workbook is made). The close of
// another workbook leaves it alone.
TEST_F(EventsTest, ClosingTheDocumentsWorkbookShowsTheWindowForTheOneLeft) {
  frame::gEventsOff = true;
  xl::Workbook other = frame::gExcel->addWorkbook();
  xl::Workbook third = frame::gExcel->addWorkbook();
  frame::gEventsOff = false;
  m_book.activate();
  m_title.document = m_first;
  m_title.Show();
  m_title.calls.clear();
  third.close();  // not active, not the window's
  EXPECT_TRUE(m_title.calls.isEmpty()) << m_title.calls.join(u'|').toStdString();

  // The window's workbook closed while another one is active.
  frame::gEventsOff = true;
  other.activate();
  frame::gEventsOff = false;
  m_book.close();
  EXPECT_EQ(m_title.calls, (QStringList{"Unload", "Show"}));
  EXPECT_EQ(frame::gExcelEvents->ExcelBook(), other);

  // The last one.
  m_title.document = other.activeSheet();
  m_title.calls.clear();
  other.close();
  EXPECT_EQ(m_title.calls, QStringList{"Unload"});
  EXPECT_EQ(frame::gExcel->workbooksCount(), 0);
  EXPECT_FALSE(frame::gExcelEvents->ExcelBook().has_value());
}

TEST_F(EventsTest, NoWorkbookOpenHooksNothing) {
  frame::gExcel = xl::Application();
  StartOstrim::HookWorkbookEvents();
  ASSERT_TRUE(frame::gExcelEvents);
  EXPECT_FALSE(frame::gExcelEvents->ExcelBook().has_value());
}

class EndWatcherTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    frame::gAppPath = ProgramFolder();
    frame::gExeName = QStringLiteral("ostrim");
    frame::gUserName = QStringLiteral("user01");
  }
};

TEST_F(EndWatcherTest, EndsTheRunOnceNoWindowIsVisible) {
  frmEnd* watcher = frmEnd::Load();
  EXPECT_EQ(frmEnd::Load(), watcher);  // one instance
  EXPECT_EQ(watcher->tmrEnd->interval(), 5000);
  EXPECT_TRUE(watcher->tmrEnd->isActive());
  EXPECT_FALSE(watcher->isVisible());

  auto* window = new QWidget();
  frame::RegisterForm(window);
  window->show();
  watcher->tmrEnd_Timer();
  EXPECT_TRUE(m_endedWith.isEmpty());
  EXPECT_EQ(CommonLog(), u"<none>");

  window->hide();
  frame::NoteExitCode(frame::kExitOk);
  watcher->tmrEnd_Timer();
  EXPECT_EQ(m_endedWith, QList<int>{frame::kExitOk});
  EXPECT_TRUE(CommonLog().endsWith(QStringLiteral("  закрыто Острим 2.05.31\r\n\r\n")));
  EXPECT_TRUE(UserLog().endsWith(QStringLiteral("  закрыто Острим 2.05.31\r\n\r\n")));
}

// A window hidden while its own work runs, and a modal dialog or box of the program, count as
// shown: the watcher never ends the run (unloading every window) under them.
TEST_F(EndWatcherTest, AWindowHiddenForItsWorkAndAModalDialogKeepTheRun) {
  frmEnd* watcher = frmEnd::Load();
  QPointer<QWidget> window = new QWidget();
  frame::RegisterForm(window);
  {
    const frame::HiddenForWork working(window);
    {
      const frame::HiddenForWork again(window);  // nested work of the same window
    }
    for (int tick = 0; tick < 3; ++tick) watcher->tmrEnd_Timer();
    EXPECT_TRUE(m_endedWith.isEmpty());
    EXPECT_TRUE(window);
  }
  {
    // A dialog of no window of the program, modal while it is open (a message box too).
    QDialog dialog;
    dialog.setModal(true);
    dialog.show();
    for (int tick = 0; tick < 3; ++tick) watcher->tmrEnd_Timer();
    EXPECT_TRUE(m_endedWith.isEmpty());
  }
  {
    // A window destroyed while hidden for its work leaves nothing counted behind.
    auto* gone = new QWidget();
    frame::RegisterForm(gone);
    const frame::HiddenForWork working(gone);
    delete gone;
    EXPECT_FALSE(frame::AnyFormVisible());
  }
  EXPECT_FALSE(frame::AnyFormVisible());
  watcher->tmrEnd_Timer();
  EXPECT_EQ(m_endedWith, QList<int>{frame::kExitOk});
}

// Between hiding the window it replaces and showing the other, a switch yields: the watcher
// ticking then finds the replaced window still the run's.
TEST_F(EndWatcherTest, AWindowASwitchReplacesStaysTheRunsUntilTheOtherShows) {
  frmEnd* watcher = frmEnd::Load();
  QPointer<QWidget> show = new QWidget();
  QPointer<QWidget> replace = new QWidget();
  frame::RegisterForm(show);
  frame::RegisterForm(replace);
  replace->show();
  int ticks = 0;
  QTimer::singleShot(0, [&] {
    for (; ticks < 3; ++ticks) watcher->tmrEnd_Timer();
  });
  Commun::SwitchForm(show, replace);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(m_endedWith.isEmpty());
  ASSERT_TRUE(show);
  EXPECT_TRUE(show->isVisible());
}

TEST_F(EndWatcherTest, UnloadingItUnloadsEveryOtherWindow) {
  frmEnd::Load();
  QPointer<QWidget> a = new QWidget();
  QPointer<QWidget> b = new QWidget();
  frame::RegisterForm(a);
  frame::RegisterForm(b);
  a->show();
  frmEnd::Unload();
  EXPECT_FALSE(frmEnd::Instance());
  EXPECT_TRUE(a.isNull());
  EXPECT_TRUE(b.isNull());
  EXPECT_FALSE(frame::AnyFormLoaded());
}

TEST_F(EndWatcherTest, LastUnloadedWindowIsAnnounced) {
  int announced = 0;
  frame::SetOnLastFormUnloaded([&] { ++announced; });
  auto* a = new QWidget();
  auto* b = new QWidget();
  frame::RegisterForm(a);
  frame::RegisterForm(b);
  frame::UnloadForm(a);
  EXPECT_EQ(announced, 0);
  frame::UnloadForm(b);
  EXPECT_EQ(announced, 1);
  frame::SetOnLastFormUnloaded({});
}

class TreeWindowTest : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    m_assembly->documents = &m_docs;
  }
  runtest::FakeDocuments m_docs;
};

TEST_F(TreeWindowTest, RebuildsShowsTheResultForTheSecondAndUnloads) {
  xl::Application app;
  const xl::Worksheet sheet = app.addWorkbook().activeSheet().value();
  QPointer<frmUpdateTree> seen;
  bool visibleDuringRebuild = false;
  QString labelAfter, statusAfter;
  bool doneImageAfter = false;
  m_docs.duringTree = [&] {
    for (QWidget* w : frame::LoadedForms())
      if (auto* t = qobject_cast<frmUpdateTree*>(w)) seen = t;
    visibleDuringRebuild = seen && seen->isVisible();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->lblWait->text(), u"Ожидаем...");
    EXPECT_TRUE(seen->imgTree[2]->isVisible());  // the rebuild brought the yellow tree forward
    // While the window pauses after the rebuild.
    QTimer::singleShot(0, [&] {
      if (!seen) return;
      labelAfter = seen->lblWait->text();
      statusAfter = seen->sbStatus->currentMessage();
      doneImageAfter =
          seen->imgTree[1]->isVisible() && !seen->imgTree[0]->isVisible() && !seen->imgTree[2]->isVisible();
    });
  };
  EXPECT_TRUE(frmUpdateTree::ShowModeless(sheet));
  EXPECT_EQ(m_docs.calls, QStringList{"UpdateTree " + sheet.name()});
  EXPECT_TRUE(m_docs.eventsOffDuringTree);  // gEventsOff is the rebuild's events flag
  EXPECT_FALSE(frame::gEventsOff);
  EXPECT_TRUE(visibleDuringRebuild);
  EXPECT_EQ(labelAfter, u"Дерево обновлено!");
  EXPECT_EQ(statusAfter, u"Обновлено!");
  EXPECT_TRUE(doneImageAfter);
  EXPECT_TRUE(seen.isNull());
  EXPECT_FALSE(frame::AnyFormLoaded());
}

TEST_F(TreeWindowTest, WindowIsGoneWhenTheRebuildIsNotAvailable) {
  m_assembly->documents = nullptr;
  EXPECT_THROW(frmUpdateTree::ShowModeless(xl::Worksheet{}), frame::NotAvailable);
  EXPECT_FALSE(frame::AnyFormLoaded());
}

class AboutTest : public runtest::RunFixture {};

TEST_F(AboutTest, ShowsTitleVersionAndOpensTheAddress) {
  frame::gAppVersion = QStringLiteral("2.5");
  QStringList opened;
  auto previous = platform::system::setOpener([&](const QString& p) {
    opened << p;
    return true;
  });
  frmAbout box;
  EXPECT_EQ(box.windowTitle(), u" О программе");
  EXPECT_EQ(box.lblProgName->text(), u"Острим 2.05.31");
  EXPECT_TRUE(box.lblProgName->font().bold());
  EXPECT_EQ(box.lblVer->text(), u"Версия файла 2.5.31");
  EXPECT_EQ(box.lblVerSW->text(), u"Программа для оформления документации по ЕСКД");
  EXPECT_EQ(box.lblCopyRight->text(), frame::appInfo().copyright);
  EXPECT_EQ(box.lblW3->text(), frmAbout::kWebAddress);
  EXPECT_TRUE(box.lblW3->font().underline());
  EXPECT_EQ(box.lblW3->palette().color(QPalette::WindowText), QColor(0, 0x80, 0));
  EXPECT_EQ(box.lblW3->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(box.cmdExit->text(), u"OK");
  EXPECT_TRUE(frame::LoadedForms().contains(&box));
  box.lblW3_Click();
  EXPECT_EQ(opened, QStringList{frmAbout::kWebAddress});
  platform::system::setOpener(previous);

  frame::gModalClosed = false;
  box.cmdExit->click();
  EXPECT_TRUE(frame::gModalClosed);
  EXPECT_EQ(box.result(), QDialog::Accepted);
}

}  // namespace
