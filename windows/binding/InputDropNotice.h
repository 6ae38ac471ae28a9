#pragma once
// The notice of the keys and clicks dropped because the command that ran while they were made
// closed the window they were aimed at, or laid anew the sheet a click was made on
// (platform/ui/ScreenCatchUp.h): said in the first status panel of the program's window the user
// works in where he sees it, else in the spreadsheet window's status bar. The run installs it
// (platform::ui::setInputDropNotice).

#include "platform/ui/ScreenCatchUp.h"

namespace windows {

void SayDroppedInput(const platform::ui::DroppedInput& dropped);

}  // namespace windows
