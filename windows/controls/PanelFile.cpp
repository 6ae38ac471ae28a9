/*
 * Takes a panel's tool tip as a path and hands it to the desktop once the checks pass.
 */
#include "windows/controls/PanelFile.h"

#include <QFileInfo>

#include "frame/RunObjects.h"
#include "platform/system/System.h"

namespace Commun {

void OpenPanelFile(const windows::Control& panel) {
  if (!frame::gIsAdmin) return;
  const QString path = panel.toolTip();
  // isFile() also refuses an existing folder.
  if (path.isEmpty() || !QFileInfo(path).isFile()) return;
  platform::system::openWithAssociatedProgram(path);
}

}  // namespace Commun
