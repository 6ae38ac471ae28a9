#include "frame/DrivePath.h"

#include "frame/Settings.h"
#include "frame/SettingsTable.h"

namespace frame {

QString LocalPath(const QString& windowsPath) {
  QString path = windowsPath;
  path.replace(u'\\', u'/');
  const bool onDriveX = path.size() >= 2 && (path.at(0) == u'X' || path.at(0) == u'x') && path.at(1) == u':';
  if (!onDriveX) return path;

  QString root = settings.DriveXFolder.isEmpty() ? DefaultDriveXFolder() : settings.DriveXFolder;
  while (root.size() > 1 && root.endsWith(u'/')) root.chop(1);
  QString rest = path.mid(2);
  if (rest.isEmpty()) return root;
  if (!rest.startsWith(u'/')) rest.prepend(u'/');  // "X:a" is taken as "X:\a"
  return root == u"/" ? rest : root + rest;
}

}  // namespace frame
