#include "platform/spreadsheet/xlsx/XmlWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/Error.h"
#include "platform/spreadsheet/xlsx/WriteErrors.h"

namespace xl::xlsx {

namespace {

bool validXmlChar(char16_t u) {
  if (u < 0x20) return u == u'\t' || u == u'\n' || u == u'\r';
  return u != 0xFFFE && u != 0xFFFF;
}

char* put(char* out, const char* text) {
  const size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return out + n;
}

char* putUtf8(char* out, char32_t cp) {
  if (cp < 0x80) {
    *out++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

QString numberText(double value) {
  if (!std::isfinite(value) || value == 0) return QStringLiteral("0");  // -0 too
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return QString::fromLatin1(buf, res.ptr - buf);
}

XmlWriter::XmlWriter(QIODevice* device) : m_device(device) {}

void XmlWriter::grow(qsizetype needed) {
  const qsizetype capacity = std::max({needed, 2 * m_capacity, qsizetype(1024)});
  auto bigger = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(capacity));
  if (m_size > 0) std::memcpy(bigger.get(), m_buf.get(), static_cast<size_t>(m_size));
  m_buf = std::move(bigger);
  m_capacity = capacity;
}

XmlWriter::~XmlWriter() {
  if (m_size > 0 && !m_error) flush();
}

void XmlWriter::declaration() { raw("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"); }

void XmlWriter::startDocument(const char* root, const char* defaultNs) {
  declaration();
  start(root);
  attr("xmlns", defaultNs);
}

void XmlWriter::endDocument() {
  while (!m_open.empty()) end();
  closeStartTag();
  flush();
}

void XmlWriter::closeStartTag() {
  if (!m_tagOpen) return;
  raw(m_emptyOpen ? "/>" : ">");
  m_tagOpen = false;
  m_emptyOpen = false;
}

void XmlWriter::start(const char* name) {
  closeStartTag();
  maybeFlush();
  rawChar('<');
  raw(name);
  m_open.push_back(name);
  m_tagOpen = true;
}

void XmlWriter::empty(const char* name) {
  closeStartTag();
  maybeFlush();
  rawChar('<');
  raw(name);
  m_tagOpen = true;
  m_emptyOpen = true;
}

void XmlWriter::end() {
  if (m_tagOpen && !m_emptyOpen) {
    raw("/>");
    m_tagOpen = false;
  } else {
    closeStartTag();
    raw("</");
    raw(m_open.back());
    rawChar('>');
  }
  m_open.pop_back();
}

void XmlWriter::attr(const char* name, const QString& value) {
  rawChar(' ');
  raw(name);
  raw("=\"");
  escaped(value, true);
  rawChar('"');
}

void XmlWriter::attr(const char* name, const char* value) { attr(name, QString::fromUtf8(value)); }

void XmlWriter::asciiAttr(const char* name, QByteArrayView value) {
  rawChar(' ');
  raw(name);
  raw("=\"");
  raw(value);
  rawChar('"');
}

void XmlWriter::attr(const char* name, int value) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  asciiAttr(name, QByteArrayView(buf, res.ptr - buf));
}

void XmlWriter::attr(const char* name, qint64 value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(value));
  asciiAttr(name, QByteArrayView(buf, res.ptr - buf));
}

void XmlWriter::attr(const char* name, double value) {
  if (!std::isfinite(value) || value == 0) {
    asciiAttr(name, "0");
    return;
  }
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  asciiAttr(name, QByteArrayView(buf, res.ptr - buf));
}

void XmlWriter::characters(QStringView text) {
  closeStartTag();
  escaped(text, false);
  maybeFlush();
}

void XmlWriter::asciiCharacters(QByteArrayView text) {
  closeStartTag();
  raw(text);
  maybeFlush();
}

void XmlWriter::escaped(QStringView text, bool attribute) {
  const qsizetype n = text.size();
  char* const begin = reserve(6 * n);  // the longest form of one UTF-16 unit is "&quot;"
  char* out = begin;
  const char16_t* s = reinterpret_cast<const char16_t*>(text.utf16());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = s[i];
    if (u < 0x80) {
      switch (u) {
        case u'&':
          out = put(out, "&amp;");
          continue;
        case u'<':
          out = put(out, "&lt;");
          continue;
        case u'>':
          out = put(out, "&gt;");
          continue;
        case u'"':
          if (attribute) {
            out = put(out, "&quot;");
            continue;
          }
          break;
        case u'\r':
          out = put(out, "&#13;");
          continue;
        case u'\n':
          if (attribute) {
            out = put(out, "&#10;");
            continue;
          }
          break;
        case u'\t':
          if (attribute) {
            out = put(out, "&#9;");
            continue;
          }
          break;
        default:
          break;
      }
      if (validXmlChar(u))
        *out++ = static_cast<char>(u);
      else
        out = putUtf8(out, 0xFFFD);
      continue;
    }
    if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
      out = putUtf8(out, QChar::surrogateToUcs4(u, s[i + 1]));
      ++i;
      continue;
    }
    out = putUtf8(out, QChar::isSurrogate(u) || !validXmlChar(u) ? char32_t(0xFFFD) : char32_t(u));
  }
  m_size += out - begin;
}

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

void XmlWriter::textElement(const char* name, QStringView text, bool preserveSpace) {
  start(name);
  if (preserveSpace) asciiAttr("xml:space", "preserve");
  characters(text);
  end();
}

void XmlWriter::flush() {
  if (m_size == 0) return;
  if (!m_error && m_device->write(m_buf.get(), m_size) != m_size) m_error = true;
  m_size = 0;
}

void XmlWriter::check(const QString& part) const {
  if (!m_error) return;
  const QString reason = deviceFailure(*m_device);
  throw platform::Error(QStringLiteral("часть %1 не записана: %2")
                            .arg(part, reason.isEmpty() ? QStringLiteral("ошибка записи") : reason));
}

}  // namespace xl::xlsx
