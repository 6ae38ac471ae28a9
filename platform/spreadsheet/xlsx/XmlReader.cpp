/*
 * Walks one XML part forward for the part readers, giving them elements, text and attributes
 * converted to checked values. Control starts at expectRoot and goes on through nextChild; a child
 * is consumed with skip, text or a nested nextChild loop before the next sibling is asked for. The
 * methods share one forward-moving scanner, so a view of a name or an attribute must be used or
 * copied before it moves. Malformed input ends in fail, which throws.
 */
#include "platform/spreadsheet/xlsx/XmlReader.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace xl::xlsx {

namespace {

using Token = XmlScanner::Token;

QByteArrayView trimmed(QByteArrayView v) {
  while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
    v = v.sliced(1);
  while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
    v.chop(1);
  return v;
}

// The limit counts bytes, so a Cyrillic value shows about 30 letters in a message.
QString shown(QByteArrayView v) { return QString::fromUtf8(v.first(qMin<qsizetype>(60, v.size()))); }

}  // namespace

// Tries a plain integer first, then a double without a fraction: for "3.0" from_chars stops at the
// point and the second route gives 3. *out may be written even when the result is false ("3.5"
// leaves 3 there), so use it only after true.
bool parseInt(QByteArrayView text, int* out) {
  text = trimmed(text);
  if (!text.isEmpty() && text.front() == '+') text = text.sliced(1);
  if (text.isEmpty()) return false;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), *out);
  if (res.ec == std::errc() && res.ptr == text.data() + text.size()) return true;
  // Some writers put integral values as "3.0".
  double d = 0;
  // (Range first: converting a number an int cannot hold is undefined.)
  if (parseDouble(text, &d) && d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max() &&
      d == static_cast<double>(static_cast<int>(d))) {
    *out = static_cast<int>(d);
    return true;
  }
  return false;
}

bool parseDouble(QByteArrayView text, double* out) {
  text = trimmed(text);
  // from_chars accepts no leading plus sign.
  if (!text.isEmpty() && text.front() == '+') text = text.sliced(1);
  if (text.isEmpty()) return false;
  const auto res = std::from_chars(text.data(), text.data() + text.size(), *out);
  if (res.ec == std::errc() && res.ptr == text.data() + text.size()) return true;
  // INF, NaN and forms from_chars refuses; the file format has no others.
  bool ok = false;
  *out = text.toByteArray().toDouble(&ok);
  return ok;
}

XmlReader::XmlReader(QIODevice* device, QString part) : m_scanner(device, std::move(part)) {}

XmlReader::XmlReader(const QByteArray& data, QString part) : m_scanner(data, std::move(part)) {}

void XmlReader::expectRoot(const char* rootName) {
  for (;;) {
    const Token t = m_scanner.next();
    if (t == Token::StartElement) break;
    if (t == Token::EndDocument) fail(QStringLiteral("нет корневого элемента"));
  }
  if (m_scanner.localName() != rootName)
    fail(QStringLiteral("корневой элемент <%1> вместо <%2>")
             .arg(shown(m_scanner.localName()), QString::fromLatin1(rootName)));
}

// A child left unread breaks the caller's loop: after an unread <c><v/></c> the next call would
// return v as if it were a sibling, and after an unread <c/> it would meet the end of c and return
// false too early.
bool XmlReader::nextChild() {
  for (;;) {
    switch (m_scanner.next()) {
      case Token::StartElement:
        return true;
      case Token::EndElement:
      case Token::EndDocument:
        return false;
      case Token::Characters:
        break;
    }
  }
}

void XmlReader::skip() {
  // The depth counts the current element itself. Standing in c at depth 3, the end of a nested v
  // brings the depth back to 3 and the loop goes on; the end of c gives 2 and stops it.
  const int depth = m_scanner.depth();
  for (;;) {
    const Token t = m_scanner.next();
    if ((t == Token::EndElement && m_scanner.depth() < depth) || t == Token::EndDocument) return;
  }
}

QByteArrayView XmlReader::textView(QByteArray& buffer) {
  // resize(0) keeps the allocated memory for the next text, which clear() would release.
  buffer.resize(0);
  const int depth = m_scanner.depth();
  for (;;) {
    const Token t = m_scanner.next();
    if (t == Token::Characters) {
      // Text arrives in pieces when a comment, a CDATA section or a child element divides it. Each
      // piece is copied because the scanner's view ends with the next token.
      buffer.append(m_scanner.text());
    } else if ((t == Token::EndElement && m_scanner.depth() < depth) || t == Token::EndDocument) {
      return buffer;
    }
  }
}

QString XmlReader::text() { return QString::fromUtf8(textView(m_textBuffer)); }

bool XmlReader::has(const char* attrName) const {
  for (const XmlScanner::Attribute& a : m_scanner.attributes())
    if (a.qualifiedName == attrName) return true;
  return false;
}

QByteArrayView XmlReader::attrView(const char* attrName) const {
  for (const XmlScanner::Attribute& a : m_scanner.attributes())
    if (a.qualifiedName == attrName) return a.value;
  return {};
}

QString XmlReader::attrNs(const char* localName) const {
  for (const XmlScanner::Attribute& a : m_scanner.attributes())
    if (const QByteArrayView local = XmlScanner::local(a.qualifiedName);
        local == localName && a.qualifiedName.size() > local.size() && !a.qualifiedName.startsWith("xmlns"))
      return QString::fromUtf8(a.value);
  return QString();
}

int XmlReader::intAttr(const char* attrName, int def) const {
  const QByteArrayView v = attrView(attrName);
  // An attribute that is present but empty also gives the default; has() tells the two cases
  // apart.
  if (v.isEmpty()) return def;
  int n = 0;
  if (!parseInt(v, &n))
    fail(QStringLiteral("атрибут %1=\"%2\" не целое число").arg(QString::fromLatin1(attrName), shown(v)));
  return n;
}

double XmlReader::number(QByteArrayView text, const NumberRule& rule, int first, int last) const {
  const auto named = [&] {
    const QString what = QString::fromUtf8(rule.what);
    if (last > 0) return QStringLiteral("%1 %2:%3").arg(what).arg(first).arg(last);
    return first > 0 ? QStringLiteral("%1 %2").arg(what).arg(first) : what;
  };
  double value = 0;
  if (!parseDouble(text, &value)) fail(QStringLiteral("%1 \"%2\" не число").arg(named(), shown(text)));
  // NaN differs from its own floor, so without the isfinite test it would be reported as not whole
  // before checkedNumber sees it.
  if (rule.whole && std::isfinite(value) && value != std::floor(value))
    fail(QStringLiteral("%1 \"%2\" не целое число").arg(named(), shown(text)));
  const std::optional<double> taken = checkedNumber(value, text, rule, m_numberNotes);
  if (!taken) fail(QStringLiteral("%1 \"%2\" %3").arg(named(), shown(text), QString::fromUtf8(rule.invalid)));
  return *taken;
}

double XmlReader::numberAttr(const char* attrName, const NumberRule& rule, double absent) const {
  const QByteArrayView v = attrView(attrName);
  return v.isEmpty() ? absent : number(v, rule);
}

bool XmlReader::boolAttr(const char* attrName, bool def) const {
  const QByteArrayView v = attrView(attrName);
  if (v.isEmpty()) return def;
  return toBool(v, attrName);
}

int XmlReader::toInt(QByteArrayView text, const char* what) const {
  int n = 0;
  if (!parseInt(text, &n))
    fail(QStringLiteral("%1 \"%2\" не целое число").arg(QString::fromUtf8(what), shown(text)));
  return n;
}

bool XmlReader::toBool(QByteArrayView v, const char* what) const {
  v = trimmed(v);
  if (v == "1" || v == "true" || v == "on") return true;
  if (v == "0" || v == "false" || v == "off") return false;
  fail(QStringLiteral("%1=\"%2\" не логическое значение").arg(QString::fromUtf8(what), shown(v)));
}

void XmlReader::finish() {
  // The tokens are dropped, but next() still raises on an unclosed element, a second root or text
  // after the root.
  while (m_scanner.next() != Token::EndDocument) {
  }
}

}  // namespace xl::xlsx
