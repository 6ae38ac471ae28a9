/*
 * Paints the 16 by 16 pictures at run time, so no image files are read. A table gives a picture
 * key its look; SectionIcon finds the look, has DrawShape paint the outline filled with the tint,
 * and sets the mark over it in a darker pen. The table is built on the first call and shared by
 * later ones, while the pixmap is painted anew on every call.
 */
#include "windows/picker/PickerIcons.h"

#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace picker {

namespace {

// The coordinates in DrawShape are plain numbers laid out for 16 pixels, so a new size here needs
// new coordinates there.
constexpr int kSize = 16;

enum class Shape { Page, Box, Part, Roll, Note };

// What a key shows: the shape, its tint and a mark of at most two characters.
struct Look {
  Shape shape;
  // The table leaves the alpha byte at zero; a QColor made from a QRgb ignores that byte and is
  // opaque, so 0xffffff is solid white.
  QRgb tint;
  // Must point at a zero-terminated literal, since fromUtf16 is called without a length.
  const char16_t* mark;
};

// One constant table for the run, so the iterators SectionIcon takes from separate calls belong to
// the same container and can be compared.
const QHash<QString, Look>& Looks() {
  static const QHash<QString, Look> looks{
      {QStringLiteral("doku"), {Shape::Page, 0xffffff, u""}},
      {QStringLiteral("dokudwg"), {Shape::Page, 0xdce8f8, u"Ч"}},
      {QStringLiteral("dokusch"), {Shape::Page, 0xe0f0d8, u"С"}},
      {QStringLiteral("dokuelec"), {Shape::Page, 0xe0f0d8, u"Э"}},
      {QStringLiteral("dokuhydr"), {Shape::Page, 0xe0f0d8, u"Г"}},
      {QStringLiteral("dokupneu"), {Shape::Page, 0xe0f0d8, u"П"}},
      {QStringLiteral("dokugas"), {Shape::Page, 0xe0f0d8, u"Х"}},
      {QStringLiteral("dokukine"), {Shape::Page, 0xe0f0d8, u"К"}},
      {QStringLiteral("dokuvacu"), {Shape::Page, 0xe0f0d8, u"В"}},
      {QStringLiteral("dokuopti"), {Shape::Page, 0xe0f0d8, u"Л"}},
      {QStringLiteral("dokuener"), {Shape::Page, 0xe0f0d8, u"Р"}},
      {QStringLiteral("dokudivi"), {Shape::Page, 0xe0f0d8, u"Е"}},
      {QStringLiteral("dokucomb"), {Shape::Page, 0xe0f0d8, u"С"}},
      {QStringLiteral("dokutxt"), {Shape::Page, 0xf8f0d0, u"Т"}},
      {QStringLiteral("dokuman"), {Shape::Page, 0xf8f0d0, u"В"}},
      {QStringLiteral("dokuexp"), {Shape::Page, 0xf8e0d0, u"Э"}},
      {QStringLiteral("dokurep"), {Shape::Page, 0xf8e0d0, u"Р"}},
      {QStringLiteral("koms"), {Shape::Box, 0xb0c8f0, u"К"}},
      {QStringLiteral("sbor"), {Shape::Box, 0xb0d8b0, u"С"}},
      {QStringLiteral("deta"), {Shape::Part, 0xc8c8c8, u""}},
      {QStringLiteral("pibd"), {Shape::Box, 0xe0c0f0, u"П"}},
      {QStringLiteral("stan"), {Shape::Part, 0xa0a8b8, u"Ст"}},
      {QStringLiteral("bolt"), {Shape::Part, 0xa0a8b8, u"Б"}},
      {QStringLiteral("vint"), {Shape::Part, 0xa0a8b8, u"В"}},
      {QStringLiteral("nut"), {Shape::Part, 0xa0a8b8, u"Г"}},
      {QStringLiteral("rivet"), {Shape::Part, 0xa0a8b8, u"З"}},
      {QStringLiteral("ring"), {Shape::Part, 0xa0a8b8, u"О"}},
      {QStringLiteral("bearing"), {Shape::Part, 0xa0a8b8, u"П"}},
      {QStringLiteral("washer"), {Shape::Part, 0xa0a8b8, u"Ш"}},
      {QStringLiteral("sbolt"), {Shape::Part, 0xa0a8b8, u"Шп"}},
      {QStringLiteral("pin"), {Shape::Part, 0xa0a8b8, u"Шт"}},
      {QStringLiteral("stanother"), {Shape::Part, 0xd0d4dc, u"…"}},
      {QStringLiteral("prch"), {Shape::Box, 0xf0d890, u"П"}},
      {QStringLiteral("prchother"), {Shape::Box, 0xf8ecc8, u"…"}},
      {QStringLiteral("mate"), {Shape::Roll, 0xd8a878, u"М"}},
      {QStringLiteral("mateother"), {Shape::Roll, 0xecd4bc, u"…"}},
      {QStringLiteral("komt"), {Shape::Box, 0xf0b8b8, u"К"}},
      {QStringLiteral("note"), {Shape::Note, 0xfff080, u"П"}},
      {QStringLiteral("nonote"), {Shape::Note, 0xf0f0f0, u""}},
  };
  return looks;
}

// Leaves its pen and brush set on the painter; SectionIcon replaces the pen before it draws text.
void DrawShape(QPainter& p, const Look& look) {
  p.setPen(QColor(0x40, 0x40, 0x40));
  p.setBrush(QColor(look.tint));
  switch (look.shape) {
    case Shape::Page: {
      // The edge from (10, 1) to (13, 4) cuts off the top right corner; drawPolygon joins the last
      // point to the first.
      const QPointF corner[] = {{3, 1}, {10, 1}, {13, 4}, {13, 15}, {3, 15}};
      p.drawPolygon(corner, 5);
      break;
    }
    case Shape::Box:
      p.drawRect(1, 3, 14, 11);
      break;
    case Shape::Part:
      p.drawEllipse(QRectF(1, 1, 14, 14));
      break;
    case Shape::Roll:
      p.drawRoundedRect(QRectF(1, 2, 14, 12), 5, 5);
      break;
    case Shape::Note:
      p.drawRect(2, 1, 12, 14);
      p.drawLine(4, 11, 12, 11);
      break;
  }
}

}  // namespace

QIcon SectionIcon(const QString& key) {
  const auto it = Looks().constFind(key);
  QPixmap pixmap(kSize, kSize);
  // A new pixmap holds undefined pixels, so it is cleared before the unknown-key return as well as
  // before painting.
  pixmap.fill(Qt::transparent);
  if (it == Looks().constEnd()) return QIcon(pixmap);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  DrawShape(p, it.value());
  const QString mark = QString::fromUtf16(it.value().mark);
  if (!mark.isEmpty()) {
    QFont font = p.font();
    // Two characters such as "Шп" get 7 pixels to fit the width, a single one gets 9.
    font.setPixelSize(mark.size() > 1 ? 7 : 9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x20, 0x20, 0x20));
    // The rectangle starts at y = 1, which puts the centred text one pixel below the middle.
    p.drawText(QRect(0, 1, kSize, kSize), Qt::AlignCenter, mark);
  }
  // Painting ends before the icon takes the pixmap, which should not be copied while a painter is
  // active on it.
  p.end();
  return QIcon(pixmap);
}

}  // namespace picker
