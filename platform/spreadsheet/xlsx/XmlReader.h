#pragma once
// The reading side every part reader stands on: a QXmlStreamReader over one part of the
// package, with the part's name for messages, attribute conversions in the file format's
// lexical forms, and one way to fail.
//
// Part readers follow one pattern: assert where they are (expect), read the elements they
// know, skip the rest (skip), and raise one error (fail) for anything malformed. Elements are
// matched by local name, so the transitional and the strict namespaces of the format read
// alike; a well-formedness error of the XML itself is raised with its line and column.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamReader>

#include <optional>

#include "platform/core/Error.h"

namespace xl::xlsx {

// A workbook file that cannot be read as one: a damaged archive, a missing part, malformed
// XML or a value out of its range. The text names the part and what is wrong with it; the
// loader adds the file's name.
class FormatError : public platform::Error {
 public:
  using platform::Error::Error;
};

class XmlReader {
 public:
  // Reads from a device the caller keeps open for the reader's life.
  XmlReader(QIODevice* device, QString part);
  XmlReader(const QByteArray& data, QString part);

  const QString& part() const { return m_part; }
  QXmlStreamReader& stream() { return m_xml; }

  // Moves to the document element and checks its local name.
  void expectRoot(QLatin1StringView name);
  // The next child element of the element the reader stands in; false at that element's end.
  bool nextChild();
  // The local name of the element the reader stands on.
  QStringView name() const { return m_xml.name(); }
  bool is(QLatin1StringView localName) const { return m_xml.name() == localName; }
  // Skips the element the reader stands on with everything inside it.
  void skip();
  // The text inside the element the reader stands on (it must hold text only); leaves the
  // reader at the element's end.
  QString text();

  // Attributes of the element the reader stands on, by their name without prefix ("r" of a
  // cell). attrNs finds a namespaced attribute ("r:id") by its local name.
  bool has(QLatin1StringView name) const;
  QStringView attr(QLatin1StringView name) const;
  QString attrString(QLatin1StringView name) const { return attr(name).toString(); }
  QStringView attrNs(QLatin1StringView localName) const;
  // Typed reads; an absent attribute gives the default, a malformed one fails.
  int intAttr(QLatin1StringView name, int def = 0) const;
  double doubleAttr(QLatin1StringView name, double def = 0) const;
  // xsd:boolean: "1"/"true" and "0"/"false"; "on"/"off" as some writers put them.
  bool boolAttr(QLatin1StringView name, bool def = false) const;
  // An element whose presence means true unless its val says otherwise (<b/>, <b val="0"/>).
  bool flagValue() const;

  // Conversions for values read from text content.
  int toInt(QStringView text, const char* what) const;
  double toDouble(QStringView text, const char* what) const;

  // Fails with the well-formedness error when the XML was malformed; call after reading.
  void finish();
  [[noreturn]] void fail(const QString& what) const;

 private:
  void checkXml() const;

  QXmlStreamReader m_xml;
  QString m_part;
};

}  // namespace xl::xlsx
