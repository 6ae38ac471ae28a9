#include "platform/system/LinkTarget.h"

#include <QFileInfo>

namespace platform::system {

QString finalTarget(const QString& path) {
  QFileInfo info(path);
  if (!info.isSymLink()) return info.absoluteFilePath();
  if (const QString real = info.canonicalFilePath(); !real.isEmpty()) return real;
  // A link that dangles: followed link by link (as many as the system itself follows) to the
  // name it leads to.
  for (int links = 0; info.isSymLink() && links < 40; ++links) info = QFileInfo(info.symLinkTarget());
  return info.absoluteFilePath();
}

}  // namespace platform::system
