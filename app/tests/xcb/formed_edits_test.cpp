// A formed sheet edited in the spreadsheet window, then formed again (F2) or disbanded (F3) from
// the title-block window, on the sample project, every key and click through the X server: a row
// of the first sheet's stamp deleted keeps every line of the document through F2, in the window
// and in the saved file; a block pasted over the merged cells of a formed row makes F3 refuse,
// naming the cell the merge hides, and the sheet stays as the user left it; a click made on the
// formed sheet while F3 disbands it, and the keys typed after it, land nowhere.

#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>

#include "app/tests/xcb/DeskRun.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/ui/ScreenCatchUp.h"
#include "specification/tools/SampleProject.h"
#include "testsupport/CellTexts.h"
#include "windows/title/TitleForm.h"
#include "windows/title/frmTitle1.h"

namespace {

using namespace desk;
using namespace Qt::StringLiterals;

class FormedEdits : public DeskRun {
 protected:
  static bool Key(const QString& keys) { return XTool(u"xdotool"_s, {u"key"_s, keys}).has_value(); }

  // The cell reached through the address box, as a user types its address there.
  static void GoTo(const QString& address) {
    ASSERT_TRUE(Activate(SheetWindow()));
    QWidget* box = SheetWindow()->findChild<QWidget*>(u"addressBox"_s);
    ASSERT_TRUE(box);
    const QPoint at = box->mapToGlobal(box->rect().center());
    ASSERT_TRUE(XInput(
        {u"mousemove"_s, u"--sync"_s, QString::number(at.x()), QString::number(at.y()), u"click"_s, u"1"_s},
        {1, 1}));
    ASSERT_TRUE(Key(u"Home"_s));
    ASSERT_TRUE(Key(u"shift+End"_s));
    ASSERT_TRUE(XTool(u"xdotool"_s, {u"type"_s, u"--delay"_s, u"20"_s, address}));
    ASSERT_TRUE(Key(u"Return"_s));
    XSettle();
  }

  // A block of tab-separated rows put on the clipboard by another program, pasted at the cell.
  static void Paste(const QString& address, const QString& block) {
    QProcess clip;
    clip.start(u"xclip"_s, {u"-selection"_s, u"clipboard"_s, u"-i"_s});
    ASSERT_TRUE(clip.waitForStarted(5000));
    clip.write(block.toUtf8());
    clip.closeWriteChannel();
    ASSERT_TRUE(clip.waitForFinished(10000) && clip.exitCode() == 0);
    GoTo(address);
    ASSERT_TRUE(Key(u"ctrl+v"_s));
    XSettle();
  }

  static xl::Worksheet Specification() {
    return frame::gExcel->activeWorkbook()->sheets(sample_project::SpecificationSheet());
  }
  static qint32 State() { return frame::gOstrim->StateOfDocument(Specification()); }

  // A command key of the title-block window, and the wait until the program has done it: the
  // specification in the state wanted, no box open.
  static void Command(const QString& key, qint32 state) {
    ASSERT_TRUE(Activate(TitleWindow()));
    ASSERT_TRUE(Key(key));
    ASSERT_TRUE(
        QTest::qWaitFor([state] { return State() == state && !QApplication::activeModalWidget(); }, 60000))
        << key.toStdString() << ": state " << State();
    XSettle();
  }

  // What the specification shows, cell by cell.
  static QStringList Texts() {
    const xl::Worksheet ws = Specification();
    const xl::Range used = ws.usedRange();
    return testsupport::CellTexts(ws, 1, 1, used.row() + used.rowsCount() - 1,
                                  used.column() + used.columnsCount() - 1);
  }

  // Ctrl+S in the spreadsheet window, and the wait until the file is written.
  static void Save(const QString& workbook) {
    const QByteArray before = Bytes(workbook);
    ASSERT_TRUE(Activate(SheetWindow()));
    ASSERT_TRUE(Key(u"ctrl+s"_s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Bytes(workbook) != before; }, 30000));
  }
};

// The sample's specification formed (F2), the empty row of the change block of its first sheet's
// stamp (row 29) deleted (Shift+Space, Ctrl+-), formed again: the sheet is laid as it was before
// the deletion, «передняя» (the second line of «Панель передняя», the last line of the first
// sheet) in its place, in the window and in the file saved.
TEST_F(FormedEdits, ARowDeletedInTheStampLosesNoLineOnFormingAgain) {
  const sample_project::Made made = sample_project::MakeSampleProject(m_root.path() + u"/projects"_s, false);
  QStringList formed, reformed;
  const int code = Run({made.workbook}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    Command(u"F2"_s, DocumentState::SPA_FORM);
    formed = Texts();
    ASSERT_TRUE(formed.contains(u"P23=передняя"_s)) << formed.filter(u"23="_s).join(u' ').toStdString();

    GoTo(u"A29"_s);
    ASSERT_TRUE(Key(u"shift+space"_s));
    ASSERT_TRUE(Key(u"ctrl+minus"_s));
    ASSERT_TRUE(
        QTest::qWaitFor([] { return Specification().range(u"M35"_s).text() == u"Копировал"_s; }, 10000));

    Command(u"F2"_s, DocumentState::SPA_FORM);
    reformed = Texts();
    Save(made.workbook);
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_EQ(reformed, formed);
  xl::Application app;
  const xl::Worksheet saved = app.openWorkbook(made.workbook).sheets(sample_project::SpecificationSheet());
  EXPECT_EQ(saved.range(u"P23"_s).text(), u"передняя"_s);
  EXPECT_EQ(saved.range(u"M36"_s).text(), u"Копировал"_s);
}

// Two rows pasted at row 84 of the data-entry layout, the sheet formed (they land in rows 110 and
// 111), the same block pasted again at C110 of the formed sheet: its designation goes into F110,
// which the merged cells of the item's column hide. F3 refuses, naming F110; the sheet stays
// formed, as the user left it, and is saved so.
TEST_F(FormedEdits, ABlockPastedOverMergedCellsStopsDisbandingNamingTheHiddenCell) {
  const sample_project::Made made = sample_project::MakeSampleProject(m_root.path() + u"/projects"_s, false);
  const QString block = u"А4\t\t12\tАБВГ.741124.010\tКронштейн\nА4\t\t13\tАБВГ.741124.011\tСкоба"_s;
  QStringList pasted, afterRefusal;
  QString said;
  const int code = Run({made.workbook}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    Paste(u"A84"_s, block);
    ASSERT_EQ(Specification().range(u"D85"_s).text(), u"АБВГ.741124.011"_s);
    Command(u"F2"_s, DocumentState::SPA_FORM);
    ASSERT_EQ(Specification().range(u"G110"_s).text(), u"АБВГ.741124.010"_s);

    Paste(u"C110"_s, block);
    ASSERT_EQ(Specification().range(u"F110"_s).text(), u"АБВГ.741124.010"_s);
    pasted = Texts();

    const OnNextModal refusal([&](QWidget& w) {
      said = qobject_cast<QMessageBox*>(&w)->text();
      Press(w, QMessageBox::Ok);
    });
    ASSERT_TRUE(Activate(TitleWindow()));
    ASSERT_TRUE(Key(u"F3"_s));
    ASSERT_TRUE(refusal.wait());
    ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 10000));
    XSettle();
    afterRefusal = Texts();
    EXPECT_EQ(State(), DocumentState::SPA_FORM);
    Save(made.workbook);
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(said.contains(u"F110"_s)) << said.toStdString();
  EXPECT_EQ(afterRefusal, pasted);
  xl::Application app;
  const xl::Worksheet saved = app.openWorkbook(made.workbook).sheets(sample_project::SpecificationSheet());
  clsOstrim ostrim;
  EXPECT_EQ(ostrim.StateOfDocument(saved), DocumentState::SPA_FORM);
  EXPECT_EQ(saved.range(u"F110"_s).text(), u"АБВГ.741124.010"_s);
  EXPECT_EQ(saved.range(u"E1"_s).text(), u"Поз."_s);
}

// F3 pressed in the title-block window and, before the program has taken it, the spreadsheet
// window made active, a click on the formed sheet and a text typed with Enter. The click was aimed
// at the empty position cell of a line of the formed sheet; once disbanded, its place lies over the
// designation of that line in the data-entry layout, a cell the user did not click. Neither the
// click nor the keys after it land: the sheet is laid as it was before forming, cell by cell, the
// text in no cell; the status panel says that the 8 (the click, 6 letters and Enter) were not taken.
TEST_F(FormedEdits, AClickOnTheFormedSheetWhileF3DisbandsItLandsNowhereWithTheKeysAfterIt) {
  const sample_project::Made made = sample_project::MakeSampleProject(m_root.path() + u"/projects"_s, false);
  const QString designation = u"АБВГ.436234.001СБ"_s;
  QStringList entry, after;
  QString clicked, laidThere, status;
  const int code = Run({made.workbook}, [&] {
    ASSERT_TRUE(Shown(SheetWindow()));
    ASSERT_TRUE(Shown(TitleWindow()));
    ASSERT_TRUE(Activate(SheetWindow()));
    ASSERT_TRUE(Key(u"ctrl+Home"_s));
    XSettle();
    entry = Texts();
    auto* view = SheetWindow()->findChild<xl::view::SheetView*>();
    ASSERT_TRUE(view);
    const std::optional<xl::view::ViewLayout> entryLayout = view->layout();
    ASSERT_TRUE(entryLayout);
    const xl::Worksheet ws = Specification();
    const auto textAt = [&](int row, int column) {
      return ws.cells(row, column).address(false, false) + u'=' +
             ws.cells(row, column).text().value_or(QString());
    };
    const auto find = [&](int rows, int columns, const QString& text) -> std::optional<QPoint> {
      for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
          if (ws.cells(row, column).text() == text) return QPoint(column, row);
      return std::nullopt;
    };

    Command(u"F2"_s, DocumentState::SPA_FORM);
    // The position cell of the line on the formed sheet, and what the data-entry layout has there.
    const std::optional<QPoint> heading = find(1, 20, u"Поз."_s), line = find(20, 20, designation);
    ASSERT_TRUE(heading && line);
    clicked = textAt(line->y(), heading->x());
    const QPoint place = view->cellRect(line->y(), heading->x()).center();
    const std::optional<int> row = entryLayout->rowAt(place.y()), column = entryLayout->columnAt(place.x());
    ASSERT_TRUE(row && column);
    laidThere = ws.cells(*row, *column).address(false, false) + u'=';
    const QPoint global = view->viewport()->mapToGlobal(place);
    ASSERT_TRUE(Activate(TitleWindow()));
    ASSERT_TRUE(Send({u"key"_s, u"F3"_s}));
    ASSERT_TRUE(SendActivate(SheetWindow()));
    ASSERT_TRUE(Send({u"mousemove"_s, QString::number(global.x()), QString::number(global.y()), u"click"_s,
                      u"1"_s, u"type"_s, u"--delay"_s, u"12"_s, u"Razyom"_s}));
    ASSERT_TRUE(Send({u"key"_s, u"Return"_s}));
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
          return State() == DocumentState::SPA_EDIT && !QApplication::activeModalWidget() &&
                 platform::ui::heldInput() == 0;
        },
        60000))
        << "state " << State();
    Rest();
    after = Texts();
    // What the user reads: the title-block window's status panel where it is shown, else the
    // spreadsheet window's status bar.
    auto& title = static_cast<frmTitle1&>(frame::Title());
    const QWidget* panel = title.form()->binder().widget(title.Controls(u"sbStatus"_s, 1));
    ASSERT_TRUE(panel);
    status = !panel->visibleRegion().isEmpty() ? title.Controls(u"sbStatus"_s, 1).text()
                                               : SheetWindow()->findChild<QStatusBar*>()->currentMessage();
    CloseWithoutSaving();
  });
  EXPECT_EQ(code, frame::kExitOk);
  EXPECT_TRUE(clicked.endsWith(u'=')) << "the position cell clicked holds " << clicked.toStdString();
  EXPECT_EQ(after, entry) << "clicked over " << clicked.toStdString()
                          << ", in the data-entry layout there: " << laidThere.toStdString();
  EXPECT_FALSE(entry.filter(QRegularExpression(u"^"_s + laidThere + u"."_s)).isEmpty())
      << "the data-entry layout has nothing at " << laidThere.toStdString();
  EXPECT_TRUE(after.filter(u"Razyom"_s).isEmpty()) << after.filter(u"Razyom"_s).join(u' ').toStdString();
  EXPECT_EQ(status, u"Щелчки по листу, перестроенному командой, и нажатия клавиш после них не приняты: 8"_s);
}

}  // namespace
