#pragma once
// Small free procedures of Commun on file paths: joining, splitting, and tests for folders,
// paths and picture files.
//
// Paths are read with "\" and "/" alike as separators and every path these procedures return is
// written with "/": PathJoin("C:\A\\", "\b.txt") gives "C:/A/b.txt". No procedure here has an
// error handler; the tests of folders and paths skip every failure.

#include <QString>

namespace Commun {

// Folder, one separator, file name. Trailing separators of the folder and leading ones of the
// name are dropped; an empty folder or name, or one made of separators only, gives "".
QString PathJoin(const QString& folder, const QString& file);

// The file name of a path. *folder is emptied, then gets the text before the last separator;
// *extension (left as it was when the path has no separator or no point) gets the text from the
// last point of the whole path on, the point included. Without a separator, a path holding "=>"
// gives the text after the last "=>" ("old=>new.txt" gives "new.txt").
QString SplitPath(const QString& path, QString* folder = nullptr, QString* extension = nullptr);

// The file name without its extension; *extension gets the text after the last point (without
// the point). A name without a point is returned whole with an empty extension.
QString SplitFileExt(const QString& path, QString* extension = nullptr);

// The text after the last separator when it is a file name with an extension (a point that is
// not its last character and not directly after another point); otherwise "".
QString FileNameOfPath(const QString& path);

// The path trimmed, without its last component; a trailing separator is passed over. Without a
// separator the whole trimmed text.
QString ParentFolder(const QString& path);

// True when the path names an existing folder that is not hidden (masks "*" and "?" allowed in the
// last component); *found gets the folder's name. A plain file is no folder. Never fails.
bool FolderExists(const QString& path, QString* found = nullptr);

// 0 when the path names an existing folder or plain file, else 255 (also for an empty path).
// Never fails.
int PathExistsCode(const QString& path);

// True when a plain file matches the path and its extension, compared whole and ignoring case,
// is one of the picture types the title block can show (".jpg", ".png", ".emf", ...).
bool IsPictureFile(const QString& path);

}  // namespace Commun
