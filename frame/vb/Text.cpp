#include "frame/vb/Text.h"

namespace vb {

namespace {
Qt::CaseSensitivity cs(Compare cmp) { return cmp == Compare::Text ? Qt::CaseInsensitive : Qt::CaseSensitive; }
}  // namespace

qsizetype InStr(qsizetype start, const QString& text, const QString& find, Compare cmp) {
  if (start < 1) start = 1;
  if (start > text.size() + 1) return 0;
  if (find.isEmpty()) return start;
  const qsizetype at = text.indexOf(find, start - 1, cs(cmp));
  return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(const QString& text, const QString& find, qsizetype start, Compare cmp) {
  if (start == -1) start = text.size();
  if (start < 1 || start > text.size()) return 0;
  if (find.isEmpty()) return start;
  // The match must end at or before `start`.
  const qsizetype from = start - find.size();
  if (from < 0) return 0;
  const qsizetype at = text.lastIndexOf(find, from, cs(cmp));
  return at < 0 ? 0 : at + 1;
}

QString Mid(const QString& text, qsizetype start, qsizetype length) {
  if (start < 1) start = 1;
  if (start > text.size()) return QString();
  return length < 0 ? text.mid(start - 1) : text.mid(start - 1, length);
}

QString Left(const QString& text, qsizetype length) { return length <= 0 ? QString() : text.left(length); }

QString Right(const QString& text, qsizetype length) { return length <= 0 ? QString() : text.right(length); }

QString LTrim(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text.at(i) == u' ') ++i;
  return text.mid(i);
}

QString RTrim(const QString& text) {
  qsizetype n = text.size();
  while (n > 0 && text.at(n - 1) == u' ') --n;
  return text.left(n);
}

QString Trim(const QString& text) { return LTrim(RTrim(text)); }

QString UCase(const QString& text) { return text.toUpper(); }
QString LCase(const QString& text) { return text.toLower(); }

QString Replace(const QString& text, const QString& find, const QString& with, Compare cmp) {
  if (find.isEmpty()) return text;
  QString out = text;
  return out.replace(find, with, cs(cmp));
}

QStringList Split(const QString& text, const QString& delimiter) {
  if (text.isEmpty()) return {};
  if (delimiter.isEmpty()) return {text};
  return text.split(delimiter, Qt::KeepEmptyParts);
}

QString Join(const QStringList& parts, const QString& delimiter) { return parts.join(delimiter); }

QString Space(qsizetype count) { return count <= 0 ? QString() : QString(count, u' '); }

QString StringOf(qsizetype count, const QString& text) {
  if (count <= 0 || text.isEmpty()) return QString();
  return QString(count, text.at(0));
}

int StrComp(const QString& a, const QString& b, Compare cmp) {
  const int r = QString::compare(a, b, cs(cmp));
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

bool TextEquals(const QString& a, const QString& b) {
  return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

namespace {
// Characters of the bytes 0x80 to 0xFF of Windows-1251; 0 marks the one byte without a character.
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};
}  // namespace

QByteArray ToAnsi(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text.at(i).unicode();
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    char byte = '?';
    for (int k = 0; k < 128; ++k) {
      if (kCp1251High[k] == c && c != 0) {
        byte = static_cast<char>(0x80 + k);
        break;
      }
    }
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
    out += byte;
  }
  return out;
}

QString FromAnsi(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80) {
      out += QChar(byte);
      continue;
    }
    const char16_t c = kCp1251High[byte - 0x80];
    out += QChar(c != 0 ? c : char16_t(0xFFFD));
  }
  return out;
}

}  // namespace vb
