#pragma once
// The fixture of the spreadsheet window tests on the offscreen platform: a workbook saved to a file
// of a folder of its own and opened as a run opens its workbooks, the window shown over it, and the
// message boxes scripted (what they would show is kept in `messages`).

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

#include "platform/spreadsheet/RunningApplication.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"
#include "platform/tests/spreadsheet/XlsxFixture.h"
#include "platform/ui/MessageService.h"

namespace xltest {

class WindowFixture : public testing::Test {
 protected:
  // Saves the workbook the tests work on into `folder` and returns its path.
  virtual QString MakeBook() = 0;

  void SetUp() override {
    path = MakeBook();
    book = xl::openWorkbookFile(app, path, xl::FileLocking::ReadOnly);
    window = std::make_unique<xl::view::SpreadsheetWindow>(app);
    window->start();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  void TearDown() override {
    window.reset();
  }

  xl::view::SheetView* View() const { return window->findChild<xl::view::SheetView*>(QStringLiteral("sheetView")); }
  // The window follows the workbook by a call it posts to itself after a change (its caption, its
  // status line, its Undo and Redo items): delivers that call now.
  void CatchUp() const { QCoreApplication::sendPostedEvents(window.get(), QEvent::MetaCall); }

  Folder folder;
  QString path;
  xl::Application app;
  xl::Workbook book;
  std::unique_ptr<xl::view::SpreadsheetWindow> window;
  platform::ui::ScriptedMessages messages;
};

}  // namespace xltest
