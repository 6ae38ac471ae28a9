// clsCRC: the published check values, running registers, code page 1251 texts and files, a file of
// 3 GB included (its CRC is computed in constant memory).

#include <QFile>
#include <QStorageInfo>

#include <gtest/gtest.h>

#include "frame/Crc.h"
#include "frame/tests/HelperTestSupport.h"
#include "platform/core/Error.h"

using helpertest::Scratch;

namespace {

QString hex8(qint32 value) {
  return QString::number(static_cast<quint32>(value), 16).toUpper().rightJustified(8, u'0');
}

// Peak resident memory of this process in KiB (Linux), 0 when unknown.
qint64 peakResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

}  // namespace

TEST(Crc, CheckValues) {
  clsCRC crc;
  EXPECT_EQ(crc.Algorithm(), -1);
  EXPECT_EQ(crc.Value(), 0);  // the inverted preset
  const qint32 crc32 = crc.CalculateString(u"123456789"_qs);
  EXPECT_EQ(hex8(crc32), u"CBF43926"_qs);
  EXPECT_LT(crc32, 0);  // 2^31 and above read negative
  EXPECT_EQ(crc.CalculateBytes(QByteArray("123456789")), crc32);

  crc.Algorithm(0);
  EXPECT_EQ(crc.Algorithm(), 0);
  EXPECT_EQ(crc.Value(), 0);
  EXPECT_EQ(crc.CalculateString(u"123456789"_qs), 0x31C3);

  crc.Algorithm(2);
  EXPECT_EQ(crc.Algorithm(), -1);
  crc.Algorithm(-5);
  EXPECT_EQ(crc.Algorithm(), -1);
}

TEST(Crc, RegistersRunOnUntilCleared) {
  for (qint32 algorithm : {1, 0}) {
    SCOPED_TRACE(algorithm);
    clsCRC crc;
    crc.Algorithm(algorithm);
    const QByteArray data("The quick brown fox jumps over the lazy dog");
    const qint32 whole = crc.CalculateBytes(data);
    crc.Clear();
    crc.AddBytes(data.left(10));
    EXPECT_EQ(crc.AddBytes(data.mid(10)), whole);
    EXPECT_EQ(crc.AddBytes(QByteArray()), whole);  // no bytes, no change
    EXPECT_EQ(crc.CalculateBytes(data), whole);    // starts again
  }
  clsCRC crc;
  crc.Value(0x12345678);  // the raw register
  EXPECT_EQ(crc.Value(), ~0x12345678);
  crc.Algorithm(0);
  crc.Value(0x1D0F);
  EXPECT_EQ(crc.Value(), 0x1D0F);
}

TEST(Crc, TextsInCodePage1251) {
  clsCRC crc;
  EXPECT_EQ(hex8(crc.CalculateString(u"Привет, мир №1"_qs)), u"C5C49206"_qs);
  crc.Clear();
  crc.AddString(u"Привет, "_qs);
  EXPECT_EQ(hex8(crc.AddString(u"мир №1"_qs)), u"C5C49206"_qs);
}

TEST(Crc, Files) {
  Scratch s;
  QByteArray data;
  for (int k = 0; k < 3 * 1048576 + 123; ++k) data.append(static_cast<char>((k * 7 + 3) % 256));
  const QString file = s.file(u"data.bin"_qs, data);  // more than one block of reading
  clsCRC crc;
  const auto first = crc.CalculateFile(file);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(hex8(*first), u"76D3BBA2"_qs);  // as zlib computes it
  EXPECT_EQ(crc.CalculateFile(helpertest::backslashed(file)), first);

  crc.CalculateString(u"abc"_qs);
  const qint32 before = crc.Value();
  EXPECT_FALSE(crc.CalculateFile(s.file(u"empty.bin"_qs, QByteArray())).has_value());
  EXPECT_EQ(crc.Value(), before);  // a 0-byte file leaves the registers alone

  EXPECT_THROW(crc.CalculateFile(s.at(u"missing.bin"_qs)), platform::Error);
  EXPECT_THROW(crc.CalculateFile(s.folder(u"folder"_qs)), platform::Error);

  crc.Algorithm(0);
  EXPECT_EQ(crc.CalculateFile(s.file(u"digits.txt"_qs, QByteArray("123456789"))), 0x31C3);
}

TEST(Crc, ThreeGigabyteSparseFileInConstantMemory) {
  const qint64 size = 3LL << 30;
  Scratch s;
  const QStorageInfo storage(s.path());
  // A sparse file takes hardly any room, but a file system without holes would write it whole.
  if (!storage.isValid() || storage.bytesAvailable() < size + (1LL << 30)) {
    GTEST_SKIP() << "not enough free disk space for a 3 GB file: " << storage.bytesAvailable()
                 << " bytes free";
  }
  const QString path = s.at(u"sparse.bin"_qs);
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (!f.resize(size)) {
      GTEST_SKIP() << "the file system refused a 3 GB file";
    }
  }
  const qint64 peakBefore = peakResidentKiB();
  clsCRC crc;
  const auto value = crc.CalculateFile(path);
  const qint64 peakAfter = peakResidentKiB();
  QFile::remove(path);
  ASSERT_TRUE(value.has_value());
  EXPECT_EQ(hex8(*value), u"480BBE37"_qs);  // zlib's CRC-32 of 3 GiB of zeros
  if (peakBefore > 0) {
    EXPECT_LT(peakAfter - peakBefore, 64 * 1024) << "KiB more at the peak";
  }
}
