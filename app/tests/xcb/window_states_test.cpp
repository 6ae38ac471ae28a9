// What the title-block window offers as the user finds it: a new document waiting for its input
// cannot be deleted, also once the window has read it again (its tab clicked), so Ctrl+D does
// nothing there; and a window that shows no document says in its status panel what to do, at a
// start without a workbook and at a start on a workbook whose list or tree is the sheet on screen.
// Keys and clicks through the X server.

#include "app/tests/xcb/XUser.h"
#include "documents/DocumentState.h"
#include "frame/EndWatcher.h"
#include "windows/title/frmTitle1.h"

namespace window_states {

using namespace desk;
using namespace Qt::StringLiterals;

frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }
xl::Workbook ActiveBook() { return *frame::gExcel->activeWorkbook(); }

bool AtRest() {
  return QTest::qWaitFor(
      [] {
        return Title().IsLoaded() && TitleWindow() && TitleWindow()->isVisible() &&
               !Title().vars().bActivating;
      },
      30000);
}

class WindowStates : public DeskRun {};

TEST_F(WindowStates, ANewDocumentReadAgainCannotBeDeleted) {
  const QString path = ostrim_test::MakeRegisterWorkbook(m_root.path() + u"/проект.xlsx"_s,
                                                         u"ABVG.436234.001"_s, DocumentState::SPA_EDIT, 3);
  ASSERT_FALSE(path.isEmpty());
  BoxesByEnter boxes;
  QStringList sheetsBefore, sheetsAfter;
  bool deleteOffAfterCtrlN = false, deleteOffReadAgain = false;
  const int code = Run({path}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(AtRest());
    Rest();
    ASSERT_TRUE(SendActivate(TitleWindow()));
    ASSERT_TRUE(SendKeys(u"ctrl+n"_s));
    ASSERT_TRUE(SendText(u"ABVG.301261.055"_s));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return Title().DocNew() && ActiveBook().activeSheet()->name() == u"ABVG.301261.055"_s; },
        30000));
    Rest();
    deleteOffAfterCtrlN = !Action(TitleWindow(), u"mnuDocuDelete"_s)->isEnabled();
    // Another document's tab and back: the window reads the new document again.
    ASSERT_TRUE(XClickTab(u"ABVG.436234.001"_s));
    ASSERT_TRUE(QTest::qWaitFor([] { return !Title().DocNew() && AtRest(); }, 30000));
    ASSERT_TRUE(XClickTab(u"ABVG.301261.055"_s));
    ASSERT_TRUE(QTest::qWaitFor([] { return Title().DocNew() && AtRest(); }, 30000));
    Rest();
    deleteOffReadAgain = !Action(TitleWindow(), u"mnuDocuDelete"_s)->isEnabled();
    for (int i = 1; i <= ActiveBook().sheetsCount(); ++i) sheetsBefore << ActiveBook().sheets(i).name();
    ASSERT_TRUE(SendActivate(TitleWindow()));
    ASSERT_TRUE(SendKeys(u"ctrl+d"_s));
    Rest(1500);
    for (int i = 1; i <= ActiveBook().sheetsCount(); ++i) sheetsAfter << ActiveBook().sheets(i).name();
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(deleteOffAfterCtrlN);
  EXPECT_TRUE(deleteOffReadAgain) << "«Удалить» enabled on the new document read again";
  EXPECT_EQ(sheetsAfter, sheetsBefore);
  EXPECT_TRUE(boxes.said.isEmpty()) << boxes.said.join(u" | "_s).toStdString();
}

TEST_F(WindowStates, AWindowThatShowsNoDocumentSaysWhatToDo) {
  xl::Application maker;
  const QString onList = ostrim_test::MakeRegisterWorkbook(m_root.path() + u"/на списке.xlsx"_s,
                                                           u"ABVG.436234.001"_s, DocumentState::SPA_EDIT, 3);
  const QString onTree = m_root.path() + u"/на дереве.xlsx"_s;
  {
    const xl::Workbook book = maker.openWorkbook(onList);
    bool events = false;
    clsOstrim().FindSPISOK(book, u"Arial"_s, false, events);
    book.sheets(u"список"_s).activate();
    book.save();
    book.sheets(u"дерево"_s).activate();
    book.saveAs(onTree);
    book.close();
  }
  const struct {
    const char* start;
    QStringList arguments;
    QString says;  // what the status panel says, in part
  } cases[] = {
      {"without a workbook", {}, u"Документ > Новый"_s},
      {"on a workbook saved on its list", {onList}, u"Документ > Новый"_s},
      {"on a workbook saved on its tree", {onTree}, u"Документ > Новый"_s},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    BoxesByEnter boxes;
    QString status;
    bool newDocument = true;
    const int code = Run(c.arguments, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      ASSERT_TRUE(AtRest());
      Rest(500);
      status = Title().Controls(u"sbStatus"_s, 1).text();
      newDocument = Title().DocNew();
      CloseWithoutSaving();
    });
    EXPECT_EQ(code, frame::kExitOk);
    EXPECT_FALSE(newDocument);
    EXPECT_TRUE(status.contains(c.says)) << "the status panel says: «" << status.toStdString() << "»";
    if (c.arguments.isEmpty())
      EXPECT_TRUE(status.contains(u"сохраните"_s, Qt::CaseInsensitive)) << status.toStdString();
  }
}

}  // namespace window_states
