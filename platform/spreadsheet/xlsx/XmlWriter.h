#pragma once
// The writing side every part writer stands on: a QXmlStreamWriter with the file format's
// lexical forms for numbers and booleans. Writers name elements and attributes by their
// qualified text ("r:id"); the root element declares the prefixes it uses.

#include <QIODevice>
#include <QString>
#include <QXmlStreamWriter>

namespace xl::xlsx {

// Namespaces of the transitional format, as our writers declare them.
namespace ns {
inline constexpr char kMain[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr char kRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kPackageRel[] = "http://schemas.openxmlformats.org/package/2006/relationships";
inline constexpr char kContentTypes[] = "http://schemas.openxmlformats.org/package/2006/content-types";
inline constexpr char kDrawing[] = "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing";
inline constexpr char kDrawingMain[] = "http://schemas.openxmlformats.org/drawingml/2006/main";
}  // namespace ns

// The shortest text that reads back as the same double ("0.1", "1e+20", "-3").
QString numberText(double value);

class XmlWriter {
 public:
  explicit XmlWriter(QIODevice* device);

  QXmlStreamWriter& stream() { return m_xml; }

  // The XML declaration and the root element with its default namespace.
  void startDocument(const char* root, const char* defaultNs);
  void endDocument();

  void start(const char* name) { m_xml.writeStartElement(QLatin1StringView(name)); }
  void end() { m_xml.writeEndElement(); }
  void empty(const char* name) { m_xml.writeEmptyElement(QLatin1StringView(name)); }

  void attr(const char* name, const QString& value) { m_xml.writeAttribute(QLatin1StringView(name), value); }
  void attr(const char* name, const char* value) {
    m_xml.writeAttribute(QLatin1StringView(name), QLatin1StringView(value));
  }
  void attr(const char* name, int value) {
    m_xml.writeAttribute(QLatin1StringView(name), QString::number(value));
  }
  void attr(const char* name, qint64 value) {
    m_xml.writeAttribute(QLatin1StringView(name), QString::number(value));
  }
  void attr(const char* name, double value) {
    m_xml.writeAttribute(QLatin1StringView(name), numberText(value));
  }
  void boolAttr(const char* name, bool value) { attr(name, value ? "1" : "0"); }

  // <name val="value"/>
  void valElement(const char* name, const QString& value);
  void valElement(const char* name, double value);
  void valElement(const char* name, int value);

  // An element holding text; xml:space="preserve" keeps blanks at the ends and line breaks.
  void textElement(const char* name, const QString& text, bool preserveSpace = false);

  // Fails when the device refused what was written.
  void check(const QString& part) const;

 private:
  QXmlStreamWriter m_xml;
};

}  // namespace xl::xlsx
