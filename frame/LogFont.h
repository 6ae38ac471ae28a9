#pragma once
// CLogFont: a font description of the window toolkit turned into a logical font drawn at an
// angle, for text painted rotated on a window's drawing surface.
//
// The object keeps a copy of the font (none at first), the rotation in degrees (0 at first,
// counter-clockwise) and the logical font created from both, with its handle (0 while there is
// none). Every change of the kept font or of the rotation replaces the logical font; it goes
// with the object. Qt draws the rotation (Draw); the numbers of the logical font are those a
// GDI font of the same description gets (CreateRotatedFont).

#include <QFont>
#include <QString>

#include <optional>

class QPainter;
class QPointF;

// A standard font object: the fields the logical font takes over.
struct StdFont {
  QString Name;
  double Size = 0;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool Strikethrough = false;
  qint16 Weight = 400;  // 100 to 900, 400 normal, 700 bold
  qint16 Charset = 0;   // 0 ANSI, 204 Russian, 255 OEM

  static StdFont FromQFont(const QFont& font);
};

// The numbers of a GDI LOGFONT.
struct LogFontData {
  qint32 lfHeight = 0;  // negative: the character height in pixels
  qint32 lfWidth = 0;
  qint32 lfEscapement = 0;  // tenths of a degree
  qint32 lfOrientation = 0;
  qint32 lfWeight = 0;
  quint8 lfItalic = 0;
  quint8 lfUnderline = 0;
  quint8 lfStrikeOut = 0;
  quint8 lfCharSet = 0;
  quint8 lfOutPrecision = 0;
  quint8 lfClipPrecision = 0;
  quint8 lfQuality = 0;
  quint8 lfPitchAndFamily = 0;
  QString lfFaceName;  // at most 31 characters

  bool operator==(const LogFontData&) const = default;
};

class CLogFont {
 public:
  CLogFont() = default;
  ~CLogFont();  // Class_Terminate
  CLogFont(const CLogFont&) = delete;
  CLogFont& operator=(const CLogFont&) = delete;

  // Deletes the current logical font; with no font (nullptr) the kept copy becomes none and
  // nothing else happens, otherwise the kept copy takes over the font's fields and a new logical
  // font is created.
  void LogFont(const StdFont* NewFont);
  const std::optional<StdFont>& LogFont() const { return m_font; }

  // A value equal to the current rotation changes nothing; otherwise the rotation is stored and
  // the logical font is created anew (when a font is kept).
  void Rotation(float NewVal);
  float Rotation() const { return m_rotation; }

  // The handle of the logical font; 0 when there is none.
  qint32 Handle() const { return m_handle; }
  // The numbers of the current logical font (meaningful while Handle() is not 0).
  const LogFontData& Data() const { return m_data; }
  // The logical font as a Qt font (pixel size, weight, italic, underline, strike-out, family).
  QFont Font() const;
  // Paints `text` with its top left corner at `at`, turned by the rotation; nothing without a
  // logical font.
  void Draw(QPainter& painter, const QPointF& at, const QString& text) const;

  // The LOGFONT of a font at a rotation on a device of `dpi` dots per inch (vertically):
  // height = -(size * dpi / 72) and escapement = orientation = rotation * 10, both to the nearest
  // whole number (a half to even); the OEM character set (255) becomes ANSI (0) and the output
  // precision "TrueType only" (7) when the rotation, to the nearest whole degree, is not a
  // multiple of 360; proof quality (2); the face name cut to 31 characters.
  static LogFontData CreateRotatedFont(const StdFont& font, float rotation, int dpi);

 private:
  void DeleteFont();
  void CreateFont();

  std::optional<StdFont> m_font;
  float m_rotation = 0;
  qint32 m_handle = 0;
  LogFontData m_data;
};
