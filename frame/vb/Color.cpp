#include "frame/vb/Color.h"

namespace vb {

QColor ToQColor(qint32 oleColor) {
  return QColor(oleColor & 0xFF, (oleColor >> 8) & 0xFF, (oleColor >> 16) & 0xFF);
}

qint32 FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

}  // namespace vb
