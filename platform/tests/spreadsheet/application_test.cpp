// The application: its state as programs switch it, active objects and selection, the view of
// a sheet, and sheet events gated by EnableEvents.

#include <QTemporaryDir>

#include "platform/core/Error.h"
#include "platform/system/FileStamp.h"
#include "platform/tests/spreadsheet/SheetFixture.h"
#include "testsupport/TestSupport.h"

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

// What a subscriber of workbook events hears, one line per event: "+name" for an activation,
// "+" when none is left active, "-name" for a close (with the active workbook then, "@name").
struct BookEar {
  Application app;
  QStringList heard;
  int token;
  explicit BookEar(Application a) : app(std::move(a)) {
    token = app.subscribeWorkbooks([this](const WorkbookEvent& e) {
      if (e.kind == WorkbookEventKind::Close) {
        const std::optional<Workbook> active = app.activeWorkbook();
        heard << QStringLiteral("-%1@%2").arg(names.value(e.book ? index(*e.book) : -1),
                                              active ? active->name() : QString());
        EXPECT_FALSE(e.book && e.book->isOpen());
      } else {
        heard << u'+' + (e.book ? e.book->name() : QString());
        EXPECT_EQ(e.book, app.activeWorkbook());
      }
    });
  }
  // Closed workbooks have no name any more: they are told apart by the order they were made in.
  QList<Workbook> books;
  QStringList names;
  Workbook made(const Workbook& b) {
    books << b;
    names << b.name();
    return b;
  }
  int index(const Workbook& b) const { return static_cast<int>(books.indexOf(b)); }
};

TEST(Application, WorkbookEventsTellEachChangeOfTheActiveWorkbookOnce) {
  Application app;
  BookEar ear(app);
  const Workbook first = ear.made(app.addWorkbook());
  const Workbook second = ear.made(app.addWorkbook());
  EXPECT_EQ(ear.heard, QStringList({"+Книга1", "+Книга2"}));
  ear.heard.clear();

  first.activate();
  first.activate();             // already active: nothing
  second.sheets(1).activate();  // a sheet of another workbook activates it
  second.sheets(1).activate();
  const Worksheet added = first.addWorksheet();  // a sheet added to an inactive workbook
  EXPECT_EQ(ear.heard, QStringList({"+Книга1", "+Книга2", "+Книга1"}));
  ear.heard.clear();

  // The sheet's own events come first: a listener of the workbook hears them before the workbook
  // is told as active.
  QStringList order;
  const int sheets = app.subscribe([&](const SheetEvent& e) {
    if (e.kind == SheetEventKind::Activate) order << e.sheet.name();
  });
  const int books = app.subscribeWorkbooks([&](const WorkbookEvent& e) { order << e.book->name(); });
  second.activate();
  // Not the active sheet of its workbook (the added one is).
  first.sheets(QStringLiteral("Лист1")).activate();
  EXPECT_EQ(order, QStringList({"Книга2", "Лист1", "Книга1"}));
  order.clear();
  added.activate();  // the active sheet of its workbook: the workbook's activation only
  second.activate();
  added.activate();
  EXPECT_EQ(order, QStringList({"Лист2", "Книга2", "Книга1"}));
  app.unsubscribe(sheets);
  app.unsubscribeWorkbooks(books);
  ear.heard.clear();

  // Events off: nothing is told, neither then nor later.
  app.setEnableEvents(false);
  second.activate();
  app.setEnableEvents(true);
  second.sheets(1).activate();
  EXPECT_TRUE(ear.heard.isEmpty()) << ear.heard.join(u' ').toStdString();

  // Closing an inactive workbook: the close only; the active one: the close, then the activation
  // of the workbook that takes its place; the last one: none is active.
  const Workbook third = ear.made(app.addWorkbook());
  ear.heard.clear();
  first.close();
  third.close();
  second.close();
  EXPECT_EQ(ear.heard, QStringList({"-Книга1@Книга3", "-Книга3@Книга2", "+Книга2", "-Книга2@", "+"}));
  app.unsubscribeWorkbooks(ear.token);
  app.addWorkbook();
  EXPECT_EQ(ear.heard.size(), 5);
}

TEST(Application, WorkbookEventsComeOnceTheWorkbookIsRead) {
  Application app;
  const Workbook first = app.addWorkbook();
  QStringList heard;
  app.subscribeWorkbooks([&](const WorkbookEvent& e) {
    // The workbook announced is whole: its sheets are there.
    heard << e.book->name() + u':' + (e.book->sheetsCount() > 0 ? e.book->sheets(1).name() : QString());
  });
  Application::setWorkbookReader(
      [](store::WorkbookStore& book, const QString&) { book.addSheet(QStringLiteral("список"), 0); });
  const Workbook made = app.addWorkbook(QStringLiteral("/opt/ostrim/ostrim.xltx"));
  Application::setWorkbookReader([](store::WorkbookStore&, const QString&) {
    throw platform::Error(QStringLiteral("файл повреждён"), 1004);
  });
  first.activate();
  heard.clear();
  EXPECT_THROW(app.addWorkbook(QStringLiteral("bad.xltx")), platform::Error);
  Application::setWorkbookReader({});
  EXPECT_EQ(app.activeWorkbook(), first);
  EXPECT_TRUE(heard.isEmpty()) << heard.join(u' ').toStdString();
  made.activate();
  EXPECT_EQ(heard, QStringList({made.name() + QStringLiteral(":список")}));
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

// A workbook's file as this run last wrote it is still told while its closing is heard (the one
// moment a subscriber learns it closes), though the workbook has left the application.
TEST(Application, AClosedWorkbookStillTellsItsFileAsThisRunLastWroteIt) {
  QTemporaryDir folder(testsupport::sandboxDir() + QStringLiteral("/closing-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("книга.xlsx"));
  Application app;
  const Workbook book = app.addWorkbook();
  book.sheets(1).cells(1, 1).setValue(QStringLiteral("первая"));
  book.saveAs(path);
  const std::optional<platform::system::FileStamp> written = platform::system::FileStamp::of(path);
  ASSERT_TRUE(written);
  bool heard = false;
  std::optional<platform::system::FileStamp> told;
  const int token = app.subscribeWorkbooks([&](const WorkbookEvent& e) {
    if (e.kind != WorkbookEventKind::Close || !e.book) return;
    heard = true;
    told = e.book->fileStamp();
  });
  book.close();
  app.unsubscribeWorkbooks(token);
  EXPECT_TRUE(heard);
  ASSERT_TRUE(told) << "no file told by the closed workbook";
  EXPECT_EQ(*told, *written);
}

// A workbook's file as this run read it stays through its saves in place, also while its closing is
// heard; saved as another file, it has none.
TEST(Application, AWorkbookTellsItsFileAsReadUntilSavedAsAnother) {
  QTemporaryDir folder(testsupport::sandboxDir() + QStringLiteral("/read-XXXXXX"));
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("книга.xlsx"));
  Application app;
  {
    const Workbook made = app.addWorkbook();
    EXPECT_FALSE(made.readStamp());
    made.saveAs(path);
    EXPECT_FALSE(made.readStamp());
    made.close();
  }
  const std::optional<platform::system::FileStamp> read = platform::system::FileStamp::of(path);
  ASSERT_TRUE(read);
  Workbook book = app.openWorkbook(path);
  book.sheets(1).cells(1, 1).setValue(QStringLiteral("вторая"));
  book.save();
  ASSERT_NE(book.fileStamp(), read);
  EXPECT_EQ(book.readStamp(), read);
  std::optional<platform::system::FileStamp> told;
  const int token = app.subscribeWorkbooks([&](const WorkbookEvent& e) {
    if (e.kind == WorkbookEventKind::Close && e.book) told = e.book->readStamp();
  });
  book.close();
  app.unsubscribeWorkbooks(token);
  EXPECT_EQ(told, read);
  book = app.openWorkbook(path);
  book.saveAs(folder.filePath(QStringLiteral("другая.xlsx")));
  EXPECT_FALSE(book.readStamp());
}
