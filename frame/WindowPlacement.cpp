#include "frame/WindowPlacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QWidget>

#include <cmath>

#include "frame/RunAssembly.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/SpreadsheetHost.h"
#include "platform/core/Error.h"

using namespace Qt::Literals::StringLiterals;

namespace Commun {

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTwipsPerInch = 1440.0;

QSizeF SizeTwips(const QWidget& window) {
  const QSize px = window.frameGeometry().size();
  const double k = TwipsPerPixel(window);
  return {px.width() * k, px.height() * k};
}

}  // namespace

std::optional<ExcelWindowRect> ExcelWindow() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  // The spreadsheet window's frame while it is shown, else the screen's available area.
  const QWidget* window = frame::Spreadsheet().Window();
  const QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return std::nullopt;
  const QRect r = window ? window->frameGeometry() : screen->availableGeometry();
  const double dpi = screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX() : 96.0;
  const double k = 72.0 / dpi;  // points per pixel
  return ExcelWindowRect{r.left() * k, r.top() * k, r.width() * k, r.height() * k};
}

double TwipsPerPixel(const QWidget& window) {
  const int dpi = window.logicalDpiX();
  return kTwipsPerInch / (dpi > 0 ? dpi : 96);
}

Placement PlacementTwips(const ExcelWindowRect& excel, double windowWidth, double windowHeight, bool centre) {
  Placement p;
  if (centre) {
    p.Left = (excel.Left + 0.5 * excel.Width) * kTwipsPerPoint - 0.5 * windowWidth;
    p.Top = (excel.Top + 0.5 * excel.Height) * kTwipsPerPoint - 0.5 * windowHeight;
    p.ViewImage = u"pan"_s;
  } else {
    p.Left = (excel.Left + 0.95 * excel.Width) * kTwipsPerPoint - windowWidth - 100;
    p.Top = excel.Top * kTwipsPerPoint + 100;
    p.ViewImage = u"tit"_s;
  }
  return p;
}

void PlaceFormOnExcel(const std::optional<ExcelWindowRect>& excel, QWidget& window, bool centre) {
  if (!excel) return;
  if (window.objectName() == u"frmTitle1" && !centre && SizeTwips(window).height() > 1400) {
    // The compact control panel of the title-block window; a window without that command
    // ends the operation here.
    if (!QMetaObject::invokeMethod(&window, "mnuViewPanel_Click", Qt::DirectConnection)) return;
  }
  const QSizeF size = SizeTwips(window);
  const Placement p = PlacementTwips(*excel, size.width(), size.height(), centre);
  const double k = TwipsPerPixel(window);
  window.move(static_cast<int>(std::lround(p.Left / k)), static_cast<int>(std::lround(p.Top / k)));

  // The database picker has no such toolbar: the operation ends there, as intended.
  const auto* toolbar = window.findChild<QToolBar*>(u"tbSp"_s);
  if (!toolbar) return;
  for (QAction* action : toolbar->actions()) {
    if (action->objectName() == u"view") {
      action->setData(p.ViewImage);
      return;
    }
  }
}

void ApplyLoadTopMost(QWidget& window, QMenu& menu, QAction& item, bool loading, QAction* button) {
  const QString windowKey = window.objectName();
  item.setCheckable(true);
  bool on;
  if (loading) {
    on = frame::ReadStoreText(windowKey) == frame::TopMostWindowValue() || frame::settings.LoadTopMost;
    item.setChecked(on);
  } else {
    on = item.isChecked();
  }

  window.setWindowFlag(Qt::WindowStaysOnTopHint, on);
  window.show();

  const QString caption = menu.title();
  menu.setTitle(on ? caption.toUpper() : caption.left(2) + caption.mid(2).toLower());

  if (button) {
    button->setCheckable(true);
    button->setChecked(on);
  }
  // The window's state holds whether or not the choice could be kept: a store that refuses the
  // write costs only the next load's state.
  if (!loading && !windowKey.isEmpty()) {
    try {
      frame::WriteStoreText(windowKey, on ? frame::TopMostWindowValue() : QString());
    } catch (const platform::Error&) {
    }
  }
}

}  // namespace Commun
