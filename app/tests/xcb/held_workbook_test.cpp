// A workbook another user holds, opened read-only in the window: the commands that change only the
// workbook in memory work (F2 forms the document, F3 disbands it, the row commands); those that write
// what others share or the held file (Ввод, «Ввод + PDF», PDF, the picker's «Закрыть») are refused,
// each with one box that names the holder, and write nothing. Keys and clicks through the X server.

#include <QFile>

#include "app/tests/xcb/XUser.h"
#include "documents/DocumentState.h"
#include "platform/system/WorkbookLock.h"
#include "specification/tools/SampleProject.h"
#include "windows/title/frmTitle1.h"
#include "testsupport/SameBytes.h"

namespace held_workbook {

using namespace desk;
using namespace Qt::StringLiterals;
namespace sys = platform::system;

frmTitle1& Title() { return static_cast<frmTitle1&>(frame::Title()); }

bool AtRest() {
  return QTest::qWaitFor(
      [] { return Title().IsLoaded() && TitleWindow() && TitleWindow()->isVisible() && !Title().vars().bActivating; },
      60000);
}

class HeldWorkbook : public DeskRun {};

// Another user's run holds the workbook: its lock file beside it.
void Hold(const QString& workbook) {
  QFile lock(sys::WorkbookLock::lockFileOf(workbook));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.write(sys::WorkbookLock::lockLine({u"Иван Петров"_s, u"ivan"_s, u"ws-12"_s, u"05.03.2025 10:15"_s,
                                          u"file:///home/ivan/.config/ostrim"_s}));
}

const QString kRefused =
    u"Книга открыта только для чтения (её держит Иван Петров (ivan, компьютер ws-12, с "
    u"05.03.2025 10:15)): %1 не выполнено"_s;

TEST_F(HeldWorkbook, WhatChangesOnlyTheCopyInMemoryWorksAndWhatWritesSharedDataIsRefused) {
  const sample_project::Made made = sample_project::MakeSampleProject(m_root.path() + u"/образец"_s, false);
  const QString spec = sample_project::SpecificationSheet();
  Hold(made.workbook);
  const QByteArray file = Bytes(made.workbook);
  const QString database = m_run->DbPath();
  QByteArray base;
  const QString& refused = kRefused;
  BoxesByEnter boxes;
  QStringList saidAtStart, saidByForming, saidByRefused;
  bool formed = false, disbanded = false;
  const int code = Run({made.workbook}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(AtRest());
    Rest(500);
    ASSERT_TRUE(frame::gExcel->activeWorkbook()->readOnly());
    // The database as the start left it (a first start adds the computer's row).
    base = Bytes(database);
    saidAtStart = boxes.said;
    boxes.said.clear();
    const auto specState = [&] {
      return frame::gOstrim->StateOfDocument(*frame::gExcel->activeWorkbook()->findSheet(spec));
    };
    // F2 forms the copy in memory, F3 disbands it again.
    ASSERT_TRUE(SendActivate(TitleWindow()));
    ASSERT_TRUE(SendKeys(u"F2"_s));
    formed = QTest::qWaitFor([&] { return DocumentState::IsFormed(specState()) && AtRest(); }, 60000);
    Rest(500);
    ASSERT_TRUE(SendActivate(TitleWindow()));
    ASSERT_TRUE(SendKeys(u"F3"_s));
    disbanded = QTest::qWaitFor([&] { return !DocumentState::IsFormed(specState()) && AtRest(); }, 60000);
    Rest(500);
    saidByForming = boxes.said;
    boxes.said.clear();
    // Ввод, «Ввод + PDF», PDF, each refused once.
    ASSERT_TRUE(SendActivate(TitleWindow()));
    ASSERT_TRUE(SendKeys(u"ctrl+i"_s));
    QTest::qWaitFor([&] { return boxes.said.size() >= 1; }, 20000);
    Rest(500);
    // Forming left the window small, docked at the sheet's edge: its full size (Ctrl+E) shows the
    // input buttons.
    if (!WithinTitleWindow(TitleWidget(u"cmdInputAndPDF"_s))) {
      ASSERT_TRUE(SendActivate(TitleWindow()));
      ASSERT_TRUE(SendKeys(u"ctrl+e"_s));
      ASSERT_TRUE(QTest::qWaitFor([] { return WithinTitleWindow(TitleWidget(u"cmdInputAndPDF"_s)); }, 10000));
      Rest(500);
    }
    ASSERT_TRUE(XClickAt(TitleWidget(u"cmdInputAndPDF"_s)));
    QTest::qWaitFor([&] { return boxes.said.size() >= 2; }, 20000);
    Rest(500);
    auto* bar = TitleWindow()->findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    for (QAction* a : bar->actions())
      if (QString(a->text()).remove(u'&') == u"PDF") ASSERT_TRUE(XClickAt(bar, bar->actionGeometry(a).center()));
    QTest::qWaitFor([&] { return boxes.said.size() >= 3; }, 20000);
    Rest(500);
    // The picker (F11) and its «Закрыть».
    ASSERT_TRUE(SendActivate(TitleWindow()));
    ASSERT_TRUE(SendKeys(u"F11"_s));
    ASSERT_TRUE(QTest::qWaitFor([] { return PickerWindow() && Shown(PickerWindow(), 100); }, 60000));
    Rest(500);
    ASSERT_TRUE(XClickAt(PickerWindow()->findChild<QWidget*>(u"cmdClose"_s)));
    QTest::qWaitFor([&] { return boxes.said.size() >= 4; }, 30000);
    ASSERT_TRUE(AtRest());
    Rest(500);
    saidByRefused = boxes.said;
    CloseWithoutSaving();
  }, 400000);
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(saidAtStart.size(), 1) << saidAtStart.join(u" | "_s).toStdString();
  EXPECT_TRUE(formed) << saidByForming.join(u" | "_s).toStdString();
  EXPECT_TRUE(disbanded) << saidByForming.join(u" | "_s).toStdString();
  EXPECT_TRUE(saidByForming.isEmpty()) << saidByForming.join(u" | "_s).toStdString();
  EXPECT_EQ(saidByRefused.join(u"\n"_s).toStdString(),
            (QStringList{refused.arg(u"занесение основной надписи"_s),
                         refused.arg(u"занесение основной надписи и создание PDF"_s), refused.arg(u"создание PDF"_s),
                         refused.arg(u"занесение документов спецификации в базу данных"_s)})
                .join(u"\n"_s)
                .toStdString());
  EXPECT_TRUE(testsupport::SameBytes(Bytes(made.workbook), file));
  EXPECT_TRUE(testsupport::SameBytes(Bytes(database), base));
}

// Ctrl+N in the held workbook with a designation typed at once, before the program has taken the
// keys: the box refuses the new document, and the designation typed for it lands nowhere, not in the
// field of the document still shown (where the focus is) nor in its sheet's name; the status panel
// says the keys were not taken.
TEST_F(HeldWorkbook, TheDesignationTypedForARefusedNewDocumentLandsNowhere) {
  const sample_project::Made made = sample_project::MakeSampleProject(m_root.path() + u"/образец"_s, false);
  Hold(made.workbook);
  const QString typed = u"ABVG.301261.001"_s;
  BoxesByEnter boxes;
  QString before, after, status;
  QStringList sheetsBefore, sheetsAfter, said;
  const auto sheets = [] {
    QStringList names;
    const xl::Workbook book = *frame::gExcel->activeWorkbook();
    for (int i = 1; i <= book.sheetsCount(); ++i) names << book.sheets(i).name();
    return names;
  };
  const int code = Run(
      {made.workbook},
      [&] {
        ASSERT_TRUE(Shown(SheetWindow()));
        ASSERT_TRUE(AtRest());
        Rest(500);
        boxes.said.clear();
        before = Title().Controls(u"txtOboz"_s).text();
        sheetsBefore = sheets();
        ASSERT_TRUE(SendActivate(TitleWindow()));
        ASSERT_TRUE(SendKeys(u"ctrl+n"_s));
        ASSERT_TRUE(SendText(typed));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.said.isEmpty(); }, 20000));
        ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget() && AtRest(); }, 20000));
        Rest(1000);
        after = Title().Controls(u"txtOboz"_s).text();
        status = Title().Controls(u"sbStatus"_s, 1).text();
        sheetsAfter = sheets();
        said = boxes.said;
        CloseWithoutSaving();
      },
      300000);
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(said.join(u"\n"_s).toStdString(), kRefused.arg(u"создание нового документа"_s).toStdString());
  EXPECT_FALSE(before.isEmpty());
  EXPECT_EQ(after.toStdString(), before.toStdString());
  EXPECT_EQ(sheetsAfter.join(u" | "_s).toStdString(), sheetsBefore.join(u" | "_s).toStdString());
  EXPECT_TRUE(status.endsWith(u"не приняты: %1"_s.arg(typed.size()))) << status.toStdString();
}

}  // namespace held_workbook
