#pragma once
// The program's menu in the spreadsheet window, titled with the program's title ("Острим"): its
// entry points, as the spreadsheet application's add-in buttons start the program, each a switch
// on the active worksheet:
//
//   "Основная надпись"  "-tit"   its window: the title-block window
//   "База данных"       "-db"    its window: the database picker
//   "Сформировать"      "-form"
//   "Расформировать"    "-disb"
//   "PDF"               "-pdf"
//
// Choosing an entry runs Main on its switch as a new start of the program would (the run's
// objects made afresh, the settings read again, the log's "открыто" and closing lines); the run
// in the windows goes on as after the first start. While the title-block window or the picker is
// loaded, the entry whose window is on the screen brings it to the front and every other entry is
// disabled; so is every entry while one runs, and before the run goes on in its windows. A second
// process started by the user is still refused as a second instance.

#include <QList>

#include "platform/spreadsheet/window/AddInMenu.h"

namespace frame {

// The entries, in the menu's order.
QList<xl::view::AddInCommand> AddInCommands();
// Puts the menu into the spreadsheet window of the run (frame/SpreadsheetHost.h).
void InstallAddInMenu();

}  // namespace frame
