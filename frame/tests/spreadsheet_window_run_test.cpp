// A run with the spreadsheet window: shown before the switch runs, the program's part ending
// while the window stays, and one question about the workbooks when the user closes it; the
// spreadsheet window's rectangle for the program's windows to dock to.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cmath>

#include "frame/Forms.h"
#include "frame/Main.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WindowPlacement.h"
#include "frame/tests/RunFixture.h"

namespace {

// The spreadsheet side of the run: a plain widget for its window; what the frame asks is recorded.
class FakeHost : public frame::SpreadsheetHost {
 public:
  QStringList calls;
  std::unique_ptr<QWidget> window;
  bool closing = false;
  std::function<void()> onClosing;

  void ShowWindow() override {
    calls << QStringLiteral("ShowWindow");
    window = std::make_unique<QWidget>();
    window->setGeometry(120, 80, 900, 640);
    window->show();
  }
  QWidget* Window() override { return window && !closing ? window.get() : nullptr; }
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
    QTimer::singleShot(20, [&] {
      EXPECT_TRUE(form.isNull());          // the program's part ended...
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

  m_host.Close();
  const QRect screen = w.screen()->availableGeometry();
  EXPECT_DOUBLE_EQ(Commun::ExcelWindow()->Width, screen.width() * k);
}

}  // namespace
