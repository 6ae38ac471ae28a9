#pragma once
// xl/theme/theme1.xml for a workbook that has none of its own: the colours of the default
// Office theme (the ones Color.h resolves theme colours with, so other programs show the same
// colours) and the workbook's standard font as the theme's fonts. A theme read from a file is
// written back as it was; the engine does not model themes beyond their colour numbers.

#include <QByteArray>
#include <QString>

namespace xl::xlsx {

QByteArray writeDefaultTheme(const QString& fontName);

}  // namespace xl::xlsx
