#pragma once
// What tells a file from another one put in its place, or from itself written over: its device and
// inode, its size and its time of modification (to the nanosecond where the file system keeps it).
// A program that replaces a file (a rename over it, as sync tools and careful writers do) gives it
// another inode; one that writes it in place changes its time.

#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <optional>

namespace platform::system {

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  time_t seconds = 0;
  long nanoseconds = 0;

  static FileStamp of(const struct stat& st) {
    return {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  }
  // The file at `path` (through a link, the file it leads to); none when there is none.
  static std::optional<FileStamp> of(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return of(st);
  }
  bool operator==(const FileStamp&) const = default;
};

}  // namespace platform::system
