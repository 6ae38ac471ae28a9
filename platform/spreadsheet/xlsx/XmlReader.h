#pragma once
// The reading side every part reader stands on: an XmlScanner over one part of the package,
// with the part's name for messages, attribute conversions in the file format's lexical forms,
// and one way to fail.
//
// Part readers follow one pattern: assert where they are (expectRoot, is), read the elements
// they know, skip the rest (skip), and raise one error (fail) for anything malformed; the
// message names the part and the line. Elements and attributes are matched by local name, so
// the transitional and the strict namespaces of the format read alike; a namespaced attribute
// ("r:id") is found with attrNs.
//
// Names and attribute values come as UTF-8 views (valid until the reader moves on) or as
// QString where a reader keeps them.

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cstring>

#include "platform/spreadsheet/xlsx/FileNumbers.h"
#include "platform/spreadsheet/xlsx/FormatError.h"
#include "platform/spreadsheet/xlsx/XmlScanner.h"

namespace xl::xlsx {

// Whether a name or value read is the literal: the length is known when compiling, so the test
// is a length check and a few bytes (a big sheet asks it several times per cell).
template <size_t N>
bool equals(QByteArrayView text, const char (&literal)[N]) {
  return text.size() == static_cast<qsizetype>(N - 1) && std::memcmp(text.data(), literal, N - 1) == 0;
}

class XmlReader {
 public:
  // Reads from a device the caller keeps open for the reader's life.
  XmlReader(QIODevice* device, QString part);
  XmlReader(const QByteArray& data, QString part);

  const QString& part() const { return m_scanner.part(); }
  XmlScanner& scanner() { return m_scanner; }

  // Moves to the document element and checks its local name.
  void expectRoot(const char* name);
  // The next child element of the element the reader stands in; false at that element's end.
  // A caller reads or skips each child it is given.
  bool nextChild();
  // The local name of the element the reader stands on.
  QByteArrayView name() const { return m_scanner.localName(); }
  template <size_t N>
  bool is(const char (&localName)[N]) const {
    return equals(m_scanner.localName(), localName);
  }
  // Skips the element the reader stands on with everything inside it.
  void skip();
  // The text inside the element the reader stands on (the text of child elements included);
  // leaves the reader at the element's end. textView gives it as UTF-8 in `buffer`.
  QString text();
  QByteArrayView textView(QByteArray& buffer);
  QByteArrayView textView() { return textView(m_textBuffer); }

  // Attributes of the element the reader stands on, by their name without prefix.
  bool has(const char* name) const;
  QByteArrayView attrView(const char* name) const;  // empty when absent
  QString attr(const char* name) const { return QString::fromUtf8(attrView(name)); }
  // A namespaced attribute ("r:id", "r:embed") by its local name.
  QString attrNs(const char* localName) const;
  // Typed reads; an absent attribute gives the default, a malformed one fails. Numbers of sizes,
  // places and looks are read by number() and numberAttr() below, each under its rule.
  int intAttr(const char* name, int def = 0) const;
  // xsd:boolean: "1"/"true" and "0"/"false"; "on"/"off" as some writers put them.
  bool boolAttr(const char* name, bool def = false) const;
  // An element whose presence means true unless its val says otherwise (<b/>, <b val="0"/>).
  bool flagValue() const { return boolAttr("val", true); }

  // A number of the file under the rule of its attribute (FileNumbers.h): refused, naming it, when
  // it is not a finite number or lies below what the rule allows at all; else brought within the
  // rule's bounds, noted in numberNotes(). Its place in the sheet, where the part's line does not
  // tell it, follows the rule's name in a refusal: a row ("высота строки 5", `first`) or columns
  // ("ширина столбцов 2:4", `first` and `last`). An absent attribute gives `absent` unchecked.
  double number(QByteArrayView text, const NumberRule& rule, int first = 0, int last = 0) const;
  double numberAttr(const char* name, const NumberRule& rule, double absent) const;
  // The numbers of the part brought within their bounds so far.
  const NumberNotes& numberNotes() const { return m_numberNotes; }

  // Conversions of text content and attribute values; `what` names the value in the message.
  int toInt(QByteArrayView text, const char* what) const;
  bool toBool(QByteArrayView text, const char* what) const;

  // Reads to the end of the document (the scanner checks it is well formed).
  void finish();
  [[noreturn]] void fail(const QString& what) const { m_scanner.fail(what); }

 private:
  XmlScanner m_scanner;
  QByteArray m_textBuffer;
  mutable NumberNotes m_numberNotes;
};

// Number conversions of the file's lexical forms (no locale, no blanks); false when malformed.
bool parseInt(QByteArrayView text, int* out);
bool parseDouble(QByteArrayView text, double* out);

}  // namespace xl::xlsx
