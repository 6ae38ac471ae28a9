#include "platform/spreadsheet/pdf/PrintFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

#include "platform/core/Error.h"
#include "platform/spreadsheet/FontMetrics.h"

namespace xl::pdf {

namespace {

constexpr double kUnitSize = 1000;  // faces are measured at this size and scaled per point

// No Debian package ships a ГОСТ 2.304 font; the documents size "GOST type A" like Arial Narrow.
constexpr char16_t kGost[] = u"GOST type A";
constexpr char16_t kGostStandIn[] = u"Liberation Sans Narrow";

const char16_t* const kLastResorts[] = {u"Liberation Sans", u"DejaVu Sans"};

// Installed families with Cyrillic letters, keyed by their case-folded name; read once the font
// database can be asked (it needs the window system's application object).
const QHash<QString, QString>& cyrillicFamilies() {
  static QHash<QString, QString> families;
  static bool read = false;
  if (!read && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    for (const QString& family : QFontDatabase::families(QFontDatabase::Cyrillic))
      families.insert(family.toCaseFolded(), family);
    read = true;
  }
  return families;
}

}  // namespace

QString printFamily(const QString& fontName,
                    const std::function<std::optional<QString>(const QString&)>& usable) {
  const QString name = fontName.trimmed();
  if (const auto installed = usable(name)) return *installed;
  // The metric-compatible face the engine measures the font with (FontMetrics.h).
  const QString standIn = name.compare(QString::fromUtf16(kGost), Qt::CaseInsensitive) == 0
                              ? QString::fromUtf16(kGostStandIn)
                              : substituteFamily(name);
  if (standIn != name)
    if (const auto installed = usable(standIn)) return *installed;
  for (const char16_t* family : kLastResorts)
    if (const auto installed = usable(QString::fromUtf16(family))) return *installed;
  return QString::fromUtf16(kLastResorts[0]);
}

QString printFamily(const QString& fontName) {
  return printFamily(fontName, [](const QString& family) -> std::optional<QString> {
    const auto& families = cyrillicFamilies();
    auto it = families.constFind(family.toCaseFolded());
    if (it == families.constEnd()) return std::nullopt;
    return *it;
  });
}

Face::Face(const QString& family, bool bold, bool italic) {
  QFont font(family);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setPixelSize(static_cast<int>(kUnitSize));
  m_unit = QRawFont::fromFont(font);
  if (!m_unit.isValid()) return;
  m_unit.setPixelSize(kUnitSize);
  m_ascent = m_unit.ascent() / kUnitSize;
  m_descent = m_unit.descent() / kUnitSize;
  m_leading = m_unit.leading() / kUnitSize;
  m_underline = m_unit.underlinePosition() / kUnitSize;
  m_thickness = m_unit.lineThickness() / kUnitSize;
  m_xHeight = m_unit.xHeight() / kUnitSize;
}

const Face::Glyph& Face::glyph(char32_t ch) {
  auto it = m_glyphs.find(ch);
  if (it != m_glyphs.end()) return it->second;
  Glyph g;
  const QString text = QString::fromUcs4(&ch, 1);
  quint32 index = 0;
  int count = 1;
  if (m_unit.glyphIndexesForChars(text.constData(), static_cast<int>(text.size()), &index, &count) &&
      count == 1) {
    g.index = index;
    QPointF advance;
    if (index != 0 && m_unit.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics))
      g.advance = advance.x() / kUnitSize;
  }
  return m_glyphs.emplace(ch, g).first->second;
}

const QRawFont& Face::atSize(double points) {
  auto it = m_sized.find(points);
  if (it != m_sized.end()) return it->second;
  QRawFont sized = m_unit;
  sized.setPixelSize(points);
  return m_sized.emplace(points, std::move(sized)).first->second;
}

Face& PrintFonts::load(const QString& family, bool bold, bool italic) {
  auto key = std::make_tuple(family, bold, italic);
  auto it = m_faces.find(key);
  if (it != m_faces.end()) return *it->second;
  auto face = std::make_unique<Face>(family, bold, italic);
  if (!face->isValid())
    throw platform::Error(QStringLiteral("Шрифт \"%1\" не удаётся загрузить для печати").arg(family), 1004);
  return *m_faces.emplace(key, std::move(face)).first->second;
}

Face& PrintFonts::face(const FontFormat& font) {
  // Cells of a page mostly share one font: the last answer is kept at hand.
  if (m_last && font.bold == m_lastBold && font.italic == m_lastItalic && font.name == m_lastName)
    return *m_last;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw platform::Error(QStringLiteral("Печать недоступна без графической подсистемы"), 1004);
  auto it = m_families.constFind(font.name);
  if (it == m_families.constEnd()) it = m_families.insert(font.name, printFamily(font.name));
  m_last = &load(*it, font.bold, font.italic);
  m_lastName = font.name;
  m_lastBold = font.bold;
  m_lastItalic = font.italic;
  return *m_last;
}

Face& PrintFonts::fallback(bool bold, bool italic) {
  return load(QString::fromUtf16(kLastResorts[1]), bold, italic);
}

}  // namespace xl::pdf
