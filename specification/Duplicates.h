#pragma once
// The PDF duplicates of a designation that already lie in the office's central duplicates
// folder, and the designation's entry in the inventory book, for the drop-down list of the
// title-block window's inventory-number field.

#include <QString>

namespace CommunOstrimAndMcad {

// Empty when the central folder "X:\УКД\ДУБЛИКАТЫ" (through the drive setting) does not exist.
// Otherwise the inventory-book entry of the designation, when there is one, as "00123_" +
// designation + " " + the entry's fourth field + " [Инв. кн.]" + "•", followed by the names of
// the PDF files of that folder and its subfolders (a folder's own files first) whose names hold
// "_" and the designation, compared literally and ignoring case, joined by "•". Names beginning
// with "~$", symbolic links and what they point to are left out. With neither, a single blank.
QString DuplicatesInfo(const QString& sOboz);

}  // namespace CommunOstrimAndMcad
