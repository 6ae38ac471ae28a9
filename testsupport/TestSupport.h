#pragma once
// Helpers shared by every test executable: where the source tree and the built program live,
// and a per-process sandbox for settings, logs and temporary files.

#include <QString>

namespace testsupport {

// The repository's root (fixtures live under it): $OSTRIM_SOURCE_DIR, else the tree it was built from.
QString sourceDir();
// The folder of the built executables (program folder of the tests): $OSTRIM_BIN_DIR, else the
// folder of the test executable.
QString binDir();
// A folder private to this test process, removed at exit.
QString sandboxDir();

}  // namespace testsupport
