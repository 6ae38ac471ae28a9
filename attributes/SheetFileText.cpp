#include "attributes/SheetFileText.h"

#include "attributes/clsAttDoc.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"

namespace Commun {

QString SheetFileText(const clsAttDoc& record) { return SheetFileText(record.aShee(), record.aFile()); }

QString SheetFileText() {
  if (!frame::gAttDoc) return SheetFileText(QString(), QString());
  return SheetFileText(*frame::gAttDoc);
}

}  // namespace Commun
