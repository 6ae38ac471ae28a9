#include "platform/spreadsheet/pdf/TextLayout.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>

#include "platform/spreadsheet/Color.h"

namespace xl::pdf {

namespace {

constexpr double kScriptSize = 2.0 / 3.0;
constexpr double kSuperRise = 1.0 / 3.0;
constexpr double kSubDrop = 1.0 / 6.0;

struct Item {
  char32_t ch = 0;
  int style = 0;
  Face* face = nullptr;
  quint32 glyph = 0;
  double advance = 0;
  bool blank = false;
  bool hardBreak = false;
};

struct Style {
  FontFormat font;
  Face* face = nullptr;
  double size = 0;
  double rise = 0;
  QRgb color = 0;
};

bool isBlank(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == 0x00A0; }

std::vector<Style> stylesOf(PrintFonts& fonts, const FontFormat& base, const store::Runs* runs,
                            double scale) {
  std::vector<Style> out;
  auto add = [&](const FontFormat& f) {
    Style s;
    s.font = f;
    s.face = &fonts.face(f);
    const bool script = f.superscript || f.subscript;
    s.size = f.size * scale * (script ? kScriptSize : 1.0);
    if (f.superscript) s.rise = f.size * scale * kSuperRise;
    if (f.subscript) s.rise = -f.size * scale * kSubDrop;
    s.color = 0xFF000000u | resolveRgb(f.color, 0x000000);
    out.push_back(s);
  };
  add(base);
  if (runs)
    for (const store::Run& r : *runs) add(r.font.over(base));
  return out;
}

std::vector<Item> itemsOf(PrintFonts& fonts, const QString& text, std::vector<Style>& styles,
                          const store::Runs* runs, bool breaks) {
  std::vector<int> styleAt;
  if (runs && !runs->empty()) {
    styleAt.assign(static_cast<size_t>(text.size()), 0);
    for (size_t k = 0; k < runs->size(); ++k) {
      const store::Run& r = (*runs)[k];
      for (int i = std::max(0, r.start); i < std::min<int>(static_cast<int>(text.size()), r.start + r.length);
           ++i)
        styleAt[static_cast<size_t>(i)] = static_cast<int>(k) + 1;
    }
  }
  std::vector<Item> items;
  items.reserve(static_cast<size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    char32_t ch = text[i].unicode();
    const qsizetype at = i;
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      ch = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    if (ch == U'\r') continue;
    Item it;
    it.ch = ch;
    it.style = styleAt.empty() ? 0 : styleAt[static_cast<size_t>(at)];
    if (ch == U'\n') {
      if (!breaks) continue;
      it.hardBreak = true;
      items.push_back(it);
      continue;
    }
    if (ch == U'\t') ch = U' ';
    const Style& st = styles[static_cast<size_t>(it.style)];
    it.blank = isBlank(ch);
    it.face = st.face;
    if (!it.face->hasGlyph(ch) && !it.blank) {
      Face& fb = fonts.fallback(st.font.bold, st.font.italic);
      if (fb.hasGlyph(ch)) it.face = &fb;
    }
    const Face::Glyph& g = it.face->glyph(ch);
    it.glyph = g.index;
    it.advance = g.advance * st.size;
    items.push_back(it);
  }
  return items;
}

// Lines as item ranges [first, last) with the start of the next line.
struct Span {
  size_t first, last;
};

std::vector<Span> breakLines(const std::vector<Item>& items, const LayoutOptions& o) {
  std::vector<Span> spans;
  const bool wrap = o.wrapWidth >= 0;
  size_t start = 0;
  const size_t n = items.size();
  while (start < n) {
    if (o.stacked) {
      if (!items[start].hardBreak) spans.push_back({start, start + 1});
      ++start;
      continue;
    }
    double width = 0;
    size_t lastBreak = n;  // the item after which the line may end
    size_t i = start;
    size_t end = n, next = n;
    for (; i < n; ++i) {
      const Item& it = items[i];
      if (it.hardBreak) {
        end = i;
        next = i + 1;
        break;
      }
      if (wrap && !it.blank && i > start && width + it.advance > o.wrapWidth + 1e-6) {
        if (lastBreak != n) {
          end = lastBreak + 1;
        } else {
          end = i;
        }
        next = end;
        while (next < n && items[next].blank) ++next;
        break;
      }
      width += it.advance;
      if (it.blank || it.ch == U'-') lastBreak = i;
    }
    if (i == n) end = next = n;
    spans.push_back({start, end});
    // A line feed at the very end still opens an empty last line.
    if (next == n && end < n && items[end].hardBreak) spans.push_back({n, n});
    start = next;
  }
  return spans;
}

TextLine makeLine(const std::vector<Item>& items, Span span, const std::vector<Style>& styles) {
  TextLine line;
  size_t last = span.last;
  while (last > span.first && items[last - 1].blank) --last;  // trailing blanks take no room
  double x = 0;
  for (size_t i = span.first; i < span.last; ++i) {
    const Item& it = items[i];
    const Style& st = styles[static_cast<size_t>(it.style)];
    if (line.pieces.empty() || line.pieces.back().face != it.face || line.pieces.back().size != st.size ||
        line.pieces.back().rise != st.rise || line.pieces.back().color != st.color ||
        line.pieces.back().underline != st.font.underline ||
        line.pieces.back().strikethrough != st.font.strikethrough) {
      GlyphPiece p;
      p.face = it.face;
      p.size = st.size;
      p.rise = st.rise;
      p.color = st.color;
      p.underline = st.font.underline;
      p.strikethrough = st.font.strikethrough;
      p.x = x;
      line.pieces.push_back(std::move(p));
    }
    GlyphPiece& p = line.pieces.back();
    // Blanks draw nothing and take no glyph: the gap they leave is what readers of the file
    // take for a blank (and a page holds a tenth fewer glyphs).
    if (!it.blank) {
      p.glyphs.push_back(it.glyph);
      p.offsets.push_back(x - p.x);
    }
    if (i < last) p.width = x + it.advance - p.x;
    x += it.advance;
    if (i < last) line.width = x;
  }
  for (const GlyphPiece& p : line.pieces) {
    line.ascent = std::max(line.ascent, p.face->ascent() * p.size + p.rise);
    line.descent = std::max(line.descent, p.face->descent() * p.size - p.rise);
    line.height = std::max(line.height, (p.face->ascent() + p.face->descent() + p.face->leading()) * p.size);
  }
  if (line.pieces.empty()) {
    const Style& st = styles.front();
    line.ascent = st.face->ascent() * st.size;
    line.descent = st.face->descent() * st.size;
    line.height = (st.face->ascent() + st.face->descent() + st.face->leading()) * st.size;
  }
  line.height = std::max(line.height, line.ascent + line.descent);
  return line;
}

}  // namespace

TextBlock layoutText(PrintFonts& fonts, const QString& text, const FontFormat& base, const store::Runs* runs,
                     const LayoutOptions& options) {
  TextBlock block;
  if (text.isEmpty()) return block;
  std::vector<Style> styles = stylesOf(fonts, base, runs, options.scale);
  const std::vector<Item> items =
      itemsOf(fonts, text, styles, runs, options.wrapWidth >= 0 || options.stacked);
  for (const Span& s : breakLines(items, options)) {
    block.lines.push_back(makeLine(items, s, styles));
    block.width = std::max(block.width, block.lines.back().width);
    block.height += block.lines.back().height;
  }
  return block;
}

void GlyphBatch::add(const GlyphPiece& piece, QPointF start) {
  Run* run = nullptr;
  for (Run& r : m_runs)
    if (r.face == piece.face && r.size == piece.size && r.color == piece.color) run = &r;
  if (!run) {
    m_runs.push_back({piece.face, piece.size, piece.color, {}, {}});
    run = &m_runs.back();
  }
  for (size_t i = 0; i < piece.glyphs.size(); ++i) {
    run->glyphs.append(piece.glyphs[i]);
    run->positions.append(QPointF(start.x() + piece.offsets[i], start.y()));
  }
}

void GlyphBatch::flush(QPainter& painter) {
  for (const Run& r : m_runs) {
    QGlyphRun run;
    run.setRawFont(r.face->atSize(r.size));
    run.setGlyphIndexes(r.glyphs);
    run.setPositions(r.positions);
    painter.setPen(QColor::fromRgb(r.color));
    painter.drawGlyphRun(QPointF(0, 0), run);
  }
  m_runs.clear();
}

void drawTextLine(QPainter& painter, const TextLine& line, QPointF origin, GlyphBatch* batch) {
  for (const GlyphPiece& p : line.pieces) {
    const QColor color = QColor::fromRgb(p.color);
    const double baseline = origin.y() - p.rise;
    if (!p.glyphs.empty() && batch) {
      batch->add(p, QPointF(origin.x() + p.x, baseline));
    } else if (!p.glyphs.empty()) {
      QList<quint32> glyphs(p.glyphs.begin(), p.glyphs.end());
      QList<QPointF> positions;
      positions.reserve(static_cast<qsizetype>(p.offsets.size()));
      for (double off : p.offsets) positions.append(QPointF(off, 0));
      QGlyphRun run;
      run.setRawFont(p.face->atSize(p.size));
      run.setGlyphIndexes(glyphs);
      run.setPositions(positions);
      if (painter.pen().color() != color) painter.setPen(color);
      painter.drawGlyphRun(QPointF(origin.x() + p.x, baseline), run);
    }
    if (p.width <= 0) continue;
    const double thickness = std::max(p.face->lineThickness() * p.size, 0.3);
    const double left = origin.x() + p.x;
    if (p.underline != XlUnderlineStyle::None) {
      const double y = baseline + p.face->underlinePosition() * p.size;
      painter.fillRect(QRectF(left, y - thickness / 2, p.width, thickness), color);
      if (p.underline == XlUnderlineStyle::Double || p.underline == XlUnderlineStyle::DoubleAccounting)
        painter.fillRect(QRectF(left, y + thickness * 1.5, p.width, thickness), color);
    }
    if (p.strikethrough) {
      const double y = baseline - p.face->xHeight() * p.size / 2;
      painter.fillRect(QRectF(left, y - thickness / 2, p.width, thickness), color);
    }
  }
}

}  // namespace xl::pdf
