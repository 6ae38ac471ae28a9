/*
 * Paints a button's picture on demand onto a transparent square pixmap. IconFor searches a table
 * of text glyphs first and turns to hand-drawn shapes for the keys not found there. Only the glyph
 * table outlives a call, so a picture is painted anew each time it is asked for. Pixmaps and fonts
 * need a running QGuiApplication, so IconFor can't serve static initialisers.
 */
#include "windows/binding/Icons.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "platform/spreadsheet/pdf/PrintFonts.h"

namespace windows {

namespace {

constexpr int kSize = 16;

// A glyph of text in a colour, filling the picture.
struct Glyph {
  // Not owned: the table's entries point at string literals, which last as long as the program.
  const char16_t* text;
  // Red, green and blue without an alpha byte; QColor::fromRgb ignores alpha and gives an opaque
  // colour.
  QRgb color;
  double points;
  bool bold;
};

// The pictures drawn as a glyph.
const QHash<QString, Glyph>& Glyphs() {
  // Built at the first call and shared afterwards. A key added here takes precedence over a branch
  // for the same key in IconFor. Longer texts carry smaller sizes to fit the square, as "PDF" at
  // 5.5 points against 11 for "?".
  static const QHash<QString, Glyph> glyphs{
      {QStringLiteral("delete"), {u"\u2715", 0xc02020, 11, true}},
      {QStringLiteral("clear"), {u"\u2715", 0x606060, 9, false}},
      {QStringLiteral("pdf"), {u"PDF", 0xc00000, 5.5, true}},
      {QStringLiteral("rollback"), {u"\u21B6", 0x204080, 13, true}},
      {QStringLiteral("renumber"), {u"1\u20262", 0x204080, 6.5, true}},
      {QStringLiteral("sett"), {u"\u2699", 0x404040, 12, false}},
      {QStringLiteral("help"), {u"?", 0x2050a0, 11, true}},
      {QStringLiteral("exit"), {u"\u21E5", 0x404040, 12, true}},
      {QStringLiteral("fromfile"), {u"\u2193F", 0x206020, 6.5, true}},
      {QStringLiteral("fromprops"), {u"\u2193S", 0x206020, 6.5, true}},
      {QStringLiteral("fromclipboard"), {u"\u2193B", 0x206020, 6.5, true}},
      {QStringLiteral("toname"), {u"\u2193", 0x206020, 11, true}},
      {QStringLiteral("toregistry"), {u"\u2191", 0xa04000, 11, true}},
      {QStringLiteral("truemass"), {u"m", 0x404040, 9, true}},
      {QStringLiteral("truescale"), {u"M", 0x404040, 9, true}},
      {QStringLiteral("up"), {u"\u25B2", 0x303030, 8, false}},
      {QStringLiteral("down"), {u"\u25BC", 0x303030, 8, false}},
      {QStringLiteral("dbchange"), {u"\u270E", 0x204080, 11, false}},
      {QStringLiteral("dbadd"), {u"+", 0x206020, 13, true}},
      {QStringLiteral("dbdelete"), {u"\u2212", 0xc02020, 13, true}},
  };
  return glyphs;
}

QPixmap Blank() {
  QPixmap pixmap(kSize, kSize);
  // A new pixmap's contents are undefined until filled, and the transparent fill lets the button
  // show through around the drawing.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

void DrawGlyph(QPainter& p, const Glyph& g) {
  QFont font(xl::pdf::printFamily(QStringLiteral("Arial")));
  font.setPointSizeF(g.points);
  font.setBold(g.bold);
  p.setFont(font);
  p.setPen(QColor::fromRgb(g.color));
  p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QString::fromUtf16(g.text));
}

// A sheet of paper with lines.
void DrawPage(QPainter& p, bool lines) {
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(Qt::white);
  p.drawRect(3, 1, 9, 13);
  // The rules fall at y 4, 6, 8 and 10, inside the sheet's outline.
  if (lines)
    for (int y = 4; y <= 11; y += 2) p.drawLine(5, y, 10, y);
}

// Three lines aligned left (0), right (1) or centred (2).
void DrawAlignment(QPainter& p, int alignment) {
  p.setPen(QPen(QColor(0x20, 0x20, 0x20), 1.5));
  const int widths[] = {12, 8, 12, 6};
  for (int i = 0; i < 4; ++i) {
    const int w = widths[i];
    // Lines keep 2 pixels from either side: the one 8 wide runs from 2 to 10 aligned left, 6 to 14
    // aligned right and 4 to 12 centred.
    const int x = alignment == 0 ? 2 : alignment == 1 ? 14 - w : (kSize - w) / 2;
    p.drawLine(x, 3 + 3 * i, x + w, 3 + 3 * i);
  }
}

}  // namespace

QIcon IconFor(const QString& key) {
  QPixmap pixmap = Blank();
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  if (const auto it = Glyphs().constFind(key); it != Glyphs().constEnd()) {
    DrawGlyph(p, it.value());
  } else if (key == u"new") {
    DrawPage(p, false);
  } else if (key == u"forprint" || key == u"preview") {
    DrawPage(p, true);
  } else if (key == u"view" || key == u"pan" || key == u"tit") {
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(QColor(0xd8, 0xe4, 0xf0));
    p.drawRect(1, 2, 13, 11);
    p.setBrush(QColor(0x30, 0x60, 0xa0));
    // Painted over the top of the larger rectangle, as a darker strip 3 pixels high.
    p.drawRect(1, 2, 13, 3);
  } else if (key == u"wtop") {
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.5));
    p.setBrush(QColor(0xd0, 0x30, 0x30));
    p.drawEllipse(QPointF(8, 5), 3.5, 3.5);
    p.drawLine(QPointF(8, 8.5), QPointF(8, 15));
  } else if (key == u"db") {
    p.setPen(QColor(0x30, 0x30, 0x30));
    p.setBrush(QColor(0xe8, 0xd8, 0x90));
    QPainterPath body;
    body.addRect(3, 4, 10, 9);
    p.drawPath(body);
    // The ellipses are centred on the body's bottom and top edges (y 13 and 4) and drawn after it,
    // so their fill hides those straight edges and a cylinder is left.
    p.drawEllipse(QRectF(3, 11, 10, 4));
    p.drawEllipse(QRectF(3, 2, 10, 4));
  } else if (key == u"italic") {
    // A slanted letter: the slant of the document font.
    QFont font(xl::pdf::printFamily(QStringLiteral("Times New Roman")));
    font.setPointSizeF(12);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("К"));
  } else if (key == u"alignLeft" || key == u"alignRight" || key == u"alignCentre") {
    DrawAlignment(p, key == u"alignLeft" ? 0 : key == u"alignRight" ? 1 : 2);
  } else {
    // The painter is declared after the pixmap and so is destroyed before it on this early return.
    return QIcon();
  }
  // Painting has to end before the pixmap is handed to the icon.
  p.end();
  return QIcon(pixmap);
}

}  // namespace windows
