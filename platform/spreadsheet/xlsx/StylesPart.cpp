#include "platform/spreadsheet/xlsx/StylesPart.h"

#include <QBuffer>
#include <QHash>

#include <map>
#include <optional>

#include "platform/spreadsheet/xlsx/StyleElements.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

constexpr int kFirstCustomNumberFormat = 164;

struct XfRecord {
  int numFmtId = 0;
  int fontId = 0;
  int fillId = 0;
  int borderId = 0;
  AlignmentFormat alignment;
  ProtectionFormat protection;
};

XfRecord readXf(XmlReader& r) {
  XfRecord xf;
  xf.numFmtId = r.intAttr("numFmtId");
  xf.fontId = r.intAttr("fontId");
  xf.fillId = r.intAttr("fillId");
  xf.borderId = r.intAttr("borderId");
  while (r.nextChild()) {
    if (r.is("alignment"))
      xf.alignment = readAlignment(r);
    else if (r.is("protection"))
      xf.protection = readProtection(r);
    r.skip();
  }
  return xf;
}

std::vector<quint32> readPalette(XmlReader& r) {
  std::vector<quint32> palette;
  while (r.nextChild()) {
    if (!r.is("indexedColors")) {
      r.skip();
      continue;
    }
    while (r.nextChild()) {
      if (r.is("rgbColor")) palette.push_back(r.attr("rgb").toUInt(nullptr, 16) & 0xFFFFFFu);
      r.skip();
    }
  }
  return palette;
}

// An indexed colour whose entry the file's palette changed becomes that RGB value; one the
// palette keeps as the default stays indexed (some writers store the whole default palette).
void repaint(Color& c, const std::vector<quint32>& palette) {
  if (c.kind != Color::Kind::Indexed || c.number < 1 || c.number > 56) return;
  const size_t index = static_cast<size_t>(c.number) + 7;
  if (index < palette.size() && palette[index] != paletteRgb(c.number)) {
    const double tint = c.tint;
    c = Color::fromRgb(palette[index]);
    c.tint = tint;
  }
}

template <typename T>
const T& at(const std::vector<T>& list, int index, const T& fallback) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : fallback;
}

// Equal pieces share one entry; the key of a piece is its own XML, written by one writer the
// list keeps for all of its pieces.
template <typename T>
class PieceList {
 public:
  PieceList() { m_device.open(QIODevice::WriteOnly); }

  template <typename F>
  int add(const T& item, F write) {
    m_key.resize(0);
    m_device.seek(0);
    write(m_writer, item);
    m_writer.flush();
    auto it = m_index.find(m_key);
    if (it != m_index.end()) return it.value();
    const int id = static_cast<int>(m_items.size());
    m_items.push_back(item);
    m_index.insert(m_key, id);
    return id;
  }
  const std::vector<T>& items() const { return m_items; }

 private:
  std::vector<T> m_items;
  QHash<QByteArray, int> m_index;
  QByteArray m_key;
  QBuffer m_device{&m_key};
  XmlWriter m_writer{&m_device};
};

void writeFontElement(XmlWriter& w, const FontFormat& f) {
  w.start("font");
  FontDelta d = fullDelta(f);
  // A font's colour is automatic unless it says otherwise.
  if (d.color && d.color->isAutomatic()) d.color.reset();
  writeFont(w, d, "name");
  w.end();
}

void writeGray125(XmlWriter& w) {
  w.start("fill");
  w.start("patternFill");
  w.attr("patternType", "gray125");
  w.end();
  w.end();
}

// A font that names only some of its parts takes the family and size of the workbook's first
// font; everything else it leaves out is off (not bold, automatic colour).
FontFormat fontBase(const FontFormat& first) {
  FontFormat base;
  base.name = first.name;
  base.size = first.size;
  return base;
}

}  // namespace

CellFormat fileDefaultFormat() {
  CellFormat f;
  f.font.name = QStringLiteral("Calibri");
  f.font.size = 11;
  f.font.color = Color::theme(2);  // the theme's text colour, as the Normal style has it
  return f;
}

StylesData readStyles(const QByteArray& xmlData, const QString& partName) {
  XmlReader r(xmlData, partName);
  r.expectRoot("styleSheet");
  std::map<int, QString> numFmts;
  std::vector<FontFormat> fonts;
  std::vector<FillFormat> fills;
  std::vector<std::array<BorderLine, kEdgeCount>> borders;
  std::vector<XfRecord> xfs;
  std::vector<quint32> palette;
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "numFmts") {
      while (r.nextChild()) {
        if (r.is("numFmt")) numFmts[r.intAttr("numFmtId")] = r.attr("formatCode");
        r.skip();
      }
    } else if (n == "fonts") {
      while (r.nextChild()) {
        if (r.is("font"))
          fonts.push_back(
              readFont(r).over(fontBase(fonts.empty() ? fileDefaultFormat().font : fonts.front())));
        else
          r.skip();
      }
    } else if (n == "fills") {
      while (r.nextChild()) {
        if (r.is("fill"))
          fills.push_back(readFill(r));
        else
          r.skip();
      }
    } else if (n == "borders") {
      while (r.nextChild()) {
        if (r.is("border"))
          borders.push_back(readBorder(r));
        else
          r.skip();
      }
    } else if (n == "cellXfs") {
      while (r.nextChild()) {
        if (r.is("xf"))
          xfs.push_back(readXf(r));
        else
          r.skip();
      }
    } else if (n == "colors") {
      palette = readPalette(r);
    } else {
      r.skip();
    }
  }
  r.finish();

  if (!palette.empty()) {
    for (FontFormat& f : fonts) repaint(f.color, palette);
    for (FillFormat& f : fills) {
      repaint(f.color, palette);
      repaint(f.patternColor, palette);
    }
    for (auto& b : borders)
      for (BorderLine& line : b) repaint(line.color, palette);
  }

  StylesData data;
  data.numberNotes = r.numberNotes();
  if (xfs.empty()) xfs.push_back(XfRecord());
  const FontFormat defaultFont = fonts.empty() ? fileDefaultFormat().font : fonts.front();
  const FillFormat noFill;
  const std::array<BorderLine, kEdgeCount> noBorder{};
  data.cellXfs.reserve(xfs.size());
  for (const XfRecord& xf : xfs) {
    CellFormat f;
    f.font = at(fonts, xf.fontId, defaultFont);
    f.fill = at(fills, xf.fillId, noFill);
    f.borders = at(borders, xf.borderId, noBorder);
    f.alignment = xf.alignment;
    f.protection = xf.protection;
    auto custom = numFmts.find(xf.numFmtId);
    if (custom != numFmts.end()) {
      f.numberFormat = custom->second;
    } else {
      const QString builtin = builtinNumberFormat(xf.numFmtId);
      f.numberFormat = builtin.isEmpty() ? QStringLiteral("General") : builtin;
    }
    data.cellXfs.push_back(f);
  }
  return data;
}

QByteArray writeStyles(const std::vector<CellFormat>& formats) {
  PieceList<FontFormat> fonts;
  PieceList<FillFormat> fills;
  PieceList<std::array<BorderLine, kEdgeCount>> borders;
  std::map<QString, int> customFormats;  // code -> id
  std::vector<std::pair<int, QString>> customList;
  struct XfIds {
    int numFmt, font, fill, border;
  };
  std::vector<XfIds> ids;
  ids.reserve(formats.size());

  // The file's first two fills are fixed: none and gray125 (written by hand below).
  fills.add(FillFormat(), writeFill);
  FillFormat gray125;
  gray125.pattern = XlPattern::Gray16;
  fills.add(gray125, writeFill);
  borders.add(std::array<BorderLine, kEdgeCount>{}, writeBorder);

  for (const CellFormat& f : formats) {
    XfIds x{};
    x.font = fonts.add(f.font, writeFontElement);
    x.fill = f.fill.pattern == XlPattern::None ? 0 : fills.add(f.fill, writeFill);
    x.border = borders.add(f.borders, writeBorder);
    x.numFmt = builtinNumberFormatId(f.numberFormat);
    if (x.numFmt < 0) {
      auto it = customFormats.find(f.numberFormat);
      if (it == customFormats.end()) {
        const int id = kFirstCustomNumberFormat + static_cast<int>(customList.size());
        it = customFormats.emplace(f.numberFormat, id).first;
        customList.emplace_back(id, f.numberFormat);
      }
      x.numFmt = it->second;
    }
    ids.push_back(x);
  }

  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.startDocument("styleSheet", ns::kMain);
  if (!customList.empty()) {
    w.start("numFmts");
    w.attr("count", static_cast<int>(customList.size()));
    for (const auto& [id, code] : customList) {
      w.empty("numFmt");
      w.attr("numFmtId", id);
      w.attr("formatCode", code);
    }
    w.end();
  }
  w.start("fonts");
  w.attr("count", static_cast<int>(fonts.items().size()));
  for (const FontFormat& f : fonts.items()) writeFontElement(w, f);
  w.end();
  w.start("fills");
  w.attr("count", static_cast<int>(fills.items().size()));
  for (size_t i = 0; i < fills.items().size(); ++i) {
    if (i == 1)
      writeGray125(w);
    else
      writeFill(w, fills.items()[i]);
  }
  w.end();
  w.start("borders");
  w.attr("count", static_cast<int>(borders.items().size()));
  for (const auto& b : borders.items()) writeBorder(w, b);
  w.end();

  w.start("cellStyleXfs");
  w.attr("count", 1);
  w.empty("xf");
  w.attr("numFmtId", 0);
  w.attr("fontId", 0);
  w.attr("fillId", 0);
  w.attr("borderId", 0);
  w.end();

  w.start("cellXfs");
  w.attr("count", static_cast<int>(formats.size()));
  for (size_t i = 0; i < formats.size(); ++i) {
    const CellFormat& f = formats[i];
    const XfIds& x = ids[i];
    w.start("xf");
    w.attr("numFmtId", x.numFmt);
    w.attr("fontId", x.font);
    w.attr("fillId", x.fill);
    w.attr("borderId", x.border);
    w.attr("xfId", 0);
    if (x.numFmt != 0) w.attr("applyNumberFormat", "1");
    if (x.font != 0) w.attr("applyFont", "1");
    if (x.fill != 0) w.attr("applyFill", "1");
    if (x.border != 0) w.attr("applyBorder", "1");
    if (f.alignment != AlignmentFormat()) w.attr("applyAlignment", "1");
    if (f.protection != ProtectionFormat()) w.attr("applyProtection", "1");
    writeAlignment(w, f.alignment);
    writeProtection(w, f.protection);
    w.end();
  }
  w.end();

  w.start("cellStyles");
  w.attr("count", 1);
  w.empty("cellStyle");
  w.attr("name", "Normal");
  w.attr("xfId", 0);
  w.attr("builtinId", 0);
  w.end();
  w.endDocument();
  return out;
}

}  // namespace xl::xlsx
