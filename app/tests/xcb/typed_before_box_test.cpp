// Keys typed while a command of the spreadsheet window's menu works wait until the command is
// over: none lands in the sheet while the command's box stands, none answers the box; the box takes
// the key typed once it is on the screen; then the keys typed before land in the sheet, in their
// order. The export of a PDF that no program opens, the forming of a register with content below a
// gap.

#include <QRegularExpression>

#include "app/tests/xcb/DeskRun.h"
#include "documents/DocumentState.h"
#include "platform/system/System.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

class TypedBeforeABox : public DeskRun {};

// The cells of the active sheet whose text starts with "TA", as "address=text", row by row.
QStringList TypedCells() {
  QStringList cells;
  const std::optional<xl::Worksheet> ws = frame::Spreadsheet().Application()->activeSheet();
  if (!ws) return cells;
  const xl::Range used = ws->usedRange();
  for (int r = used.row(); r < used.row() + used.rowsCount(); ++r)
    for (int c = used.column(); c < used.column() + used.columnsCount(); ++c) {
      const xl::Range cell = ws->cells(r, c);
      const QString text = cell.text().value_or(QString());
      if (text.startsWith(u"TA"_s)) cells << cell.address(false, false) + u'=' + text;
    }
  return cells;
}

TEST_F(TypedBeforeABox, KeysTypedWhileAMenuCommandWorksWaitForItAndNoneAnswersItsBox) {
  struct Case {
    const char* command;
    const char* entry;
    QString workbook;
    QString box;
  } cases[] = {
      {"PDF without a viewer", "mnuAddInPdf", MakeDocumentWorkbook(u"изделие.xlsx"_s),
       u"Не могу открыть PDF-файл для просмотра"_s},
      {"forming with content below a gap", "mnuAddInForm",
       ostrim_test::MakeRegisterWorkbook(
           m_root.path() + u"/ведомость.xlsx"_s, u"АБВГ.301261.001ВП"_s, DocumentState::VPA_EDIT, 5,
           [](const xl::Worksheet& ws) { ws.range(u"K90"_s).setValueLiteral(u"."_s); }),
       u"Содержимое ниже пропуска"_s},
  };
  // No program opens a PDF.
  const platform::system::Opener opener = platform::system::setOpener([](const QString&) { return false; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_FALSE(c.workbook.isEmpty());
    QStringList underTheBox, landed;
    QString said;
    bool shown = false, answered = false;
    const int code = Run({c.workbook}, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      ASSERT_TRUE(Shown(TitleWindow()));
      // The menu's commands wait until the title-block window is closed (Escape).
      ASSERT_TRUE(Activate(TitleWindow()));
      ASSERT_TRUE(XTool(u"xdotool"_s, {u"key"_s, u"Escape"_s}));
      ASSERT_TRUE(QTest::qWaitFor([] { return !TitleWindow(); }, 10000));
      ASSERT_TRUE(Activate(SheetWindow()));

      const OnNextModal box([&](QWidget& w) {
        underTheBox = TypedCells();
        shown = w.isVisible();
        if (auto* b = qobject_cast<QMessageBox*>(&w)) said = b->text();
        // Enter, typed once the box is there, answers it.
        if (QTest::qWaitFor([&] { return w.isActiveWindow(); }, 5000))
          XTool(u"xdotool"_s, {u"key"_s, u"Return"_s});
        answered = QTest::qWaitFor([&] { return !w.isVisible(); }, 10000);
        if (!answered) Press(w, QMessageBox::Ok);
      });
      // Typed into empty cells through the X server right before the menu item is chosen: the
      // program reads them while the command works.
      frame::Spreadsheet().Application()->activeSheet()->range(u"D40"_s).select();
      ASSERT_TRUE(XTool(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"10"_s, u"TA1\tTA2"_s}));
      ASSERT_TRUE(XTool(u"xdotool"_s, {u"key"_s, u"Return"_s}));
      ASSERT_TRUE(Choose(SheetWindow(), QString::fromLatin1(c.entry)));
      box.wait(120000);
      // Once the command is over, the keys land.
      QTest::qWaitFor([&] { return TypedCells().size() >= 2; }, 10000);
      landed = TypedCells();
      CloseWithoutSaving();
    });
    EXPECT_EQ(code, frame::kExitOk);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(said.startsWith(c.box)) << said.toStdString();
    EXPECT_TRUE(answered) << "the key typed once the box was shown did not answer it";
    EXPECT_TRUE(underTheBox.isEmpty()) << underTheBox.join(u" "_s).toStdString();
    // In their order: TA1 where the selection stood, TA2 in the same row further right (Tab).
    ASSERT_EQ(landed.size(), 2) << landed.join(u" "_s).toStdString();
    EXPECT_EQ(landed.at(0).section(u'=', 1), u"TA1"_s);
    EXPECT_EQ(landed.at(1).section(u'=', 1), u"TA2"_s);
    const auto rowOf = [](const QString& cell) {
      return cell.section(u'=', 0, 0).remove(QRegularExpression(u"[A-Z]"_s));
    };
    EXPECT_EQ(rowOf(landed.at(0)), rowOf(landed.at(1)));
  }
  platform::system::setOpener(opener);
}

}  // namespace
