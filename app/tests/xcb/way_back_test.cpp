// The way back to the program from the spreadsheet window's menu "Острим", as the spreadsheet
// application's add-in buttons start it.

#include <QMenu>

#include "app/tests/xcb/DeskRun.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

class WayBack : public DeskRun {
 protected:
  // The menu's items as it opens: caption and whether it can be chosen.
  static QStringList Items() {
    QMenu* menu = SheetWindow()->findChild<QMenu*>(u"menuAddIn"_s);
    if (!menu) return {};
    emit menu->aboutToShow();
    QStringList items;
    for (const QAction* a : menu->actions()) items << (a->isEnabled() ? u"+"_s : u"-"_s) + a->text();
    return items;
  }
  static QString ActiveDesignation() {
    return static_cast<frmTitle1&>(frame::Title()).Controls(u"txtOboz"_s).text();
  }
};

TEST_F(WayBack, AfterTheTitleBlockWindowClosedTheMenuOpensItAgainAndThenBringsItToTheFront) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s, u"АБВГ.301261.007"_s);
  QStringList whileOpen, afterClosing;
  QString reopenedOn;
  bool reopened = false, broughtToFront = false;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    whileOpen = Items();
    // Escape is the title-block window's Cancel: it closes; the program's part ends.
    ASSERT_TRUE(Activate(TitleWindow()));
    ASSERT_TRUE(XTool(u"xdotool"_s, {u"key"_s, u"Escape"_s}));
    ASSERT_TRUE(QTest::qWaitFor([] { return !TitleWindow(); }, 10000));
    afterClosing = Items();

    ASSERT_TRUE(Choose(SheetWindow(), u"mnuAddInTitle"_s));
    reopened = Shown(TitleWindow());
    reopenedOn = ActiveDesignation();

    // The spreadsheet window in front, then the menu brings the title-block window back there.
    ASSERT_TRUE(Activate(SheetWindow()));
    ASSERT_TRUE(Choose(SheetWindow(), u"mnuAddInTitle"_s));
    broughtToFront = QTest::qWaitFor([] { return TitleWindow()->isActiveWindow(); }, 5000) &&
                     ClientStacking().value(ClientStacking().size() - 1) == TitleWindow()->winId();

    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  const QStringList entries{u"&Основная надпись"_s, u"&База данных"_s, u"&Сформировать"_s,
                            u"&Расформировать"_s, u"&PDF"_s};
  QStringList onlyTitle, all;
  for (const QString& e : entries) {
    onlyTitle << (e == entries.first() ? u"+"_s : u"-"_s) + e;
    all << u"+"_s + e;
  }
  EXPECT_EQ(whileOpen, onlyTitle);
  EXPECT_EQ(afterClosing, all);
  EXPECT_TRUE(reopened);
  EXPECT_EQ(reopenedOn, u"АБВГ.301261.007"_s);
  EXPECT_TRUE(broughtToFront);
}

}  // namespace
