#pragma once
// Whether a font counts as installed for the documents: the PDF renderer maps the usual Windows
// faces to metric-compatible free ones (Arial -> Liberation Sans, Arial Narrow -> Liberation Sans
// Narrow, Calibri -> Carlito, Times New Roman -> Liberation Serif), so those count; any other
// name counts when the font database lists it. Names are compared with blanks removed and
// ignoring case ("arialnarrow" is "Arial Narrow").

#include <QString>

namespace frame {

bool FontIsInstalled(const QString& name);

}  // namespace frame
