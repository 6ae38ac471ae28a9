#include "frame/LogFont.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "frame/vb/Number.h"

namespace {

constexpr quint8 kOemCharset = 255;
constexpr quint8 kAnsiCharset = 0;
constexpr quint8 kOutTrueTypeOnly = 7;
constexpr quint8 kOutDefault = 0;
constexpr quint8 kProofQuality = 2;

// The vertical resolution of the screen; 96 where there is none.
int ScreenDpiY() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 96;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int dpi = screen ? qRound(screen->logicalDotsPerInchY()) : 0;
  return dpi > 0 ? dpi : 96;
}

// Handles of the logical fonts: distinct while the run lasts.
qint32 NextHandle() {
  static qint32 last = 0;
  if (++last <= 0) last = 1;
  return last;
}

}  // namespace

StdFont StdFont::FromQFont(const QFont& font) {
  StdFont f;
  f.Name = font.family();
  f.Size = font.pointSizeF() > 0 ? font.pointSizeF() : 0;
  f.Bold = font.bold();
  f.Italic = font.italic();
  f.Underline = font.underline();
  f.Strikethrough = font.strikeOut();
  f.Weight = static_cast<qint16>(font.weight());
  return f;
}

CLogFont::~CLogFont() {
  DeleteFont();
  m_font.reset();
}

void CLogFont::LogFont(const StdFont* NewFont) {
  DeleteFont();
  if (!NewFont) {
    m_font.reset();
    return;
  }
  m_font = *NewFont;
  CreateFont();
}

void CLogFont::Rotation(float NewVal) {
  if (NewVal == m_rotation) return;
  m_rotation = NewVal;
  DeleteFont();
  if (m_font) CreateFont();
}

void CLogFont::DeleteFont() {
  m_handle = 0;
  m_data = LogFontData{};
}

void CLogFont::CreateFont() {
  m_data = CreateRotatedFont(*m_font, m_rotation, ScreenDpiY());
  m_handle = NextHandle();
}

LogFontData CLogFont::CreateRotatedFont(const StdFont& font, float rotation, int dpi) {
  LogFontData lf;
  lf.lfHeight = -vb::CLng(font.Size * dpi / 72.0);
  lf.lfWidth = 0;
  // Single precision, as the rotation is held: 0.05 degrees gives 0.5 tenths, rounded to 0.
  const float tenths = rotation * 10.0f;
  lf.lfEscapement = vb::CLng(static_cast<double>(tenths));
  lf.lfOrientation = lf.lfEscapement;
  lf.lfWeight = font.Weight;
  lf.lfItalic = font.Italic ? 1 : 0;
  lf.lfUnderline = font.Underline ? 1 : 0;
  lf.lfStrikeOut = font.Strikethrough ? 1 : 0;
  const bool turned = vb::CLng(static_cast<double>(rotation)) % 360 != 0;
  lf.lfCharSet = static_cast<quint8>(font.Charset);
  if (turned && lf.lfCharSet == kOemCharset) lf.lfCharSet = kAnsiCharset;
  lf.lfOutPrecision = turned ? kOutTrueTypeOnly : kOutDefault;
  lf.lfClipPrecision = 0;
  lf.lfQuality = kProofQuality;
  lf.lfPitchAndFamily = 0;
  lf.lfFaceName = font.Name.left(31);
  return lf;
}

QFont CLogFont::Font() const {
  QFont f(m_data.lfFaceName);
  if (m_data.lfHeight != 0) f.setPixelSize(qAbs(m_data.lfHeight));
  f.setWeight(static_cast<QFont::Weight>(qBound(1, m_data.lfWeight > 0 ? m_data.lfWeight : 400, 1000)));
  f.setItalic(m_data.lfItalic != 0);
  f.setUnderline(m_data.lfUnderline != 0);
  f.setStrikeOut(m_data.lfStrikeOut != 0);
  return f;
}

void CLogFont::Draw(QPainter& painter, const QPointF& at, const QString& text) const {
  if (m_handle == 0) return;
  painter.save();
  painter.translate(at);
  // Tenths of a degree counter-clockwise; Qt turns clockwise on a surface whose y grows down.
  painter.rotate(-m_data.lfEscapement / 10.0);
  const QFont font = Font();
  painter.setFont(font);
  painter.drawText(QPointF(0, QFontMetricsF(font, painter.device()).ascent()), text);
  painter.restore();
}
