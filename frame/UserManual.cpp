#include "frame/UserManual.h"

#include <QFileInfo>

#include "frame/CommunPath.h"
#include "frame/Messages.h"
#include "frame/RunObjects.h"
#include "platform/system/System.h"

namespace Commun {

void OpenUserManual() {
  const QString base = TitleVersionShort();
  for (const char* extension : {".docx", ".pdf"}) {
    const QString path = PathJoin(frame::gAppPath, base + QString::fromLatin1(extension));
    if (QFileInfo(path).isFile()) {
      platform::system::openWithAssociatedProgram(path);
      return;
    }
  }
  ShowMessage(QStringLiteral("Руководство пользователя ") + base +
              QStringLiteral("\r\nв папке с программой не обнаружено"));
}

}  // namespace Commun
