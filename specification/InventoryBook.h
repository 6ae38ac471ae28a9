#pragma once
// The inventory book of the master copies held in memory: the table the title-block window
// loads from the book's file, and the look-up of a designation in it.

#include <QString>

namespace Commun {

// Replaces the table with the lines of `text` (separated by CR LF, or LF alone) that have
// exactly four tab-separated fields, each trimmed of blanks; a first field that is a number is
// kept as a whole number without leading zeros ("00123" gives "123"). Other lines are left out.
void SetInventoryBook(const QString& text);

// The first field of the first entry whose third field equals `key` exactly (letter case and
// blanks count); `second` and `fourth` get that entry's second and fourth fields. An empty key,
// or no entry of that designation, gives three empty texts.
QString InventoryLookup(const QString& key, QString& second, QString& fourth);

}  // namespace Commun
