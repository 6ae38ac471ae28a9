#pragma once
// The user manual in the program folder, named after the program's title and its major and minor
// version (Commun::TitleVersionShort(): "Острим 2.05"), as a Word file or, without one, a PDF.

namespace Commun {

// Opens "<base>.docx" from the program folder with its associated program, else "<base>.pdf";
// with neither: "Руководство пользователя <base>" CR LF "в папке с программой не обнаружено",
// and nothing is opened.
void OpenUserManual();

}  // namespace Commun
