// The change-registration sheet ("Лист регистрации изменений") at the end of a formed document.

#include "attributes/clsAttDoc.h"
#include "documents/Ostrim.h"

using namespace Qt::StringLiterals;

void clsOstrim::FormingLR(const xl::Range&, const clsAttDoc*, qint32, qint32, qint32, qint32, bool,
                          const QString&, bool, qint16, const QString&) {}
