#pragma once
// The displayed text of one cell (or merged area) placed in its box: alignment, indent, wrap,
// shrink to fit, rotation and stacked letters, as the spreadsheet places them.
//
// - Horizontal: General puts text left, numbers right and booleans and errors centred; Fill and
//   Justify are drawn left, Distributed centred; Centre across selection is centred in the box
//   the caller widened over the cells it spans. Indent levels push left- and right-aligned text
//   in from its side.
// - Vertical: top, centre or bottom; Justify as top, Distributed as centre.
// - Text is kept 1.5 pt from the box's sides and 0.75 pt from its top and bottom.
// - Rotation: 90 degrees reads upwards, -90 downwards; such text wraps at the box's height, and
//   the vertical alignment places it along its reading direction (bottom is its start for 90,
//   top for -90). Other angles draw one line turned about its centre, placed by its bounding
//   box. Stacked text puts each character under the one before, centred.
// - An unwrapped, unshrunk, unrotated text that is wider than its box may run into empty cells
//   beside it (left text to the right, right text to the left, centred text both ways): spill()
//   says how far it wants to go, the caller decides how far it may, and draw() is given the box
//   it may use. Numbers never spill: one too wide for its cell shows "#" across it.
// - Text is clipped to `clip` only when it would leave it.

#include <QRectF>
#include <QString>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/Value.h"
#include "platform/spreadsheet/pdf/TextLayout.h"

class QPainter;

namespace xl::pdf {

class CellText {
 public:
  struct Spill {
    double left = 0;  // points wanted beyond the box's left side
    double right = 0;
  };

  CellText(PrintFonts& fonts, const QString& text, const CellFormat& format, const store::Runs* runs,
           Value::Type type, double indentUnit);

  Spill spill(const QRectF& box) const;
  // Unturned, unclipped text goes into `batch` (the caller flushes it); the rest is drawn at once.
  void draw(QPainter& painter, const QRectF& box, const QRectF& clip, GlyphBatch& batch) const;

  static constexpr double kPadX = 1.5;
  static constexpr double kPadY = 0.75;

 private:
  enum class H { Left, Center, Right };
  enum class V { Top, Center, Bottom };

  H horizontal() const;
  V vertical() const;
  double indent() const;
  // The block for a width: the one-line layout, or a new one in `scratch`.
  const TextBlock& layoutFor(double width, TextBlock& scratch) const;
  void drawBlock(QPainter& painter, const TextBlock& block, const QRectF& box, H h, V v, double indent,
                 bool centredLines, GlyphBatch* batch) const;

  PrintFonts& m_fonts;
  QString m_text;
  const CellFormat& m_format;
  const store::Runs* m_runs;
  Value::Type m_type;
  double m_indentUnit;
  TextBlock m_oneLine;  // unwrapped at full size
};

}  // namespace xl::pdf
