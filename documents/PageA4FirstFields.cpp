// Parts of the first sheet: top fields, name cell, change and signature rows, side fields.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"

using namespace Qt::StringLiterals;

void clsOstrim::PageA4FirstTopFields(const clsAttDoc*, const QString&, const QString&) {}
void clsOstrim::PageA4FirstName(const clsAttDoc*, const QString&, const QString&) {}
void clsOstrim::PageA4FirstChanges(const clsAttDoc*, const QString&) {}
void clsOstrim::PageA4FirstSignatures(const clsAttDoc*, const QString&) {}
void clsOstrim::PageA4FirstSideFields(const clsAttDoc*, const QString&) {}
void clsOstrim::PageA4FirstUseLink() {}
