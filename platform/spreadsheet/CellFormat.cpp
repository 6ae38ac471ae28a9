#include "platform/spreadsheet/CellFormat.h"

#include <QHash>

#include <functional>

namespace xl {

bool FontDelta::isEmpty() const {
  return !name && !size && !bold && !italic && !strikethrough && !superscript && !subscript && !underline &&
         !color;
}

FontFormat FontDelta::over(const FontFormat& base) const {
  FontFormat f = base;
  if (name) f.name = *name;
  if (size) f.size = *size;
  if (bold) f.bold = *bold;
  if (italic) f.italic = *italic;
  if (strikethrough) f.strikethrough = *strikethrough;
  if (superscript) f.superscript = *superscript;
  if (subscript) f.subscript = *subscript;
  if (underline) f.underline = *underline;
  if (color) f.color = *color;
  return f;
}

void FontDelta::merge(const FontDelta& o) {
  if (o.name) name = o.name;
  if (o.size) size = o.size;
  if (o.bold) bold = o.bold;
  if (o.italic) italic = o.italic;
  if (o.strikethrough) strikethrough = o.strikethrough;
  // Superscript and subscript exclude each other, as the spreadsheet keeps them.
  if (o.superscript) {
    superscript = o.superscript;
    if (*o.superscript) subscript = false;
  }
  if (o.subscript) {
    subscript = o.subscript;
    if (*o.subscript) superscript = false;
  }
  if (o.underline) underline = o.underline;
  if (o.color) color = o.color;
}

void FontDelta::clear(const FontDelta& m) {
  if (m.name) name.reset();
  if (m.size) size.reset();
  if (m.bold) bold.reset();
  if (m.italic) italic.reset();
  if (m.strikethrough) strikethrough.reset();
  if (m.superscript || m.subscript) {
    superscript.reset();
    subscript.reset();
  }
  if (m.underline) underline.reset();
  if (m.color) color.reset();
}

namespace {

void mix(size_t& h, size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); }

size_t hashColor(const Color& c) {
  size_t h = static_cast<size_t>(c.kind);
  mix(h, c.rgb);
  mix(h, static_cast<size_t>(c.number));
  mix(h, std::hash<double>()(c.tint));
  return h;
}

}  // namespace

size_t CellFormatHash::operator()(const CellFormat& f) const {
  size_t h = qHash(f.font.name);
  mix(h, std::hash<double>()(f.font.size));
  mix(h, (f.font.bold ? 1u : 0u) | (f.font.italic ? 2u : 0u) | (f.font.strikethrough ? 4u : 0u) |
             (f.font.superscript ? 8u : 0u) | (f.font.subscript ? 16u : 0u));
  mix(h, static_cast<size_t>(static_cast<int>(f.font.underline)));
  mix(h, hashColor(f.font.color));
  for (const auto& b : f.borders) {
    mix(h, static_cast<size_t>(static_cast<int>(b.style)));
    mix(h, static_cast<size_t>(static_cast<int>(b.weight)));
    mix(h, hashColor(b.color));
  }
  mix(h, static_cast<size_t>(static_cast<int>(f.fill.pattern)));
  mix(h, hashColor(f.fill.color));
  mix(h, hashColor(f.fill.patternColor));
  const auto& a = f.alignment;
  mix(h, static_cast<size_t>(static_cast<int>(a.horizontal)));
  mix(h, static_cast<size_t>(static_cast<int>(a.vertical)));
  mix(h, (a.wrapText ? 1u : 0u) | (a.shrinkToFit ? 2u : 0u) | (a.addIndent ? 4u : 0u));
  mix(h, static_cast<size_t>(a.indentLevel * 1000 + a.rotation));
  mix(h, static_cast<size_t>(static_cast<int>(a.readingOrder)));
  mix(h, qHash(f.numberFormat));
  mix(h, (f.protection.locked ? 1u : 0u) | (f.protection.formulaHidden ? 2u : 0u));
  return h;
}

}  // namespace xl
