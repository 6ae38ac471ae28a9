#pragma once
// The pictures of the windows' buttons, drawn by the program itself (no picture files): a small
// glyph per picture key of the toolbars ("view", "new", "delete", "wtop", "pdf", ...) and of the
// picture buttons (a clear button "clear", the insert buttons, the alignment buttons). An unknown
// key gives no picture (a null icon).

#include <QIcon>
#include <QString>

namespace windows {

QIcon IconFor(const QString& key);

}  // namespace windows
