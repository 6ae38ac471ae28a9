// Where the windows stand under a window manager: the spreadsheet window maximised the first
// time and as the user left it afterwards; the picker and the title-block window docked by the
// rule on the spreadsheet window's grid once the window manager has placed it, wholly on the
// screen, covering neither the column headings nor the active cell, and kept above the maximised
// spreadsheet window when the user clicks into it.

#include <QScreen>

#include "app/tests/xcb/DeskRun.h"
#include "specification/tools/SampleProject.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

class Placement : public DeskRun {
 protected:
  // The sample project's workbook, its specification active at its top with D5 selected.
  QString SampleWorkbook() {
    const sample_project::Made made =
        sample_project::MakeSampleProject(m_root.path() + u"/projects"_s, false);
    xl::Application app;
    const xl::Workbook book = app.openWorkbook(made.workbook);
    xl::Worksheet spec = book.sheets(sample_project::SpecificationSheet());
    spec.activate();
    spec.view().setScrollRow(1);
    spec.view().setScrollColumn(1);
    spec.range(u"D5"_s).select();
    book.save();
    return made.workbook;
  }

  struct Docking {
    QRect frame;     // the window's frame on the screen
    QRect expected;  // the docked frame by the rule on the grid
  };
  // The docked place of `window` by the rule, from the spreadsheet window's grid.
  static Docking Docked(QWidget& window) {
    const QRect grid = SheetWindow()->gridArea();
    const double k = 1440.0 / window.logicalDpiX();  // twips per pixel
    const QRect frame = window.frameGeometry();
    const int left =
        static_cast<int>(std::lround(grid.left() + 0.95 * grid.width() - frame.width() - 100 / k));
    const int top = static_cast<int>(std::lround(grid.top() + 100 / k));
    return {frame, QRect(QPoint(left, top), frame.size())};
  }
  // Waits until the window manager shows the window docked (within 2 pixels).
  static bool SettlesDocked(QWidget& window) {
    return QTest::qWaitFor(
        [&] {
          const Docking d = Docked(window);
          return std::abs(d.frame.left() - d.expected.left()) <= 2 &&
                 std::abs(d.frame.top() - d.expected.top()) <= 2;
        },
        5000);
  }
  // Waits until the window manager stacks the window above the spreadsheet window just activated.
  // It raised the activated window before it made it the active one (Activate waits for that), so
  // a window it covered is covered when this wait begins.
  static bool AboveTheSheet(QWidget& window) {
    return QTest::qWaitFor([&] { return StackIndex(window) > StackIndex(*SheetWindow()); }, 5000);
  }
  // What a docked window must leave free: the column headings and the active cell (D5).
  static void CoversNothing(QWidget& window, const char* what) {
    SCOPED_TRACE(what);
    const Docking d = Docked(window);
    EXPECT_NEAR(d.frame.left(), d.expected.left(), 2);
    EXPECT_NEAR(d.frame.top(), d.expected.top(), 2);
    EXPECT_TRUE(window.screen()->availableGeometry().contains(d.frame));
    xl::view::SheetView* view = SheetWindow()->view();
    const QRect grid = SheetWindow()->gridArea();
    const QPoint viewTop = view->viewport()->mapToGlobal(QPoint(0, 0));
    const QRect headings(viewTop, QPoint(viewTop.x() + view->viewport()->width(), grid.top() - 1));
    EXPECT_FALSE(d.frame.intersects(headings));
    const QRect cell = view->cellRect(5, 4);
    ASSERT_FALSE(cell.isEmpty());
    EXPECT_FALSE(d.frame.intersects(QRect(view->viewport()->mapToGlobal(cell.topLeft()), cell.size())));
  }
};

TEST_F(Placement, ThePickerAndTheTitleBlockWindowDockOnTheGridOfTheMaximisedWindow) {
  const QString path = SampleWorkbook();
  bool maximised = false, pickerCovered = true, titleCovered = true, titleMinimisable = false;
  const int code = Run({u"-db"_s, path}, [&] {
    // The first opening: maximised on the screen's available geometry.
    ASSERT_TRUE(Shown(SheetWindow()));
    maximised = QTest::qWaitFor([] { return SheetWindow()->isMaximized(); }, 5000);
    // The picker of "-db" on a specification being filled.
    ASSERT_TRUE(Shown(PickerWindow()));
    SettlesDocked(*PickerWindow());
    CoversNothing(*PickerWindow(), "the picker of -db");
    // The user clicks into the maximised spreadsheet window: the picker stays above it.
    ASSERT_TRUE(Activate(SheetWindow()));
    pickerCovered = !AboveTheSheet(*PickerWindow());
    PickerWindow()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return !PickerWindow(); }, 5000));

    // The title-block window from the program's menu, centred on the screen...
    ASSERT_TRUE(Choose(SheetWindow(), u"mnuAddInTitle"_s));
    ASSERT_TRUE(Shown(TitleWindow()));
    EXPECT_TRUE(TitleWindow()->screen()->availableGeometry().contains(TitleWindow()->frameGeometry()));
    // ...its "База данных": the picker docked...
    frame::Title().Window()->findChild<QAction*>(u"db"_s)->trigger();
    ASSERT_TRUE(Shown(PickerWindow()));
    SettlesDocked(*PickerWindow());
    CoversNothing(*PickerWindow(), "the picker of База данных");
    // ...and back: the title-block window docked, compact.
    PickerWindow()->close();
    ASSERT_TRUE(Shown(TitleWindow()));
    SettlesDocked(*TitleWindow());
    CoversNothing(*TitleWindow(), "the compact title-block window");
    // The same for the title-block window, which the window manager still lets the user minimise.
    ASSERT_TRUE(Activate(SheetWindow()));
    titleCovered = !AboveTheSheet(*TitleWindow());
    titleMinimisable =
        XTool(u"xprop"_s, {u"-id"_s, QString::number(TitleWindow()->winId()), u"_NET_WM_ALLOWED_ACTIONS"_s})
            .value_or(QString())
            .contains(u"_NET_WM_ACTION_MINIMIZE"_s);
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(maximised);
  EXPECT_FALSE(pickerCovered);
  EXPECT_FALSE(titleCovered);
  EXPECT_TRUE(titleMinimisable);
}

TEST_F(Placement, TheSpreadsheetWindowOpensAsTheUserLeftIt) {
  const QString path = MakeDocumentWorkbook(u"изделие.xlsx"_s);
  const QString store = frame::appInfo().exeName;
  static constexpr QRect kLeft(120, 90, 900, 600);
  platform::settings::write(store, u"SpreadsheetWindow"_s, u"Geometry"_s, u"120,90,900,600"_s);
  platform::settings::write(store, u"SpreadsheetWindow"_s, u"Maximized"_s, u"0"_s);
  struct Opening {
    bool maximised = false;
    QRect geometry;
  };
  const auto open = [&](bool maximise) {
    Opening o;
    Run({u"-db"_s, path}, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      // Until the window manager has placed it: maximised, or where the user left it.
      (void)QTest::qWaitFor([] { return SheetWindow()->isMaximized() || SheetWindow()->geometry() == kLeft; },
                            5000);
      o.maximised = SheetWindow()->isMaximized();
      o.geometry = SheetWindow()->geometry();
      // The user maximises it with the window manager, then closes it.
      if (maximise) {
        SheetWindow()->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([] { return SheetWindow()->isMaximized(); }, 5000));
      }
      CloseWithoutSaving();
    });
    return o;
  };
  const Opening first = open(true);
  EXPECT_FALSE(first.maximised);
  EXPECT_EQ(first.geometry, kLeft);
  EXPECT_TRUE(open(false).maximised);
}

}  // namespace
