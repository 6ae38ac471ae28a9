// A run with the spreadsheet window: shown before the switch runs, the program's part ending
// while the window stays, and one question about the workbooks when the user closes it; the
// spreadsheet window's rectangle for the program's windows to dock to.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cmath>

#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WinAPI.h"
#include "frame/WindowPlacement.h"
#include "frame/tests/RunFixture.h"
#include "frame/tests/ServiceFakes.h"

namespace {

using namespace Qt::StringLiterals;

// The spreadsheet side of the run: a plain widget for its window; what the frame asks is recorded.
class FakeHost : public frame::SpreadsheetHost {
 public:
  QStringList calls;
  std::unique_ptr<QWidget> window;
  bool closing = false;
  std::function<void()> onClosing;
  QRect grid;
  QString menuTitle;
  QList<xl::view::AddInCommand> menu;

  void ShowWindow() override {
    calls << QStringLiteral("ShowWindow");
    window = std::make_unique<QWidget>();
    window->setGeometry(120, 80, 900, 640);
    window->show();
  }
  QWidget* Window() override { return window && !closing ? window.get() : nullptr; }
  QRect GridArea() override { return grid; }
  void SetAddInMenu(const QString& title, const QList<xl::view::AddInCommand>& commands) override {
    menuTitle = title;
    menu = commands;
  }
  void SetOnWindowClosing(std::function<void()> handler) override { onClosing = std::move(handler); }
  bool Finish(bool batch) override {
    calls << (batch ? QStringLiteral("Finish batch") : QStringLiteral("Finish window"));
    return true;
  }
  // The user closes the window: it counts as gone, then the frame hears of it.
  void Close() {
    closing = true;
    if (onClosing) onClosing();
  }
};

class SpreadsheetWindowRun : public runtest::RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    m_assembly->spreadsheet = &m_host;
    m_previousEnder = frame::SetRunEnder([this](int code) {
      m_endedWith << code;
      QCoreApplication::exit(code);
    });
  }
  void TearDown() override {
    frame::SetRunEnder(std::move(m_previousEnder));
    RunFixture::TearDown();
  }
  FakeHost m_host;

 private:
  frame::RunEnder m_previousEnder;
};

TEST_F(SpreadsheetWindowRun, TheProgramsPartEndsWhileTheWindowStaysAndClosingItAsksOnce) {
  QPointer<QWidget> form;
  QTimer::singleShot(0, [&] {
    // A window of the program, then the end watcher's end of the run.
    form = new QWidget;
    frame::RegisterForm(form);
    frame::EndRun();
    // The program's part ends after the event that asked for the end.
    QTimer::singleShot(0, [&] {
      EXPECT_TRUE(QTest::qWaitFor([&] { return form.isNull(); }));  // the program's part ended...
      EXPECT_TRUE(m_endedWith.isEmpty());  // ...and the run goes on
      m_host.Close();
    });
  });
  frame::RunSwitches(QStringLiteral("-tit"), true);
  EXPECT_EQ(m_host.calls, (QStringList{"ShowWindow", "Finish window"}));
  EXPECT_EQ(m_endedWith.size(), 1);
}

TEST_F(SpreadsheetWindowRun, WithoutTheWindowTheRunEndsWithMainAndWritesBack) {
  EXPECT_EQ(frame::RunSwitches(QStringLiteral("-form"), false), frame::kExitNotAvailable);
  EXPECT_EQ(m_host.calls, QStringList{"Finish batch"});
  EXPECT_TRUE(m_endedWith.isEmpty());
}

// The program's menu in the spreadsheet window: its entries start the program again as a new start
// would, and while a window of the program is open only that window's entry can be chosen, which
// brings it up.
TEST_F(SpreadsheetWindowRun, TheProgramsMenuStartsItAgainAndBringsItsOpenWindowUp) {
  runtest::FakeTitle title;
  runtest::FakeOperations operations;
  m_assembly->title = &title;
  m_assembly->operations = &operations;
  // The application the switches reach: the host's, with no workbook.
  QStringList states;
  const auto menuStates = [&] {
    QString line;
    for (const xl::view::AddInCommand& c : m_host.menu) line += (c.enabled() ? u'+' : u'-');
    states << line;
  };
  const auto choose = [&](const char* name) {
    for (const xl::view::AddInCommand& c : m_host.menu)
      if (c.name == QLatin1String(name) && c.enabled()) return c.run();
    ADD_FAILURE() << name << " cannot be chosen";
  };
  // What an earlier run left queued (a window system's late events) is done with first.
  QGuiApplication::sync();
  QTest::qWait(0);
  // The user acts once the run goes on in its windows.
  QTimer user;
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (!frame::RunInWindows()) return;
    user.stop();
    menuStates();  // the title-block window open
    title.Form()->hide();
    menuStates();  // loaded, not on the screen: nothing to choose
    title.Form()->show();
    title.calls.clear();
    choose("mnuAddInTitle");  // brings it up: nothing is loaded again
    EXPECT_TRUE(title.calls.isEmpty()) << title.calls.join(u',').toStdString();
    frame::UnloadAllForms();
    menuStates();  // the program's part ended
    choose("mnuAddInForm");
    EXPECT_EQ(operations.calls, QStringList{"StartForm"});
    choose("mnuAddInTitle");  // a new start: the window loads again
    EXPECT_TRUE(title.calls.contains(u"Load"_s)) << title.calls.join(u',').toStdString();
    EXPECT_TRUE(title.Form() && title.Form()->isVisible());
    m_host.Close();
  });
  user.start(10);
  frame::RunSwitches(QStringLiteral("-tit"), true);
  QStringList names, captions;
  for (const xl::view::AddInCommand& c : m_host.menu) {
    names << c.name;
    captions << c.caption;
  }
  EXPECT_EQ(m_host.menuTitle, u"&Острим"_s);
  EXPECT_EQ(captions, (QStringList{u"&Основная надпись"_s, u"&База данных"_s, u"&Сформировать"_s,
                                   u"&Расформировать"_s, u"&PDF"_s}));
  EXPECT_EQ(states, (QStringList{u"+----"_s, u"-----"_s, u"+++++"_s}));
  // Before the run goes on in its windows, and after, nothing can be chosen.
  for (const xl::view::AddInCommand& c : m_host.menu) EXPECT_FALSE(c.enabled()) << c.name.toStdString();
  // Each start logged its opening and its end as a start of the program does.
  EXPECT_EQ(CommonLog().count(u"открыто"_s), 3);
}

// Beside the spreadsheet window the program's windows are its owned windows, so that the window
// manager keeps them above it, and they take the keyboard when the program activates them, also
// from the spreadsheet window; without it they stay windows of no owner.
TEST_F(SpreadsheetWindowRun, TheProgramsWindowsAreOwnedByTheSpreadsheetWindow) {
  QWidget alone;
  Commun::BesideSpreadsheet(alone);
  EXPECT_EQ(alone.windowType(), Qt::Window);
  EXPECT_FALSE(alone.parentWidget());

  m_host.ShowWindow();
  auto* form = new QWidget;  // the spreadsheet window owns it from here
  form->setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  Commun::BesideSpreadsheet(*form);
  EXPECT_EQ(form->parentWidget(), m_host.window.get());
  EXPECT_EQ(form->windowType(), Qt::Dialog);  // named to the window manager as owned
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  form->show();
  ASSERT_TRUE(form->windowHandle());
  EXPECT_EQ(form->windowHandle()->transientParent(), m_host.window->windowHandle());
  // Activated by the program while the spreadsheet window has the keyboard, it takes it.
  const auto active = [](QWidget& w) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 5000);
  };
  m_host.window->activateWindow();
  ASSERT_TRUE(active(*m_host.window));
  form->activateWindow();
  EXPECT_TRUE(active(*form));
  // Staying on top keeps it beside the spreadsheet window.
  WinAPI::SetTopMost(*form, true);
  EXPECT_EQ(form->windowHandle()->transientParent(), m_host.window->windowHandle());
  EXPECT_TRUE(form->isVisible());
}

// The rectangle of the spreadsheet window while it is shown, in points; the screen otherwise.
TEST_F(SpreadsheetWindowRun, ExcelWindowIsTheSpreadsheetWindowsFrame) {
  m_host.ShowWindow();
  QWidget& w = *m_host.window;
  const double k = 72.0 / w.screen()->logicalDotsPerInchX();
  const QRect frame = w.frameGeometry();
  const std::optional<Commun::ExcelWindowRect> excel = Commun::ExcelWindow();
  ASSERT_TRUE(excel);
  EXPECT_DOUBLE_EQ(excel->Left, frame.left() * k);
  EXPECT_DOUBLE_EQ(excel->Top, frame.top() * k);
  EXPECT_DOUBLE_EQ(excel->Width, frame.width() * k);
  EXPECT_DOUBLE_EQ(excel->Height, frame.height() * k);

  // The grid of the window, when the host tells it, stands for it.
  m_host.grid = QRect(frame.left() + 40, frame.top() + 60, 700, 500);
  EXPECT_DOUBLE_EQ(Commun::ExcelWindow()->Top, (frame.top() + 60) * k);
  EXPECT_DOUBLE_EQ(Commun::ExcelWindow()->Width, 700 * k);

  m_host.Close();
  const QRect screen = w.screen()->availableGeometry();
  EXPECT_DOUBLE_EQ(Commun::ExcelWindow()->Width, screen.width() * k);
}

}  // namespace
