#pragma once
// The file and folder searches behind the path tests of Commun and clsFunc.
//
// Paths are read with "\" and "/" alike as separators and written with "/". The last component
// may hold the masks "*" and "?" (letter case ignored, as the classic file search does); without
// a mask the entry is looked up by its exact name. "Hidden" entries are those whose name begins
// with a point; there are no system entries.

#include <QString>

namespace frame {

// "\" turned into "/".
QString ToSlashes(const QString& path);

enum class SearchFor {
  PlainFiles,  // files, hidden ones left out
  AnyFiles,    // files, plain ones first, then hidden ones
  Folders,     // folders, hidden ones left out; a trailing separator names the folder itself
};

// The name (last component, as the file system spells it) of the first entry the search finds,
// or an empty text. Never throws: a path that cannot be searched finds nothing.
QString FindFirstEntry(const QString& path, SearchFor what);

}  // namespace frame
