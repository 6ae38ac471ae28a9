// What a user's typing becomes in a cell of the spreadsheet window, offscreen: numbers under the
// Russian conventions (decimal comma, blanks between groups of digits), texts, formulas. The same
// table holds in the suite's locale and in child processes under ru_RU.UTF-8 and C.UTF-8.

#include <QTest>

#include <gtest/gtest.h>

#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/tests/spreadsheet/formula_fixture.h"
#include "platform/ui/MessageService.h"
#include "testsupport/TestSupport.h"

namespace {

using namespace xl;
using namespace Qt::StringLiterals;

// Types into a cell of the window as a user does: a click on it, the keys one by one (the first
// opens the cell's entry, which takes the focus), Enter.
void TypeInto(QWidget& window, view::SheetView& view, int row, int col, const QString& text) {
  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.cellRect(row, col).center());
  for (const QChar c : text) QTest::keyClick(window.focusWidget(), c.toLatin1());
  QTest::keyClick(window.focusWidget(), Qt::Key_Return);
}

TEST(TypedInput, WhatEachTypedTextBecomes) {
  const platform::ui::ScriptedMessages messages;
  Application app;
  const Worksheet sheet = app.addWorkbook().sheets(1);
  auto window = std::make_unique<view::SpreadsheetWindow>(app);
  window->start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  auto* view = window->findChild<view::SheetView*>(u"sheetView"_s);
  ASSERT_NE(view, nullptr);

  struct Case {
    QString typed;
    QString format;
    Value held;
  } cases[] = {
      // clang-format off
      {u"0,05"_s,    u"General"_s, Value(0.05)},
      {u"1 234,5"_s, u"General"_s, Value(1234.5)},
      {u"0.05"_s,    u"General"_s, Value(u"0.05"_s)},  // the decimal separator is the comma
      {u"12"_s,      u"General"_s, Value(12.0)},
      {u"0012"_s,    u"@"_s,       Value(u"0012"_s)},
      {u"1,2,3"_s,   u"General"_s, Value(u"1,2,3"_s)},
      // clang-format on
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    const Range cell = sheet.cells(++row, 2);
    cell.setNumberFormat(c.format);
    TypeInto(*window, *view, row, 2, c.typed);
    EXPECT_EQ(cell.value(), c.held);
  }

  // A formula is written in the formula notation, whose decimal separator is the point and whose
  // comma separates arguments: "=1,5+1" is no formula there. It is refused, the message naming
  // the formula and the point, and the cell keeps what it held.
  const Range cell = sheet.cells(++row, 2);
  cell.setValue(Value(7.0));
  TypeInto(*window, *view, row, 2, u"=1,5+1"_s);
  EXPECT_EQ(cell.value(), Value(7.0));
  EXPECT_FALSE(cell.hasFormula());
  ASSERT_EQ(messages->texts().size(), 1);
  EXPECT_TRUE(messages->texts().front().contains(u"=1,5+1"_s) &&
              messages->texts().front().contains(u"отделяет точка, как в 1.5"_s))
      << messages->texts().front().toStdString();
  // With the point it is the formula it means.
  TypeInto(*window, *view, row, 2, u"=1.5+1"_s);
  EXPECT_EQ(cell.formula(), u"=1.5+1"_s);
  EXPECT_EQ(cell.value(), Value(2.5));
  EXPECT_EQ(cell.text(), u"2,5"_s);

  window.reset();
}

TEST(TypedInput, TheSameInTheRussianAndTheCLocale) {
  for (const char* locale : {"ru_RU.UTF-8", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    const testsupport::LocaleRun run =
        testsupport::runInLocale(QString::fromLatin1(locale), u"TypedInput.WhatEachTypedTextBecomes"_s);
    ASSERT_TRUE(run.available) << "the C library has no locale " << locale;
    EXPECT_TRUE(run.passed) << run.output.toStdString();
  }
}

}  // namespace
