#pragma once
// The pictures of the settings dialog, drawn by the program: the title-block previews named by
// their keys (windows/options/OptionsRules.h PreviewKey) and the change-registration sheet "LR".

#include <QImage>
#include <QString>

namespace windows::options {

// A sheet with its frame, the title block in thick or thin inner lines, the accounting fields
// left of the frame, the customer fields over the title block and, with a "Zona"/"NoZona" key,
// the table of a list of elements with or without its zone column. `size` in pixels.
QImage PreviewPicture(const QString& key, QSize size);

// The change-registration sheet: a sheet ruled as its table.
QImage LrPicture(QSize size);

}  // namespace windows::options
