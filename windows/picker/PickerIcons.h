#pragma once
// The pictures of the picker's section tree, of its move-to-group combo and of its window, one per
// picture key ("doku", "bolt", "mateother", "note", ...), drawn by the program: a tinted page or
// box with a short mark. An unknown key gives an empty picture.

#include <QIcon>
#include <QString>

namespace picker {

QIcon SectionIcon(const QString& key);

}  // namespace picker
