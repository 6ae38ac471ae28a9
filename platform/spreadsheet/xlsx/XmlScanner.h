#pragma once
// A streaming XML tokenizer over UTF-8 bytes, the ground the part readers stand on.
//
// Why our own: the sheet and shared-strings parts of a big workbook are tens of megabytes of
// small elements, and QXmlStreamReader spends about a second and a half on 40 MB before a
// single cell is read (it converts everything to UTF-16 and allocates per token). This
// scanner hands out views into its byte buffer and converts nothing; a reader converts only
// what it keeps.
//
// It reads well-formed XML 1.0 as the file format writes it and rejects what is not
// well-formed (mismatched or unclosed tags, a second root, text outside the root, a bad
// attribute, an unknown entity, a document cut short), each as FormatError naming the part
// and the line. A document type declaration is refused outright (no entity expansion, no
// outside references). Encodings: UTF-8 (with or without its byte order mark) and UTF-16
// with a byte order mark; anything else declared is refused.
//
// Views (names, attributes, text) stay valid until the next call to next().

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <string>
#include <vector>

namespace xl::xlsx {

class XmlScanner {
 public:
  enum class Token { StartElement, EndElement, Characters, EndDocument };

  struct Attribute {
    QByteArrayView qualifiedName;
    QByteArrayView value;  // entities resolved, white space normalised
  };

  // Reads from a device the caller keeps open for the scanner's life.
  XmlScanner(QIODevice* device, QString part);
  XmlScanner(QByteArray data, QString part);

  Token next();
  Token token() const { return m_token; }

  // The element's names (StartElement, EndElement), its attributes (StartElement) and the text
  // (Characters: entities resolved, line ends normalised to "\n").
  QByteArrayView qualifiedName() const { return m_qname; }
  QByteArrayView localName() const { return m_local; }
  const std::vector<Attribute>& attributes() const { return m_attributes; }
  QByteArrayView text() const { return m_text; }
  // Elements open around the current token (the root's start tag is at depth 1).
  int depth() const { return static_cast<int>(m_stack.size()); }

  const QString& part() const { return m_part; }
  // The line (from 1) where the scanner stands.
  qint64 lineNumber() const;
  [[noreturn]] void fail(const QString& what) const;

  // The name after its prefix ("r" of "x:r").
  static QByteArrayView local(QByteArrayView qname);

 private:
  enum class Step { Done, NeedMore };

  bool refill();
  void start();
  Step scanText(qsizetype& p);
  Step scanStartTag(qsizetype& p);
  Step scanEndTag(qsizetype& p);
  Step skipUntil(qsizetype& p, const char* terminator);
  void checkDeclaration(QByteArrayView declaration);
  void checkCharacters(QByteArrayView raw) const;
  void decode(QByteArrayView raw, bool attribute, std::string& out) const;
  qsizetype nameEnd(qsizetype p) const;

  QIODevice* m_device = nullptr;
  QString m_part;
  QByteArray m_buf;
  qsizetype m_pos = 0;  // next byte to scan
  qsizetype m_end = 0;  // end of valid bytes
  bool m_eof = false;
  bool m_started = false;
  bool m_rootSeen = false;
  bool m_pendingEnd = false;  // an empty element's end comes next
  qint64 m_discardedLines = 0;

  Token m_token = Token::EndDocument;
  QByteArrayView m_qname;
  QByteArrayView m_local;
  QByteArrayView m_text;
  std::vector<Attribute> m_attributes;
  struct DecodedValue {
    size_t attribute;
    qsizetype start;  // in m_arena
    qsizetype length;
  };
  std::vector<DecodedValue> m_decodedValues;  // of the element's attributes being read
  std::string m_arena;                        // decoded attribute values
  std::string m_decodedText;
  std::vector<std::string> m_stack;  // qualified names of the open elements
};

}  // namespace xl::xlsx
