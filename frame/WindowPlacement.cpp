#include "frame/WindowPlacement.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>
#include <QWindow>
#include <QWidget>

#include <cmath>

#include "frame/RunAssembly.h"
#include "frame/Settings.h"
#include "frame/SettingsTable.h"
#include "frame/SpreadsheetHost.h"
#include "frame/WinAPI.h"
#include "platform/core/Error.h"
#include "platform/ui/WindowOwner.h"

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

// The frame the window manager puts around a window: its own once it is framed, else that of the
// spreadsheet window (the same window manager frames both), else none.
QMargins FrameOf(const QWidget& window) {
  const auto margins = [](const QWidget& w) {
    const QRect outer = w.frameGeometry(), inner = w.geometry();
    return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                    outer.bottom() - inner.bottom());
  };
  if (window.frameGeometry() != window.geometry()) return margins(window);
  const QWindow* handle = window.windowHandle();
  if (handle && handle->isExposed()) return {};  // framed with nothing around it
  const QWidget* sheet = frame::Spreadsheet().Window();
  return sheet && sheet != &window ? margins(*sheet) : QMargins();
}

// The screen the program's windows stand on: the spreadsheet window's, else the primary one.
const QScreen* ScreenOfRun() {
  const QWidget* window = frame::Spreadsheet().Window();
  return window ? window->screen() : QGuiApplication::primaryScreen();
}

}  // namespace

std::optional<ExcelWindowRect> ExcelWindow() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
  // The spreadsheet window's grid while it is shown, else the screen's available area.
  const QWidget* window = frame::Spreadsheet().Window();
  const QScreen* screen = ScreenOfRun();
  if (!screen) return std::nullopt;
  QRect r = screen->availableGeometry();
  if (window) {
    r = frame::Spreadsheet().GridArea();
    if (r.isEmpty()) r = window->frameGeometry();
  }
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

QPoint ClampedToScreen(const QRect& outer, const QRect& area) {
  const auto clamp = [](int at, int size, int first, int end) {
    return std::max(first, std::min(at, end - size));  // a window larger than the area keeps its start in it
  };
  return {clamp(outer.left(), outer.width(), area.left(), area.right() + 1),
          clamp(outer.top(), outer.height(), area.top(), area.bottom() + 1)};
}

void PlaceFormOnExcel(const std::optional<ExcelWindowRect>& excel, QWidget& window, bool centre) {
  if (!excel) return;
  // A window on the screen is placed once the window manager has framed it: the size and place of
  // its frame are known only then.
  if (window.isVisible()) platform::ui::waitUntilExposed(window);
  if (window.objectName() == u"frmTitle1" && !centre && SizeTwips(window).height() > 1400) {
    // The compact control panel of the title-block window; a window without that command
    // ends the operation here.
    if (!QMetaObject::invokeMethod(&window, "mnuViewPanel_Click", Qt::DirectConnection)) return;
  }
  // The rule places the frame; the window is moved by its inside, which Qt places as asked
  // whether or not the window manager has framed it yet.
  const QMargins frame = FrameOf(window);
  const QSize outer = window.size().grownBy(frame);
  const double k = TwipsPerPixel(window);
  const Placement p = PlacementTwips(*excel, outer.width() * k, outer.height() * k, centre);
  QPoint at(static_cast<int>(std::lround(p.Left / k)), static_cast<int>(std::lround(p.Top / k)));
  if (const QScreen* screen = ScreenOfRun()) at = ClampedToScreen(QRect(at, outer), screen->availableGeometry());
  window.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window.size()));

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

void BesideSpreadsheet(QWidget& window) {
  QWidget* sheet = frame::Spreadsheet().Window();
  if (!sheet || window.parentWidget() == sheet) return;
  // A window of its own, owned, of the dialog type: on X11 the toolkit names a window's owner to the
  // window manager (WM_TRANSIENT_FOR), which then keeps it above its owner, only for the dialog-like
  // types. Not a tool (utility) window: that would not take the keyboard when the program activates
  // it, and its menu keys would go to the spreadsheet window.
  window.setParent(sheet, (window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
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

  WinAPI::SetTopMost(window, on);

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
