// The main() of every test executable: a per-process sandbox for the user's folders, so no test
// reads or writes the real settings or logs, and a QApplication on the offscreen platform, in
// the locale the environment names (scripts/test: ru_RU.UTF-8).

#include <QApplication>
#include <QDir>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "testsupport/TestSupport.h"

int main(int argc, char** argv) {
  const QString root = testsupport::sandboxDir();
  const QByteArray rootBytes = root.toLocal8Bit();
  for (const char* sub : {"config", "data", "state", "cache", "runtime"}) {
    QDir(root).mkpath(QString::fromLatin1(sub));
  }
  QFile::setPermissions(root + QStringLiteral("/runtime"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_CONFIG_HOME", rootBytes + "/config");
  qputenv("XDG_DATA_HOME", rootBytes + "/data");
  qputenv("XDG_STATE_HOME", rootBytes + "/state");
  qputenv("XDG_CACHE_HOME", rootBytes + "/cache");
  qputenv("XDG_RUNTIME_DIR", rootBytes + "/runtime");
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  // A run in another locale (testsupport::runInLocale) must really convert under it: the
  // toolkit has set the process locale from the environment by now.
  const QByteArray wanted = qgetenv("OSTRIM_TEST_LOCALE");
  if (!wanted.isEmpty() && wanted != std::setlocale(LC_NUMERIC, nullptr)) {
    std::fprintf(stderr, "the locale %s is not in effect\n", wanted.constData());
    return 3;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
