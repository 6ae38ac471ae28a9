#include "database/DatabaseSearch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <cerrno>

namespace database {

namespace {

// The parent of the program folder and up to three folders above it.
constexpr int kLevelsSearched = 4;

QString joined(const QString& folder, const QString& name) { return QDir::cleanPath(folder + u'/' + name); }

}  // namespace

QString FindEntry(const QString& folder, const QString& name, bool folders) {
  if (folder.isEmpty() || name.isEmpty()) return QString();
  const QDir dir(folder);
  const QStringList entries = dir.entryList(
      QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | (folders ? QDir::Dirs : QDir::Files), QDir::Name);
  if (entries.contains(name)) return name;
  for (const QString& e : entries) {
    if (e.compare(name, Qt::CaseInsensitive) == 0) return e;
  }
  return QString();
}

QString FindDataFolder(const QString& programFolder) {
  QString folder = QDir::cleanPath(programFolder);
  for (int level = 0; level < kLevelsSearched; ++level) {
    const QString parent = QDir::cleanPath(folder + QStringLiteral("/.."));
    if (parent == folder) break;  // the root has no parent
    folder = parent;
    for (const QString& name : {QStringLiteral("DATA"), QStringLiteral("_DATA")}) {
      const QString found = FindEntry(folder, name, true);
      if (!found.isEmpty()) return joined(folder, found);
    }
  }
  return QString();
}

QString FolderNotEntered(const QString& path) {
  QStringList folders;
  for (QString folder = QFileInfo(QDir::cleanPath(path)).absolutePath();;) {
    folders.prepend(folder);
    const QString parent = QFileInfo(folder).absolutePath();
    if (parent == folder) break;  // the root
    folder = parent;
  }
  for (const QString& folder : folders)
    if (::access(QFile::encodeName(folder).constData(), X_OK) != 0 && errno == EACCES) return folder;
  return QString();
}

DatabaseLocation FindDatabaseFile(const QString& programFolder, const QString& editionFileName) {
  DatabaseLocation loc;
  const QString program = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
  const QString data = FindDataFolder(program);
  loc.dataFolderFound = !data.isEmpty();

  // Beside the program BAZA comes first; in the data folder it comes last.
  for (const QString& name : {kBazaFile, kDatabaseFile, editionFileName}) {
    loc.fileName = FindEntry(program, name, false);
    if (!loc.fileName.isEmpty()) {
      loc.folder = program;
      loc.path = joined(program, loc.fileName);
      return loc;
    }
  }
  loc.folder = loc.dataFolderFound ? data : program;
  if (!loc.dataFolderFound) return loc;
  for (const QString& name : {kDatabaseFile, editionFileName, kBazaFile}) {
    loc.fileName = FindEntry(data, name, false);
    if (!loc.fileName.isEmpty()) {
      loc.path = joined(data, loc.fileName);
      return loc;
    }
  }
  return loc;
}

}  // namespace database
