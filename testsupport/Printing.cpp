#include "testsupport/QStringPrinting.h"
#include "testsupport/SameBytes.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QRect>
#include <QStringDecoder>
#include <QVariant>
#include <QtEndian>

#include <map>
#include <string>

namespace {

// A zip file's parts by name, with the CRC-32 and size its central directory gives each; empty
// when the bytes are no zip file (or one whose directory cannot be read).
using ZipParts = std::map<std::string, std::pair<quint32, quint32>>;

ZipParts zipParts(const QByteArray& bytes) {
  ZipParts parts;
  if (!bytes.startsWith("PK\x03\x04") || bytes.size() < 22) return parts;
  // The end of central directory record: its signature within the last 64 KiB + 22 bytes.
  const qsizetype from = qMax<qsizetype>(0, bytes.size() - 22 - 65535);
  const qsizetype end = bytes.lastIndexOf("PK\x05\x06");
  if (end < from || end + 22 > bytes.size()) return parts;
  const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
  const quint16 count = qFromLittleEndian<quint16>(data + end + 10);
  qsizetype at = qFromLittleEndian<quint32>(data + end + 16);
  for (int i = 0; i < count; ++i) {
    if (at + 46 > bytes.size() || qFromLittleEndian<quint32>(data + at) != 0x02014b50) return {};
    const quint32 crc = qFromLittleEndian<quint32>(data + at + 16);
    const quint32 size = qFromLittleEndian<quint32>(data + at + 24);
    const quint16 nameLength = qFromLittleEndian<quint16>(data + at + 28);
    const quint16 extraLength = qFromLittleEndian<quint16>(data + at + 30);
    const quint16 commentLength = qFromLittleEndian<quint16>(data + at + 32);
    if (at + 46 + nameLength > bytes.size()) return {};
    parts[std::string(bytes.constData() + at + 46, nameLength)] = {crc, size};
    at += 46 + nameLength + extraLength + commentLength;
  }
  return parts;
}

std::string digest(const QByteArray& bytes) {
  return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex().left(12).toStdString();
}

std::string sizeAndDigest(const QByteArray& bytes) {
  return std::to_string(bytes.size()) + " bytes, SHA-1 " + digest(bytes);
}

// Short UTF-8 text with no control characters but line breaks and tabs: printed as text.
bool isText(const QByteArray& bytes) {
  if (bytes.size() > 2048) return false;
  for (const char c : bytes)
    if (static_cast<uchar>(c) < 0x20 && c != '\n' && c != '\r' && c != '\t') return false;
  QStringDecoder decoder(QStringDecoder::Utf8);
  decoder.decode(bytes);
  return !decoder.hasError();
}

}  // namespace

void PrintTo(const QString& s, std::ostream* os) {
  QString shown;
  shown.reserve(s.size() + 2);
  for (const QChar c : s) {
    const char16_t code = c.unicode();
    if (code == u'\r')
      shown += u"\\r";
    else if ((code < 0x20 && code != u'\n' && code != u'\t') || code == 0x7f)
      shown += QStringLiteral("\\x") + QString::number(code, 16).rightJustified(2, u'0');
    else
      shown += c;
  }
  *os << '"' << shown.toStdString() << '"';
}

void PrintTo(const QChar& c, std::ostream* os) { PrintTo(QString(c), os); }

void PrintTo(const QStringView& s, std::ostream* os) { PrintTo(s.toString(), os); }

void PrintTo(const QVariant& v, std::ostream* os) {
  if (!v.isValid()) {
    *os << "QVariant()";
    return;
  }
  *os << "QVariant(" << v.typeName();
  if (v.canConvert<QString>()) {
    *os << ", ";
    PrintTo(v.toString(), os);
  }
  *os << ')';
}

void PrintTo(const QColor& colour, std::ostream* os) {
  *os << (colour.isValid() ? colour.name(QColor::HexArgb).toStdString() : std::string("invalid colour"));
}

void PrintTo(const QDate& date, std::ostream* os) { *os << date.toString(Qt::ISODate).toStdString(); }

void PrintTo(const QTime& time, std::ostream* os) { *os << time.toString(Qt::ISODateWithMs).toStdString(); }

void PrintTo(const QDateTime& moment, std::ostream* os) {
  *os << moment.toString(Qt::ISODateWithMs).toStdString();
}

void PrintTo(const QPoint& point, std::ostream* os) {
  *os << "QPoint(" << point.x() << ", " << point.y() << ')';
}

void PrintTo(const QSize& size, std::ostream* os) {
  *os << "QSize(" << size.width() << ", " << size.height() << ')';
}

void PrintTo(const QRect& rect, std::ostream* os) {
  *os << "QRect(" << rect.x() << ", " << rect.y() << ", " << rect.width() << ", " << rect.height() << ')';
}

void PrintTo(const QDir& dir, std::ostream* os) {
  *os << "QDir(";
  PrintTo(dir.path(), os);
  *os << ')';
}

void PrintTo(const QImage& picture, std::ostream* os) {
  *os << "QImage(" << picture.width() << 'x' << picture.height() << ", format " << int(picture.format())
      << ", SHA-1 "
      << digest(QByteArray::fromRawData(reinterpret_cast<const char*>(picture.constBits()),
                                        picture.sizeInBytes()))
      << ')';
}

void PrintTo(const QStringList& list, std::ostream* os) {
  bool oneALine = false;
  for (const QString& s : list) oneALine = oneALine || s.size() > 40 || s.contains(u'\n');
  *os << '{';
  for (qsizetype i = 0; i < list.size(); ++i) {
    if (oneALine)
      *os << "\n  ";
    else if (i > 0)
      *os << ", ";
    PrintTo(list[i], os);
  }
  *os << (oneALine ? "\n}" : "}");
}

void PrintTo(const QByteArray& bytes, std::ostream* os) {
  if (isText(bytes)) {
    *os << "bytes \"" << bytes.toStdString() << '"';
    return;
  }
  *os << sizeAndDigest(bytes);
  const ZipParts parts = zipParts(bytes);
  if (parts.empty()) return;
  *os << ", a zip of " << parts.size() << " parts:";
  for (const auto& [name, crcAndSize] : parts)
    *os << "\n  " << name << " (" << crcAndSize.second << " bytes, CRC " << std::hex << crcAndSize.first
        << std::dec << ')';
}

namespace testsupport {

::testing::AssertionResult SameBytes(const QByteArray& actual, const QByteArray& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "the bytes differ: " << sizeAndDigest(actual) << ", expected " << sizeAndDigest(expected);
  qsizetype at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  failure << "; the first difference at byte " << at;
  const ZipParts now = zipParts(actual);
  const ZipParts before = zipParts(expected);
  if (now.empty() || before.empty()) {
    if (isText(actual) && isText(expected))
      failure << "\n  actual:   \"" << actual.toStdString() << "\"\n  expected: \"" << expected.toStdString()
              << '"';
    return failure;
  }
  for (const auto& [name, crcAndSize] : now) {
    const auto old = before.find(name);
    if (old == before.end())
      failure << "\n  added:   " << name;
    else if (old->second != crcAndSize)
      failure << "\n  changed: " << name << " (" << old->second.second << " -> " << crcAndSize.second
              << " bytes)";
  }
  for (const auto& [name, crcAndSize] : before)
    if (!now.count(name)) failure << "\n  removed: " << name;
  if (now == before) failure << "\n  every part the same: the zip's own records differ";
  return failure;
}

}  // namespace testsupport
