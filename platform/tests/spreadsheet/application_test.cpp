// The application: its state as programs switch it, active objects and selection, the view of
// a sheet, and sheet events gated by EnableEvents.

#include "platform/core/Error.h"
#include "platform/tests/spreadsheet/SheetFixture.h"

using namespace xl;
using xltest::Book;

TEST(Application, StateIsKeptAsSet) {
  Application app;
  EXPECT_EQ(app.calculation(), XlCalculation::Automatic);
  EXPECT_EQ(app.cursor(), XlMousePointer::Default);
  EXPECT_TRUE(app.screenUpdating());
  EXPECT_TRUE(app.enableEvents());
  EXPECT_TRUE(app.visible());
  app.setCalculation(static_cast<XlCalculation>(-4135));
  EXPECT_EQ(app.calculation(), XlCalculation::Manual);
  app.setCalculation(XlCalculation::SemiAutomatic);
  EXPECT_EQ(app.calculation(), XlCalculation::SemiAutomatic);
  EXPECT_THROW(app.setCalculation(static_cast<XlCalculation>(7)), platform::Error);
  app.setCursor(static_cast<XlMousePointer>(2));
  EXPECT_EQ(app.cursor(), XlMousePointer::Wait);
  app.setScreenUpdating(false);
  app.setDisplayAlerts(false);
  app.setDisplayStatusBar(false);
  app.setEnableAnimations(false);
  app.setBackgroundErrorChecking(false);
  EXPECT_FALSE(app.screenUpdating() || app.displayAlerts() || app.displayStatusBar() ||
               app.enableAnimations() || app.backgroundErrorChecking());
  app.setWindowState(static_cast<XlWindowState>(-4140));
  EXPECT_EQ(app.windowState(), XlWindowState::Minimized);
  EXPECT_EQ(app.name(), QStringLiteral("Острим"));
  EXPECT_THROW(app.activeWindow(), platform::Error);
  EXPECT_THROW(app.addWorkbook(QStringLiteral("нет-такого-шаблона.xltx")), platform::Error);  // no such file
}

TEST(Application, TemplatesGoThroughTheInstalledReader) {
  Application::setWorkbookReader([](store::WorkbookStore& book, const QString& path) {
    book.addSheet(QStringLiteral("список"), 0);
    book.path = path;
  });
  Application app;
  Workbook wb = app.addWorkbook(QStringLiteral("/opt/ostrim/ostrim.xltx"));
  EXPECT_EQ(wb.name(), QStringLiteral("ostrim1"));
  EXPECT_TRUE(wb.path().isEmpty());
  EXPECT_EQ(wb.sheets(1).name(), QStringLiteral("список"));
  Application::setWorkbookReader([](store::WorkbookStore&, const QString&) {
    throw platform::Error(QStringLiteral("файл повреждён"), 1004);
  });
  EXPECT_THROW(app.addWorkbook(QStringLiteral("bad.xltx")), platform::Error);
  EXPECT_EQ(app.workbooksCount(), 1);
  Application::setWorkbookReader({});
}

TEST(Application, ActiveCellSelectionAndView) {
  Book b;
  EXPECT_EQ(b.app.activeCell()->address(false, false), QStringLiteral("A1"));
  b.sheet.range(QStringLiteral("B2:C5")).select();
  EXPECT_EQ(b.app.selection()->address(false, false), QStringLiteral("B2:C5"));
  EXPECT_EQ(b.app.activeCell()->address(false, false), QStringLiteral("B2"));
  b.sheet.range(QStringLiteral("C4")).activate();
  EXPECT_EQ(b.app.selection()->address(false, false), QStringLiteral("B2:C5"));
  EXPECT_EQ(b.app.activeCell()->address(false, false), QStringLiteral("C4"));
  b.sheet.range(QStringLiteral("F9")).activate();
  EXPECT_EQ(b.app.selection()->address(false, false), QStringLiteral("F9"));

  Window w = b.app.activeWindow();
  w.setDisplayGridlines(false);
  w.setDisplayZeros(false);
  w.setView(XlWindowView::PageBreakPreview);
  w.setZoom(75);
  w.setScrollRow(38);
  EXPECT_FALSE(b.sheet.view().displayGridlines());
  EXPECT_EQ(b.sheet.view().view(), XlWindowView::PageBreakPreview);
  EXPECT_EQ(b.sheet.view().zoom(), 75);
  EXPECT_EQ(w.scrollRow(), 38);
  EXPECT_THROW(w.setZoom(5), platform::Error);
  // Freezing under a split row.
  w.setFreezePanes(false);
  w.setSplitColumn(0);
  w.setSplitRow(1);
  w.setFreezePanes(true);
  EXPECT_TRUE(w.freezePanes());
  EXPECT_EQ(w.splitRow(), 1);
  EXPECT_EQ(w.splitColumn(), 0);
  // Show scrolls a range into view.
  b.sheet.range(QStringLiteral("A500")).show();
  EXPECT_EQ(w.scrollRow(), 500);
}

TEST(Application, EventsReachSubscribersWhileEnabled) {
  Book b;
  std::vector<QString> heard;
  const int token = b.book.subscribe([&](const SheetEvent& e) {
    QString line;
    switch (e.kind) {
      case SheetEventKind::Activate:
        line = QStringLiteral("activate ");
        break;
      case SheetEventKind::Deactivate:
        line = QStringLiteral("deactivate ");
        break;
      case SheetEventKind::Change:
        line = QStringLiteral("change ");
        break;
      case SheetEventKind::NewSheet:
        line = QStringLiteral("new ");
        break;
    }
    line += e.sheet.name();
    if (e.target) line += u' ' + e.target->address(false, false);
    heard.push_back(line);
  });
  b.sheet.range(QStringLiteral("B2:C3")).setValue(1);
  Worksheet second = b.book.addWorksheet(std::nullopt, b.sheet);
  b.sheet.activate();
  b.sheet.range(QStringLiteral("A1")).font().setBold(true);  // formats raise nothing
  b.sheet.rows(4).insert();
  EXPECT_EQ(heard, (std::vector<QString>{QStringLiteral("change Лист1 B2:C3"), QStringLiteral("new Лист2"),
                                         QStringLiteral("deactivate Лист1"), QStringLiteral("activate Лист2"),
                                         QStringLiteral("deactivate Лист2"), QStringLiteral("activate Лист1"),
                                         QStringLiteral("change Лист1 4:4")}));
  heard.clear();
  b.app.setEnableEvents(false);
  b.sheet.range(QStringLiteral("A1")).setValue(2);
  second.activate();
  EXPECT_TRUE(heard.empty());
  b.app.setEnableEvents(true);
  b.book.unsubscribe(token);
  b.sheet.range(QStringLiteral("A1")).setValue(3);
  EXPECT_TRUE(heard.empty());
}

TEST(Application, HandlersMayChangeTheSheetTheyHearAbout) {
  Book b;
  int calls = 0;
  b.app.subscribe([&](const SheetEvent& e) {
    if (e.kind != SheetEventKind::Change || ++calls > 1) return;
    e.sheet.range(QStringLiteral("Z1")).setValue(QStringLiteral("отметка"));  // raises Change again
  });
  b.sheet.range(QStringLiteral("A1")).setValue(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(b.sheet.range(QStringLiteral("Z1")).value(), Value("отметка"));
}

TEST(Application, ClosingTheActiveWorkbookActivatesAnother) {
  Application app;
  Workbook first = app.addWorkbook();
  Workbook second = app.addWorkbook();
  EXPECT_EQ(*app.activeWorkbook(), second);
  second.close();
  EXPECT_EQ(*app.activeWorkbook(), first);
  EXPECT_EQ(app.findWorkbook(QStringLiteral("книга1")), first);
  first.close();
  EXPECT_FALSE(app.activeWorkbook());
  EXPECT_FALSE(app.activeCell());
}

TEST(Application, SavedFlagFollowsChanges) {
  Book b;
  EXPECT_TRUE(b.book.saved());
  b.sheet.range(QStringLiteral("A1")).setValue(1);
  EXPECT_FALSE(b.book.saved());
  b.book.setSaved(true);
  b.sheet.range(QStringLiteral("A1")).font().setBold(true);
  EXPECT_FALSE(b.book.saved());
}
