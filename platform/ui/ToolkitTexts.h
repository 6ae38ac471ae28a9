#pragma once
// The toolkit's own texts (the standard buttons "Да", "Нет", "Отмена", the file dialogs, the
// context menus of text fields) in Russian whatever language the environment names: the
// program's users read Russian, and its own texts are Russian literals.

namespace platform::ui {

// Installs Qt's Russian translation, qtbase_ru from Qt's translations folder, into the running
// application, and after it the program's own Russian for the texts that translation misses
// (once; later calls do nothing). Without Qt's file the toolkit keeps its English texts, apart
// from the program's own; that is no failure. The terminal form of the message box is not the
// toolkit's: it keeps its letters ("Yes [y] / No [n]"), which scripts answer.
void installRussianToolkitTexts();

}  // namespace platform::ui
