#pragma once
// Colours as the program stores them: a 24-bit number red + 256 * green + 65536 * blue
// (12632319 is the light red of a changed field), converted to and from QColor.
//
// A number with its high bit set names a colour of the system's palette by its role
// (&H8000000F the face of buttons, &H80000008 the text of windows, &H80000011 grey text). The
// program's windows draw in the Fusion style with that style's own palette, whatever the desktop
// theme, so a system colour is the same on every machine.

#include <QColor>
#include <QPalette>

namespace vb {

constexpr qint32 RGB(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }

// The plain colours the windows paint fields and their texts in.
inline constexpr qint32 kBlack = RGB(0, 0, 0);
inline constexpr qint32 kRed = RGB(255, 0, 0);
inline constexpr qint32 kGrey = RGB(128, 128, 128);
inline constexpr qint32 kWhite = RGB(255, 255, 255);

// The system colours the windows use.
inline constexpr qint32 kSystemColor = static_cast<qint32>(0x80000000u);
inline constexpr qint32 kWindowBackground = static_cast<qint32>(0x80000005u);
inline constexpr qint32 kWindowText = static_cast<qint32>(0x80000008u);
inline constexpr qint32 kButtonFace = static_cast<qint32>(0x8000000Fu);
inline constexpr qint32 kGrayText = static_cast<qint32>(0x80000011u);
inline constexpr qint32 kButtonText = static_cast<qint32>(0x80000012u);
inline constexpr qint32 kInfoBackground = static_cast<qint32>(0x80000018u);  // tool-tip background

constexpr bool IsSystemColor(qint32 color) { return (color & kSystemColor) != 0; }

// The palette the program's windows draw with: the Fusion style's standard palette.
const QPalette& WindowPalette();

// A stored colour as a QColor; a system colour through WindowPalette() (an unknown role gives
// the text colour of windows).
QColor ToQColor(qint32 oleColor);
qint32 FromQColor(const QColor& color);

}  // namespace vb
