#include "frame/AppInfo.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <optional>

#include "frame/Version.h"

namespace frame {

namespace {
std::optional<AppInfo>& stored() {
  static std::optional<AppInfo> info;
  return info;
}

AppInfo fromExecutable() {
  AppInfo info;
  info.title = QStringLiteral("Острим");
  info.major = version::kMajor;
  info.minor = version::kMinor;
  info.revision = version::kRevision;
  info.copyright = QStringLiteral("© Острим. Все права защищены.");
  if (QCoreApplication::instance()) {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    info.folder = exe.absolutePath();
    info.exeName = exe.completeBaseName();
  }
  return info;
}
}  // namespace

const AppInfo& appInfo() {
  if (!stored()) stored() = fromExecutable();
  return *stored();
}

AppInfo setAppInfo(const AppInfo& info) {
  AppInfo previous = appInfo();
  stored() = info;
  return previous;
}

}  // namespace frame
