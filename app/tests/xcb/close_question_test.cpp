// Closing the spreadsheet window under a window manager, with the title-block window open and
// the user's typing not saved: one question per way of closing; Cancel keeps everything, Yes
// saves, No leaves the file as it was.

#include "app/tests/xcb/DeskRun.h"
#include "testsupport/SameBytes.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

class CloseQuestion : public DeskRun {};

enum class Way { Menu, CloseButton, WindowManager };

// Closes the spreadsheet window the way a user does. The menu item closes it at once; the close
// box and the window manager's key go through the X server and reach the window a moment later.
void CloseTheWindow(Way way) {
  QWidget* window = frame::Spreadsheet().Window();
  ASSERT_TRUE(window);
  switch (way) {
    case Way::Menu:
      ASSERT_TRUE(Action(window, u"actionExit"_s));
      Action(window, u"actionExit"_s)->trigger();
      return;
    case Way::CloseButton: {
      // The close box ends the title bar of the window manager's frame.
      const QRect frame = window->frameGeometry();
      const int bar = window->geometry().top() - frame.top();
      ASSERT_GT(bar, 4) << "the window has no title bar";
      const QPoint box(frame.right() - bar / 2, frame.top() + bar / 2);
      ASSERT_TRUE(XTool(u"xdotool"_s, {u"mousemove"_s, QString::number(box.x()), QString::number(box.y()),
                                       u"click"_s, u"1"_s}));
      return;
    }
    case Way::WindowManager:
      // The window manager's own key for closing the active window.
      ASSERT_TRUE(Activate(window));
      ASSERT_TRUE(XTool(u"xdotool"_s, {u"key"_s, u"alt+F4"_s}));
      return;
  }
}

TEST_F(CloseQuestion, EveryWayAsksOnceCancelKeepsAllYesSavesNoLeavesTheFile) {
  const struct Case {
    const char* name;
    Way way;
    QMessageBox::StandardButton answer;  // the second time; the first is Cancel
  } cases[] = {{"File > Выход", Way::Menu, QMessageBox::No},
               {"the close box", Way::CloseButton, QMessageBox::Yes},
               {"the window manager's Alt+F4", Way::WindowManager, QMessageBox::No}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = MakeDocumentWorkbook(QString::fromUtf8(c.name).left(4) + u".xlsx"_s);
    const QByteArray before = Bytes(path);
    QStringList questions;
    bool keptAfterCancel = false;
    const int code = Run({path, u"--select"_s, u"B3"_s}, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      ASSERT_TRUE(Shown(TitleWindow()));
      // Typing in the grid, not saved.
      SheetWindow()->view()->setFocus();
      TypeText(SheetWindow(), u"Проба"_s);
      const xl::Workbook book = *frame::Spreadsheet().Application()->activeWorkbook();
      ASSERT_FALSE(book.saved());

      for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, c.answer}) {
        const OnNextModal box([&](QWidget& w) {
          questions << qobject_cast<QMessageBox*>(&w)->text();
          Press(w, answer);
        });
        CloseTheWindow(c.way);
        ASSERT_TRUE(box.wait());
        if (answer != QMessageBox::Cancel) return;
        // Cancel: the program goes on, its window open, the workbook changed, no second box. The
        // wait is the point: a second box would come from a second close through the window
        // manager, which nothing the program shows would announce.
        QTest::qWait(300);
        keptAfterCancel = SheetWindow() && SheetWindow()->isVisible() && TitleWindow() &&
                          TitleWindow()->isVisible() && !book.saved() && !QApplication::activeModalWidget();
      }
    });
    EXPECT_EQ(code, frame::kExitOk);
    EXPECT_TRUE(keptAfterCancel);
    EXPECT_EQ(questions,
              QStringList(2, u"Сохранить изменения в книге \"%1\"?"_s.arg(QFileInfo(path).fileName())));
    if (c.answer == QMessageBox::No) {
      EXPECT_TRUE(testsupport::SameBytes(Bytes(path), before));
    } else {
      xl::Application reader;
      const xl::Worksheet sheet = reader.openWorkbook(path).sheets(u"АБВГ.301261.001"_s);
      EXPECT_EQ(sheet.range(u"B3"_s).text().value_or(QString()), u"Проба"_s);
    }
  }
}

}  // namespace
