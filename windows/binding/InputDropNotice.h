#pragma once
// The notice of the keys and clicks dropped because the window they were aimed at was closed by
// the command that ran while they were made (platform/ui/ScreenCatchUp.h): said in the first status
// panel of the program's window the user works in, else in the spreadsheet window's status bar.
// The run installs it (platform::ui::setInputDropNotice).

namespace windows {

void SayDroppedInput(int dropped);

}  // namespace windows
