#pragma once
// The fonts printed pages draw with, and the glyph facts text layout needs.
//
// A cell's font name maps to a family installed here (printFamily):
//   Arial -> Liberation Sans, Arial Narrow -> Liberation Sans Narrow, Calibri -> Carlito,
//   Times New Roman -> Liberation Serif, Courier New -> Liberation Mono: metric-compatible faces,
//   so text takes on paper the room it takes in the spreadsheet.
//   "GOST type A" -> itself when a font of that name is installed, else Liberation Sans Narrow.
//   No Debian package ships a ГОСТ 2.304 font; of the faces that are there, the narrow sans of
//   Arial Narrow's widths is the nearest to type A in width and look (the documents size "GOST
//   type A" like "Arial Narrow": 12 pt in the side fields, where Arial takes 10).
//   Any other installed family -> itself. A name that is not installed -> Liberation Sans (the
//   engine measures unknown fonts as Arial, so the widths still agree).
// A family without Cyrillic letters is replaced like a missing one, so Cyrillic always renders;
// a character the chosen face lacks (a symbol) is drawn from DejaVu Sans.
//
// Faces are read through QRawFont, so drawing takes glyphs and advances from the font's design,
// unhinted, in the painter's units: a layout made for one device (a PDF file) is the same on
// another (a printer at 1200 dpi, the preview on screen). Needs a QGuiApplication.
//
// PrintFonts owns its faces and their glyph caches; one lives for one export, print run or
// preview (it is not shared between threads).

#include <QHash>
#include <QRawFont>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/spreadsheet/CellFormat.h"

namespace xl::pdf {

// The family installed here that draws a font name (see above).
QString printFamily(const QString& fontName);
// The same rule over another set of installed families: `usable` tells whether a family is
// installed with Cyrillic letters and gives its spelling there.
QString printFamily(const QString& fontName,
                    const std::function<std::optional<QString>(const QString&)>& usable);

// One installed face (family, bold, italic) with its metrics per point of size.
class Face {
 public:
  struct Glyph {
    quint32 index = 0;   // 0: the face has no glyph for the character
    double advance = 0;  // per point of size
  };

  Face(const QString& family, bool bold, bool italic);

  bool isValid() const { return m_unit.isValid(); }
  QString family() const { return m_unit.familyName(); }
  const Glyph& glyph(char32_t ch);
  bool hasGlyph(char32_t ch) { return glyph(ch).index != 0; }
  // The face at a size in points (the painter's units), for drawing.
  const QRawFont& atSize(double points);

  // Per point of size.
  double ascent() const { return m_ascent; }
  double descent() const { return m_descent; }
  double leading() const { return m_leading; }
  double underlinePosition() const { return m_underline; }  // below the baseline
  double lineThickness() const { return m_thickness; }
  double xHeight() const { return m_xHeight; }

 private:
  QRawFont m_unit;  // at kUnitSize
  std::unordered_map<char32_t, Glyph> m_glyphs;
  std::map<double, QRawFont> m_sized;
  double m_ascent = 0, m_descent = 0, m_leading = 0, m_underline = 0, m_thickness = 0, m_xHeight = 0;
};

class PrintFonts {
 public:
  PrintFonts() = default;
  PrintFonts(const PrintFonts&) = delete;
  PrintFonts& operator=(const PrintFonts&) = delete;

  // The face that draws a cell font (its name, bold and italic).
  Face& face(const FontFormat& font);
  // The face that draws characters the cell's face lacks.
  Face& fallback(bool bold, bool italic);

 private:
  Face& load(const QString& family, bool bold, bool italic);

  QHash<QString, QString> m_families;  // font name -> installed family
  Face* m_last = nullptr;
  QString m_lastName;
  bool m_lastBold = false;
  bool m_lastItalic = false;
  std::map<std::tuple<QString, bool, bool>, std::unique_ptr<Face>> m_faces;
};

}  // namespace xl::pdf
