/*
 * Translates colours, fonts, fills, borders, alignment, protection and number format codes between
 * the XML of a spreadsheet file and the engine's format types. Most kinds have a read function and
 * a write function that share one name table, so a change to a table affects both directions.
 * Readers start on their element, take its attributes before moving to its children, and mostly
 * ignore or replace unknown values instead of failing. Writers leave out most values that equal
 * the default, so the defaults assumed by the readers must stay in step with what the writers
 * omit.
 */
#include "platform/spreadsheet/xlsx/StyleElements.h"

#include <array>
#include <utility>

namespace xl::xlsx {

namespace {

// ---- colours ------------------------------------------------------------------------------

constexpr int kFirstPaletteIndex = 8;  // file index of ColorIndex 1
constexpr int kSystemForeground = 64;  // automatic
constexpr int kSystemBackground = 65;

// ---- underline ----------------------------------------------------------------------------

struct UnderlineName {
  // Pairs an engine value with its name in the file. readFont searches by name and writeFont by
  // style, so both must stay unique in the table.
  XlUnderlineStyle style;
  const char* name;
};
constexpr UnderlineName kUnderlines[] = {
    {XlUnderlineStyle::Single, "single"},
    {XlUnderlineStyle::Double, "double"},
    {XlUnderlineStyle::SingleAccounting, "singleAccounting"},
    {XlUnderlineStyle::DoubleAccounting, "doubleAccounting"},
    {XlUnderlineStyle::None, "none"},
};

// ---- fills --------------------------------------------------------------------------------

struct PatternName {
  // The engine's names and the file's do not run parallel: Horizontal is "darkHorizontal", and
  // Grid is "lightGrid" while Checker is "darkGrid". Go by the pairs in the table, not by likeness
  // of names.
  XlPattern pattern;
  const char* name;
};
constexpr PatternName kPatterns[] = {
    {XlPattern::None, "none"},
    {XlPattern::Solid, "solid"},
    {XlPattern::Gray50, "mediumGray"},
    {XlPattern::Gray75, "darkGray"},
    {XlPattern::Gray25, "lightGray"},
    {XlPattern::Horizontal, "darkHorizontal"},
    {XlPattern::Vertical, "darkVertical"},
    {XlPattern::Down, "darkDown"},
    {XlPattern::Up, "darkUp"},
    {XlPattern::Checker, "darkGrid"},
    {XlPattern::SemiGray75, "darkTrellis"},
    {XlPattern::LightHorizontal, "lightHorizontal"},
    {XlPattern::LightVertical, "lightVertical"},
    {XlPattern::LightDown, "lightDown"},
    {XlPattern::LightUp, "lightUp"},
    {XlPattern::Grid, "lightGrid"},
    {XlPattern::CrissCross, "lightTrellis"},
    {XlPattern::Gray16, "gray125"},
    {XlPattern::Gray8, "gray0625"},
};

// ---- borders ------------------------------------------------------------------------------

struct LineName {
  // A file name stands for style and weight together, while the engine keeps them apart, so some
  // engine pairs have no name of their own and lineName has to choose a near one.
  XlLineStyle style;
  XlBorderWeight weight;
  const char* name;
};
// Read: each name gives one pair. Write: the first entry with the pair, else the first with
// the style (a weight the file cannot pair with that style takes the style's usual one).
constexpr LineName kLines[] = {
    {XlLineStyle::Continuous, XlBorderWeight::Thin, "thin"},
    {XlLineStyle::Continuous, XlBorderWeight::Hairline, "hair"},
    {XlLineStyle::Continuous, XlBorderWeight::Medium, "medium"},
    {XlLineStyle::Continuous, XlBorderWeight::Thick, "thick"},
    {XlLineStyle::Dash, XlBorderWeight::Thin, "dashed"},
    {XlLineStyle::Dash, XlBorderWeight::Medium, "mediumDashed"},
    {XlLineStyle::Dot, XlBorderWeight::Thin, "dotted"},
    {XlLineStyle::DashDot, XlBorderWeight::Thin, "dashDot"},
    {XlLineStyle::DashDot, XlBorderWeight::Medium, "mediumDashDot"},
    {XlLineStyle::DashDotDot, XlBorderWeight::Thin, "dashDotDot"},
    {XlLineStyle::DashDotDot, XlBorderWeight::Medium, "mediumDashDotDot"},
    // The file has one weight for these; it reads as the weight a line of that style gets when
    // a program sets only the style, so such a border comes back as it was set.
    {XlLineStyle::SlantDashDot, XlBorderWeight::Thin, "slantDashDot"},
    {XlLineStyle::Double, XlBorderWeight::Thin, "double"},
};

// Three passes, from exact to loose. Dash with Thick has no exact entry, and the second pass gives
// "mediumDashed"; Dash with Hairline gives "dashed" there. Double with Thick fails the second pass
// too, as its one entry is not Medium, and the third gives "double". The order of entries in
// kLines therefore matters.
const char* lineName(const BorderLine& b) {
  for (const LineName& l : kLines)
    if (l.style == b.style && l.weight == b.weight) return l.name;
  // A thick dash is drawn as the file's medium one.
  for (const LineName& l : kLines)
    if (l.style == b.style && (b.weight == XlBorderWeight::Thick) == (l.weight == XlBorderWeight::Medium))
      return l.name;
  for (const LineName& l : kLines)
    if (l.style == b.style) return l.name;
  // Reached only by a style that has no entry in kLines.
  return "thin";
}

// Called with the reader on an edge element, and reads through to that element's end. The style
// must be taken first, since nextChild moves the reader on to the children.
BorderLine readLine(XmlReader& r) {
  BorderLine line;
  const auto style = r.attr("style");
  // A missing style and "none" both leave the line at its default, though a colour child is still
  // read.
  if (!style.isEmpty() && style != u"none") {
    bool known = false;
    for (const LineName& l : kLines) {
      if (style == QLatin1StringView(l.name)) {
        line.style = l.style;
        line.weight = l.weight;
        known = true;
      }
    }
    if (!known) {  // an unknown name still draws a line
      line.style = XlLineStyle::Continuous;
      line.weight = XlBorderWeight::Thin;
    }
  }
  while (r.nextChild()) {
    if (r.is("color")) line.color = readColor(r);
    // Needed after a colour as well: readColor looks at attributes only and does not move past the
    // element.
    r.skip();
  }
  return line;
}

// An edge without a line is still written, as an empty element, so that writeBorder puts out the
// same sequence of edges for any border.
void writeLine(XmlWriter& w, const char* element, const BorderLine& line) {
  if (line.isNone()) {
    w.empty(element);
    return;
  }
  w.start(element);
  w.attr("style", lineName(line));
  writeColor(w, "color", line.color);
  w.end();
}

// ---- number formats -----------------------------------------------------------------------

struct BuiltinFormat {
  // A format the file may refer to by number without spelling out its code. In the code of id 13
  // some question marks are escaped, because two of them before a slash would form a trigraph in
  // older C++ standards; the string itself is unaffected.
  int id;
  const char* code;
};
// Id 14 is the short date of the reader's locale; here the Russian "ДД.ММ.ГГГГ".
constexpr BuiltinFormat kBuiltinFormats[] = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "DD.MM.YYYY"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "DD.MM.YYYY h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
};
// The ids a writer may use for a code: those that mean the same in every locale.
bool portableBuiltin(int id) { return id <= 13 || id == 49; }

}  // namespace

// ---- colours ------------------------------------------------------------------------------

Color readColor(const XmlReader& r) {
  // Reads attributes only; the caller skips the element. The default Color returned early is the
  // automatic one and carries no tint. When several colour attributes are present, rgb goes before
  // theme, and theme before indexed.
  Color c;
  if (r.boolAttr("auto")) return c;
  const double tint = r.numberAttr("tint", numbers::kTint, 0);
  if (r.has("rgb")) {
    bool ok = false;
    // The value is hexadecimal with alpha in the top byte. Alpha is dropped: "FFFF8000" becomes
    // FF8000, and writeColor always puts FF back. A value that does not parse is an error here,
    // unlike an index out of range.
    const quint32 argb = r.attr("rgb").toUInt(&ok, 16);
    if (!ok) r.fail(QStringLiteral("цвет rgb=\"%1\" не читается").arg(r.attr("rgb")));
    c = Color::fromRgb(argb & 0xFFFFFFu);
  } else if (r.has("theme")) {
    // The file counts theme colours from 0 and the engine from 1: theme="4" becomes 5, and
    // writeColor turns it back into 4.
    c = Color::theme(static_cast<int>(r.numberAttr("theme", numbers::kThemeColor, 0)) + 1);
  } else if (r.has("indexed")) {
    const int index = r.intAttr("indexed");
    // The first eight file indexes repeat the eight after them: 2 gives ColorIndex 3, and so does
    // 10 (10 - 8 + 1). The palette proper runs from 8 to 63, giving 1 to 56.
    if (index >= 0 && index < kFirstPaletteIndex)
      c = Color::indexed(index + 1);
    else if (index >= kFirstPaletteIndex && index < kFirstPaletteIndex + 56)
      c = Color::indexed(index - kFirstPaletteIndex + 1);
    else
      return c;  // 64, 65 and anything else: the system colour
  } else {
    return c;
  }
  c.tint = tint;
  return c;
}

void writeColor(XmlWriter& w, const char* element, const Color& c) {
  // The attributes written below belong to this empty element, so nothing else may be written in
  // between.
  w.empty(element);
  switch (c.kind) {
    case Color::Kind::Automatic:
      w.attr("indexed", kSystemForeground);
      return;
    case Color::Kind::Rgb:
      // The value is padded to six digits, so pure blue, 0000FF, comes out as "FF0000FF" with full
      // alpha in front.
      w.attr("rgb", QStringLiteral("FF%1").arg(c.rgb, 6, 16, QLatin1Char('0')).toUpper());
      break;
    case Color::Kind::Indexed:
      // ColorIndex 3 is written as 10. The duplicates 0 to 7 that readColor accepts are never
      // written.
      w.attr("indexed", c.number + kFirstPaletteIndex - 1);
      break;
    case Color::Kind::Theme:
      w.attr("theme", c.number - 1);
      break;
  }
  if (c.tint != 0) w.attr("tint", c.tint);
}

// ---- fonts --------------------------------------------------------------------------------

FontDelta readFont(XmlReader& r) {
  // A property the element does not mention stays unset in the delta, which is different from
  // being set to off. A run can thus change some properties and leave the rest to the cell's font.
  FontDelta f;
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "b") {
      f.bold = r.flagValue();
    } else if (n == "i") {
      f.italic = r.flagValue();
    } else if (n == "strike") {
      f.strikethrough = r.flagValue();
    } else if (n == "u") {
      const auto v = r.attr("val");
      // An underline element without a value means single. A value not in the table also stays
      // single, while "none" sets None explicitly.
      f.underline = XlUnderlineStyle::Single;
      for (const UnderlineName& u : kUnderlines)
        if (v == QLatin1StringView(u.name)) f.underline = u.style;
    } else if (n == "vertAlign") {
      const auto v = r.attr("val");
      if (v == u"superscript") {
        f.superscript = true;
      } else if (v == u"subscript") {
        f.subscript = true;
      } else {
        // Any other value, "baseline" among them, sets both to off, which overrides what would
        // otherwise be inherited.
        f.superscript = false;
        f.subscript = false;
      }
    } else if (n == "sz") {
      f.size = r.numberAttr("val", numbers::kFontSize, 11);
    } else if (n == "color") {
      f.color = readColor(r);
    } else if (n == "name" || n == "rFont") {
      // The same property has two element names, one in the font list and one in the runs of a
      // rich text; writeFont is told by its caller which to use.
      f.name = r.attr("val");
    }
    r.skip();
  }
  return f;
}

// A flag that is off is written the same way as one that is unset, by leaving the element out.
void writeFont(XmlWriter& w, const FontDelta& f, const char* fontNameElement) {
  if (f.bold && *f.bold) w.empty("b");
  if (f.italic && *f.italic) w.empty("i");
  if (f.strikethrough && *f.strikethrough) w.empty("strike");
  if (f.underline && *f.underline != XlUnderlineStyle::None) {
    w.empty("u");
    // Single is what readFont assumes without a value, so only the other styles need one.
    if (*f.underline != XlUnderlineStyle::Single)
      for (const UnderlineName& u : kUnderlines)
        if (u.style == *f.underline) w.attr("val", u.name);
  }
  // The file has one element for both, so superscript wins if both are on.
  if (f.superscript && *f.superscript)
    w.valElement("vertAlign", QStringLiteral("superscript"));
  else if (f.subscript && *f.subscript)
    w.valElement("vertAlign", QStringLiteral("subscript"));
  if (f.size) w.valElement("sz", *f.size);
  // A run's automatic colour is said: left out, the run would take the cell's colour.
  if (f.color) writeColor(w, "color", *f.color);
  if (f.name) w.valElement(fontNameElement, *f.name);
}

FontDelta fullDelta(const FontFormat& font) {
  // Sets every property listed here, even those at their default, so that writeFont writes the
  // size, name and colour of a whole font. A new font property has to be added here as well as in
  // readFont and writeFont.
  FontDelta d;
  d.name = font.name;
  d.size = font.size;
  d.bold = font.bold;
  d.italic = font.italic;
  d.strikethrough = font.strikethrough;
  d.superscript = font.superscript;
  d.subscript = font.subscript;
  d.underline = font.underline;
  d.color = font.color;
  return d;
}

// ---- fills --------------------------------------------------------------------------------

FillFormat readFill(XmlReader& r) {
  FillFormat fill;
  while (r.nextChild()) {
    if (!r.is("patternFill")) {  // gradients are not modelled: no fill
      r.skip();
      continue;
    }
    const auto type = r.attr("patternType");
    // A missing type means no fill. An unknown one is first taken as solid, so the cell still
    // shows a colour; the loop then replaces this if the name is in the table.
    fill.pattern = type.isEmpty() ? XlPattern::None : XlPattern::Solid;
    for (const PatternName& p : kPatterns)
      if (type == QLatin1StringView(p.name)) fill.pattern = p.pattern;
    Color fg, bg;
    while (r.nextChild()) {
      if (r.is("fgColor"))
        fg = readColor(r);
      else if (r.is("bgColor"))
        bg = readColor(r);
      // Runs for colours too, since readColor leaves the reader on the element.
      r.skip();
    }
    // The file's foreground is the colour of the pattern, and a solid fill is all pattern. So the
    // cell's colour is fgColor for solid and bgColor for the others: "lightGrid" with red fgColor
    // and white bgColor is a white cell with red lines.
    if (fill.pattern == XlPattern::Solid) {
      fill.color = fg;
      fill.patternColor = bg;
    } else if (fill.pattern != XlPattern::None) {
      fill.color = bg;
      fill.patternColor = fg;
    }
  }
  return fill;
}

void writeFill(XmlWriter& w, const FillFormat& fill) {
  w.start("fill");
  w.start("patternFill");
  const char* name = "none";
  for (const PatternName& p : kPatterns)
    if (p.pattern == fill.pattern) name = p.name;
  w.attr("patternType", name);
  // The same exchange as in readFill, the other way round; changing only one of them would swap
  // the colours each time a file is opened and saved. Without a pattern no colours are written.
  if (fill.pattern == XlPattern::Solid) {
    writeColor(w, "fgColor", fill.color);
    writeColor(w, "bgColor", fill.patternColor);
  } else if (fill.pattern != XlPattern::None) {
    writeColor(w, "fgColor", fill.patternColor);
    writeColor(w, "bgColor", fill.color);
  }
  // Closes patternFill, then fill.
  w.end();
  w.end();
}

// ---- borders ------------------------------------------------------------------------------

std::array<BorderLine, kEdgeCount> readBorder(XmlReader& r) {
  std::array<BorderLine, kEdgeCount> edges{};
  // Both flags are attributes of the border element itself, so they are read before nextChild
  // leaves it.
  const bool up = r.boolAttr("diagonalUp");
  const bool down = r.boolAttr("diagonalDown");
  // Held back until the end, because the single diagonal element serves either direction or both,
  // as the flags say.
  BorderLine diagonal;
  while (r.nextChild()) {
    const auto n = r.name();
    // "start" and "end" are other names for the left and right edge. readLine consumes its
    // element, so skip is called only for the elements not handled here.
    if (n == "left" || n == "start")
      edges[static_cast<int>(Edge::Left)] = readLine(r);
    else if (n == "right" || n == "end")
      edges[static_cast<int>(Edge::Right)] = readLine(r);
    else if (n == "top")
      edges[static_cast<int>(Edge::Top)] = readLine(r);
    else if (n == "bottom")
      edges[static_cast<int>(Edge::Bottom)] = readLine(r);
    else if (n == "diagonal")
      diagonal = readLine(r);
    else
      r.skip();
  }
  // With neither flag set, a diagonal line in the file is dropped. With both, the two directions
  // get equal lines.
  if (up) edges[static_cast<int>(Edge::DiagonalUp)] = diagonal;
  if (down) edges[static_cast<int>(Edge::DiagonalDown)] = diagonal;
  return edges;
}

void writeBorder(XmlWriter& w, const std::array<BorderLine, kEdgeCount>& edges) {
  const BorderLine& up = edges[static_cast<int>(Edge::DiagonalUp)];
  const BorderLine& down = edges[static_cast<int>(Edge::DiagonalDown)];
  w.start("border");
  // The flags record which directions have a line. If both do but differ, both flags are set with
  // the downward line, and reading the file back gives that line twice.
  if (!up.isNone()) w.attr("diagonalUp", "1");
  if (!down.isNone()) w.attr("diagonalDown", "1");
  writeLine(w, "left", edges[static_cast<int>(Edge::Left)]);
  writeLine(w, "right", edges[static_cast<int>(Edge::Right)]);
  writeLine(w, "top", edges[static_cast<int>(Edge::Top)]);
  writeLine(w, "bottom", edges[static_cast<int>(Edge::Bottom)]);
  // The file has one diagonal line for both directions; the downward one wins when they differ.
  writeLine(w, "diagonal", !down.isNone() ? down : up);
  w.end();
}

// ---- alignment and protection -------------------------------------------------------------

namespace {
// Used in both directions: readAlignment searches by name, writeAlignment by value.
struct HAlignName {
  XlHAlign value;
  const char* name;
};
constexpr HAlignName kHAligns[] = {
    {XlHAlign::General, "general"},
    {XlHAlign::Left, "left"},
    {XlHAlign::Center, "center"},
    {XlHAlign::Right, "right"},
    {XlHAlign::Fill, "fill"},
    {XlHAlign::Justify, "justify"},
    {XlHAlign::CenterAcrossSelection, "centerContinuous"},
    {XlHAlign::Distributed, "distributed"},
};
struct VAlignName {
  XlVAlign value;
  const char* name;
};
constexpr VAlignName kVAligns[] = {
    {XlVAlign::Top, "top"},         {XlVAlign::Center, "center"},           {XlVAlign::Bottom, "bottom"},
    {XlVAlign::Justify, "justify"}, {XlVAlign::Distributed, "distributed"},
};
}  // namespace

AlignmentFormat readAlignment(const XmlReader& r) {
  // Names not found in the tables leave the default of this object in place.
  AlignmentFormat a;
  const auto h = r.attr("horizontal");
  for (const HAlignName& n : kHAligns)
    if (h == QLatin1StringView(n.name)) a.horizontal = n.value;
  const auto v = r.attr("vertical");
  for (const VAlignName& n : kVAligns)
    if (v == QLatin1StringView(n.name)) a.vertical = n.value;
  a.wrapText = r.boolAttr("wrapText");
  a.shrinkToFit = r.boolAttr("shrinkToFit");
  a.indentLevel = static_cast<int>(r.numberAttr("indent", numbers::kIndent, 0));
  // 255 is text stacked letter under letter; the angles are 0..180.
  const int rotation = r.attrView("textRotation") == "255"
                           ? kVerticalText
                           : static_cast<int>(r.numberAttr("textRotation", numbers::kTextRotation, 0));
  // The file has no negative angles: 0 to 90 turn the text up, and 91 to 180 turn it down by the
  // amount above 90. So 135 becomes -45. Anything else leaves the rotation at its default.
  if (rotation == kVerticalText || (rotation >= 0 && rotation <= 90))
    a.rotation = rotation;
  else if (rotation > 90 && rotation <= 180)
    a.rotation = 90 - rotation;
  // Zero, a missing attribute and unknown numbers leave the default reading order.
  switch (r.intAttr("readingOrder", 0)) {
    case 1:
      a.readingOrder = XlReadingOrder::LeftToRight;
      break;
    case 2:
      a.readingOrder = XlReadingOrder::RightToLeft;
      break;
    default:
      break;
  }
  return a;
}

void writeAlignment(XmlWriter& w, const AlignmentFormat& a) {
  // With nothing but defaults, no element is written at all. Below, each attribute is again
  // written only when it differs from the value left unsaid.
  if (a == AlignmentFormat()) return;
  w.empty("alignment");
  if (a.horizontal != XlHAlign::General)
    for (const HAlignName& n : kHAligns)
      if (n.value == a.horizontal) w.attr("horizontal", n.name);
  if (a.vertical != XlVAlign::Bottom)
    for (const VAlignName& n : kVAligns)
      if (n.value == a.vertical) w.attr("vertical", n.name);
  // Reverses the reading: -45 is written as 90 + 45 = 135, and 30 stays 30.
  if (a.rotation != 0) w.attr("textRotation", a.rotation < 0 ? 90 - a.rotation : a.rotation);
  if (a.wrapText) w.attr("wrapText", "1");
  if (a.indentLevel > 0) w.attr("indent", a.indentLevel);
  if (a.shrinkToFit) w.attr("shrinkToFit", "1");
  if (a.readingOrder == XlReadingOrder::LeftToRight) w.attr("readingOrder", 1);
  if (a.readingOrder == XlReadingOrder::RightToLeft) w.attr("readingOrder", 2);
}

ProtectionFormat readProtection(const XmlReader& r) {
  ProtectionFormat p;
  // Cells are locked unless the file says otherwise, so a missing attribute must read as true here
  // but as false for hidden.
  p.locked = r.boolAttr("locked", true);
  p.formulaHidden = r.boolAttr("hidden", false);
  return p;
}

void writeProtection(XmlWriter& w, const ProtectionFormat& p) {
  if (p == ProtectionFormat()) return;
  w.empty("protection");
  // Written only when off, because readProtection takes a missing attribute as locked.
  if (!p.locked) w.attr("locked", "0");
  if (p.formulaHidden) w.attr("hidden", "1");
}

// ---- number formats -----------------------------------------------------------------------

QString builtinNumberFormat(int id) {
  // Gives an empty string for an id that is not in the table, such as 5, so the caller has to
  // handle that case.
  for (const BuiltinFormat& f : kBuiltinFormats)
    if (f.id == id) return QString::fromLatin1(f.code);
  return QString();
}

int builtinNumberFormatId(const QString& code) {
  // The comparison is exact, including case. Ids whose meaning depends on the locale are passed
  // over: "0.00" gives 2, but "h:mm" gives -1 although the table has it as 20, so such a code has
  // to be written out in full.
  for (const BuiltinFormat& f : kBuiltinFormats)
    if (portableBuiltin(f.id) && code == QLatin1StringView(f.code)) return f.id;
  return -1;
}

}  // namespace xl::xlsx
