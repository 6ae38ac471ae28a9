// The Edit menu of the spreadsheet window: undo and redo of the active workbook's history, each
// naming the step it would put back; cut, copy, paste and clear; rows and columns inserted or
// deleted whole. Ctrl+"+" and Ctrl+"-" insert and delete the whole rows of the selection, its
// whole columns when whole columns are selected.

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/spreadsheet/Undo.h"
#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"

namespace xl::view {

namespace {

const QString kUndo = QStringLiteral("Отменить");
const QString kRedo = QStringLiteral("Вернуть");

QKeySequence ctrl(int key, Qt::KeyboardModifiers more = {}) {
  return QKeySequence(QKeyCombination(Qt::ControlModifier | more, static_cast<Qt::Key>(key)));
}

}  // namespace

QString undoUnavailable() { return QStringLiteral("Отменить (недоступно после команды программы)"); }

void SpreadsheetWindow::buildEditMenu() {
  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Правка"));
  edit->setObjectName(QStringLiteral("menuEdit"));
  auto item = [this](QMenu* menu, const char* name, const QString& text, const QList<QKeySequence>& keys,
                     const std::function<void()>& body) {
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcuts(keys);
    connect(a, &QAction::triggered, this, [this, body] {
      body();
      updateEditMenu();
    });
    if (menu)
      menu->addAction(a);
    else
      addAction(a);  // keys only
  };
  item(edit, "actionUndo", kUndo, {ctrl(Qt::Key_Z)}, [this] { m_view->undo(); });
  item(edit, "actionRedo", kRedo, {ctrl(Qt::Key_Y), ctrl(Qt::Key_Z, Qt::ShiftModifier)},
       [this] { m_view->redo(); });
  edit->addSeparator();
  item(edit, "actionCut", QStringLiteral("&Вырезать"), {ctrl(Qt::Key_X)}, [this] { m_view->cutSelection(); });
  item(edit, "actionCopy", QStringLiteral("&Копировать"), {ctrl(Qt::Key_C)},
       [this] { m_view->copySelection(); });
  item(edit, "actionPaste", QStringLiteral("&Вставить"), {ctrl(Qt::Key_V)},
       [this] { m_view->pasteClipboard(); });
  item(edit, "actionClear", QStringLiteral("О&чистить\tDel"), {}, [this] { m_view->clearSelection(); });
  edit->addSeparator();
  item(edit, "actionInsertRows", QStringLiteral("Вставить &строки\tCtrl++"), {},
       [this] { m_view->insertOrDelete(true, true); });
  item(edit, "actionDeleteRows", QStringLiteral("Удалить ст&роки\tCtrl+-"), {},
       [this] { m_view->insertOrDelete(true, false); });
  item(edit, "actionInsertColumns", QStringLiteral("Вставить сто&лбцы"), {},
       [this] { m_view->insertOrDelete(false, true); });
  item(edit, "actionDeleteColumns", QStringLiteral("Удалить стол&бцы"), {},
       [this] { m_view->insertOrDelete(false, false); });
  // One sequence for every key of "+" (and of "-"): the toolkit matches a press by the character
  // it types with the keypad flag dropped, so Ctrl+"+" is Shift+"=" on the main keys, in any
  // keyboard group, and the keypad's own key. A second sequence that also matches a press (Ctrl+
  // Shift+"=") makes the press ambiguous, and an ambiguous key triggers nothing.
  item(nullptr, "actionInsertSelected", QString(), {ctrl(Qt::Key_Plus)},
       [this] { m_view->insertOrDeleteSelected(true); });
  item(nullptr, "actionDeleteSelected", QString(), {ctrl(Qt::Key_Minus)},
       [this] { m_view->insertOrDeleteSelected(false); });
  // The items follow the history at once after the window's own edits and moves, so their keys
  // work at once too; a program's changes reach them with the next repaint.
  connect(edit, &QMenu::aboutToShow, this, &SpreadsheetWindow::updateEditMenu);
  connect(m_view, &SheetView::selectionChanged, this, &SpreadsheetWindow::updateEditMenu);
  updateEditMenu();
}

void SpreadsheetWindow::updateEditMenu() {
  auto* undo = findChild<QAction*>(QStringLiteral("actionUndo"));
  auto* redo = findChild<QAction*>(QStringLiteral("actionRedo"));
  if (!undo || !redo) return;
  const std::optional<Workbook> book = m_app.activeWorkbook();
  const std::optional<UndoHistory> history = book ? std::optional<UndoHistory>(*book) : std::nullopt;
  const bool canUndo = history && history->canUndo(), canRedo = history && history->canRedo();
  undo->setEnabled(canUndo);
  undo->setText(canUndo                                ? kUndo + u' ' + history->undoLabel()
                : history && history->endedByCommand() ? undoUnavailable()
                                                       : kUndo);
  redo->setEnabled(canRedo);
  redo->setText(canRedo ? kRedo + u' ' + history->redoLabel() : kRedo);
}

}  // namespace xl::view
