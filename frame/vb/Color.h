#pragma once
// Colours as the program stores them: a 24-bit number red + 256 * green + 65536 * blue
// (12632319 is the light red of a changed field), converted to and from QColor.

#include <QColor>

namespace vb {

constexpr qint32 RGB(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
QColor ToQColor(qint32 oleColor);
qint32 FromQColor(const QColor& color);

}  // namespace vb
