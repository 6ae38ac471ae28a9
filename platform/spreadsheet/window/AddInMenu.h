#pragma once
// The menu that a program running beside the spreadsheet application puts into the spreadsheet
// window, as the spreadsheet application shows an add-in's buttons: one item per command, named
// and captioned by the program; whether an item can be chosen is asked each time the menu opens.
// The window knows nothing of what the commands do (SpreadsheetWindow::setAddInMenu).

#include <QList>
#include <QString>

#include <functional>

namespace xl::view {

struct AddInCommand {
  QString name;                    // the object name of the item's action
  QString caption;                 // its text, "&" before the key letter
  std::function<bool()> enabled;   // asked as the menu opens; none: always enabled
  std::function<void()> run;       // what choosing the item does
};

}  // namespace xl::view
