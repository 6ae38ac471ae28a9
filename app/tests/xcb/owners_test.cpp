// Boxes and dialogs under a window manager while the title-block window stays on top of all
// windows: each is the title-block window's transient child and stands above it.

#include <QFileDialog>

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

}  // namespace
