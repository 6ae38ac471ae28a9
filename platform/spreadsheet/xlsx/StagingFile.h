#pragma once
// The temporary file of one write (AtomicFile.h), beside its target so that the rename stays in
// the target's folder.
//
// It is made without a name (O_TMPFILE) where the file system allows, so that a write cut short
// (the process killed, the power gone) leaves nothing behind, and is given a name only between
// its last byte reaching the disk and the rename over the target. Where unnamed files are refused
// it has its name from the start, ".~<target's name>.ostrim-<process id>.tmp" (a target's name
// near the file system's 255 bytes is shortened and marked with a hash of the whole); such a file
// outlives a killed writer, and the next run that holds the target's workbook lock removes it
// (removeStagingLeftovers, AtomicFile.h): holding the lock shows that its writer is gone.
//
// Writes are buffered and go to the file by pwrite(2); every system call keeps the errno of its
// failure (SystemWriteDevice), which names it to the user.

#include <QByteArray>
#include <QString>

#include <sys/stat.h>

#include <functional>

#include "platform/spreadsheet/xlsx/WriteErrors.h"
#include "platform/system/FileStamp.h"

namespace xl::xlsx {

class StagingFile : public SystemWriteDevice {
 public:
  // `target`: the absolute path of the file it will replace (no link), as the system spells it.
  explicit StagingFile(QByteArray target);
  // A file not committed goes: closed, and its name (if it has one) removed.
  ~StagingFile() override;
  StagingFile(const StagingFile&) = delete;
  StagingFile& operator=(const StagingFile&) = delete;

  // How the file is made: unnamed where the system allows, else named; or named from the start.
  enum class Naming { UnnamedFirst, NamedFromStart };
  // Makes the file and opens the device for writing; false with the error kept.
  bool create(Naming naming);
  // Gives the file the owner, group and mode of `replaced` where the process may set them: root
  // always; another user keeps at least the group where they belong to it, and becomes the owner.
  void takeAttributes(const struct stat& replaced);
  // What was written reaches the disk, the file gets its name and replaces the target; false with
  // the error kept (the target as it was). `beforeRename` is called last before the rename; what it
  // throws leaves the target as it was (the file goes with this object).
  bool commit(const std::function<void()>& beforeRename = {});
  // The file as it was committed (its own inode, its size and time), for knowing it again.
  const platform::system::FileStamp& committed() const { return m_committed; }

  bool isSequential() const override { return false; }
  bool seek(qint64 pos) override;
  qint64 size() const override { return m_end; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 length) override;

 private:
  bool writeAt(qint64 offset, const char* data, qint64 length);
  bool flushBuffer();
  // Links the unnamed file under a staging name; false with the error kept.
  bool giveName();
  QByteArray stagingName(int attempt) const;
  bool fail(int error);

  QByteArray m_target;
  QByteArray m_folder;  // the target's folder
  QByteArray m_name;    // the staging name, while the file has one of ours
  int m_fd = -1;
  QByteArray m_buffer;  // bytes waiting to go to the file at m_bufferAt
  qint64 m_bufferAt = 0;
  qint64 m_end = 0;  // the size of the file with what waits in the buffer
  platform::system::FileStamp m_committed;
};

// The beginning of the staging names of a target named `targetName` (one file name, as the system
// spells it): ".~<name>.ostrim-".
QByteArray stagingPrefix(const QByteArray& targetName);

}  // namespace xl::xlsx
