#include "platform/spreadsheet/xlsx/XmlWriter.h"

#include <charconv>
#include <cmath>

#include "platform/core/Error.h"

namespace xl::xlsx {

QString numberText(double value) {
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == 0) return QStringLiteral("0");  // -0 too
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return QString::fromLatin1(buf, res.ptr - buf);
}

XmlWriter::XmlWriter(QIODevice* device) : m_xml(device) {}

void XmlWriter::startDocument(const char* root, const char* defaultNs) {
  m_xml.writeStartDocument(QStringLiteral("1.0"), true);
  m_xml.writeStartElement(QLatin1StringView(root));
  m_xml.writeAttribute(QStringLiteral("xmlns"), QLatin1StringView(defaultNs));
}

void XmlWriter::endDocument() { m_xml.writeEndDocument(); }

void XmlWriter::valElement(const char* name, const QString& value) {
  empty(name);
  attr("val", value);
}

void XmlWriter::valElement(const char* name, double value) {
  empty(name);
  attr("val", value);
}

void XmlWriter::valElement(const char* name, int value) {
  empty(name);
  attr("val", value);
}

void XmlWriter::textElement(const char* name, const QString& text, bool preserveSpace) {
  start(name);
  if (preserveSpace) attr("xml:space", "preserve");
  m_xml.writeCharacters(text);
  end();
}

void XmlWriter::check(const QString& part) const {
  if (m_xml.hasError()) {
    QIODevice* d = m_xml.device();
    throw platform::Error(QStringLiteral("часть %1 не записана: %2")
                              .arg(part, d && !d->errorString().isEmpty() ? d->errorString()
                                                                          : QStringLiteral("ошибка записи")));
  }
}

}  // namespace xl::xlsx
