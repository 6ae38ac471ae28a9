/*
 * Finds a test's folders and runs test code in a second process. The two folder lookups take an
 * environment variable first, an empty one counting as unset. A locale run starts this same
 * executable again, while a forked child's pid goes on to waitForChild, which reaps it.
 */
#include "testsupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThreadPool>

#include <locale.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <clocale>

namespace testsupport {

namespace {
QTemporaryDir& sandbox() {
  // Made on the first call, which main() makes before the QApplication exists.
  static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/ostrim-test-XXXXXX"));
  return dir;
}
}  // namespace

QString sourceDir() {
  const QByteArray env = qgetenv("OSTRIM_SOURCE_DIR");
  return env.isEmpty() ? QString::fromUtf8(OSTRIM_SOURCE_ROOT) : QString::fromLocal8Bit(env);
}

QString binDir() {
  const QByteArray env = qgetenv("OSTRIM_BIN_DIR");
  // This fallback needs the application object to exist already.
  return env.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(env);
}

QString sandboxDir() { return sandbox().path(); }

LocaleRun runInLocale(const QString& locale, const QString& filter) {
  LocaleRun run;
  const locale_t probe = newlocale(LC_ALL_MASK, locale.toLatin1().constData(), nullptr);
  if (!probe) return run;
  freelocale(probe);
  run.available = true;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("LANG"), locale);
  environment.insert(QStringLiteral("LC_ALL"), locale);
  // The child's main() compares this with its LC_NUMERIC and exits with 3 on a mismatch, so the
  // run cannot pass under the wrong locale.
  environment.insert(QStringLiteral("OSTRIM_TEST_LOCALE"), locale);
  QProcess child;
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::MergedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  const bool finished = child.waitForFinished(300000);
  run.output = QString::fromUtf8(child.readAll());
  // GoogleTest also exits with 0 when the filter matches nothing or tests are skipped, hence the
  // look at the output.
  run.passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
               run.output.contains(QStringLiteral("[       OK ]")) &&
               !run.output.contains(QStringLiteral("[  SKIPPED ]"));
  return run;
}

int forkChild() {
  QThreadPool::globalInstance()->waitForDone();
  return ::fork();
}

int waitForChild(int pid, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  int status = 0;
  for (;;) {
    const pid_t ended = ::waitpid(pid, &status, WNOHANG);
    // The raw wait status, not the exit code: exit(3) gives 768, which WEXITSTATUS turns back into
    // 3.
    if (ended == pid) return status;
    if (ended < 0) return -1;
    if (timer.elapsed() > timeoutMs) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return -1;
    }
    ::usleep(10000);
  }
}

}  // namespace testsupport
