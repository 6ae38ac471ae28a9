#pragma once
// The writing side every part writer stands on: a buffered XML writer that turns UTF-16 text
// into escaped UTF-8 straight into its buffer and hands the device big blocks. (QXmlStreamWriter
// converts and writes every attribute on its own; with a zip entry underneath, each write is a
// checksum and compression call, and a sheet of a million cells took seconds.)
//
// Writers name elements and attributes by their qualified text ("r:id", "xdr:pic"); the root
// element declares the prefixes it uses. Element names are string literals (the writer keeps
// the pointers of the open ones). Text and attribute values are escaped; characters XML 1.0
// cannot carry (control characters other than tab and line breaks, lone surrogates, U+FFFE,
// U+FFFF) are written as U+FFFD; writers that must keep them encode them first (the
// "_xHHHH_" form of shared strings and formulas).

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>

#include <cstring>
#include <memory>
#include <vector>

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
  ~XmlWriter();
  XmlWriter(const XmlWriter&) = delete;
  XmlWriter& operator=(const XmlWriter&) = delete;

  // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
  void declaration();
  // The declaration and the root element with its default namespace.
  void startDocument(const char* root, const char* defaultNs);
  // Closes every open element and hands the rest to the device.
  void endDocument();

  void start(const char* name);
  void end();
  // An element without content; attributes may follow until the next element or text.
  void empty(const char* name);

  void attr(const char* name, const QString& value);
  void attr(const char* name, const char* value);
  void attr(const char* name, int value);
  void attr(const char* name, qint64 value);
  void attr(const char* name, double value);
  // A value that is plain ASCII needing no escapes (cell references, numbers made by the caller).
  void asciiAttr(const char* name, QByteArrayView value);
  void boolAttr(const char* name, bool value) { attr(name, value ? "1" : "0"); }

  void characters(QStringView text);
  // Characters that are plain ASCII needing no escapes.
  void asciiCharacters(QByteArrayView text);

  // <name val="value"/>
  void valElement(const char* name, const QString& value);
  void valElement(const char* name, double value);
  void valElement(const char* name, int value);
  // An element holding text; xml:space="preserve" keeps blanks at the ends and line breaks.
  void textElement(const char* name, QStringView text, bool preserveSpace = false);

  // Hands what is buffered to the device.
  void flush();
  bool hasError() const { return m_error; }
  // Throws platform::Error naming the part when the device refused what was written.
  void check(const QString& part) const;

 private:
  void closeStartTag();
  // Room for `n` more bytes at the end of the buffer.
  char* reserve(qsizetype n) {
    if (m_size + n > m_capacity) grow(m_size + n);
    return m_buf.get() + m_size;
  }
  void grow(qsizetype needed);
  void raw(QByteArrayView bytes) {
    std::memcpy(reserve(bytes.size()), bytes.data(), static_cast<size_t>(bytes.size()));
    m_size += bytes.size();
  }
  void rawChar(char c) {
    *reserve(1) = c;
    ++m_size;
  }
  void escaped(QStringView text, bool attribute);
  void maybeFlush() {
    if (m_size >= kFlushAt) flush();
  }

  static constexpr qsizetype kFlushAt = 256 * 1024;

  QIODevice* m_device;
  // Bytes [0, m_size) wait for the device. The buffer grows as it is written (a small part
  // never takes the room of a big one) and is never cleared: only written bytes are read.
  std::unique_ptr<char[]> m_buf;
  qsizetype m_capacity = 0;
  qsizetype m_size = 0;
  std::vector<const char*> m_open;
  bool m_tagOpen = false;    // "<name attr..." written, ">" not yet
  bool m_emptyOpen = false;  // the open tag is an empty element
  bool m_error = false;
};

}  // namespace xl::xlsx
