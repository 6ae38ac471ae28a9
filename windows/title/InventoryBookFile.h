#pragma once
// The inventory book of the master copies as the title-block window loads it: the text file
// "X:\РАЗРАБОТКА\DATA\Инвентарная книга ГЛЕВ.txt" (the drive mapped by frame::LocalPath), read
// whole at each load into the table of specification/InventoryBook.h.

#include <QString>

namespace Commun {

// The book's path on this system.
QString InventoryBookPath();

// Empties the table, then fills it from the book's file when it is there: text in UTF-8 when its
// bytes are valid UTF-8, else in the Windows code page 1251 the office's books are kept in. A
// missing, unreadable or empty file leaves the table empty, without a message.
void LoadInventoryBook();

}  // namespace Commun
