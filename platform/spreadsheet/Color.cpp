#include "platform/spreadsheet/Color.h"

#include <QString>

#include <algorithm>
#include <cmath>

#include "platform/core/Error.h"

namespace xl {

namespace {

// The default palette, indexes 1..56.
constexpr quint32 kPalette[56] = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 1-8
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 9-16
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 17-24
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 25-32
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 33-40
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 41-48
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 49-56
};

// The default Office theme in the numbering programs use: 1 background (white), 2 text
// (black), 3 background 2, 4 text 2, 5..10 accents, 11 hyperlink, 12 followed hyperlink.
constexpr quint32 kTheme[12] = {
    0xFFFFFF, 0x000000, 0xE7E6E6, 0x44546A, 0x4472C4, 0xED7D31,
    0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72,
};

}  // namespace

quint32 paletteRgb(int index) {
  if (index < 1 || index > 56)
    throw platform::Error(QStringLiteral("Индекс цвета %1 вне палитры (1..56)").arg(index), 1004);
  return kPalette[index - 1];
}

int nearestPaletteIndex(quint32 rgb) {
  int best = 1;
  long bestDistance = -1;
  for (int i = 0; i < 56; ++i) {
    const long dr = long((rgb >> 16) & 0xFF) - long((kPalette[i] >> 16) & 0xFF);
    const long dg = long((rgb >> 8) & 0xFF) - long((kPalette[i] >> 8) & 0xFF);
    const long db = long(rgb & 0xFF) - long(kPalette[i] & 0xFF);
    const long d = dr * dr + dg * dg + db * db;
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = i + 1;
    }
  }
  return best;
}

quint32 themeRgb(int themeColor) {
  if (themeColor < 1 || themeColor > 12)
    throw platform::Error(QStringLiteral("Цвет темы %1 не существует (1..12)").arg(themeColor), 1004);
  return kTheme[themeColor - 1];
}

quint32 applyTint(quint32 rgb, double tint) {
  if (tint == 0) return rgb;
  const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
  const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
  double h = 0, s = 0, l = (mx + mn) / 2;
  if (mx != mn) {
    const double d = mx - mn;
    s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
    if (mx == r)
      h = (g - b) / d + (g < b ? 6 : 0);
    else if (mx == g)
      h = (b - r) / d + 2;
    else
      h = (r - g) / d + 4;
    h /= 6;
  }
  l = tint < 0 ? l * (1 + tint) : l * (1 - tint) + tint;
  l = std::clamp(l, 0.0, 1.0);
  auto hue = [](double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
  };
  double rr = l, gg = l, bb = l;
  if (s != 0) {
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const double p = 2 * l - q;
    rr = hue(p, q, h + 1.0 / 3);
    gg = hue(p, q, h);
    bb = hue(p, q, h - 1.0 / 3);
  }
  auto byte = [](double v) { return static_cast<quint32>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return (byte(rr) << 16) | (byte(gg) << 8) | byte(bb);
}

quint32 resolveRgb(const Color& c, quint32 automaticRgb) {
  quint32 rgb = automaticRgb;
  switch (c.kind) {
    case Color::Kind::Automatic:
      rgb = automaticRgb;
      break;
    case Color::Kind::Rgb:
      rgb = c.rgb;
      break;
    case Color::Kind::Indexed:
      rgb = c.number >= 1 && c.number <= 56 ? kPalette[c.number - 1] : automaticRgb;
      break;
    case Color::Kind::Theme:
      rgb = c.number >= 1 && c.number <= 12 ? kTheme[c.number - 1] : automaticRgb;
      break;
  }
  return applyTint(rgb, c.tint);
}

}  // namespace xl
