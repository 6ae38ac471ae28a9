#pragma once
// A file written whole or not at all: the content goes to a temporary file in the target's
// folder (QSaveFile), which replaces the target by a rename only when everything was written.
// A failure at any point (the writer throws, the disk is full, the folder is read-only) leaves
// an existing target byte for byte as it was and no temporary file behind.

#include <QIODevice>
#include <QString>

#include <functional>

namespace xl::xlsx {

// Calls `write` with a device open for writing, then commits. Throws platform::Error naming
// the file when it cannot be written; rethrows what `write` throws (the target untouched).
void writeFileAtomically(const QString& path, const std::function<void(QIODevice&)>& write);

}  // namespace xl::xlsx
