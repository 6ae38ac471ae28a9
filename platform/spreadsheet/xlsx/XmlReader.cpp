#include "platform/spreadsheet/xlsx/XmlReader.h"

namespace xl::xlsx {

XmlReader::XmlReader(QIODevice* device, QString part) : m_xml(device), m_part(std::move(part)) {}

XmlReader::XmlReader(const QByteArray& data, QString part) : m_xml(data), m_part(std::move(part)) {}

void XmlReader::expectRoot(QLatin1StringView name) {
  if (!m_xml.readNextStartElement()) {
    checkXml();
    fail(QStringLiteral("нет корневого элемента"));
  }
  if (m_xml.name() != name)
    fail(QStringLiteral("корневой элемент %1 вместо %2").arg(m_xml.name().toString(), QString(name)));
}

bool XmlReader::nextChild() {
  const bool more = m_xml.readNextStartElement();
  if (!more) checkXml();
  return more;
}

void XmlReader::skip() {
  m_xml.skipCurrentElement();
  checkXml();
}

QString XmlReader::text() {
  QString t = m_xml.readElementText(QXmlStreamReader::IncludeChildElements);
  checkXml();
  return t;
}

bool XmlReader::has(QLatin1StringView name) const { return m_xml.attributes().hasAttribute(name); }

QStringView XmlReader::attr(QLatin1StringView name) const { return m_xml.attributes().value(name); }

QStringView XmlReader::attrNs(QLatin1StringView localName) const {
  const QXmlStreamAttributes attrs = m_xml.attributes();
  for (const QXmlStreamAttribute& a : attrs)
    if (a.name() == localName && !a.namespaceUri().isEmpty()) return a.value();
  return {};
}

int XmlReader::intAttr(QLatin1StringView name, int def) const {
  const QStringView v = attr(name);
  if (v.isEmpty()) return def;
  bool ok = false;
  const int n = v.toInt(&ok);
  if (ok) return n;
  // Some writers put integral attributes as "3.0".
  const double d = v.toDouble(&ok);
  if (!ok || d != static_cast<int>(d))
    fail(QStringLiteral("атрибут %1=\"%2\" не целое число").arg(QString(name), v.toString()));
  return static_cast<int>(d);
}

double XmlReader::doubleAttr(QLatin1StringView name, double def) const {
  const QStringView v = attr(name);
  if (v.isEmpty()) return def;
  bool ok = false;
  const double d = v.toDouble(&ok);
  if (!ok) fail(QStringLiteral("атрибут %1=\"%2\" не число").arg(QString(name), v.toString()));
  return d;
}

bool XmlReader::boolAttr(QLatin1StringView name, bool def) const {
  const QStringView v = attr(name);
  if (v.isEmpty()) return def;
  if (v == u"1" || v == u"true" || v == u"on") return true;
  if (v == u"0" || v == u"false" || v == u"off") return false;
  fail(QStringLiteral("атрибут %1=\"%2\" не логическое значение").arg(QString(name), v.toString()));
}

bool XmlReader::flagValue() const { return boolAttr(QLatin1StringView("val"), true); }

int XmlReader::toInt(QStringView text, const char* what) const {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  if (!ok) fail(QStringLiteral("%1 \"%2\" не целое число").arg(QString::fromUtf8(what), text.toString()));
  return n;
}

double XmlReader::toDouble(QStringView text, const char* what) const {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  if (!ok) fail(QStringLiteral("%1 \"%2\" не число").arg(QString::fromUtf8(what), text.toString()));
  return d;
}

void XmlReader::finish() {
  while (!m_xml.atEnd() && !m_xml.hasError()) m_xml.readNext();
  checkXml();
}

void XmlReader::checkXml() const {
  if (!m_xml.hasError()) return;
  fail(QStringLiteral("ошибка XML в строке %1, позиция %2: %3")
           .arg(m_xml.lineNumber())
           .arg(m_xml.columnNumber())
           .arg(m_xml.errorString()));
}

void XmlReader::fail(const QString& what) const {
  throw FormatError(QStringLiteral("часть %1: %2").arg(m_part, what));
}

}  // namespace xl::xlsx
