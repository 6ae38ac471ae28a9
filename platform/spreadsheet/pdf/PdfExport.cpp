#include "platform/spreadsheet/pdf/PdfExport.h"

#include <QFileInfo>
#include <QPdfWriter>

#include <cstdlib>

#include "platform/core/Error.h"
#include "platform/spreadsheet/xlsx/AtomicFile.h"
#include "platform/system/System.h"

namespace xl::pdf {

namespace {

[[noreturn]] void refuse(const QString& path, const QString& why) {
  throw platform::Error(QStringLiteral("Не удаётся записать PDF-файл \"%1\": %2").arg(path, why), 1004);
}

// Passes the writer's bytes on and remembers a write the target refused (the PDF writer itself
// does not look at the results of its writes).
class CheckedDevice : public QIODevice {
 public:
  explicit CheckedDevice(QIODevice& target) : m_target(target) { open(QIODevice::WriteOnly); }
  bool failed() const { return m_failed; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override {
    const qint64 written = m_target.write(data, length);
    if (written != length) m_failed = true;
    return written;
  }

 private:
  QIODevice& m_target;
  bool m_failed = false;
};

// Why the device refused bytes: its reason (a disk's failure named by its errno, WriteErrors.h),
// never the toolkit's "Unknown error".
QString failureOf(const QIODevice& device) {
  const QString reason = xlsx::deviceFailure(device);
  return reason.isEmpty() ? QStringLiteral("ошибка записи") : reason;
}

// The PDF writer compresses each page through a fresh pair of 16 MiB buffers (in and out), which
// the C library, once its threshold for mapping a block has grown past them, carves from the top
// of the heap and, when the pair is freed, hands back to the system: page after page the heap
// grows, is touched afresh and shrinks again, which costs more than the compressing. The library
// sets its mapping threshold to the size of a mapped block that is freed, and its trimming
// threshold to twice that; one block larger than the pair, mapped and freed untouched before the
// pages are written, gives the pair room to stay in the heap from page to page. The thresholds
// stay the library's own, to move on as it sees fit.
void makeRoomForPageBuffers() {
#ifdef __GLIBC__
  constexpr size_t kRoom = 24u << 20;  // above the pair, below the library's 32 MiB cap
  void* volatile block = std::malloc(kRoom);
  std::free(block);
#endif
}

// False when the device refused some of the bytes.
bool writeWhole(const PrintJob& job, QIODevice& device, const QString& title) {
  CheckedDevice checked(device);
  makeRoomForPageBuffers();
  {
    QPdfWriter writer(&checked);
    // Units of one point: the painter scale is then 1 and coordinates go to the file as they are.
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Острим"));
    if (!title.isEmpty()) writer.setTitle(title);
    job.render(writer);
  }
  return !checked.failed();
}

}  // namespace

void writePdf(const PrintJob& job, QIODevice& device, const QString& title) {
  if (!writeWhole(job, device, title))
    throw platform::Error(QStringLiteral("Не удаётся записать PDF-файл: %1").arg(failureOf(device)), 1004);
}

void exportPdf(PrintJob job, const QString& path, const FixedFormatOptions& options, const QString& title) {
  if (path.trimmed().isEmpty()) throw platform::Error(QStringLiteral("Не задано имя PDF-файла"), 1004);
  if (QFileInfo(path).isDir()) refuse(path, QStringLiteral("это папка"));
  job.selectPages(options.from, options.to);
  if (job.pageCount() == 0) refuse(path, QStringLiteral("нет страниц для печати"));
  // Whole or not at all, as a workbook is saved (and under the same faults in the tests).
  xlsx::writeFileAtomically(path, [&](QIODevice& device) {
    if (!writeWhole(job, device, options.includeDocProperties ? title : QString()))
      refuse(path, failureOf(device));
  });
  if (options.openAfterPublish) platform::system::openWithAssociatedProgram(path);
}

}  // namespace xl::pdf
