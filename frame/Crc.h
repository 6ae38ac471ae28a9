#pragma once
// clsCRC: a cyclic redundancy check over bytes, texts and files, with one of two algorithms:
//   - CRC-32/ISO-HDLC (the CRC-32 of zlib and PKZIP), the default: reflected polynomial 0xEDB88320,
//     register preset to 0xFFFFFFFF, result the inverted register; "123456789" gives CBF43926;
//   - CRC-16/XMODEM: polynomial 0x1021 most significant bit first, preset 0, no inversion;
//     "123456789" gives 31C3.
// Values are 32-bit signed integers: a CRC-32 of 2^31 and above reads negative, its hexadecimal
// text still being its eight digits.
//
// The registers run on across AddBytes and AddString until Clear, a change of Algorithm or one of
// the Calculate members starts again. A CRC only detects change; nothing treats it as protection.

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class clsCRC {
 public:
  clsCRC();  // CRC-32 with cleared registers

  // Feeds the bytes into the running register; returns Value().
  qint32 AddBytes(const QByteArray& ByteArray);
  // Feeds the text's bytes in the system's ANSI code page (Windows-1251); returns Value().
  qint32 AddString(const QString& Text);

  // 0 chooses CRC-16/XMODEM, any other value CRC-32; the registers are cleared.
  void Algorithm(qint32 New_Value);
  // -1 for CRC-32, 0 for CRC-16 (as stored: setting 2 reads -1).
  qint16 Algorithm() const;

  // Clear, then AddBytes.
  qint32 CalculateBytes(const QByteArray& ByteArray);
  // Clear, then the text as AddString feeds it.
  qint32 CalculateString(const QString& Text);
  // The CRC of a file's bytes, read in blocks (memory stays the same whatever its size). A file of
  // 0 bytes gives no value and leaves the registers as they were. A missing or unreadable file
  // throws platform::Error, for the caller's handler to report.
  std::optional<qint32> CalculateFile(const QString& Filename);

  // CRC-32: the register inverted; CRC-16: the register's low 16 bits.
  qint32 Value() const;
  // Loads the register of the chosen algorithm as it is (for CRC-32 the raw register).
  void Value(qint32 New_Value);

  // Presets both registers: CRC-32 to 0xFFFFFFFF, CRC-16 to 0.
  void Clear();

 private:
  void InitCrc16();
  void feed(const char* data, qsizetype size);

  qint16 m_algorithm = -1;
  quint32 m_crc32 = 0xFFFFFFFFu;
  quint32 m_crc16 = 0;
  std::array<quint32, 256> m_table16{};
  bool m_table16Built = false;
};
