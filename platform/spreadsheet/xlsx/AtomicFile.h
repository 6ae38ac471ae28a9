#pragma once
// A file written whole or not at all: the content goes to a temporary file in the target's
// folder, which replaces the target by a rename only when everything was written and is on the
// disk. A failure at any point (the writer throws, the disk is full, the folder is read-only)
// leaves an existing target byte for byte as it was and no temporary file behind. The temporary
// file has a short name of its own (".~ostrim-<random>.tmp"), so a target whose name takes
// nearly all of the file system's 255 bytes is written as any other; it takes the permissions of
// the file it replaces; a target that is a link is written through to its file. Workbook files
// and PDF files are written so.

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

namespace xl::xlsx {

// Calls `write` with a device open for writing, then commits. Throws platform::Error naming
// the file when it cannot be written; rethrows what `write` throws (the target untouched).
void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write);

// Faults of the disk put in the way of these writes by tests, which cannot make them for real
// (they may run as root, who writes read-only files, and cannot mount a small disk): `device`
// stands between the writer and the temporary file (one that fails after some bytes is a full
// disk); `commit`, asked before the rename, refuses it with its reason (a read-only target), or
// changes the target's folder for the real rename to meet (an empty reason); `open`, asked before
// the temporary file is made, refuses it with its reason (a read-only folder). `applies` chooses
// the targets the faults stand in the way of (all when unset).
struct WriteFaults {
  std::function<std::unique_ptr<QIODevice>(QIODevice& file)> device{};
  std::function<QString(const QString& path)> commit{};
  std::function<QString(const QString& path)> open{};
  std::function<bool(const QString& path)> applies{};
};
// Installs the faults for the writes that follow; returns those there were. None by default.
WriteFaults setWriteFaults(WriteFaults faults);

}  // namespace xl::xlsx
