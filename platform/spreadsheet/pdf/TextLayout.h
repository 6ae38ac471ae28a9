#pragma once
// The text of one cell laid out in lines of glyph runs, in points, ready to draw at any place
// and angle.
//
// - Fonts per character: the cell's font with its per-character runs laid over it (name, size,
//   bold, italic, underline, strikethrough, colour, superscript and subscript). Superscript and
//   subscript characters take two thirds of the size, raised by a third of the size or lowered
//   by a sixth.
// - Lines: without wrapping the text is one line and its line feeds show nothing, as in the
//   spreadsheet; with wrapping a line feed ends a line and lines break after a blank or a hyphen
//   where the next word would pass the width (a word longer than the width breaks where it
//   passes it). Blanks at the end of a line take no room. Stacked text puts every character on a
//   line of its own.
// - A line is as tall as its tallest face's line spacing (ascent, descent and leading).
// - `scale` multiplies every size (shrink to fit lays the text out again at a smaller scale).

#include <QColor>
#include <QPointF>
#include <QString>

#include <vector>

#include "platform/spreadsheet/CellFormat.h"
#include "platform/spreadsheet/pdf/PrintFonts.h"
#include "platform/spreadsheet/store/SheetGrid.h"

class QPainter;

namespace xl::pdf {

// Glyphs of one face, size and look, side by side.
struct GlyphPiece {
  Face* face = nullptr;
  double size = 0;  // points
  double rise = 0;  // baseline shift upwards (superscript), negative downwards
  QRgb color = 0;
  XlUnderlineStyle underline = XlUnderlineStyle::None;
  bool strikethrough = false;
  double x = 0;      // from the line's start
  double width = 0;  // advance of the glyphs, trailing blanks of the line excluded
  std::vector<quint32> glyphs;
  std::vector<double> offsets;  // of each glyph from the piece's start
};

struct TextLine {
  std::vector<GlyphPiece> pieces;
  double width = 0;
  double ascent = 0;
  double descent = 0;
  double height = 0;  // ascent, descent and leading: the distance to the next line
};

struct TextBlock {
  std::vector<TextLine> lines;
  double width = 0;   // of the widest line
  double height = 0;  // of all lines
  bool empty() const { return lines.empty(); }
};

struct LayoutOptions {
  double wrapWidth = -1;  // negative: one line
  bool stacked = false;   // one character per line
  double scale = 1;
};

TextBlock layoutText(PrintFonts& fonts, const QString& text, const FontFormat& base, const store::Runs* runs,
                     const LayoutOptions& options);

// Glyphs of many lines gathered by face, size and colour and drawn as one run each, so a page
// holds one text object per face instead of one per cell (the PDF writer spends most of its time
// on the text objects). Lines gathered must share the painter's transform and clip; flush()
// draws and empties the batch.
class GlyphBatch {
 public:
  void add(const GlyphPiece& piece, QPointF start);  // start: the piece's origin on its baseline
  void flush(QPainter& painter);
  bool empty() const { return m_runs.empty(); }

 private:
  struct Run {
    Face* face;
    double size;
    QRgb color;
    QList<quint32> glyphs;
    QList<QPointF> positions;
  };
  std::vector<Run> m_runs;
};

// Draws a line with its start on the baseline at `origin`: its glyphs into `batch` when one is
// given (drawn when the batch is flushed), else at once; underlines and strike-through lines at
// once.
void drawTextLine(QPainter& painter, const TextLine& line, QPointF origin, GlyphBatch* batch = nullptr);

}  // namespace xl::pdf
