#include "testsupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

namespace testsupport {

namespace {
QTemporaryDir& sandbox() {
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
  return env.isEmpty() ? QCoreApplication::applicationDirPath() : QString::fromLocal8Bit(env);
}

QString sandboxDir() { return sandbox().path(); }

}  // namespace testsupport
