#include "platform/spreadsheet/window/WindowPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include "platform/core/Error.h"
#include "platform/settings/SettingsStore.h"

namespace xl::view {

namespace {

const QString kSection = QStringLiteral("SpreadsheetWindow");
const QString kGeometry = QStringLiteral("Geometry");
const QString kMaximized = QStringLiteral("Maximized");

// "left,top,width,height"; empty for anything else.
QRect RectOf(const QString& text) {
  const QStringList parts = text.split(u',');
  if (parts.size() != 4) return {};
  int n[4];
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    n[i] = parts[i].trimmed().toInt(&ok);
    if (!ok) return {};
  }
  return n[2] > 0 && n[3] > 0 ? QRect(n[0], n[1], n[2], n[3]) : QRect();
}

bool OnSomeScreen(const QRect& r) {
  for (const QScreen* screen : QGuiApplication::screens())
    if (screen->availableGeometry().intersects(r)) return true;
  return false;
}

}  // namespace

WindowPlace storedPlace(const QString& application) {
  WindowPlace place;
  if (application.isEmpty()) return place;
  try {
    const QRect normal = RectOf(platform::settings::read(application, kSection, kGeometry));
    if (OnSomeScreen(normal)) place.normal = normal;
    place.maximized = platform::settings::read(application, kSection, kMaximized, QStringLiteral("1")) != u"0";
  } catch (const platform::Error&) {
  }
  return place;
}

void storePlace(const QString& application, const QWidget& window) {
  if (application.isEmpty()) return;
  const QRect r = window.normalGeometry();
  try {
    if (r.isValid())
      platform::settings::write(application, kSection, kGeometry,
                                QStringLiteral("%1,%2,%3,%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height()));
    platform::settings::write(application, kSection, kMaximized,
                              window.isMaximized() ? QStringLiteral("1") : QStringLiteral("0"));
  } catch (const platform::Error&) {
  }
}

}  // namespace xl::view
