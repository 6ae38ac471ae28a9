/*
 * Cuts one XML part into start tags, end tags and character data, from a device through a growing
 * buffer or from bytes in memory. next() drives it: it picks a scan function by the bytes at m_pos
 * and moves m_pos on once the markup is complete. A scan that runs out of bytes answers NeedMore,
 * and after refill() it starts again from the beginning of that token. Names, text and attribute
 * values are views into the scanner's buffers, so use or copy them before calling next() again.
 * The stack of open names checks nesting.
 */
#include "platform/spreadsheet/xlsx/XmlScanner.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/spreadsheet/xlsx/FormatError.h"

namespace xl::xlsx {

namespace {

constexpr qsizetype kChunk = 256 * 1024;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// What each byte is to the scanner, looked up once per byte of names and attribute values.
enum ByteClass : unsigned char {
  kNameStart = 1,
  kNameChar = 2,
  kValueStop = 4,  // ends an attribute value or makes it need decoding: quotes, <, &, tab, line ends
};

constexpr std::array<unsigned char, 256> byteClasses() {
  std::array<unsigned char, 256> t{};
  for (int c = 0; c < 256; ++c) {
    // Bytes from 0x80 up are parts of multi-byte UTF-8 characters; taking them as name bytes lets
    // non-Latin names through without decoding. The colon counts too, so a prefixed name stays in
    // one piece.
    const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
    if (start) t[c] |= kNameStart | kNameChar;
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') t[c] |= kNameChar;
  }
  for (unsigned char c : {'"', '\'', '<', '&', '\t', '\n', '\r'}) t[c] |= kValueStop;
  return t;
}
constexpr std::array<unsigned char, 256> kByteClass = byteClasses();

bool isNameStart(char ch) { return kByteClass[static_cast<unsigned char>(ch)] & kNameStart; }
bool isNameChar(char ch) { return kByteClass[static_cast<unsigned char>(ch)] & kNameChar; }

// Expects a valid code point; decode() has refused surrogates and values above 0x10FFFF before
// calling. U+0416 takes the two-byte branch: 0x416 >> 6 is 0x10, giving 0xD0, and the low six bits
// 0x16 give 0x96.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

QString shownBytes(QByteArrayView bytes) {
  return QString::fromUtf8(bytes.first(qMin<qsizetype>(40, bytes.size())));
}

}  // namespace

XmlScanner::XmlScanner(QIODevice* device, QString part) : m_device(device), m_part(std::move(part)) {
  m_buf.resize(kChunk);
}

XmlScanner::XmlScanner(QByteArray data, QString part) : m_part(std::move(part)), m_buf(std::move(data)) {
  m_end = m_buf.size();
  // With all the data present, m_eof makes refill() refuse at once, and a NeedMore on markup then
  // means a truncated document.
  m_eof = true;
}

qint64 XmlScanner::lineNumber() const {
  // During a scan m_pos still stands at the start of the token, so an error names the line where
  // the token begins, not where the scan stopped. With 10 lines discarded and 2 line feeds before
  // m_pos the result is 13.
  return m_discardedLines + std::count(m_buf.constData(), m_buf.constData() + m_pos, '\n') + 1;
}

void XmlScanner::fail(const QString& what) const {
  // The message text is inserted last, so a "%1" quoted from the file is not taken for a
  // placeholder.
  throw FormatError(QStringLiteral("часть %1, строка %2: %3").arg(m_part).arg(lineNumber()).arg(what));
}

bool XmlScanner::refill() {
  if (m_eof || !m_device) return false;
  // The unread bytes move to the front to make room, and the line feeds in the dropped part are
  // counted before they are overwritten. This, like the resize below, invalidates views into
  // m_buf, so a scan must not carry one across a refill.
  if (m_pos > 0) {
    m_discardedLines += std::count(m_buf.constData(), m_buf.constData() + m_pos, '\n');
    std::memmove(m_buf.data(), m_buf.constData() + m_pos, static_cast<size_t>(m_end - m_pos));
    m_end -= m_pos;
    m_pos = 0;
  }
  if (m_end == m_buf.size()) m_buf.resize(m_buf.size() * 2);  // one token longer than the buffer
  const qint64 n = m_device->read(m_buf.data() + m_end, m_buf.size() - m_end);
  if (n <= 0) {
    m_eof = true;
    return false;
  }
  m_end += n;
  return true;
}

void XmlScanner::start() {
  m_started = true;
  // A device may deliver fewer bytes than asked for, so this repeats until a byte order mark can
  // be recognised or the input ends.
  while (m_end - m_pos < 4 && refill()) {
  }
  const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(m_buf[m_pos + i]); };
  const qsizetype avail = m_end - m_pos;
  if (avail >= 2 && ((byte(0) == 0xFF && byte(1) == 0xFE) || (byte(0) == 0xFE && byte(1) == 0xFF))) {
    // UTF-16 with its byte order mark: the whole part is converted once.
    QByteArray all(m_buf.constData() + m_pos, avail);
    // The conversion needs the whole part, so the rest of the device is read here. Afterwards
    // m_buf holds everything as UTF-8, and m_eof with the cleared m_device keeps refill() from
    // reading more.
    if (m_device) all += m_device->readAll();
    QStringDecoder decoder(QStringConverter::Utf16);
    const QString text = decoder(all);
    m_buf = text.toUtf8();
    m_pos = 0;
    m_end = m_buf.size();
    m_eof = true;
    m_device = nullptr;
  } else if (avail >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
    m_pos += 3;
  }
}

// A result equal to m_end means the name may go on in bytes not yet read; callers answer NeedMore
// then.
qsizetype XmlScanner::nameEnd(qsizetype p) const {
  while (p < m_end && isNameChar(m_buf[p])) ++p;
  return p;
}

// "r:id" gives "id"; a name without a colon comes back whole.
QByteArrayView XmlScanner::local(QByteArrayView qname) {
  for (qsizetype i = qname.size() - 1; i >= 0; --i)
    if (qname[i] == ':') return qname.sliced(i + 1);
  return qname;
}

void XmlScanner::checkCharacters(QByteArrayView raw) const {
  // XML has no place for the control characters but tab, line feed and carriage return (a file
  // that holds them raw is damaged; texts carry them spelled out as _xHHHH_).
  for (const char c : raw) {
    // Where char is signed, bytes of multi-byte characters are negative and would pass for control
    // characters without this cast.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 && c != '\t' && c != '\n' && c != '\r')
      fail(QStringLiteral("недопустимый символ U+%1 в XML").arg(u, 4, 16, QLatin1Char('0')).toUpper());
  }
}

// Appends to `out` without clearing it. The text is decoded in one pass, so "&amp;lt;" gives
// "&lt;" and not "<". In an attribute a raw tab or line end becomes a space, while one written as
// a reference ("&#10;") stays as it is.
void XmlScanner::decode(QByteArrayView raw, bool attribute, std::string& out) const {
  for (qsizetype i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    if (c == '&') {
      const qsizetype semi = raw.indexOf(';', i + 1);
      // The longest ordinary reference fits easily: in "&#x10FFFF;" the semicolon is 9 bytes after
      // the ampersand. The limit keeps a stray ampersand from pairing with a distant semicolon.
      if (semi < 0 || semi - i > 12) fail(QStringLiteral("ссылка \"&\" без завершающей \";\""));
      const QByteArrayView name = raw.sliced(i + 1, semi - i - 1);
      if (name == "lt")
        out += '<';
      else if (name == "gt")
        out += '>';
      else if (name == "amp")
        out += '&';
      else if (name == "quot")
        out += '"';
      else if (name == "apos")
        out += '\'';
      else if (name.startsWith('#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
        const uint cp = (hex ? name.sliced(2) : name.sliced(1)).toByteArray().toUInt(&ok, hex ? 16 : 10);
        if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
          fail(QStringLiteral("недопустимая ссылка на символ \"&%1;\"").arg(shownBytes(name)));
        appendUtf8(out, cp);
      } else {
        fail(QStringLiteral("неизвестная ссылка \"&%1;\"").arg(shownBytes(name)));
      }
      i = semi;
    } else if (c == '\r') {
      // A carriage return with its line feed counts as one line end.
      if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
      out += attribute ? ' ' : '\n';
    } else if (attribute && (c == '\t' || c == '\n')) {
      out += ' ';
    } else {
      out += c;
    }
  }
}

void XmlScanner::checkDeclaration(QByteArrayView decl) {
  const qsizetype at = decl.indexOf("encoding");
  if (at < 0) return;
  qsizetype q = decl.indexOf('=', at);
  if (q < 0) return;
  ++q;
  while (q < decl.size() && isSpace(decl[q])) ++q;
  if (q >= decl.size()) return;
  const char quote = decl[q];
  const qsizetype close = decl.indexOf(quote, q + 1);
  if (close < 0) return;
  const QByteArray encoding = decl.sliced(q + 1, close - q - 1).toByteArray().toLower();
  // "utf-16" is accepted because a part converted by start() still carries its old declaration. A
  // declaration naming no encoding passes earlier.
  if (encoding != "utf-8" && encoding != "utf8" && encoding != "utf-16")
    fail(QStringLiteral("кодировка \"%1\" не поддерживается").arg(QString::fromLatin1(encoding)));
}

XmlScanner::Step XmlScanner::skipUntil(qsizetype& p, const char* terminator) {
  const QByteArrayView rest(m_buf.constData() + p, m_end - p);
  const qsizetype at = rest.indexOf(QByteArrayView(terminator));
  // `p` is left alone here and otherwise moves past the terminator: in "<!--a-->" from 0 the match
  // is at 5 and `p` becomes 8.
  if (at < 0) return Step::NeedMore;
  p += at + static_cast<qsizetype>(std::strlen(terminator));
  return Step::Done;
}

XmlScanner::Step XmlScanner::scanText(qsizetype& p) {
  const char* begin = m_buf.constData() + p;
  const void* lt = std::memchr(begin, '<', static_cast<size_t>(m_end - p));
  // Text is delivered up to the next "<" in one token, so a reference is not split between two
  // reads. At the end of the input what remains is taken as it is.
  if (!lt && !m_eof) return Step::NeedMore;
  const qsizetype q = lt ? static_cast<const char*>(lt) - m_buf.constData() : m_end;
  const QByteArrayView raw(begin, q - p);
  // Outside the root white space is consumed without setting a token; next() sees the empty stack
  // and goes on.
  if (m_stack.empty()) {
    for (char c : raw)
      if (!isSpace(c)) fail(QStringLiteral("текст вне корневого элемента"));
    p = q;
    m_text = {};
    return Step::Done;
  }
  checkCharacters(raw);
  // Text without references or carriage returns is handed out as a view of the buffer, with no
  // copy.
  if (raw.contains('&') || raw.contains('\r')) {
    m_decodedText.clear();
    decode(raw, false, m_decodedText);
    m_text = QByteArrayView(m_decodedText.data(), static_cast<qsizetype>(m_decodedText.size()));
  } else {
    m_text = raw;
  }
  m_token = Token::Characters;
  p = q;
  return Step::Done;
}

// May return NeedMore at several points, as the lists cleared below are rebuilt by the repeated
// scan. The stack, the names and m_pendingEnd change only after the whole tag has been read;
// changing them sooner would count the element twice.
XmlScanner::Step XmlScanner::scanStartTag(qsizetype& p) {
  qsizetype q = p + 1;
  if (q >= m_end) return Step::NeedMore;
  if (!isNameStart(m_buf[q])) fail(QStringLiteral("недопустимое имя элемента"));
  const qsizetype nameEndAt = nameEnd(q);
  if (nameEndAt >= m_end) return Step::NeedMore;
  const QByteArrayView qname(m_buf.constData() + q, nameEndAt - q);
  m_attributes.clear();
  m_arena.clear();
  m_decodedValues.clear();
  q = nameEndAt;
  bool empty = false;
  for (;;) {
    bool space = false;
    while (q < m_end && isSpace(m_buf[q])) {
      ++q;
      space = true;
    }
    if (q >= m_end) return Step::NeedMore;
    const char c = m_buf[q];
    if (c == '/') {
      if (q + 1 >= m_end) return Step::NeedMore;
      if (m_buf[q + 1] != '>')
        fail(QStringLiteral("после \"/\" в теге <%1> ожидается \">\"").arg(shownBytes(qname)));
      q += 2;
      empty = true;
      break;
    }
    if (c == '>') {
      ++q;
      break;
    }
    // White space must separate attributes, so a="1"b="2" is refused.
    if (!space || !isNameStart(c))
      fail(QStringLiteral("недопустимый атрибут в теге <%1>").arg(shownBytes(qname)));
    const qsizetype an = q;
    q = nameEnd(q);
    if (q >= m_end) return Step::NeedMore;
    const qsizetype anLen = q - an;
    while (q < m_end && isSpace(m_buf[q])) ++q;
    if (q >= m_end) return Step::NeedMore;
    if (m_buf[q] != '=') fail(QStringLiteral("у атрибута в теге <%1> нет значения").arg(shownBytes(qname)));
    ++q;
    while (q < m_end && isSpace(m_buf[q])) ++q;
    if (q >= m_end) return Step::NeedMore;
    const char quote = m_buf[q];
    if (quote != '"' && quote != '\'')
      fail(QStringLiteral("значение атрибута в теге <%1> не в кавычках").arg(shownBytes(qname)));
    // One pass to the closing quote: a "<" inside is an error; entities, tabs and line ends
    // make the value need decoding.
    const char* vs = m_buf.constData() + q + 1;
    const char* const limit = m_buf.constData() + m_end;
    const char* v = vs;
    bool decoded = false;
    for (;; ++v) {
      if (v == limit) return Step::NeedMore;
      if (!(kByteClass[static_cast<unsigned char>(*v)] & kValueStop)) continue;
      if (*v == quote) break;
      if (*v == '<') fail(QStringLiteral("знак \"<\" в значении атрибута тега <%1>").arg(shownBytes(qname)));
      // The other kind of quote is ordinary text inside the value.
      if (*v != '"' && *v != '\'') decoded = true;
    }
    const QByteArrayView value(vs, v - vs);
    checkCharacters(value);
    m_attributes.push_back({QByteArrayView(m_buf.constData() + an, anLen), value});
    if (decoded) {
      // The decoded text goes to the arena, which may move as it grows: placed at the end.
      const auto start = static_cast<qsizetype>(m_arena.size());
      decode(value, true, m_arena);
      m_decodedValues.push_back(
          {m_attributes.size() - 1, start, static_cast<qsizetype>(m_arena.size()) - start});
    }
    // `q` stood on the opening quote, so the two quotes are added: for "A1" it advances by 4.
    q += value.size() + 2;
  }
  if (depth() == 0 && m_rootSeen) fail(QStringLiteral("второй корневой элемент <%1>").arg(shownBytes(qname)));
  m_rootSeen = true;
  // The arena no longer grows, so the offsets noted in the loop can now become views.
  for (const DecodedValue& d : m_decodedValues)
    m_attributes[d.attribute].value = QByteArrayView(m_arena.data() + d.start, d.length);
  // The name is copied because the buffer will have moved on by the time the end tag is compared
  // with it.
  m_stack.emplace_back(qname.data(), static_cast<size_t>(qname.size()));
  m_qname = qname;
  m_local = local(qname);
  // <c/> is reported as a start now and as an end by the next call of next(), so readers see the
  // same tokens as for <c></c>.
  m_pendingEnd = empty;
  m_token = Token::StartElement;
  p = q;
  return Step::Done;
}

XmlScanner::Step XmlScanner::scanEndTag(qsizetype& p) {
  qsizetype q = p + 2;
  const qsizetype ne = nameEnd(q);
  if (ne >= m_end) return Step::NeedMore;
  const QByteArrayView qname(m_buf.constData() + q, ne - q);
  q = ne;
  while (q < m_end && isSpace(m_buf[q])) ++q;
  if (q >= m_end) return Step::NeedMore;
  if (m_buf[q] != '>') fail(QStringLiteral("тег </%1> не закрыт").arg(shownBytes(qname)));
  if (m_stack.empty()) fail(QStringLiteral("лишний закрывающий тег </%1>").arg(shownBytes(qname)));
  const std::string& open = m_stack.back();
  // The comparison covers the prefix too: <x:c> is not closed by </c>.
  if (qname != QByteArrayView(open.data(), static_cast<qsizetype>(open.size())))
    fail(QStringLiteral("закрывающий тег </%1> не соответствует открытому <%2>")
             .arg(shownBytes(qname), QString::fromUtf8(open.data(), static_cast<qsizetype>(open.size()))));
  m_stack.pop_back();
  m_qname = qname;
  m_local = local(qname);
  m_token = Token::EndElement;
  p = q + 1;
  return Step::Done;
}

XmlScanner::Token XmlScanner::next() {
  if (!m_started) start();
  // Handled before anything can refill the buffer, since the element's name is still a view into
  // it.
  if (m_pendingEnd) {
    // An empty element: its name is still the view of its start tag.
    m_pendingEnd = false;
    m_stack.pop_back();
    m_attributes.clear();
    return m_token = Token::EndElement;
  }
  for (;;) {
    if (m_pos >= m_end && !refill()) {
      if (!m_stack.empty())
        fail(QStringLiteral("документ оборван: не закрыт элемент <%1>")
                 .arg(QString::fromUtf8(m_stack.back().c_str())));
      if (!m_rootSeen) fail(QStringLiteral("нет корневого элемента"));
      return m_token = Token::EndDocument;
    }
    // `p` is a working copy; m_pos takes its value once the step is done, so an incomplete token
    // can be scanned again from its start.
    qsizetype p = m_pos;
    Step step = Step::Done;
    bool produced = true;
    const char c = m_buf[p];
    if (c != '<') {
      step = scanText(p);
      produced = step == Step::Done && !m_stack.empty();
    } else if (p + 1 >= m_end) {
      step = Step::NeedMore;
    } else if (m_buf[p + 1] == '/') {
      step = scanEndTag(p);
    } else if (m_buf[p + 1] == '?') {
      const qsizetype start = p;
      step = skipUntil(p, "?>");
      if (step == Step::Done) {
        const QByteArrayView pi(m_buf.constData() + start, p - start);
        // The blank after the name keeps instructions such as <?xml-stylesheet ...?> from being
        // read as the declaration.
        if (pi.startsWith("<?xml ") || pi.startsWith("<?xml\t")) checkDeclaration(pi);
      }
      produced = false;
    } else if (m_buf[p + 1] == '!') {
      const QByteArrayView rest(m_buf.constData() + p, m_end - p);
      // "<![CDATA[" and "<!DOCTYPE" are both 9 bytes long, so with fewer the kind of markup may
      // still be undecided. At the end of the input the short rest is judged as it stands.
      if (rest.size() < 9 && !m_eof) {
        step = Step::NeedMore;
      } else if (rest.startsWith("<!--")) {
        step = skipUntil(p, "-->");
        produced = false;
      } else if (rest.startsWith("<![CDATA[")) {
        if (m_stack.empty()) fail(QStringLiteral("CDATA вне корневого элемента"));
        const qsizetype start = p + 9;
        step = skipUntil(p, "]]>");
        if (step == Step::Done) {
          // The content is taken literally, without decode(). In "<![CDATA[ab]]>" at 0, `start` is
          // 9 and `p` is 14, which leaves 14 - 3 - 9 = 2 bytes.
          m_text = QByteArrayView(m_buf.constData() + start, p - 3 - start);
          m_token = Token::Characters;
        }
      } else if (rest.startsWith("<!DOCTYPE")) {
        // With no DOCTYPE a document cannot define entities of its own, so the five names known to
        // decode() are enough.
        fail(QStringLiteral("объявление DOCTYPE не допускается"));
      } else {
        fail(QStringLiteral("недопустимая разметка \"%1\"")
                 .arg(shownBytes(rest.first(qMin<qsizetype>(9, rest.size())))));
      }
    } else {
      step = scanStartTag(p);
    }
    if (step == Step::NeedMore) {
      // Text may run to the end of the document (scanText takes it then); markup must be whole.
      const bool more = refill();
      if (!more && c == '<') fail(QStringLiteral("документ оборван"));
      continue;
    }
    m_pos = p;
    if (produced) return m_token;
  }
}

}  // namespace xl::xlsx
