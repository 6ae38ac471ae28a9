#pragma once
// The table of running spreadsheet applications, as the operating system's table of running
// objects offers "Excel.Application": whoever starts an application registers it (the platform,
// from the command line's workbooks; tests, their own), with what "quit" means for it.
// clsOstrim::GetVisibleObjectExcel asks the table; the program never starts an application.

#include <functional>
#include <optional>

#include "platform/spreadsheet/Application.h"

namespace RunningExcel {

// Registers an application; `quit` is what telling it to quit does (by default it only leaves
// the table). The first registered is offered first.
void Register(const xl::Application& app, std::function<void()> quit = {});
// Removes an application from the table.
void Revoke(const xl::Application& app);
// The application the table offers first, none when it is empty.
std::optional<xl::Application> GetObject();
// Tells an application to quit: takes it off the table, then runs its quit action (which may
// register it again when it does not go).
void Quit(const xl::Application& app);
// Empties the table (tests).
void Clear();

}  // namespace RunningExcel
