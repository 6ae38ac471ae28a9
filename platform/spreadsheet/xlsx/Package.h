#pragma once
// The zip container of a workbook file, read and written without touching any path named
// inside the archive.
//
// PackageReader opens an archive read-only and gives its parts as bytes or as a streaming
// device, decompressing in memory. Every part is bounded in decompressed size, and so is the
// sum of all parts read, so a small file that inflates to gigabytes stops with an error
// instead of filling memory. Part names are compared ignoring case, as the packaging rules
// say, and given without a leading "/".
//
// PackageWriter writes a new archive onto a device the caller opened (the temporary file in the
// target's folder of AtomicFile.h); it owns nothing but the zip state. A part written through
// begin() is compressed on a thread of its own while the caller goes on producing it (the big
// sheet part spends as long in deflate as in being written); end() waits for it. It keeps to the
// reader's bounds: a part or an archive that the reader would refuse is not written (the write
// fails), so every archive written here can be read again.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <vector>

class QuaZip;
class QuaZipFile;

namespace xl::xlsx {

struct PackageLimits {
  qint64 maxPartBytes = qint64(512) << 20;    // one part after decompression
  qint64 maxTotalBytes = qint64(2048) << 20;  // all parts read from one archive
  // Cells a worksheet may always take in memory, whatever the size of its part; a larger part
  // allows one more for every 4 of its bytes (SheetLoader.h).
  qint64 minCellRoom = qint64(16) << 20;
};

class PackageReader {
 public:
  // Opens the archive at `path`; throws FormatError when it is no zip archive or a damaged
  // one (a truncated file loses its central directory).
  explicit PackageReader(const QString& path, PackageLimits limits = PackageLimits());
  // A second reader of the same archive (one part read on another thread) whose reads count
  // against the same bound of all parts read.
  PackageReader(const QString& path, const PackageReader& sibling);
  ~PackageReader();
  PackageReader(const PackageReader&) = delete;
  PackageReader& operator=(const PackageReader&) = delete;

  bool contains(const QString& part) const;
  // The size the archive declares for the part after decompression, at most the part's bound;
  // 0 when the part is missing. What a reader may allocate for a part is bounded by it.
  qint64 declaredSize(const QString& part) const;
  // The names as the archive spells them, in archive order.
  QStringList partNames() const { return m_names; }

  // The whole part; throws FormatError when it is missing, damaged or too large.
  QByteArray read(const QString& part);
  // The part as a sequential device for a streaming reader. A read past the bound or a damaged
  // entry ends the stream early; call check() after reading, once the device is gone, to turn
  // that into FormatError (the XML reader sees only a premature end). A part of a mebibyte or more
  // is inflated on a thread of its own while it is read; nothing else of the reader may be used
  // until its device is gone.
  std::unique_ptr<QIODevice> open(const QString& part);
  // Throws FormatError for a failure of the last device from open().
  void check();

 private:
  class PartDevice;
  friend class PartDevice;
  QString entryName(const QString& part) const;
  void openEntry(const QString& part);

  std::unique_ptr<QuaZip> m_zip;
  std::unique_ptr<QuaZipFile> m_file;
  PackageLimits m_limits;
  std::shared_ptr<std::atomic<qint64>> m_totalRead = std::make_shared<std::atomic<qint64>>(0);
  QStringList m_names;
  QHash<QString, QString> m_byLowerName;
  QHash<QString, qint64> m_declared;  // by entry name
  QString m_failure;                  // what went wrong in the last streamed part
};

// A part compressed in memory as the archive stores it (raw deflate, with its checksum and
// size), written on a thread while the package writer writes another part; PackageWriter::add
// then stores it as it is. What is written to it is deflated on a thread of its own meanwhile.
class DeflatedPart : public QIODevice {
 public:
  explicit DeflatedPart(int level);
  ~DeflatedPart() override;
  bool isSequential() const override { return true; }
  // Ends the stream; then blocks(), crc() and size() describe the part.
  void finish();
  // The compressed bytes, in blocks of at most a mebibyte (no block grows by copying).
  const std::vector<QByteArray>& blocks() const { return m_blocks; }
  quint32 crc() const { return m_crc; }
  qint64 size() const { return m_size; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override;

 private:
  bool deflateSome(const char* data, qint64 size, int flush);

  struct Stream;
  std::unique_ptr<Stream> m_stream;
  std::vector<QByteArray> m_blocks;
  quint32 m_crc = 0;
  qint64 m_size = 0;
};

class PackageWriter {
 public:
  // Level of deflate: 1 is fast, 9 small. The big sheet part dominates saving time; level 1
  // compresses it several times faster than the default level for a file about a fifth larger.
  static constexpr int kDefaultLevel = 1;

  // `device` is open for writing and stays open; `stamp` dates every entry; `limits` are the
  // reader's that the written parts keep to.
  PackageWriter(QIODevice& device, QDateTime stamp, int level = kDefaultLevel,
                PackageLimits limits = PackageLimits());
  ~PackageWriter();
  PackageWriter(const PackageWriter&) = delete;
  PackageWriter& operator=(const PackageWriter&) = delete;

  void add(const QString& part, const QByteArray& data);
  void add(const QString& part, const DeflatedPart& deflated);
  // Starts a part written through the returned device until end(); one part at a time. What the
  // device takes is compressed on another thread: a failure to write it shows at end().
  QIODevice& begin(const QString& part);
  void end();
  // Writes the central directory. Throws platform::Error when any write failed.
  void finish();

 private:
  class PartStream;
  void fail(const QString& what) const;
  // Counts `size` more bytes of the current part (of which `partWritten` are written) against the
  // reader's bounds; the reason when they would be passed (nothing is counted then).
  QString admit(qint64 partWritten, qint64 size);
  void openPart(const QString& part);
  void closePart();

  std::unique_ptr<QuaZip> m_zip;
  std::unique_ptr<QuaZipFile> m_file;
  std::unique_ptr<PartStream> m_stream;
  QIODevice& m_device;
  QDateTime m_stamp;
  int m_level;
  PackageLimits m_limits;
  qint64 m_totalWritten = 0;
  QString m_current;
};

}  // namespace xl::xlsx
