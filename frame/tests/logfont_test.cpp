#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "frame/LogFont.h"

namespace {

StdFont Font(const char* name, double size, qint16 charset = 204) {
  StdFont f;
  f.Name = QString::fromUtf8(name);
  f.Size = size;
  f.Charset = charset;
  return f;
}

TEST(CLogFont, NumbersOfTheLogicalFont) {
  struct Case {
    double size;
    int dpi;
    float rotation;
    qint16 charset;
    qint32 height, escapement;
    quint8 charsetOut, precision;
  } cases[] = {
      {9, 96, 0, 204, -12, 0, 204, 0},
      {10, 96, 90, 204, -13, 900, 204, 7},      // 13.33 pixels
      {10, 120, 0, 204, -17, 0, 204, 0},        // 16.67
      {1.125, 96, 0, 204, -2, 0, 204, 0},       // 1.5: a half to even
      {1.875, 96, 0, 204, -2, 0, 204, 0},       // 2.5: a half to even
      {8, 96, 45.5f, 255, -11, 455, 0, 7},      // OEM becomes ANSI when turned
      {8, 96, 360, 255, -11, 3600, 255, 0},     // a whole turn is not turned
      {8, 96, 359.6f, 255, -11, 3596, 255, 0},  // 360 to the nearest degree
      {8, 96, 0.4f, 255, -11, 4, 255, 0},       // 0 to the nearest degree
      {8, 96, -90, 255, -11, -900, 0, 7},
      {8, 96, 0.05f, 204, -11, 0, 204, 0},  // 0.5 tenth: a half to even
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << "pt " << c.dpi << "dpi " << c.rotation << "deg");
    StdFont f = Font("Arial", c.size, c.charset);
    f.Weight = 700;
    f.Italic = true;
    const LogFontData lf = CLogFont::CreateRotatedFont(f, c.rotation, c.dpi);
    EXPECT_EQ(lf.lfHeight, c.height);
    EXPECT_EQ(lf.lfEscapement, c.escapement);
    EXPECT_EQ(lf.lfOrientation, c.escapement);
    EXPECT_EQ(lf.lfCharSet, c.charsetOut);
    EXPECT_EQ(lf.lfOutPrecision, c.precision);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 0);
    EXPECT_EQ(lf.lfClipPrecision, 0);
    EXPECT_EQ(lf.lfQuality, 2);
    EXPECT_EQ(lf.lfPitchAndFamily, 0);
    EXPECT_EQ(lf.lfFaceName, QStringLiteral("Arial"));
  }
  const QString longName(40, u'Ш');
  StdFont f = Font("", 10);
  f.Name = longName;
  EXPECT_EQ(CLogFont::CreateRotatedFont(f, 0, 96).lfFaceName, longName.left(31));
}

TEST(CLogFont, EveryChangeReplacesTheLogicalFont) {
  CLogFont lf;
  EXPECT_FALSE(lf.LogFont().has_value());
  EXPECT_EQ(lf.Handle(), 0);
  EXPECT_EQ(lf.Rotation(), 0.0f);

  lf.Rotation(30);  // no font: nothing to create
  EXPECT_EQ(lf.Handle(), 0);

  StdFont f = Font("Arial", 12);
  lf.LogFont(&f);
  f.Name = QStringLiteral("Changed");  // the object keeps its own copy
  ASSERT_TRUE(lf.LogFont().has_value());
  EXPECT_EQ(lf.LogFont()->Name, QStringLiteral("Arial"));
  const qint32 first = lf.Handle();
  EXPECT_NE(first, 0);
  EXPECT_EQ(lf.Data().lfEscapement, 300);

  lf.Rotation(30);  // the same value changes nothing
  EXPECT_EQ(lf.Handle(), first);
  lf.Rotation(90);
  EXPECT_NE(lf.Handle(), 0);
  EXPECT_NE(lf.Handle(), first);
  EXPECT_EQ(lf.Data().lfEscapement, 900);

  lf.LogFont(nullptr);
  EXPECT_FALSE(lf.LogFont().has_value());
  EXPECT_EQ(lf.Handle(), 0);
  EXPECT_EQ(lf.Rotation(), 90.0f);
}

QRect InkBounds(const QImage& image) {
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) r |= QRect(x, y, 1, 1);
  return r;
}

TEST(CLogFont, QtDrawsTheRotation) {
  StdFont f = Font("DejaVu Sans", 14);
  CLogFont lf;
  lf.LogFont(&f);
  EXPECT_EQ(lf.Font().pixelSize(), -lf.Data().lfHeight);

  QImage flat(300, 300, QImage::Format_RGB32);
  flat.fill(Qt::white);
  {
    QPainter p(&flat);
    lf.Draw(p, QPointF(20, 150), QStringLiteral("Основная надпись"));
  }
  lf.Rotation(90);  // counter-clockwise: the text runs upwards from its point
  QImage turned(300, 300, QImage::Format_RGB32);
  turned.fill(Qt::white);
  {
    QPainter p(&turned);
    lf.Draw(p, QPointF(150, 280), QStringLiteral("Основная надпись"));
  }
  const QRect a = InkBounds(flat), b = InkBounds(turned);
  ASSERT_FALSE(a.isEmpty());
  ASSERT_FALSE(b.isEmpty());
  EXPECT_GT(a.width(), a.height());
  EXPECT_GT(b.height(), b.width());
  EXPECT_LE(b.bottom(), 280);
  EXPECT_GE(b.left(), 150);  // the top of the letters faces left: they stand right of the point
}

}  // namespace
