#pragma once
// Where the spreadsheet window stands, as the spreadsheet application keeps it: the first time it
// opens maximised on the available geometry of its screen; afterwards as it was when the user
// last closed it (its size and position when not maximised, and whether it was maximised). The
// place is kept in the per-user store (platform/settings) of the application the window is
// given, section "SpreadsheetWindow": "Geometry" ("left,top,width,height" in pixels) and
// "Maximized" ("1" or "0"). A store that cannot be read or written costs only the memory.

#include <QRect>
#include <QString>

#include <optional>

class QWidget;

namespace xl::view {

struct WindowPlace {
  QRect normal;  // the window's inside when it is not maximised; empty: where the window manager puts it
  bool maximized = true;
};

// The place kept for the store's application; maximised, anywhere, when none is kept. A kept
// geometry that lies on no screen any more is left out.
WindowPlace storedPlace(const QString& application);
// Keeps the window's place for the next opening.
void storePlace(const QString& application, const QWidget& window);

}  // namespace xl::view
