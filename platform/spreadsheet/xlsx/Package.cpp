#include "platform/spreadsheet/xlsx/Package.h"

#include <algorithm>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>
#include <zlib.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/core/Error.h"
#include "platform/spreadsheet/xlsx/WriteErrors.h"
#include "platform/spreadsheet/xlsx/XmlReader.h"

namespace xl::xlsx {

namespace {
QString normalized(const QString& part) { return part.startsWith(u'/') ? part.mid(1) : part; }
}  // namespace

// Blocks handed from one thread to another, a few at most waiting: the producer waits for room
// beyond that. Either side may close it; then push() refuses and pop() gives what is left.
class BlockQueue {
 public:
  explicit BlockQueue(size_t waiting) : m_waiting(waiting) {}

  // False when the queue was closed (the block is dropped).
  bool push(QByteArray block) {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_blocks.size() < m_waiting || m_closed; });
    if (m_closed) return false;
    m_blocks.push_back(std::move(block));
    lock.unlock();
    m_changed.notify_all();
    return true;
  }
  // The next block; nullopt once the queue is closed and empty.
  std::optional<QByteArray> pop() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return !m_blocks.empty() || m_closed; });
    if (m_blocks.empty()) return std::nullopt;
    QByteArray block = std::move(m_blocks.front());
    m_blocks.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return block;
  }
  // No more blocks; with `drop`, those waiting are dropped too.
  void close(bool drop = false) {
    {
      std::lock_guard lock(m_mutex);
      m_closed = true;
      if (drop) m_blocks.clear();
    }
    m_changed.notify_all();
  }

 private:
  const size_t m_waiting;
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<QByteArray> m_blocks;
  bool m_closed = false;
};

// The open entry of the archive as a sequential device that counts what it gives.
class PackageReader::PartDevice : public QIODevice {
 public:
  PartDevice(PackageReader& reader, QString part) : m_reader(reader), m_part(std::move(part)) {
    open(QIODevice::ReadOnly);
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (!m_reader.m_failure.isEmpty()) return -1;
    if (m_done) return 0;
    const qint64 n = m_reader.m_file->read(data, maxSize);
    if (n < 0) {
      m_reader.m_failure =
          QStringLiteral("часть %1 повреждена (данные архива не распаковываются)").arg(m_part);
      return -1;
    }
    m_read += n;
    const qint64 total = *m_reader.m_totalRead += n;
    if (m_read > m_reader.m_limits.maxPartBytes) {
      m_reader.m_failure = QStringLiteral("часть %1 больше допустимого после распаковки (%2 байт)")
                               .arg(m_part)
                               .arg(m_reader.m_limits.maxPartBytes);
      return -1;
    }
    if (total > m_reader.m_limits.maxTotalBytes) {
      m_reader.m_failure = QStringLiteral("содержимое архива больше допустимого после распаковки (%1 байт)")
                               .arg(m_reader.m_limits.maxTotalBytes);
      return -1;
    }
    if (n == 0 && maxSize > 0) {
      // The entry is read whole: the archive's checksum tells whether it was intact.
      m_done = true;
      m_reader.m_file->close();
      if (m_reader.m_file->getZipError() != UNZ_OK) {
        m_reader.m_failure =
            QStringLiteral("часть %1 повреждена (контрольная сумма не сходится)").arg(m_part);
        return -1;
      }
    }
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  PackageReader& m_reader;
  QString m_part;
  qint64 m_read = 0;
  bool m_done = false;
};

PackageReader::PackageReader(const QString& path, PackageLimits limits)
    : m_zip(std::make_unique<QuaZip>(path)), m_limits(limits) {
  if (!m_zip->open(QuaZip::mdUnzip))
    throw FormatError(QStringLiteral("файл не является zip-архивом книги или архив повреждён (обрезан)"));
  m_file = std::make_unique<QuaZipFile>(m_zip.get());
  for (bool more = m_zip->goToFirstFile(); more; more = m_zip->goToNextFile()) {
    const QString name = m_zip->getCurrentFileName();
    m_names.append(name);
    m_byLowerName.insert(normalized(name).toLower(), name);
    QuaZipFileInfo64 info;
    if (m_zip->getCurrentFileInfo(&info)) m_declared.insert(name, static_cast<qint64>(info.uncompressedSize));
  }
  if (m_zip->getZipError() != UNZ_OK) throw FormatError(QStringLiteral("оглавление zip-архива повреждено"));
}

PackageReader::PackageReader(const QString& path, const PackageReader& sibling)
    : PackageReader(path, sibling.m_limits) {
  m_totalRead = sibling.m_totalRead;
}

PackageReader::~PackageReader() {
  if (m_file && m_file->isOpen()) m_file->close();
  if (m_zip) m_zip->close();
}

QString PackageReader::entryName(const QString& part) const {
  return m_byLowerName.value(normalized(part).toLower());
}

bool PackageReader::contains(const QString& part) const { return !entryName(part).isEmpty(); }

qint64 PackageReader::declaredSize(const QString& part) const {
  return std::clamp(m_declared.value(entryName(part)), qint64(0), m_limits.maxPartBytes);
}

void PackageReader::openEntry(const QString& part) {
  const QString entry = entryName(part);
  if (entry.isEmpty()) throw FormatError(QStringLiteral("нет части %1").arg(normalized(part)));
  if (m_file->isOpen()) m_file->close();
  m_failure.clear();
  if (!m_zip->setCurrentFile(entry)) throw FormatError(QStringLiteral("нет части %1").arg(entry));
  QuaZipFileInfo64 info;
  if (m_zip->getCurrentFileInfo(&info) && static_cast<qint64>(info.uncompressedSize) > m_limits.maxPartBytes)
    throw FormatError(QStringLiteral("часть %1 больше допустимого после распаковки (%2 байт)")
                          .arg(entry)
                          .arg(m_limits.maxPartBytes));
  if (!m_file->open(QIODevice::ReadOnly))
    throw FormatError(QStringLiteral("часть %1 не открывается: архив повреждён").arg(entry));
}

namespace {

// A big part inflated on a thread of its own, a few blocks ahead of its reader: the sheet part
// spends about a sixth of its reading in inflate and the checksum. The source is read only by
// the thread, which ends when the source does (or fails); the device's end is the source's.
class AheadDevice : public QIODevice {
 public:
  explicit AheadDevice(std::unique_ptr<QIODevice> source) : m_source(std::move(source)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_worker = std::thread([this] { run(); });
  }
  ~AheadDevice() override {
    m_queue.close(true);
    m_worker.join();
  }
  bool isSequential() const override { return true; }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    if (m_at == m_block.size()) {
      std::optional<QByteArray> next = m_queue.pop();
      if (!next) return m_end.load(std::memory_order_acquire);
      m_block = std::move(*next);
      m_at = 0;
    }
    const qint64 n = std::min<qint64>(maxSize, m_block.size() - m_at);
    std::memcpy(data, m_block.constData() + m_at, static_cast<size_t>(n));
    m_at += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  static constexpr qsizetype kBlock = qsizetype(1) << 18;

  void run() {
    for (;;) {
      QByteArray block(kBlock, Qt::Uninitialized);
      const qint64 n = m_source->read(block.data(), kBlock);
      if (n <= 0) {
        m_end.store(n < 0 ? -1 : 0, std::memory_order_release);
        m_queue.close();
        return;
      }
      block.resize(n);
      if (!m_queue.push(std::move(block))) return;
    }
  }

  std::unique_ptr<QIODevice> m_source;
  BlockQueue m_queue{4};
  std::atomic<qint64> m_end{0};  // what the source's last read gave: 0 at its end, -1 failed
  std::thread m_worker;
  // The reader's side only: the block being read and how far.
  QByteArray m_block;
  qsizetype m_at = 0;
};

constexpr qint64 kReadAheadFrom = qint64(1) << 20;

}  // namespace

std::unique_ptr<QIODevice> PackageReader::open(const QString& part) {
  openEntry(part);
  auto device = std::make_unique<PartDevice>(*this, normalized(part));
  if (m_declared.value(entryName(part)) < kReadAheadFrom) return device;
  return std::make_unique<AheadDevice>(std::move(device));
}

void PackageReader::check() {
  if (!m_failure.isEmpty()) throw FormatError(m_failure);
}

QByteArray PackageReader::read(const QString& part) {
  auto device = open(part);
  QByteArray data;
  char buf[65536];
  for (;;) {
    const qint64 n = device->read(buf, sizeof buf);
    if (n <= 0) break;
    data.append(buf, n);
  }
  device.reset();
  check();
  return data;
}

// --- writing -----------------------------------------------------------------------------

struct DeflatedPart::Stream {
  z_stream z{};
  BlockQueue queue{2};
  std::thread worker;
  std::atomic<bool> failed{false};
};

DeflatedPart::DeflatedPart(int level) : m_stream(std::make_unique<Stream>()) {
  // Raw deflate (no zlib header), as a zip entry holds it.
  if (deflateInit2(&m_stream->z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw platform::Error(QStringLiteral("сжатие части не запускается"));
  m_crc = static_cast<quint32>(crc32(0, nullptr, 0));
  open(QIODevice::WriteOnly);
  m_stream->worker = std::thread([this] {
    while (std::optional<QByteArray> block = m_stream->queue.pop()) {
      if (!deflateSome(block->constData(), block->size(), Z_NO_FLUSH)) {
        m_stream->failed = true;
        m_stream->queue.close(true);
        return;
      }
    }
  });
}

DeflatedPart::~DeflatedPart() {
  m_stream->queue.close(true);
  if (m_stream->worker.joinable()) m_stream->worker.join();
  deflateEnd(&m_stream->z);
}

bool DeflatedPart::deflateSome(const char* data, qint64 size, int flush) {
  constexpr qsizetype kBlock = qsizetype(1) << 20;
  z_stream& z = m_stream->z;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  z.avail_in = static_cast<uInt>(size);
  for (;;) {
    if (m_blocks.empty() || m_blocks.back().size() == kBlock) {
      m_blocks.emplace_back();
      m_blocks.back().reserve(kBlock);
    }
    QByteArray& block = m_blocks.back();
    const qsizetype at = block.size();
    block.resize(kBlock);
    z.next_out = reinterpret_cast<Bytef*>(block.data() + at);
    z.avail_out = static_cast<uInt>(kBlock - at);
    const int result = deflate(&z, flush);
    block.resize(kBlock - z.avail_out);
    if (result == Z_STREAM_ERROR) return false;
    if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) return true;
  }
}

qint64 DeflatedPart::writeData(const char* data, qint64 size) {
  m_crc =
      static_cast<quint32>(crc32_z(m_crc, reinterpret_cast<const Bytef*>(data), static_cast<z_size_t>(size)));
  m_size += size;
  return m_stream->queue.push(QByteArray(data, size)) ? size : -1;
}

void DeflatedPart::finish() {
  m_stream->queue.close();
  m_stream->worker.join();
  if (m_stream->failed || !deflateSome(nullptr, 0, Z_FINISH))
    throw platform::Error(QStringLiteral("часть не сжимается"));
  if (!m_blocks.empty()) m_blocks.back().squeeze();
  close();
}

// The device of a part being written: it counts what it is given against the reader's bounds and
// queues it, and a thread of its own hands the blocks to the zip entry, which compresses them. A
// few blocks wait at most; the writer waits for room beyond that. A write past the bounds, or
// after the entry refused a block, fails with the reason, and nothing more of the part is written.
class PackageWriter::PartStream : public QIODevice {
 public:
  explicit PartStream(PackageWriter& writer) : m_writer(writer) {
    open(QIODevice::WriteOnly);
    m_worker = std::thread([this] { run(); });
  }
  ~PartStream() override { finish(); }
  bool isSequential() const override { return true; }

  // Waits until every block is in the entry; false when a block was refused (errorString()
  // says why).
  bool finish() {
    m_queue.close();
    if (m_worker.joinable()) m_worker.join();
    if (m_failed) setErrorString(m_reason);
    return !m_failed && !m_refused;
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (m_refused) return -1;
    const QString over = m_writer.admit(m_written, size);
    // Past the bounds, or the entry refused a block before: the thread closed the queue after
    // it set the reason.
    if (!over.isEmpty() || !m_queue.push(QByteArray(data, size))) {
      m_refused = true;
      setErrorString(over.isEmpty() ? m_reason : over);
      return -1;
    }
    m_written += size;
    return size;
  }

 private:
  void run() {
    QuaZipFile& file = *m_writer.m_file;
    while (std::optional<QByteArray> block = m_queue.pop()) {
      if (file.write(*block) != block->size()) {
        // The zip entry keeps no reason of its own; the device beneath it may.
        m_reason = deviceFailure(file);
        if (m_reason.isEmpty()) m_reason = deviceFailure(m_writer.m_device);
        m_failed = true;
        m_queue.close(true);
        return;
      }
    }
  }

  PackageWriter& m_writer;
  BlockQueue m_queue{2};
  std::thread m_worker;
  qint64 m_written = 0;    // the writer's side only
  bool m_refused = false;  // the writer's side only
  // The thread's side until it is joined: the entry refused a block, and why.
  bool m_failed = false;
  QString m_reason;
};

PackageWriter::PackageWriter(QIODevice& device, QDateTime stamp, int level, PackageLimits limits)
    : m_zip(std::make_unique<QuaZip>(&device)),
      m_device(device),
      m_stamp(std::move(stamp)),
      m_level(level),
      m_limits(limits) {
  m_zip->setAutoClose(false);
  if (!m_zip->open(QuaZip::mdCreate)) fail(QStringLiteral("архив не создаётся"));
  m_file = std::make_unique<QuaZipFile>(m_zip.get());
}

PackageWriter::~PackageWriter() {
  m_stream.reset();
  if (m_file && m_file->isOpen()) m_file->close();
  if (m_zip && m_zip->isOpen()) m_zip->close();
}

void PackageWriter::fail(const QString& what) const {
  const QString reason = deviceFailure(m_device);
  throw platform::Error(reason.isEmpty() ? what : QStringLiteral("%1: %2").arg(what, reason));
}

QString PackageWriter::admit(qint64 partWritten, qint64 size) {
  if (partWritten + size > m_limits.maxPartBytes)
    return QStringLiteral("часть %1 больше %2 байт, книгу с ней нельзя было бы открыть")
        .arg(m_current)
        .arg(m_limits.maxPartBytes);
  if (m_totalWritten + size > m_limits.maxTotalBytes)
    return QStringLiteral("содержимое книги больше %1 байт, её нельзя было бы открыть")
        .arg(m_limits.maxTotalBytes);
  m_totalWritten += size;
  return {};
}

void PackageWriter::openPart(const QString& part) {
  QuaZipNewInfo info(normalized(part));
  info.dateTime = m_stamp;
  m_current = normalized(part);
  if (!m_file->open(QIODevice::WriteOnly, info, nullptr, 0, Z_DEFLATED, m_level))
    fail(QStringLiteral("часть %1 не записывается").arg(m_current));
}

void PackageWriter::closePart() {
  m_file->close();
  if (m_file->getZipError() != ZIP_OK) fail(QStringLiteral("часть %1 не записана").arg(m_current));
}

QIODevice& PackageWriter::begin(const QString& part) {
  openPart(part);
  m_stream = std::make_unique<PartStream>(*this);
  return *m_stream;
}

void PackageWriter::end() {
  const bool written = m_stream->finish();
  const QString reason = m_stream->errorString();
  m_stream.reset();
  if (!written) {
    m_file->close();
    throw platform::Error(QStringLiteral("часть %1 не записана: %2").arg(m_current, reason));
  }
  closePart();
}

void PackageWriter::add(const QString& part, const QByteArray& data) {
  m_current = normalized(part);
  const QString over = admit(0, data.size());
  if (!over.isEmpty()) throw platform::Error(QStringLiteral("часть %1 не записана: %2").arg(m_current, over));
  openPart(part);
  if (m_file->write(data) != data.size()) fail(QStringLiteral("часть %1 не записана").arg(m_current));
  closePart();
}

void PackageWriter::add(const QString& part, const DeflatedPart& deflated) {
  QuaZipNewInfo info(normalized(part));
  info.dateTime = m_stamp;
  info.uncompressedSize = static_cast<ulong>(deflated.size());
  m_current = normalized(part);
  const QString over = admit(0, deflated.size());
  if (!over.isEmpty()) throw platform::Error(QStringLiteral("часть %1 не записана: %2").arg(m_current, over));
  if (!m_file->open(QIODevice::WriteOnly, info, nullptr, deflated.crc(), Z_DEFLATED, m_level, true))
    fail(QStringLiteral("часть %1 не записывается").arg(m_current));
  for (const QByteArray& block : deflated.blocks())
    if (m_file->write(block) != block.size()) fail(QStringLiteral("часть %1 не записана").arg(m_current));
  closePart();
}

void PackageWriter::finish() {
  m_zip->close();
  if (m_zip->getZipError() != ZIP_OK) fail(QStringLiteral("оглавление архива не записано"));
}

}  // namespace xl::xlsx
