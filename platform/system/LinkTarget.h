#pragma once
// Where a write of a path lands when the path is a link.

#include <QString>

namespace platform::system {

// The file a write of `path` replaces: a link (a chain of them, one that dangles too) is written
// through to its file, which keeps its name; any other path as it is, made absolute.
QString finalTarget(const QString& path);

}  // namespace platform::system
