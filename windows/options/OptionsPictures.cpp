#include "windows/options/OptionsPictures.h"

#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace windows::options {

namespace {

// Drawn on a sheet of 85 x 101 units, scaled to the picture's size.
constexpr double kSheetW = 85, kSheetH = 101;
const QColor kInk(0x20, 0x20, 0x20);

QImage Blank(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

struct Sheet {
  explicit Sheet(QImage& image) : p(&image) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.scale(image.width() / kSheetW, image.height() / kSheetH);
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 0.6));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2, 1, 81, 99));
    p.setBrush(Qt::NoBrush);
  }
  void Pen(double width) { p.setPen(QPen(kInk, width)); }
  QPainter p;
};

}  // namespace

QImage PreviewPicture(const QString& key, QSize size) {
  QImage image = Blank(size);
  Sheet s(image);
  const bool thin = key.startsWith(u"Thin"_s);
  const bool acco = key.contains(u"NoAcco"_s) ? false : key.contains(u"Acco"_s);
  const bool cust = key.contains(u"NoCust"_s) ? false : key.contains(u"Cust"_s);
  const bool list = key.endsWith(u"Zona"_s);
  const bool zone = list && !key.endsWith(u"NoZona"_s);
  const double inner = thin ? 0.5 : 1.2;

  // The frame and the title block's outline.
  const QRectF frame(16, 4, 64, 93);
  const QRectF block(36, 79, 44, 18);
  s.Pen(1.6);
  s.p.drawRect(frame);
  s.p.drawRect(block);
  // The title block's inner lines.
  s.Pen(inner);
  for (double y = block.top() + 3.6; y < block.bottom() - 1; y += 3.6)
    s.p.drawLine(QPointF(block.left(), y), QPointF(block.left() + 18, y));
  for (double x : {block.left() + 5, block.left() + 11, block.left() + 18, block.left() + 33})
    s.p.drawLine(QPointF(x, block.top()), QPointF(x, block.bottom()));
  s.p.drawLine(QPointF(block.left() + 18, block.top() + 9), QPointF(block.right(), block.top() + 9));

  if (acco) {
    // The accounting fields: a column of boxes left of the frame.
    s.Pen(1.2);
    const QRectF strip(9, 47, 7, 50);
    s.p.drawRect(strip);
    s.Pen(0.6);
    for (double y = strip.top() + 10; y < strip.bottom(); y += 10)
      s.p.drawLine(QPointF(strip.left(), y), QPointF(strip.right(), y));
  }
  if (cust) {
    // The customer fields: a row of boxes over the title block.
    s.Pen(1.2);
    const QRectF row(54, 73, 26, 6);
    s.p.drawRect(row);
    s.Pen(0.6);
    s.p.drawLine(QPointF(row.left() + 13, row.top()), QPointF(row.left() + 13, row.bottom()));
  }
  if (list) {
    // The table of the list of elements: zone, designation, name, quantity, remark.
    s.Pen(1.2);
    const QRectF table(16, 4, 64, 12);
    s.p.drawLine(table.bottomLeft(), table.bottomRight());
    QList<double> columns{28, 58, 66};
    if (zone) columns.prepend(20);
    for (double x : columns) s.p.drawLine(QPointF(x, table.top()), QPointF(x, block.top()));
    if (zone) s.p.fillRect(QRectF(16.6, 4.6, 3.4, 11.4), QColor(0x60, 0x90, 0xd0));
  }
  return image;
}

QImage LrPicture(QSize size) {
  QImage image = Blank(size);
  Sheet s(image);
  s.Pen(1.6);
  s.p.drawRect(QRectF(16, 4, 64, 93));
  s.p.drawRect(QRectF(36, 87, 44, 10));
  // The table of the change-registration sheet: a two-line heading and ruled rows.
  s.p.drawLine(QPointF(16, 16), QPointF(80, 16));
  s.Pen(0.5);
  for (double x : {20.0, 28.0, 36.0, 44.0, 52.0, 60.0, 68.0, 74.0})
    s.p.drawLine(QPointF(x, 4), QPointF(x, 87));
  for (double y = 20; y < 87; y += 4) s.p.drawLine(QPointF(16, y), QPointF(80, y));
  return image;
}

}  // namespace windows::options
