#pragma once
// The look of a cell: font, borders per edge, fill, alignment, number format and protection.
// Formats are values; the workbook interns each distinct one once (StylePool) and cells,
// rows, columns and the sheet refer to it by id, as xlsx cell formats do.

#include <QString>

#include <array>
#include <cstddef>
#include <optional>

#include "platform/spreadsheet/Color.h"
#include "platform/spreadsheet/XlConstants.h"

namespace xl {

struct FontFormat {
  QString name = QStringLiteral("Arial");
  double size = 10;
  bool bold = false;
  bool italic = false;
  bool strikethrough = false;
  bool superscript = false;
  bool subscript = false;
  XlUnderlineStyle underline = XlUnderlineStyle::None;
  Color color;  // Automatic shows black
  bool operator==(const FontFormat&) const = default;
};

// One part of a font set on a run of characters; unset parts come from the cell's font.
struct FontDelta {
  std::optional<QString> name;
  std::optional<double> size;
  std::optional<bool> bold, italic, strikethrough, superscript, subscript;
  std::optional<XlUnderlineStyle> underline;
  std::optional<Color> color;

  bool isEmpty() const;
  // The cell font with this delta laid over it.
  FontFormat over(const FontFormat& base) const;
  // Fills each part `other` sets.
  void merge(const FontDelta& other);
  // Forgets each part `mask` sets (the whole cell was given that part).
  void clear(const FontDelta& mask);
  bool operator==(const FontDelta&) const = default;
};

struct BorderLine {
  XlLineStyle style = XlLineStyle::None;
  XlBorderWeight weight = XlBorderWeight::Thin;
  Color color;
  bool isNone() const { return style == XlLineStyle::None; }
  bool operator==(const BorderLine&) const = default;
};

// The edges a cell keeps (inside lines of a range are the edges of its cells).
enum class Edge { Left = 0, Top, Bottom, Right, DiagonalDown, DiagonalUp };
constexpr int kEdgeCount = 6;

struct FillFormat {
  XlPattern pattern = XlPattern::None;
  Color color;         // the pattern's foreground: the cell colour of a solid fill
  Color patternColor;  // the colour of the pattern's lines
  bool operator==(const FillFormat&) const = default;
};

struct AlignmentFormat {
  XlHAlign horizontal = XlHAlign::General;
  XlVAlign vertical = XlVAlign::Bottom;
  bool wrapText = false;
  bool shrinkToFit = false;
  bool addIndent = false;
  int indentLevel = 0;
  // Degrees -90..90 counter-clockwise; kVerticalText for letters stacked downwards.
  int rotation = 0;
  XlReadingOrder readingOrder = XlReadingOrder::Context;
  bool operator==(const AlignmentFormat&) const = default;
};
constexpr int kVerticalText = 255;

struct ProtectionFormat {
  bool locked = true;
  bool formulaHidden = false;
  bool operator==(const ProtectionFormat&) const = default;
};

struct CellFormat {
  FontFormat font;
  std::array<BorderLine, kEdgeCount> borders{};
  FillFormat fill;
  AlignmentFormat alignment;
  QString numberFormat = QStringLiteral("General");
  ProtectionFormat protection;

  BorderLine& border(Edge e) { return borders[static_cast<int>(e)]; }
  const BorderLine& border(Edge e) const { return borders[static_cast<int>(e)]; }
  bool operator==(const CellFormat&) const = default;
};

struct CellFormatHash {
  size_t operator()(const CellFormat& f) const;
};

}  // namespace xl
