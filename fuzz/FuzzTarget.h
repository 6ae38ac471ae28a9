#pragma once
// What every fuzz target shares: the Qt application of the process (offscreen, with the user's
// folders in a private sandbox, as the tests have them), a work folder of its own, and the report
// of a finding, which ends the process so that libFuzzer keeps the input.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace fuzzing {

// The sandbox of the process, in memory when /dev/shm is there (the targets write files per input).
inline QString sandbox() {
  static const QTemporaryDir dir(
      QDir(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
          .filePath(QStringLiteral("ostrim-fuzz-XXXXXX")));
  return dir.path();
}

// Starts the process's application: a QGuiApplication where fonts are measured (workbooks),
// else a QCoreApplication.
inline void startApplication(int* argc, char*** argv, bool gui) {
  const QByteArray root = sandbox().toLocal8Bit();
  for (const char* sub : {"config", "data", "state", "cache", "runtime"})
    QDir(sandbox()).mkpath(QString::fromLatin1(sub));
  QFile::setPermissions(sandbox() + QStringLiteral("/runtime"),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("XDG_CONFIG_HOME", root + "/config");
  qputenv("XDG_DATA_HOME", root + "/data");
  qputenv("XDG_STATE_HOME", root + "/state");
  qputenv("XDG_CACHE_HOME", root + "/cache");
  qputenv("XDG_RUNTIME_DIR", root + "/runtime");
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (gui)
    new QGuiApplication(*argc, *argv);
  else
    new QCoreApplication(*argc, *argv);
}

// A folder of the sandbox for one target's files.
inline QString workFolder(const char* name) {
  const QString folder = sandbox() + u'/' + QString::fromLatin1(name);
  QDir().mkpath(folder);
  return folder;
}

// Ends the process on a finding (libFuzzer then keeps the input as a crash).
inline void check(const QString& finding) {
  if (finding.isEmpty()) return;
  std::fprintf(stderr, "FINDING: %s\n", finding.toUtf8().constData());
  std::abort();
}

inline QByteArray bytes(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace fuzzing
