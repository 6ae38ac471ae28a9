// The title page of a formed document.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"

using namespace Qt::StringLiterals;

void clsOstrim::FormingTitlePage(const xl::Range&, const clsAttDoc*, qint32, qint32, qint32, bool, bool,
                                 const QString&) {}
