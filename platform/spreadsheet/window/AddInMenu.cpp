// The spreadsheet window's menu of a program's commands (AddInMenu.h).

#include "platform/spreadsheet/window/AddInMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/spreadsheet/window/SheetView.h"
#include "platform/spreadsheet/window/SpreadsheetWindow.h"

namespace xl::view {

void SpreadsheetWindow::setAddInMenu(const QString& title, const QList<AddInCommand>& commands) {
  if (!m_addInMenu) {
    m_addInMenu = menuBar()->addMenu(title);
    m_addInMenu->setObjectName(QStringLiteral("menuAddIn"));
  }
  m_addInMenu->setTitle(title);
  m_addInMenu->clear();
  for (const AddInCommand& command : commands) {
    QAction* action = m_addInMenu->addAction(command.caption);
    action->setObjectName(command.name);
    connect(action, &QAction::triggered, this, [this, run = command.run] {
      m_view->commitEdit(0, 0);
      if (run) run();
    });
    // Whether the item can be chosen is asked as the menu opens.
    const auto update = [action, enabled = command.enabled] { action->setEnabled(!enabled || enabled()); };
    connect(m_addInMenu, &QMenu::aboutToShow, action, update);
    update();
  }
}

}  // namespace xl::view
