#pragma once
// The pieces of a cell format as the file spells them: colours, fonts (also the run fonts of
// rich text), fills, borders, alignment, protection and the built-in number formats. Each
// reader stands next to its writer; the styles part and the shared strings part use them.
//
// Conventions of the file, and how they map onto the engine's values:
// - Theme colours are numbered from 0 in the file and from 1 by programs: theme="0" is
//   ThemeColor 1 (the light background, white), theme="1" ThemeColor 2 (dark text, black).
// - Indexed colours 8..63 are ColorIndex 1..56; 0..7 repeat the first eight; 64 and 65 are the
//   system's foreground and background (automatic).
// - A solid fill keeps the cell's colour in fgColor; any other pattern draws fgColor lines
//   over a bgColor background, so the cell's colour is bgColor and the pattern colour fgColor.
// - Text rotation is 0..90 counter-clockwise, 91..180 for -1..-90 degrees, 255 stacked.
// - Line style and weight are one value in the file ("mediumDashed" is dash, medium).

#include <QString>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

// <color .../> (or fgColor, bgColor) the reader stands on; the reader stays on it.
Color readColor(const XmlReader& r);
// Writes <element .../> for a colour; an automatic one as indexed="64" (the system colour).
void writeColor(XmlWriter& w, const char* element, const Color& c);

// <font> of the styles part or <rPr> of a rich text run: the parts it names. Reads the
// children of the element the reader stands on, up to its end.
FontDelta readFont(XmlReader& r);
// The children of <font> (fontNameElement "name") or <rPr> ("rFont") for the parts set.
void writeFont(XmlWriter& w, const FontDelta& font, const char* fontNameElement);
FontDelta fullDelta(const FontFormat& font);

FillFormat readFill(XmlReader& r);
void writeFill(XmlWriter& w, const FillFormat& fill);

// <border>: the edges of one cell.
std::array<BorderLine, kEdgeCount> readBorder(XmlReader& r);
void writeBorder(XmlWriter& w, const std::array<BorderLine, kEdgeCount>& edges);

// <alignment> and <protection> of an xf (attributes only).
AlignmentFormat readAlignment(const XmlReader& r);
void writeAlignment(XmlWriter& w, const AlignmentFormat& a);  // writes nothing for the default
ProtectionFormat readProtection(const XmlReader& r);
void writeProtection(XmlWriter& w, const ProtectionFormat& p);  // nothing for the default

// The code of a built-in number format id (0 "General", 2 "0.00", 14 a short date, 49 "@");
// empty for an id that has none.
QString builtinNumberFormat(int id);
// The built-in id whose code is exactly `code`; -1 when none is.
int builtinNumberFormatId(const QString& code);

}  // namespace xl::xlsx
