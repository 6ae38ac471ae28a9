// Boxes and dialogs under a window manager while the title-block window stays on top of all
// windows: each is the title-block window's transient child and stands above it. A second run of
// the program, which has no window of its own, shows its refusal above it all the same.

#include <QFileDialog>
#include <QProcess>

#include "app/tests/xcb/DeskRun.h"
#include "frame/Messages.h"
#include "frame/SettingsTable.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

class Owners : public DeskRun {};

TEST_F(Owners, AMessageBoxTheAboutBoxAndAFileDialogStandAboveTheTopMostTitleBlockWindow) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  // The title-block window loads on top of all windows, as the user left it.
  frame::WriteStoreText(u"frmTitle1"_s, frame::TopMostWindowValue());
  struct Seen {
    QString what;
    bool ownedByTitle = false;
    qsizetype index = -1, titleIndex = -1;
  };
  QList<Seen> seen;
  bool onTopAgain = false;
  const auto look = [&](const QString& what, QWidget& modal) {
    Seen s{what};
    QWidget* title = TitleWindow();
    s.ownedByTitle = title && modal.windowHandle()->transientParent() == title->windowHandle();
    const QList<WId> stacking = ClientStacking();
    s.index = stacking.indexOf(modal.winId());
    s.titleIndex = title ? stacking.indexOf(title->winId()) : -1;
    seen << s;
  };
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_TRUE(TitleWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The spreadsheet window is where the user works.
    ASSERT_TRUE(Activate(SheetWindow()));

    // A message of the program.
    {
      const OnNextModal box([&](QWidget& w) {
        look(u"message box"_s, w);
        Press(w, QMessageBox::Ok);
      });
      Commun::ShowMessage(u"Проверка владельца"_s);
      ASSERT_TRUE(box.fired());
    }
    onTopAgain = TitleWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // The about box of the title-block window's help menu.
    {
      const OnNextModal box([&](QWidget& w) {
        look(u"about box"_s, w);
        qobject_cast<QDialog*>(&w)->accept();
      });
      ASSERT_TRUE(Action(TitleWindow(), u"mnuHelpAbout"_s));
      Action(TitleWindow(), u"mnuHelpAbout"_s)->trigger();
      ASSERT_TRUE(box.fired());
    }
    // The file dialog of the spreadsheet window's File > Open.
    {
      const OnNextModal box([&](QWidget& w) {
        look(u"file dialog"_s, w);
        qobject_cast<QDialog*>(&w)->reject();
      });
      Action(SheetWindow(), u"actionOpen"_s)->trigger();
      ASSERT_TRUE(box.fired());
    }
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  ASSERT_EQ(seen.size(), 3);
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.what.toStdString());
    EXPECT_TRUE(s.ownedByTitle);
    EXPECT_GE(s.titleIndex, 0);
    EXPECT_GT(s.index, s.titleIndex);  // listed after it: above it
  }
  EXPECT_TRUE(onTopAgain);  // back on top once the box is closed
}

// The window a process shows on the screen, listed by the window manager; 0 while it shows none.
WId WindowOfProcess(qint64 pid) {
  for (const WId id : ClientStacking()) {
    const std::optional<QString> out =
        XTool(u"xprop"_s, {u"-id"_s, QString::number(id), u"-notype"_s, u"_NET_WM_PID"_s});
    if (out && out->section(u'=', 1).trimmed() == QString::number(pid)) return id;
  }
  return 0;
}

// The window the window manager has made active (the root window's _NET_ACTIVE_WINDOW).
WId ActiveWindow() {
  const std::optional<QString> out = XTool(u"xprop"_s, {u"-root"_s, u"-notype"_s, u"_NET_ACTIVE_WINDOW"_s});
  return out ? out->section(u'#', 1).trimmed().toULongLong(nullptr, 16) : 0;
}

// While the first run's title-block window stays on top of all windows and has the keyboard, a
// second run is refused: its box, shown before it has a window of its own, stands above that
// window and is the active one, so the user sees what Enter answers.
TEST_F(Owners, ASecondRunsRefusalStandsAboveTheFirstRunsTopMostWindowWithTheKeyboard) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  frame::WriteStoreText(u"frmTitle1"_s, frame::TopMostWindowValue());
  WId box = 0, title = 0;
  QList<WId> stacking;
  WId active = 0;
  int secondCode = -1;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_TRUE(TitleWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    ASSERT_TRUE(Activate(TitleWindow()));
    title = TitleWindow()->winId();

    // The second run: the program itself, started as the user starts it.
    QProcess second;
    second.start(testsupport::binDir() + u"/ostrim"_s, {});
    ASSERT_TRUE(second.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return (box = WindowOfProcess(second.processId())) != 0; }, 30000))
        << "the second run showed no window";
    // The window manager has stacked and focused it once it is the active window.
    (void)QTest::qWaitFor([&] { return ActiveWindow() == box; }, 5000);
    stacking = ClientStacking();
    active = ActiveWindow();

    // Enter answers it: the second run ends. The key goes to the window with the keyboard, the box,
    // and its release the same way: xdotool sends a key to a named window through the server's
    // keyboard only while that window has the focus, so a release sent once the box has gone went
    // to the gone window and left Return held down on the server, pressed again and again in this
    // process's windows for the tests after this one.
    ASSERT_EQ(active, box) << "Enter would go to another window";
    XTool(u"xdotool"_s, {u"key"_s, u"Return"_s});
    if (!second.waitForFinished(15000)) second.kill();
    secondCode = second.exitCode();
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  ASSERT_NE(box, 0u);
  EXPECT_GT(stacking.indexOf(box), stacking.indexOf(title));
  EXPECT_EQ(stacking.value(stacking.size() - 1), box);  // above every window
  EXPECT_EQ(active, box);
  EXPECT_EQ(secondCode, frame::kExitStartup);
}

}  // namespace
