// Keys typed while a command of the spreadsheet window's menu works land in the sheet, in their
// order, before the box that the command shows; the box is then on the screen and waits for a key
// of its own: the export of a PDF that no program opens, the forming of a register with content
// below a gap.

#include <QRegularExpression>

#include "app/tests/xcb/DeskRun.h"
#include "documents/DocumentState.h"
#include "platform/system/System.h"
#include "testsupport/TypedAhead.h"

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

TEST_F(TypedBeforeABox, KeysTypedWhileAMenuCommandWorksLandInTheSheetFirst) {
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
    QStringList landed;
    QString said;
    bool shown = false;
    const int code = Run({c.workbook}, [&] {
      ASSERT_TRUE(Shown(SheetWindow()));
      ASSERT_TRUE(Shown(TitleWindow()));
      // The menu's commands wait until the title-block window is closed (Escape).
      ASSERT_TRUE(Activate(TitleWindow()));
      ASSERT_TRUE(XTool(u"xdotool"_s, {u"key"_s, u"Escape"_s}));
      ASSERT_TRUE(QTest::qWaitFor([] { return !TitleWindow(); }, 10000));
      ASSERT_TRUE(Activate(SheetWindow()));

      const OnNextModal box([&](QWidget& w) {
        landed = TypedCells();
        shown = w.isVisible();
        if (auto* b = qobject_cast<QMessageBox*>(&w)) said = b->text();
        Press(w, QMessageBox::Ok);
      });
      // Typed into empty cells, right after the menu item was chosen: the keys wait in the window
      // system's queue while the command works.
      frame::Spreadsheet().Application()->activeSheet()->range(u"D40"_s).select();
      testsupport::TypeAhead(SheetWindow()->windowHandle(), u"TA1\tTA2\r"_s);
      ASSERT_TRUE(Choose(SheetWindow(), QString::fromLatin1(c.entry)));
      box.wait(120000);
      CloseWithoutSaving();
    });
    EXPECT_EQ(code, frame::kExitOk);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(said.startsWith(c.box)) << said.toStdString();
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
