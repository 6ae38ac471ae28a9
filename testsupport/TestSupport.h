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

// This test program run again in another locale (LANG and LC_ALL set to `locale`, "C.UTF-8" or
// "ru_RU.UTF-8"), with only the tests `filter` names (a --gtest_filter pattern).
struct LocaleRun {
  bool available = false;  // false: the C library has no such locale, nothing was run
  bool passed = false;     // the child ran at least one test and every one passed
  QString output;          // its output, for the failure message
};
LocaleRun runInLocale(const QString& locale, const QString& filter);

// fork() for a test: the idle threads of the toolkit's thread pool are ended first, since the child
// would hand them work (the painting of a window, say) and wait for it forever. As fork(): 0 in the
// child, its pid in this process, -1 when none was made.
int forkChild();
// Waits for a child of this process (forkChild) to end; one that has not ended after `timeoutMs` is
// killed (a child stuck on a lock another thread held at the fork). Its wait status, -1 when none.
int waitForChild(int pid, int timeoutMs = 120000);

}  // namespace testsupport
