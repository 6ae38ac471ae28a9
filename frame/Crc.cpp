#include "frame/Crc.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

#include <zlib.h>

#include "frame/FileSearch.h"
#include "frame/vb/Text.h"
#include "platform/core/Error.h"

clsCRC::clsCRC() { Algorithm(1); }

void clsCRC::InitCrc16() {
  for (quint32 i = 0; i < 256; ++i) {
    quint32 r = 0;
    quint32 a = i << 8;
    for (int bit = 0; bit < 8; ++bit) {
      r = ((r ^ a) & 0x8000u) ? (r << 1) ^ 0x1021u : r << 1;
      a <<= 1;
    }
    m_table16[i] = r & 0xFFFFu;
  }
  m_table16Built = true;
}

void clsCRC::Algorithm(qint32 New_Value) {
  m_algorithm = New_Value != 0 ? -1 : 0;
  if (m_algorithm == 0 && !m_table16Built) InitCrc16();
  Clear();
}

qint16 clsCRC::Algorithm() const { return m_algorithm; }

void clsCRC::Clear() {
  m_crc32 = 0xFFFFFFFFu;
  m_crc16 = 0;
}

void clsCRC::feed(const char* data, qsizetype size) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  if (m_algorithm != 0) {
    // zlib computes the same CRC-32 several bytes at a time; it takes and gives the register
    // inverted. Files of gigabytes are checked this way in seconds, whatever the build.
    m_crc32 = ~static_cast<quint32>(crc32_z(~m_crc32 & 0xFFFFFFFFu, bytes, static_cast<z_size_t>(size)));
  } else {
    quint32 r = m_crc16;
    for (qsizetype k = 0; k < size; ++k) r = ((r << 8) & 0xFFFFu) ^ m_table16[((r >> 8) ^ bytes[k]) & 0xFFu];
    m_crc16 = r;
  }
}

qint32 clsCRC::AddBytes(const QByteArray& ByteArray) {
  feed(ByteArray.constData(), ByteArray.size());
  return Value();
}

qint32 clsCRC::AddString(const QString& Text) { return AddBytes(vb::ToAnsi(Text)); }

qint32 clsCRC::CalculateBytes(const QByteArray& ByteArray) {
  Clear();
  return AddBytes(ByteArray);
}

qint32 clsCRC::CalculateString(const QString& Text) {
  Clear();
  return AddString(Text);
}

std::optional<qint32> clsCRC::CalculateFile(const QString& Filename) {
  const QString path = frame::ToSlashes(Filename);
  const QFileInfo info(path);
  if (!info.exists()) throw platform::Error(QStringLiteral("Файл не найден"), 53);
  if (!info.isFile()) throw platform::Error(QStringLiteral("Ошибка доступа к пути/файлу"), 75);
  if (info.size() == 0) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw platform::Error(QStringLiteral("Отказано в разрешении: ") + file.errorString(), 70);
  Clear();
  constexpr qint64 kBlock = 1 << 20;
  std::vector<char> block(static_cast<size_t>(kBlock));
  for (;;) {
    const qint64 got = file.read(block.data(), kBlock);
    if (got < 0) throw platform::Error(QStringLiteral("Ошибка ввода/вывода: ") + file.errorString(), 57);
    if (got == 0) break;
    feed(block.data(), got);
  }
  return Value();
}

qint32 clsCRC::Value() const {
  return m_algorithm != 0 ? static_cast<qint32>(~m_crc32) : static_cast<qint32>(m_crc16 & 0xFFFFu);
}

void clsCRC::Value(qint32 New_Value) {
  if (m_algorithm != 0)
    m_crc32 = static_cast<quint32>(New_Value);
  else
    m_crc16 = static_cast<quint32>(New_Value);
}
