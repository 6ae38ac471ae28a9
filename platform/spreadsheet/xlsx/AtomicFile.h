#pragma once
// A file written whole or not at all: the content goes to a temporary file in the target's
// folder (StagingFile.h: unnamed while it is written), which replaces the target by a rename only
// when everything was written and is on the disk. A failure at any point (the writer throws, the
// disk is full, the process is killed) leaves an existing target byte for byte as it was and no
// temporary file behind. The new file takes the permissions, the owner and the group of the file
// it replaces (the owner and group where the process may set them); a target that is a link is
// written through to its file. A file the process may not write (access(2): a write-protected
// file of its user, another user's file; root writes any) is not written, though its folder
// would let a rename replace it. A failure of the system names the errno of the call that failed
// (WriteErrors.h), the same under every locale. Workbook files and PDF files are written so.

#include <QIODevice>
#include <QString>

#include <functional>
#include <memory>

#include "platform/spreadsheet/xlsx/WriteErrors.h"
#include "platform/system/FileStamp.h"

namespace xl::xlsx {

// Calls `write` with a device open for writing, then commits; gives the stamp of the file written
// (FileStamp.h). Throws platform::Error naming the file when it cannot be written; rethrows what
// `write` throws (the target untouched), unless the disk under it failed: then the error names the
// disk's failure. `beforeReplace`, when given, is called once the new file is whole on the disk,
// right before it replaces the target: what it throws leaves the target as it is (a save that
// looks whether another program put a file there while it wrote).
platform::system::FileStamp writeFileAtomically(const QString& path,
                                                const std::function<void(QIODevice&)>& write,
                                                const std::function<void()>& beforeReplace = {});

// Removes what writes of the workbook file `path` left behind when they were cut short (the
// named temporary files of StagingFile.h). Called by a run once it holds the workbook's lock.
void removeStagingLeftovers(const QString& path);

// Faults of the disk put in the way of these writes by tests, which cannot make them for real
// (they may run as root, who writes read-only files, and cannot mount a small disk): `device`
// stands between the writer and the temporary file (one that fails after some bytes is a full
// disk; a SystemWriteDevice names its errno); `commit`, asked before the rename, refuses it with
// its reason (a read-only target), or changes the target's folder for the real rename to meet (an
// empty reason); `open`, asked before the temporary file is made, refuses it with its reason (a
// read-only folder); `unnamedRefused` makes the temporary file named from the start, as on a file
// system without unnamed files. `applies` chooses the targets the faults stand in the way of (all
// when unset).
struct WriteFaults {
  std::function<std::unique_ptr<QIODevice>(QIODevice& file)> device{};
  std::function<QString(const QString& path)> commit{};
  std::function<QString(const QString& path)> open{};
  std::function<bool(const QString& path)> applies{};
  bool unnamedRefused = false;
};
// Installs the faults for the writes that follow; returns those there were. None by default.
WriteFaults setWriteFaults(WriteFaults faults);

}  // namespace xl::xlsx
