#pragma once
// Colours as the spreadsheet keeps them: automatic, an RGB value, an index into the default
// 56-colour palette (11 is #000080, 36 is #FFFF99), or a theme colour of the default Office theme
// (1 white, 2 black, ...), each with a tint (-1 darkest .. 1 lightest). Programs pass colours
// as numbers in the layout R + G*256 + B*65536 (16777215 white, 65535 yellow); toVb/fromVb convert.

#include <QtGlobal>

namespace xl {

struct Color {
  enum class Kind : quint8 { Automatic, Rgb, Indexed, Theme };

  Kind kind = Kind::Automatic;
  quint32 rgb = 0;    // 0xRRGGBB, for Rgb
  qint16 number = 0;  // palette index 1..56 (Indexed) or theme colour 1..12 (Theme)
  double tint = 0;    // TintAndShade, -1..1

  static Color automatic() { return {}; }
  static Color fromRgb(quint32 rgb) { return {Kind::Rgb, rgb & 0xFFFFFFu, 0, 0}; }
  static Color fromVb(long vb);
  static Color indexed(int index) { return {Kind::Indexed, 0, static_cast<qint16>(index), 0}; }
  static Color theme(int themeColor, double tint = 0) {
    return {Kind::Theme, 0, static_cast<qint16>(themeColor), tint};
  }

  bool isAutomatic() const { return kind == Kind::Automatic; }
  bool operator==(const Color&) const = default;
};

// 0xRRGGBB of a palette index 1..56; throws platform::Error (1004) outside that range.
quint32 paletteRgb(int index);
// The palette index whose colour lies nearest to the RGB value.
int nearestPaletteIndex(quint32 rgb);
// 0xRRGGBB of a theme colour 1..12 of the default Office theme; throws outside that range.
quint32 themeRgb(int themeColor);
// The colour lightened (tint > 0) or darkened (tint < 0) the way the spreadsheet shades theme
// colours: in HLS, luminance L becomes L * (1 + tint) or L * (1 - tint) + (1 - (1 - tint)).
quint32 applyTint(quint32 rgb, double tint);
// The RGB value shown, with `automaticRgb` standing for Automatic (black text, white fill).
quint32 resolveRgb(const Color& c, quint32 automaticRgb);

inline long toVb(quint32 rgb) {
  return static_cast<long>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}
inline quint32 fromVb(long vb) {
  const auto v = static_cast<quint32>(vb) & 0xFFFFFFu;
  return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}
inline Color Color::fromVb(long vb) { return fromRgb(xl::fromVb(vb)); }

}  // namespace xl
