#pragma once
// Where the shared database file is, seen from the program folder:
//   1. beside the program: "BAZA.sqlite", else "DATABASE.sqlite", else the edition's own file;
//   2. else in a data folder: "DATA", else "_DATA", looked for in the parent of the program
//      folder and in up to three folders above it, nearest first; in that folder
//      "DATABASE.sqlite", else the edition's file, else "BAZA.sqlite".
// Names are matched ignoring letter case ("data", "baza.sqlite" are found), and the names come
// back as they are on disk. A file beside the program wins over any data folder. Paths are
// "/"-separated and folded (no ".." left).

#include <QString>

namespace database {

inline const QString kBazaFile = QStringLiteral("BAZA.sqlite");
inline const QString kDatabaseFile = QStringLiteral("DATABASE.sqlite");

struct DatabaseLocation {
  QString folder;    // the folder searched last: the program folder or the data folder found
  QString fileName;  // the file's name as found; empty when there is none
  QString path;      // folder + "/" + fileName; empty when there is none
  bool dataFolderFound = false;
};

// `editionFileName` may be empty (no edition file to look for).
DatabaseLocation FindDatabaseFile(const QString& programFolder, const QString& editionFileName);

// The name, as on disk, of the entry of `folder` called `name` ignoring case (an exact match
// first); empty when there is none. `folders`: look for folders (a symbolic link to a folder
// counts), else for files.
QString FindEntry(const QString& folder, const QString& name, bool folders);

// The data folder of the search (step 2), empty when there is none.
QString FindDataFolder(const QString& programFolder);

// The outermost folder on the way to `path` that the user may not enter (no right to search it:
// a file in it cannot be reached, though a listing of it may show the file), "/"-separated; empty
// when the user may enter every one.
QString FolderNotEntered(const QString& path);

}  // namespace database
