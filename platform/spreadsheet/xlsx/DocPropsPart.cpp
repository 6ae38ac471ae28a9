#include "platform/spreadsheet/xlsx/DocPropsPart.h"

#include <QBuffer>
#include <QTimeZone>

#include "platform/spreadsheet/xlsx/XmlReader.h"
#include "platform/spreadsheet/xlsx/XmlWriter.h"

namespace xl::xlsx {

namespace {

constexpr char kCoreNs[] = "http://schemas.openxmlformats.org/package/2006/metadata/core-properties";
constexpr char kDcNs[] = "http://purl.org/dc/elements/1.1/";
constexpr char kDcTermsNs[] = "http://purl.org/dc/terms/";
constexpr char kDcmiTypeNs[] = "http://purl.org/dc/dcmitype/";
constexpr char kXsiNs[] = "http://www.w3.org/2001/XMLSchema-instance";
constexpr char kExtendedNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
constexpr char kVtNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";

QDateTime parseDate(const QString& text) {
  QDateTime dt = QDateTime::fromString(text.trimmed(), Qt::ISODateWithMs);
  if (!dt.isValid()) return dt;
  return dt.toUTC();
}

void writeTextElement(XmlWriter& w, const char* element, const QString& text) {
  if (text.isEmpty()) return;
  w.textElement(element, text);
}

void writeDate(XmlWriter& w, const char* element, const QDateTime& dt) {
  if (!dt.isValid()) return;
  w.start(element);
  w.attr("xsi:type", "dcterms:W3CDTF");
  w.characters(w3cdtf(dt));
  w.end();
}

}  // namespace

QString w3cdtf(const QDateTime& utc) {
  return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

CoreProperties readCoreProperties(const QByteArray& xml, const QString& partName) {
  CoreProperties p;
  XmlReader r(xml, partName);
  r.expectRoot("coreProperties");
  while (r.nextChild()) {
    const auto n = r.name();
    if (n == "title")
      p.title = r.text();
    else if (n == "subject")
      p.subject = r.text();
    else if (n == "creator")
      p.creator = r.text();
    else if (n == "keywords")
      p.keywords = r.text();
    else if (n == "description")
      p.description = r.text();
    else if (n == "lastModifiedBy")
      p.lastModifiedBy = r.text();
    else if (n == "created")
      p.created = parseDate(r.text());
    else if (n == "modified")
      p.modified = parseDate(r.text());
    else
      r.skip();
  }
  r.finish();
  return p;
}

QByteArray writeCoreProperties(const CoreProperties& p) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.declaration();
  w.start("cp:coreProperties");
  w.attr("xmlns:cp", kCoreNs);
  w.attr("xmlns:dc", kDcNs);
  w.attr("xmlns:dcterms", kDcTermsNs);
  w.attr("xmlns:dcmitype", kDcmiTypeNs);
  w.attr("xmlns:xsi", kXsiNs);
  writeTextElement(w, "dc:title", p.title);
  writeTextElement(w, "dc:subject", p.subject);
  writeTextElement(w, "dc:creator", p.creator);
  writeTextElement(w, "cp:keywords", p.keywords);
  writeTextElement(w, "dc:description", p.description);
  writeTextElement(w, "cp:lastModifiedBy", p.lastModifiedBy);
  writeDate(w, "dcterms:created", p.created);
  writeDate(w, "dcterms:modified", p.modified);
  w.endDocument();
  return out;
}

QByteArray writeAppProperties(const QString& application) {
  QByteArray out;
  QBuffer buffer(&out);
  buffer.open(QIODevice::WriteOnly);
  XmlWriter w(&buffer);
  w.startDocument("Properties", kExtendedNs);
  w.attr("xmlns:vt", kVtNs);
  w.textElement("Application", application);
  w.endDocument();
  return out;
}

}  // namespace xl::xlsx
